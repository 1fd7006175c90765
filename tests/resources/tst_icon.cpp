#include "widgets/classic_look.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QtTest>

// The application icon as the program shows it (built from its XPM source), the PNG that the
// desktop shows, and the Windows ICO made from the same picture.
class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void programIconIsOpaque64x64WithAtMost256Colours();
    void pngMatchesTheProgramIcon();
    void icoHoldsTheSamePicture();
};

namespace {

QImage programIcon()
{
    const QIcon icon = gelitora::applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.size() == 1 ? icon.pixmap(sizes.first()).toImage() : QImage();
}

QImage desktopIcon()
{
    return QImage(QStringLiteral(GELITORA_ICON_DIR "/gelitora.png"));
}

quint16 word(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data.at(at)) | quint8(data.at(at + 1)) << 8);
}

quint32 dword(const QByteArray &data, qsizetype at)
{
    return word(data, at) | quint32(word(data, at + 2)) << 16;
}

} // namespace

void TestIcon::programIconIsOpaque64x64WithAtMost256Colours()
{
    const QImage icon = programIcon();
    QVERIFY2(!icon.isNull(), "the program's icon holds no single 64 x 64 picture");
    QCOMPARE(icon.size(), QSize(64, 64));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            colours.insert(pixel);
        }
    QVERIFY(colours.size() <= 256);
    QVERIFY2(colours.size() > 2, "a picture, not a plain square");
}

void TestIcon::pngMatchesTheProgramIcon()
{
    // A stale PNG (source edited, PNG not regenerated) fails here.
    const QImage png = desktopIcon();
    QVERIFY(!png.isNull());
    QCOMPARE(png.format(), QImage::Format_Indexed8);
    QVERIFY(png.colorCount() <= 256);
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
             programIcon().convertToFormat(QImage::Format_RGB32));
}

void TestIcon::icoHoldsTheSamePicture()
{
    QFile file(QStringLiteral(GELITORA_ICON_DIR "/gelitora.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QVERIFY(ico.size() > 22 + 40);

    QCOMPARE(word(ico, 0), quint16(0));
    QCOMPARE(word(ico, 2), quint16(1)); // an icon
    QCOMPARE(word(ico, 4), quint16(1)); // one picture
    QCOMPARE(quint8(ico.at(6)), quint8(64));
    QCOMPARE(quint8(ico.at(7)), quint8(64));
    QCOMPARE(word(ico, 12), quint16(8)); // 256 colours
    const quint32 size = dword(ico, 14);
    const quint32 offset = dword(ico, 18);
    QCOMPARE(qsizetype(offset + size), ico.size());

    const qsizetype header = offset;
    QCOMPARE(dword(ico, header), quint32(40));
    QCOMPARE(qint32(dword(ico, header + 4)), 64);
    QCOMPARE(qint32(dword(ico, header + 8)), 128); // pixels and mask
    QCOMPARE(word(ico, header + 14), quint16(8));
    QCOMPARE(dword(ico, header + 16), quint32(0));
    const quint32 paletteSize = dword(ico, header + 32) ? dword(ico, header + 32) : 256;
    QVERIFY(paletteSize <= 256);

    const qsizetype palette = header + 40;
    const qsizetype pixels = palette + paletteSize * 4;
    const qsizetype mask = pixels + 64 * 64;
    QCOMPARE(mask + 8 * 64, ico.size());
    QVERIFY2(ico.mid(mask).count('\0') == 8 * 64, "every pixel opaque in the mask");

    const QImage icon = programIcon();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto index = quint8(ico.at(pixels + (63 - y) * 64 + x)); // rows bottom-up
            QVERIFY(index < paletteSize);
            const qsizetype entry = palette + index * 4;
            const QRgb colour =
                qRgb(quint8(ico.at(entry + 2)), quint8(ico.at(entry + 1)), quint8(ico.at(entry)));
            if (colour != icon.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
