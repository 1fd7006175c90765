// Both windows as the user sees them: every control's place, text, font and colours, and the
// captions' ink. The expected values are written here, apart from the window tables, so that a
// wrong number in a table shows up as the control it moved.

#include "forms/layout.h"
#include "qt/classic_look.h"
#include "qt/form1.h"
#include "qt/form2.h"
#include "qt/result_label.h"
#include "qt/wrapped_label.h"
#include "qt/wrapping_button.h"
#include "tests/support/rect_text.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

using gelitora::qt::Form1;
using gelitora::qt::Form2;
using gelitora::qt::ResultLabel;
using gelitora::qt::WrappedLabel;
using gelitora::qt::WrappingButton;

namespace {

// Captions keep their runs of spaces exactly, so the expected strings build them by count.
QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The window as it is made (`deletesItself`: whether it deletes itself when closed), owned by
// the test.
std::unique_ptr<QWidget> makeWindow(const QString &name, bool *deletesItself = nullptr)
{
    // The real class is built by name: "Form1" gives the calculator, and any other name gives the
    // About window.
    std::unique_ptr<QWidget> window;
    if (name == QLatin1String("Form1"))
        window = std::make_unique<Form1>();
    else
        window = std::make_unique<Form2>();
    // The attribute is read before it is cleared, so the test can still check what the window does
    // by itself.
    if (deletesItself)
        *deletesItself = window->testAttribute(Qt::WA_DeleteOnClose);
    // Cleared so that the unique_ptr is the only owner. Otherwise a close during a test would
    // delete the window, and the pointer would delete it a second time.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

// The caption a control shows, whatever its kind.
QString captionOf(const QWidget *control)
{
    // A ResultLabel exposes its caption through caption(). Other controls are read through the
    // "text" property, and a control without that property reads as an empty string.
    if (auto *result = qobject_cast<const ResultLabel *>(control))
        return result->caption();
    return control->property("text").toString();
}

// Opaque compares the fill colour. Transparent requires that the control paints no background.
// SystemFace requires the classic palette's button face.
enum class Fill { Opaque, Transparent, SystemFace };

// Expected colours written out in full here, independent of the window tables.
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kYellow(0xFF, 0xFF, 0x80);
const QColor kPaleYellow(0xFF, 0xFF, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);

} // namespace

// Needed to store Fill in a QTest data column.
Q_DECLARE_METATYPE(Fill)

class TestWindowAppearance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void captionsKeepTheirWholeInk_data();
    void captionsKeepTheirWholeInk();
    void buttonCaptionsWrapAtSpacesOnly();
    void resultBorderMatchesTheFields();
    void aboutWindowCoversTheCalculator();
    void darkDesktopPaletteDoesNotReachTheWindows();
    void classicPaletteKeepsEveryTextReadable_data();
    void classicPaletteKeepsEveryTextReadable();
};

void TestWindowAppearance::initTestCase()
{
    gelitora::qt::applyClassicLook();
}

void TestWindowAppearance::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("background");

    // Sizes are in pixels, which is also what the exact-size checks below compare against.
    QTest::newRow("Form1") << "Form1"
                           << "Гелитора" << QSize(601, 193) << kGrey;
    QTest::newRow("Form2") << "Form2"
                           << "О программе" << QSize(602, 217) << kYellow;
}

void TestWindowAppearance::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QColor, background);

    bool deletesItself = false;
    const auto form = makeWindow(window, &deletesItself);
    QCOMPARE(form->objectName(), window);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(form->size(), size);
    // Minimum and maximum size equal to the size means the window cannot be resized.
    QCOMPARE(form->minimumSize(), size);
    QCOMPARE(form->maximumSize(), size);
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    // A normal window: a tool window may never get the keyboard focus from a window manager.
    QCOMPARE(form->windowType(), Qt::Window);
    QVERIFY(!form->isModal());
    QVERIFY(!form->parentWidget());
    // Closing must delete the window and, per the next check, may end the program.
    QVERIFY(deletesItself);
    QVERIFY(form->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(form->palette().color(QPalette::Window), background);
    QVERIFY(form->autoFillBackground());
    // No button is pressed by Enter from elsewhere, nor by Escape.
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
        QVERIFY(!button->isFlat());
    }
}

