#pragma once

#include <QRect>
#include <QString>

// "x,y wxh": where a test says that ink fell outside its area.
inline QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}
