#pragma once

#include <QWidget>

class QPushButton;
namespace gelitora {
class LineShape;
class WrappedLabel;
} // namespace gelitora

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
    gelitora::WrappedLabel *Label1 = nullptr;
    gelitora::WrappedLabel *Label2 = nullptr;
    gelitora::WrappedLabel *Label3 = nullptr;
    gelitora::WrappedLabel *Label4 = nullptr;
    gelitora::LineShape *Line1 = nullptr;
    gelitora::LineShape *Line2 = nullptr;
    gelitora::LineShape *Line3 = nullptr;
    gelitora::LineShape *Line4 = nullptr;
    gelitora::WrappedLabel *Label5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};
