// The page's binding of the behaviour layer: the two windows' views implemented by small
// functions of the page's script (page.js), and the entry points through which the page forwards
// each event, by the control's place in its window's table. Everything the page shows comes
// from the tables, the core and the behaviour; the script only draws and measures.

#include "forms/about_form.h"
#include "forms/calculator_form.h"
#include "forms/caption_wrap.h"
#include "forms/layout.h"
#include "generated/identity.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace gelitora::forms;

// Window numbers as the page names them: 1 the calculator (Form1), 2 the About window (Form2).
constexpr int kCalculator = 1;
// Every script call about the About window passes this number; the entry points below send any
// window number other than this one to the calculator.
constexpr int kAbout = 2;

// A string the script made with _malloc, taken over.
std::string adopt(char *text)
{
    // A null pointer becomes an empty string. The buffer is then freed here, so each pointer the
    // script's `_malloc` returned must pass through this function exactly once.
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// clang-format off
// A string of the script in memory the C++ side frees.
EM_JS(char *, js_text, (int window, int index), {
    var text = gelitoraPage.text(window, index);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// The length is passed so that UTF8ToString reads exactly that many bytes, which lets a
// string_view that is not null-terminated be sent.
EM_JS(void, js_set_text, (int window, int index, const char *text, int length), {
    gelitoraPage.setText(window, index, UTF8ToString(text, length));
});
EM_JS(void, js_set_focus, (int window, int index), { gelitoraPage.setFocus(window, index); });
EM_JS(void, js_close, (int window), { gelitoraPage.close(window); });
// Built the same way as js_text: the script allocates the copy and the caller must hand it to
// adopt.
EM_JS(char *, js_decimal_separator, (), {
    var text = gelitoraPage.decimalSeparator();
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// The text is read up to its terminator, but the title is read by its length. `stop` is 1 for the
// Stop icon and 0 otherwise.
EM_JS(void, js_show_message, (const char *text, const char *title, int length, int stop), {
    gelitoraPage.showMessage(UTF8ToString(text), UTF8ToString(title, length), stop);
});
// Returns the hint's size packed into one int, with the width in the high 16 bits and the height
// in the low 16. For example, 120 by 18 pixels comes back as 120 * 65536 + 18 = 7864338.
EM_JS(int, js_hint_size, (const char *text, int length), {
    return gelitoraPage.hintSize(UTF8ToString(text, length));
});
EM_JS(void, js_show_hint, (int index, const char *text, int length, int left, int top), {
    gelitoraPage.showHint(index, UTF8ToString(text, length), left, top);
});
EM_JS(void, js_hide_hint, (), { gelitoraPage.hideHint(); });
EM_JS(void, js_start_hint_timer, (int milliseconds), {
    gelitoraPage.startHintTimer(milliseconds);
});
EM_JS(void, js_stop_hint_timer, (), { gelitoraPage.stopHintTimer(); });
EM_JS(void, js_announce, (int index, const char *text, int length), {
    gelitoraPage.announce(index, UTF8ToString(text, length));
});
EM_JS(void, js_open_about, (), { gelitoraPage.openAbout(); });
EM_JS(int, js_focused, (int window), { return gelitoraPage.focused(window); });
EM_JS(void, js_bring_to_front, (), { gelitoraPage.bringToFront(); });
EM_JS(int, js_caption_fits, (int window, int index, const char *text, int length, int width), {
    return gelitoraPage.captionFits(window, index, UTF8ToString(text, length), width);
});
// clang-format on

class PageAbout final : public AboutView
{
public:
    // Each call goes into the script and returns a fresh copy of the control's current text.
    std::string text(AboutControl control) const override
    {
        return adopt(js_text(kAbout, int(control.index)));
    }
    void setText(AboutControl control, std::string_view text) override
    {
        js_set_text(kAbout, int(control.index), text.data(), int(text.size()));
    }
    void setFocus(AboutControl control) override { js_set_focus(kAbout, int(control.index)); }
    // The window is not torn down here. Only a flag is set, and settleAbout acts on it after the
    // form's handler has returned, so the AboutForm is not destroyed inside its own call.
    void closeWindow() override { closing = true; }

    // Set by closeWindow and cleared by settleAbout.
    bool closing = false;
};

// The calculator's view: every call goes to the page with window number 1 and the control's table
// index.
class PageCalculator final : public CalculatorView
{
public:
    std::string text(CalculatorControl control) const override
    {
        return adopt(js_text(kCalculator, int(control.index)));
    }
    void setText(CalculatorControl control, std::string_view text) override
    {
        js_set_text(kCalculator, int(control.index), text.data(), int(text.size()));
    }
    void setFocus(CalculatorControl control) override
    {
        js_set_focus(kCalculator, int(control.index));
    }
    // Unlike the About window, the calculator closes at once through the script.
    void closeWindow() override { js_close(kCalculator); }
    std::string decimalSeparator() const override { return adopt(js_decimal_separator()); }
    void showMessage(const Message &message) override
    {
        js_show_message(message.text.c_str(), message.title.data(), int(message.title.size()),
                        message.icon == Message::Icon::Stop);
    }
    void showHint(CalculatorControl field, std::string_view text) override
    {
        // The packed size is split back into width and height; for example, 7864338 gives {120,
        // 18}. hintPlace then positions the hint against the field in the calculator's table at
        // design dpi.
        const int packed = js_hint_size(text.data(), int(text.size()));
        const PixelRect place =
            hintPlace(kCalculatorWindow, field.index, {packed >> 16, packed & 0xFFFF}, kDesignDpi);
        js_show_hint(int(field.index), text.data(), int(text.size()), place.left, place.top);
    }
    void hideHint() override { js_hide_hint(); }
    void startHintTimer(int milliseconds) override { js_start_hint_timer(milliseconds); }
    void stopHintTimer() override { js_stop_hint_timer(); }
    void announce(CalculatorControl control, std::string_view text) override
    {
        js_announce(int(control.index), text.data(), int(text.size()));
    }
    void openAbout() override;
    std::optional<CalculatorControl> focusedControl() const override
    {
        // The script answers with a negative index when no calculator control has focus, and that
        // becomes nullopt.
        const int index = js_focused(kCalculator);
        if (index < 0)
            return std::nullopt;
        return CalculatorControl{std::size_t(index)};
    }
    void bringToFront() override { js_bring_to_front(); }
};

// The views are defined before the forms that are built on them, so at exit each form is destroyed
// before its view.
PageCalculator g_calculatorView;
std::optional<CalculatorForm> g_calculator;
PageAbout g_aboutView;
std::optional<AboutForm> g_about;

void PageCalculator::openAbout()
{
    // Only the first opening builds the form. Later openings just ask the page to open the window
    // again, without building a second form or calling shown again.
    const bool fresh = !g_about;
    if (fresh)
        g_about.emplace(g_aboutView, gelitora::identity::kAuthor);
    js_open_about();
    // shown runs after the page has opened the window, so that the form's first calls find it
    // there.
    if (fresh)
        g_about->shown();
}

// The About window's OK button asked to close it: it goes, and the calculator hears of it.
void settleAbout()
{
    // Does nothing unless the About view's closeWindow was called during the event just handled.
    if (!g_aboutView.closing)
        return;
    g_aboutView.closing = false;
    // The form is dropped before the calculator is told, so a later openAbout starts with a fresh
    // form.
    g_about.reset();
    js_close(kAbout);
    // Assumes start has already built the calculator.
    g_calculator->aboutClosed();
}

// The tables as JSON, for the script that draws them.
void appendString(std::string &out, std::string_view text)
{
    out.push_back('"');
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(hex[(c >> 4) & 0xF]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void appendColour(std::string &out, Colour colour)
{
    static const char hex[] = "0123456789abcdef";
    out += "\"#";
    // Writes six hex digits, from the highest nibble (shift 20) down to shift 0. For example, rgb
    // 0xF0F0F0 gives "#f0f0f0", and any bits above the lowest 24 are ignored.
    for (int shift = 20; shift >= 0; shift -= 4)
        out.push_back(hex[(colour.rgb >> shift) & 0xF]);
    out.push_back('"');
}

void appendRect(std::string &out, const PixelRect &rect)
{
    // A rectangle is written as an array in the order left, top, width, height.
    out += "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ","
           + std::to_string(rect.width) + "," + std::to_string(rect.height) + "]";
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::TextField:
        return "field";
    case Kind::Label:
        return "label";
    case Kind::ResultLabel:
        return "result";
    case Kind::Button:
        return "button";
    }
    // Reached only by a value outside the four kinds, which is then drawn as a label.
    return "label";
}

const char *alignName(Align align)
{
    switch (align) {
    case Align::Left:
        return "left";
    case Align::Centre:
        // The script receives the CSS spelling "center" for Align::Centre.
        return "center";
    case Align::Right:
        return "right";
    }
    return "left";
}

void appendWindow(std::string &out, const Window &window)
{
    // The window's size is its inner size at design dpi.
    const PixelSize inner = innerSize(window, kDesignDpi);
    out += "{\"name\":";
    appendString(out, window.name);
    out += ",\"title\":";
    appendString(out, window.title);
    out += ",\"width\":" + std::to_string(inner.width)
           + ",\"height\":" + std::to_string(inner.height) + ",\"background\":";
    appendColour(out, window.background);
    out += ",\"controls\":[";
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        const Control &c = window.controls[i];
        if (i > 0)
            out.push_back(',');
        out += "{\"name\":";
        appendString(out, c.name);
        out += ",\"kind\":\"";
        out += kindName(c.kind);
        out += "\",\"rect\":";
        appendRect(out, pixels(c.rect, kDesignDpi));
        out += ",\"caption\":";
        appendString(out, c.caption);
        // Points at 96 dpi, as the desktop windows draw them.
        out += ",\"fontPx\":" + std::to_string(c.font.points * kDesignDpi / 72.0);
        out += c.font.bold ? ",\"bold\":true" : ",\"bold\":false";
        out += ",\"color\":";
        appendColour(out, c.text);
        out += ",\"background\":";
        // Written as null when the control has no background colour of its own.
        if (c.background)
            appendColour(out, *c.background);
        else
            out += "null";
        out += ",\"align\":\"";
        out += alignName(c.align);
        // This string also closes the quote that was left open after the align name.
        out += c.border == Border::Sunken ? "\",\"sunken\":true" : "\",\"sunken\":false";
        out += ",\"tabIndex\":" + std::to_string(c.tabIndex);
        out += ",\"accessibleName\":";
        appendString(out, c.accessibleName);
        out += ",\"accessibleDescription\":";
        appendString(out, c.accessibleDescription);
        out += "}";
    }
    out += "],\"lines\":[";
    for (std::size_t i = 0; i < window.lines.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out += "{\"name\":";
        appendString(out, window.lines[i].name);
        out += ",\"rect\":";
        appendRect(out, strokeRect(window.lines[i], kDesignDpi));
        out += ",\"color\":";
        appendColour(out, window.lines[i].colour);
        out += "}";
    }
    out += "],\"stacking\":[";
    bool first = true;
    // Each piece of the stacking order says whether it is a line or a control, and its index
    // points into the matching array written above.
    for (const Piece &piece : stackingOrder(window)) {
        if (!first)
            out.push_back(',');
        first = false;
        out += "{\"line\":";
        out += piece.of == Piece::Of::Line ? "true" : "false";
        out += ",\"index\":" + std::to_string(piece.index) + "}";
    }
    out += "],\"tab\":[";
    first = true;
    // The tab order is written as indices into the controls array.
    for (std::size_t index : tabOrder(window)) {
        if (!first)
            out.push_back(',');
        first = false;
        out += std::to_string(index);
    }
    out += "]}";
}

// The pointers returned by describe, wrap and textCommitted point into this string, so each one is
// valid only until the next of those calls; the script must copy the text before calling again.
std::string g_returned; // what the last call that returns text returned

KeyPress keyPress(int kind, int character, int chord, int repeat)
{
    // The numbers are cast without any range check. Any nonzero chord or repeat counts as true.
    return {static_cast<KeyKind>(kind), char32_t(character), chord != 0, repeat != 0};
}

} // namespace

extern "C" {

// Both windows' tables, the program's identity and the key kinds' numbers, as JSON.
EMSCRIPTEN_KEEPALIVE const char *describe()
{
    g_returned = "{\"name\":";
    appendString(g_returned, gelitora::identity::kName);
    g_returned += ",\"version\":";
    appendString(g_returned, gelitora::identity::kVersion);
    // The key kinds' numbers are sent so that the script passes back the same ints that keyPress
    // casts to KeyKind.
    g_returned += ",\"keys\":{\"character\":" + std::to_string(int(KeyKind::Character))
                  + ",\"backspace\":" + std::to_string(int(KeyKind::Backspace))
                  + ",\"enter\":" + std::to_string(int(KeyKind::Enter))
                  + ",\"escape\":" + std::to_string(int(KeyKind::Escape))
                  + ",\"space\":" + std::to_string(int(KeyKind::Space))
                  + ",\"tab\":" + std::to_string(int(KeyKind::Tab))
                  + ",\"editing\":" + std::to_string(int(KeyKind::Editing))
                  + ",\"none\":" + std::to_string(int(KeyKind::None)) + "}";
    g_returned += ",\"windows\":[";
    appendWindow(g_returned, kCalculatorWindow);
    g_returned += ",";
    appendWindow(g_returned, kAboutWindow);
    g_returned += "]}";
    return g_returned.c_str();
}

// A caption of a control wrapped to `width` pixels by the one rule, its lines joined by '\n';
// the page measures each candidate line with the control's font.
EMSCRIPTEN_KEEPALIVE const char *wrap(int window, int index, const char *text, int width)
{
    const std::string caption = text;
    // Each candidate line is measured by the page with that control's font, so the page decides
    // the break points while wrapCaption supplies the rule.
    const auto lines = wrapCaption(std::string_view(caption), [&](std::string_view line) {
        return js_caption_fits(window, index, line.data(), int(line.size()), width) != 0;
    });
    g_returned.clear();
    // The lines are joined with '\n' and no separator is added after the last one.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            g_returned.push_back('\n');
        g_returned += lines[i];
    }
    return g_returned.c_str();
}

EMSCRIPTEN_KEEPALIVE int linePitch(int lines, int lineHeight, int ascent, int descent, int height)
{
    return gelitora::forms::linePitch(lines, lineHeight, ascent, descent, height);
}

EMSCRIPTEN_KEEPALIVE int firstLineTop(int lines, int pitch, int lineHeight, int height, int centred)
{
    // The int flag is turned into a bool: any nonzero value means centred.
    return gelitora::forms::firstLineTop(lines, pitch, lineHeight, height, centred != 0);
}

// The calculator is shown: its behaviour starts.
EMSCRIPTEN_KEEPALIVE void start()
{
    // Calling this more than once does nothing, because the calculator's behaviour is built and
    // shown only once.
    if (!g_calculator) {
        g_calculator.emplace(g_calculatorView);
        g_calculator->shown();
    }
}

// Returns 1 when the behaviour has dealt with the key and the control must not see it.
EMSCRIPTEN_KEEPALIVE int keyPressed(int window, int index, int kind, int character, int chord,
                                    int repeat)
{
    const KeyPress key = keyPress(kind, character, chord, repeat);
    KeyOutcome outcome = KeyOutcome::ToControl;
    // If the About window has no form, the key goes on to the control, and settleAbout still runs
    // afterwards.
    if (window == kAbout) {
        if (g_about)
            outcome = g_about->keyPressed({std::size_t(index)}, key);
        settleAbout();
    } else {
        // Every window number other than kAbout lands here, which requires start to have run.
        outcome = g_calculator->keyPressed({std::size_t(index)}, key);
    }
    // 1 means the behaviour consumed the key; 0 means the control should see it.
    return outcome == KeyOutcome::Consumed ? 1 : 0;
}

// What a field takes of text committed at once (a soft keyboard's, an input method's).
EMSCRIPTEN_KEEPALIVE const char *textCommitted(int index, const char *utf8)
{
    // The returned text lives in g_returned, so the script must read it before its next call that
    // returns text.
    g_returned = g_calculator->textCommitted({std::size_t(index)}, utf8);
    return g_returned.c_str();
}

EMSCRIPTEN_KEEPALIVE void pressed(int window, int index)
{
    // A button press on the About window is handled the same way as a key press there, including
    // the settleAbout that follows.
    if (window == kAbout) {
        if (g_about)
            g_about->pressed({std::size_t(index)});
        settleAbout();
    } else {
        g_calculator->pressed({std::size_t(index)});
    }
}

EMSCRIPTEN_KEEPALIVE void fieldEdited(int index)
{
    g_calculator->fieldEdited({std::size_t(index)});
}

EMSCRIPTEN_KEEPALIVE void focusLeft(int index)
{
    g_calculator->focusLeft({std::size_t(index)});
}

EMSCRIPTEN_KEEPALIVE void hintTimerFired()
{
    g_calculator->hintTimerFired();
}

// The About window went other than by its OK button (the page closing it itself).
EMSCRIPTEN_KEEPALIVE void aboutClosed()
{
    // Returns early when the About window is already gone, for example after settleAbout has torn
    // it down, so the calculator is not told twice.
    if (!g_about)
        return;
    g_about.reset();
    js_close(kAbout);
    g_calculator->aboutClosed();
}

// This page was opened while another copy runs: it says so as a second start does.
EMSCRIPTEN_KEEPALIVE void refuseSecondCopy()
{
    // Uses the view directly, so it works even before start has built the calculator form.
    g_calculatorView.showMessage(secondStartRefusal());
}

EMSCRIPTEN_KEEPALIVE void anotherCopyStarted()
{
    // Requires the calculator to have been started.
    g_calculator->anotherCopyStarted();
}

} // extern "C"
