// The floor window's controls, shared by the floor and the start-up probe.
#pragma once

#include "forms/calculator_window.h"
#include "forms/layout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <algorithm>

// The calculator window's controls as plain Qt widgets in Qt's own style and the application's
// one font: every field, button and label of the table at its place with its caption (labels
// wrapped by QLabel), and a flat line for each line shape. No font, colour, border, wrapping
// rule or stacking of the calculator's own: what it spends above this is the cost of its look.
inline void addFloorControls(QWidget &window)
{
    using gelitora::forms::Kind;
    for (const gelitora::forms::Control &control : gelitora::forms::kCalculatorWindow.controls) {
        const QString caption =
            QString::fromUtf8(control.caption.data(), qsizetype(control.caption.size()));
        QWidget *widget = nullptr;
        switch (control.kind) {
        case Kind::TextField:
            widget = new QLineEdit(caption, &window);
            break;
        case Kind::Button:
            widget = new QPushButton(caption, &window);
            break;
        case Kind::Label:
        case Kind::ResultLabel: {
            auto *label = new QLabel(caption, &window);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        }
        const gelitora::forms::PixelRect place =
            gelitora::forms::pixels(control.rect, gelitora::forms::kDesignDpi);
        widget->setGeometry(place.left, place.top, place.width, place.height);
    }
    for (const gelitora::forms::Line &shape : gelitora::forms::kCalculatorWindow.lines) {
        auto *line = new QFrame(&window);
        line->setFrameShape(QFrame::HLine);
        // A plain frame along the segment, thin whatever the line's width.
        const auto px = [](int twips) {
            return gelitora::forms::pixels(twips, gelitora::forms::kDesignDpi);
        };
        const QPoint from(px(shape.from.x), px(shape.from.y));
        const QPoint to(px(shape.to.x), px(shape.to.y));
        line->setGeometry(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                                QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
                              .adjusted(0, 0, 0, 2));
    }
}
