/*
 * Drives the main calculator window through real key, mouse, input-method and accessibility
 * events, and checks its layout, pixels, arithmetic, refusals and input filtering. init builds a
 * fresh window for each test and looks its controls up by object name into Controls. cleanup
 * deletes the window unless closing it already did. answerBoxesDuring polls for a modal message
 * box while an action runs, so refusals can be checked without blocking. recordCaptionChanges
 * reorders the result label's change connections so that every caption is seen in order, both the
 * unrounded one and the rounded one set from inside its own handling.
 */
#include "calculator/digit_hint.h"
#include "calculator/form1.h"
#include "widgets/result_label.h"
#include "widgets/wrapping_button.h"

#include "calc/dose_rate.h"
#include "widgets/classic_look.h"
#include "widgets/wrapped_label.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRubberBand>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using gelitora::DigitHint;
using gelitora::Form1;
using gelitora::ResultLabel;
using gelitora::WrappedLabel;
using gelitora::WrappingButton;

namespace {

// Texts below are written for a decimal comma; this turns them into the running locale's.
QString localised(QString commaText)
{
    // Only the comma is swapped, so "4,76" becomes "4.76" under a point locale, and a text with no
    // comma comes back unchanged.
    return commaText.replace(QLatin1Char(','), QLocale().decimalPoint());
}

// A message box as the user saw it; the watcher presses its OK button.
struct SeenBox {
    // How many times the watcher handled a box; zero means no box appeared while the action ran.
    int count = 0;
    // The title, text and icon hold the last box seen and are overwritten on each sighting.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Rebuilt on each sighting, so it lists the standard buttons of the last box only.
    QList<QMessageBox::StandardButton> buttons;
};

// Runs the action while a 10 ms timer polls for a visible modal message box. A box's exec() spins
// a nested event loop, so the timer still fires while the action is blocked inside it. The watcher
// records the box and clicks OK, which ends that exec() and lets the action return.
SeenBox answerBoxesDuring(const std::function<void()> &action)
{
    SeenBox seen;
    QTimer watcher;
    watcher.setInterval(10);
    // Each tick does nothing unless a visible message box is the active modal widget.
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons.clear();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << box->standardButton(button);
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start();
    action();
    // Delivers events still pending from the action while the watcher is running.
    QCoreApplication::processEvents();
    watcher.stop();
    return seen;
}

// The window's controls, found by the object names the window gives them.
struct Controls {
    // Every lookup goes through find, so a window missing any of these names stops the whole run
    // here instead of leaving a null pointer for a later check.
    explicit Controls(const QWidget &form)
        : Text1(find<QLineEdit>(form, "Text1"))
        , Text2(find<QLineEdit>(form, "Text2"))
        , Text3(find<QLineEdit>(form, "Text3"))
        , Text4(find<QLineEdit>(form, "Text4"))
        , Text5(find<QLineEdit>(form, "Text5"))
        , Command1(find<WrappingButton>(form, "Command1"))
        , Command2(find<WrappingButton>(form, "Command2"))
        , Command3(find<WrappingButton>(form, "Command3"))
        , Command4(find<WrappingButton>(form, "Command4"))
        , Command5(find<WrappingButton>(form, "Command5"))
        , Label3(find<WrappedLabel>(form, "Label3"))
        , Label4(find<WrappedLabel>(form, "Label4"))
        , Label5(find<WrappedLabel>(form, "Label5"))
        , Label7(find<WrappedLabel>(form, "Label7"))
        , Label9(find<ResultLabel>(form, "Label9"))
        , digitHint(find<DigitHint>(form, "digitHint"))
    {}

    // Searches all descendants of form, not only direct children, for an object of type Control
    // with this exact name. qFatal ends the process, so the returned pointer is never null.
    template <typename Control>
    static Control *find(const QWidget &form, const char *name)
    {
        auto *control = form.findChild<Control *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    // Raw pointers into the window's child tree. They are valid only while that window lives,
    // which is why the test rebuilds Controls for each new window.
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QLineEdit *Text5;
    WrappingButton *Command1;
    WrappingButton *Command2;
    WrappingButton *Command3;
    WrappingButton *Command4;
    WrappingButton *Command5;
    WrappedLabel *Label3;
    WrappedLabel *Label4;
    WrappedLabel *Label5;
    WrappedLabel *Label7;
    ResultLabel *Label9;
    DigitHint *digitHint;
};

// A snapshot of everything a button might change: the five field texts, then the result caption.
// Comparing a snapshot taken before an action with one taken after shows whether a refused action
// left the window untouched.
QStringList fieldTexts(const Form1 &form)
{
    const Controls ui(form);
    return {ui.Text1->text(), ui.Text2->text(), ui.Text3->text(),
            ui.Text4->text(), ui.Text5->text(), ui.Label9->caption()};
}

// Records each caption the result label takes, at the moment its change is raised: the
// recorder is put ahead of the window's own handler, which rewrites the caption nested.
QStringList recordCaptionChanges(Form1 &form, const std::function<void()> &action)
{
    QStringList captions;
    ResultLabel *label = Controls(form).Label9;
    // Drops every connection from the label's change signal to the window, so the recorder can be
    // connected first; Qt calls slots in the order they were connected.
    QObject::disconnect(label, &ResultLabel::changed, &form, nullptr);
    const auto recorder = QObject::connect(label, &ResultLabel::changed, label,
                                           [&captions, label] { captions << label->caption(); });
    // Reconnects only roundResult, after the recorder. When roundResult sets the rounded caption
    // inside this emission, the nested change reaches the recorder first too. The list therefore
    // reads unrounded, then rounded, e.g. "4,76190476190476" and then "4,76".
    QObject::connect(label, SIGNAL(changed()), &form, SLOT(roundResult()));
    action();
    // Only the recorder is removed; roundResult stays connected for the rest of the test.
    QObject::disconnect(recorder);
    return captions;
}

} // namespace

// Each slot runs against a fresh Form1 built in init; the private members hold that window and its
// controls.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowProperties();
    void controlsAreAboveLinesAndLines_aboveLabels();
    void pixelsShowTheStackingOrder();
    void labelsWrapAtTheirRunsOfSpaces();
    void headingEndsWhereTheLabelEnds();
    void resultIsDrawnWhole_data();
    void resultIsDrawnWhole();
    void accessibleNames();
    void tabOrderAndStartFocus();

