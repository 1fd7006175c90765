/*
 * Turns the events a front-end forwards into changes on a CalculatorView. Keys are judged before a
 * control sees them, committed text is cut down to digits, and each button press runs the action
 * of the role it matches, using the core calculators. The visible state stays in the view. The
 * form itself tracks only which field shows the digit hint, the focus saved when About opens,
 * whether About is open, and how deeply result setting has nested. The hint is shown and hidden
 * only through showHint and hideHint, so the shown hint, its timer and m_hintAt always change
 * together.
 */
#include "forms/calculator_form.h"

#include "forms/layout.h"
#include "forms/texts.h"

#include "core/dose_rate.h"
#include "core/drip_rate.h"
#include "core/result_rounding.h"

#include <algorithm>

namespace gelitora::forms {

// The title comes from the table, so the refusal carries the same heading as the window.
Message secondStartRefusal(const Window &table)
{
    return {std::string(kAlreadyRunning), table.title, Message::Icon::Stop};
}

CalculatorForm::CalculatorForm(CalculatorView &view, const Window &table,
                               const CalculatorRoles &roles)
    : m_view(view)
    , m_table(table)
    , m_roles(roles)
{
    // Each text field of the table becomes an entry field, in table order; for the calculator
    // table these are Text1 to Text5.
    for (std::size_t i = 0; i < table.controls.size(); ++i)
        if (table.controls[i].kind == Kind::TextField)
            m_fields.push_back({i});
}

bool CalculatorForm::isField(CalculatorControl control) const
{
    return std::find(m_fields.begin(), m_fields.end(), control) != m_fields.end();
}

const Control &CalculatorForm::control(CalculatorControl handle) const
{
    // The handle's index points into this form's table, so a handle taken from another table would
    // select the wrong control.
    return m_table.controls[handle.index];
}

void CalculatorForm::shown()
{
    // For the calculator table this is Text1, with tab index 0; a table with no fields or buttons
    // leaves the focus where it was.
    const std::vector<std::size_t> order = tabOrder(m_table);
    if (!order.empty())
        m_view.setFocus({order.front()});
}

KeyOutcome CalculatorForm::keyPressed(CalculatorControl target, const KeyPress &key)
{
    switch (control(target).kind) {
    case Kind::TextField:
        switch (judgeFieldKey(key)) {
        case KeyVerdict::Pass:
            return KeyOutcome::ToControl;
        case KeyVerdict::DropAndHint:
            // The hint is shown before the key is swallowed, so the field never receives the
            // rejected character.
            showHint(target);
            return KeyOutcome::Consumed;
        case KeyVerdict::Drop:
            return KeyOutcome::Consumed;
        }
        // Reached only by a verdict outside the enumeration; such a key is swallowed.
        return KeyOutcome::Consumed;
    case Kind::Button:
        switch (judgeButtonKey(key)) {
        case ButtonKey::Press:
            // Enter on a button runs the same action as a click.
            pressed(target);
            return KeyOutcome::Consumed;
        case ButtonKey::Ignore:
            return KeyOutcome::Consumed;
        case ButtonKey::Native:
            return KeyOutcome::ToControl;
        }
        return KeyOutcome::Consumed;
    case Kind::Label:
    case Kind::ResultLabel:
        return KeyOutcome::ToControl;
    }
    return KeyOutcome::ToControl;
}

std::string CalculatorForm::textCommitted(CalculatorControl field, std::string_view utf8)
{
    CommittedText filtered = filterCommittedText(utf8);
    // The hint appears when at least one committed code point was neither a digit nor a control
    // character; for example, "12a3" keeps "123" and shows the hint.
    if (filtered.hint)
        showHint(field);
    return std::move(filtered.digits);
}

void CalculatorForm::pressed(CalculatorControl button)
{
    // A button that matches no role does nothing.
    if (button == m_roles.calculate)
        calculateDoseRate();
    else if (button == m_roles.clear)
        clearFields();
    else if (button == m_roles.close)
        m_view.closeWindow();
    else if (button == m_roles.help)
        openAbout();
    else if (button == m_roles.convert)
        convertDripRate();
}

void CalculatorForm::fieldEdited(CalculatorControl field)
{
    // Emptying the field is a fresh start: the note about what was typed there goes.
    if (m_hintAt == field && m_view.text(field).empty())
        hideHint();
}

void CalculatorForm::focusLeft(CalculatorControl control)
{
    // Losing the focus from any other control leaves the hint in place.
    if (m_hintAt == control)
        hideHint();
}

void CalculatorForm::hintTimerFired()
{
    hideHint();
}

void CalculatorForm::aboutClosed()
{
    m_aboutOpen = false;
    // The keyboard goes back to where it was, so that the digits typed next are not lost.
    m_view.bringToFront();
    // Focus is restored only if the view reported a focused control when About opened.
    if (m_focusBeforeAbout)
        m_view.setFocus(*m_focusBeforeAbout);
    m_focusBeforeAbout.reset();
}

void CalculatorForm::anotherCopyStarted()
{
    m_view.bringToFront();
}

void CalculatorForm::calculateDoseRate()
{
    const std::string amount = m_view.text(m_roles.amount);
    const std::string volume = m_view.text(m_roles.volume);
    const std::string rate = m_view.text(m_roles.rate);
    const std::string mass = m_view.text(m_roles.mass);
    // The four entries go to the core as raw text, to be parsed with the view's decimal separator.
    core::Outcome outcome =
        core::calculateDoseRate({amount, volume, rate, mass}, m_view.decimalSeparator());
    if (!outcome.isAccepted()) {
        // A refused calculation shows its message and leaves the previous result in place.
        refuse(std::move(outcome.text));
        return;
    }
    setResult(outcome.text);
}

void CalculatorForm::convertDripRate()
{
    core::Outcome outcome =
        core::convertDripRate(m_view.text(m_roles.drip), m_view.decimalSeparator());
    if (!outcome.isAccepted()) {
        refuse(std::move(outcome.text));
        return;
    }
    // The converted rate only fills the rate field; the dose rate is worked out on the next press
    // of the calculate button.
    setFieldText(m_roles.rate, outcome.text);
}

void CalculatorForm::clearFields()
{
    // Each field goes through setFieldText, so a hint on any field disappears once that field is
    // emptied.
    for (CalculatorControl field : m_fields)
        setFieldText(field, "");
    // "0" is the result's caption in the table, so clearing returns the window to its starting
    // look.
    setResult("0");
}

void CalculatorForm::openAbout()
{
    // Only the first opening saves the focus; a repeated opening while About is still up keeps the
    // original control.
    if (!m_aboutOpen)
        m_focusBeforeAbout = m_view.focusedControl();
    m_aboutOpen = true;
    m_view.openAbout();
}

void CalculatorForm::refuse(std::string text)
{
    m_view.showMessage({std::move(text), m_table.title, Message::Icon::None});
}

// Every change of the result's caption is followed by rounding it, nested inside the change; an
// equal caption changes nothing, which ends the chain after at most two passes. A screen reader
// is told the caption the chain ends on.
void CalculatorForm::setResult(const std::string &caption)
{
    if (m_view.text(m_roles.result) == caption)
        return;
    m_view.setText(m_roles.result, caption);
    // Only the outermost call announces. Say caption A rounds to B: setResult(A) calls
    // setResult(B) at depth 2, which returns without announcing; back at depth 0, B is announced.
    ++m_resultDepth;
    roundResult();
    --m_resultDepth;
    if (m_resultDepth == 0)
        m_view.announce(m_roles.result, m_view.text(m_roles.result));
}

void CalculatorForm::roundResult()
{
    const auto rounded = core::roundCaption(m_view.text(m_roles.result), m_view.decimalSeparator());
    // An empty answer from roundCaption means the caption is already in final form.
    if (rounded)
        setResult(*rounded);
}

void CalculatorForm::setFieldText(CalculatorControl field, std::string_view text)
{
    m_view.setText(field, text);
    // Text the program sets takes the same path as typing, so the hint rules apply to it too.
    fieldEdited(field);
}

void CalculatorForm::showHint(CalculatorControl field)
{
    // The hint is announced only when it moves to a new field; repeated bad keys in the same field
    // just restart the timer.
    const bool fresh = m_hintAt != field;
    m_hintAt = field;
    m_view.showHint(field, kDigitHint);
    m_view.startHintTimer(kHintMilliseconds);
    if (fresh)
        m_view.announce(field, kDigitHint);
}

void CalculatorForm::hideHint()
{
    // Without a hint this does nothing, so focus loss and a late timer are harmless.
    if (!m_hintAt)
        return;
    m_hintAt.reset();
    m_view.stopHintTimer();
    m_view.hideHint();
}

} // namespace gelitora::forms
