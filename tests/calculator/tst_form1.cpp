#include "calculator/digit_hint.h"
#include "calculator/form1.h"
#include "calculator/result_label.h"
#include "widgets/wrapping_button.h"

#include "calc/dose_rate.h"
#include "calc/drip_rate.h"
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
#include <QTextLayout>
#include <QTimer>

#include <functional>

using gelitora::ResultLabel;
using gelitora::WrappedLabel;
using gelitora::WrappingButton;

namespace {

// Texts below are written for a decimal comma; this turns them into the running locale's.
QString localised(QString commaText)
{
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
    QCoreApplication::processEvents();
    watcher.stop();
    return seen;
}

QStringList fieldTexts(const Form1 &form)
{
    return {form.Text1->text(), form.Text2->text(), form.Text3->text(),
            form.Text4->text(), form.Text5->text(), form.Label9->caption()};
}

// Records each caption the result label takes, at the moment its change is raised: the
// recorder is put ahead of the window's own handler, which rewrites the caption nested.
QStringList recordCaptionChanges(Form1 &form, const std::function<void()> &action)
{
    QStringList captions;
    ResultLabel *label = form.Label9;
    QObject::disconnect(label, &ResultLabel::changed, &form, nullptr);
    const auto recorder = QObject::connect(label, &ResultLabel::changed, label,
                                           [&captions, label] { captions << label->caption(); });
    QObject::connect(label, SIGNAL(changed()), &form, SLOT(roundResult()));
    action();
    QObject::disconnect(recorder);
    return captions;
}

// The number of lines a caption takes when wrapped at the given width.
int wrappedLineCount(const QFont &font, int width, const QString &text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowProperties();
    void controlGeometry_data();
    void controlGeometry();
    void controlsAreAboveLinesAndLines_aboveLabels();
    void pixelsShowTheStackingOrder();
    void captionsFitTheirControls();
    void buttonCaptionWrapsIntoThreeLines();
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
    QPointer<Form1> m_form;
};

void TestForm1::initTestCase()
{
    gelitora::applyClassicLook();
    QVERIFY(!QLocale().decimalPoint().isEmpty());
}

void TestForm1::init()
{
    m_form = new Form1;
    m_form->show();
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
    QCOMPARE(m_form->size(), QSize(601, 193));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(m_form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_form->windowType(), Qt::Tool); // no taskbar button
    QVERIFY(m_form->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(m_form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(m_form->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(m_form->Label9->caption(), QStringLiteral("0"));
    m_form->centreOnScreen();
    const QPoint middle = m_form->screen()->availableGeometry().center();
    QVERIFY((m_form->frameGeometry().center() - middle).manhattanLength() <= 1);
    for (QLineEdit *field : m_form->findChildren<QLineEdit *>()) {
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
    }
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
}

void TestForm1::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    const auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    row("Text1", 240, 360, 975, 495);
    row("Text2", 1320, 360, 975, 495);
    row("Text3", 2400, 360, 975, 495);
    row("Text4", 3480, 360, 975, 495);
    row("Text5", 4800, 1320, 735, 315);
    row("Command1", 4560, 360, 1215, 855);
    row("Command2", 6120, 1560, 1335, 375);
    row("Command3", 8520, 120, 255, 255);
    row("Command4", 8520, 480, 255, 255);
    row("Command5", 240, 1560, 4215, 315);
    row("Label1", 240, 840, 975, 735);
    row("Label2", 1320, 840, 975, 735);
    row("Label3", 2400, 840, 975, 735);
    row("Label4", 3600, 840, 735, 735);
    row("Label5", -480, 1920, 8535, 375);
    row("Label7", 6240, 960, 1215, 495);
    row("Label9", 6000, 360, 1635, 495);
    row("Label11", 4800, 1680, 855, 255);
}

void TestForm1::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *control = m_form->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void TestForm1::controlsAreAboveLinesAndLines_aboveLabels()
{
    // Front to back among lines and labels, then every field and button above them all.
    const QStringList backToFront = {"Label1", "Label2", "Label3",  "Label4", "Label5",
                                     "Label7", "Label9", "Label11", "Line1",  "Line2",
                                     "Line3",  "Line4",  "Line5"};
    const QObjectList stacking = m_form->children(); // back to front
    qsizetype previous = -1;
    for (const QString &name : backToFront) {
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
    QCOMPARE(picture.pixelColor(20, 140), QColor(0xE0, 0xE0, 0xE0)); // Label5's background
    // Line4: the red band Command3 and Command4 sit on, beside and between them.
    for (const QPoint at : {QPoint(560, 16), QPoint(590, 16), QPoint(576, 28), QPoint(560, 100)})
        QCOMPARE(picture.pixelColor(at), red);
    // Line5: the bottom band; Line3 the top one.
    for (const QPoint at : {QPoint(100, 160), QPoint(300, 190), QPoint(300, 157), QPoint(300, 5)})
        QCOMPARE(picture.pixelColor(at), red);
    QCOMPARE(picture.pixelColor(300, 154), QColor(0xE0, 0xE0, 0xE0)); // just above Line5
    // The buttons cover the band where they sit.
    QVERIFY(picture.pixelColor(m_form->Command4->geometry().center()) != red);
}

void TestForm1::captionsFitTheirControls()
{
    const QString family = QFontInfo(m_form->Label1->font()).family();
    QVERIFY2(family == QLatin1String("MS Sans Serif") || family == QLatin1String("PT Sans"),
             qPrintable(family));

    // Each caption as the label wraps it: every line within the width, all lines within the height.
    const QList<WrappedLabel *> labels =
        m_form->findChildren<WrappedLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 7);
    for (WrappedLabel *label : labels) {
        const QRect area = label->contentsRect();
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->lines();
        QVERIFY2(!lines.isEmpty(), qPrintable(label->objectName()));
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int tallest = int(lines.size()) * metrics.height();
        QVERIFY2(widest <= area.width() && tallest <= area.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                .arg(label->objectName())
                                .arg(widest)
                                .arg(tallest)
                                .arg(area.width())
                                .arg(area.height())));
        for (const QRect &line : label->lineRects())
            QVERIFY2(area.contains(line), qPrintable(label->objectName()));
    }
    for (WrappingButton *button : m_form->findChildren<WrappingButton *>()) {
        const QRect area = button->captionRect();
        const QFontMetrics metrics(button->font());
        QRect needed = metrics.boundingRect(area, WrappingButton::kCaptionFlags, button->text());
        if (button->text().size() == 1) // the small square buttons: the glyph itself must fit
            needed = metrics.tightBoundingRect(button->text()).translated(area.center());
        QVERIFY2(button->rect().contains(needed),
                 qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                .arg(button->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(area.width())
                                .arg(area.height())));
    }
    // The largest result a typical dose gives, in the result label.
    const QRect resultArea = m_form->Label9->contentsRect();
    const QRect resultNeeded =
        QFontMetrics(m_form->Label9->font()).tightBoundingRect(localised("1666,67"));
    QVERIFY(resultNeeded.width() <= resultArea.width());
}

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
    ResultLabel *label = m_form->Label9;
    label->setCaption(localised(caption));

    const QRect area = label->contentsRect();
    const ResultLabel::CaptionPlacement drawn = label->captionPlacement();
    QCOMPARE(QFontInfo(drawn.font).pixelSize() == QFontInfo(label->font()).pixelSize(),
             fitsAtFullSize);
    // Every glyph's ink, a comma's tail included, lies inside the label.
    const QRect ink =
        QFontMetrics(drawn.font).tightBoundingRect(label->text()).translated(drawn.origin);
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
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y : {area.top(), area.bottom()})
            QVERIFY2(qGray(picture.pixel(x, y)) > 160,
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x : {area.left(), area.right()})
            QVERIFY2(qGray(picture.pixel(x, y)) > 160,
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
}

void TestForm1::buttonCaptionWrapsIntoThreeLines()
{
    QCOMPARE(wrappedLineCount(m_form->Command1->font(), m_form->Command1->captionRect().width(),
                              m_form->Command1->text()),
             3);
}

void TestForm1::labelsWrapAtTheirRunsOfSpaces()
{
    // A run of spaces where the line breaks pushes the next word down and is dropped; the
    // leading spaces indent the first line.
    QCOMPARE(m_form->Label3->lines(), (QStringList{"  Скорость", "инфузии", "(мл/час)"}));
    QCOMPARE(m_form->Label4->lines(), (QStringList{"  Масса", "больного", "(кг)"}));
    // A slash does not break a word.
    QCOMPARE(m_form->Label7->lines(), (QStringList{"  Результат", "(мкг/кг мин)"}));
}

void TestForm1::headingEndsWhereTheLabelEnds()
{
    // The heading label starts left of the window; right-aligned, its text ends 8055 twips
    // from the window's left edge.
    WrappedLabel *heading = m_form->Label5;
    QCOMPARE(heading->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(heading->lines(), QStringList{"Гелитора"});
    const QRect line = heading->lineRects().constFirst();
    QCOMPARE(heading->geometry().left() + line.left() + line.width(), 8055 / 15);
    QVERIFY(heading->geometry().left() + line.left() > 0); // the whole word is inside the window

    // And that is where its grey letters end on screen.
    const QImage picture = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inkRight = -1;
    for (int y = heading->geometry().top(); y <= heading->geometry().bottom(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)
                && qGray(pixel) < 0x90)
                inkRight = std::max(inkRight, x);
        }
    QVERIFY2(inkRight <= 8055 / 15 && inkRight >= 8055 / 15 - 4,
             qPrintable(QString::number(inkRight)));
}

void TestForm1::accessibleNames()
{
    const QList<QPair<QWidget *, QString>> names = {
        {m_form->Text1, "Доза препарата в бутылке (мг)"},
        {m_form->Text2, "Объём раствора в бутылке (мл)"},
        {m_form->Text3, "Скорость инфузии (мл/час)"},
        {m_form->Text4, "Масса больного (кг)"},
        {m_form->Text5, "(кап/мин)"},
        {m_form->Command1, "Нажимаем  для расчёта мкг/кг/мин"},
        {m_form->Command2, "Очистить"},
        {m_form->Command3, "x"},
        {m_form->Command4, "?"},
        {m_form->Command5, "Нажимаем для перерасчёта кап/мин в мл/ч"},
        {m_form->Label9, "0"},
    };
    for (const auto &[widget, name] : names) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        if (qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(face->role(), QAccessible::Button);
            QVERIFY(face->actionInterface());
            QVERIFY(face->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
    }
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(m_form->Label9);
    QCOMPARE(result->text(QAccessible::Description), QStringLiteral("Результат (мкг/кг мин)"));

    // The press action really presses: the clear button empties the fields.
    m_form->Text1->setText(QStringLiteral("5"));
    QAccessible::queryAccessibleInterface(m_form->Command2)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(m_form->Text1->text().isEmpty());
}

void TestForm1::tabOrderAndStartFocus()
{
    QTRY_COMPARE(QApplication::focusWidget(), m_form->Text1);
    const QList<QWidget *> order = {
        m_form->Text2,    m_form->Text3,    m_form->Text4, m_form->Command1, m_form->Command2,
        m_form->Command4, m_form->Command5, m_form->Text5, m_form->Command3, m_form->Text1};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(m_form->digitHint()->focusPolicy(), Qt::NoFocus);
}

void TestForm1::doseRate_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("captions"); // every caption the label takes, in order
    QTest::newRow("typical") << QStringList{"200", "50", "5", "70"}
                             << QStringList{"4,76190476190476", "4,76"};
    QTest::newRow("ones") << QStringList{"1", "1", "1", "1"}
                          << QStringList{"16,6666666666667", "16,67"};
    QTest::newRow("small") << QStringList{"6", "100", "3", "60"} << QStringList{"0,05"};
    QTest::newRow("whole") << QStringList{"3", "10", "1", "1"} << QStringList{"5"};
    QTest::newRow("exact tie") << QStringList{"3", "400", "1", "1"} << QStringList{"0,125", "0,12"};
    QTest::newRow("text tie") << QStringList{"1", "5", "3", "80"} << QStringList{"0,125", "0,12"};
    QTest::newRow("exponent") << QStringList{"1", "1000000", "1", "1000"}
                              << QStringList{"1,66666666666667E-08", "0"};
    QTest::newRow("zero drug") << QStringList{"0", "50", "5", "70"} << QStringList{};
    QTest::newRow("leading zeros")
        << QStringList{"007", "050", "05", "070"} << QStringList{"0,166666666666667", "0,17"};
}

void TestForm1::doseRate()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, captions);
    QLineEdit *inputs[] = {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4};
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(inputs[i], fields[i]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(inputs[i]->text(), fields[i]);

    SeenBox box;
    const QStringList recorded = recordCaptionChanges(*m_form, [this, &box] {
        box = answerBoxesDuring([this] { QTest::mouseClick(m_form->Command1, Qt::LeftButton); });
    });

    QCOMPARE(box.count, 0);
    for (QString &caption : captions)
        caption = localised(caption);
    QCOMPARE(recorded, captions);
    QCOMPARE(m_form->Label9->caption(), captions.isEmpty() ? QStringLiteral("0") : captions.last());
    QCOMPARE(m_form->Label9->text(), m_form->Label9->accessibleName());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(inputs[i]->text(), fields[i]);
}