    void doseRate_data();
    void doseRate();
    void changeChainIsNestedAndStopsOnEqualText();
    void doseRateRefusals_data();
    void doseRateRefusals();
    void pastedGarbageNeverCrashes_data();
    void pastedGarbageNeverCrashes();
    void dripConversion_data();
    void dripConversion();
    void dripRefusals_data();
    void dripRefusals();
    void clear();

    void digitFilter_data();
    void digitFilter();
    void ctrlShortcutsDoNothing();
    void editingKeysWorkAsUsual();
    void pasteIsNotFiltered();
    void inputMethodCommitIsFiltered();
    void hintAppearsOnlyForPrintableCharacters();
    void enterAndEscapeNeverPressAButton();
    void spacePressesTheFocusedButton();

    void dragShowsOutlineAndReleaseChangesNothing();
    void closeDestroysWindowAndEndsTheRun();

private:
    // A guarded pointer: it turns null when the window deletes itself on close, so cleanup's
    // delete is then a no-op.
    QPointer<Form1> m_form;
    // Optional because Controls can only be built from an existing window; init emplaces it anew
    // for each test.
    std::optional<Controls> ui;
};

void TestForm1::initTestCase()
{
    // Applied once, before any window is built, so every window in the run is created under it.
    gelitora::applyClassicLook();
    // localised puts this character in place of commas, so an empty decimal point would strip the
    // separator from every expected caption.
    QVERIFY(!QLocale().decimalPoint().isEmpty());
}