void TestWindowAppearance::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("alignment");

    // Rows are named "window.name". The alignment is stored as an int because the column is
    // declared as int.
    const auto row = [](const char *window, const char *name, const char *kind, QRect twips,
                        const QString &caption, double points, bool bold, QColor text, Fill fill,
                        QColor background, Qt::Alignment alignment) {
        QTest::addRow("%s.%s", window, name)
            << QString::fromLatin1(window) << QString::fromLatin1(name) << QString::fromLatin1(kind)
            << twips << caption << points << bold << text << fill << background << int(alignment);
    };
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const Fill opaque = Fill::Opaque;
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment centre = Qt::AlignHCenter;

    // The calculator window.
    row("Form1", "Text1", "QLineEdit", {240, 360, 975, 495}, "", 13.5, true, black, opaque, white,
        centre);
    row("Form1", "Text2", "QLineEdit", {1320, 360, 975, 495}, "", 13.5, true, black, opaque, white,
        centre);
    row("Form1", "Text3", "QLineEdit", {2400, 360, 975, 495}, "", 13.5, true, black, opaque, white,
        centre);
    row("Form1", "Text4", "QLineEdit", {3480, 360, 975, 495}, "", 13.5, true, black, opaque, white,
        centre);
    row("Form1", "Text5", "QLineEdit", {4800, 1320, 735, 315}, "", 9.75, true, black, opaque, white,
        centre);
    row("Form1", "Command1", "gelitora::qt::WrappingButton", {4560, 360, 1215, 855},
        "Нажимаем" + spaces(2) + "для расчёта мкг/кг/мин", 8.25, false, black, opaque, kGrey,
        centre);
    row("Form1", "Command2", "gelitora::qt::WrappingButton", {6120, 1560, 1335, 375}, "Очистить",
        8.25, false, black, opaque, kGrey, centre);
    // A system-face fill has no colour of its own, so the background column is left empty and not
    // read.
    row("Form1", "Command3", "gelitora::qt::WrappingButton", {8520, 120, 255, 255}, "x", 8.25,
        false, black, Fill::SystemFace, QColor(), centre);
    row("Form1", "Command4", "gelitora::qt::WrappingButton", {8520, 480, 255, 255}, "?", 8.25,
        false, black, opaque, white, centre);
    row("Form1", "Command5", "gelitora::qt::WrappingButton", {240, 1560, 4215, 315},
        "Нажимаем для перерасчёта кап/мин в мл/ч", 8.25, false, black, opaque, kGrey, centre);
    row("Form1", "Label1", "gelitora::qt::WrappedLabel", {240, 840, 975, 735},
        spaces(4) + "Доза препарата в бутылке (мг)", 8.25, false, black, opaque, kGrey, left);
    row("Form1", "Label2", "gelitora::qt::WrappedLabel", {1320, 840, 975, 735},
        spaces(2) + "Объём раствора в бутылке (мл)", 8.25, false, black, opaque, kGrey, left);
    row("Form1", "Label3", "gelitora::qt::WrappedLabel", {2400, 840, 975, 735},
        spaces(2) + "Скорость" + spaces(7) + "инфузии" + spaces(9) + "(мл/час)", 8.25, false, black,
        opaque, kGrey, left);
    row("Form1", "Label4", "gelitora::qt::WrappedLabel", {3600, 840, 735, 735},
        spaces(2) + "Масса больного" + spaces(5) + "(кг)", 8.25, false, black, opaque, kGrey, left);
    // The heading starts 480 twips (32 px) left of the window, and its 569 px width runs past the
    // window edge; only the part inside the window is checked for ink.
    row("Form1", "Label5", "gelitora::qt::WrappedLabel", {-480, 1920, 8535, 375}, "Гелитора", 13.5,
        true, QColor(0x40, 0x40, 0x40), opaque, kGrey, Qt::AlignRight);
    row("Form1", "Label7", "gelitora::qt::WrappedLabel", {6240, 960, 1215, 495},
        spaces(2) + "Результат (мкг/кг мин)", 8.25, true, kRed, opaque, kGrey, left);
    row("Form1", "Label9", "gelitora::qt::ResultLabel", {6000, 360, 1635, 495}, "0", 18, true,
        black, opaque, white, centre);
    row("Form1", "Label11", "gelitora::qt::WrappedLabel", {4800, 1680, 855, 255}, "(кап/мин)", 8.25,
        false, black, opaque, kGrey, left);

    // The About window.
    row("Form2", "Label5", "gelitora::qt::WrappedLabel", {120, 120, 8175, 495},
        spaces(15) + "О программе:" + spaces(138) + "\" Гелитора\"", 8.25, true,
        QColor(0x00, 0x00, 0x40), opaque, kYellow, left);
    row("Form2", "Label3", "gelitora::qt::WrappedLabel", {120, 600, 8655, 375},
        spaces(4)
            + "Данная программа предназначена для расчёта скорости введения лекарственных "
              "препаратов"
            + spaces(76) + "( например - вазопрессоров) в" + spaces(2) + "МКГ/КГ/МИН.",
        8.25, false, kRed, opaque, kYellow, left);
    row("Form2", "Label1", "gelitora::qt::WrappedLabel", {120, 1080, 8655, 855},
        spaces(5) + "В верхней части имеются четыре поля ввода-" + spaces(2)
            + "небходимо ввести данные - дозу препарата (мг), объём раствора (мл), скорость "
              "инфузии"
            + spaces(2)
            + "(мл/ч) и массу больного (кг). Затем просто нажать кнопку для расчёта. Округление "
              "чисел в результате производится до двух цифр после запятой. ",
        8.25, false, kRed, Fill::Transparent, QColor(), left);
    row("Form2", "Label2", "gelitora::qt::WrappedLabel", {120, 1800, 8655, 975},
        spaces(7)
            + "При отсутствие инфузомата имеется возможность перерасчёта скорости инфузии из "
              "кап/мин в мл/час. В нижнем поле ввода просто нужно ввести с какой скоростью "
              "проводится инфузия ( капли в минуту- кап/мин ). Нажав на кнопку перерасчёта "
              "кап/мин в мл/час Вы получите результат, который будет отображен в верхнем поле"
            + spaces(2) + "ввода (мл/час)",
        8.25, false, kRed, opaque, kYellow, left);
    row("Form2", "Command1", "gelitora::qt::WrappingButton", {480, 2760, 735, 375}, "Автор", 8.25,
        false, black, opaque, kPaleYellow, centre);
    // Starts with an empty caption.
    row("Form2", "Label4", "gelitora::qt::WrappedLabel", {1920, 2880, 5295, 255}, "", 8.25, false,
        black, opaque, kYellow, left);
    row("Form2", "Command2", "gelitora::qt::WrappingButton", {7560, 2760, 615, 375}, "Ок", 8.25,
        false, black, opaque, kPaleYellow, centre);
}

