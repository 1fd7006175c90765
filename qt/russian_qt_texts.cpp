/*
 * Finds Qt's qtbase translation for Russian (Russia) in Qt's installed translations directory and
 * installs it for the whole application.
 */
#include "qt/russian_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gelitora::qt {

bool loadRussianQtTexts()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    const bool loaded =
        translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        // Parented to the application, an unused translator would otherwise remain until exit.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace gelitora::qt
