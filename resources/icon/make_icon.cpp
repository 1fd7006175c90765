// Draws the application icon's theme PNGs and its Windows ICO from the one XPM design:
//   gelitora_make_icon <source.xpm> <theme folder> <out.ico>
// The folder receives <N>x<N>.png for every size of the hicolor theme; the ICO holds the sizes
// Windows asks for. All keep at most 256 colours and full opacity (see icon_art.h).
#include "resources/icon/icon_art.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

using namespace gelitora::icon;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s source.xpm theme-folder out.ico\n", argv[0]);
        return 2;
    }
    const QImage design(QString::fromLocal8Bit(argv[1]));
    if (drawnAt(design, kDesignSize).isNull()) {
        std::fprintf(stderr, "%s: not an opaque %d x %d image of at most 256 colours\n", argv[1],
                     kDesignSize, kDesignSize);
        return 1;
    }

    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s: cannot make the folder\n", argv[2]);
        return 1;
    }
    for (const int size : kThemeSizes) {
        const QImage image = drawnAt(design, size);
        const QString path = folder.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (image.isNull()) {
            std::fprintf(stderr, "%dx%d: needs more than 256 colours\n", size, size);
            return 1;
        }
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
            return 1;
        }
    }

    QList<QImage> icoImages;
    for (const int size : kIcoSizes)
        icoImages.append(drawnAt(design, size));
    QFile ico(QString::fromLocal8Bit(argv[3]));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFile(icoImages)) < 0) {
        std::fprintf(stderr, "%s: cannot write\n", argv[3]);
        return 1;
    }
    return 0;
}
