#pragma once

#include <QPoint>
#include <QRect>

namespace gelitora::qt {

// The window's layout is drawn up in twips; 15 twips make one device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

constexpr QPoint twipsToPixels(int left, int top)
{
    return {twipsToPixels(left), twipsToPixels(top)};
}

constexpr QRect twipsToPixels(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace gelitora::qt
