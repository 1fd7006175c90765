#pragma once

#include <QWidget>

// The About window: how to use the program, and the credit line.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Shows the About window centred on the screen: creates it when none is open,
    // otherwise raises the open one. Never makes a second copy.
    static Form2 *showOrRaise();
};
