#pragma once

#include <QLabel>
#include <QTimer>

namespace gelitora {

// A brief note shown at an entry field when a typed character was dropped: a dropped comma
// would silently turn "1,5" into "15". It never takes the focus or changes any field.
class DigitHint : public QLabel
{
    Q_OBJECT

public:
    explicit DigitHint(QWidget *window);

    static QString message();
    static constexpr int kShownMilliseconds = 4000;

    void showAt(QWidget *field);

private:
    QTimer m_hideTimer;
};

} // namespace gelitora
