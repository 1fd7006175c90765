#pragma once

// What a screen reader hears for a control: the tables' spoken names and descriptions, which
// are not the captions ("x" is read by its name in the table). The control answers WM_GETOBJECT
// with the system's own accessible object, changed only in those, and carries the same as
// annotations for UI Automation's own proxies.

#include <windows.h>

#include <string_view>

namespace gelitora::win32 {

// Empty name or description: the system's own.
void setAccessibleNames(HWND control, std::string_view name, std::string_view description);

} // namespace gelitora::win32
