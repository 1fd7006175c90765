#include "win32/screen_units.h"

#include <algorithm>

namespace gelitora::win32 {

namespace {

constexpr int kTwipsPerInch = 1440;

} // namespace

int systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int twipsToPixels(int twips, int dpi)
{
    return MulDiv(twips, dpi, kTwipsPerInch);
}

RECT twipsToPixels(const forms::TwipsRect &rect, int dpi)
{
    const int left = twipsToPixels(rect.left, dpi);
    const int top = twipsToPixels(rect.top, dpi);
    return {left, top, left + twipsToPixels(rect.width, dpi),
            top + twipsToPixels(rect.height, dpi)};
}

RECT strokeRect(const forms::Line &line, int dpi)
{
    const int x1 = twipsToPixels(line.from.x, dpi);
    const int y1 = twipsToPixels(line.from.y, dpi);
    const int x2 = twipsToPixels(line.to.x, dpi);
    const int y2 = twipsToPixels(line.to.y, dpi);
    const int width = MulDiv(line.widthPixels, dpi, USER_DEFAULT_SCREEN_DPI);
    const int before = width / 2;
    if (y1 == y2)
        return {std::min(x1, x2), y1 - before, std::max(x1, x2) + 1, y1 - before + width};
    return {x1 - before, std::min(y1, y2), x1 - before + width, std::max(y1, y2) + 1};
}

COLORREF colourRef(forms::Colour colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace gelitora::win32
