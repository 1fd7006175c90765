#pragma once

// What the behaviour of a window asks of the toolkit that shows it. Each front-end implements
// these for its own controls; the behaviour never sees a toolkit type, only the controls'
// handles from the window's table.

#include "forms/window_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace gelitora::forms {

// The kinds of window: a handle of one is not a handle of the other.
struct CalculatorWindowKind;
struct AboutWindowKind;
using CalculatorControl = ControlHandle<CalculatorWindowKind>;
using AboutControl = ControlHandle<AboutWindowKind>;

// A modal box with one OK button; nothing else of the program responds until it is dismissed.
struct Message {
    enum class Icon { None, Stop };
    std::string text;
    std::string_view title;
    Icon icon = Icon::None;
    friend bool operator==(const Message &, const Message &) = default;
};

// What a key pressed in a control comes to: the control does what it always does with it, or
// nothing happens (the behaviour has dealt with it).
enum class KeyOutcome { ToControl, Consumed };

template <typename WindowKind>
class WindowView
{
public:
    using Handle = ControlHandle<WindowKind>;

    // A field's text, a label's or a button's caption, in UTF-8.
    virtual std::string text(Handle control) const = 0;
    // Sets it; for a field the caret goes to the end. Changes nothing else: the behaviour itself
    // follows up a change of the result's caption.
    virtual void setText(Handle control, std::string_view text) = 0;
    virtual void setFocus(Handle control) = 0;
    // Closes and destroys the window.
    virtual void closeWindow() = 0;

protected:
    ~WindowView() = default;
};

class CalculatorView : public WindowView<CalculatorWindowKind>
{
public:
    // The decimal separator of the user's locale.
    virtual std::string decimalSeparator() const = 0;
    // Returns when the user has dismissed it.
    virtual void showMessage(const Message &message) = 0;
    // The digit hint at `field` (placed by forms::hintPlace), shown or moved there; it never
    // takes the focus.
    virtual void showHint(Handle field, std::string_view text) = 0;
    virtual void hideHint() = 0;
    // (Re)starts the one-shot timer after which the front-end calls hintTimerFired().
    virtual void startHintTimer(int milliseconds) = 0;
    virtual void stopHintTimer() = 0;
    // Tells a screen reader, without moving the focus, that `control` now says `text`.
    virtual void announce(Handle control, std::string_view text) = 0;
    // Opens the About window, or brings the open one to the front unchanged.
    virtual void openAbout() = 0;
    // The control of this window that has the keyboard focus, if any.
    virtual std::optional<Handle> focusedControl() const = 0;
    // Restores the window if minimised, brings it (and the About window over it, if open) to the
    // front and makes it the active window.
    virtual void bringToFront() = 0;

protected:
    ~CalculatorView() = default;
};

class AboutView : public WindowView<AboutWindowKind>
{
protected:
    ~AboutView() = default;
};

} // namespace gelitora::forms