void TestWindowAppearance::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, text);
    QFETCH(Fill, fill);
    QFETCH(QColor, background);
    QFETCH(int, alignment);

    const auto form = makeWindow(window);
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY2(control, "no such control");
    QCOMPARE(control->parentWidget(), form.get());
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    // Integer division truncates any twips that are not a multiple of 15.
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QCOMPARE(captionOf(control), caption);

    // The classic family where the system has it, else its stand-in with Cyrillic glyphs.
    const QString family = QFontInfo(control->font()).family();
    QVERIFY2(family == QLatin1String("MS Sans Serif") || family == QLatin1String("PT Sans"),
             qPrintable(family));
    // Sized in the windows' own pixels (points at 96 dpi), so that text scales with the layout.
    // A point size would follow the desktop's font DPI (Xft.dpi 240 gives 120 dpi fonts on a
    // 2x screen), which the fixed layout cannot follow.
    QCOMPARE(control->font().pixelSize(), qRound(points * 96 / 72));
    // The resolved font must also have that pixel size, not only the requested one.
    QCOMPARE(QFontInfo(control->font()).pixelSize(), qRound(points * 96 / 72));
    QCOMPARE(control->font().bold(), bold);

    const QPalette colours = control->palette();
    const bool isButton = qobject_cast<QPushButton *>(control) != nullptr;
    const bool isField = qobject_cast<QLineEdit *>(control) != nullptr;
    // Buttons are checked on Button and ButtonText, fields on Base and Text, and labels on Window
    // and WindowText.
    const QPalette::ColorRole textRole =
        isButton ? QPalette::ButtonText : (isField ? QPalette::Text : QPalette::WindowText);
    const QPalette::ColorRole fillRole =
        isButton ? QPalette::Button : (isField ? QPalette::Base : QPalette::Window);
    // Checked in both the active and inactive groups, so the ink stays the same when the window
    // loses the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        QCOMPARE(colours.color(group, textRole), text);
    switch (fill) {
    case Fill::Opaque:
        QCOMPARE(colours.color(fillRole), background);
        // A label paints its palette's Window colour only when auto-fill is on; buttons and fields
        // paint their own face.
        if (!isButton && !isField)
            QVERIFY(control->autoFillBackground());
        break;
    case Fill::Transparent:
        QVERIFY(!control->autoFillBackground());
        break;
    case Fill::SystemFace:
        QCOMPARE(colours.color(fillRole), gelitora::qt::classicPalette().color(QPalette::Button));
        break;
    }

    // Buttons are taken as centred. Labels and fields are read through their "alignment" property,
    // masked to the horizontal bits.
    const Qt::Alignment horizontal =
        isButton ? Qt::AlignHCenter
                 : Qt::Alignment(control->property("alignment").toInt()) & Qt::AlignHorizontal_Mask;
    QCOMPARE(int(horizontal), alignment);
    // Labels never take the keyboard focus.
    if (!isButton && !isField)
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
}

