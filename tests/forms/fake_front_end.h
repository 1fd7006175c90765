/*
 * Implements the calculator and About views in memory for the behaviour forms. Each window keeps
 * one string per control of its table; the calculator also keeps a byte caret per control, a focus
 * and a millisecond clock, and records messages, hints and announcements. The driver feeds user
 * input into CalculatorWindow, which asks the CalculatorForm first and applies the toolkit default
 * when the form lets the input through. The form's replies come back through the view overrides.
 * The calculator owns the About window, creates it on openAbout and destroys it only in
 * settleAbout, after its form has asked to close.
 */
#pragma once

// A stand-in front-end for the behaviour layer: windows as plain texts, a caret per field, a
// focus, a clock for the hint's timer, message boxes recorded and dismissed at once. It does
// what every toolkit does on its own (a key that reaches a field edits it; Space on a button
// clicks it; Tab moves the focus), so the rows run against the behaviour alone.

#include "forms/about_form.h"
#include "forms/calculator_form.h"
#include "forms/layout.h"
#include "tests/forms/scenario.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gelitora::forms::fake {

// A key as the rows name it ("Enter", "Ctrl+V").
KeyPress namedKey(std::string_view name);

class AboutWindow final : public AboutView
{
public:
    // The form is built over this window before the texts exist, so shown() runs in the body, once
    // every control has its caption.
    explicit AboutWindow(std::string_view author, std::function<void()> closed)
        : m_form(*this, author)
        , m_closed(std::move(closed))
    {
        for (const Control &control : kAboutWindow.controls)
            m_texts.push_back(std::string(control.caption));
        m_form.shown();
    }

    AboutForm &form() { return m_form; }
    std::string text(AboutControl control) const override { return m_texts[control.index]; }
    void setText(AboutControl control, std::string_view text) override
    {
        m_texts[control.index] = std::string(text);
    }
    void setFocus(AboutControl control) override { focus = control; }
    // Only reports the request; the owner destroys the window later, in settleAbout.
    void closeWindow() override { m_closed(); }

    // Public so the driver can move the focus directly, with no notice to the form.
    std::optional<AboutControl> focus;

private:
    AboutForm m_form;
    std::function<void()> m_closed;
    std::vector<std::string> m_texts;
};

class CalculatorWindow final : public CalculatorView
{
public:
    // m_separator is declared before m_form, so decimalSeparator already answers while the form is
    // being constructed.
    explicit CalculatorWindow(std::string separator, const Window &table = kCalculatorWindow,
                              const CalculatorRoles &roles = kCalculatorRoles)
        : m_separator(std::move(separator))
        , m_form(*this, table, roles)
    {
        for (const Control &control : table.controls) {
            m_texts.push_back(std::string(control.caption));
            // Each caret starts at the end of its caption, as after setText.
            m_carets.push_back(control.caption.size());
        }
        m_form.shown();
    }

    CalculatorForm &form() { return m_form; }
    const Window &table() const { return m_form.table(); }

    // CalculatorView
    std::string text(CalculatorControl control) const override { return m_texts[control.index]; }
    void setText(CalculatorControl control, std::string_view text) override
    {
        m_texts[control.index] = std::string(text);
        // Setting a text puts the caret at its end and, unlike insert, sends no fieldEdited.
        m_carets[control.index] = text.size();
    }
    void setFocus(CalculatorControl control) override { moveFocus(control); }
    void closeWindow() override { closed = true; }
    std::string decimalSeparator() const override { return m_separator; }
    void showMessage(const Message &message) override { messages.push_back(message); }
    void showHint(CalculatorControl field, std::string_view text) override
    {
        hintAt = field;
        hintText = std::string(text);
    }
    void hideHint() override { hintAt.reset(); }
    // A new start replaces any pending deadline, so each call restarts the timer from the current
    // time.
    void startHintTimer(int milliseconds) override { m_hintDeadline = m_now + milliseconds; }
    void stopHintTimer() override { m_hintDeadline.reset(); }
    void announce(CalculatorControl control, std::string_view text) override
    {
        announcements.push_back({control, std::string(text)});
    }
    void openAbout() override
    {
        // A second call leaves the open window as it is, while aboutRaised counts every call.
        if (!about)
            about = std::make_unique<AboutWindow>("the Gelitora developers",
                                                  [this] { m_aboutClosing = true; });
        ++aboutRaised;
    }
    std::optional<CalculatorControl> focusedControl() const override { return focus; }
    void bringToFront() override { ++broughtToFront; }

