// The rules the Windows front-end draws and types by that need no window: how captions wrap
// (the shared rows, measured with the windows' own font), and what a field does with each
// character Windows types (WM_CHAR), as this front-end hands it to the behaviour. A plain runner
// (no Qt on Windows), run under Wine.
#include "win32/key_press.h"
#include "win32/text.h"
#include "win32/window_builder.h"

#include "tests/forms/rows/wrap_rows.h"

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

// The shared rows, measured as the windows measure: in "MS Sans Serif" at 8.25 points, each
// row's width the width of its `widthOf` text plus its `extra` pixels.
void wrapping()
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    for (const gelitora::forms::rows::WrapRow &row : gelitora::forms::rows::kWrapRows) {
        const int width = textWidth(dc, widen(row.widthOf)) + row.extra;
        const std::wstring caption = widen(row.caption);
        std::vector<std::wstring> lines;
        for (std::wstring_view line : wrappedLines(dc, caption, width))
            lines.emplace_back(line);
        std::vector<std::wstring> expected;
        for (std::string_view line : row.lines)
            if (!line.empty())
                expected.push_back(widen(line));
        expect(lines == expected, row.name);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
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
