#pragma once

#include "forms/calculator_form.h"
#include "qt/window_builder.h"

#include <QPointer>
#include <QWidget>

namespace gelitora::qt {

class DigitHint;
class Form2;
class HintTimer;

// The calculator window drawn with Qt. Its controls come from a calculator table, its behaviour
// from forms::CalculatorForm: this class only builds the controls, forwards their events to the
// behaviour and does what the behaviour asks of the window.
class Form1 : public QWidget, private forms::CalculatorView
{
    Q_OBJECT

public:
    // `hintTimer` runs the digit hint's time (the window's own when none is given; a test gives
    // one whose clock it runs itself). The table may be any calculator table.
    explicit Form1(const forms::Window &table = forms::kCalculatorWindow,
                   const forms::CalculatorRoles &roles = forms::kCalculatorRoles,
                   HintTimer *hintTimer = nullptr, QWidget *parent = nullptr);

    static QString applicationTitle();

    // Places the window in the middle of its screen's available area.
    void centreOnScreen();

    // Another copy of the program was started and refused: this one comes forward.
    void anotherCopyStarted();

    // The About window opened from here, while it is open.
    Form2 *about() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // forms::CalculatorView
    std::string text(Handle control) const override;
    void setText(Handle control, std::string_view text) override;
    void setFocus(Handle control) override;
    void closeWindow() override;
    std::string decimalSeparator() const override;
    void showMessage(const forms::Message &message) override;
    void showHint(Handle field, std::string_view text) override;
    void hideHint() override;
    void startHintTimer(int milliseconds) override;
    void stopHintTimer() override;
    void announce(Handle control, std::string_view text) override;
    void openAbout() override;
    std::optional<Handle> focusedControl() const override;
    void bringToFront() override;

    bool filterInputMethod(Handle field, QEvent *event);

    BuiltControls m_controls;
    DigitHint *m_hint = nullptr;
    HintTimer *m_hintTimer = nullptr;
    QPointer<Form2> m_about;
    forms::CalculatorForm m_form; // last: it asks the view for its controls when made
};

} // namespace gelitora::qt
