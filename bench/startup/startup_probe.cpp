// The floor window plus chosen ingredients of the calculator's start-up, to see what each
// costs. GELITORA_PROBE lists them, comma-separated:
//   look   the classic widget style and the font substitutes
//   fonts  the calculator's bold field and result fonts on the controls
//   icon   the application icon as the window icon
//   guard  the single-instance lock file
#include "bench/startup/floor_controls.h"

#include "qt/classic_font.h"
#include "qt/classic_look.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList ingredients = qEnvironmentVariable("GELITORA_PROBE").split(u',');

    if (ingredients.contains(u"look"))
        gelitora::qt::applyClassicLook();
    std::unique_ptr<QLockFile> lock;
    if (ingredients.contains(u"guard")) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        lock =
            std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("gelitora-probe.lock")));
        if (!lock->tryLock(0))
            return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Гелитора"));
    window.setFixedSize(601, 193);
    if (ingredients.contains(u"icon"))
        window.setWindowIcon(gelitora::qt::applicationIcon());
    addFloorControls(window);
    if (ingredients.contains(u"fonts")) {
        window.setFont(gelitora::qt::classicFont(8.25));
        for (QLineEdit *field : window.findChildren<QLineEdit *>())
            field->setFont(gelitora::qt::classicFont(13.5, true));
        window.findChildren<QLabel *>().first()->setFont(gelitora::qt::classicFont(18, true));
    }
    window.show();
    return app.exec();
}