void TestForm1::init()
{
    // A new window for each test, so fields, caption and hint left by one test never reach the
    // next.
    m_form = new Form1;
    ui.emplace(*m_form);
    m_form->show();
    // Activating the window and waiting for it to be exposed makes focus and key events behave as
    // they would in a shown desktop window.
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestForm1::cleanup()
{
    delete m_form;
}

void TestForm1::windowProperties()
{
    QCOMPARE(m_form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Гелитора"));
    // The fixed size is also what pixelsShowTheStackingOrder measures against; equal minimum and
    // maximum sizes make the window unresizable.
    QCOMPARE(m_form->size(), QSize(601, 193));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(m_form->windowFlags() & Qt::FramelessWindowHint);
    // A normal window: a tool window may never get the keyboard focus from a window manager.
    QCOMPARE(m_form->windowType(), Qt::Window);
    QVERIFY(m_form->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(m_form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(m_form->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    // The result starts at "0", not empty. The dose tests rely on this: a computed 0 then equals
    // the caption and raises no change.
    QCOMPARE(ui->Label9->caption(), QStringLiteral("0"));
    // The frame's centre may sit one pixel, counted as Manhattan distance, from the available
    // area's centre, to absorb integer halving.
    m_form->centreOnScreen();
    const QPoint middle = m_form->screen()->availableGeometry().center();
    QVERIFY((m_form->frameGeometry().center() - middle).manhattanLength() <= 1);
    for (QLineEdit *field : m_form->findChildren<QLineEdit *>()) {
        QVERIFY(field->text().isEmpty());
        // A maximum length of INT_MAX is how QLineEdit has no limit; editingKeysWorkAsUsual types
        // past 5000 digits.
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
    }
    // No button is default or auto-default, so Enter presses nothing;
    // enterAndEscapeNeverPressAButton checks the same thing from the keyboard.
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
}

void TestForm1::controlsAreAboveLinesAndLines_aboveLabels()
{
    // Front to back among lines and labels, then every field and button above them all.
    const QStringList backToFront = {"Label1", "Label2", "Label3",  "Label4", "Label5",
                                     "Label7", "Label9", "Label11", "Line1",  "Line2",
                                     "Line3",  "Line4",  "Line5"};
    // For widgets, the order of children() is the stacking order, back first, so a larger index is
    // drawn on top.
    const QObjectList stacking = m_form->children(); // back to front
    qsizetype previous = -1;
    // Each named widget must sit above the one before it. A missing name gives index -1, which is
    // never greater than previous, so it fails.
    for (const QString &name : backToFront) {
        const qsizetype at = stacking.indexOf(m_form->findChild<QWidget *>(name));
        QVERIFY2(at > previous, qPrintable(name));
        previous = at;
    }
    // previous now holds Line5's index, the topmost of the list, and every direct child field and
    // push button must stack above it.
    for (QWidget *control : m_form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QPushButton *>(control))
            QVERIFY2(stacking.indexOf(control) > previous, qPrintable(control->objectName()));
    }
}

void TestForm1::pixelsShowTheStackingOrder()
{
    // Converted to RGB32 so pixelColor compares exact opaque colours, whatever the grab's native
    // format.
    const QImage picture = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(601, 193));
    const QColor red(0xFF, 0, 0);
    const QColor blue(0, 0, 0xFF);

    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QVERIFY2(picture.pixelColor(x, y) != blue,
                     qPrintable(QStringLiteral("blue at %1,%2").arg(x).arg(y)));

    // Line2 runs red down the left edge, over Label5's background too.
    for (int y = 0; y < 193; ++y)
        QCOMPARE(picture.pixelColor(3, y), red);
    // A point inside Label5 but off the line shows the window grey, not red.
    QCOMPARE(picture.pixelColor(20, 140), QColor(0xE0, 0xE0, 0xE0)); // Label5's background
    // Line4: the red band Command3 and Command4 sit on, beside and between them.
    for (const QPoint at : {QPoint(560, 16), QPoint(590, 16), QPoint(576, 28), QPoint(560, 100)})
        QCOMPARE(picture.pixelColor(at), red);
    // Line5: the bottom band; Line3 the top one.
    for (const QPoint at : {QPoint(100, 160), QPoint(300, 190), QPoint(300, 157), QPoint(300, 5)})
        QCOMPARE(picture.pixelColor(at), red);
    // Together with the red at row 157 above, this places Line5's top edge between rows 154 and
    // 157.
    QCOMPARE(picture.pixelColor(300, 154), QColor(0xE0, 0xE0, 0xE0)); // just above Line5
    // The buttons cover the band where they sit.
    QVERIFY(picture.pixelColor(ui->Command4->geometry().center()) != red);
}

// Each caption is paired with whether it fits at the label's own font size. Captions that do not
// fit must be drawn smaller rather than clipped.
void TestForm1::resultIsDrawnWhole_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fitsAtFullSize");

    QTest::newRow("typical") << "4,76" << true;
    QTest::newRow("small") << "0,05" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("large dose") << "1666,67" << true;
    // Absurd but computable results must not lose digits off the label's edges.
    QTest::newRow("eight digits") << "16650000" << false;
    QTest::newRow("fifteen digits") << "123456789012,35" << false;
    QTest::newRow("exponent form") << "1,23456789012346E+15" << false;
}

void TestForm1::resultIsDrawnWhole()
{
    QFETCH(QString, caption);
    QFETCH(bool, fitsAtFullSize);
    ResultLabel *label = ui->Label9;
    label->setCaption(localised(caption));

    // contentsRect leaves out the label's frame, so the checks below are against the inner area
    // only.
    const QRect area = label->contentsRect();
    const ResultLabel::CaptionPlacement drawn = label->captionPlacement();
    // A caption is drawn at full size exactly when its row says it fits: "4,76" keeps the label's
    // pixel size, while "16650000" gets a smaller one.
    QCOMPARE(QFontInfo(drawn.font).pixelSize() == QFontInfo(label->font()).pixelSize(),
             fitsAtFullSize);
    // Every glyph's ink, a comma's tail included, lies inside the label.
    const QRect ink =
        QFontMetrics(drawn.font).tightBoundingRect(label->text()).translated(drawn.origin);
    // tightBoundingRect measures the ink itself rather than advance widths, so a descending comma
    // tail or an overhanging glyph counts.
    QVERIFY2(area.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5,%6 %7x%8")
                                                .arg(ink.x())
                                                .arg(ink.y())
                                                .arg(ink.width())
                                                .arg(ink.height())
                                                .arg(area.x())
                                                .arg(area.y())
                                                .arg(area.width())
                                                .arg(area.height())));

    // And on screen: no dark pixel touches the edge of the label's inner area, where it would
    // be cut off.
    const QImage picture = label->grab().toImage();
    // The top and bottom rows of the inner area are checked first, then the left and right
    // columns. Any grey of 160 or darker there counts as ink touching the edge.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y : {area.top(), area.bottom()})
            QVERIFY2(qGray(picture.pixel(x, y)) > 160,
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x : {area.left(), area.right()})
            QVERIFY2(qGray(picture.pixel(x, y)) > 160,
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
}

void TestForm1::labelsWrapAtTheirRunsOfSpaces()
{
    // A run of spaces where the line breaks pushes the next word down and is dropped; the
    // leading spaces indent the first line.
    QCOMPARE(ui->Label3->lines(), (QStringList{"  Скорость", "инфузии", "(мл/час)"}));
    QCOMPARE(ui->Label4->lines(), (QStringList{"  Масса", "больного", "(кг)"}));
    // A slash does not break a word.
    QCOMPARE(ui->Label7->lines(), (QStringList{"  Результат", "(мкг/кг мин)"}));
}

void TestForm1::headingEndsWhereTheLabelEnds()
{
    // The heading label starts left of the window; right-aligned, its text ends 8055 twips
    // from the window's left edge.
    WrappedLabel *heading = ui->Label5;
    QCOMPARE(heading->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(heading->lines(), QStringList{"Гелитора"});
    const QRect line = heading->lineRects().constFirst();
    // 8055 / 15 is 537 pixels, at fifteen twips per pixel.
    QCOMPARE(heading->geometry().left() + line.left() + line.width(), 8055 / 15);
    QVERIFY(heading->geometry().left() + line.left() > 0); // the whole word is inside the window

    // And that is where its grey letters end on screen.
    const QImage picture = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The rightmost column holding neutral grey darker than 0x90 within the heading's rows. The
    // equal-channel test leaves out the red lines that cross those rows.
    int inkRight = -1;
    for (int y = heading->geometry().top(); y <= heading->geometry().bottom(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)
                && qGray(pixel) < 0x90)
                inkRight = std::max(inkRight, x);
        }
    // The letters must end at column 537 or at most four pixels before it.
    QVERIFY2(inkRight <= 8055 / 15 && inkRight >= 8055 / 15 - 4,
             qPrintable(QString::number(inkRight)));
}

void TestForm1::accessibleNames()
{
    // The result label's accessible name is its caption, "0" at start; doseRate checks that the
    // name keeps following the caption.
    const QList<QPair<QWidget *, QString>> names = {
        {ui->Text1, "Доза препарата в бутылке (мг)"},
        {ui->Text2, "Объём раствора в бутылке (мл)"},
        {ui->Text3, "Скорость инфузии (мл/час)"},
        {ui->Text4, "Масса больного (кг)"},
        {ui->Text5, "(кап/мин)"},
        {ui->Command1, "Нажимаем  для расчёта мкг/кг/мин"},
        {ui->Command2, "Очистить"},
        {ui->Command3, "Закрыть"},
        {ui->Command4, "О программе"},
        {ui->Command5, "Нажимаем для перерасчёта кап/мин в мл/ч"},
        {ui->Label9, "0"},
    };
    for (const auto &[widget, name] : names) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        // Buttons must also expose a press action, which assistive tools use to activate them.
        if (qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(face->role(), QAccessible::Button);
            QVERIFY(face->actionInterface());
            QVERIFY(face->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
    }
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(ui->Label9);
    QCOMPARE(result->text(QAccessible::Description), QStringLiteral("Результат (мкг/кг мин)"));

    // The press action really presses: the clear button empties the fields.
    ui->Text1->setText(QStringLiteral("5"));
    QAccessible::queryAccessibleInterface(ui->Command2)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // QTRY polls, because the press need not have finished when doAction returns.
    QTRY_VERIFY(ui->Text1->text().isEmpty());
}

void TestForm1::tabOrderAndStartFocus()
{
    // QTRY waits for the shown window to hand the focus to Text1.
    QTRY_COMPARE(QApplication::focusWidget(), ui->Text1);
    // Each Tab moves the focus to the next entry. The list ends on Text1, so the chain is a closed
    // loop through all ten controls.
    const QList<QWidget *> order = {ui->Text2,    ui->Text3,    ui->Text4,    ui->Command1,
                                    ui->Command2, ui->Command4, ui->Command5, ui->Text5,
                                    ui->Command3, ui->Text1};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The hint takes no focus, so it never enters the chain and showing it never pulls the focus
    // out of a field.
    QCOMPARE(ui->digitHint->focusPolicy(), Qt::NoFocus);
}

void TestForm1::doseRate_data()
{
    // The rows agree with mg/ml × ml/h × 1000 / 60 / kg. For example, 200/50 × 5 × 1000 / 60 / 70
    // = 4,7619…, which is shown first unrounded and then rounded to 4,76.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("captions"); // every caption the label takes, in order
    QTest::newRow("typical") << QStringList{"200", "50", "5", "70"}
                             << QStringList{"4,76190476190476", "4,76"};
    QTest::newRow("ones") << QStringList{"1", "1", "1", "1"}
                          << QStringList{"16,6666666666667", "16,67"};
    // A result already at hundredths, such as 0,05, takes one caption only, because setting the
    // same rounded text raises no change.
    QTest::newRow("small") << QStringList{"6", "100", "3", "60"} << QStringList{"0,05"};
    QTest::newRow("whole") << QStringList{"3", "10", "1", "1"} << QStringList{"5"};
    // 3/400 × 1000 / 60 is exactly 0,125, a tie that goes to the even hundredth, 0,12.
    QTest::newRow("exact tie") << QStringList{"3", "400", "1", "1"} << QStringList{"0,125", "0,12"};
    QTest::newRow("text tie") << QStringList{"1", "5", "3", "80"} << QStringList{"0,125", "0,12"};
    QTest::newRow("exponent") << QStringList{"1", "1000000", "1", "1000"}
                              << QStringList{"1,66666666666667E-08", "0"};
    // A zero dose computes 0, which equals the starting caption, so the label raises no change at
    // all.
    QTest::newRow("zero drug") << QStringList{"0", "50", "5", "70"} << QStringList{};
    // Leading zeros are read as the plain numbers 7, 50, 5 and 70: 7/50 × 5 × 1000 / 60 / 70 =
    // 0,1666…
    QTest::newRow("leading zeros")
        << QStringList{"007", "050", "05", "070"} << QStringList{"0,166666666666667", "0,17"};
}

void TestForm1::doseRate()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, captions);
    QLineEdit *inputs[] = {ui->Text1, ui->Text2, ui->Text3, ui->Text4};
    // keyClicks goes through the digit filter; the comparison after it confirms that every row's
    // text got through whole.
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(inputs[i], fields[i]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(inputs[i]->text(), fields[i]);

    // The click runs inside the recorder so the captions it sets are seen as they happen, while
    // any message box would be counted and dismissed.
    SeenBox box;
    const QStringList recorded = recordCaptionChanges(*m_form, [this, &box] {
        box = answerBoxesDuring([this] { QTest::mouseClick(ui->Command1, Qt::LeftButton); });
    });

    QCOMPARE(box.count, 0);
    for (QString &caption : captions)
        caption = localised(caption);
    QCOMPARE(recorded, captions);
    // With no change recorded, the caption stays at its starting "0".
    QCOMPARE(ui->Label9->caption(), captions.isEmpty() ? QStringLiteral("0") : captions.last());
    // The label's text and accessible name move together with the caption.
    QCOMPARE(ui->Label9->text(), ui->Label9->accessibleName());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(inputs[i]->text(), fields[i]);
}

void TestForm1::changeChainIsNestedAndStopsOnEqualText()
{
    QTest::keyClicks(ui->Text1, QStringLiteral("200"));
    QTest::keyClicks(ui->Text2, QStringLiteral("50"));
    QTest::keyClicks(ui->Text3, QStringLiteral("5"));
    QTest::keyClicks(ui->Text4, QStringLiteral("70"));

    // Each pass sees the caption it was raised for, the second one while the first is still
    // running: a recorder ahead of the window's handler notes the caption and how deep the
    // change notifications are nested; a closer after the handler unwinds the depth.
    ResultLabel *label = ui->Label9;
    int depth = 0;
    QList<QPair<QString, int>> seen;
    QObject::disconnect(label, &ResultLabel::changed, m_form, nullptr);
    const auto recorder = connect(label, &ResultLabel::changed, this, [&] {
        ++depth;
        seen.append({label->caption(), depth});
    });
    // Connected between the recorder and the closer, so each emission runs the recorder, the
    // rounding and then the closer. The rounded emission therefore happens at depth 2, inside the
    // first.
    QObject::connect(label, SIGNAL(changed()), m_form, SLOT(roundResult()));
    const auto closer = connect(label, &ResultLabel::changed, this, [&] { --depth; });
    label->setCaption(localised("4,76190476190476"));
    disconnect(recorder);
    disconnect(closer);
    const QList<QPair<QString, int>> expected = {{localised("4,76190476190476"), 1},
                                                 {localised("4,76"), 2}};
    QCOMPARE(seen, expected);
    // Both closers ran, so every increment was matched.
    QCOMPARE(depth, 0);
    QCOMPARE(label->caption(), localised("4,76"));

    // Clicking twice with the same fields passes through the unrounded text again.
    QSignalSpy changes(label, &ResultLabel::changed);
    // The fields still give 4,7619…, so the click first sets the unrounded text, which differs
    // from "4,76", and then the rounded one: two changes.
    QTest::mouseClick(ui->Command1, Qt::LeftButton);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(label->caption(), localised("4,76"));

    changes.clear();
    // Setting the text the label already holds raises no change, and this is what ends the
    // rounding chain.
    label->setCaption(label->caption());
    QCOMPARE(changes.size(), 0);
}

void TestForm1::doseRateRefusals_data()
{
    QTest::addColumn<QStringList>("fields");
    // Every row has an empty field or a zero volume or mass. A zero dose alone is not refused, as
    // doseRate's zero drug row shows.
    QTest::newRow("all empty") << QStringList{"", "", "", ""};
    QTest::newRow("drug empty") << QStringList{"", "50", "5", "70"};
    QTest::newRow("volume empty") << QStringList{"200", "", "5", "70"};
    QTest::newRow("rate empty") << QStringList{"200", "50", "", "70"};
    QTest::newRow("mass empty") << QStringList{"200", "50", "5", ""};
    QTest::newRow("volume 0") << QStringList{"200", "0", "5", "70"};
    QTest::newRow("mass 0") << QStringList{"200", "50", "5", "0"};
    QTest::newRow("mass 00") << QStringList{"200", "50", "5", "00"};
    QTest::newRow("volume 000") << QStringList{"200", "000", "5", "70"};
}

void TestForm1::doseRateRefusals()
{
    QFETCH(QStringList, fields);
    QLineEdit *inputs[] = {ui->Text1, ui->Text2, ui->Text3, ui->Text4};
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(inputs[i], fields[i]);
    // Text5 and the result are given values too, so the snapshot would catch a refusal that
    // cleared or reset them.
    ui->Text5->setText(QStringLiteral("20"));
    ui->Label9->setCaption(localised("3,14"));
    const QStringList before = fieldTexts(*m_form);

    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(ui->Command1, Qt::LeftButton); });
    QCOMPARE(box.count, 1);
    // Checked against both the library constant and the literal text, so a change on either side
    // is caught.
    QCOMPARE(box.text, QString::fromUtf8(gelitora::calc::kDoseRateRefusal.data(),
                                         qsizetype(gelitora::calc::kDoseRateRefusal.size())));
    QCOMPARE(
        box.text,
        QStringLiteral(
            " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!"));
    QCOMPARE(box.title, QStringLiteral("Гелитора"));
    // A plain box: no icon and an OK button only.
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(fieldTexts(*m_form), before);
}

