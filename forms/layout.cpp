/*
 * Converts the tables' twips into pixels and derives from them where every piece of a window goes:
 * stroke rectangles, tab and stacking orders, window centring, the hint's place and how wrapped
 * caption lines are spaced. All pixel sizes are rounded by one rule, in scaled.
 */
#include "forms/layout.h"

#include <algorithm>
#include <cstdint>

namespace gelitora::forms {

namespace {

constexpr int kTwipsPerInch = 1440;

// a × b ÷ c to the nearest integer, a half away from zero.
int scaled(int a, int b, int c)
{
    // The 64-bit product keeps large twips times DPI from overflowing int.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = c / 2;
    // For example, 8 twips at 96 DPI gives 768 + 720 = 1488, and 1488 / 1440 = 1 pixel; 7 twips
    // gives 1392 / 1440 = 0.
    return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

int pixels(int twips, int dpi)
{
    return scaled(twips, dpi, kTwipsPerInch);
}

PixelRect pixels(const TwipsRect &rect, int dpi)
{
    return {pixels(rect.left, dpi), pixels(rect.top, dpi), pixels(rect.width, dpi),
            pixels(rect.height, dpi)};
}

PixelSize innerSize(const Window &window, int dpi)
{
    return {pixels(window.inner.width, dpi), pixels(window.inner.height, dpi)};
}

int strokeWidth(int widthPixels, int dpi)
{
    // A 50-pixel band at 144 DPI becomes 75 pixels wide.
    return std::max(1, scaled(widthPixels, dpi, kDesignDpi));
}

PixelRect strokeRect(const Line &line, int dpi)
{
    const int x1 = pixels(line.from.x, dpi);
    const int y1 = pixels(line.from.y, dpi);
    const int x2 = pixels(line.to.x, dpi);
    const int y2 = pixels(line.to.y, dpi);
    const int width = strokeWidth(line.widthPixels, dpi);
    const int before = width / 2;
    if (y1 == y2)
        return {std::min(x1, x2), y1 - before, std::abs(x2 - x1) + 1, width};
    return {x1 - before, std::min(y1, y2), width, std::abs(y2 - y1) + 1};
}

bool takesFocus(const Control &control)
{
    return control.kind == Kind::TextField || control.kind == Kind::Button;
}

std::vector<std::size_t> tabOrder(const Window &window)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < window.controls.size(); ++i)
        if (takesFocus(window.controls[i]))
            order.push_back(i);
    // The sort is stable, so controls with equal tab indices keep their table order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return window.controls[a].tabIndex < window.controls[b].tabIndex;
    });
    return order;
}

std::vector<Piece> stackingOrder(const Window &window)
{
    struct Deep {
        int depth;
        Piece piece;
    };
    std::vector<Deep> backdrop;
    for (std::size_t i = 0; i < window.controls.size(); ++i)
        if (!takesFocus(window.controls[i]))
            backdrop.push_back({window.controls[i].depth, {Piece::Of::Control, i}});
    for (std::size_t i = 0; i < window.lines.size(); ++i)
        backdrop.push_back({window.lines[i].depth, {Piece::Of::Line, i}});
    // Controls are pushed before lines, so at equal depth a label is drawn behind a line.
    std::stable_sort(backdrop.begin(), backdrop.end(),
                     [](const Deep &a, const Deep &b) { return a.depth > b.depth; });
    std::vector<Piece> order;
    for (const Deep &item : backdrop)
        order.push_back(item.piece);
    for (std::size_t i : tabOrder(window))
        order.push_back({Piece::Of::Control, i});
    return order;
}

PixelPoint centredIn(const PixelRect &area, PixelSize size)
{
    // The middle pixel of each, the lower one of two (truncating, as Qt's rectangles do).
    const auto place = [](int start, int extent, int length) {
        // For start 0 and extent 10, the middle pixel is 4; a window 4 wide then starts at 3 and
        // covers columns 3 to 6.
        const int middle = int((std::int64_t(start) * 2 + extent - 1) / 2);
        const int centred = middle - (length - 1) / 2;
        // If the window is larger than the area, the upper bound falls below start and max returns
        // start.
        return std::max(start, std::min(centred, start + extent - length));
    };
    return {place(area.left, area.width, size.width), place(area.top, area.height, size.height)};
}

PixelRect hintPlace(const Window &window, std::size_t field, PixelSize size, int dpi)
{
    const PixelRect at = pixels(window.controls[field].rect, dpi);
    const PixelSize inner = innerSize(window, dpi);
    const auto inside = [&](int left, int top) {
        left = std::max(0, std::min(left, inner.width - size.width));
        top = std::max(0, std::min(top, inner.height - size.height));
        return PixelRect{left, top, size.width, size.height};
    };
    const PixelRect candidates[] = {
        inside(at.left, at.bottom() + 1),
        inside(at.left, at.top - 1 - size.height),
        inside(at.left, inner.height - size.height),
    };
    for (const PixelRect &place : candidates) {
        bool coversAnother = false;
        for (std::size_t i = 0; i < window.controls.size() && !coversAnother; ++i)
            coversAnother = i != field && place.intersects(pixels(window.controls[i].rect, dpi));
        if (!coversAnother)
            return place;
    }
    // If every candidate covers another control, the hint goes just below the field.
    return candidates[0];
}

int linePitch(int lines, int lineHeight, int ascent, int descent, int height)
{
    if (lines < 2 || lineHeight * lines <= height)
        return lineHeight;
    // For example, three lines of 20 pixels in 50 give (50 − 20) / 2 = 15 apart, unless ascent
    // less descent is larger.
    return std::max(ascent - descent, (height - lineHeight) / (lines - 1));
}

int firstLineTop(int lines, int pitch, int lineHeight, int height, bool centred)
{
    if (!centred || lines < 1)
        return 0;
    const int used = pitch * (lines - 1) + lineHeight;
    // Lines taller than the control start at its top rather than above it.
    return std::max(0, (height - used) / 2);
}

} // namespace gelitora::forms
