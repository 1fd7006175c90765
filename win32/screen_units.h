#pragma once

// The screen as this front-end meets it; the tables' twips become pixels by forms/layout.h.

#include "forms/layout.h"

#include <windows.h>

namespace gelitora::win32 {

// The system DPI (the program declares itself DPI-aware, so this is the real one).
int systemDpi();

RECT rectOf(const forms::PixelRect &rect);

COLORREF colourRef(forms::Colour colour);

} // namespace gelitora::win32
