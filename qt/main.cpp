#include "qt/application_setup.h"
#include "qt/command_line.h"
#include "qt/form1.h"
#include "qt/instance_guard.h"
#include "qt/window_activation.h"

#include "qt/classic_look.h"

#include "forms/calculator_form.h"
#include "forms/texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

using gelitora::qt::Form1;

namespace {

QStringList &heldBackMessages()
{
    static QStringList messages;
    return messages;
}

// While Qt looks for a display its messages are held back. When it finds none it would print
// its advice and abort; the user gets one plain line and status 1 instead.
void holdBackStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const std::string_view line = gelitora::forms::kNoDisplay;
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldBackMessages() << qFormatLogMessage(type, context, text);
}

// A message box the user must dismiss, closed and gone when this returns.
void showRefusal(const gelitora::forms::Message &message)
{
    QMessageBox box(message.icon == gelitora::forms::Message::Icon::Stop ? QMessageBox::Critical
                                                                         : QMessageBox::NoIcon,
                    QString::fromUtf8(message.title.data(), qsizetype(message.title.size())),
                    QString::fromStdString(message.text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void releaseStartMessages()
{
    qInstallMessageHandler(nullptr);
    for (const QString &message : heldBackMessages())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldBackMessages().clear();
}

} // namespace

int main(int argc, char *argv[])
{
    // --version and --help answer before anything needs a display or the lock.
    if (const auto status = gelitora::qt::answerCommandLine(argc, argv, std::cout))
        return *status;

    // The program takes no options: Qt sees the program's name only, so that -reverse, -style,
    // -platform and the like change nothing.
    char fallbackName[] = "gelitora";
    char *programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
    int qtArgc = 1;
    char *qtArgv[] = {programName, nullptr};

    // The windows are laid out in whole pixels: a whole scale factor keeps them sharp and, on a
    // high-DPI screen, small enough to fit (at 2.5 the calculator is wider than a 1280-px screen).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    qInstallMessageHandler(holdBackStartMessage);
    QApplication app(qtArgc, qtArgv);
    releaseStartMessages();
    gelitora::qt::setUpApplication();
    gelitora::qt::applyClassicLook();

    // Checked before any window exists, so a refused second start never shows one.
    gelitora::qt::InstanceGuard guard(gelitora::qt::InstanceGuard::defaultLockPath());
    if (guard.acquire() == gelitora::qt::InstanceGuard::Outcome::AlreadyRunning) {
        showRefusal(gelitora::forms::secondStartRefusal());
        // The box is gone from the screen before the running copy comes forward: a window
        // manager hands the focus of a closing window to the window under it.
        gelitora::qt::syncWithDisplay();
        guard.tellRunningCopy();
        return 1;
    }

    auto *window = new Form1; // deletes itself when closed
    window->centreOnScreen();
    window->show();
    window->activateWindow();
    // A refused second start brings this copy forward.
    guard.setAnotherStartHandler([calculator = QPointer<Form1>(window)] {
        if (calculator)
            calculator->anotherCopyStarted();
    });
    return app.exec();
}
