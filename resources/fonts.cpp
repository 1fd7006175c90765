#include "fonts.h"

#include <QStringList>

namespace gelitora {

namespace {
constexpr auto kClassicFamily = "MS Sans Serif";
}

void installFontSubstitutes()
{
    // PT Sans (fonts-paratype) carries Cyrillic and wraps every caption within its control.
    QFont::insertSubstitutions(QString::fromLatin1(kClassicFamily), QStringList{QStringLiteral("PT Sans")});
}

QFont classicFont(qreal pointSize, bool bold)
{
    QFont font(QString::fromLatin1(kClassicFamily));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace gelitora
