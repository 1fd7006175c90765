#include "qt/form1.h"

#include "qt/digit_filter.h"
#include "qt/digit_hint.h"

#include "core/dose_rate.h"
#include "core/drip_rate.h"
#include "core/result_rounding.h"
#include "forms/calculator_window.h"
#include "qt/classic_look.h"
#include "qt/form2.h"
#include "qt/result_label.h"
#include "qt/window_builder.h"
#include "qt/wrapping_button.h"

#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

#include <string>

namespace gelitora::qt {

namespace {

std::string decimalSeparator()
{
    return QLocale().decimalPoint().toStdString();
}

std::string utf8(const QLineEdit *field)
{
    return field->text().toStdString();
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    makeClassicWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(applicationIcon());

    const BuiltControls controls = buildWindow(this, forms::kCalculatorWindow);
    m_amount = controls.get<QLineEdit>("Text1");
    m_volume = controls.get<QLineEdit>("Text2");
    m_rate = controls.get<QLineEdit>("Text3");
    m_mass = controls.get<QLineEdit>("Text4");
    m_drips = controls.get<QLineEdit>("Text5");
    m_result = controls.get<ResultLabel>("Label9");

    m_digitFilter = new DigitFilter(this);
    m_digitHint = new DigitHint(this);
    for (QLineEdit *field : {m_amount, m_volume, m_rate, m_mass, m_drips})
        m_digitFilter->watch(field);
    connect(m_digitFilter, &DigitFilter::printableRefused, m_digitHint, &DigitHint::showAt);

    connect(controls.get<WrappingButton>("Command1"), &QPushButton::clicked, this,
            &Form1::calculateDoseRate);
    connect(controls.get<WrappingButton>("Command2"), &QPushButton::clicked, this,
            &Form1::clearFields);
    connect(controls.get<WrappingButton>("Command3"), &QPushButton::clicked, this, &QWidget::close);
    connect(controls.get<WrappingButton>("Command4"), &QPushButton::clicked, this,
            &Form1::showAbout);
    connect(controls.get<WrappingButton>("Command5"), &QPushButton::clicked, this,
            &Form1::convertDripRate);
    connect(m_result, &ResultLabel::changed, this, &Form1::roundResult);

    m_amount->setFocus();
}

QString Form1::applicationTitle()
{
    return fromTable(forms::kCalculatorWindow.title);
}

void Form1::centreOnScreen()
{
    centreOnAvailableArea(this, screen());
}

void Form1::refuse(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::calculateDoseRate()
{
    const core::Outcome outcome = core::calculateDoseRate(
        {utf8(m_amount), utf8(m_volume), utf8(m_rate), utf8(m_mass)}, decimalSeparator());
    if (!outcome.isAccepted()) {
        refuse(QString::fromStdString(outcome.text));
        return;
    }
    m_result->setCaption(QString::fromStdString(outcome.text));
}

void Form1::roundResult()
{
    const auto rounded = core::roundCaption(m_result->caption().toStdString(), decimalSeparator());
    if (rounded)
        m_result->setCaption(QString::fromStdString(*rounded));
}

void Form1::convertDripRate()
{
    const core::Outcome outcome = core::convertDripRate(utf8(m_drips), decimalSeparator());
    if (!outcome.isAccepted()) {
        refuse(QString::fromStdString(outcome.text));
        return;
    }
    m_rate->setText(QString::fromStdString(outcome.text));
}

void Form1::clearFields()
{
    for (QLineEdit *field : {m_amount, m_volume, m_rate, m_mass, m_drips})
        field->clear();
    m_result->setCaption(QStringLiteral("0"));
}

void Form1::showAbout()
{
    Form2::showOrRaise(screen());
}

} // namespace gelitora::qt
