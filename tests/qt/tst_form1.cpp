/*
 * Drives the calculator window through QTest: layout and stacking on screen, accessibility, tab
 * order, the two calculations and their refusals, the digit filter on keys, paste and input-method
 * commits, button keys, the result label's drag outline, and a close that ends the event loop.
 * init builds a fresh Form1 for each test and finds its controls by object name into ui; cleanup
 * deletes the form. m_form is a QPointer, so a test that closes the window sees it turn null.
 * answerBoxesDuring answers message boxes by polling for the modal box, recording it and clicking
 * OK. Texts are written with a decimal comma and converted to the locale's separator by localised.
 */
#include "qt/digit_hint.h"
#include "qt/form1.h"
#include "qt/key_events.h"
#include "qt/result_label.h"
#include "qt/russian_qt_texts.h"
#include "qt/wrapping_button.h"

#include "forms/layout.h"
#include "qt/classic_look.h"
#include "qt/line_shape.h"
#include "qt/wrapped_label.h"
#include "tests/support/rect_text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRubberBand>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using gelitora::qt::DigitHint;
using gelitora::qt::Form1;
using gelitora::qt::ResultLabel;
using gelitora::qt::WrappedLabel;
using gelitora::qt::WrappingButton;

namespace {

// One key press as X11 delivers it: the key, the text it carries and the modifiers.
struct Press {
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Presses = QList<Press>;

// Sends each press and release in order, with the given text, so the widget sees the text X11
// would carry rather than the text QTest would derive.
void press(QWidget *target, const Presses &presses)
{
    for (const Press &one : presses)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(one.key), one.text, one.modifiers);
}

// Texts below are written for a decimal comma; this turns them into the running locale's.
QString localised(QString commaText)
{
    // Replaces every comma, so under a decimal-point locale "4,76" becomes "4.76" and the
    // comparisons hold either way.
    return commaText.replace(QLatin1Char(','), QLocale().decimalPoint());
}

// A message box as the user saw it; the watcher presses its OK button.
struct SeenBox {
    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// The timer fires inside the modal loop that the action's box starts. count tells how many boxes
// appeared, the other fields describe the last one, and clicking OK lets the box's loop return to
// the action.
SeenBox answerBoxesDuring(const std::function<void()> &action)
{
    SeenBox seen;
    QTimer watcher;
    watcher.setInterval(10);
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
    // One more pass of events lets work posted by the action run before the watcher stops.
    QCoreApplication::processEvents();
    watcher.stop();
    return seen;
}

// The window's controls, found by the object names the window gives them.
struct Controls {
    // Each lookup calls qFatal on a missing name, ending the whole run, because every test uses
    // these pointers without checking them.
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

    template <typename Control>
    static Control *find(const QWidget &form, const char *name)
    {
        auto *control = form.findChild<Control *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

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

// A snapshot of the five fields and the result caption, taken before and after an action to prove
// that a refusal changed nothing.
QStringList fieldTexts(const Form1 &form)
{
    const Controls ui(form);
    return {ui.Text1->text(), ui.Text2->text(), ui.Text3->text(),
            ui.Text4->text(), ui.Text5->text(), ui.Label9->caption()};
}

// Records each caption the result label takes, in order.
QStringList recordCaptionChanges(Form1 &form, const std::function<void()> &action)
{
    QStringList captions;
    ResultLabel *label = Controls(form).Label9;
    // The label is the connection's context, and the connection is dropped after the action, so
    // later changes are not recorded.
    const auto recorder = QObject::connect(label, &ResultLabel::changed, label,
                                           [&captions, label] { captions << label->caption(); });
    action();
    QObject::disconnect(recorder);
    return captions;
}

} // namespace

// Lets editingKeys rows carry a list of presses in one column.
Q_DECLARE_METATYPE(Presses)

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsEmptyAndCentred();
    void controlsAreAboveLinesAndLines_aboveLabels();
    void pixelsShowTheStackingOrder();
    void labelsWrapAtTheirRunsOfSpaces();
    void headingEndsWhereTheLabelEnds();
    void resultIsDrawnWhole_data();
    void resultIsDrawnWhole();
    void accessibleNames();
    void tabOrderAndStartFocus();

    void changeChainIsNestedAndStopsOnEqualText();
    void doseRateRefusals_data();
    void doseRateRefusals();
    void pastedGarbageNeverCrashes_data();
    void pastedGarbageNeverCrashes();
    void dripRefusals_data();
    void dripRefusals();
    void clear();

