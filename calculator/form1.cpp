/*
 * Builds the calculator window at fixed twip positions and wires its buttons to handlers that read
 * the fields as UTF-8, pass them with the locale's decimal separator to the calc functions, and
 * either show the refusal text in a message box or write the answer back. A dose rate goes to
 * Label9 unrounded; Label9's changed signal then runs roundResult, which rewrites the caption
 * inside that same assignment. A drip rate goes to the infusion-rate field instead. Every entry
 * field passes through one DigitFilter, whose signals show and hide one DigitHint.
 */
#include "calculator/form1.h"

#include "calculator/digit_filter.h"
#include "calculator/digit_hint.h"
#include "calculator/result_label.h"
#include "widgets/wrapping_button.h"

#include "about/form2.h"
#include "calc/dose_rate.h"
#include "calc/drip_rate.h"
#include "calc/result_rounding.h"
#include "widgets/classic_font.h"
#include "widgets/classic_look.h"
#include "widgets/line_shape.h"
#include "widgets/twips.h"
#include "widgets/wrapped_label.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

#include <limits>
#include <string>

using gelitora::classicFont;
using gelitora::DigitFilter;
using gelitora::DigitHint;
using gelitora::LineShape;
using gelitora::ResultLabel;
using gelitora::twipsToPixels;
using gelitora::WrappedLabel;
using gelitora::WrappingButton;

namespace {

// Kept as a separate colour from kBackground so one change restyles Label7's caption and the four
// red lines together.
const QColor kBackground(0xE0, 0xE0, 0xE0);
const QColor kRed(0xFF, 0x00, 0x00);

// Read anew on each call, so parsing and formatting always agree on the separator of the current
// default locale: with a comma separator "1,5" is a number, with a full stop it is refused.
std::string decimalSeparator()
{
    return QLocale().decimalPoint().toStdString();
}

// The result must outlive any std::string_view the core takes of it; callers hold it in a named
// local or pass it as a temporary that lasts to the end of the call.
std::string utf8(const QLineEdit *field)
{
    return field->text().toStdString();
}

// The palette is copied, changed in one role and set back, so every other role keeps the value the
// widget already had.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

// Every label starts grey on black; callers that need another font or colour override it after
// this returns.
WrappedLabel *makeLabel(QWidget *window, const char *name, const QString &caption, QRect geometry)
{
    auto *label = new WrappedLabel(window);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(caption);
    label->setGeometry(geometry);
    label->setAutoFillBackground(true);
    setColour(label, QPalette::Window, kBackground);
    setColour(label, QPalette::WindowText, Qt::black);
    return label;
}

QLineEdit *makeField(QWidget *window, const char *name, const QString &accessibleName,
                     QRect geometry, qreal pointSize)
{
    auto *field = new QLineEdit(window);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName);
    field->setGeometry(geometry);
    field->setFont(classicFont(pointSize, true));
    field->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    field->setMaxLength(std::numeric_limits<int>::max()); // no length limit
    setColour(field, QPalette::Base, Qt::white);
    return field;
}

