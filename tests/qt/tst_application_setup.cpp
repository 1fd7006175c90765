#include "qt/application_setup.h"
#include "qt/russian_qt_texts.h"

#include "generated/identity.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTest>

// What the program tells the desktop about itself, and Qt's texts in the window's language.
class TestApplicationSetup : public QObject
{
    Q_OBJECT

private slots:
    void namesTheDesktopEntryAndSpeaksRussian();
    void qtTranslationsAreInstalled();
};

void TestApplicationSetup::namesTheDesktopEntryAndSpeaksRussian()
{
    // Run under an English locale: Qt's texts must come in Russian all the same.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("&Paste"));
    gelitora::qt::setUpApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QString::fromUtf8(gelitora::identity::kAppId));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.gelitora.Gelitora"));
    // The X window class, which the desktop entry's StartupWMClass names.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("gelitora"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Гелитора"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste").remove(QLatin1Char('&')),
             QStringLiteral("Вставить"));
}

void TestApplicationSetup::qtTranslationsAreInstalled()
{
    QVERIFY2(gelitora::qt::loadRussianQtTexts(),
             qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

QTEST_MAIN(TestApplicationSetup)
#include "tst_application_setup.moc"
