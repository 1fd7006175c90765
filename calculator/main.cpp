#include "calculator/command_line.h"
#include "calculator/form1.h"
#include "calculator/instance_guard.h"

#include "widgets/classic_look.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

using gelitora::Form1;

int main(int argc, char *argv[])
{
    // --version and --help answer before anything needs a display or the lock.
    if (const auto status = gelitora::answerCommandLine(argc, argv, std::cout))
        return *status;

    // The windows are laid out in whole pixels: a whole scale factor keeps them sharp and, on a
    // high-DPI screen, small enough to fit (at 2.5 the calculator is wider than a 1280-px screen).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gelitora"));
    QApplication::setApplicationDisplayName(Form1::applicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("gelitora"));
    gelitora::applyClassicLook();

    // Checked before any window exists, so a refused second start never shows one.
    gelitora::InstanceGuard guard(gelitora::InstanceGuard::defaultLockPath());
    if (guard.acquire() == gelitora::InstanceGuard::Outcome::AlreadyRunning) {
        QMessageBox refusal(QMessageBox::Critical, Form1::applicationTitle(),
                            QStringLiteral("Запуск программы уже произведён!!"), QMessageBox::Ok);
        refusal.exec();
        return 1;
    }

    auto *window = new Form1; // deletes itself when closed
    window->centreOnScreen();
    window->show();
    window->activateWindow();
    return app.exec();
}
