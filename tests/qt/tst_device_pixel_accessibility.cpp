/*
 * Checks, on a screen scaled by two, that the accessibility interfaces report places in device
 * pixels: widget rectangles, hit tests by point, and the character rectangles of a field. One
 * Form1 is made in initTestCase, placed away from the origin and kept for every test. A message
 * box is added for one row. devicePixels, which doubles a widget's global place and size, is the
 * reference for every comparison; initTestCase first checks the scale and screen origin it depends
 * on.
 */
#include "qt/application_setup.h"
#include "qt/form1.h"

#include "tests/support/rect_text.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

using gelitora::qt::Form1;

namespace {

// Run at QT_SCALE_FACTOR=2 on a screen whose corner is the origin: a widget's device pixels are
// twice its place and size.
QRect devicePixels(const QWidget *widget)
{
    // mapToGlobal gives logical pixels from the screen's origin. Doubling them is right only
    // because initTestCase asserts a ratio of 2 and an origin of 0, 0.
    return QRect(widget->mapToGlobal(QPoint(0, 0)) * 2, widget->size() * 2);
}

// Visits an interface and then each of its descendants, depth first, skipping children that come
// back null.
void forEachInterface(QAccessibleInterface *face,
                      const std::function<void(QAccessibleInterface *)> &visit)
{
    visit(face);
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface *child = face->child(i))
            forEachInterface(child, visit);
}

} // namespace

class TestDevicePixelAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPlaceIsInDevicePixels_data();
    void everyPlaceIsInDevicePixels();
    void aPointFindsTheControlShownThere();
    void aFieldsCharactersAreInDevicePixels();

private:
    Form1 *m_form = nullptr;
};

void TestDevicePixelAccessibility::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().topLeft(), QPoint(0, 0));
    gelitora::qt::setUpApplication();
    m_form = new Form1;
    // The form is reused by every test, so it must stay alive even if closed.
    m_form->setAttribute(Qt::WA_DeleteOnClose, false);
    // Away from the origin, a logical-pixel place and a device-pixel place differ, so a mixed-up
    // reading cannot pass by chance.
    m_form->move(70, 45);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestDevicePixelAccessibility::everyPlaceIsInDevicePixels_data()
{
    QTest::addColumn<bool>("messageBox");
    QTest::newRow("the calculator and its controls") << false;
    QTest::newRow("a message box and its controls") << true;
}

void TestDevicePixelAccessibility::everyPlaceIsInDevicePixels()
{
    QFETCH(bool, messageBox);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("title"), QStringLiteral("text"),
                    QMessageBox::Ok);
    QWidget *window = m_form;
    if (messageBox) {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        window = &box;
    }
    int checked = 0;
    forEachInterface(QAccessible::queryAccessibleInterface(window),
                     [&](QAccessibleInterface *face) {
                         auto *widget = qobject_cast<QWidget *>(face->object());
                         // Interfaces without a widget, and hidden widgets, have no place on
                         // screen to compare.
                         if (!widget || !widget->isVisible())
                             return;
                         ++checked;
                         QCOMPARE(rectText(face->rect()), rectText(devicePixels(widget)));
                     });
    // Requiring more than three visited widgets guards against a walk that reached only the window
    // itself.
    QVERIFY2(checked > 3, "the window's controls were not reached");
}

void TestDevicePixelAccessibility::aPointFindsTheControlShownThere()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form);
    for (const char *name : {"Text1", "Text5", "Command2", "Command4"}) {
        auto *control = m_form->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(control);
        // The control's middle, and its last device pixel (bottom right).
        for (const QPoint &at :
             {devicePixels(control).center(), devicePixels(control).bottomRight()}) {
            // childAt takes device pixels, as the screen reader sends them.
            QAccessibleInterface *found = window->childAt(at.x(), at.y());
            QVERIFY2(found, name);
            QCOMPARE(found->object(), control);
        }
    }
    // Where a logical-pixel reading would find the first field, the screen shows no control.
    const QPoint halfway =
        devicePixels(m_form->findChild<QWidget *>(QStringLiteral("Text1"))).center() / 2;
    // Half of Text1's centre is where a logical-pixel reading would look. No control is shown
    // there, so nothing must be found.
    QCOMPARE(window->childAt(halfway.x(), halfway.y()), nullptr);
}

void TestDevicePixelAccessibility::aFieldsCharactersAreInDevicePixels()
{
    auto *field = m_form->findChild<QLineEdit *>(QStringLiteral("Text1"));
    QVERIFY(field);
    field->setText(QStringLiteral("2005"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 4);
    int previousRight = devicePixels(field).left();
    for (int offset = 0; offset < 4; ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY2(devicePixels(field).contains(box), qPrintable(rectText(box)));
        // QRect::right is left + width − 1, so touching neighbours differ by one. Each character
        // starts no more than one pixel left of where the previous one ended.
        QVERIFY(box.left() >= previousRight - 1);
        previousRight = box.right();
        // The character at a point is the one the field itself puts there.
        const QPoint at = box.topLeft() + QPoint(1, 1);
        // offsetAtPoint works in device pixels, while mapFromGlobal expects logical ones, so the
        // point is halved for the field.
        QCOMPARE(text->offsetAtPoint(at), field->cursorPositionAt(field->mapFromGlobal(at / 2)));
    }
}

QTEST_MAIN(TestDevicePixelAccessibility)
#include "tst_device_pixel_accessibility.moc"