void TestForm1::pastedGarbageNeverCrashes_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("letters") << QStringLiteral("абв");
    QTest::newRow("negative") << QStringLiteral("-5");
    QTest::newRow("other separator") << QStringLiteral("1.5e3,2");
    QTest::newRow("huge") << QString(400, QLatin1Char('9'));
    QTest::newRow("spaces") << QStringLiteral("  ");
    // The explicit length keeps the embedded NUL, which would otherwise end the string after one
    // character.
    QTest::newRow("nul and emoji") << QString::fromUtf8("1\0002\xF0\x9F\x92\x89", 7);
}

void TestForm1::pastedGarbageNeverCrashes()
{
    // Pasted text reaches a field unfiltered. A button that reads that field refuses it and
    // leaves every field as it was; a button that does not read it works as usual.
    QFETCH(QString, pasted);
    const QList<QLineEdit *> fields = {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5};
    // Each of the five fields holds the pasted text in turn, and each of the two computing buttons
    // is clicked with it.
    for (QLineEdit *garbled : fields) {
        for (QPushButton *button :
             {static_cast<QPushButton *>(ui->Command1), static_cast<QPushButton *>(ui->Command5)}) {
            // All fields are reset to 7 before each click, so one pairing never sees another's
            // result.
            for (QLineEdit *field : fields)
                field->setText(QStringLiteral("7"));
            ui->Label9->setCaption(QStringLiteral("0"));
            garbled->setText(pasted);
            // Command5 reads only Text5 and Command1 reads only Text1 to Text4, so the garbled
            // field is read exactly when both sides of this comparison agree.
            const bool readsGarbled = (button == ui->Command5) == (garbled == ui->Text5);
            const QStringList before = fieldTexts(*m_form);
            const SeenBox box =
                answerBoxesDuring([button] { QTest::mouseClick(button, Qt::LeftButton); });
            const QString where = garbled->objectName() + QLatin1Char(' ') + button->objectName();
            if (readsGarbled) {
                QVERIFY2(box.count == 1, qPrintable(where));
                QCOMPARE(fieldTexts(*m_form), before);
            } else {
                QVERIFY2(box.count == 0, qPrintable(where));
                // With 7 everywhere, the dose is 7/7 × 7 × 1000 / 60 / 7 = 16,666…, shown as
                // 16,67, and the drip conversion of 7 gives 21.
                if (button == ui->Command1)
                    QCOMPARE(ui->Label9->caption(), localised("16,67"));
                else
                    QCOMPARE(ui->Text3->text(), QStringLiteral("21"));
            }
        }
    }
}

