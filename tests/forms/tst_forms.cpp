// The rules of forms/ that need no window: the tables themselves, twips and strokes as pixels,
// placement of windows and of the hint, the keys' verdicts, and the caption wrapping rule with a
// fixed-width stand-in for a font.

#include "forms/about_window.h"
#include "forms/calculator_form.h"
#include "forms/caption_wrap.h"
#include "forms/keys.h"
#include "forms/layout.h"
#include "tests/forms/rows/wrap_rows.h"
#include "tests/forms/six_field_table.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace gelitora::forms;

// QTest data columns accept only types registered with Qt's meta-type system. These three
// declarations let rows carry a table pointer, a key press and a key verdict.
Q_DECLARE_METATYPE(const Window *)
Q_DECLARE_METATYPE(KeyPress)
Q_DECLARE_METATYPE(KeyVerdict)

namespace {

// Converts by the view's explicit size, so a view that is not null-terminated is still read whole.
// The tests compare every name and caption as a QString, which also gives failure messages
// something printable.
QString name(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Runs under QTEST_APPLESS_MAIN, so no application object exists. Each check calls forms/
// functions on the constant tables and compares plain numbers, rectangles and strings.
class TestForms : public QObject
{
    Q_OBJECT

private slots:
    // The six-field fixture joins the two real tables, so the same rules are proved on a table
    // whose extra text field is appended last and has the highest tab index.
    void tables_data()
    {
        QTest::addColumn<const Window *>("table");
        QTest::newRow("calculator") << &kCalculatorWindow;
        QTest::newRow("about") << &kAboutWindow;
        QTest::newRow("calculator with a sixth field") << &fixtures::kSixFieldWindow;
    }

    // Names and tab indices are unique, and Tab reaches every field and button, each once, in
    // the order of the indices.
    void tables()
    {
        QFETCH(const Window *, table);
        // Controls and lines share one set of names, so a line that repeats a control's name fails
        // too. Tab indices are checked among controls only, since lines have none.
        QSet<QString> names;
        QSet<int> tabIndices;
        for (const Control &control : table->controls) {
            // The failure message is the repeated name, which points straight at the entry in the
            // table.
            QVERIFY2(!names.contains(name(control.name)), qPrintable(name(control.name)));
            names.insert(name(control.name));
            QVERIFY2(!tabIndices.contains(control.tabIndex), qPrintable(name(control.name)));
            tabIndices.insert(control.tabIndex);
        }
        for (const Line &line : table->lines) {
            QVERIFY2(!names.contains(name(line.name)), qPrintable(name(line.name)));
            names.insert(name(line.name));
        }
        // tabOrder returns indices into the table's controls. Counting each index catches two
        // faults in one check: a control that takes focus must appear exactly once, and any other
        // control must not appear at all.
        const std::vector<std::size_t> order = tabOrder(*table);
        for (std::size_t i = 0; i < table->controls.size(); ++i) {
            const bool reached = std::count(order.begin(), order.end(), i) == 1;
            QCOMPARE(reached, takesFocus(table->controls[i]));
        }
        // Tab indices must rise strictly along the order. Duplicates were refused above, so equal
        // neighbours cannot occur here.
        for (std::size_t i = 1; i < order.size(); ++i)
            QVERIFY(table->controls[order[i - 1]].tabIndex < table->controls[order[i]].tabIndex);
        // Back to front: every piece once, the fields and buttons in front of all the rest.
        const std::vector<Piece> stacking = stackingOrder(*table);
        // Each control and each line is one piece, so the stacking holds exactly their total.
        QCOMPARE(stacking.size(), table->controls.size() + table->lines.size());
        // The loop above proved that the focus-taking controls number order.size(), so they must
        // fill the last slots. For the calculator, 13 labels and lines plus 10 fields and buttons
        // put the first of them at index 13.
        const auto firstInFront = stacking.size() - order.size();
        for (std::size_t i = 0; i < stacking.size(); ++i) {
            // A line is never in front. A control is in front only when it takes focus.
            const bool inFront = stacking[i].of == Piece::Of::Control
                                 && takesFocus(table->controls[stacking[i].index]);
            QCOMPARE(inFront, i >= firstInFront);
        }
    }

    // Pins the calculator's exact orders, not just their rules. Text5 is reached after Command5
    // and before Command3, and the back of the stacking holds the labels first and the lines after
    // them.
    void calculatorOrders()
    {
        QStringList tabbed;
        for (std::size_t i : tabOrder(kCalculatorWindow))
            tabbed << name(kCalculatorWindow.controls[i].name);
        QCOMPARE(tabbed, (QStringList{"Text1", "Text2", "Text3", "Text4", "Command1", "Command2",
                                      "Command4", "Command5", "Text5", "Command3"}));
        // Only lines and controls that take no focus are collected. The fields and buttons,
        // already proved to be in front, are left out of the list.
        QStringList backToFront;
        for (const Piece &piece : stackingOrder(kCalculatorWindow)) {
            if (piece.of == Piece::Of::Line)
                backToFront << name(kCalculatorWindow.lines[piece.index].name);
            else if (!takesFocus(kCalculatorWindow.controls[piece.index]))
                backToFront << name(kCalculatorWindow.controls[piece.index].name);
        }
        QCOMPARE(backToFront,
                 (QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label7", "Label9",
                              "Label11", "Line1", "Line2", "Line3", "Line4", "Line5"}));
    }

    void pixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("expected");
        // Every expected value equals twips × dpi / 1440 rounded to the nearest pixel. For
        // example, 975 twips at 96 dpi is exactly 65, and 975 at 144 dpi is 97.5, expected as 98.
        QTest::newRow("whole pixel at 96") << 975 << 96 << 65;
        // The sign carries through: -480 twips at 96 dpi gives -32, and -12 twips at 120 dpi gives
        // -1.
        QTest::newRow("left of the window") << -480 << 96 << -32;
        QTest::newRow("125 %: a half rounds away from zero") << 12 << 120 << 1;
        QTest::newRow("125 %") << 975 << 120 << 81;
        QTest::newRow("150 %") << 975 << 144 << 98;
        QTest::newRow("negative half") << -12 << 120 << -1;
        QTest::newRow("200 %") << 9015 << 192 << 1202;
    }
    void pixels()
    {
        QFETCH(int, twips);
        QFETCH(int, dpi);
        QFETCH(int, expected);
        // The free function is named with its namespace because this slot, also called pixels,
        // hides it inside the class.
        QCOMPARE(gelitora::forms::pixels(twips, dpi), expected);
    }

