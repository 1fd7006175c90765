#include "qt/classic_font.h"

#include <QFontDatabase>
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
