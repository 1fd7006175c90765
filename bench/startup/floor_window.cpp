// The floor for the start-up benchmark: a bare Qt Widgets window of the calculator's size
// with as many controls (5 fields, 5 buttons, 8 labels, 5 line shapes), but no custom font,
// style, icon, colours or single-instance guard. What the calculator spends above this is
// its own.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Гелитора"));
    window.setFixedSize(601, 193);

    for (int i = 0; i < 5; ++i) {
        auto *field = new QLineEdit(&window);
        field->setGeometry(16 + 72 * i, 24, 65, 33);
    }
    for (int i = 0; i < 5; ++i) {
        auto *button = new QPushButton(QStringLiteral("Кнопка %1").arg(i + 1), &window);
        button->setGeometry(16 + 90 * i, 104, 81, 25);
    }
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QStringLiteral("Подпись %1").arg(i + 1), &window);
        label->setWordWrap(true);
        label->setGeometry(16 + 72 * i, 60, 65, 40);
    }
    for (int i = 0; i < 5; ++i) {
        auto *line = new QFrame(&window);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, 140 + 8 * i, 601, 3);
    }

    window.show();
    return app.exec();
}
