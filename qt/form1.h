#pragma once

#include <QWidget>

class QLineEdit;

namespace gelitora::qt {

class DigitFilter;
class DigitHint;
class ResultLabel;

// The calculator window. Its controls come from the calculator window's table; this class only
// says what each is for and handles their events: a handler reads the controls, asks the core,
// and writes the controls back. The controls' texts are the only state.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    static QString applicationTitle();

    // Places the window in the middle of its screen's available area.
    void centreOnScreen();

private slots:
    void calculateDoseRate();
    void roundResult();
    void convertDripRate();
    void clearFields();
    void showAbout();

private:
    void refuse(const QString &message);

    // What each control of the table is for.
    QLineEdit *m_amount = nullptr;   // Text1: drug put into the bottle, mg
    QLineEdit *m_volume = nullptr;   // Text2: volume of solution in the bottle, mL
    QLineEdit *m_rate = nullptr;     // Text3: infusion rate, mL/h
    QLineEdit *m_mass = nullptr;     // Text4: patient's mass, kg
    QLineEdit *m_drips = nullptr;    // Text5: drip rate, drops/min
    ResultLabel *m_result = nullptr; // Label9: the dose rate, µg/kg/min

    DigitFilter *m_digitFilter = nullptr;
    DigitHint *m_digitHint = nullptr;
};

} // namespace gelitora::qt
