#include "resources/icon/icon_art.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace gelitora::icon {

namespace {

// sRGB and linear light, per channel.
double linear(int channel)
{
    const double s = channel / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

int encoded(double light)
{
    light = std::clamp(light, 0.0, 1.0);
    const double s = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    return int(std::lround(s * 255));
}

struct Light {
    double r = 0, g = 0, b = 0;

    void add(const Light &other, double weight)
    {
        r += other.r * weight;
        g += other.g * weight;
        b += other.b * weight;
    }
    Light scaled(double factor) const { return {r * factor, g * factor, b * factor}; }
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
    QRgb rgb() const { return qRgb(encoded(r), encoded(g), encoded(b)); }
};

Light lightOf(QRgb pixel)
{
    return {linear(qRed(pixel)), linear(qGreen(pixel)), linear(qBlue(pixel))};
}

// Within this much luminance of the darkest design pixel under an output pixel, a design pixel
// counts as outline.
constexpr double kOutlineTolerance = 0.02;
// An outline is kept only across an area at least this light (a cap or a drop has its own
// colour, which plain averaging keeps).
constexpr double kLightArea = 0.25;
// How much of an outline's weight survives: 1 would keep a one-pixel line fully dark at every
// size, and thicken it where it falls across two output pixels.
constexpr double kOutlineStrength = 0.75;

QImage reduced(const QImage &design, int size)
{
    const double step = double(kDesignSize) / size; // design pixels per output pixel
    QImage out(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double left = x * step, right = (x + 1) * step;
            const double top = y * step, bottom = (y + 1) * step;
            struct Covered {
                Light light;
                double weight;
            };
            QList<Covered> covered;
            Light average;
            double darkest = 1;
            for (int dy = int(top); dy < int(std::ceil(bottom)); ++dy)
                for (int dx = int(left); dx < int(std::ceil(right)); ++dx) {
                    const double weight =
                        (std::min(right, dx + 1.0) - std::max(left, double(dx)))
                        * (std::min(bottom, dy + 1.0) - std::max(top, double(dy)));
                    if (weight <= 0)
                        continue;
                    const Light light = lightOf(design.pixel(dx, dy));
                    covered.append({light, weight});
                    average.add(light, weight);
                    darkest = std::min(darkest, light.luminance());
                }
            const double area = step * step;
            average = average.scaled(1 / area);

            Light outline, rest;
            double outlineWeight = 0, restWeight = 0;
            for (const Covered &c : covered) {
                if (c.light.luminance() <= darkest + kOutlineTolerance) {
                    outline.add(c.light, c.weight);
                    outlineWeight += c.weight;
                } else {
                    rest.add(c.light, c.weight);
                    restWeight += c.weight;
                }
            }
            Light result = average;
            if (outlineWeight > 0 && restWeight > 0
                && rest.scaled(1 / restWeight).luminance() > kLightArea) {
                // A line one design pixel wide weighs as if it were one output pixel wide.
                const double kept = std::min(1.0, outlineWeight / area * step * kOutlineStrength);
                result = outline.scaled(kept / outlineWeight);
                result.add(rest, (1 - kept) / restWeight);
            }
            out.setPixel(x, y, result.rgb());
        }
    return out;
}

QImage indexed(const QImage &image)
{
    const QImage converted =
        image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (converted.colorCount() > 256
        || converted.convertToFormat(QImage::Format_RGB32)
               != image.convertToFormat(QImage::Format_RGB32))
        return {};
    return converted;
}

template <typename T>
void put(QByteArray &out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

constexpr int kPaletteSize = 256;
constexpr quint32 kBitmapHeaderSize = 40;

int pixelRowBytes(int width)
{
    return (width + 3) / 4 * 4;
}

int maskRowBytes(int width)
{
    return (width + 31) / 32 * 4;
}

quint32 bitmapBytes(const QImage &image)
{
    return kBitmapHeaderSize + kPaletteSize * 4
           + quint32((pixelRowBytes(image.width()) + maskRowBytes(image.width())) * image.height());
}

// One image's bitmap: header, palette, pixels bottom-up, and an all-clear AND mask.
QByteArray bitmap(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    QByteArray out;
    put<quint32>(out, kBitmapHeaderSize);
    put<qint32>(out, width);
    put<qint32>(out, height * 2); // the pixels and the mask
    put<quint16>(out, 1);
    put<quint16>(out, 8);
    put<quint32>(out, 0); // uncompressed
    put<quint32>(out, quint32((pixelRowBytes(width) + maskRowBytes(width)) * height));
    put<qint32>(out, 0);
    put<qint32>(out, 0);
    put<quint32>(out, kPaletteSize);
    put<quint32>(out, 0);

    const QList<QRgb> palette = image.colorTable();
    for (int i = 0; i < kPaletteSize; ++i) {
        const QRgb colour = i < palette.size() ? palette.at(i) : 0;
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }
    for (int y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), width);
        out.append(QByteArray(pixelRowBytes(width) - width, '\0'));
    }
    out.append(QByteArray(maskRowBytes(width) * height, '\0'));
    return out;
}

} // namespace

QImage drawnAt(const QImage &design, int size)
{
    if (design.isNull() || design.size() != QSize(kDesignSize, kDesignSize)
        || design.hasAlphaChannel() || size <= 0)
        return {};
    const QImage own = indexed(design); // keeps the design's palette where it has one
    if (own.isNull())
        return {};
    if (size == kDesignSize)
        return own;
    const QImage source = design.convertToFormat(QImage::Format_RGB32);
    if (size % kDesignSize == 0) // pixel-exact: each design pixel becomes a square
        return indexed(source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return indexed(reduced(source, size));
}

QByteArray icoFile(const QList<QImage> &images)
{
    QByteArray out;
    put<quint16>(out, 0); // reserved
    put<quint16>(out, 1); // icon
    put<quint16>(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage &image : images) {
        out.append(char(image.width() < 256 ? image.width() : 0));
        out.append(char(image.height() < 256 ? image.height() : 0));
        out.append(char(0)); // 256 colours
        out.append(char(0));
        put<quint16>(out, 1); // planes
        put<quint16>(out, 8); // bits per pixel
        put<quint32>(out, bitmapBytes(image));
        put<quint32>(out, offset);
        offset += bitmapBytes(image);
    }
    for (const QImage &image : images)
        out.append(bitmap(image));
    return out;
}

} // namespace gelitora::icon
