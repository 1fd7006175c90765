#include "widgets/classic_look.h"

#include "widgets/classic_font.h"

#include "resources/icon/gelitora.xpm"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace gelitora {

void applyClassicLook()
{
    // Classic raised 3D buttons and sunken fields, whatever the desktop's own style.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QApplication::setPalette(classicPalette());
    installFontSubstitutes();
}

QPalette classicPalette()
{
    // The system colours of the desktop these windows were drawn for.
    const QColor face(0xF0, 0xF0, 0xF0);
    const QColor grayText(0x6D, 0x6D, 0x6D);
    QPalette colours(Qt::black, face, Qt::white, QColor(0xA0, 0xA0, 0xA0), QColor(0xA0, 0xA0, 0xA0),
                     Qt::black, Qt::white, Qt::white, face);
    colours.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    colours.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    colours.setColor(QPalette::ButtonText, Qt::black);
    colours.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    colours.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    colours.setColor(QPalette::ToolTipText, Qt::black);
    colours.setColor(QPalette::PlaceholderText, grayText);
    colours.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    colours.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, grayText);
    colours.setColor(QPalette::Disabled, QPalette::Base, face);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xCC, 0xE8, 0xFF));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    return colours;
}

void centreOnAvailableArea(QWidget *window, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect placed(QPoint(), window->frameGeometry().size());
    placed.moveCenter(area.center());
    const int left =
        std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width()));
    const int top =
        std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height()));
    window->move(left, top);
}

QIcon applicationIcon()
{
    // Built from the pixels compiled in: reading an image file would make Qt scan and load its
    // image format plugins at start-up, which costs more than the rest of the icon.
    return QIcon(QPixmap::fromImage(QImage(gelitora_xpm)));
}

} // namespace gelitora