void TestForm1::changeChainIsNestedAndStopsOnEqualText()
{
    QTest::keyClicks(m_form->Text1, QStringLiteral("200"));
    QTest::keyClicks(m_form->Text2, QStringLiteral("50"));
    QTest::keyClicks(m_form->Text3, QStringLiteral("5"));
    QTest::keyClicks(m_form->Text4, QStringLiteral("70"));

    // Each pass sees the caption it was raised for while the assignment is still running.
    int depth = 0;
    int deepest = 0;
    QStringList seen;
    ResultLabel *label = m_form->Label9;
    const auto probe =
        connect(label, &ResultLabel::changed, this, [&] { seen << label->caption(); });
    const auto nesting =
        connect(label, &ResultLabel::changed, this, [&] { deepest = std::max(deepest, depth); });
    const auto wrap = [&](const QString &caption) {
        ++depth;
        label->setCaption(caption);
        --depth;
    };
    wrap(localised("4,76190476190476"));
    QCOMPARE(deepest, 1);
    QCOMPARE(label->caption(), localised("4,76"));

    // Clicking twice with the same fields passes through the unrounded text again.
    QSignalSpy changes(label, &ResultLabel::changed);
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(label->caption(), localised("4,76"));

    changes.clear();
    label->setCaption(label->caption());
    QCOMPARE(changes.size(), 0);
    disconnect(probe);
    disconnect(nesting);
    Q_UNUSED(seen);
}

