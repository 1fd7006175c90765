#pragma once

// Makes a window's controls from its table with the standard Windows controls (EDIT, STATIC,
// BUTTON), and draws their classic look: sunken fields and result, raised buttons with the
// table's face colours, labels and line shapes stacked as the table says.

#include "forms/window_table.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gelitora::win32 {

// One line of a caption and where it is drawn: its text's top-left corner.
struct CaptionLine {
    std::wstring_view text;
    int x = 0;
    int y = 0;
};
// The lines of `caption` in `area`, with the font selected into `dc`: wrapped by the shared
// rule, each placed by the alignment; closer than the font's line height where they would not
// fit the area otherwise (forms::linePitch), and the block centred in the height for a button.
std::vector<CaptionLine> placeCaption(HDC dc, std::wstring_view caption, const RECT &area,
                                      forms::Align align, bool centredVertically);
// The face of a button inside its client area (not pushed), where its caption goes.
RECT buttonFace(const RECT &client);

class BuiltWindow
{
public:
    BuiltWindow() = default;
    BuiltWindow(const BuiltWindow &) = delete;
    BuiltWindow &operator=(const BuiltWindow &) = delete;
    ~BuiltWindow();

    // Creates every control and line of the table as a child of `window`, sized at `dpi`.
    void build(HWND window, const forms::Window &table, int dpi);

    // The control of that table name; a name the table lacks is a programming error.
    HWND get(std::string_view name) const;
    // The focusable control with the lowest tab index.
    HWND firstInTabOrder() const;
    // The window's own background.
    HBRUSH background() const { return m_background; }

    // Colours and button faces: the window procedure passes WM_CTLCOLOR* and WM_DRAWITEM here.
    std::optional<LRESULT> handleLook(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    struct Look {
        std::string_view name;
        HWND handle = nullptr;
        COLORREF text = 0;
        HBRUSH fill = nullptr; // none: the system's button face
        HFONT font = nullptr;
        forms::Align align = forms::Align::Left;
    };

    const Look *lookOf(HWND control) const;
    HFONT fontFor(const forms::Font &font, int dpi);
    HBRUSH brushFor(forms::Colour colour);
    void drawCaption(HDC dc, const Look &look, const std::wstring &caption, const RECT &area,
                     bool centredVertically) const;
    void drawLabel(const DRAWITEMSTRUCT &item) const;
    void drawButton(const DRAWITEMSTRUCT &item) const;

    HBRUSH m_background = nullptr;
    std::vector<Look> m_looks;
    std::vector<HWND> m_tabOrder;
    std::vector<std::pair<forms::Font, HFONT>> m_fonts;
    std::vector<std::pair<forms::Colour, HBRUSH>> m_brushes;
};

} // namespace gelitora::win32
