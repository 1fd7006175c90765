#include "look.h"

#include "fonts.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace gelitora {

void applyClassicLook()
{
    // Classic raised 3D buttons and sunken fields, whatever the desktop's own style.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    installFontSubstitutes();
}

QIcon applicationIcon()
{
    return QIcon(QStringLiteral(":/icons/gelitora.png"));
}

} // namespace gelitora
