/*
 * Turns the rows' key names into KeyPress values. It applies a key to a calculator control as a
 * toolkit would, once the form has passed on it.
 */
#include "tests/forms/fake_front_end.h"

namespace gelitora::forms::fake {

KeyPress namedKey(std::string_view name)
{
    if (name == "Enter")
        return {KeyKind::Enter};
    if (name == "Escape")
        return {KeyKind::Escape};
    if (name == "Backspace")
        return {KeyKind::Backspace};
    if (name == "Ctrl+Backspace")
        return {KeyKind::Backspace, 0, true};
    if (name == "Space")
        return {KeyKind::Space, U' '};
    if (name == "Tab")
        return {KeyKind::Tab};
    // These four keys share one kind; pressKey tells them apart by name.
    if (name == "Delete" || name == "Left" || name == "Home" || name == "End")
        return {KeyKind::Editing};
    // Ctrl with one capital letter lowercases it, so "Ctrl+V" becomes the character 'v' with the
    // Ctrl flag set.
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl+")
        return {KeyKind::Character, char32_t(name[5] - 'A' + 'a'), true};
    // Any other name is a mistake in a row and stops the run with an exception.
    throw std::invalid_argument("no such key: " + std::string(name));
}

void CalculatorWindow::pressKey(CalculatorControl control, std::string_view name)
{
    moveFocus(control);
    const KeyPress key = namedKey(name);
    // The form decides first; only a key it does not consume gets the default handling below.
    if (m_form.keyPressed(control, key) == KeyOutcome::Consumed)
        return;
    const Control &target = table().controls[control.index];
    if (key.kind == KeyKind::Tab) {
        // Focus goes to the next entry in tab order and wraps, so the last entry leads back to the
        // first. A control absent from the order keeps the focus.
        const std::vector<std::size_t> order = tabOrder(table());
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == control.index)
                moveFocus({order[(i + 1) % order.size()]});
        return;
    }
    if (target.kind == Kind::Button) {
        if (key.kind == KeyKind::Space)
            m_form.pressed(control);
        return;
    }
    if (target.kind != Kind::TextField)
        return;
    std::string &value = m_texts[control.index];
    std::size_t &caret = m_carets[control.index];
    // Comparing against the text before the key lets caret-only moves (Left, Home, End) pass
    // without a fieldEdited.
    const std::string before = value;
    if (key.kind == KeyKind::Backspace && caret > 0)
        value.erase(--caret, 1);
    else if (name == "Delete" && caret < value.size())
        value.erase(caret, 1);
    else if (name == "Left" && caret > 0)
        --caret;
    else if (name == "Home")
        caret = 0;
    else if (name == "End")
        caret = value.size();
    else if (key.kind == KeyKind::Character || key.kind == KeyKind::Space)
        insert(control, std::string(1, char(key.character)));
    if (value != before)
        m_form.fieldEdited(control);
}

} // namespace gelitora::forms::fake