void TestForm1::doseRateRefusals_data()
{
    QTest::addColumn<QStringList>("fields");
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
    QLineEdit *inputs[] = {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4};
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(inputs[i], fields[i]);
    m_form->Text5->setText(QStringLiteral("20"));
    m_form->Label9->setCaption(localised("3,14"));
    const QStringList before = fieldTexts(*m_form);

    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(m_form->Command1, Qt::LeftButton); });
    QCOMPARE(box.count, 1);
    QCOMPARE(box.text, QString::fromUtf8(gelitora::calc::kDoseRateRefusal.data(),
                                         qsizetype(gelitora::calc::kDoseRateRefusal.size())));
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
    QFETCH(QString, pasted);
    for (QLineEdit *field :
         {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4, m_form->Text5})
        field->setText(QStringLiteral("7"));
    for (QLineEdit *field :
         {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4, m_form->Text5}) {
        const QString saved = field->text();
        field->setText(pasted);
        for (QPushButton *button : {static_cast<QPushButton *>(m_form->Command1),
                                    static_cast<QPushButton *>(m_form->Command5)}) {
            const QStringList before = fieldTexts(*m_form);
            const SeenBox box =
                answerBoxesDuring([button] { QTest::mouseClick(button, Qt::LeftButton); });
            if (box.count > 0) // a refusal leaves everything as it was
                QCOMPARE(fieldTexts(*m_form), before);
        }
        field->setText(saved);
    }
}

