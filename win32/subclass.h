#pragma once

// A standard control's messages passed through handlers of the program's own first, as the
// system's SetWindowSubclass does, with the same contract: the newest handler runs first and
// passes a message on with defSubclass; a handler may remove itself while it runs (on
// WM_NCDESTROY, say). The system keeps each control's list in a window property, which Wine keeps
// in its server: a round trip on every message to every control, some 250 of them before the
// calculator is first drawn. This list lives in the process.

#include <windows.h>

#include <optional>

namespace gelitora::win32 {

// A handler: the message, and the id and data it was added with.
using SubclassHandler = LRESULT(CALLBACK *)(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam, UINT_PTR id, DWORD_PTR data);

// Adds the handler, or gives it new data if it is there already.
void setSubclass(HWND control, SubclassHandler handler, UINT_PTR id, DWORD_PTR data);
// The data the handler was added with; nothing if it is not there.
std::optional<DWORD_PTR> getSubclass(HWND control, SubclassHandler handler, UINT_PTR id);
void removeSubclass(HWND control, SubclassHandler handler, UINT_PTR id);
// Passes a message on to the next older handler, at last to the control's own procedure.
LRESULT defSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace gelitora::win32
