#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
namespace calculator {
class DigitFilter;
class DigitHint;
class LineShape;
class ResultLabel;
class WrappingButton;
} // namespace calculator

// The calculator window: four fields for the dose rate, one for the drip rate, the result,
// and the buttons that work on them. The handlers read the controls, ask the core, and write
// the controls back; the controls' texts are the only state.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    static QString applicationTitle();

    // Places the window in the middle of its screen's available area.
    void centreOnScreen();

    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QLineEdit *Text5;
    calculator::WrappingButton *Command1;
    calculator::WrappingButton *Command2;
    calculator::WrappingButton *Command3;
    calculator::WrappingButton *Command4;
    calculator::WrappingButton *Command5;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label7;
    calculator::ResultLabel *Label9;
    QLabel *Label11;
    calculator::LineShape *Line1;
    calculator::LineShape *Line2;
    calculator::LineShape *Line3;
    calculator::LineShape *Line4;
    calculator::LineShape *Line5;

    calculator::DigitHint *digitHint() const { return m_digitHint; }

private slots:
    void calculateDoseRate();
    void clearFields();
    void closeWindow();
    void showAbout();
    void convertDripRate();
    void roundResult();

private:
    void createLabels();
    void createLines();
    void createFields();
    void createButtons();
    void setTabOrder();
    void refuse(const QString &message);

    calculator::DigitFilter *m_digitFilter;
    calculator::DigitHint *m_digitHint = nullptr;
};
