/*
 * Sets the same three application names as setApplicationIdentity does, then calls
 * loadRussianQtTexts, so the names are in place before those texts load.
 */
#include "calculator/application_setup.h"

#include "calculator/form1.h"
#include "calculator/russian_qt_texts.h"

#include "generated/identity.h"

#include <QGuiApplication>

namespace gelitora {

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("gelitora"));
    QGuiApplication::setApplicationDisplayName(Form1::applicationTitle());
    QGuiApplication::setDesktopFileName(QString::fromUtf8(identity::kAppId));
    loadRussianQtTexts();
}

} // namespace gelitora
