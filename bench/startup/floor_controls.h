// The floor window's controls, shared by the floor and the start-up probe.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// 5 fields, 5 buttons, 8 labels and 5 line shapes, as many as the calculator window has.
inline void addFloorControls(QWidget &window)
{
    for (int i = 0; i < 5; ++i) {
        auto *field = new QLineEdit(&window);
        field->setGeometry(16 + 72 * i, 24, 65, 33);
    }
    for (int i = 0; i < 5; ++i) {
        auto *button = new QPushButton(QStringLiteral("Кнопка %1").arg(i + 1), &window);
        button->setGeometry(16 + 90 * i, 104, 81, 25);
    }
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QStringLiteral("Подпись %1").arg(i + 1), &window);
        label->setWordWrap(true);
        label->setGeometry(16 + 72 * i, 60, 65, 40);
    }
    for (int i = 0; i < 5; ++i) {
        auto *line = new QFrame(&window);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, 140 + 8 * i, 601, 3);
    }
}
