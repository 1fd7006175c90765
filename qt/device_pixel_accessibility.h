#pragma once

namespace gelitora::qt {

// Makes the places the accessibility bus reports for the program's widgets (extents, the
// control at a point, a character's box) the screen's own pixels. Qt gives an assistive tool
// its scaled pixels: at a scale factor of 2 a magnifier or a screen reader's mouse review would
// point at half the distance from the screen's corner, at half the size. Call once, after the
// application object exists (so that this comes before Qt's own widget interfaces).
void installDevicePixelAccessibility();

} // namespace gelitora::qt
