/*
 * Qt Test cases for the About form Form2: its wrapping, stacking, painting, button faces, keyboard
 * handling, accessibility and lifetime. Each case either builds a Form2 on the stack or opens one
 * through Form2::showOrRaise, which hands back the copy already open when there is one. Children
 * are found by object name, so the cases rely on the form naming them Label1 to Label5, Line1 to
 * Line4, Command1 and Command2. After every case, cleanup closes each visible Form2 and flushes
 * deferred deletions, so the next case starts with no form open.
 */
#include "qt/classic_look.h"
#include "qt/form2.h"
#include "qt/line_shape.h"
#include "qt/wrapped_label.h"

#include "generated/identity.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using gelitora::qt::Form2;
using gelitora::qt::WrappedLabel;

namespace {

// Builds a run of count spaces for matching the leading spaces in label text; spaces(15) is
// fifteen spaces.
QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Collects only visible top-level Form2 windows, so a form that was closed but still awaits
// deferred deletion is not counted.
QList<Form2 *> openForms()
{
    QList<Form2 *> forms;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form2 *>(widget); form && form->isVisible())
            forms.append(form);
    return forms;
}

// Delivers pending deleteLater requests and then any other queued events, so a form that deletes
// itself on close is really gone and QPointer handles to it read null. Asking for DeferredDelete
// explicitly delivers those events even though no event loop is running here.
void settleDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// QTest runs each private slot as one case, calling cleanup after each; a slot ending in _data
// supplies the rows of the slot with the same name.
class TestForm2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void wrapping();
    void frontToBackOrder();
    void redFrameIsClipped();
    void buttonFaces();
    void focusOrder();
    void enterPressesTheFocusedButtonEscapeDoesNothing();
    void creditLine();
    void lineShapesAreNotInTheAccessibilityTree();
    void okClosesAndDestroys();
    void platformCloseActsLikeOk();
    void reopensFreshAndCentred();
    void neverASecondCopy();
    void accessibleNames();
    void programEndsWithTheLastWindow_data();
    void programEndsWithTheLastWindow();
};

void TestForm2::initTestCase()
{
    // Applied once, before any case builds a form.
    gelitora::qt::applyClassicLook();
}

void TestForm2::cleanup()
{
    // Closing rather than deleting lets each form take its own close path, and settleDeletions
    // then destroys it.
    for (Form2 *form : openForms())
        form->close();
    settleDeletions();
}

void TestForm2::wrapping()
{
    Form2 form;
    // The 138 spaces push the program's name to the far end of the heading's line, or onto
    // the next line when the font's spaces are wide enough; the name stays whole either way.
    auto *heading = form.findChild<WrappedLabel *>(QStringLiteral("Label5"));
    // lines() gives the text as the label broke it, so these checks see the wrapping itself rather
    // than the stored text.
    const QStringList headingLines = heading->lines();
    QVERIFY(headingLines.size() <= 2);
    QVERIFY(headingLines.first().startsWith(spaces(15) + "О программе:"));
    QVERIFY(headingLines.last().endsWith(QStringLiteral("\" Гелитора\"")));
    if (headingLines.size() == 2)
        QCOMPARE(headingLines.last(), QStringLiteral("\" Гелитора\""));
    // The 76 spaces end the first line of the purpose; the example starts the next one.
    auto *purpose = form.findChild<WrappedLabel *>(QStringLiteral("Label3"));
    const QStringList purposeLines = purpose->lines();
    // Exactly two lines: a third would mean the 76 spaces wrapped on their own or the example did
    // not fit.
    QCOMPARE(purposeLines.size(), 2);
    QVERIFY(purposeLines.at(0).startsWith(spaces(4) + "Данная"));
    QCOMPARE(purposeLines.at(1), QStringLiteral("( например - вазопрессоров) в  МКГ/КГ/МИН."));
    // Every line of the explanations lies within its label.
    for (const char *name : {"Label1", "Label2", "Label3", "Label5"}) {
        auto *label = form.findChild<WrappedLabel *>(QLatin1String(name));
        const QFontMetrics metrics = label->fontMetrics();
        for (const QString &line : label->lines())
            QVERIFY2(metrics.horizontalAdvance(line) <= label->width(), name);
    }
}

