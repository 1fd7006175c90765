// The scenario rows every front-end runs, on the real Qt windows offscreen: keys and clicks go
// through Qt's event delivery, texts are read back from the widgets, the hint's clock is the
// test's own. Run under a decimal-comma and a decimal-point locale.

#include "qt/classic_look.h"
#include "qt/digit_hint.h"
#include "qt/form1.h"
#include "qt/form2.h"
#include "qt/hint_timer.h"
#include "qt/russian_qt_texts.h"

#include "forms/about_form.h"
#include "forms/layout.h"
#include "tests/forms/scenario.h"
#include "tests/forms/six_field_table.h"

#include "generated/identity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace scenarios = gelitora::forms::scenarios;
using gelitora::qt::Form1;
using gelitora::qt::Form2;

namespace {

// A hint timer whose clock the test runs.
class ManualHintTimer final : public gelitora::qt::HintTimer
{
public:
    // Starting again replaces any count still pending, so only the latest start decides when the
    // hint fires.
    void start(int milliseconds) override { m_left = milliseconds; }
    void stop() override { m_left.reset(); }
    // Counts down only while started, and fires once when the count reaches zero or below. For
    // example, start(700) then advance(500) leaves 200, and a further advance(300) gives -100, so
    // the count is cleared and fired() is emitted.
    void advance(int milliseconds)
    {
        if (!m_left)
            return;
        *m_left -= milliseconds;
        if (*m_left <= 0) {
            // Cleared before emitting, so a slot that calls start() again keeps its fresh count
            // instead of having it wiped afterwards.
            m_left.reset();
            emit fired();
        }
    }

private:
    // Empty while the timer is not running; holds the milliseconds still to run otherwise.
    std::optional<int> m_left;
};

// One key as Qt receives it: the key code, the text the event carries (empty for keys that produce
// no character) and the modifiers held.
struct QtKey {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The keys the rows name, as X11 delivers them to Qt.
QtKey qtKey(std::string_view name)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    if (name == "Enter")
        return {Qt::Key_Return, QStringLiteral("\r")};
    if (name == "Escape")
        return {Qt::Key_Escape, QStringLiteral("\x1b")};
    if (name == "Backspace")
        return {Qt::Key_Backspace, QStringLiteral("\b")};
    if (name == "Ctrl+Backspace")
        return {Qt::Key_Backspace, QStringLiteral("\b"), ctrl};
    if (name == "Delete")
        return {Qt::Key_Delete, QStringLiteral("\x7f")};
    if (name == "Space")
        return {Qt::Key_Space, QStringLiteral(" ")};
    if (name == "Tab")
        return {Qt::Key_Tab, QStringLiteral("\t")};
    if (name == "Left")
        return {Qt::Key_Left, {}};
    if (name == "Home")
        return {Qt::Key_Home, {}};
    if (name == "End")
        return {Qt::Key_End, {}};
    // Ctrl plus one capital letter: both the key code and the control character are offsets from
    // 'A'. For example, "Ctrl+C" gives Key_C with character 3. The letter is expected to be upper
    // case.
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl+") {
        const char letter = name[5];
        return {Qt::Key(Qt::Key_A + (letter - 'A')), QString(QChar(letter - 'A' + 1)), ctrl};
    }
    // An unknown key name stops the whole test run rather than letting the row pass without the
    // step.
    qFatal("no such key: %.*s", int(name.size()), name.data());
}

