/*
 * Checks that every shipped form of the application icon comes from one design. The program's own
 * icon must match the XPM design, and each hicolor PNG must match what `drawnAt` makes of the
 * design at that size. The ICO must be byte for byte what `icoFile` writes from those drawings.
 * The ICO is also parsed here by hand, directory entry then bitmap header, palette, pixels and
 * mask, so that each picture inside it can be checked against the PNG of the same size. The file
 * readers below all take their paths from the `GELITORA_ICON_DIR` macro.
 */
#include "qt/classic_look.h"
#include "resources/icon/icon_art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace gelitora::icon;

// The application icon as the program shows it (built from its XPM design), the theme PNGs the
// desktop shows at every size, and the Windows ICO: all are the icon tool's drawings of the one
// design (committed files that are stale fail here), at the sizes asked for, and readable.
class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void programIconIsOpaque64x64WithAtMost256Colours();
    void themeHoldsExactlyTheSizes();
    void themePngIsTheToolsDrawing_data();
    void themePngIsTheToolsDrawing();
    void largeSizesRepeatEachPixel_data();
    void largeSizesRepeatEachPixel();
    void smallSizesKeepTheDesignsParts_data();
    void smallSizesKeepTheDesignsParts();
    void icoIsTheToolsOutput();
    void icoHoldsTheSizesWindowsAsksFor();
};

namespace {

// Yields a null image unless the icon offers exactly one size, so a multi-size or empty icon fails
// the callers' null check rather than being compared at an arbitrary size.
QImage programIcon()
{
    const QIcon icon = gelitora::qt::applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.size() == 1 ? icon.pixmap(sizes.first()).toImage() : QImage();
}

QImage design()
{
    return QImage(QStringLiteral(GELITORA_ICON_DIR "/gelitora.xpm"));
}

QString themePath(int size)
{
    return QStringLiteral(GELITORA_ICON_DIR "/hicolor/%1x%1.png").arg(size);
}

QByteArray icoBytes()
{
    QFile file(QStringLiteral(GELITORA_ICON_DIR "/gelitora.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a little-endian 16-bit value, low byte first: the bytes 0x34 0x12 give 0x1234.
quint16 word(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data.at(at)) | quint8(data.at(at + 1)) << 8);
}

quint32 dword(const QByteArray &data, qsizetype at)
{
    // Two little-endian words make a 32-bit value, the word at `at + 2` supplying the high half.
    return word(data, at) | quint32(word(data, at + 2)) << 16;
}

QImage rgb(const QImage &image)
{
    // Brings every image to one pixel format before comparison, so an Indexed8 PNG and an RGB32
    // drawing compare by their colours alone.
    return image.convertToFormat(QImage::Format_RGB32);
}

// WCAG relative luminance and contrast ratio: 3 to 1 is the least a graphical object needs
// against what is next to it to be made out.
double relativeLuminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double s = channel / 255.0;
        // The sRGB transfer curve undone: small values are linear, the rest follow the 2.4 power
        // law.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
           + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The ratio runs from 1 for equal colours up to 21, since white against black gives (1 + 0.05)
    // / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Scans row by row and returns at the first pixel that passes, so one match is enough.
template <typename Test>
bool anyPixel(const QImage &image, Test test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// One picture as the ICO stores it, rebuilt as an image.
struct IcoPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QImage image;
    bool maskOpaque = false;
    QString error;
};

// The ICO directory starts after a 6-byte file header with 16 bytes per entry, and `index` is not
// checked against the entry count. In each entry, a width or height byte of 0 stands for 256.
IcoPicture icoPicture(const QByteArray &ico, int index)
{
    IcoPicture picture;
    const qsizetype entry = 6 + 16 * index;
    picture.width = quint8(ico.at(entry)) ? quint8(ico.at(entry)) : 256;
    picture.height = quint8(ico.at(entry + 1)) ? quint8(ico.at(entry + 1)) : 256;
    picture.bitsPerPixel = word(ico, entry + 6);
    const quint32 size = dword(ico, entry + 8);
    // The offset of this picture's bitmap data from the start of the file.
    const qsizetype header = dword(ico, entry + 12);
    // Without this check, the reads below could run past the end of the file.
    if (header + qsizetype(size) > ico.size()) {
        picture.error = QStringLiteral("picture %1 runs past the file").arg(index);
        return picture;
    }
    const int width = picture.width;
    const int height = picture.height;
    // Accepts only a 40-byte BITMAPINFOHEADER whose width matches the entry and whose height is
    // doubled, because the image and its mask are stacked. It must also use 8 bits per pixel and
    // no compression.
    if (dword(ico, header) != 40 || qint32(dword(ico, header + 4)) != width
        || qint32(dword(ico, header + 8)) != 2 * height || word(ico, header + 14) != 8
        || dword(ico, header + 16) != 0) {
        picture.error = QStringLiteral("picture %1: not an uncompressed 8-bit bitmap").arg(index);
        return picture;
    }
    // A used-colour count of 0 means the full 256-entry palette.
    const quint32 paletteSize = dword(ico, header + 32) ? dword(ico, header + 32) : 256;
    const qsizetype palette = header + 40;
    const qsizetype pixels = palette + paletteSize * 4;
    // Pixel rows are padded to a multiple of 4 bytes: a width of 10 gives 12 bytes and a width of
    // 16 gives 16.
    const int pixelRow = (width + 3) / 4 * 4;
    // The mask holds 1 bit per pixel, padded to 32 bits per row: widths 16 and 32 take 4 bytes,
    // and 48 takes 8.
    const int maskRow = (width + 31) / 32 * 4;
    const qsizetype mask = pixels + qsizetype(pixelRow) * height;
    // The palette, pixels and mask must fill the picture's stated size exactly, with nothing left
    // over or missing.
    if (mask + qsizetype(maskRow) * height != header + qsizetype(size)) {
        picture.error = QStringLiteral("picture %1: sizes do not add up").arg(index);
        return picture;
    }
    // An AND mask whose bits are all zero leaves every pixel opaque.
    picture.maskOpaque = ico.mid(mask, maskRow * height).count('\0') == maskRow * height;
    picture.image = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bitmap rows are stored bottom-up, so image row `y` comes from stored row `height - 1
            // - y`.
            const auto at = quint8(ico.at(pixels + qsizetype(height - 1 - y) * pixelRow + x));
            const qsizetype colour = palette + at * 4;
            // Palette entries are stored blue, green, red, then a reserved byte.
            picture.image.setPixel(x, y,
                                   qRgb(quint8(ico.at(colour + 2)), quint8(ico.at(colour + 1)),
                                        quint8(ico.at(colour))));
        }
    return picture;
}

} // namespace

