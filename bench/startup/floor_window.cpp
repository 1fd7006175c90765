// The floor for the start-up benchmark: a bare Qt Widgets window of the calculator's size
// with as many controls, but no custom font, style, icon, colours or single-instance guard.
// What the calculator spends above this is its own.
#include "bench/startup/floor_controls.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Гелитора"));
    window.setFixedSize(601, 193);
    addFloorControls(window);
    window.show();
    return app.exec();
}
