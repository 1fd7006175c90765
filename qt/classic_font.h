#pragma once

#include <QFont>

namespace gelitora::qt {

// The windows are drawn in "MS Sans Serif"; where the system lacks it, a Cyrillic-capable
// substitute stands in. Call once after the application object exists.
void installFontSubstitutes();

// The windows' font at the given point size at 96 dpi, held as a pixel size.
QFont classicFont(qreal pointSize, bool bold = false);

} // namespace gelitora::qt
