#pragma once

// The About window's behaviour, written once for every front-end.

#include "forms/about_window.h"
#include "forms/keys.h"
#include "forms/view.h"

#include <string>
#include <string_view>

namespace gelitora::forms {

struct AboutRoles {
    AboutControl author; // "Автор"
    AboutControl credit; // where the credit line appears
    AboutControl ok;     // "Ок"
};

inline constexpr AboutRoles kAboutRoles = {
    .author = handle<AboutWindowKind>(kAboutWindow, "Command1"),
    .credit = handle<AboutWindowKind>(kAboutWindow, "Label4"),
    .ok = handle<AboutWindowKind>(kAboutWindow, "Command2"),
};

// "Автор: " and the author's name.
std::string creditLine(std::string_view author);

class AboutForm
{
public:
    AboutForm(AboutView &view, std::string_view author);

    const Window &table() const { return kAboutWindow; }

    // The window is shown: the focus goes to "Автор".
    void shown();
    KeyOutcome keyPressed(AboutControl control, const KeyPress &key);
    void pressed(AboutControl button);

private:
    AboutView &m_view;
    std::string m_author;
};

} // namespace gelitora::forms
