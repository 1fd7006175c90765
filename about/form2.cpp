/*
 * Builds the About window as a fixed-size, frameless tool window laid out in twips. It has a
 * yellow background, three red instruction labels, a bold heading, four red border lines, an empty
 * credit label and two buttons. The helpers in the anonymous namespace give every label and button
 * the same font and palette. "Автор" fills the credit label from creditLine, and "Ок" closes the
 * window, which then deletes itself. showOrRaise keeps at most one visible window through a static
 * guarded pointer and centres each new window on the primary screen.
 */
#include "about/form2.h"

#include "widgets/classic_font.h"
#include "widgets/line_shape.h"
#include "widgets/twips.h"
#include "widgets/wrapped_label.h"

#include "generated/identity.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using gelitora::LineShape;
using gelitora::twipsToPixels;
using gelitora::WrappedLabel;

namespace {

// Window colour of the form and of every label, so an opaque label is filled with the same yellow
// as the form behind it.
const QColor kBackground(0xFF, 0xFF, 0x80);
const QColor kButtonFace(0xFF, 0xFF, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kHeadingText(0x00, 0x00, 0x40);
constexpr qreal kFontPoints = 8.25;
constexpr int kLineWidth = 3;

QString spaces(int count)
{
    // A run of count blank characters, used to pad captions.
    return QString(count, QLatin1Char(' '));
}

// With opaque set, the label fills its whole rectangle with kBackground and hides any earlier
// sibling under it. Otherwise only its text is drawn over what lies beneath.
WrappedLabel *makeLabel(QWidget *parent, const char *name, QRect rect, const QString &text,
                        const QColor &textColour, bool opaque, bool bold = false)
{
    auto *label = new WrappedLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setFont(gelitora::classicFont(kFontPoints, bold));
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, textColour);
    labelPalette.setColor(QPalette::Window, kBackground);
    label->setPalette(labelPalette);
    label->setAutoFillBackground(opaque);
    label->setText(text);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, QRect rect, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setFont(gelitora::classicFont(kFontPoints));
    QPalette buttonPalette = button->palette();
    buttonPalette.setColor(QPalette::Button, kButtonFace);
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(buttonPalette);
    // Enter and Escape do nothing in this window.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

Form2::Form2(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window (no taskbar button) would not count towards quitting by default; this one
    // is a main window of the program: closing it last ends the program.
    setAttribute(Qt::WA_QuitOnClose);
    // 9030 by 3255 twips, so the user cannot resize the window. Every control below is placed in
    // the same twip units.
    setFixedSize(twipsToPixels(9030), twipsToPixels(3255));

    QPalette formPalette = palette();
    formPalette.setColor(QPalette::Window, kBackground);
    setPalette(formPalette);
    setAutoFillBackground(true);

    // The only text label left transparent, so anything under its rectangle stays visible.
    Label1 =
        makeLabel(this, "Label1", twipsToPixels(120, 1080, 8655, 855),
                  spaces(5)
                      + QStringLiteral("В верхней части имеются четыре поля ввода-  небходимо "
                                       "ввести данные - дозу препарата (мг), объём раствора (мл), "
                                       "скорость инфузии  (мл/ч) и массу больного (кг). Затем "
                                       "просто нажать кнопку для расчёта. Округление чисел в "
                                       "результате производится до двух цифр после запятой. "),
                  kRed, false);
    Label2 =
        makeLabel(this, "Label2", twipsToPixels(120, 1800, 8655, 975),
                  spaces(7)
                      + QStringLiteral("При отсутствие инфузомата имеется возможность перерасчёта "
                                       "скорости инфузии из кап/мин в мл/час. В нижнем поле ввода "
                                       "просто нужно ввести с какой скоростью проводится инфузия "
                                       "( капли в минуту- кап/мин ). Нажав на кнопку перерасчёта "
                                       "кап/мин в мл/час Вы получите результат, который будет "
                                       "отображен в верхнем поле  ввода (мл/час)"),
                  kRed, true);
    // In WrappedLabel, a run of spaces before a word that no longer fits is dropped where the line
    // breaks. A long padding run can therefore act as a line break.
    Label3 =
        makeLabel(this, "Label3", twipsToPixels(120, 600, 8655, 375),
                  spaces(4)
                      + QStringLiteral("Данная программа предназначена для расчёта скорости "
                                       "введения лекарственных препаратов")
                      + spaces(76) + QStringLiteral("( например - вазопрессоров) в  МКГ/КГ/МИН."),
                  kRed, true);
    // Empty until the "Автор" button puts creditLine into it.
    Label4 =
        makeLabel(this, "Label4", twipsToPixels(1920, 2880, 5295, 255), QString(), Qt::black, true);

    // Line2 and Line3 run past the form's 3255-twip height, and the form clips the part outside
    // it.
    Line1 = new LineShape(twipsToPixels(0, 0), twipsToPixels(9000, 0), kRed, kLineWidth, this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line2 = new LineShape(twipsToPixels(0, 0), twipsToPixels(0, 3480), kRed, kLineWidth, this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line3 =
        new LineShape(twipsToPixels(9000, 3600), twipsToPixels(9000, 0), kRed, kLineWidth, this);
    Line3->setObjectName(QStringLiteral("Line3"));
    Line4 =
        new LineShape(twipsToPixels(0, 3240), twipsToPixels(9000, 3240), kRed, kLineWidth, this);
    Line4->setObjectName(QStringLiteral("Line4"));

    // Bold and in kHeadingText, unlike the red labels. It is created after the lines, so it lies
    // in front of them where they cross.
    Label5 = makeLabel(this, "Label5", twipsToPixels(120, 120, 8175, 495),
                       spaces(15) + QStringLiteral("О программе:") + spaces(138)
                           + QStringLiteral("\" Гелитора\""),
                       kHeadingText, true, true);

    Command1 =
        makeButton(this, "Command1", twipsToPixels(480, 2760, 735, 375), QStringLiteral("Автор"));
    Command2 =
        makeButton(this, "Command2", twipsToPixels(7560, 2760, 615, 375), QStringLiteral("Ок"));
    // Tab goes from "Автор" to "Ок", and "Автор" has the focus when the window opens.
    setTabOrder(Command1, Command2);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form2::showCredit);
    // Because of WA_DeleteOnClose, closing schedules deletion, and that deletion later clears the
    // pointer in showOrRaise.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

QString Form2::creditLine()
{
    // kAuthor is read as UTF-8 bytes from the generated identity header.
    return QStringLiteral("Автор: ") + QString::fromUtf8(gelitora::identity::kAuthor);
}

void Form2::showCredit()
{
    Label4->setText(creditLine());
}

Form2 *Form2::showOrRaise()
{
    // Only a window still on screen counts as open: one that "Ок" has closed waits for its
    // deferred deletion and must not come back.
    static QPointer<Form2> open;
    if (!open || !open->isVisible()) {
        open = new Form2;
        // For a 1920×1080 screen at the origin and a 602×217 window, centre (959,539) minus
        // (300,108) puts the top-left at (659,431). Without a primary screen, the window keeps the
        // position Qt gives it.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            open->move(screen->geometry().center() - open->rect().center());
    }
    // Runs for a new and an existing window alike, so an open one comes to the front and takes the
    // focus.
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