    void digitFilter_data();
    void digitFilter();
    void editingKeys_data();
    void editingKeys();
    void editingKeysWorkAsUsual();
    void contextMenuIsRussianAndShowsOnlyWorkingShortcuts();
    void pasteIsNotFiltered();
    void inputMethodCommitIsFiltered();
    void hintAppearsOnlyForPrintableCharacters();
    void hintCoversNoOtherControl_data();
    void hintCoversNoOtherControl();
    void escapeNeverPressesAButtonNorEnterInAField();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void heldEnterPressesOnce();
    void lineShapesAreNotInTheAccessibilityTree();

    void dragShowsOutlineAndReleaseChangesNothing();
    void closeDestroysWindowAndEndsTheRun();

private:
    // Becomes null when the window is destroyed by its own close, and deleting a null pointer in
    // cleanup does nothing.
    QPointer<Form1> m_form;
    // Controls has no default constructor and must be rebuilt for each new form, so init emplaces
    // it.
    std::optional<Controls> ui;
};

void TestForm1::initTestCase()
{
    // Qt's Russian texts and the classic look are set once, before any window is built.
    QVERIFY(gelitora::qt::loadRussianQtTexts());
    gelitora::qt::applyClassicLook();
    // localised substitutes this separator, so it must not be empty.
    QVERIFY(!QLocale().decimalPoint().isEmpty());
}

void TestForm1::init()
{
    m_form = new Form1;
    ui.emplace(*m_form);
    m_form->show();
    // Makes the form the active window, so focus and key events reach its widgets as they do in
    // the program.
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestForm1::cleanup()
{
    delete m_form;
}

void TestForm1::startsEmptyAndCentred()
{
    QCOMPARE(ui->Label9->caption(), QStringLiteral("0"));
    m_form->centreOnScreen();
    const QPoint middle = m_form->screen()->availableGeometry().center();
    // The frame's centre may sit up to one pixel from the screen's centre, because an odd leftover
    // cannot be split evenly.
    QVERIFY((m_form->frameGeometry().center() - middle).manhattanLength() <= 1);
    for (QLineEdit *field : m_form->findChildren<QLineEdit *>()) {
        QVERIFY(field->text().isEmpty());
        // QLineEdit's own default limit is 32767. The fields are expected to have no limit below
        // int's maximum.
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
    }
}

void TestForm1::controlsAreAboveLinesAndLines_aboveLabels()
{
    // Front to back among lines and labels, then every field and button above them all.
    const QStringList backToFront = {"Label1", "Label2", "Label3",  "Label4", "Label5",
                                     "Label7", "Label9", "Label11", "Line1",  "Line2",
                                     "Line3",  "Line4",  "Line5"};
    // A widget's children list follows its stacking, back to front, so an index here is a stacking
    // position.
    const QObjectList stacking = m_form->children(); // back to front
    qsizetype previous = -1;
    for (const QString &name : backToFront) {
        // A missing name gives -1, which fails the comparison with previous.
        const qsizetype at = stacking.indexOf(m_form->findChild<QWidget *>(name));
        QVERIFY2(at > previous, qPrintable(name));
        previous = at;
    }
    for (QWidget *control : m_form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QPushButton *>(control))
            QVERIFY2(stacking.indexOf(control) > previous, qPrintable(control->objectName()));
    }
}

void TestForm1::pixelsShowTheStackingOrder()
{
    // 601 × 193 is the calculator's inner size at 96 dpi, as innerSize and the strokes rows give
    // it.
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
    // Line2's red at x = 3 runs through Label5's band, while x = 20 in the same band shows
    // Label5's grey. The line is drawn above the label.
    QCOMPARE(picture.pixelColor(20, 140), QColor(0xE0, 0xE0, 0xE0)); // Label5's background
    // Line4: the red band Command3 and Command4 sit on, beside and between them.
    for (const QPoint at : {QPoint(560, 16), QPoint(590, 16), QPoint(576, 28), QPoint(560, 100)})
        QCOMPARE(picture.pixelColor(at), red);
    // Line5: the bottom band; Line3 the top one.
    for (const QPoint at : {QPoint(100, 160), QPoint(300, 190), QPoint(300, 157), QPoint(300, 5)})
        QCOMPARE(picture.pixelColor(at), red);
    // At 96 dpi Line5's stroke begins at row 156, so row 154 still shows the grey background.
    QCOMPARE(picture.pixelColor(300, 154), QColor(0xE0, 0xE0, 0xE0)); // just above Line5
    // The buttons cover the band where they sit.
    QVERIFY(picture.pixelColor(ui->Command4->geometry().center()) != red);
}

// Rows marked false must be drawn with a smaller font than the label's own, so that no digit is
// cut off.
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

