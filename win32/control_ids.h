#pragma once

// Every control of a window gets the command id of its place in the window's table, lines after
// the controls: the windows and the test probe find a control by its table name alone.

#include "forms/window_table.h"

#include <optional>
#include <string_view>

namespace gelitora::win32 {

// Far from IDOK and IDCANCEL, which dialog navigation sends for Enter and Escape: no control
// plays those parts.
inline constexpr int kFirstControlId = 1000;

constexpr std::optional<int> controlId(const forms::Window &window, std::string_view name)
{
    int id = kFirstControlId;
    for (const forms::Control &control : window.controls) {
        if (control.name == name)
            return id;
        ++id;
    }
    for (const forms::Line &line : window.lines) {
        if (line.name == name)
            return id;
        ++id;
    }
    return std::nullopt;
}

} // namespace gelitora::win32
