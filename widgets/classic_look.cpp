#include "widgets/classic_look.h"

#include "widgets/classic_font.h"
#include "resources/icon/gelitora.xpm"

#include <QApplication>
#include <QImage>
#include <QPixmap>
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
    // Built from the pixels compiled in: reading an image file would make Qt scan and load its
    // image format plugins at start-up, which costs more than the rest of the icon.
    return QIcon(QPixmap::fromImage(QImage(gelitora_xpm)));
}

} // namespace gelitora