    const QRect area = label->contentsRect();
    const ResultLabel::CaptionPlacement drawn = label->captionPlacement();
    // The drawn font keeps the label's pixel size exactly when the text fits at full size.
    QCOMPARE(QFontInfo(drawn.font).pixelSize() == QFontInfo(label->font()).pixelSize(),
             fitsAtFullSize);
    // Every glyph's ink, a comma's tail included, lies inside the label.
    const QRect ink =
        QFontMetrics(drawn.font).tightBoundingRect(label->text()).translated(drawn.origin);
    QVERIFY2(area.contains(ink),
             qPrintable(QStringLiteral("ink %1 outside %2").arg(rectText(ink), rectText(area))));

    // And on screen: no dark pixel touches the edge of the label's inner area, where it would
    // be cut off.
    const QImage picture = label->grab().toImage();
    // A pixel with grey level 160 or below on any edge of the inner area counts as ink that would
    // be clipped.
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
    // 8055 twips at 15 twips per pixel is 537. The line's right end, in window coordinates, must
    // land there.
    QCOMPARE(heading->geometry().left() + line.left() + line.width(), 8055 / 15);
    QVERIFY(heading->geometry().left() + line.left() > 0); // the whole word is inside the window

    // And that is where its grey letters end on screen.
    const QImage picture = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inkRight = -1;
    for (int y = heading->geometry().top(); y <= heading->geometry().bottom(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Only neutral grey pixels darker than 0x90 count, so the red lines and the light
            // background are ignored.
            if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)
                && qGray(pixel) < 0x90)
                inkRight = std::max(inkRight, x);
        }
    // The rightmost ink may end up to four pixels short of 537, inside the last glyph's box, but
    // never beyond it.
    QVERIFY2(inkRight <= 8055 / 15 && inkRight >= 8055 / 15 - 4,
             qPrintable(QString::number(inkRight)));
}

void TestForm1::accessibleNames()
{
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
        // A button must present itself as one and offer the press action, since screen readers
        // press it through that action.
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
    // Polled, because the press action need not take effect before doAction returns.
    QTRY_VERIFY(ui->Text1->text().isEmpty());
}

void TestForm1::tabOrderAndStartFocus()
{
    QTRY_COMPARE(QApplication::focusWidget(), ui->Text1);
    const QList<QWidget *> order = {ui->Text2,    ui->Text3,    ui->Text4,    ui->Command1,
                                    ui->Command2, ui->Command4, ui->Command5, ui->Text5,
                                    ui->Command3, ui->Text1};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The hint takes no focus, so Tab never lands on it.
    QCOMPARE(ui->digitHint->focusPolicy(), Qt::NoFocus);
}

void TestForm1::changeChainIsNestedAndStopsOnEqualText()
{
    QTest::keyClicks(ui->Text1, QStringLiteral("200"));
    QTest::keyClicks(ui->Text2, QStringLiteral("50"));
    QTest::keyClicks(ui->Text3, QStringLiteral("5"));
    QTest::keyClicks(ui->Text4, QStringLiteral("70"));

    // The label takes the unrounded text first, then the rounded one, and a screen reader is
    // told only the rounded one.
    ResultLabel *label = ui->Label9;
    const QStringList recorded =
        recordCaptionChanges(*m_form, [this] { QTest::mouseClick(ui->Command1, Qt::LeftButton); });
    // The unrounded value equals 200 / 50 × 1000 × 5 / 60 / 70 = 4.7619…, and the label then takes
    // it rounded to two places.
    QCOMPARE(recorded, (QStringList{localised("4,76190476190476"), localised("4,76")}));
    QCOMPARE(label->caption(), localised("4,76"));
    // The accessible name follows only the rounded caption.
    QCOMPARE(label->accessibleName(), localised("4,76"));

    // Clicking twice with the same fields passes through the unrounded text again.
    QSignalSpy changes(label, &ResultLabel::changed);
    QTest::mouseClick(ui->Command1, Qt::LeftButton);
    // Two changes again: the unrounded text differs from the shown 4,76, and rounding changes it
    // back.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(label->caption(), localised("4,76"));

    changes.clear();
    // Setting the same text emits no change.
    label->setCaption(label->caption());
    QCOMPARE(changes.size(), 0);
}

void TestForm1::doseRateRefusals_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("all empty") << QStringList{"", "", "", ""};
    QTest::newRow("drug empty") << QStringList{"", "50", "5", "70"};
    QTest::newRow("volume empty") << QStringList{"200", "", "5", "70"};
    QTest::newRow("rate empty") << QStringList{"200", "50", "", "70"};
    QTest::newRow("mass empty") << QStringList{"200", "50", "5", ""};
    // Zero in the volume or mass is refused, however many zero digits it is written with.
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
    // Text5 and the caption are filled, so the snapshot proves that a refusal leaves them too as
    // they were.
    ui->Text5->setText(QStringLiteral("20"));
    ui->Label9->setCaption(localised("3,14"));
    const QStringList before = fieldTexts(*m_form);

    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(ui->Command1, Qt::LeftButton); });
    QCOMPARE(box.count, 1);
    QCOMPARE(
        box.text,
        QStringLiteral(
            " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!"));
    QCOMPARE(box.title, QStringLiteral("Гелитора"));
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
    QTest::newRow("nul and emoji") << QString::fromUtf8("1\0002\xF0\x9F\x92\x89", 7);
}

