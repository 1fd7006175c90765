#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <array>

// The application icon at every size, drawn from its one 64 x 64 design (gelitora.xpm), and the
// Windows ICO file that holds some of them. make_icon.cpp writes them; the icon test checks that
// the committed files are what these functions give.
namespace gelitora::icon {

inline constexpr int kDesignSize = 64;
// The sizes of the hicolor theme that software centres, menus and panels ask for.
inline constexpr std::array kThemeSizes{16, 24, 32, 48, 64, 128, 256};
// The sizes Windows asks for, and the design's own.
inline constexpr std::array kIcoSizes{16, 32, 48, 64};

// The design at `size` pixels, opaque, in at most 256 colours (Format_Indexed8); a null image
// when the design is not an opaque 64 x 64 picture of at most 256 colours. Multiples of the
// design repeat each pixel; smaller sizes average the design in linear light, but keep its
// one-pixel dark outlines dark where they run across a light area, so that the bottle, its cap
// and the drop still read at 16 pixels.
QImage drawnAt(const QImage &design, int size);

// An ICO file of the given images, in order, each 8 bits per pixel with its own palette and
// an all-opaque mask. The images must be Format_Indexed8 and at most 256 pixels wide.
QByteArray icoFile(const QList<QImage> &images);

} // namespace gelitora::icon