void TestForm2::frontToBackOrder()
{
    Form2 form;
    QStringList backToFront;
    // Qt keeps sibling widgets in children() in stacking order, bottom first, because raise and
    // lower reorder that list; so this reads back to front and Command2 ends up topmost.
    for (QObject *child : form.children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            backToFront.append(widget->objectName());
    QCOMPARE(backToFront, (QStringList{"Label1", "Label2", "Label3", "Label4", "Line1", "Line2",
                                       "Line3", "Line4", "Label5", "Command1", "Command2"}));

    // Where Label2 covers Label1's lowest strip, only Label2 shows: the strip looks the same
    // whatever Label1 says.
    auto *label1 = form.findChild<WrappedLabel *>(QStringLiteral("Label1"));
    // The overlap of the two labels' rectangles in form coordinates, which is what grab expects.
    const QRect strip =
        form.findChild<QWidget *>(QStringLiteral("Label2"))->geometry() & label1->geometry();
    // The overlap is pinned at 9 pixels, so a change in either label's geometry fails here as
    // well.
    QCOMPARE(strip.height(), 9);
    const QImage before = form.grab(strip).toImage();
    label1->setText(QString(400, QChar(0x2588))); // full blocks: ink everywhere Label1 can draw
    const QImage after = form.grab(strip).toImage();
    // Equal images mean Label2 paints its whole overlap opaquely over whatever Label1 draws
    // beneath it.
    QCOMPARE(after, before);
    // ...while above the strip the transparent Label1 does show it.
    const QRect above = strip.translated(0, -strip.height());
    // The band of the same height just above the overlap belongs to Label1 alone, so the block
    // characters must change it; this shows the new text was painted at all.
    QVERIFY(form.grab(above).toImage() != before);
}

void TestForm2::redFrameIsClipped()
{
    Form2 form;
    const QImage image = form.grab().toImage();
    const QColor red(0xFF, 0, 0);
    const QColor background(0xFF, 0xFF, 0x80);
    // 602 by 217 is the whole form, frame included.
    QCOMPARE(image.size(), QSize(602, 217));
    struct Probe {
        QPoint at;
        QColor colour;
    };
    // Each edge is probed from the outside inwards: top, left and bottom are red for two pixels
    // and the background starts at the third, while the right edge is red at 599 to 601 and
    // background from 598, three pixels; every corner is probed for red.
    const Probe probes[] = {
        {{0, 0}, red},
        {{300, 0}, red},
        {{300, 1}, red},
        {{300, 2}, background},
        {{0, 100}, red},
        {{1, 100}, red},
        {{2, 100}, background},
        {{601, 100}, red},
        {{599, 100}, red},
        {{598, 100}, background},
        {{300, 216}, red},
        {{300, 215}, red},
        {{300, 214}, background},
        {{601, 216}, red},
        {{0, 216}, red},
        {{601, 0}, red},
    };
    // The message names the failing pixel as x,y, so it shows which edge went wrong.
    for (const Probe &probe : probes)
        QVERIFY2(image.pixelColor(probe.at) == probe.colour,
                 qPrintable(QStringLiteral("pixel %1,%2").arg(probe.at.x()).arg(probe.at.y())));
}

void TestForm2::buttonFaces()
{
    // Left open on purpose; cleanup closes it, as in the later cases that open a form this way.
    Form2 *form = Form2::showOrRaise(nullptr);
    for (const char *name : {"Command1", "Command2"}) {
        auto *button = form->findChild<QPushButton *>(QLatin1String(name));
        QCOMPARE(button->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0xC0));
        QCOMPARE(button->font().pixelSize(), 11); // 8.25 points at 96 dpi
    }
}

void TestForm2::focusOrder()
{
    Form2 *form = Form2::showOrRaise(nullptr);
    // Focus is only settled once the window is active, so the wait comes before focusWidget is
    // read.
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *author = form->findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *ok = form->findChild<QPushButton *>(QStringLiteral("Command2"));
    // Command1 gets the first focus; Tab and Backtab then cycle between the two buttons alone,
    // passing over every label and line.
    QCOMPARE(QApplication::focusWidget(), author);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), author);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ok);
}

