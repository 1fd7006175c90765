/*
 * Sets the application name, the display title taken from Form1, and the desktop entry id from the
 * generated identity, then loads Qt's Russian texts and installs the device-pixel accessibility
 * hook.
 */
#include "qt/application_setup.h"

#include "qt/device_pixel_accessibility.h"
#include "qt/form1.h"
#include "qt/russian_qt_texts.h"

#include "generated/identity.h"

#include <QGuiApplication>

namespace gelitora::qt {

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("gelitora"));
    QGuiApplication::setApplicationDisplayName(Form1::applicationTitle());
    QGuiApplication::setDesktopFileName(QString::fromUtf8(identity::kAppId));
    loadRussianQtTexts();
    installDevicePixelAccessibility();
}

} // namespace gelitora::qt
