/*
 * Runs the calculator window on Qt. The constructor builds the controls from the table, then wires
 * each field and button to forms::CalculatorForm, which holds the behaviour and calls back through
 * the CalculatorView methods here. The behaviour knows a control only as a Handle, which is the
 * control's index in m_controls, so event filtering and every view call go through that index. Key
 * presses, input-method commits and focus loss reach the behaviour through eventFilter; the hint
 * label, its timer and the About window pointer are the window's other state.
 */
#include "qt/form1.h"

#include "qt/classic_look.h"
#include "qt/digit_hint.h"
#include "qt/form2.h"
#include "qt/hint_timer.h"
#include "qt/key_events.h"
#include "qt/result_label.h"
#include "qt/window_activation.h"
#include "qt/wrapped_label.h"
#include "qt/wrapping_button.h"

#include "forms/layout.h"
#include "forms/texts.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

namespace gelitora::qt {

namespace {

// Builds the window before the behaviour that reads it is made.
BuiltControls built(QWidget *window, const forms::Window &table)
{
    // Runs from the member initialiser list, so the window is classic, self-deleting and given its
    // icon before the behaviour reads any control.
    makeClassicWindow(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(applicationIcon());
    return buildWindow(window, table);
}

} // namespace

Form1::Form1(const forms::Window &table, const forms::CalculatorRoles &roles, HintTimer *hintTimer,
             QWidget *parent)
    : QWidget(parent)
    , m_controls(built(this, table))
    , m_hint(new DigitHint(fromTable(forms::kDigitHint), this))
    , m_hintTimer(hintTimer ? hintTimer : new HintTimer(this))
    , m_form(*this, table, roles)
{
    // A fired timer is only reported to the behaviour; the window does nothing else with it.
    connect(m_hintTimer, &HintTimer::fired, this, [this] { m_form.hintTimerFired(); });
    // Only fields and buttons are wired; any other control, such as a label, gets no filter and no
    // signals.
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        const Handle control{index};
        QWidget *widget = m_controls.at(index);
        if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            field->installEventFilter(this);
            useShortcutFreeMenu(field);
            connect(field, &QLineEdit::textChanged, this,
                    [this, control] { m_form.fieldEdited(control); });
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->installEventFilter(this);
            connect(button, &QAbstractButton::clicked, this,
                    [this, control] { m_form.pressed(control); });
        }
    }
    // Told only after every control is wired, so whatever the behaviour does on showing reaches
    // working controls.
    m_form.shown();
}

QString Form1::applicationTitle()
{
    return fromTable(forms::kCalculatorWindow.title);
}

void Form1::centreOnScreen()
{
    centreOnAvailableArea(this, screen());
}

Form2 *Form1::about() const
{
    return m_about;
}

void Form1::anotherCopyStarted()
{
    m_form.anotherCopyStarted();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const auto index = m_controls.indexOf(watched);
    // Events of any object that is not among the controls pass through untouched.
    if (!index)
        return false;
    const Handle control{*index};
    switch (event->type()) {
    case QEvent::KeyPress:
        // A Consumed outcome keeps the key from the control; any other outcome lets Qt handle it
        // as usual.
        return m_form.keyPressed(control, keyPressOf(static_cast<const QKeyEvent &>(*event)))
               == forms::KeyOutcome::Consumed;
    case QEvent::InputMethod:
        return filterInputMethod(control, event);
    case QEvent::FocusOut:
        // Focus loss is reported but still delivered, so the control loses its focus as usual.
        m_form.focusLeft(control);
        return false;
    default:
        return false;
    }
}

