#pragma once

// The tables measure in twips and points; the screen in pixels at the system's DPI.

#include "forms/window_table.h"

#include <windows.h>

namespace gelitora::win32 {

// The system DPI (the program declares itself DPI-aware, so this is the real one).
int systemDpi();

int twipsToPixels(int twips, int dpi);
RECT twipsToPixels(const forms::TwipsRect &rect, int dpi);

// A line's stroke as a rectangle: centred on the segment, an even width's extra pixel after it.
RECT strokeRect(const forms::Line &line, int dpi);

COLORREF colourRef(forms::Colour colour);

} // namespace gelitora::win32
