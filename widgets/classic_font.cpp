#include "widgets/classic_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace gelitora {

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
// again for every font made from it, which is most of the windows' start-up time.
const QString &resolvedFamily()
{
    static const QString family =
        QFontDatabase::hasFamily(classicFamily()) ? classicFamily() : substituteFamily();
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
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace gelitora