void TestForm1::dripConversion_data()
{
    QTest::addColumn<QString>("drops");
    QTest::addColumn<QString>("rate");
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
    QTest::newRow("00") << "00"
                        << "0";
    QTest::newRow("largest") << "71511276"
                             << "214748361";
}

void TestForm1::dripConversion()
{
    QFETCH(QString, drops);
    QFETCH(QString, rate);
    m_form->Text3->setText(QStringLiteral("999"));
    m_form->Label9->setCaption(localised("2,5"));
    QTest::keyClicks(m_form->Text5, drops);
    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(m_form->Command5, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(m_form->Text3->text(), rate);
    QCOMPARE(m_form->Text5->text(), drops);
    QCOMPARE(m_form->Label9->caption(), localised("2,5"));
}

void TestForm1::dripRefusals_data()
{
    QTest::addColumn<QString>("drops");
    QTest::newRow("empty") << "";
    QTest::newRow("0") << "0";
}

void TestForm1::dripRefusals()
{
    QFETCH(QString, drops);
    for (QLineEdit *field : {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4})
        field->setText(QStringLiteral("12"));
    QTest::keyClicks(m_form->Text5, drops);
    const QStringList before = fieldTexts(*m_form);
    const SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(m_form->Command5, Qt::LeftButton); });
    QCOMPARE(box.count, 1);
    QCOMPARE(box.text, QStringLiteral("  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!"));
    QCOMPARE(box.text, QString::fromUtf8(gelitora::calc::kDripRefusal.data(),
                                         qsizetype(gelitora::calc::kDripRefusal.size())));
    QCOMPARE(box.title, QStringLiteral("Гелитора"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(fieldTexts(*m_form), before);
}

void TestForm1::clear()
{
    // On an empty window it changes nothing and raises nothing.
    QSignalSpy changes(m_form->Label9, &ResultLabel::changed);
    SeenBox box =
        answerBoxesDuring([this] { QTest::mouseClick(m_form->Command2, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(changes.size(), 0);

    // After a calculation and a conversion it empties all five fields, the drip rate too.
    QTest::keyClicks(m_form->Text1, QStringLiteral("200"));
    QTest::keyClicks(m_form->Text2, QStringLiteral("50"));
    QTest::keyClicks(m_form->Text5, QStringLiteral("20"));
    QTest::mouseClick(m_form->Command5, Qt::LeftButton);
    QTest::keyClicks(m_form->Text4, QStringLiteral("70"));
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QCOMPARE(m_form->Label9->caption(), localised("57,14"));

    // The fields are emptied before the result is reset.
    QStringList fieldsWhenResultChanged;
    connect(m_form->Label9, &ResultLabel::changed, this, [&] {
        for (QLineEdit *field :
             {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4, m_form->Text5})
            fieldsWhenResultChanged << field->text();
    });
    box = answerBoxesDuring([this] { QTest::mouseClick(m_form->Command2, Qt::LeftButton); });
    QCOMPARE(box.count, 0);
    QCOMPARE(fieldTexts(*m_form), (QStringList{"", "", "", "", "", "0"}));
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
    row("cyrillic letter", 0x0416, QStringLiteral("ж"), "12", true);
    row("arabic-indic digit", 0, QStringLiteral("\u0663"), "12", true);
    row("enter", Qt::Key_Return, "\r", "12", false);
    row("keypad enter", Qt::Key_Enter, "\r", "12", false, Qt::KeypadModifier);
    row("escape", Qt::Key_Escape, "\x1b", "12", false);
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

    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("34"));
    for (QLineEdit *field :
         {m_form->Text1, m_form->Text2, m_form->Text3, m_form->Text4, m_form->Text5}) {
        m_form->digitHint()->hide();
        field->setText(QStringLiteral("12"));
        field->setFocus();
        const QStringList before = fieldTexts(*m_form);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->text(), result);
        QCOMPARE(m_form->digitHint()->isVisible(), hint);
        QCOMPARE(QApplication::focusWidget(), field);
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
    QLineEdit *field = m_form->Text2;
    QTest::keyClicks(field, QStringLiteral("125"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // would select all
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(field->text(), QStringLiteral("1257"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); // would undo
    QCOMPARE(field->text(), QStringLiteral("1257"));
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(field->hasSelectedText());
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); // would cut
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier); // would copy
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); // would paste
    QCOMPARE(field->text(), QStringLiteral("1257"));
    QCOMPARE(clipboard->text(), QStringLiteral("34"));
    QVERIFY(!m_form->digitHint()->isVisible());
}

void TestForm1::editingKeysWorkAsUsual()
{
    QLineEdit *field = m_form->Text3;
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
    QTest::keyClicks(field, QStringLiteral("1,5"));
    QCOMPARE(field->text(), QStringLiteral("0157"));

    // No length limit.
    const QString longNumber(5000, QLatin1Char('9'));
    m_form->Text4->setText(longNumber);
    QTest::keyClick(m_form->Text4, Qt::Key_1);
    QCOMPARE(m_form->Text4->text(), longNumber + QLatin1Char('1'));
}

void TestForm1::pasteIsNotFiltered()
{
    QApplication::clipboard()->setText(QStringLiteral("1,5x"));
    QLineEdit *field = m_form->Text1;
    QTest::keyClicks(field, QStringLiteral("2"));
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("21,5x"));
    field->paste();
    QCOMPARE(field->text(), QStringLiteral("21,5x1,5x"));
}

void TestForm1::inputMethodCommitIsFiltered()
{
    QLineEdit *field = m_form->Text2;
    field->setText(QStringLiteral("12"));

    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("34"));
    QCoreApplication::sendEvent(field, &digits);
    QCOMPARE(field->text(), QStringLiteral("1234"));
    QVERIFY(!m_form->digitHint()->isVisible());

    QInputMethodEvent mixed;
    mixed.setCommitString(QStringLiteral("5,б6"), -2, 2); // would also replace "34"
    QCoreApplication::sendEvent(field, &mixed);
    QCOMPARE(field->text(), QStringLiteral("123456"));
    QVERIFY(m_form->digitHint()->isVisible());

    QInputMethodEvent letters;
    letters.setCommitString(QStringLiteral("жж"), -6, 6);
    QCoreApplication::sendEvent(field, &letters);
    QCOMPARE(field->text(), QStringLiteral("123456"));
}

void TestForm1::hintAppearsOnlyForPrintableCharacters()
{
    gelitora::DigitHint *hint = m_form->digitHint();
    QCOMPARE(hint->objectName(), QStringLiteral("digitHint"));
    QCOMPARE(hint->text(), QStringLiteral("Можно вводить только целые числа цифрами"));
    QCOMPARE(hint->accessibleName(), hint->text());

    QLineEdit *field = m_form->Text5;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("1,"));
    QVERIFY(hint->isVisible());
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), field);
    // At the field and wholly inside the window.
    QVERIFY(m_form->rect().contains(hint->geometry()));
    QVERIFY(qAbs(hint->geometry().top() - field->geometry().bottom()) <= 2
            || qAbs(hint->geometry().bottom() - field->geometry().top()) <= 2);

    QTest::keyClick(field, Qt::Key_5); // the next accepted key puts it away
    QVERIFY(!hint->isVisible());
    QCOMPARE(field->text(), QStringLiteral("15"));

    QTest::keyClick(field, Qt::Key_Period);
    QVERIFY(hint->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), gelitora::DigitHint::kShownMilliseconds + 2000);
    QCOMPARE(field->text(), QStringLiteral("15"));
}

