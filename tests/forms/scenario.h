#pragma once

// Runs the rows of scenario_rows.h against one front-end: the front-end's test supplies a
// driver that performs each step on its real windows and reads them back. Standard C++ only.

#include "tests/core/rows/row_text.h"
#include "tests/forms/scenario_rows.h"

#include <string>
#include <string_view>
#include <vector>

namespace gelitora::forms::scenarios {

// A control as the rows name it: "Text1" in the calculator, "Form2.Command1" in the About window.
struct ControlName {
    bool about = false;
    std::string name;
    std::string str() const { return about ? "Form2." + name : name; }
    friend bool operator==(const ControlName &, const ControlName &) = default;
};

inline ControlName controlName(std::string_view written)
{
    constexpr std::string_view aboutPrefix = "Form2.";
    if (written.substr(0, aboutPrefix.size()) == aboutPrefix)
        return {true, std::string(written.substr(aboutPrefix.size()))};
    return {false, std::string(written)};
}

// What a front-end's test does and reads. Texts are UTF-8.
class Driver
{
public:
    virtual ~Driver() = default;

    // Types `text` character by character into the field, focusing it first if needed.
    virtual void type(const ControlName &field, std::string_view text) = 0;
    // Presses a named key (see scenario_rows.h) with `control` focused, focusing it first.
    virtual void key(const ControlName &control, std::string_view key) = 0;
    virtual void paste(const ControlName &field, std::string_view text) = 0;
    virtual void commit(const ControlName &field, std::string_view text) = 0;
    virtual void click(const ControlName &control) = 0;
    virtual void focus(const ControlName &control) = 0;
    virtual void wait(int milliseconds) = 0;
    virtual void clear(const ControlName &field) = 0;

    // Empty when the control does not exist (the About window closed).
    virtual std::string text(const ControlName &control) = 0;
    // The field the hint is shown at, or "none".
    virtual std::string hint() = 0;
    // The control with the keyboard focus, as the rows name it, or "none".
    virtual std::string focused() = 0;
    virtual bool aboutOpen() = 0;
    // The texts of the message boxes shown (and dismissed with OK) so far.
    virtual std::vector<std::string> messages() = 0;
};

namespace detail {

inline std::string_view trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

inline std::vector<std::string_view> split(std::string_view text, char at)
{
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const auto end = text.find(at);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// "verb rest": the verb, then the rest after one space (a typed text may hold spaces of its own).
inline std::pair<std::string_view, std::string_view> word(std::string_view text)
{
    const auto space = text.find(' ');
    if (space == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

inline std::string join(const std::vector<std::string> &texts, char with)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined.push_back(with);
        joined += texts[i];
    }
    return joined;
}

} // namespace detail

// Performs the row's steps; returns one line for each expectation that does not hold (empty:
// the row passes). `separator` is the front-end's decimal separator, `credit` its credit line.
inline std::vector<std::string> run(Driver &driver, const Scenario &row, std::string_view separator,
                                    std::string_view credit)
{
    using namespace detail;
    const auto adapted = [&](std::string_view text) {
        return core::rows::adapt(std::string(text), separator);
    };
    std::vector<std::string> failures;
    for (std::string_view step : split(row.steps, ';')) {
        // Only the leading space goes: a typed text may end in spaces of its own.
        while (!step.empty() && step.front() == ' ')
            step.remove_prefix(1);
        if (step.empty())
            continue;
        const auto [verb, rest] = word(step);
        const auto [target, argument] = word(rest);
        const ControlName control = controlName(target);
        if (verb == "type")
            driver.type(control, argument);
        else if (verb == "key")
            driver.key(control, trim(argument));
        else if (verb == "paste")
            driver.paste(control, adapted(argument));
        else if (verb == "commit")
            driver.commit(control, adapted(argument));
        else if (verb == "click")
            driver.click(control);
        else if (verb == "focus")
            driver.focus(control);
        else if (verb == "wait")
            driver.wait(std::stoi(std::string(trim(rest))));
        else if (verb == "clear")
            driver.clear(control);
        else
            failures.push_back("unknown step: " + std::string(step));
    }

    for (std::string_view expectation : split(row.expect, ';')) {
        expectation = trim(expectation);
        if (expectation.empty())
            continue;
        const auto equals = expectation.find('=');
        const std::string_view what = expectation.substr(0, equals);
        const std::string_view written = expectation.substr(equals + 1);
        const bool isText =
            what != "hint" && what != "focus" && what != "about" && what != "messages";
        // Only the texts of controls follow the separator; the messages are the core's own.
        std::string wanted = isText ? adapted(written) : std::string(written);
        if (wanted == "{credit}")
            wanted = std::string(credit);
        std::string seen;
        if (what == "hint")
            seen = driver.hint();
        else if (what == "focus")
            seen = driver.focused();
        else if (what == "about")
            seen = driver.aboutOpen() ? "open" : "closed";
        else if (what == "messages")
            seen = join(driver.messages(), '|');
        else
            seen = driver.text(controlName(what));
        if (seen != wanted)
            failures.push_back(std::string(what) + ": expected \"" + wanted + "\", got \"" + seen
                               + "\"");
    }
    return failures;
}

} // namespace gelitora::forms::scenarios
