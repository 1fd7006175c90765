// The rules the Windows front-end draws and types by that need no window: how captions wrap
// (the rule both front-ends share, measured here in characters), and what a field does with each
// character Windows types (WM_CHAR), as this front-end hands it to the behaviour. A plain runner
// (no Qt on Windows), run under Wine.
#include "forms/caption_wrap.h"
#include "win32/key_press.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace gelitora::win32;

namespace {

int g_failed = 0;
int g_checked = 0;

void expect(bool ok, const char *what)
{
    ++g_checked;
    if (!ok) {
        ++g_failed;
        std::printf("FAIL %s\n", what);
    }
}

// Every character one unit wide: widths are character counts.
int characters(std::wstring_view text)
{
    return static_cast<int>(text.size());
}

std::vector<std::wstring> wrapped(std::wstring_view caption, int width)
{
    std::vector<std::wstring> lines;
    const auto fits = [width](std::wstring_view line) { return characters(line) <= width; };
    for (std::wstring_view line : gelitora::forms::wrapCaption(caption, fits))
        lines.emplace_back(line);
    return lines;
}

struct WrapRow {
    const char *name;
    std::wstring_view caption;
    int width;
    std::vector<std::wstring> lines;
};

void wrapping()
{
    const WrapRow rows[] = {
        {"fits on one line", L"ab cd", 5, {L"ab cd"}},
        {"breaks at the last space that fits", L"ab cd ef", 5, {L"ab cd", L"ef"}},
        {"a run of spaces takes room", L"ab    cd", 6, {L"ab", L"cd"}},
        // The break falls inside the run: the rest of it is dropped, not carried over.
        {"break inside a run drops its rest", L"ab       cd", 5, {L"ab", L"cd"}},
        {"leading spaces indent the first line", L"  ab cd", 5, {L"  ab", L"cd"}},
        {"an indent alone keeps the first word", L"    abcd", 5, {L"    abcd"}},
        {"a long word keeps a line of its own", L"a abcdefgh b", 4, {L"a", L"abcdefgh", L"b"}},
        {"no breaks elsewhere than spaces", L"ab-cd/ef", 4, {L"ab-cd/ef"}},
        {"empty caption", L"", 5, {}},
        // Lines never end in spaces, so centring and right alignment place the words only.
        {"trailing spaces are not part of a line", L"ab  ", 5, {L"ab"}},
        {"a line of spaces places nothing", L"   ", 5, {}},
        {"spaces wider than the width place nothing", L"        ", 2, {}},
        // The calculator's rate caption at a width of 10 characters: each word on a line.
        {"rate caption",
         L"  Скорость       инфузии         (мл/час)",
         10,
         {L"  Скорость", L"инфузии", L"(мл/час)"}},
        {"a space that fits ends no line", L"ab cd", 3, {L"ab", L"cd"}},
    };
    for (const WrapRow &row : rows)
        expect(wrapped(row.caption, row.width) == row.lines, row.name);
}

void filtering()
{
    using gelitora::forms::KeyVerdict;
    struct Row {
        const char *name;
        WPARAM code;
        bool chord;
        KeyVerdict verdict;
    };
    const Row rows[] = {
        {"Backspace passes", 8, false, KeyVerdict::Pass},
        {"0 passes", L'0', false, KeyVerdict::Pass},
        {"9 passes", L'9', false, KeyVerdict::Pass},
        {"Enter is dropped", 13, false, KeyVerdict::Drop},
        {"Escape is dropped", 27, false, KeyVerdict::Drop},
        {"Tab passes on to the dialog navigation", 9, false, KeyVerdict::Pass},
        {"Ctrl+V (22) is dropped", 22, true, KeyVerdict::Drop},
        {"Ctrl+C (3) is dropped", 3, true, KeyVerdict::Drop},
        {"Ctrl+Backspace (127) is dropped", 127, true, KeyVerdict::Drop},
        {"Ctrl+H (8) is dropped", 8, true, KeyVerdict::Drop},
        {"a digit with Ctrl is dropped", L'5', true, KeyVerdict::Drop},
        {"comma is refused with the hint", L',', false, KeyVerdict::DropAndHint},
        {"point is refused with the hint", L'.', false, KeyVerdict::DropAndHint},
        {"minus is refused with the hint", L'-', false, KeyVerdict::DropAndHint},
        {"space is refused with the hint", L' ', false, KeyVerdict::DropAndHint},
        {"slash (below 0) is refused", L'/', false, KeyVerdict::DropAndHint},
        {"colon (above 9) is refused", L':', false, KeyVerdict::DropAndHint},
        {"Latin letter is refused", L'a', false, KeyVerdict::DropAndHint},
        {"Cyrillic letter is refused", 0x0436, false, KeyVerdict::DropAndHint},
        {"Arabic-Indic digit is refused", 0x0661, false, KeyVerdict::DropAndHint},
        {"full-width digit is refused", 0xFF11, false, KeyVerdict::DropAndHint},
    };
    for (const Row &row : rows)
        expect(gelitora::forms::judgeFieldKey(typedKey(row.code, false, row.chord)) == row.verdict,
               row.name);
}

} // namespace

int main()
{
    wrapping();
    filtering();
    std::printf("%d checks, %d failed\n", g_checked, g_failed);
    return g_failed == 0 ? 0 : 1;
}