void TestForm1::dripConversion_data()
{
    QTest::addColumn<QString>("drops");
    QTest::addColumn<QString>("rate");
    // The rate is close to three times the drops but not exactly: 317 gives 952 rather than 951,
    // 333 gives 1000, and 167 gives 501.
    QTest::newRow("1") << "1"
                       << "3";
    QTest::newRow("20") << "20"
                        << "60";
    QTest::newRow("50") << "50"
                        << "150";
    QTest::newRow("150") << "150"
                         << "450";
    QTest::newRow("167 truncates") << "167"
                                   << "501";
    QTest::newRow("317 rounds first") << "317"
                                      << "952";
    QTest::newRow("333") << "333"
                         << "1000";
    // Unlike a single "0", which dripRefusals shows refused, "00" converts, and the result is
    // written as the number 0, not as the typed text.
    QTest::newRow("00") << "00"
                        << "0";
    // The largest drop count that converts; one more is refused in dripRefusals.
    QTest::newRow("largest") << "71511276"
                             << "214748361";
}

void TestForm1::dripConversion()
{
    QFETCH(QString, drops);
    QFETCH(QString, rate);
    // Text3 holds a value the conversion must overwrite, and the result holds a caption the
    // conversion must leave alone.
    ui->Text3->setText(QStringLiteral("999"));
    ui->Label9->setCaption(localised("2,5"));
    QTest::keyClicks(ui->Text5, drops);
    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(ui->Command5, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(ui->Text3->text(), rate);
    QCOMPARE(ui->Text5->text(), drops);
    QCOMPARE(ui->Label9->caption(), localised("2,5"));
}

void TestForm1::dripRefusals_data()
{
    QTest::addColumn<QString>("drops");
    QTest::addColumn<QString>("message");
    const QString empty =
        QStringLiteral("  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!");
    QTest::newRow("empty") << "" << empty;
    QTest::newRow("0") << "0" << empty;
    // One above the largest count that dripConversion accepts.
    QTest::newRow("too large to convert")
        << "71511277"
        << QStringLiteral("  Скорость инфузии не может быть больше 71511276 кап/мин!!!");
}

void TestForm1::dripRefusals()
{
    QFETCH(QString, drops);
    QFETCH(QString, message);
    // Filling the other fields shows that the refusal touches none of them.
    for (QLineEdit *field : {ui->Text1, ui->Text2, ui->Text3, ui->Text4})
        field->setText(QStringLiteral("12"));
    QTest::keyClicks(ui->Text5, drops);
    const QStringList before = fieldTexts(*m_form);
    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(ui->Command5, Qt::LeftButton); });
    QCOMPARE(box.count, 1);
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QStringLiteral("Гелитора"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(fieldTexts(*m_form), before);
}