bool Form1::filterInputMethod(Handle field, QEvent *event)
{
    const auto &input = static_cast<const QInputMethodEvent &>(*event);
    const QString committed = input.commitString();
    // The behaviour returns the part of the commit it accepts; an unchanged commit is left to Qt
    // exactly as it came.
    const QString taken = QString::fromStdString(m_form.textCommitted(field, toUtf8(committed)));
    if (taken == committed)
        return false;
    // Deliver what passes, and nothing of the input method's replacement of text already in
    // the field: a refused commit leaves the field as it was.
    QInputMethodEvent filtered(input.preeditString(), input.attributes());
    filtered.setCommitString(taken);
    QCoreApplication::sendEvent(m_controls.at(field.index), &filtered);
    return true;
}

std::string Form1::text(Handle control) const
{
    QWidget *widget = m_controls.at(control.index);
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        return toUtf8(field->text());
    if (auto *label = qobject_cast<QLabel *>(widget))
        return toUtf8(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return toUtf8(button->text());
    return {};
}

void Form1::setText(Handle control, std::string_view text)
{
    QWidget *widget = m_controls.at(control.index);
    const QString value = fromTable(text);
    // A field takes the text, a ResultLabel its caption and any other label plain text; buttons
    // and other controls keep what they show.
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->setText(value);
    else if (auto *result = qobject_cast<ResultLabel *>(widget))
        result->setCaption(value);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(value);
}

void Form1::setFocus(Handle control)
{
    m_controls.at(control.index)->setFocus(Qt::OtherFocusReason);
}

void Form1::closeWindow()
{
    QWidget::close();
}

std::string Form1::decimalSeparator() const
{
    return toUtf8(QLocale().decimalPoint());
}

void Form1::showMessage(const forms::Message &message)
{
    // Only a Stop message gets the critical icon; any other message shows none.
    QMessageBox box(message.icon == forms::Message::Icon::Stop ? QMessageBox::Critical
                                                               : QMessageBox::NoIcon,
                    fromTable(message.title), fromTable(message.text), QMessageBox::Ok, this);
    // Plain text, so nothing in a message is read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::showHint(Handle field, std::string_view text)
{
    // The text is set first so that sizeHint measures the new text, and hintPlace uses that size
    // to place the hint at the field at the design DPI.
    m_hint->setText(fromTable(text));
    const QSize size = m_hint->sizeHint();
    const forms::PixelRect place = forms::hintPlace(
        m_form.table(), field.index, {size.width(), size.height()}, forms::kDesignDpi);
    m_hint->showText(fromTable(text), QRect(place.left, place.top, place.width, place.height));
}

void Form1::hideHint()
{
    m_hint->hide();
}

void Form1::startHintTimer(int milliseconds)
{
    m_hintTimer->start(milliseconds);
}

void Form1::stopHintTimer()
{
    m_hintTimer->stop();
}

void Form1::announce(Handle control, std::string_view text)
{
    // The result is read by its name; the hint is an alert at the field it speaks of.
    QWidget *speaker = control == m_form.roles().result ? m_controls.at(control.index) : m_hint;
    // The new name is followed by a NameChanged event so that assistive tools learn of the new
    // text.
    speaker->setAccessibleName(fromTable(text));
    QAccessibleEvent named(speaker, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    if (speaker == m_hint) {
        QAccessibleEvent alert(speaker, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void Form1::openAbout()
{
    Form2 *about = Form2::showOrRaise(screen());
    // showOrRaise can return the window that is already open; only a new one is connected, so
    // destroyed is handled once per window.
    if (about != m_about) {
        m_about = about;
        connect(about, &QObject::destroyed, this, [this] {
            // Told while the window is being taken apart: it is no longer an About window.
            m_about = nullptr;
            m_form.aboutClosed();
        });
    }
}

std::optional<Form1::Handle> Form1::focusedControl() const
{
    // Focus on a widget outside the table, or on no widget, gives no handle.
    if (const auto index = m_controls.indexOf(QApplication::focusWidget()))
        return Handle{*index};
    return std::nullopt;
}

void Form1::bringToFront()
{
    bringForward(this);
    // An open About window stays over the calculator.
    if (m_about && m_about->isVisible())
        bringForward(m_about);
}

} // namespace gelitora::qt
