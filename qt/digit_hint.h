#pragma once

#include <QLabel>

namespace gelitora::qt {

// The brief note shown at an entry field whose typed character was dropped. It never takes the
// focus or the mouse; where it goes, what it says and how long it stays are the behaviour's.
class DigitHint : public QLabel
{
    Q_OBJECT

public:
    DigitHint(const QString &text, QWidget *window);

    // Shows `text` at `place` in the window, in front of every control, and tells a screen
    // reader when it newly appears.
    void showText(const QString &text, const QRect &place);
};

} // namespace gelitora::qt
