/*
 * Names the program for Qt: the internal name, the display title taken from
 * Form1::applicationTitle, and the desktop file name from identity::kAppId.
 */
#include "calculator/application_identity.h"

#include "calculator/form1.h"

#include "generated/identity.h"

#include <QGuiApplication>

namespace gelitora {

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("gelitora"));
    QGuiApplication::setApplicationDisplayName(Form1::applicationTitle());
    QGuiApplication::setDesktopFileName(QString::fromUtf8(identity::kAppId));
}

} // namespace gelitora
