/*
 * Runs the About window on Qt. The constructor builds the window from the About table and hands
 * each button's clicks and key presses to its behaviour object, which works through the text,
 * setText, setFocus and closeWindow methods here. showOrRaise keeps one About window at a time in
 * a static guarded pointer.
 */
#include "qt/form2.h"

#include "qt/classic_look.h"
#include "qt/key_events.h"

#include "generated/identity.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace gelitora::qt {

namespace {

BuiltControls built(QWidget *window)
{
    makeClassicWindow(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return buildWindow(window, forms::kAboutWindow);
}

} // namespace

Form2::Form2(QWidget *parent)
    : QWidget(parent)
    , m_controls(built(this))
    , m_form(*this, identity::kAuthor)
{
    // Only buttons are wired; labels take no events, and each button's handle is its index in
    // m_controls.
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        auto *button = qobject_cast<QAbstractButton *>(m_controls.at(index));
        if (!button)
            continue;
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this,
                [this, index] { m_form.pressed(Handle{index}); });
    }
    m_form.shown();
}

QString Form2::creditLine()
{
    return fromTable(forms::creditLine(identity::kAuthor));
}

Form2 *Form2::showOrRaise(const QScreen *screen)
{
    // Only a window still on screen counts as open: one that "Ок" has closed waits for its
    // deferred deletion and must not come back.
    static QPointer<Form2> open;
    // A new window is made and centred only when none is shown; an open one keeps its place and is
    // just raised and activated.
    if (!open || !open->isVisible()) {
        open = new Form2;
        centreOnAvailableArea(open, screen);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    const auto index = m_controls.indexOf(watched);
    // Only key presses on the table's controls reach the behaviour.
    if (!index || event->type() != QEvent::KeyPress)
        return false;
    return m_form.keyPressed(Handle{*index}, keyPressOf(static_cast<const QKeyEvent &>(*event)))
           == forms::KeyOutcome::Consumed;
}

std::string Form2::text(Handle control) const
{
    QWidget *widget = m_controls.at(control.index);
    if (auto *label = qobject_cast<QLabel *>(widget))
        return toUtf8(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return toUtf8(button->text());
    return {};
}

void Form2::setText(Handle control, std::string_view text)
{
    // Only labels take new text; buttons keep theirs.
    if (auto *label = qobject_cast<QLabel *>(m_controls.at(control.index)))
        label->setText(fromTable(text));
}

void Form2::setFocus(Handle control)
{
    m_controls.at(control.index)->setFocus(Qt::OtherFocusReason);
}

void Form2::closeWindow()
{
    QWidget::close();
}

} // namespace gelitora::qt
