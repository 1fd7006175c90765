#pragma once

// Every control of a window gets the command id of its place in the window's table, lines after
// the controls, so a control's id says which table entry it is.

#include "forms/window_table.h"

#include <cstddef>

namespace gelitora::win32 {

// Far from IDOK and IDCANCEL, which dialog navigation sends for Enter and Escape: no control
// plays those parts.
inline constexpr int kFirstControlId = 1000;

// The calculator's digit hint, which no table holds.
inline constexpr int kHintId = 900;

constexpr int controlId(std::size_t index)
{
    return kFirstControlId + static_cast<int>(index);
}

} // namespace gelitora::win32