    // What a toolkit does with the user's input, the behaviour asked first.
    void moveFocus(CalculatorControl control)
    {
        // focusLeft is sent only for a real change; refocusing the focused control is silent. The
        // form's own setFocus requests come through here as well.
        if (focus && *focus != control)
            m_form.focusLeft(*focus);
        focus = control;
    }
    void typeCharacter(CalculatorControl field, char32_t character, std::string_view utf8)
    {
        moveFocus(field);
        const KeyPress key{character == U' ' ? KeyKind::Space : KeyKind::Character, character};
        // The UTF-8 bytes go in only when the form hands the key to the control, so dropped
        // characters never reach the text.
        if (m_form.keyPressed(field, key) == KeyOutcome::ToControl)
            insert(field, utf8);
    }
    void pressKey(CalculatorControl control, std::string_view name);
    void paste(CalculatorControl field, std::string_view text)
    {
        moveFocus(field);
        // Pasting skips keyPressed entirely, so the text goes in unfiltered.
        insert(field, text);
    }
    void commit(CalculatorControl field, std::string_view text)
    {
        moveFocus(field);
        // The form decides what part of the committed text is inserted.
        insert(field, m_form.textCommitted(field, text));
    }
    void click(CalculatorControl control)
    {
        moveFocus(control);
        // Clicking a field only focuses it.
        if (table().controls[control.index].kind == Kind::Button)
            m_form.pressed(control);
    }
    void advance(int milliseconds)
    {
        m_now += milliseconds;
        // Fires once when the clock reaches the deadline. With a start of 5000 at time 0,
        // advance(4999) does nothing and a further advance(1) fires. The deadline is cleared
        // before the call, so a timer restarted inside hintTimerFired survives.
        if (m_hintDeadline && m_now >= *m_hintDeadline) {
            m_hintDeadline.reset();
            m_form.hintTimerFired();
        }
    }
    // The About window's "Ок" closes it; the calculator hears of it afterwards.
    void settleAbout()
    {
        if (m_aboutClosing) {
            m_aboutClosing = false;
            about.reset();
            // The form hears of the close only after the About window is gone, so aboutOpen
            // already reads false.
            m_form.aboutClosed();
        }
    }

    std::vector<Message> messages;
    std::optional<CalculatorControl> focus;
    std::optional<CalculatorControl> hintAt;
    std::string hintText;
    struct Announcement {
        CalculatorControl control;
        std::string text;
    };
    std::vector<Announcement> announcements;
    std::unique_ptr<AboutWindow> about;
    int aboutRaised = 0;
    int broughtToFront = 0;
    bool closed = false;

private:
    void insert(CalculatorControl field, std::string_view text)
    {
        std::string &value = m_texts[field.index];
        std::size_t &caret = m_carets[field.index];
        value.insert(caret, text);
        caret += text.size();
        // An empty insertion, such as an empty paste or commit, leaves the form unnotified.
        if (!text.empty())
            m_form.fieldEdited(field);
    }

    std::string m_separator;
    CalculatorForm m_form;
    std::vector<std::string> m_texts;
    std::vector<std::size_t> m_carets; // in bytes: the fields hold digits and pasted ASCII
    int m_now = 0;
    std::optional<int> m_hintDeadline;
    bool m_aboutClosing = false;
};

} // namespace gelitora::forms::fake