void TestIcon::programIconIsOpaque64x64WithAtMost256Colours()
{
    const QImage icon = programIcon();
    QVERIFY2(!icon.isNull(), "the program's icon holds no single 64 x 64 picture");
    QCOMPARE(icon.size(), QSize(kDesignSize, kDesignSize));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // Every pixel must be fully opaque.
            QCOMPARE(qAlpha(pixel), 255);
            colours.insert(pixel);
        }
    QVERIFY(colours.size() <= 256);
    QVERIFY2(colours.size() > 2, "a picture, not a plain square");
    // The program's icon is the XPM design itself, pixel for pixel.
    QCOMPARE(rgb(design()), rgb(icon));
}

void TestIcon::themeHoldsExactlyTheSizes()
{
    QStringList expected;
    for (const int size : kThemeSizes)
        expected.append(QStringLiteral("%1x%1.png").arg(size));
    QStringList found = QDir(QStringLiteral(GELITORA_ICON_DIR "/hicolor")).entryList(QDir::Files);
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);
    // The design's own size must be one of the theme sizes, so that the theme includes an undrawn
    // copy of the design.
    QVERIFY(std::find(kThemeSizes.begin(), kThemeSizes.end(), kDesignSize) != kThemeSizes.end());
}

void TestIcon::themePngIsTheToolsDrawing_data()
{
    QTest::addColumn<int>("size");
    for (const int size : kThemeSizes)
        QTest::addRow("%dx%d", size, size) << size;
}

void TestIcon::themePngIsTheToolsDrawing()
{
    QFETCH(int, size);
    const QImage png(themePath(size));
    QVERIFY2(!png.isNull(), qPrintable(themePath(size)));
    QCOMPARE(png.size(), QSize(size, size));
    QCOMPARE(png.format(), QImage::Format_Indexed8);
    QVERIFY(png.colorCount() <= 256);
    QVERIFY(!png.hasAlphaChannel());
    const QImage drawn = drawnAt(design(), size);
    QVERIFY(!drawn.isNull());
    // A stale PNG (design or tool changed, PNG not redrawn) fails here.
    QCOMPARE(rgb(png), rgb(drawn));
}

void TestIcon::largeSizesRepeatEachPixel_data()
{
    QTest::addColumn<int>("size");
    for (const int size : kThemeSizes)
        if (size >= kDesignSize)
            QTest::addRow("%dx%d", size, size) << size;
}

