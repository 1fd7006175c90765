#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

class QLineEdit;

namespace gelitora::qt {

// A brief note shown at an entry field when a typed character was dropped: a dropped comma
// would silently turn "1,5" into "15". It never takes the focus or changes any field. The digits
// typed after the refused key leave it up, so that it is read after the number is typed; it goes
// some seconds after the last refused key, or when its field is emptied or loses the focus.
class DigitHint : public QLabel
{
    Q_OBJECT

public:
    explicit DigitHint(QWidget *window);

    static QString message();
    // Typing the rest of a number, looking up from the keyboard and reading six words take
    // some four seconds; the rest is margin.
    static constexpr int kShownMilliseconds = 6000;

    // How long the note stays after the last refused key.
    void setShownInterval(int milliseconds);
    int shownInterval() const;

    void showAt(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QLineEdit *field);

    QTimer m_hideTimer;
    QPointer<QWidget> m_field; // not a QLineEdit: it is asked about while being destroyed
    QMetaObject::Connection m_fieldEdited;
};

} // namespace gelitora::qt