void TestForm1::pastedGarbageNeverCrashes()
{
    // Pasted text reaches a field unfiltered. A button that reads that field refuses it and
    // leaves every field as it was; a button that does not read it works as usual.
    QFETCH(QString, pasted);
    const QList<QLineEdit *> fields = {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5};
    for (QLineEdit *garbled : fields) {
        for (QPushButton *button :
             {static_cast<QPushButton *>(ui->Command1), static_cast<QPushButton *>(ui->Command5)}) {
            for (QLineEdit *field : fields)
                field->setText(QStringLiteral("7"));
            // The caption is reset, so a result left over from the previous pass cannot satisfy
            // the check below.
            ui->Label9->setCaption(QStringLiteral("0"));
            garbled->setText(pasted);
            // Command5 reads only Text5, and Command1 reads the other four, so the button reads
            // the garbled field exactly when both tests agree. For example, garbled Text3 with
            // Command5 reads nothing garbled, and Text3 is overwritten.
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
                // With every field at 7, the result is 7 / 7 × 1000 × 7 / 60 / 7 = 16.666…, shown
                // as 16,67.
                if (button == ui->Command1)
                    QCOMPARE(ui->Label9->caption(), localised("16,67"));
                else
                    QCOMPARE(ui->Text3->text(), QStringLiteral("21"));
            }
        }
    }
}

void TestForm1::dripRefusals_data()
{
    QTest::addColumn<QString>("drops");
    QTest::addColumn<QString>("message");
    const QString empty =
        QStringLiteral("  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!");
    QTest::newRow("empty") << "" << empty;
    // A rate of 0 is refused with the same message as an empty field.
    QTest::newRow("0") << "0" << empty;
    QTest::newRow("too large to convert")
        << "71511277"
        << QStringLiteral("  Скорость инфузии не может быть больше 71511276 кап/мин!!!");
}