void TestForm2::enterPressesTheFocusedButtonEscapeDoesNothing()
{
    // A QPointer, so the form's deletion after Enter on OK can be seen as a null pointer.
    QPointer<Form2> form = Form2::showOrRaise(nullptr);
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *label4 = form->findChild<WrappedLabel *>(QStringLiteral("Label4"));
    auto *author = form->findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *ok = form->findChild<QPushButton *>(QStringLiteral("Command2"));

    // Escape on either button must neither close the form nor count as a press of the author
    // button, which would fill Label4.
    for (QPushButton *target : {author, ok}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Flushed before the checks, so a close that Escape had started would already show as a
        // null form.
        settleDeletions();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(label4->text().isEmpty());
    }

    author->setFocus();
    // Return on the focused author button presses it and fills Label4 with the credit line.
    QTest::keyClick(author, Qt::Key_Return);
    QCOMPARE(label4->text(), Form2::creditLine());
    ok->setFocus();
    // Keypad Enter is sent with the keypad modifier, as a real keypad key would be; pressing OK
    // this way closes and deletes the form.
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    settleDeletions();
    QVERIFY(!form);
}

void TestForm2::lineShapesAreNotInTheAccessibilityTree()
{
    QPointer<Form2> form = Form2::showOrRaise(nullptr);
    // All four lines exist as LineShape children, though none of them may show up in the tree
    // below.
    QCOMPARE(form->findChildren<gelitora::qt::LineShape *>().size(), 4);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form);
    QStringList names;
    // Walks the accessible children by index; indexOfChild must map each back to the same index,
    // so the tree stays consistent once the lines are left out of it.
    for (int index = 0; index < window->childCount(); ++index) {
        QAccessibleInterface *child = window->child(index);
        QVERIFY(child);
        QVERIFY(!qobject_cast<gelitora::qt::LineShape *>(child->object()));
        QCOMPARE(window->indexOfChild(child), index);
        names << child->object()->objectName();
    }
    // Sorted because only which names appear matters here, not their order.
    names.sort();
    QCOMPARE(names, (QStringList{"Command1", "Command2", "Label1", "Label2", "Label3", "Label4",
                                 "Label5"}));
    form->close();
    settleDeletions();
}

void TestForm2::creditLine()
{
    QCOMPARE(Form2::creditLine(),
             QStringLiteral("Автор: ") + QString::fromUtf8(gelitora::identity::kAuthor));
    // With an empty author the credit line would be just its prefix, and the comparison above
    // would still pass; this check rules that out.
    QVERIFY(!QString::fromUtf8(gelitora::identity::kAuthor).isEmpty());

    Form2 *form = Form2::showOrRaise(nullptr);
    auto *label4 = form->findChild<WrappedLabel *>(QStringLiteral("Label4"));
    auto *author = form->findChild<QPushButton *>(QStringLiteral("Command1"));
    QTest::mouseClick(author, Qt::LeftButton);
    QCOMPARE(label4->text(), Form2::creditLine());
    // Shown on one line within the label.
    QCOMPARE(label4->lines(), QStringList{Form2::creditLine()});
    // A second click leaves the same text rather than appending to it or clearing it.
    QTest::mouseClick(author, Qt::LeftButton);
    QCOMPARE(label4->text(), Form2::creditLine());
    // The other texts stay as they were.
    QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("Command1"))->text(),
             QStringLiteral("Автор"));
}

void TestForm2::okClosesAndDestroys()
{
    QPointer<Form2> form = Form2::showOrRaise(nullptr);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    // Right after the click the form may already be deleted or only hidden while it waits for
    // deferred deletion; both count as closed.
    QVERIFY(form.isNull() || !form->isVisible());
    settleDeletions();
    QVERIFY(form.isNull());
    // No other visible form was left behind by the author click.
    QVERIFY(openForms().isEmpty());
}

void TestForm2::platformCloseActsLikeOk()
{
    QPointer<Form2> form = Form2::showOrRaise(nullptr);
    // The native window must exist and be exposed before it can be closed through windowHandle.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Closing the QWindow is the route a close from the window manager takes; it must delete the
    // form just as OK does.
    form->windowHandle()->close();
    settleDeletions();
    QVERIFY(form.isNull());
}

void TestForm2::reopensFreshAndCentred()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPointer<Form2> first = Form2::showOrRaise(nullptr);
    QCOMPARE(first->geometry().center(), screen.center());
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    // Given a credit line and moved off centre, so a reopened form can be told apart from a reuse
    // of this one.
    first->move(0, 0);
    // Reopened at once, before the closed window's deferred deletion has run.
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QPointer<Form2> second = Form2::showOrRaise(nullptr);
    // A new object even though the first still exists awaiting deletion: a hidden form is not
    // handed back.
    QVERIFY(second != first);
    QVERIFY(second->isVisible());
    QCOMPARE(second->geometry().center(), screen.center());
    QVERIFY(second->findChild<WrappedLabel *>(QStringLiteral("Label4"))->text().isEmpty());
    settleDeletions();
    // By now the first form has been deleted and only the second is visible.
    QVERIFY(first.isNull());
    QVERIFY(!second.isNull());
    QCOMPARE(openForms().size(), 1);
}

