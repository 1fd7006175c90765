/*
 * Drives the About window through an AboutView: shown focuses the first entry of the window's tab
 * order, keyPressed lets a button key press the button, be swallowed or pass on, and pressed
 * writes the credit line or closes the window.
 */
#include "forms/about_form.h"

#include "forms/layout.h"
#include "forms/texts.h"

namespace gelitora::forms {

std::string creditLine(std::string_view author)
{
    std::string line(kCreditPrefix);
    line += author;
    return line;
}

AboutForm::AboutForm(AboutView &view, std::string_view author)
    : m_view(view)
    , m_author(author)
{}

void AboutForm::shown()
{
    const std::vector<std::size_t> order = tabOrder(kAboutWindow);
    // An empty tab order leaves the focus where it was.
    if (!order.empty())
        m_view.setFocus({order.front()});
}

KeyOutcome AboutForm::keyPressed(AboutControl control, const KeyPress &key)
{
    // Keys on labels always go to the control; only buttons are judged.
    if (kAboutWindow.controls[control.index].kind != Kind::Button)
        return KeyOutcome::ToControl;
    switch (judgeButtonKey(key)) {
    case ButtonKey::Press:
        pressed(control);
        return KeyOutcome::Consumed;
    case ButtonKey::Ignore:
        return KeyOutcome::Consumed;
    case ButtonKey::Native:
        return KeyOutcome::ToControl;
    }
    return KeyOutcome::ToControl;
}

void AboutForm::pressed(AboutControl button)
{
    if (button == kAboutRoles.author)
        m_view.setText(kAboutRoles.credit, creditLine(m_author));
    else if (button == kAboutRoles.ok)
        m_view.closeWindow();
}

} // namespace gelitora::forms
