#pragma once

#include <QFont>
#include <QRawFont>

namespace gelitora::qt {

// The windows are drawn in "MS Sans Serif"; where the system lacks it, a Cyrillic-capable
// substitute stands in. Call once after the application object exists.
void installFontSubstitutes();

// The windows' font at the given point size at 96 dpi, held as a pixel size.
QFont classicFont(qreal pointSize, bool bold = false);

// The raw font the windows' own captions are measured and drawn in: this font, set up once per
// family, weight and style, and resized for its other pixel sizes. A QFont of a size not yet
// shown costs a fontconfig match and substitution (about 2 M instructions, the bulk of a window's
// start-up); a resized raw font keeps the rendering settings the first one was given and costs
// next to nothing. Call from the GUI thread while the application object exists.
QRawFont captionFont(const QFont &font);

} // namespace gelitora::qt