void TestForm2::neverASecondCopy()
{
    // A second top-level window takes the activation, so the form is not active when showOrRaise
    // is called again.
    QWidget other;
    other.show();
    QPointer<Form2> form = Form2::showOrRaise(nullptr);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    form->move(10, 10);
    other.activateWindow();
    // The same object comes back instead of a new form.
    QCOMPARE(Form2::showOrRaise(nullptr), form.data());
    QCOMPARE(openForms().size(), 1);
    // Raised unchanged: where it was, with its credit line.
    QCOMPARE(form->pos(), QPoint(10, 10));
    QCOMPARE(form->findChild<WrappedLabel *>(QStringLiteral("Label4"))->text(),
             Form2::creditLine());
}

void TestForm2::accessibleNames()
{
    Form2 *form = Form2::showOrRaise(nullptr);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    const struct {
        const char *name;
        QString accessible;
    } expected[] = {
        {"Command1", QStringLiteral("Автор")},
        {"Command2", QStringLiteral("Ок")},
        {"Label4", Form2::creditLine()},
        {"Label5", form->findChild<WrappedLabel *>(QStringLiteral("Label5"))->text()},
    };
    for (const auto &item : expected) {
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(form->findChild<QWidget *>(item.name));
        QVERIFY(iface);
        // Label4 is queried after the author click, so its accessible name must follow its changed
        // text.
        QCOMPARE(iface->text(QAccessible::Name), item.accessible);
    }
    // The window's accessible name is its title.
    QCOMPARE(QAccessible::queryAccessibleInterface(form)->text(QAccessible::Name),
             QStringLiteral("О программе"));
}

void TestForm2::programEndsWithTheLastWindow_data()
{
    QTest::addColumn<bool>("calculatorClosedFirst");
    QTest::newRow("calculator window closed while About is open") << true;
    QTest::newRow("About closed first") << false;
}

void TestForm2::programEndsWithTheLastWindow()
{
    QFETCH(bool, calculatorClosedFirst);

    // A plain window stands in for the calculator window.
    auto *calculator = new QWidget;
    // Delete-on-close makes the close below also destroy this window, so calculator is not touched
    // after it closes.
    calculator->setAttribute(Qt::WA_DeleteOnClose);
    calculator->show();
    QPointer<Form2> about = Form2::showOrRaise(nullptr);

    // Records what ran: the first action, a marker from the nested timer, then the second action;
    // three entries with the marker in the middle show the loop outlived the first close.
    QStringList steps;
    const auto closeCalculator = [&] {
        steps << "calculator closed";
        calculator->close();
    };
    const auto clickOk = [&] {
        steps << "Ок";
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("Command2")),
                          Qt::LeftButton);
    };
    // std::function gives both branches of the conditional one type, since each lambda has a type
    // of its own.
    const auto first = calculatorClosedFirst ? std::function<void()>(closeCalculator) : clickOk;
    const auto second = calculatorClosedFirst ? std::function<void()>(clickOk) : closeCalculator;

    // Each step runs from the event loop; if closing the first window ended the program,
    // the loop is gone before the second step could run.
    QTimer::singleShot(0, qApp, [&] {
        first();
        QTimer::singleShot(0, qApp, [&] {
            steps << "still running";
            second();
        });
    });
    QTimer watchdog; // a broken rule must fail the test, not hang it
    watchdog.setSingleShot(true);
    // The watchdog's exit code 1 differs from the 0 a normal quit gives, so a hang shows as a
    // failed comparison rather than a stuck run.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    // The loop must end by itself once the second window is closed, through the application
    // quitting when its last window closes.
    const int exitCode = QApplication::exec();

    QCOMPARE(exitCode, 0);
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps.at(1), QStringLiteral("still running"));
    settleDeletions();
    // About must be destroyed whichever window was closed first.
    QVERIFY(about.isNull());
}

// Creates the QApplication the widgets need; programEndsWithTheLastWindow runs this application's
// own event loop.
QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
