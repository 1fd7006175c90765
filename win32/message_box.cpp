/*
 * Shows a forms::Message in a modal box with one OK button; only the Stop icon gets a system icon.
 */
#include "win32/message_box.h"

#include "win32/text.h"

namespace gelitora::win32 {

void showMessage(HWND owner, const forms::Message &message)
{
    const UINT style = MB_OK | (message.icon == forms::Message::Icon::Stop ? MB_ICONSTOP : 0U);
    MessageBoxW(owner, widen(message.text).c_str(), widen(message.title).c_str(), style);
}

} // namespace gelitora::win32
