#pragma once

#include <QPushButton>

namespace gelitora {

// A raised push button whose caption is centred and wraps at word boundaries. It stays a
// QPushButton for focus, Space, mouse and accessibility; only the caption is drawn differently.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

    // Where the caption is laid out, inside the bevel.
    QRect captionRect() const;

    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace gelitora