void TestIcon::largeSizesRepeatEachPixel()
{
    QFETCH(int, size);
    // Large sizes must be whole multiples of the design size. For example, if `factor` is 2, pixel
    // (5, 7) must equal design pixel (2, 3).
    QCOMPARE(size % kDesignSize, 0);
    const int factor = size / kDesignSize;
    const QImage source = rgb(design());
    const QImage large = rgb(QImage(themePath(size)));
    QCOMPARE(large.size(), QSize(size, size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (large.pixel(x, y) != source.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is not design pixel %3,%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(x / factor)
                                     .arg(y / factor)));
}

void TestIcon::smallSizesKeepTheDesignsParts_data()
{
    QTest::addColumn<int>("size");
    for (const int size : kThemeSizes)
        if (size < kDesignSize)
            QTest::addRow("%dx%d", size, size) << size;
}

void TestIcon::smallSizesKeepTheDesignsParts()
{
    // The design's parts: the light ground, the bottle's dark outline, the red cap and the blue
    // drop. Each must still be there, and the outline must stand out from the ground, for the
    // icon to read as a bottle and a drop.
    QFETCH(int, size);
    const QImage small = rgb(QImage(themePath(size)));
    const QRgb ground = rgb(design()).pixel(0, 0);
    // The test depends on the design's top-left pixel being this exact ground colour.
    QCOMPARE(ground, qRgb(0xFF, 0xFF, 0xBB));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(small.pixel(corner), ground);
    // The bar of 7 to 1 is stricter than the 3 to 1 minimum for graphics, so only a truly dark
    // outline pixel passes.
    QVERIFY2(anyPixel(small, [&](QRgb c) { return contrast(c, ground) >= 7; }),
             "nothing dark: the outline is gone");
    QVERIFY2(anyPixel(small,
                      [](QRgb c) {
                          // Counts as red when red is at least 128 and green and blue are each at
                          // most a third of it.
                          return qRed(c) >= 128 && qGreen(c) * 3 <= qRed(c)
                                 && qBlue(c) * 3 <= qRed(c);
                      }),
             "nothing red: the cap is gone");
    QVERIFY2(anyPixel(small,
                      [](QRgb c) {
                          // Counts as blue when blue is at least 160, red is at most half of it
                          // and green is below it.
                          return qBlue(c) >= 160 && qRed(c) * 2 <= qBlue(c) && qGreen(c) < qBlue(c);
                      }),
             "nothing blue: the drop is gone");

    // Across the bottle's middle row, coming in from either side, the bottle's edge stands out
    // from the ground: the first pixel that is not ground, or the one after it.
    const int row = size * 12 / kDesignSize;
    for (const bool fromLeft : {true, false}) {
        int x = fromLeft ? 0 : size - 1;
        const int inward = fromLeft ? 1 : -1;
        // Walks inward from the edge until the first pixel that is not ground; if the whole row is
        // ground, `x` ends outside the image.
        while (x >= 0 && x < size && small.pixel(x, row) == ground)
            x += inward;
        // Requires the edge to lie strictly inside the row, so that the neighbour `x + inward` is
        // also inside the image.
        QVERIFY(x > 0 && x < size - 1);
        const double edge = std::max(contrast(small.pixel(x, row), ground),
                                     contrast(small.pixel(x + inward, row), ground));
        QVERIFY2(edge >= 3, qPrintable(QStringLiteral("the bottle's edge at row %1 has only "
                                                      "%2:1 contrast with the ground")
                                           .arg(row)
                                           .arg(edge)));
    }
}

void TestIcon::icoIsTheToolsOutput()
{
    QList<QImage> images;
    for (const int size : kIcoSizes)
        images.append(drawnAt(design(), size));
    // Byte for byte: the ICO writer is the project's own, so nothing else may differ.
    QVERIFY2(icoBytes() == icoFile(images),
             "gelitora.ico is not what the icon tool writes: run the gelitora_icon target");
}

void TestIcon::icoHoldsTheSizesWindowsAsksFor()
{
    const QByteArray ico = icoBytes();
    QVERIFY(ico.size() > 6);
    QCOMPARE(word(ico, 0), quint16(0));
    QCOMPARE(word(ico, 2), quint16(1)); // an icon
    QCOMPARE(int(word(ico, 4)), int(kIcoSizes.size()));
    // The directory order checked below assumes exactly this list of sizes, smallest first.
    QVERIFY(kIcoSizes == (std::array{16, 32, 48, 64}));

    // `end` is where the next picture should begin: the first one directly after the directory,
    // and each later one directly after the one before it.
    qsizetype end = 6 + 16 * qsizetype(kIcoSizes.size());
    for (int i = 0; i < int(kIcoSizes.size()); ++i) {
        const int size = kIcoSizes.at(std::size_t(i));
        const IcoPicture picture = icoPicture(ico, i);
        QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
        QCOMPARE(picture.width, size);
        QCOMPARE(picture.height, size);
        QCOMPARE(picture.bitsPerPixel, 8); // 256 colours
        QVERIFY2(picture.maskOpaque, "every pixel opaque in the mask");
        QCOMPARE(qsizetype(dword(ico, 6 + 16 * i + 12)), end); // pictures follow one another
        end += dword(ico, 6 + 16 * i + 8);
        // The same picture as the theme's PNG of that size; the 64 x 64 one is the design.
        QCOMPARE(picture.image, rgb(QImage(themePath(size))));
        // For the 64 x 64 picture, this adds a check that the ICO agrees with the program's own
        // icon.
        if (size == kDesignSize)
            QCOMPARE(picture.image, rgb(programIcon()));
    }
    // Nothing may follow the last picture in the file.
    QCOMPARE(end, ico.size());
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
