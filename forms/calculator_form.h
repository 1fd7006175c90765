#pragma once

// The calculator window's behaviour, written once for every front-end: what each control is for,
// and what happens on each event a front-end forwards. All state that the user can see lives in
// the view's controls; the behaviour keeps only where the hint is and where the focus was when
// the About window opened.

#include "forms/calculator_window.h"
#include "forms/keys.h"
#include "forms/view.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gelitora::forms {

// Which control of a calculator table plays which part. Every text field of the table is an
// entry field: filtered, hinted and cleared.
struct CalculatorRoles {
    CalculatorControl amount;    // drug in the bottle, mg
    CalculatorControl volume;    // solution in the bottle, mL
    CalculatorControl rate;      // infusion rate, mL/h
    CalculatorControl mass;      // patient's mass, kg
    CalculatorControl drip;      // drip rate, drops/min
    CalculatorControl result;    // the dose rate, µg/kg/min
    CalculatorControl calculate; // "Нажимаем  для расчёта мкг/кг/мин"
    CalculatorControl clear;     // "Очистить"
    CalculatorControl close;     // "x"
    CalculatorControl help;      // "?"
    CalculatorControl convert; // "Нажимаем для перерасчёта кап/мин в мл/ч"
};

// The parts by the names the calculator's tables give them; a table without one does not build.
consteval CalculatorRoles calculatorRoles(const Window &table)
{
    return {
        .amount = handle<CalculatorWindowKind>(table, "Text1"),
        .volume = handle<CalculatorWindowKind>(table, "Text2"),
        .rate = handle<CalculatorWindowKind>(table, "Text3"),
        .mass = handle<CalculatorWindowKind>(table, "Text4"),
        .drip = handle<CalculatorWindowKind>(table, "Text5"),
        .result = handle<CalculatorWindowKind>(table, "Label9"),
        .calculate = handle<CalculatorWindowKind>(table, "Command1"),
        .clear = handle<CalculatorWindowKind>(table, "Command2"),
        .close = handle<CalculatorWindowKind>(table, "Command3"),
        .help = handle<CalculatorWindowKind>(table, "Command4"),
        .convert = handle<CalculatorWindowKind>(table, "Command5"),
    };
}

inline constexpr CalculatorRoles kCalculatorRoles = calculatorRoles(kCalculatorWindow);

// How long the digit hint stays after the last dropped key. Typing the rest of a number, looking
// up from the keyboard and reading six words take some four seconds; the rest is margin.
inline constexpr int kHintMilliseconds = 6000;

// What a second start shows before it ends, under the critical icon.
Message secondStartRefusal(const Window &table = kCalculatorWindow);

class CalculatorForm
{
public:
    CalculatorForm(CalculatorView &view, const Window &table = kCalculatorWindow,
                   const CalculatorRoles &roles = kCalculatorRoles);

    const Window &table() const { return m_table; }
    const CalculatorRoles &roles() const { return m_roles; }
    // The entry fields, in the table's order.
    const std::vector<CalculatorControl> &fields() const { return m_fields; }
    bool isField(CalculatorControl control) const;

    // The window is shown: the focus goes to the first control in tab order.
    void shown();
    // A key pressed while `control` has the focus, before the control sees it.
    KeyOutcome keyPressed(CalculatorControl control, const KeyPress &key);
    // Text an input method commits into a field at once; returns what the field takes of it.
    std::string textCommitted(CalculatorControl field, std::string_view utf8);
    // A button clicked (by the mouse, or by Space as the toolkit does it).
    void pressed(CalculatorControl button);
    // A field's text changed, by whatever means (typing, pasting, cutting, the program).
    void fieldEdited(CalculatorControl field);
    // The focus left a control.
    void focusLeft(CalculatorControl control);
    void hintTimerFired();
    // The About window opened from here has closed.
    void aboutClosed();
    // Another copy of the program was started and refused: this one comes forward.
    void anotherCopyStarted();

    // Where the hint is shown, if it is.
    std::optional<CalculatorControl> hintField() const { return m_hintAt; }

private:
    void calculateDoseRate();
    void convertDripRate();
    void clearFields();
    void openAbout();
    void refuse(std::string text);
    void setResult(const std::string &caption);
    void roundResult();
    void setFieldText(CalculatorControl field, std::string_view text);
    void showHint(CalculatorControl field);
    void hideHint();
    const Control &control(CalculatorControl handle) const;

    CalculatorView &m_view;
    const Window &m_table;
    CalculatorRoles m_roles;
    std::vector<CalculatorControl> m_fields;
    std::optional<CalculatorControl> m_hintAt;
    std::optional<CalculatorControl> m_focusBeforeAbout;
    bool m_aboutOpen = false;
    int m_resultDepth = 0;
};

} // namespace gelitora::forms