    void strokes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("stroke");
        // An even width has its extra pixel before the segment: Line3 (20 px) covers 10 rows
        // above the top edge and 10 from it down.
        QTest::newRow("Line3 at 96") << "Line3" << 96 << QRect(0, -10, 601, 20);
        // An odd width of 15 pixels lies symmetric about the segment, with 7 pixels on each side,
        // so it starts at -7.
        QTest::newRow("Line2 at 96: odd, symmetric") << "Line2" << 96 << QRect(-7, 0, 15, 193);
        QTest::newRow("Line4 at 96") << "Line4" << 96 << QRect(551, 0, 50, 193);
        QTest::newRow("Line5 at 96") << "Line5" << 96 << QRect(0, 156, 601, 40);
        // At 144 dpi every figure of the 96 dpi row grows by half: the top goes from 156 to 234
        // and the thickness from 40 to 60.
        QTest::newRow("Line5 at 144") << "Line5" << 144 << QRect(0, 234, 901, 60);
    }
    void strokes()
    {
        QFETCH(QString, line);
        QFETCH(int, dpi);
        QFETCH(QRect, stroke);
        // Each row picks its line by name from the calculator table.
        for (const Line &shape : kCalculatorWindow.lines) {
            if (name(shape.name) != line)
                continue;
            const PixelRect r = strokeRect(shape, dpi);
            QCOMPARE(QRect(r.left, r.top, r.width, r.height), stroke);
        }
    }

    void centring_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // The leftover space, 1024 − 601 across and 768 − 193 down, is shared between the two
        // sides, leaving the window at 211, 287.
        QTest::newRow("whole screen")
            << QRect(0, 0, 1024, 768) << QSize(601, 193) << QPoint(211, 287);
        QTest::newRow("panel at the bottom")
            << QRect(0, 0, 1024, 728) << QSize(601, 193) << QPoint(211, 267);
        // Moving the usable area down by 40 moves the window down by the same 40, so 267 becomes
        // 307.
        QTest::newRow("panel at the top")
            << QRect(0, 40, 1024, 728) << QSize(601, 193) << QPoint(211, 307);
        QTest::newRow("panel at the left")
            << QRect(48, 0, 976, 768) << QSize(602, 217) << QPoint(235, 275);
        QTest::newRow("odd leftover: its extra pixel on the left")
            << QRect(0, 0, 1023, 768) << QSize(602, 217) << QPoint(211, 275);
        // The width of 1803 pixels does not fit in 1216, so x stays at the area's left edge, 64.
        // The height fits and is centred: 32 + (992 − 580) / 2 = 238.
        QTest::newRow("wider than the area: its left edge")
            << QRect(64, 32, 1216, 992) << QSize(1803, 580) << QPoint(64, 238);
        // Negative area origins are handled the same way. The window lands inside the area,
        // entirely left of the first screen.
        QTest::newRow("second screen left of the first")
            << QRect(-1280, 0, 1280, 1024) << QSize(601, 193) << QPoint(-940, 415);
    }
    void centring()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        const PixelPoint at = centredIn({area.x(), area.y(), area.width(), area.height()},
                                        {size.width(), size.height()});
        QCOMPARE(QPoint(at.x, at.y), expected);
        // The About window, larger both ways, covers the calculator on every area.
        const PixelSize calculator = innerSize(kCalculatorWindow, kDesignDpi);
        const PixelSize about = innerSize(kAboutWindow, kDesignDpi);
        const PixelPoint c =
            centredIn({area.x(), area.y(), area.width(), area.height()}, calculator);
        const PixelPoint a = centredIn({area.x(), area.y(), area.width(), area.height()}, about);
        // Containment is checked only where the About window fits both ways. In a smaller area it
        // is held at an edge and need not cover the calculator.
        if (area.width() >= about.width && area.height() >= about.height) {
            QVERIFY(QRect(a.x, a.y, about.width, about.height)
                        .contains(QRect(c.x, c.y, calculator.width, calculator.height)));
        }
    }

    void hintCoversNoOtherControl_data()
    {
        QTest::addColumn<const Window *>("table");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("hint");
        // Both tables are tried at four scales. The hint size grows with dpi by integer division,
        // so 19 pixels at 96 dpi become 28 at 144, not 28.5.
        for (const Window *table : {&kCalculatorWindow, &fixtures::kSixFieldWindow})
            for (int dpi : {96, 120, 144, 192})
                QTest::addRow("%s at %d dpi",
                              table == &kCalculatorWindow ? "calculator" : "six fields", dpi)
                    << table << dpi << QSize(230 * dpi / 96, 19 * dpi / 96);
    }
    // For each text field, hintPlace must keep the requested size, stay inside the window's inner
    // area and overlap no other control's rectangle at the same dpi.
    void hintCoversNoOtherControl()
    {
        QFETCH(const Window *, table);
        QFETCH(int, dpi);
        QFETCH(QSize, hint);
        const PixelSize inner = innerSize(*table, dpi);
        for (std::size_t field = 0; field < table->controls.size(); ++field) {
            if (table->controls[field].kind != Kind::TextField)
                continue;
            const PixelRect place = hintPlace(*table, field, {hint.width(), hint.height()}, dpi);
            QCOMPARE(QSize(place.width, place.height), hint);
            QVERIFY(PixelRect({0, 0, inner.width, inner.height}).contains(place));
            // Only the field the hint belongs to may lie under it. Every other control, labels and
            // buttons alike, is compared.
            for (std::size_t other = 0; other < table->controls.size(); ++other)
                QVERIFY2(other == field
                             || !place.intersects(
                                 gelitora::forms::pixels(table->controls[other].rect, dpi)),
                         qPrintable(name(table->controls[field].name) + " covers "
                                    + name(table->controls[other].name)));
        }
    }

    void linePlacement()
    {
        // Three 13-px lines fit 49 px at their own pitch; in 33 px they close up, but never
        // closer than the letters above the baseline need.
        QCOMPARE(linePitch(3, 13, 11, 2, 49), 13);
        // With 33 pixels the pitch closes to 10. That puts the last line's top at 20 and its
        // bottom at 33, using the whole height.
        QCOMPARE(linePitch(3, 13, 11, 2, 33), 10);
        // In 20 pixels, (20 − 13) / 2 would give 3, but the pitch stops at 9.
        QCOMPARE(linePitch(3, 13, 11, 2, 20), 9);
        // A single line keeps its own height as its pitch, however little room there is.
        QCOMPARE(linePitch(1, 13, 11, 2, 5), 13);
        // Three lines at pitch 13 take 39 of the 53 pixels. Centring splits the 14 left over, so
        // the first line starts at 7; without centring it stays at 0.
        QCOMPARE(firstLineTop(3, 13, 13, 53, true), 7);
        QCOMPARE(firstLineTop(3, 13, 13, 53, false), 0);
        // Five lines take 65 pixels, more than 53, so the negative leftover gives no offset.
        QCOMPARE(firstLineTop(5, 13, 13, 53, true), 0); // never above the control
    }

    void fieldKeys_data()
    {
        QTest::addColumn<KeyPress>("key");
        QTest::addColumn<KeyVerdict>("verdict");
        // chord defaults to false, so each typed row is a bare character unless the row names a
        // chord.
        const auto typed = [](char32_t c, bool chord = false) {
            return KeyPress{KeyKind::Character, c, chord};
        };
        QTest::newRow("digit") << typed(U'7') << KeyVerdict::Pass;
        QTest::newRow("comma") << typed(U',') << KeyVerdict::DropAndHint;
        QTest::newRow("point") << typed(U'.') << KeyVerdict::DropAndHint;
        QTest::newRow("minus") << typed(U'-') << KeyVerdict::DropAndHint;
        QTest::newRow("cyrillic letter") << typed(U'ж') << KeyVerdict::DropAndHint;
        // Only ASCII digits pass. An Arabic-Indic digit is refused and hinted like a letter.
        QTest::newRow("arabic-indic digit") << typed(U'\u0663') << KeyVerdict::DropAndHint;
        QTest::newRow("space") << KeyPress{KeyKind::Space, U' '} << KeyVerdict::DropAndHint;
        // With the chord set, the same space is dropped silently, without the hint.
        QTest::newRow("ctrl+space") << KeyPress{KeyKind::Space, U' ', true} << KeyVerdict::Drop;
        QTest::newRow("ctrl+v as its control code") << typed(0x16) << KeyVerdict::Drop;
        QTest::newRow("ctrl+v as a chord") << typed(U'v', true) << KeyVerdict::Drop;
        QTest::newRow("ctrl+digit") << typed(U'5', true) << KeyVerdict::Drop;
        // DEL and C1 codes are not printable, so they are dropped without a hint, like the control
        // codes that Ctrl chords produce.
        QTest::newRow("delete's own code") << typed(0x7F) << KeyVerdict::Drop;
        QTest::newRow("a C1 control") << typed(0x85) << KeyVerdict::Drop;
        QTest::newRow("backspace") << KeyPress{KeyKind::Backspace} << KeyVerdict::Pass;
        QTest::newRow("ctrl+backspace")
            << KeyPress{KeyKind::Backspace, 0, true} << KeyVerdict::Drop;
        QTest::newRow("enter") << KeyPress{KeyKind::Enter} << KeyVerdict::Drop;
        QTest::newRow("escape") << KeyPress{KeyKind::Escape} << KeyVerdict::Drop;
        QTest::newRow("tab") << KeyPress{KeyKind::Tab} << KeyVerdict::Pass;
        QTest::newRow("delete key") << KeyPress{KeyKind::Editing} << KeyVerdict::Pass;
        // Shift+Insert reaches the judge as an Editing key with no character and is passed to the
        // field.
        QTest::newRow("shift+insert") << KeyPress{KeyKind::Editing, 0, false} << KeyVerdict::Pass;
        QTest::newRow("a modifier alone") << KeyPress{KeyKind::None} << KeyVerdict::Pass;
    }
    void fieldKeys()
    {
        QFETCH(KeyPress, key);
        QFETCH(KeyVerdict, verdict);
        QCOMPARE(judgeFieldKey(key), verdict);
    }

    void buttonKeys()
    {
        QCOMPARE(judgeButtonKey({KeyKind::Enter}), ButtonKey::Press);
        // The fourth field marks an auto-repeated press. A held Enter presses the button once, not
        // again on each repeat.
        QCOMPARE(judgeButtonKey({KeyKind::Enter, 0, false, true}), ButtonKey::Ignore); // held
        QCOMPARE(judgeButtonKey({KeyKind::Enter, 0, true}), ButtonKey::Ignore);
        // Native leaves Space and Escape to the button's own handling instead of pressing it here.
        QCOMPARE(judgeButtonKey({KeyKind::Space, U' '}), ButtonKey::Native);
        QCOMPARE(judgeButtonKey({KeyKind::Escape}), ButtonKey::Native);
    }

    // Commit strings arrive as UTF-8 bytes. Only ASCII digits are kept, and the hint is asked for
    // only when a printable non-digit was dropped.
    void committedText_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<bool>("hint");
        QTest::newRow("digits") << QByteArray("42") << QByteArray("42") << false;
        QTest::newRow("decimal comma") << QByteArray("1,5") << QByteArray("15") << true;
        QTest::newRow("cyrillic") << QByteArray("5жж") << QByteArray("5") << true;
        // A tab and DEL are dropped without a hint, leaving an empty result.
        QTest::newRow("controls only") << QByteArray("\t\x7f") << QByteArray() << false;
        // A truncated UTF-8 sequence at the end is dropped and raises no hint.
        QTest::newRow("broken utf-8") << QByteArray("1\xC3") << QByteArray("1") << false;
        // A four-byte emoji counts as printable, so it is dropped with the hint.
        QTest::newRow("emoji") << QByteArray("9\xF0\x9F\x92\x89") << QByteArray("9") << true;
    }
    void committedText()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, digits);
        QFETCH(bool, hint);
        const CommittedText taken =
            filterCommittedText({utf8.constData(), std::size_t(utf8.size())});
        QCOMPARE(QByteArray::fromStdString(taken.digits), digits);
        QCOMPARE(taken.hint, hint);
    }

    void wrapping_data()
    {
        QTest::addColumn<int>("row");
        // The row's index is the only column; the test reads the row itself from kWrapRows.
        for (int i = 0; i < int(std::size(rows::kWrapRows)); ++i)
            QTest::newRow(rows::kWrapRows[i].name) << i;
    }
    // With every character one unit wide.
    void wrapping()
    {
        QFETCH(int, row);
        const rows::WrapRow &wrap = rows::kWrapRows[row];
        // The available width is the length of the row's widthOf text plus its extra units. A
        // candidate line fits when its byte count is no more than that.
        const int width = int(wrap.widthOf.size()) + wrap.extra;
        QStringList lines;
        for (std::string_view line : wrapCaption(wrap.caption, [width](std::string_view candidate) {
                 return int(candidate.size()) <= width;
             }))
            lines << name(line);
        QStringList expected;
        // Empty entries in the row's expected lines are skipped, not expected as blank lines.
        for (std::string_view line : wrap.lines)
            if (!line.empty())
                expected << name(line);
        QCOMPARE(lines, expected);
    }
};

// No QApplication is created, since none of these checks opens a window or needs an event loop.
QTEST_APPLESS_MAIN(TestForms)
#include "tst_forms.moc"