void TestForm1::dripRefusals()
{
    QFETCH(QString, drops);
    QFETCH(QString, message);
    // The four upper fields are filled, so only the drip field decides the outcome.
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
    SeenBox box = answerBoxesDuring([this] { QTest::mouseClick(ui->Command2, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(changes.size(), 0);

    // After a calculation and a conversion it empties all five fields, the drip rate too.
    QTest::keyClicks(ui->Text1, QStringLiteral("200"));
    QTest::keyClicks(ui->Text2, QStringLiteral("50"));
    QTest::keyClicks(ui->Text5, QStringLiteral("20"));
    // Command5 converts 20 drops into 60 in Text3, which the dose calculation then reads: 200 / 50
    // × 1000 × 60 / 60 / 70 = 57.14….
    QTest::mouseClick(ui->Command5, Qt::LeftButton);
    QTest::keyClicks(ui->Text4, QStringLiteral("70"));
    QTest::mouseClick(ui->Command1, Qt::LeftButton);
    QCOMPARE(ui->Label9->caption(), localised("57,14"));

    // The fields are emptied before the result is reset.
    QStringList fieldsWhenResultChanged;
    // Records the five field texts each time the result label changes.
    connect(ui->Label9, &ResultLabel::changed, this, [&] {
        for (QLineEdit *field : {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5})
            fieldsWhenResultChanged << field->text();
    });
    box = answerBoxesDuring([this] { QTest::mouseClick(ui->Command2, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(fieldTexts(*m_form), (QStringList{"", "", "", "", "", "0"}));
    // Exactly one change, seen while all five fields were already empty.
    QCOMPARE(fieldsWhenResultChanged, QStringList(5, QString()));
}

void TestForm1::digitFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result"); // the field held "12" with the caret at its end
    QTest::addColumn<bool>("hint");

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
    // A Cyrillic key code with its letter as text.
    row("cyrillic letter", 0x0416, QStringLiteral("ж"), "12", true);
    // A character with no key code, reaching the field by its text alone.
    row("arabic-indic digit", 0, QStringLiteral("\u0663"), "12", true);
    row("enter", Qt::Key_Return, "\r", "12", false);
    row("keypad enter", Qt::Key_Enter, "\r", "12", false, Qt::KeypadModifier);
    row("escape", Qt::Key_Escape, "\x1b", "12", false);
    row("ctrl+c as control code", Qt::Key_C, "\x03", "12", false, Qt::ControlModifier);
    // Ctrl+V carrying the letter as text is dropped, and the clipboard's "34" must not be pasted.
    row("ctrl+v", Qt::Key_V, "v", "12", false, Qt::ControlModifier);
    row("ctrl+v without text", Qt::Key_V, "", "12", false, Qt::ControlModifier);
    row("ctrl+digit", Qt::Key_5, "5", "12", false, Qt::ControlModifier);
    row("ctrl+backspace", Qt::Key_Backspace, "\b", "12", false, Qt::ControlModifier);
    row("ctrl+v as control code", Qt::Key_V, "\x16", "12", false, Qt::ControlModifier);
    row("ctrl+u as control code", Qt::Key_U, "\x15", "12", false, Qt::ControlModifier);
    row("ctrl+k as control code", Qt::Key_K, "\x0b", "12", false, Qt::ControlModifier);
    row("delete at the end", Qt::Key_Delete, "\x7f", "12", false);
    row("left then digit", Qt::Key_Left, "", "12", false);
    row("alt+digit", Qt::Key_5, "5", "12", false, Qt::AltModifier);
}

void TestForm1::digitFilter()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    QFETCH(bool, hint);

    QClipboard *clipboard = QApplication::clipboard();
    // Any paste would insert "34", and any cut or copy would replace it, so the clipboard exposes
    // both.
    clipboard->setText(QStringLiteral("34"));
    for (QLineEdit *field : {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5}) {
        // The hint is hidden before each field, so its visibility reflects this key alone.
        ui->digitHint->hide();
        field->setText(QStringLiteral("12"));
        field->setFocus();
        const QStringList before = fieldTexts(*m_form);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->text(), result);
        QCOMPARE(ui->digitHint->isVisible(), hint);
        QCOMPARE(QApplication::focusWidget(), field);
        // When the field keeps its text, the rest of the window must be unchanged as well.
        if (result == QLatin1String("12"))
            QCOMPARE(fieldTexts(*m_form), before);
        field->clear();
    }
    // No key row may have copied or cut into the clipboard.
    QCOMPARE(clipboard->text(), QStringLiteral("34"));
}

void TestForm1::editingKeys_data()
{
    QTest::addColumn<int>("caret");          // in the field holding "1234"
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("clipboard"); // the clipboard held "56"

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // A digit typed after a movement key shows where the caret went.
    const Press digit9{Qt::Key_9, "9"};
    const auto row = [](const char *name, int caret, int start, int length, const Presses &presses,
                        const char *result, const char *clipboard = "56") {
        QTest::newRow(name) << caret << start << length << presses << QString::fromUtf8(result)
                            << QString::fromUtf8(clipboard);
    };
    // Under X11 Delete carries the text "\x7f", as do keypad Delete and Shift+Delete.
    row("delete", 1, -1, 0, {{Qt::Key_Delete, "\x7f"}}, "134");
    row("delete without text", 1, -1, 0, {{Qt::Key_Delete, ""}}, "134");
    row("keypad delete", 1, -1, 0, {{Qt::Key_Delete, "\x7f", Qt::KeypadModifier}}, "134");
    row("delete twice", 0, -1, 0, {{Qt::Key_Delete, "\x7f"}, {Qt::Key_Delete, "\x7f"}}, "34");
    row("delete a selection", 0, 1, 2, {{Qt::Key_Delete, "\x7f"}}, "14");
    // Shift+Delete cuts the selected "23" into the clipboard, leaving "14".
    row("shift+delete cuts", 0, 1, 2, {{Qt::Key_Delete, "\x7f", shift}}, "14", "23");
    // Shift+Insert at caret 2 inserts the clipboard's "56" between "12" and "34".
    row("shift+insert pastes", 2, -1, 0, {{Qt::Key_Insert, "", shift}}, "125634");
    row("ctrl+insert copies", 0, 1, 2, {{Qt::Key_Insert, "", ctrl}}, "1234", "23");
    row("home", 3, -1, 0, {{Qt::Key_Home, ""}, digit9}, "91234");
    row("end", 0, -1, 0, {{Qt::Key_End, ""}, digit9}, "12349");
    row("left", 4, -1, 0, {{Qt::Key_Left, ""}, digit9}, "12394");
    row("right", 0, -1, 0, {{Qt::Key_Right, ""}, digit9}, "19234");
    // From caret 3, Shift+Home selects "123", and the 9 replaces it, giving "94".
    row("shift+home selects", 3, -1, 0, {{Qt::Key_Home, "", shift}, digit9}, "94");
    row("shift+end selects", 1, -1, 0, {{Qt::Key_End, "", shift}, {Qt::Key_Delete, "\x7f"}}, "1");
    // Two Shift+Left presses from the end select "34", and the 9 replaces them.
    row("shift+left selects", 4, -1, 0,
        {{Qt::Key_Left, "", shift}, {Qt::Key_Left, "", shift}, digit9}, "129");
    // Ctrl+letter types a control character, which the fields drop like any non-digit.
    row("ctrl+a stays dropped", 2, -1, 0, {{Qt::Key_A, "\x01", ctrl}, digit9}, "12934");
    row("ctrl+c stays dropped", 0, 1, 2, {{Qt::Key_C, "\x03", ctrl}}, "1234");
    row("ctrl+x stays dropped", 0, 1, 2, {{Qt::Key_X, "\x18", ctrl}}, "1234");
    // The dropped Ctrl+Z undoes nothing, so the typed 9 stays.
    row("ctrl+z stays dropped", 4, -1, 0, {digit9, {Qt::Key_Z, "\x1a", ctrl}}, "12349");
    row("ctrl+v stays dropped", 2, -1, 0, {{Qt::Key_V, "\x16", ctrl}}, "1234");
    row("ctrl+v without text", 2, -1, 0, {{Qt::Key_V, "", ctrl}}, "1234");
    // A refused comma leaves the caret where it was, and Delete still works after it.
    row("refused comma, then delete", 1, -1, 0, {{Qt::Key_Comma, ","}, {Qt::Key_Delete, "\x7f"}},
        "134");
}

void TestForm1::editingKeys()
{
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(Presses, presses);
    QFETCH(QString, result);
    QFETCH(QString, clipboard);

    // Only the comma row types a refused character, so only it should leave the hint up.
    const bool refusesFirst = presses.front().key == Qt::Key_Comma;
    for (QLineEdit *field : {ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5}) {
        // The clipboard is reset for each field, because the cut and copy rows change it.
        QApplication::clipboard()->setText(QStringLiteral("56"));
        ui->digitHint->hide();
        field->setFocus();
        field->setText(QStringLiteral("1234"));
        field->setCursorPosition(caret);
        if (selectionStart >= 0)
            field->setSelection(selectionStart, selectionLength);
        press(field, presses);
        QCOMPARE(field->text(), result);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        // Editing keys are no refused characters.
        QCOMPARE(ui->digitHint->isVisible(), refusesFirst);
        QCOMPARE(QApplication::focusWidget(), field);
        field->clear();
    }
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
    // The caret sits after "0", so the digits go there and the comma is dropped: "0" + "15" + "7".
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
    // Shift+Insert inserts the clipboard's text without filtering.
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("21,5x"));
    // paste() does the same, appending a second copy at the caret.
    field->paste();
    QCOMPARE(field->text(), QStringLiteral("21,5x1,5x"));
}

void TestForm1::contextMenuIsRussianAndShowsOnlyWorkingShortcuts()
{
    QLineEdit *field = ui->Text1;
    field->setText(QStringLiteral("12"));
    field->selectAll();
    const QPoint where = field->rect().center();
    // Sending the event directly makes the field build and show its own standard menu.
    QContextMenuEvent request(QContextMenuEvent::Mouse, where, field->mapToGlobal(where));
    QCoreApplication::sendEvent(field, &request);
    QPointer<QMenu> menu;
    // The menu opens as a popup, so the test waits until it becomes the active one.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));

    QMap<QString, QString> shortcuts; // entry without its accelerator mark: shortcut shown
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // An action's text holds the entry and its shown shortcut, separated by a tab.
        const QStringList parts = action->text().split(QLatin1Char('\t'));
        // The & accelerator marks are removed, so entries compare with plain words.
        shortcuts.insert(QString(parts.front()).remove(QLatin1Char('&')), parts.value(1));
    }
    menu->close();
    QTRY_VERIFY(!menu);

    // Qt's own texts are in Russian.
    const QStringList entries = shortcuts.keys();
    for (const char *english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        QVERIFY2(!entries.contains(QLatin1String(english)), english);
    QVERIFY2(shortcuts.contains(QStringLiteral("Вставить")), qPrintable(entries.join('|')));

    // Ctrl+V, C, X, Z and A are swallowed by the field: the entries promise no key.
    for (const char *entry : {"Вставить", "Копировать", "Вырезать", "Отменить", "Выделить всё"}) {
        const QString name = QString::fromUtf8(entry);
        if (shortcuts.contains(name))
            QVERIFY2(shortcuts.value(name).isEmpty(), entry);
    }
    QVERIFY2(shortcuts.contains(QStringLiteral("Копировать")), qPrintable(entries.join('|')));
    // Any shortcut that is shown must be a key the field's judge passes. It is converted with no
    // text, as a bare key.
    for (auto entry = shortcuts.cbegin(); entry != shortcuts.cend(); ++entry) {
        if (entry.value().isEmpty())
            continue;
        const QKeySequence shown =
            QKeySequence::fromString(entry.value(), QKeySequence::NativeText);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(gelitora::forms::judgeFieldKey(
                     gelitora::qt::keyPressOf(shown[0].key(), shown[0].keyboardModifiers(), {})),
                 gelitora::forms::KeyVerdict::Pass);
    }
    QCOMPARE(field->text(), QStringLiteral("12"));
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
    // The expected text keeps "34": only the digits of the commit, "56", are inserted at the
    // caret, without the replacement.
    mixed.setCommitString(QStringLiteral("5,б6"), -2, 2); // would also replace "34"
    QCoreApplication::sendEvent(field, &mixed);
    QCOMPARE(field->text(), QStringLiteral("123456"));
    QVERIFY(ui->digitHint->isVisible());

    QInputMethodEvent letters;
    // A commit of letters only inserts nothing and replaces nothing.
    letters.setCommitString(QStringLiteral("жж"), -6, 6);
    QCoreApplication::sendEvent(field, &letters);
    QCOMPARE(field->text(), QStringLiteral("123456"));
}

void TestForm1::hintAppearsOnlyForPrintableCharacters()
{
    gelitora::qt::DigitHint *hint = ui->digitHint;
    QCOMPARE(hint->objectName(), QStringLiteral("digitHint"));

    QLineEdit *field = ui->Text5;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("1,"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Можно вводить только целые числа цифрами"));
    QCOMPARE(hint->accessibleName(), hint->text());
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), field);

    // The digit typed straight after the dropped comma leaves the hint up to be read: "1,5"
    // has become "15".
    QTest::keyClick(field, Qt::Key_5);
    QVERIFY(hint->isVisible());
    QCOMPARE(field->text(), QStringLiteral("15"));
}

void TestForm1::hintCoversNoOtherControl_data()
{
    QTest::addColumn<QString>("field");
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestForm1::hintCoversNoOtherControl()
{
    // Wherever it shows, the hint hides no caption, no unit and no button of the window.
    QFETCH(QString, field);
    auto *target = m_form->findChild<QLineEdit *>(field);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Comma);
    gelitora::qt::DigitHint *hint = ui->digitHint;
    QVERIFY(hint->isVisible());
    QVERIFY(m_form->rect().contains(hint->geometry()));
    for (QWidget *control : m_form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control == hint || control == target || !control->isVisible()
            || qobject_cast<gelitora::qt::LineShape *>(control))
            continue;
        QVERIFY2(!hint->geometry().intersects(control->geometry()),
                 qPrintable(control->objectName() + QLatin1String(" under ")
                            + rectText(hint->geometry())));
    }
    // And it is the text the window wrote, whole on one line.
    QVERIFY(hint->width() >= hint->sizeHint().width());
}