void TestWindowAppearance::captionsKeepTheirWholeInk_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    // Every captioned control of both windows; empty captions and fields are left out.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label7", "Label11",
                             "Command1", "Command2", "Command3", "Command4", "Command5"})
        QTest::addRow("Form1.%s", name) << "Form1" << name;
    for (const char *name : {"Label5", "Label3", "Label1", "Label2", "Command1", "Command2"})
        QTest::addRow("Form2.%s", name) << "Form2" << name;
}

// Every glyph of every line, descenders and all, lies inside the control where it is drawn:
// "например" must not read "напримео".
void TestWindowAppearance::captionsKeepTheirWholeInk()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    const auto form = makeWindow(window);
    QWidget *control = form->findChild<QWidget *>(name);
    QVERIFY(control);

    QStringList lines;
    QList<QRect> rects;
    QRect area;
    if (auto *label = qobject_cast<WrappedLabel *>(control)) {
        lines = label->lines();
        rects = label->lineRects();
        area = label->contentsRect();
        // Where the heading starts left of the window, only what lies inside the window counts.
        area &= QRect(-label->x(), -label->y(), form->width(), form->height());
    } else {
        auto *button = qobject_cast<WrappingButton *>(control);
        lines = button->lines();
        rects = button->lineRects();
        // The bevel takes two pixels on each side.
        area = button->rect().adjusted(2, 2, -2, -2); // inside the raised bevel
    }
    QVERIFY(!lines.isEmpty());
    QCOMPARE(rects.size(), lines.size());
    const QFontMetrics metrics(control->font());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // tightBoundingRect is measured from the baseline, so the line's top plus the ascent
        // places the ink where the line was drawn.
        const QRect ink = metrics.tightBoundingRect(lines.at(i))
                              .translated(rects.at(i).left(), rects.at(i).top() + metrics.ascent());
        QVERIFY2(area.contains(ink), qPrintable(QStringLiteral("line %1 \"%2\": ink %3 outside %4")
                                                    .arg(QString::number(i), lines.at(i),
                                                         rectText(ink), rectText(area))));
    }
}