void TestForm1::clear()
{
    // On an empty window it changes nothing and raises nothing.
    QSignalSpy changes(ui->Label9, &ResultLabel::changed);
    // The window starts at caption "0" with empty fields, so clearing finds nothing to change.
    SeenBox box = answerBoxesDuring([this] { QTest::mouseClick(ui->Command2, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(changes.size(), 0);

    // After a calculation and a conversion it empties all five fields, the drip rate too.
    QTest::keyClicks(ui->Text1, QStringLiteral("200"));
    QTest::keyClicks(ui->Text2, QStringLiteral("50"));
    QTest::keyClicks(ui->Text5, QStringLiteral("20"));
    QTest::mouseClick(ui->Command5, Qt::LeftButton);
    QTest::keyClicks(ui->Text4, QStringLiteral("70"));
    QTest::mouseClick(ui->Command1, Qt::LeftButton);
    // Text5 = 20 converts to 60 in Text3, and then 200/50 × 60 × 1000 / 60 / 70 = 57,14.
    QCOMPARE(ui->Label9->caption(), localised("57,14"));

    // The fields are emptied before the result is reset.
    QStringList fieldsWhenResultChanged;
    // Runs when clear resets the result and records what the fields held at that moment.
    connect(ui->Label9, &ResultLabel::changed, this, [&] {
        for (QLineEdit *field : {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5})
            fieldsWhenResultChanged << field->text();
    });
    box = answerBoxesDuring([this] { QTest::mouseClick(ui->Command2, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(fieldTexts(*m_form), (QStringList{"", "", "", "", "", "0"}));
    // Five empty texts: all fields were already emptied when the result changed. The reset from
    // 57,14 to 0 did raise a change, so the handler ran.
    QCOMPARE(fieldsWhenResultChanged, QStringList(5, QString()));
}

void TestForm1::digitFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result"); // the field held "12" with the caret at its end
    QTest::addColumn<bool>("hint");

    // Adds one row; modifiers default to none, so most rows leave them out.
    const auto row = [](const char *name, int key, const QString &text, QString result, bool hint,
                        int modifiers = Qt::NoModifier) {
        QTest::newRow(name) << key << text << modifiers << result << hint;
    };
    row("digit 0", Qt::Key_0, "0", "120", false);
    row("digit 9", Qt::Key_9, "9", "129", false);
    row("keypad digit", Qt::Key_5, "5", "125", false, Qt::KeypadModifier);
    row("backspace", Qt::Key_Backspace, "\b", "1", false);
    row("comma", Qt::Key_Comma, ",", "12", true);
    row("point", Qt::Key_Period, ".", "12", true);
    row("minus", Qt::Key_Minus, "-", "12", true);
    row("plus", Qt::Key_Plus, "+", "12", true, Qt::ShiftModifier);
    row("space", Qt::Key_Space, " ", "12", true);
    row("latin letter", Qt::Key_E, "e", "12", true);
    row("capital letter", Qt::Key_E, "E", "12", true, Qt::ShiftModifier);
    row("cyrillic letter", 0x0416, QStringLiteral("ж"), "12", true);
    // A digit outside ASCII has no Qt key of its own, so key 0 carries the text alone. It is
    // refused like any other non-digit.
    row("arabic-indic digit", 0, QStringLiteral("\u0663"), "12", true);
    row("enter", Qt::Key_Return, "\r", "12", false);
    row("keypad enter", Qt::Key_Enter, "\r", "12", false, Qt::KeypadModifier);
    row("escape", Qt::Key_Escape, "\x1b", "12", false);
    // Control codes, shortcuts, Enter and Escape are dropped without a hint; only printable
    // characters raise it.
    row("ctrl+c as control code", Qt::Key_C, "\x03", "12", false, Qt::ControlModifier);
    row("ctrl+v", Qt::Key_V, "v", "12", false, Qt::ControlModifier);
    row("ctrl+v without text", Qt::Key_V, "", "12", false, Qt::ControlModifier);
    row("ctrl+digit", Qt::Key_5, "5", "12", false, Qt::ControlModifier);
    row("ctrl+backspace", Qt::Key_Backspace, "\b", "12", false, Qt::ControlModifier);
    row("alt+digit", Qt::Key_5, "5", "12", false, Qt::AltModifier);
}

void TestForm1::digitFilter()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    QFETCH(bool, hint);

    // The clipboard is seeded and checked afterwards, so a key that pasted into the field or
    // copied out of it would show.
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("34"));
    for (QLineEdit *field : {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5}) {
        // Hidden before each field, so its visibility reflects only this key press.
        ui->digitHint->hide();
        field->setText(QStringLiteral("12"));
        field->setFocus();
        const QStringList before = fieldTexts(*m_form);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->text(), result);
        QCOMPARE(ui->digitHint->isVisible(), hint);
        QCOMPARE(QApplication::focusWidget(), field);
        // When the key was refused, nothing else in the window changed either.
        if (result == QLatin1String("12"))
            QCOMPARE(fieldTexts(*m_form), before);
        field->clear();
    }
    QCOMPARE(clipboard->text(), QStringLiteral("34"));
}

void TestForm1::ctrlShortcutsDoNothing()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("34"));
    QLineEdit *field = ui->Text2;
    QTest::keyClicks(field, QStringLiteral("125"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // would select all
    QTest::keyClick(field, Qt::Key_7);
    // The 7 is appended rather than typed over a selection, so Ctrl+A selected nothing.
    QCOMPARE(field->text(), QStringLiteral("1257"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); // would undo
    QCOMPARE(field->text(), QStringLiteral("1257"));
    // Shift+Home does select, so the cut and copy below have text they would act on.
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(field->hasSelectedText());
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); // would cut
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier); // would copy
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); // would paste
    QCOMPARE(field->text(), QStringLiteral("1257"));
    // The clipboard still holds 34, so nothing was cut or copied into it.
    QCOMPARE(clipboard->text(), QStringLiteral("34"));
    // Swallowed shortcuts do not raise the hint.
    QVERIFY(!ui->digitHint->isVisible());
}

