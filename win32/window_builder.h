#pragma once

// Makes a window's controls from its table with the standard Windows controls (EDIT, STATIC,
// BUTTON), and draws their classic look: sunken fields and result, raised buttons with the
// table's face colours, labels and line shapes stacked as the table says. A line shape is paint
// only, as on the other front-ends: no window of its own (a screen reader has nothing to list),
// drawn on the window's background and again over each label that lies behind it.

#include "forms/window_table.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gelitora::win32 {

// The width of the text in the font selected into `dc`.
int textWidth(HDC dc, std::wstring_view text);
// A caption's lines at `width` pixels, by the shared wrapping rule, measured in the font
// selected into `dc`.
std::vector<std::wstring_view> wrappedLines(HDC dc, std::wstring_view caption, int width);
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

    // Creates every control of the table as a child of `window`, sized at `dpi`, and places its
    // line shapes. Throws if a line lies in front of a control that does not draw it (only the
    // labels do).
    void build(HWND window, const forms::Window &table, int dpi);

    // The control at that place in the table.
    HWND control(std::size_t index) const { return m_controls[index]; }
    // The place in the table of a control of this window, if it is one.
    std::optional<std::size_t> indexOf(HWND control) const;
    // The focusable control with the lowest tab index.
    HWND firstInTabOrder() const;
    // The window's own background with the line shapes on it, for WM_ERASEBKGND.
    void paintBackground(HDC dc, const RECT &client) const;

    // A font or a brush of the window's own, made once and freed with the window.
    HFONT fontFor(const forms::Font &font, int dpi);
    HBRUSH brushFor(forms::Colour colour);

    // Colours and button faces: the window procedure passes WM_CTLCOLOR* and WM_DRAWITEM here.
    std::optional<LRESULT> handleLook(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    struct Look {
        HWND handle = nullptr;
        COLORREF text = 0;
        HBRUSH fill = nullptr; // none: the system's button face
        HFONT font = nullptr;
        forms::Align align = forms::Align::Left;
        RECT place{};         // in the window's client pixels
        std::size_t rank = 0; // place from the back among the labels and lines
    };
    // A line shape's stroke, in the window's client pixels.
    struct Stroke {
        RECT place{};
        HBRUSH brush = nullptr;
        std::size_t rank = 0;
    };

    void makeControl(HWND window, const forms::Window &table, std::size_t index, int dpi,
                     std::size_t rank);
    // The strokes in front of `look`, drawn on `dc`, whose origin is at `origin` in the window.
    void paintStrokesOver(HDC dc, const Look &look, POINT origin) const;
    const Look *lookOf(HWND control) const;
    void drawCaption(HDC dc, const Look &look, const std::wstring &caption, const RECT &area,
                     bool centredVertically) const;
    void drawLabel(const DRAWITEMSTRUCT &item) const;
    void drawButton(const DRAWITEMSTRUCT &item) const;

    HBRUSH m_background = nullptr;
    std::vector<Stroke> m_strokes; // back to front
    std::vector<HWND> m_controls;  // by place in the table
    std::vector<Look> m_looks;
    HWND m_firstInTabOrder = nullptr;
    std::vector<std::pair<forms::Font, HFONT>> m_fonts;
    std::vector<std::pair<forms::Colour, HBRUSH>> m_brushes;
};

} // namespace gelitora::win32