void TestWindowAppearance::buttonCaptionsWrapAtSpacesOnly()
{
    const auto form = makeWindow(QStringLiteral("Form1"));
    auto *calculate = form->findChild<WrappingButton *>(QStringLiteral("Command1"));
    QVERIFY(calculate);
    // Wrapping happens only at spaces, and the two spaces after "Нажимаем" stay inside the first
    // line.
    QCOMPARE(calculate->lines(),
             (QStringList{"Нажимаем" + spaces(2) + "для", "расчёта", "мкг/кг/мин"}));
    auto *convert = form->findChild<WrappingButton *>(QStringLiteral("Command5"));
    // The long conversion caption fits its wide button on one line.
    QCOMPARE(convert->lines(), QStringList{"Нажимаем для перерасчёта кап/мин в мл/ч"});
}

void TestWindowAppearance::resultBorderMatchesTheFields()
{
    const auto form = makeWindow(QStringLiteral("Form1"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // With the focus on a button, the field draws its unfocused border, as the result label always
    // does.
    form->findChild<QWidget *>(QStringLiteral("Command2"))->setFocus(); // no field has the focus
    QApplication::processEvents();

    const QImage field = form->findChild<QLineEdit *>(QStringLiteral("Text1"))
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage result = form->findChild<ResultLabel *>(QStringLiteral("Label9"))
                              ->grab()
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    // The heights must match; the widths may differ.
    QCOMPARE(result.height(), field.height());
    // The two-pixel sunken border, edge by edge, each edge read from its own end.
    const int border = 2;
    for (int d = 0; d < border; ++d) {
        for (int x = d; x < field.width() - d; ++x) {
            // Pixels in the field's left half are compared at the same x. Those in the right half
            // are compared counting from the result's right end. For example, with a field 65 wide
            // and a result 109 wide, x = 40 maps to 109 - 25 = 84.
            const int xr = x < field.width() / 2 ? x : result.width() - (field.width() - x);
            QCOMPARE(result.pixelColor(xr, d), field.pixelColor(x, d));
            QCOMPARE(result.pixelColor(xr, result.height() - 1 - d),
                     field.pixelColor(x, field.height() - 1 - d));
        }
        for (int y = d; y < field.height() - d; ++y) {
            QCOMPARE(result.pixelColor(d, y), field.pixelColor(d, y));
            QCOMPARE(result.pixelColor(result.width() - 1 - d, y),
                     field.pixelColor(field.width() - 1 - d, y));
        }
    }
    // The pixel just inside the top border, at the middle, must already be the white fill.
    QCOMPARE(result.pixelColor(result.width() / 2, border), QColor(Qt::white));
}

// Both windows centre on the same area by the shared rule, so the larger About window hides
// the calculator.
void TestWindowAppearance::aboutWindowCoversTheCalculator()
{
    Form1 calculator;
    Form2 about;
    // Both windows use the calculator's screen, so both centre on the same area.
    gelitora::qt::centreOnAvailableArea(&calculator, calculator.screen());
    gelitora::qt::centreOnAvailableArea(&about, calculator.screen());
    const QRect area = calculator.screen()->availableGeometry();
    for (QWidget *window : {static_cast<QWidget *>(&calculator), static_cast<QWidget *>(&about)}) {
        const gelitora::forms::PixelPoint expected =
            gelitora::forms::centredIn({area.left(), area.top(), area.width(), area.height()},
                                       {window->width(), window->height()});
        QCOMPARE(window->pos(), QPoint(expected.x, expected.y));
    }
    // The About window (602×217) is larger than the calculator (601×193), and, centred on the same
    // point, it covers it.
    QVERIFY(about.frameGeometry().contains(calculator.frameGeometry()));
    QVERIFY(area.contains(about.frameGeometry()));
}

// A dark desktop theme changes the application's palette; the windows keep their own colours.
void TestWindowAppearance::darkDesktopPaletteDoesNotReachTheWindows()
{
    // The palette is saved and put back right after the grab, before any check can return, so
    // later tests see the original palette.
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0xEE, 0xEE, 0xEE), QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);

    const auto form = makeWindow(QStringLiteral("Form1"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *amount = form->findChild<QLineEdit *>(QStringLiteral("Text1"));
    amount->setText(QStringLiteral("888"));
    // Grabbed while the dark application palette is still in force.
    const QImage picture = amount->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(before);

    // Dark digits on the white field: the darkest pixel inside the border is near black.
    int darkest = 255;
    // A three-pixel margin keeps the border out of the darkest-pixel search.
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
    // Four pixels in from the top-right corner is outside the centred digits, so it shows the
    // field's own fill.
    QCOMPARE(picture.pixelColor(picture.width() - 4, 4), QColor(Qt::white));
    for (const char *name : {"Command1", "Command3", "Command4"}) {
        auto *button = form->findChild<QPushButton *>(QLatin1String(name));
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
    }
}

namespace {

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each sRGB channel is linearised (below 0.03928 by a straight division),
    // then weighted 0.2126, 0.7152 and 0.0722.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
               + 0.0722 * linear(colour.blueF());
    };
    const double high = std::max(luminance(a), luminance(b));
    const double low = std::min(luminance(a), luminance(b));
    // Ranges from 1 to 21. For example, black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (high + 0.05) / (low + 0.05);
}

} // namespace