void TestForm1::editingKeysWorkAsUsual()
{
    QLineEdit *field = ui->Text3;
    QTest::keyClicks(field, QStringLiteral("007"));
    QCOMPARE(field->text(), QStringLiteral("007"));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("07"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_3);
    QCOMPARE(field->text(), QStringLiteral("037"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("07"));
    // After the backspace the caret sits between 0 and 7, so typing "1,5" inserts 1 and 5 there
    // and drops the comma, giving "0157".
    QTest::keyClicks(field, QStringLiteral("1,5"));
    QCOMPARE(field->text(), QStringLiteral("0157"));

    // No length limit.
    const QString longNumber(5000, QLatin1Char('9'));
    ui->Text4->setText(longNumber);
    QTest::keyClick(ui->Text4, Qt::Key_1);
    QCOMPARE(ui->Text4->text(), longNumber + QLatin1Char('1'));
}

void TestForm1::pasteIsNotFiltered()
{
    QApplication::clipboard()->setText(QStringLiteral("1,5x"));
    QLineEdit *field = ui->Text1;
    QTest::keyClicks(field, QStringLiteral("2"));
    // Shift+Insert pastes even though Ctrl+V does not, and the pasted comma and letter stay in the
    // field.
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("21,5x"));
    // A paste made through the API is not filtered either.
    field->paste();
    QCOMPARE(field->text(), QStringLiteral("21,5x1,5x"));
}

