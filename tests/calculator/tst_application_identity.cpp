/*
 * Checks the names the program gives the desktop and window system, and that Qt's own texts come
 * out in Russian once loaded, whatever the system locale. setApplicationIdentity must run before
 * the names are read. The translate call made before loadRussianQtTexts shows the untranslated
 * source text first, so the later Russian text can only come from the loaded translations.
 */
#include "calculator/application_identity.h"
#include "calculator/russian_qt_texts.h"

#include "generated/identity.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTest>

// What the program tells the desktop about itself, and Qt's texts in the window's language.
class TestApplicationIdentity : public QObject
{
    Q_OBJECT

private slots:
    void namesTheDesktopEntry();
    void qtTextsAreRussianWhateverTheLocale();
};

void TestApplicationIdentity::namesTheDesktopEntry()
{
    gelitora::setApplicationIdentity();
    // Checked against both the generated id and the literal, so a change on either side is caught.
    QCOMPARE(QGuiApplication::desktopFileName(), QString::fromUtf8(gelitora::identity::kAppId));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.gelitora.Gelitora"));
    // The X window class, which the desktop entry's StartupWMClass names.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("gelitora"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Гелитора"));
}

void TestApplicationIdentity::qtTextsAreRussianWhateverTheLocale()
{
    // Before anything is loaded, the source text comes back unchanged.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("&Paste"));
    // On failure the message prints Qt's translations path, showing which installation was
    // searched.
    QVERIFY2(gelitora::loadRussianQtTexts(),
             qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // The ampersand marks a mnemonic whose place may differ between languages, so it is removed
    // before comparing.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste").remove(QLatin1Char('&')),
             QStringLiteral("Вставить"));
}

QTEST_MAIN(TestApplicationIdentity)
#include "tst_application_identity.moc"