// Carries out each scenario step on the live calculator window and reads the results back from its
// widgets, letting events settle after every action.
class QtDriver final : public scenarios::Driver
{
public:
    QtDriver(Form1 &form, const gelitora::forms::Window &table, ManualHintTimer &timer)
        : m_form(form)
        , m_table(table)
        , m_timer(timer)
    {
        // Every message box is noted and answered with OK, as the user would.
        m_boxWatcher.setInterval(5);
        // Each 5 ms tick looks for a visible modal message box, records its text and clicks OK. A
        // modal box runs its own event loop, and that loop keeps this timer firing, so the step
        // that opened the box can return.
        QObject::connect(&m_boxWatcher, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_messages.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        });
        m_boxWatcher.start();
    }

    void type(const scenarios::ControlName &field, std::string_view text) override
    {
        QWidget *target = focused(field);
        // Spaces are sent as Key_Space and ASCII as plain key clicks. Any other character goes as
        // a key event whose text is the character itself, so Cyrillic letters reach the field as
        // typed text.
        for (const QChar c : QString::fromUtf8(text.data(), qsizetype(text.size()))) {
            if (c == QLatin1Char(' '))
                QTest::keyClick(target, Qt::Key_Space);
            else if (c.unicode() < 0x80)
                QTest::keyClick(target, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()),
                                    QString(c), Qt::NoModifier);
        }
        settle();
    }
    void key(const scenarios::ControlName &control, std::string_view name) override
    {
        const QtKey key = qtKey(name);
        QTest::sendKeyEvent(QTest::Click, focused(control), key.key, key.text, key.modifiers);
        settle();
    }
    void paste(const scenarios::ControlName &field, std::string_view text) override
    {
        QWidget *target = focused(field);
        QApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
        // Shift+Insert makes the field paste from the clipboard, so the whole text arrives in one
        // edit, as a real paste would.
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        settle();
    }
    void commit(const scenarios::ControlName &field, std::string_view text) override
    {
        QWidget *target = focused(field);
        // An input-method commit with no preedit, as a compose key or an on-screen keyboard
        // delivers finished text.
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text.data(), qsizetype(text.size())));
        QCoreApplication::sendEvent(target, &event);
        settle();
    }
    void click(const scenarios::ControlName &control) override
    {
        QTest::mouseClick(widget(control), Qt::LeftButton);
        settle();
    }
    void focus(const scenarios::ControlName &control) override
    {
        // Only gives the keyboard focus; no key or click is sent.
        focused(control);
        settle();
    }
    void wait(int milliseconds) override
    {
        // Time passes only on the test's clock, so a hint's delay is exact and no real waiting
        // happens.
        m_timer.advance(milliseconds);
        settle();
    }
    void clear(const scenarios::ControlName &field) override
    {
        // Assumes the named control is a QLineEdit. Selecting everything and pressing Delete makes
        // the removal go through the field's own key handling.
        auto *target = static_cast<QLineEdit *>(focused(field));
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        settle();
    }

    std::string text(const scenarios::ControlName &control) override
    {
        // Missing controls are allowed here; a missing control, or one that is not a field, label
        // or button, reads as an empty string.
        QWidget *target = widget(control, false);
        if (auto *field = qobject_cast<QLineEdit *>(target))
            return field->text().toStdString();
        if (auto *label = qobject_cast<QLabel *>(target))
            return label->text().toStdString();
        if (auto *button = qobject_cast<QAbstractButton *>(target))
            return button->text().toStdString();
        return {};
    }
    // The field whose place, by the shared rule, the shown hint stands at.
    std::string hint() override
    {
        auto *shown = m_form.findChild<gelitora::qt::DigitHint *>(QStringLiteral("digitHint"));
        if (!shown || !shown->isVisible())
            return "none";
        // The hint's own size goes into hintPlace, so only its position decides which field it
        // belongs to.
        const QRect at = shown->geometry();
        for (std::size_t i = 0; i < m_table.controls.size(); ++i) {
            if (m_table.controls[i].kind != gelitora::forms::Kind::TextField)
                continue;
            const gelitora::forms::PixelRect place = gelitora::forms::hintPlace(
                m_table, i, {at.width(), at.height()}, gelitora::forms::kDesignDpi);
            // The first text field whose computed place equals the hint's exact geometry names the
            // hint. A shown hint that matches no field reads as "misplaced".
            if (QRect(place.left, place.top, place.width, place.height) == at)
                return std::string(m_table.controls[i].name);
        }
        return "misplaced";
    }
    std::string focused() override
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return "none";
        const std::string name = focus->objectName().toStdString();
        // Controls of the About window are reported with a "Form2." prefix, so they cannot be
        // confused with calculator controls of the same name.
        return focus->window()->objectName() == QLatin1String("Form2") ? "Form2." + name : name;
    }
    bool aboutOpen() override { return openAbout() != nullptr; }
    std::vector<std::string> messages() override { return m_messages; }

