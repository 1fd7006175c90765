#pragma once

#include <QObject>
#include <QTimer>

namespace gelitora::qt {

// The one-shot timer after which the digit hint goes. The windows take it from outside so that a
// test can run the hint's clock itself instead of waiting for it.
class HintTimer : public QObject
{
    Q_OBJECT

public:
    explicit HintTimer(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &HintTimer::fired);
    }

    // (Re)starts it.
    virtual void start(int milliseconds) { m_timer.start(milliseconds); }
    virtual void stop() { m_timer.stop(); }

signals:
    void fired();

private:
    QTimer m_timer;
};

} // namespace gelitora::qt
