// Makes the application icon's PNG and Windows ICO from its XPM source:
//   gelitora_make_icon <source.xpm> <out.png> <out.ico>
// Both keep the source's palette (at most 256 colours) and its full opacity.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

namespace {

template <typename T>
void put(QByteArray &out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

// One 8-bit palette image in an ICO file: header, directory entry, bitmap header, palette,
// pixels bottom-up, and an all-clear AND mask (every pixel opaque).
QByteArray icoFromIndexed(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const int pixelRow = (width + 3) / 4 * 4;
    const int maskRow = ((width + 31) / 32) * 4;
    constexpr int kPaletteSize = 256;
    constexpr quint32 kBitmapHeaderSize = 40;
    const quint32 imageBytes = kBitmapHeaderSize + kPaletteSize * 4 + quint32(pixelRow * height)
                               + quint32(maskRow * height);

    QByteArray out;
    put<quint16>(out, 0); // reserved
    put<quint16>(out, 1); // icon
    put<quint16>(out, 1); // one image
    out.append(char(width < 256 ? width : 0));
    out.append(char(height < 256 ? height : 0));
    out.append(char(0)); // 256 colours
    out.append(char(0));
    put<quint16>(out, 1); // planes
    put<quint16>(out, 8); // bits per pixel
    put<quint32>(out, imageBytes);
    put<quint32>(out, 6 + 16);

    put<quint32>(out, kBitmapHeaderSize);
    put<qint32>(out, width);
    put<qint32>(out, height * 2); // the pixels and the mask
    put<quint16>(out, 1);
    put<quint16>(out, 8);
    put<quint32>(out, 0); // uncompressed
    put<quint32>(out, quint32(pixelRow * height + maskRow * height));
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
        out.append(QByteArray(pixelRow - width, '\0'));
    }
    out.append(QByteArray(maskRow * height, '\0'));
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s source.xpm out.png out.ico\n", argv[0]);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull() || source.hasAlphaChannel()) {
        std::fprintf(stderr, "%s: not an opaque image\n", argv[1]);
        return 1;
    }
    const QImage indexed =
        source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (indexed.colorCount() > 256
        || indexed.convertToFormat(QImage::Format_RGB32)
               != source.convertToFormat(QImage::Format_RGB32)) {
        std::fprintf(stderr, "%s: needs more than 256 colours\n", argv[1]);
        return 1;
    }
    if (!indexed.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    QFile ico(QString::fromLocal8Bit(argv[3]));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFromIndexed(indexed)) < 0) {
        std::fprintf(stderr, "%s: cannot write\n", argv[3]);
        return 1;
    }
    return 0;
}
