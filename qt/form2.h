#pragma once

#include <QWidget>

class QLabel;
class QScreen;

namespace gelitora::qt {

// The About window: how to use the program, and the credit line. Its controls come from the
// About window's table; this class handles the two buttons.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Shows the About window centred on the given screen's available area, the same area the
    // calculator centres on, so that it covers the calculator: creates it when none is open,
    // otherwise raises the open one. Never makes a second copy.
    static Form2 *showOrRaise(const QScreen *screen);

    // The line "Автор" shows, naming whoever the build says made the program.
    static QString creditLine();

private:
    QLabel *m_credit = nullptr; // Label4: empty until "Автор" is pressed
};

} // namespace gelitora::qt