void TestForm1::enterAndEscapeNeverPressAButton()
{
    QWidget *targets[] = {m_form->Text1,    m_form->Command1, m_form->Command2,
                          m_form->Command3, m_form->Command4, m_form->Command5};
    m_form->Text5->setText(QStringLiteral("5"));
    for (QWidget *target : targets) {
        target->setFocus();
        const SeenBox box = answerBoxesDuring([target] {
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(target, Qt::Key_Escape);
        });
        QCOMPARE(box.count, 0);
        QVERIFY(m_form);                                      // not closed
        QCOMPARE(m_form->Text5->text(), QStringLiteral("5")); // not cleared
        QCOMPARE(m_form->Text3->text(), QString());           // not converted
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && w->objectName() == QLatin1String("Form2");
    }));
}

void TestForm1::spacePressesTheFocusedButton()
{
    m_form->Text5->setText(QStringLiteral("20"));
    m_form->Command5->setFocus();
    QTest::keyClick(m_form->Command5, Qt::Key_Space);
    QCOMPARE(m_form->Text3->text(), QStringLiteral("60"));
}

void TestForm1::dragShowsOutlineAndReleaseChangesNothing()
{
    ResultLabel *label = m_form->Label9;
    label->setCaption(localised("4,76"));
    const QRect home = label->geometry();
    const QPoint grabAt(10, 10);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grabAt);
    QRubberBand *outline = label->dragOutline();
    QVERIFY(outline);
    QVERIFY(outline->isVisible());
    QCOMPARE(outline->geometry(), home);

    QMouseEvent move(QEvent::MouseMove, QPointF(grabAt + QPoint(-150, 40)),
                     label->mapToGlobal(QPointF(grabAt + QPoint(-150, 40))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    QCOMPARE(outline->geometry(), home.translated(-150, 40));

    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, grabAt + QPoint(-150, 40));
    QVERIFY(!outline->isVisible());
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
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(m_form->Command3, Qt::LeftButton); });
    QApplication::exec();
    QVERIFY(giveUp.isActive());
    QCOMPARE(lastClosed.size(), 1);
    QTRY_VERIFY(m_form.isNull()); // destroyed
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
