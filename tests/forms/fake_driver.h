/*
 * Carries out each scenario step on a CalculatorWindow and reads its state back in the rows'
 * terms. Names marked as About controls go to the About window's form and focus; all others become
 * calculator control indices through the window's table. The steps that can close the About window
 * (type, key, click) end with settle(). settle() finishes a close that the About form requested
 * during the step.
 */
#pragma once

// The rows' driver over the stand-in front-end.

#include "tests/forms/fake_front_end.h"

namespace gelitora::forms::fake {

class Driver final : public scenarios::Driver
{
public:
    explicit Driver(CalculatorWindow &window)
        : m_window(window)
    {}

    void type(const scenarios::ControlName &field, std::string_view text) override
    {
        const CalculatorControl control = calculator(field);
        // UTF-8 character by character.
        while (!text.empty()) {
            // nextCodePoint yields one decoded character and its byte length, so the form sees
            // each character once and the field receives exactly its UTF-8 bytes.
            const auto [character, length] = nextCodePoint(text);
            m_window.typeCharacter(control, character, text.substr(0, length));
            text.remove_prefix(length);
        }
        settle();
    }
    void key(const scenarios::ControlName &control, std::string_view key) override
    {
        // The About form sees the key first, after the focus is set. Only a key passed on to the
        // control acts further, and only Space presses the focused button. This branch expects the
        // About window to be open.
        if (control.about) {
            AboutWindow &about = *m_window.about;
            const AboutControl target = aboutControl(control);
            about.focus = target;
            const KeyPress press = namedKey(key);
            if (about.form().keyPressed(target, press) == KeyOutcome::ToControl) {
                if (press.kind == KeyKind::Space)
                    about.form().pressed(target);
            }
        } else {
            m_window.pressKey(calculator(control), key);
        }
        settle();
    }
    void paste(const scenarios::ControlName &field, std::string_view text) override
    {
        m_window.paste(calculator(field), text);
    }
    void commit(const scenarios::ControlName &field, std::string_view text) override
    {
        m_window.commit(calculator(field), text);
    }
    void click(const scenarios::ControlName &control) override
    {
        if (control.about) {
            const AboutControl target = aboutControl(control);
            m_window.about->focus = target;
            m_window.about->form().pressed(target);
        } else {
            m_window.click(calculator(control));
        }
        settle();
    }
    void focus(const scenarios::ControlName &control) override
    {
        if (control.about)
            m_window.about->focus = aboutControl(control);
        else
            m_window.moveFocus(calculator(control));
    }
    void wait(int milliseconds) override { m_window.advance(milliseconds); }
    void clear(const scenarios::ControlName &field) override
    {
        const CalculatorControl control = calculator(field);
        m_window.moveFocus(control);
        // setText sends no notice to the form, so the emptying is reported below with fieldEdited.
        // The focus has already moved, as a user's select-all and delete would need.
        m_window.setText(control, "");
        m_window.form().fieldEdited(control);
    }

    std::string text(const scenarios::ControlName &control) override
    {
        if (control.about)
            return m_window.about ? m_window.about->text(aboutControl(control)) : std::string();
        return m_window.text(calculator(control));
    }
    std::string hint() override { return m_window.hintAt ? nameOf(*m_window.hintAt) : "none"; }
    std::string focused() override
    {
        // The About window, while open, is the active one.
        if (m_window.about)
            return m_window.about->focus
                       ? "Form2."
                             + std::string(kAboutWindow.controls[m_window.about->focus->index].name)
                       : "none";
        return m_window.focus ? nameOf(*m_window.focus) : "none";
    }
    bool aboutOpen() override { return m_window.about != nullptr; }
    std::vector<std::string> messages() override
    {
        std::vector<std::string> texts;
        for (const Message &message : m_window.messages)
            texts.push_back(message.text);
        return texts;
    }

private:
    CalculatorControl calculator(const scenarios::ControlName &name) const
    {
        // The lookup uses the table the form was built with, so a fixture table with extra fields
        // is addressed the same way.
        return {m_window.table().indexOf(name.name)};
    }
    static AboutControl aboutControl(const scenarios::ControlName &name)
    {
        return {kAboutWindow.indexOf(name.name)};
    }
    std::string nameOf(CalculatorControl control) const
    {
        return std::string(m_window.table().controls[control.index].name);
    }
    // Closing is deferred to here so the About window is not destroyed while its own form is still
    // handling the press.
    void settle() { m_window.settleAbout(); }

    CalculatorWindow &m_window;
};

} // namespace gelitora::forms::fake
