/*
 * Turns the layout's rectangles and colours into GDI ones and reads the screen's DPI.
 */
#include "win32/screen_units.h"

namespace gelitora::win32 {

int systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A zero or failed reading falls back to the standard 96.
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

RECT rectOf(const forms::PixelRect &rect)
{
    return {rect.left, rect.top, rect.right(), rect.bottom()};
}

COLORREF colourRef(forms::Colour colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace gelitora::win32