private:
    // The About window is found as the first visible top-level widget named Form2; nullptr means
    // it is not open.
    static QWidget *openAbout()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == QLatin1String("Form2"))
                return window;
        return nullptr;
    }
    QWidget *widget(const scenarios::ControlName &control, bool needed = true) const
    {
        // A control marked as in the About window is looked up there. If that window is not open,
        // lookup fails, and the run stops when the control was needed.
        const QWidget *window = control.about ? openAbout() : &m_form;
        QWidget *found =
            window ? window->findChild<QWidget *>(QString::fromStdString(control.name)) : nullptr;
        if (!found && needed)
            qFatal("no control %s", control.str().c_str());
        return found;
    }
    // The control, with the keyboard focus as a click or Tab would give it.
    QWidget *focused(const scenarios::ControlName &control)
    {
        QWidget *target = widget(control);
        // The window is activated first: in Qt, setFocus on a widget of an inactive window only
        // takes effect once that window becomes active.
        if (QApplication::focusWidget() != target) {
            QApplication::setActiveWindow(target->window());
            target->setFocus(Qt::MouseFocusReason);
        }
        return target;
    }
    // Lets what the step started finish: deferred deletions (a closed About window) included.
    static void settle()
    {
        // Three rounds let events posted while handling the previous round run as well. The
        // explicit DeferredDelete pass makes deleteLater (for example on a closed About window)
        // actually happen outside a nested event loop.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    Form1 &m_form;
    const gelitora::forms::Window &m_table;
    ManualHintTimer &m_timer;
    // Runs for the driver's whole lifetime, so a box opened by any step is answered.
    QTimer m_boxWatcher;
    // Box texts in the order they appeared.
    std::vector<std::string> m_messages;
};

} // namespace

// The data columns carry pointers to static tables, and QTest needs these metatypes to store them.
Q_DECLARE_METATYPE(const scenarios::Scenario *)
Q_DECLARE_METATYPE(const gelitora::forms::Window *)
Q_DECLARE_METATYPE(const gelitora::forms::CalculatorRoles *)

class TestScenarios : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The run stops here if the Russian Qt texts fail to load.
        QVERIFY(gelitora::qt::loadRussianQtTexts());
        gelitora::qt::applyClassicLook();
    }

    void rows_data()
    {
        QTest::addColumn<const scenarios::Scenario *>("row");
        QTest::addColumn<const gelitora::forms::Window *>("table");
        QTest::addColumn<const gelitora::forms::CalculatorRoles *>("roles");
        // Shared rows run against the calculator's own table and roles; the six-field fixture rows
        // run against their own table on the same Form1 class.
        for (const scenarios::Scenario &row : scenarios::kScenarios)
            QTest::newRow(row.name) << &row << &gelitora::forms::kCalculatorWindow
                                    << &gelitora::forms::kCalculatorRoles;
        for (const scenarios::Scenario &row : gelitora::forms::fixtures::kSixFieldScenarios)
            QTest::newRow(row.name) << &row << &gelitora::forms::fixtures::kSixFieldWindow
                                    << &gelitora::forms::fixtures::kSixFieldRoles;
    }

    void rows()
    {
        QFETCH(const scenarios::Scenario *, row);
        QFETCH(const gelitora::forms::Window *, table);
        QFETCH(const gelitora::forms::CalculatorRoles *, roles);

        // The timer is created first so the form can take it. It is then parented to the form, so
        // deleting the form deletes the timer.
        auto *timer = new ManualHintTimer;
        QPointer<Form1> form = new Form1(*table, *roles, timer);
        timer->setParent(form);
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        {
            QtDriver driver(*form, *table, *timer);
            // The decimal separator comes from the process locale, so running under both locales
            // checks both separators with the same rows.
            const auto failures =
                scenarios::run(driver, *row, QLocale().decimalPoint().toStdString(),
                               gelitora::forms::creditLine(gelitora::identity::kAuthor));
            QString report;
            for (const std::string &failure : failures)
                report += QString::fromStdString(failure) + QLatin1Char('\n');
            // The About window is a separate top-level window. It is deleted explicitly so it does
            // not stay open into the next row.
            if (QWidget *about = form->about())
                delete about;
            delete form;
            // Checked only after both windows are gone, because a failing QVERIFY2 returns at once
            // and would otherwise leave them open.
            QVERIFY2(failures.empty(), qPrintable(report));
        }
    }
};

QTEST_MAIN(TestScenarios)
#include "tst_scenarios.moc"
