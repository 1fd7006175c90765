#pragma once

// Where things go on a screen: the tables' twips as pixels at a given DPI, line strokes, the
// front-to-back and tab orders, the placement of a window on the screen and of the digit hint
// in the calculator. Every front-end places its windows and controls by these rules.

#include "forms/window_table.h"

#include <cstddef>
#include <vector>

namespace gelitora::forms {

// The DPI the tables are drawn up for: 15 twips make a pixel.
inline constexpr int kDesignDpi = 96;

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(PixelPoint, PixelPoint) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }  // one past the last column
    constexpr int bottom() const { return top + height; } // one past the last row
    constexpr bool intersects(const PixelRect &other) const
    {
        return left < other.right() && other.left < right() && top < other.bottom()
               && other.top < bottom();
    }
    constexpr bool contains(const PixelRect &other) const
    {
        return other.left >= left && other.top >= top && other.right() <= right()
               && other.bottom() <= bottom();
    }
    friend constexpr bool operator==(const PixelRect &, const PixelRect &) = default;
};

// Twips as pixels at `dpi`, to the nearest pixel (a half away from zero).
int pixels(int twips, int dpi);
PixelRect pixels(const TwipsRect &rect, int dpi);
PixelSize innerSize(const Window &window, int dpi);

// A line's stroke width, given in pixels at the design DPI, at `dpi`; never thinner than one.
int strokeWidth(int widthPixels, int dpi);
// A horizontal or vertical line's stroke as a rectangle: centred on the segment's pixels, the
// extra pixel of an even width before the segment (above it, or left of it), as the classic
// pens draw; it covers both end points. Not clipped to the window.
PixelRect strokeRect(const Line &line, int dpi);

// Fields and buttons take the focus, in the order of their tab indices; labels keep theirs only
// to fill the numbering.
bool takesFocus(const Control &control);
std::vector<std::size_t> tabOrder(const Window &window);

// One item of a window, a control or a line, by its place in the table.
struct Piece {
    enum class Of { Control, Line } of = Of::Control;
    std::size_t index = 0;
    friend constexpr bool operator==(Piece, Piece) = default;
};
// Back to front: labels and lines by depth (deepest first), then the fields and buttons, which
// lie in front of all of them, in tab order.
std::vector<Piece> stackingOrder(const Window &window);

// A window of `size` in the middle of `area` (a screen's area less its panels), kept inside it;
// one larger than the area starts at the area's left or top edge.
PixelPoint centredIn(const PixelRect &area, PixelSize size);

// Where the digit hint of `size` goes for the field at `field`, in the window's pixels: just
// below the field, else just above it, else along the window's bottom edge under it, whichever
// first covers no other control; kept inside the window.
PixelRect hintPlace(const Window &window, std::size_t field, PixelSize size, int dpi);

// How far apart the lines of a wrapped caption are, in a control `height` pixels tall: the font's
// line height where they all fit, else closer, so that the last line stays inside the control,
// but never closer than the letters above the baseline need (ascent less descent).
int linePitch(int lines, int lineHeight, int ascent, int descent, int height);
// Where the first line starts: at the top, or (a button's caption) in the middle of the height
// that the lines leave free.
int firstLineTop(int lines, int pitch, int lineHeight, int height, bool centred);

} // namespace gelitora::forms