void TestWindowAppearance::classicPaletteKeepsEveryTextReadable_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("text");
    QTest::addColumn<QPalette::ColorRole>("background");
    const std::pair<const char *, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active},
        {"inactive", QPalette::Inactive},
        {"disabled", QPalette::Disabled}};
    const std::tuple<const char *, QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {"field", QPalette::Text, QPalette::Base},
        {"window", QPalette::WindowText, QPalette::Window},
        {"button", QPalette::ButtonText, QPalette::Button},
        {"selection", QPalette::HighlightedText, QPalette::Highlight},
        {"tooltip", QPalette::ToolTipText, QPalette::ToolTipBase}};
    // Three groups times five pairs gives 15 rows, named for example "disabled tooltip".
    for (const auto &[groupName, group] : groups)
        for (const auto &[pairName, text, background] : pairs)
            QTest::addRow("%s %s", groupName, pairName) << group << text << background;
}

// Message boxes, menus, the hint and a selection take the program's palette: under any theme
// each text in it stays readable (4.5:1) on the background it is drawn on.
void TestWindowAppearance::classicPaletteKeepsEveryTextReadable()
{
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, text);
    QFETCH(QPalette::ColorRole, background);
    const QPalette palette = gelitora::qt::classicPalette();
    const double ratio = contrast(palette.color(group, text), palette.color(group, background));
    // 4.5:1 is the least ratio this test accepts. A failure reports both colours and the measured
    // ratio to two decimals.
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                          .arg(palette.color(group, text).name(),
                                               palette.color(group, background).name())
                                          .arg(ratio, 0, 'f', 2)));
}

QTEST_MAIN(TestWindowAppearance)
#include "tst_window_appearance.moc"