void TestForm1::escapeNeverPressesAButtonNorEnterInAField()
{
    QWidget *targets[] = {ui->Text1,    ui->Text5,    ui->Command1, ui->Command2,
                          ui->Command3, ui->Command4, ui->Command5};
    ui->Text5->setText(QStringLiteral("5"));
    for (QWidget *target : targets) {
        target->setFocus();
        const bool field = qobject_cast<QLineEdit *>(target);
        const SeenBox box = answerBoxesDuring([target, field] {
            if (field) {
                // In a field, Enter and keypad Enter set off no button.
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Return, "\r", Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Enter, "\r", Qt::KeypadModifier);
            }
            QTest::keyClick(target, Qt::Key_Escape);
        });
        QCOMPARE(box.count, 0);
        QVERIFY(m_form);                                  // not closed
        QCOMPARE(ui->Text5->text(), QStringLiteral("5")); // not cleared
        // Text3 stays empty, so no conversion ran.
        QCOMPARE(ui->Text3->text(), QString());           // not converted
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    // No About window was opened by any of these keys.
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && w->objectName() == QLatin1String("Form2");
    }));
}

void TestForm1::keysPressTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");

    const struct {
        const char *button;
        const char *effect;
    } buttons[] = {{"Command1", "refusal"},
                   {"Command2", "cleared"},
                   {"Command3", "closed"},
                   {"Command4", "about"},
                   {"Command5", "converted"}};
    const struct {
        const char *name;
        int key;
        int modifiers;
    } keys[] = {{"enter", Qt::Key_Return, Qt::NoModifier},
                {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"space", Qt::Key_Space, Qt::NoModifier}};
    // Each of the three keys is tried on each of the five buttons, 15 rows in all.
    for (const auto &button : buttons) {
        for (const auto &key : keys) {
            QTest::addRow("%s %s", key.name, button.button)
                << button.button << key.key << key.modifiers << button.effect;
        }
    }
}