void TestForm1::inputMethodCommitIsFiltered()
{
    QLineEdit *field = ui->Text2;
    field->setText(QStringLiteral("12"));

    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("34"));
    QCoreApplication::sendEvent(field, &digits);
    QCOMPARE(field->text(), QStringLiteral("1234"));
    QVERIFY(!ui->digitHint->isVisible());

    QInputMethodEvent mixed;
    // Non-digits in a commit are dropped and the rest is appended, so "5,б6" adds "56". The
    // requested replacement of the two characters before the caret is not carried out, so "34"
    // stays.
    mixed.setCommitString(QStringLiteral("5,б6"), -2, 2); // would also replace "34"
    QCoreApplication::sendEvent(field, &mixed);
    QCOMPARE(field->text(), QStringLiteral("123456"));
    // Dropping characters raises the hint, even when some digits get through.
    QVERIFY(ui->digitHint->isVisible());

    QInputMethodEvent letters;
    // An all-letter commit that would replace six characters leaves the field as it was.
    letters.setCommitString(QStringLiteral("жж"), -6, 6);
    QCoreApplication::sendEvent(field, &letters);
    QCOMPARE(field->text(), QStringLiteral("123456"));
}

void TestForm1::hintAppearsOnlyForPrintableCharacters()
{
    gelitora::DigitHint *hint = ui->digitHint;
    QCOMPARE(hint->objectName(), QStringLiteral("digitHint"));
    QCOMPARE(hint->text(), QStringLiteral("Можно вводить только целые числа цифрами"));
    QCOMPARE(hint->accessibleName(), hint->text());

    QLineEdit *field = ui->Text5;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("1,"));
    QVERIFY(hint->isVisible());
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), field);
    // At the field and wholly inside the window.
    QVERIFY(m_form->rect().contains(hint->geometry()));
    // The hint sits just below or just above the field, within two pixels.
    QVERIFY(qAbs(hint->geometry().top() - field->geometry().bottom()) <= 2
            || qAbs(hint->geometry().bottom() - field->geometry().top()) <= 2);

    // The digit typed straight after the dropped comma leaves the hint up to be read: "1,5"
    // has become "15".
    QTest::keyClick(field, Qt::Key_5);
    QVERIFY(hint->isVisible());
    QCOMPARE(field->text(), QStringLiteral("15"));

    QTest::keyClick(field, Qt::Key_Period);
    QVERIFY(hint->isVisible());
    // The hint hides itself after its shown time; the two extra seconds absorb timer delays.
    QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), gelitora::DigitHint::kShownMilliseconds + 2000);
    QCOMPARE(field->text(), QStringLiteral("15"));
}

void TestForm1::enterAndEscapeNeverPressAButton()
{
    // Text1 and each button take the focus in turn and get Return, keypad Enter and Escape.
    QWidget *targets[] = {ui->Text1,    ui->Command1, ui->Command2,
                          ui->Command3, ui->Command4, ui->Command5};
    // With Text5 filled, a Command5 press would convert it and fill Text3, which the check below
    // would catch.
    ui->Text5->setText(QStringLiteral("5"));
    for (QWidget *target : targets) {
        target->setFocus();
        const SeenBox box = answerBoxesDuring([target] {
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(target, Qt::Key_Escape);
        });
        QCOMPARE(box.count, 0);
        QVERIFY(m_form);                                  // not closed
        QCOMPARE(ui->Text5->text(), QStringLiteral("5")); // not cleared
        QCOMPARE(ui->Text3->text(), QString());           // not converted
    }
    // Checked over all top-level widgets, not only those this window owns.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && w->objectName() == QLatin1String("Form2");
    }));
}

void TestForm1::spacePressesTheFocusedButton()
{
    ui->Text5->setText(QStringLiteral("20"));
    ui->Command5->setFocus();
    // Space does press a focused button: 20 drops become 60 in Text3.
    QTest::keyClick(ui->Command5, Qt::Key_Space);
    QCOMPARE(ui->Text3->text(), QStringLiteral("60"));
}

void TestForm1::dragShowsOutlineAndReleaseChangesNothing()
{
    ResultLabel *label = ui->Label9;
    label->setCaption(localised("4,76"));
    const QRect home = label->geometry();
    const QPoint grabAt(10, 10);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grabAt);
    // The outline exists only during a drag and appears at the label's own geometry on press.
    QRubberBand *outline = label->dragOutline();
    QVERIFY(outline);
    QVERIFY(outline->isVisible());
    QCOMPARE(outline->geometry(), home);

    // Sent directly as an event, so the move carries the held left button in its buttons state.
    QMouseEvent move(QEvent::MouseMove, QPointF(grabAt + QPoint(-150, 40)),
                     label->mapToGlobal(QPointF(grabAt + QPoint(-150, 40))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    // The outline follows the pointer by the same offset, here 150 left and 40 down.
    QCOMPARE(outline->geometry(), home.translated(-150, 40));

    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, grabAt + QPoint(-150, 40));
    QVERIFY(!outline->isVisible());
    // Release hides the outline and drops it, so the accessor returns null, while the label keeps
    // its place and caption.
    QVERIFY(!label->dragOutline());
    QCOMPARE(label->geometry(), home);
    QCOMPARE(label->caption(), localised("4,76"));
}

void TestForm1::closeDestroysWindowAndEndsTheRun()
{
    // The event loop runs as in the program: closing the last window must end it.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, qApp, &QCoreApplication::quit);
    giveUp.start(10000);
    // Queued with zero delay, so the click happens once exec() has started the loop.
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(ui->Command3, Qt::LeftButton); });
    QApplication::exec();
    // Still active means the loop ended because the window closed, not because the ten-second
    // fallback quit it.
    QVERIFY(giveUp.isActive());
    QCOMPARE(lastClosed.size(), 1);
    // Deletion on close is deferred, so QTRY polls until the guarded pointer turns null.
    QTRY_VERIFY(m_form.isNull()); // destroyed
}

// QTEST_MAIN builds the QApplication that the widgets and the clipboard need.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