WrappingButton *makeButton(QWidget *window, const char *name, const QString &caption,
                           QRect geometry)
{
    auto *button = new WrappingButton(caption, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// Qt::Tool with FramelessWindowHint gives a window without a title bar, so the x and ? buttons
// stand in for its close and help controls.
Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_digitFilter(new DigitFilter(this))
{
    setObjectName(QStringLiteral("Form1"));
    // A tool window has no taskbar button; it must still end the program when it closes.
    setAttribute(Qt::WA_QuitOnClose, true);
    // main creates the window with new and never deletes it; closing frees it together with all
    // its children, the filter and hint included.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(applicationTitle());
    setWindowIcon(gelitora::applicationIcon());
    setFixedSize(twipsToPixels(9015), twipsToPixels(2895));
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, kBackground);
    // Inherited by child widgets that set no font of their own; the fields and Labels 5, 7 and 9
    // set theirs.
    setFont(classicFont(8.25));

    // Created back to front: the labels, the lines over them, then fields and buttons on top.
    createLabels();
    createLines();
    createFields();
    createButtons();
    // Must follow the creation calls, since it chains the field and button pointers they fill in.
    setTabOrder();

    // Created after the fields and buttons, so as the last sibling it is drawn above them.
    m_digitHint = new DigitHint(this);
    connect(m_digitFilter, &DigitFilter::printableRefused, m_digitHint, &DigitHint::showAt);
    // Any accepted character hides a showing hint at once instead of leaving it for its full
    // display time.
    connect(m_digitFilter, &DigitFilter::keyAccepted, m_digitHint, &QWidget::hide);

    connect(Command1, &QPushButton::clicked, this, &Form1::calculateDoseRate);
    connect(Command2, &QPushButton::clicked, this, &Form1::clearFields);
    connect(Command3, &QPushButton::clicked, this, &Form1::closeWindow);
    connect(Command4, &QPushButton::clicked, this, &Form1::showAbout);
    connect(Command5, &QPushButton::clicked, this, &Form1::convertDripRate);
    // Trace: an unrounded caption "0,125" raises changed, roundResult sets "0,12", which raises
    // changed once more; rounding "0,12" gives "0,12", an equal caption, so the chain stops there.
    connect(Label9, &ResultLabel::changed, this, &Form1::roundResult);

    Text1->setFocus();
}

// Also used for Label5's caption, every message-box title and the application display name.
QString Form1::applicationTitle()
{
    return QStringLiteral("Гелитора");
}

// screen() can be null before the window is shown, hence the fall back to the primary screen; with
// no screen at all the window keeps its position. The available geometry leaves out panels and
// taskbars.
void Form1::centreOnScreen()
{
    const QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

void Form1::createLabels()
{
    Label1 = makeLabel(this, "Label1", QStringLiteral("    Доза препарата в бутылке (мг)"),
                       twipsToPixels(240, 840, 975, 735));
    Label2 = makeLabel(this, "Label2", QStringLiteral("  Объём раствора в бутылке (мл)"),
                       twipsToPixels(1320, 840, 975, 735));
    Label3 = makeLabel(this, "Label3", QStringLiteral("  Скорость       инфузии         (мл/час)"),
                       twipsToPixels(2400, 840, 975, 735));
    Label4 = makeLabel(this, "Label4", QStringLiteral("  Масса больного     (кг)"),
                       twipsToPixels(3600, 840, 735, 735));

    // Label5 starts 480 twips left of the window; being right-aligned, its text ends at 8055 twips
    // (-480 + 8535).
    Label5 = makeLabel(this, "Label5", applicationTitle(), twipsToPixels(-480, 1920, 8535, 375));
    Label5->setFont(classicFont(13.5, true));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setColour(Label5, QPalette::WindowText, QColor(0x40, 0x40, 0x40));

    Label7 = makeLabel(this, "Label7", QStringLiteral("  Результат (мкг/кг мин)"),
                       twipsToPixels(6240, 960, 1215, 495));
    Label7->setFont(classicFont(8.25, true));
    setColour(Label7, QPalette::WindowText, kRed);

    Label9 = new ResultLabel(QStringLiteral("0"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(twipsToPixels(6000, 360, 1635, 495));
    Label9->setFont(classicFont(18, true));
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Label9->setAutoFillBackground(true);
    setColour(Label9, QPalette::Window, Qt::white);
    setColour(Label9, QPalette::WindowText, Qt::black);
    // The caption holds only the number, so the unit is given to assistive tools here.
    Label9->setAccessibleDescription(QStringLiteral("Результат (мкг/кг мин)"));

    Label11 = makeLabel(this, "Label11", QStringLiteral("(кап/мин)"),
                        twipsToPixels(4800, 1680, 855, 255));
}

void Form1::createLines()
{
    const auto line = [this](const char *name, QPoint from, QPoint to, const QColor &colour,
                             int width) {
        auto *shape = new LineShape(from, to, colour, width, this);
        shape->setObjectName(QString::fromLatin1(name));
        return shape;
    };
    // Line2 and Line3 run along the left and top edges, Line4 crosses at 8640 twips across, Line5
    // at 2640 down, and the blue Line1 at 2400 down.
    Line1 = line("Line1", twipsToPixels(0, 2400), twipsToPixels(8160, 2400), QColor(0, 0, 0xFF), 5);
    Line2 = line("Line2", twipsToPixels(0, 2880), twipsToPixels(0, 0), kRed, 15);
    Line3 = line("Line3", twipsToPixels(0, 0), twipsToPixels(9000, 0), kRed, 20);
    Line4 = line("Line4", twipsToPixels(8640, 0), twipsToPixels(8640, 2880), kRed, 50);
    Line5 = line("Line5", twipsToPixels(0, 2640), twipsToPixels(9000, 2640), kRed, 40);
}

void Form1::createFields()
{
    Text1 = makeField(this, "Text1", QStringLiteral("Доза препарата в бутылке (мг)"),
                      twipsToPixels(240, 360, 975, 495), 13.5);
    Text2 = makeField(this, "Text2", QStringLiteral("Объём раствора в бутылке (мл)"),
                      twipsToPixels(1320, 360, 975, 495), 13.5);
    Text3 = makeField(this, "Text3", QStringLiteral("Скорость инфузии (мл/час)"),
                      twipsToPixels(2400, 360, 975, 495), 13.5);
    Text4 = makeField(this, "Text4", QStringLiteral("Масса больного (кг)"),
                      twipsToPixels(3480, 360, 975, 495), 13.5);
    Text5 = makeField(this, "Text5", QStringLiteral("(кап/мин)"),
                      twipsToPixels(4800, 1320, 735, 315), 9.75);
    // One filter serves all five fields; installing it here, right after creation, means no key
    // reaches a field unfiltered.
    for (QLineEdit *field : {Text1, Text2, Text3, Text4, Text5})
        m_digitFilter->watch(field);
}

void Form1::createButtons()
{
    Command1 = makeButton(this, "Command1", QStringLiteral("Нажимаем  для расчёта мкг/кг/мин"),
                          twipsToPixels(4560, 360, 1215, 855));
    Command2 = makeButton(this, "Command2", QStringLiteral("Очистить"),
                          twipsToPixels(6120, 1560, 1335, 375));
    Command3 =
        makeButton(this, "Command3", QStringLiteral("x"), twipsToPixels(8520, 120, 255, 255));
    Command4 =
        makeButton(this, "Command4", QStringLiteral("?"), twipsToPixels(8520, 480, 255, 255));
    Command5 =
        makeButton(this, "Command5", QStringLiteral("Нажимаем для перерасчёта кап/мин в мл/ч"),
                   twipsToPixels(240, 1560, 4215, 315));
    for (WrappingButton *button : {Command1, Command2, Command5})
        setColour(button, QPalette::Button, kBackground);
    setColour(Command4, QPalette::Button, Qt::white);
    // Command3 keeps the standard button face.
}

void Form1::setTabOrder()
{
    // Tab runs through the four dose fields, then Command1, Command2, Command4, Command5, Text5
    // and Command3; each pair is chained in turn.
    const QWidget *order[] = {Text1,    Text2,    Text3,    Text4, Command1,
                              Command2, Command4, Command5, Text5, Command3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(order[i - 1]), const_cast<QWidget *>(order[i]));
}

void Form1::refuse(const QString &message)
{
    // A modal box on the stack: exec() blocks until OK, and PlainText shows the core's message
    // literally.
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::calculateDoseRate()
{
    // Held as named strings because DoseRateFields keeps only views into them.
    const std::string amount = utf8(Text1);
    const std::string volume = utf8(Text2);
    const std::string rate = utf8(Text3);
    const std::string mass = utf8(Text4);
    const gelitora::calc::Outcome outcome =
        gelitora::calc::calculateDoseRate({amount, volume, rate, mass}, decimalSeparator());
    if (!outcome.isAccepted()) {
        refuse(QString::fromStdString(outcome.text));
        return;
    }
    // The unrounded caption is set first; its changed signal does the rounding.
    Label9->setCaption(QString::fromStdString(outcome.text));
}

void Form1::roundResult()
{
    const auto rounded =
        gelitora::calc::roundCaption(Label9->caption().toStdString(), decimalSeparator());
    // A caption that is not a number is left as it stands.
    if (rounded)
        Label9->setCaption(QString::fromStdString(*rounded));
}

void Form1::clearFields()
{
    for (QLineEdit *field : {Text1, Text2, Text3, Text4, Text5})
        field->clear();
    // Resets the result as well as the five fields, the drip-rate field included.
    Label9->setCaption(QStringLiteral("0"));
}

void Form1::closeWindow()
{
    // Goes through the normal close handling, so the deletion set in the constructor follows.
    close();
}

void Form1::showAbout()
{
    Form2::showOrRaise();
}

// Example: 10 drops/min gives 10 × 30.03 = 300.3, rounded to 300, divided by 10 gives "30" in
// Text3.
void Form1::convertDripRate()
{
    const gelitora::calc::Outcome outcome =
        gelitora::calc::convertDripRate(utf8(Text5), decimalSeparator());
    if (!outcome.isAccepted()) {
        refuse(QString::fromStdString(outcome.text));
        return;
    }
    // setText is not a key press, so the digit filter does not see it. The dose rate is not
    // recalculated; Command1 must be pressed again.
    Text3->setText(QString::fromStdString(outcome.text));
}