void TestForm1::keysPressTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);

    auto *target = m_form->findChild<WrappingButton *>(button);
    QVERIFY(target);
    ui->Text5->setText(QStringLiteral("20"));
    target->setFocus();
    const SeenBox box = answerBoxesDuring([target, key, modifiers] {
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });

    // Only Command1 raises a box, because its four fields are empty.
    QCOMPARE(box.count, effect == QLatin1String("refusal") ? 1 : 0);
    if (effect == QLatin1String("closed")) {
        // Polled, because the window's destruction can come after the key click returns.
        QTRY_VERIFY(!m_form);
        return;
    }
    QVERIFY(m_form);
    QCOMPARE(ui->Text5->text(), effect == QLatin1String("cleared") ? QString() : "20");
    // A conversion turns the drip rate 20 into 60 in Text3.
    QCOMPARE(ui->Text3->text(), effect == QLatin1String("converted") ? "60" : QString());
    QWidget *about = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("Form2"))
            about = window;
    }
    QCOMPARE(about != nullptr, effect == QLatin1String("about"));
    if (about) {
        // The About window is closed, so the next row starts without it.
        about->close();
        QTRY_VERIFY(!about->isVisible());
    }
}

void TestForm1::heldEnterPressesOnce()
{
    ui->Text5->setText(QStringLiteral("20"));
    ui->Command5->setFocus();
    QTest::keyClick(ui->Command5, Qt::Key_Return);
    QCOMPARE(ui->Text3->text(), QStringLiteral("60"));
    // Text3 is cleared, so a second conversion from the repeat would show again.
    ui->Text3->clear();
    // The last argument marks the event as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QCoreApplication::sendEvent(ui->Command5, &repeat);
    QCOMPARE(ui->Text3->text(), QString());
}

