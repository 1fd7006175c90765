#include "qt/classic_font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QStringList>

namespace gelitora::qt {

namespace {

QString classicFamily()
{
    return QStringLiteral("MS Sans Serif");
}

// PT Sans (fonts-paratype) carries Cyrillic and wraps every caption within its control.
QString substituteFamily()
{
    return QStringLiteral("PT Sans");
}

// Decided once: asking for a family the system lacks makes Qt ask fontconfig for fallbacks
// again for every font made from it, which is most of the windows' start-up time. Looked up
// among the installed families by name: QFontDatabase::hasFamily() would first run the name
// through fontconfig's substitution rules, a cost as large as a font's own set-up.
const QString &resolvedFamily()
{
    static const QString family =
        QFontDatabase::families().contains(classicFamily(), Qt::CaseInsensitive)
            ? classicFamily()
            : substituteFamily();
    return family;
}

} // namespace

void installFontSubstitutes()
{
    QFont::insertSubstitutions(classicFamily(), QStringList{substituteFamily()});
}

namespace {

struct MadeFont {
    QString family;
    int weight;
    QFont::Style style;
    int pixels;
    QRawFont font;
};

// Emptied with the application object: a raw font must not outlive Qt's font engines.
QList<MadeFont> *madeFonts()
{
    static QList<MadeFont> *fonts = [] {
        auto *list = new QList<MadeFont>;
        qAddPostRoutine([] { madeFonts()->clear(); });
        return list;
    }();
    return fonts;
}

} // namespace

QRawFont captionFont(const QFont &font)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QList<MadeFont> &made = *madeFonts();
    const MadeFont *sameFace = nullptr;
    for (const MadeFont &entry : made) {
        if (entry.family != font.family() || entry.weight != font.weight()
            || entry.style != font.style())
            continue;
        if (entry.pixels == pixels)
            return entry.font;
        sameFace = &entry;
    }
    QRawFont raw;
    if (sameFace) {
        raw = sameFace->font;
        raw.setPixelSize(pixels);
    } else {
        raw = QRawFont::fromFont(font);
    }
    made.append({font.family(), font.weight(), font.style(), pixels, raw});
    return raw;
}

QFont classicFont(qreal pointSize, bool bold)
{
    QFont font(resolvedFamily());
    // The windows are laid out in pixels at 96 dpi and scaled as a whole; a point size would
    // also follow the desktop's font DPI (Xft.dpi 240 on a 2x screen gives 120-dpi fonts) and
    // overflow every control.
    font.setPixelSize(qRound(pointSize * 96 / 72));
    font.setBold(bold);
    return font;
}

} // namespace gelitora::qt
