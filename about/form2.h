#pragma once

#include <QWidget>

class QPushButton;
class WrappedLabel;
class LineShape;

// The About window: how to use the program, and the credit line.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Shows the About window centred on the screen: creates it when none is open,
    // otherwise raises the open one. Never makes a second copy.
    static Form2 *showOrRaise();

    // The line "Автор" shows, naming whoever the build says made the program.
    static QString creditLine();

private:
    void showCredit();

    // Created back to front: each later control lies in front of the earlier ones.
    WrappedLabel *Label1 = nullptr;
    WrappedLabel *Label2 = nullptr;
    WrappedLabel *Label3 = nullptr;
    WrappedLabel *Label4 = nullptr;
    LineShape *Line1 = nullptr;
    LineShape *Line2 = nullptr;
    LineShape *Line3 = nullptr;
    LineShape *Line4 = nullptr;
    WrappedLabel *Label5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};