void TestForm1::lineShapesAreNotInTheAccessibilityTree()
{
    QCOMPARE(m_form->findChildren<gelitora::qt::LineShape *>().size(), 5);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form);
    QVERIFY(window);
    QWidget plainWindow;
    // The window's role is the same one a plain QWidget has.
    QCOMPARE(window->role(), QAccessible::queryAccessibleInterface(&plainWindow)->role());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Гелитора"));
    QStringList names;
    for (int index = 0; index < window->childCount(); ++index) {
        QAccessibleInterface *child = window->child(index);
        QVERIFY(child);
        QVERIFY2(!qobject_cast<gelitora::qt::LineShape *>(child->object()),
                 qPrintable(child->object()->objectName()));
        // Index and parent must agree both ways, or screen readers lose their place in the tree.
        QCOMPARE(window->indexOfChild(child), index);
        QCOMPARE(child->parent(), window);
        names << child->object()->objectName();
    }
    // Every control is there: the fields, buttons and labels of the table.
    for (const char *name :
         {"Text1", "Text5", "Command1", "Command3", "Command4", "Label5", "Label9", "Label11"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    for (gelitora::qt::LineShape *line : m_form->findChildren<gelitora::qt::LineShape *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(line);
        // No line shape is any child of the window's interface.
        QCOMPARE(window->indexOfChild(face), -1);
    }
}

void TestForm1::dragShowsOutlineAndReleaseChangesNothing()
{
    ResultLabel *label = ui->Label9;
    label->setCaption(localised("4,76"));
    const QRect home = label->geometry();
    const QPoint grabAt(10, 10);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grabAt);
    QRubberBand *outline = label->dragOutline();
    QVERIFY(outline);
    QVERIFY(outline->isVisible());
    // The outline starts exactly over the label.
    QCOMPARE(outline->geometry(), home);

    QMouseEvent move(QEvent::MouseMove, QPointF(grabAt + QPoint(-150, 40)),
                     label->mapToGlobal(QPointF(grabAt + QPoint(-150, 40))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    // The outline moves with the mouse by the same offset, -150, 40.
    QCOMPARE(outline->geometry(), home.translated(-150, 40));

    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, grabAt + QPoint(-150, 40));
    QVERIFY(!outline->isVisible());
    // After the release the outline is hidden, no outline is kept, and neither the label's place
    // nor its caption changed.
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
    // After ten seconds the timer quits the loop, so a close that fails to end it cannot hang the
    // run.
    giveUp.start(10000);
    // Posted with a zero delay, the click runs inside exec, as a user's click would.
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(ui->Command3, Qt::LeftButton); });
    QApplication::exec();
    // A timer still active means the loop ended before it fired, through the close of the last
    // window.
    QVERIFY(giveUp.isActive());
    QCOMPARE(lastClosed.size(), 1);
    QTRY_VERIFY(m_form.isNull()); // destroyed
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
