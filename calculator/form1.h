#pragma once

#include <QWidget>

class QLineEdit;
namespace gelitora {
class DigitFilter;
class DigitHint;
class ResultLabel;
class WrappingButton;
} // namespace gelitora
namespace gelitora {
class LineShape;
class WrappedLabel;
} // namespace gelitora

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
    gelitora::WrappingButton *Command1;
    gelitora::WrappingButton *Command2;
    gelitora::WrappingButton *Command3;
    gelitora::WrappingButton *Command4;
    gelitora::WrappingButton *Command5;
    gelitora::WrappedLabel *Label1;
    gelitora::WrappedLabel *Label2;
    gelitora::WrappedLabel *Label3;
    gelitora::WrappedLabel *Label4;
    gelitora::WrappedLabel *Label5;
    gelitora::WrappedLabel *Label7;
    gelitora::ResultLabel *Label9;
    gelitora::WrappedLabel *Label11;
    gelitora::LineShape *Line1;
    gelitora::LineShape *Line2;
    gelitora::LineShape *Line3;
    gelitora::LineShape *Line4;
    gelitora::LineShape *Line5;

    gelitora::DigitHint *digitHint() const { return m_digitHint; }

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

    gelitora::DigitFilter *m_digitFilter;
    gelitora::DigitHint *m_digitHint = nullptr;
};
