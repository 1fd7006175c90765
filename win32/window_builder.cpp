/*
 * Makes a window's child controls from a table and draws those that the system cannot style as the
 * table asks. build first turns the lines into ranked strokes, then creates each field, button and
 * label from top to bottom, so that creation order alone gives the stacking, and records a Look
 * (text colour, fill, font, alignment, place, rank) for each control. Fonts and brushes are made
 * once per distinct value and shared. The parent passes its colour and draw messages to
 * handleLook, which colours edits and statics and draws labels and buttons through drawCaption,
 * repainting lines that lie in front of a label over it.
 */
#include "win32/window_builder.h"

#include "forms/caption_wrap.h"
#include "forms/layout.h"
#include "win32/accessible_names.h"
#include "win32/control_ids.h"
#include "win32/screen_units.h"
#include "win32/text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gelitora::win32 {

namespace {

constexpr wchar_t kFontFace[] = L"MS Sans Serif";

// Every control is a visible, clipped child; its kind adds the tab stop and drawing style, and its
// alignment picks the edit or static flag of the same meaning.
DWORD styleOf(const forms::Control &control)
{
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (control.kind) {
    case forms::Kind::TextField:
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        break;
    case forms::Kind::Button:
        // Drawn here: the classic push button takes no face colour of its own.
        style |= WS_TABSTOP | BS_OWNERDRAW;
        break;
    case forms::Kind::Label:
        // Drawn here, to wrap by the program's own rule.
        return style | SS_OWNERDRAW;
    case forms::Kind::ResultLabel:
        // An ampersand in a result shows as itself rather than underlining the next letter.
        style |= SS_NOPREFIX;
        break;
    }
    // Labels returned above: their alignment is applied when drawCaption places their lines, and
    // the static alignment values share the type bits with SS_OWNERDRAW.
    const bool field = control.kind == forms::Kind::TextField;
    switch (control.align) {
    case forms::Align::Left:
        style |= field ? ES_LEFT : SS_LEFT;
        break;
    case forms::Align::Centre:
        style |= field ? ES_CENTER : SS_CENTER;
        break;
    case forms::Align::Right:
        style |= field ? ES_RIGHT : SS_RIGHT;
        break;
    }
    return style;
}

// Both kinds of label are static controls; the return after the switch also covers a kind value
// outside the enumerators.
const wchar_t *classOf(forms::Kind kind)
{
    switch (kind) {
    case forms::Kind::TextField:
        return L"EDIT";
    case forms::Kind::Button:
        return L"BUTTON";
    case forms::Kind::Label:
    case forms::Kind::ResultLabel:
        break;
    }
    return L"STATIC";
}

// The id goes in the menu parameter, which for a child window is its control id; the instance is
// the parent's. It throws on failure, so build never finishes with a control missing.
HWND createChild(HWND parent, const wchar_t *className, const std::wstring &text, DWORD style,
                 DWORD exStyle, const RECT &place, int id)
{
    HWND child = CreateWindowExW(
        exStyle, className, text.c_str(), style, place.left, place.top, place.right - place.left,
        place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    if (!child)
        throw std::runtime_error("a control could not be created");
    return child;
}

} // namespace

// Pixel width of the text in the font currently selected into the DC; zero if the measurement
// fails.
int textWidth(HDC dc, std::wstring_view text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

// A line fits when it measures no wider than width; where lines break is decided by
// forms::wrapCaption.
std::vector<std::wstring_view> wrappedLines(HDC dc, std::wstring_view caption, int width)
{
    return forms::wrapCaption(caption,
                              [&](std::wstring_view line) { return textWidth(dc, line) <= width; });
}

// Fonts and brushes are owned here; the controls belong to their parent window and are destroyed
// with it.
BuiltWindow::~BuiltWindow()
{
    for (const auto &font : m_fonts)
        DeleteObject(font.second);
    for (const auto &brush : m_brushes)
        DeleteObject(brush.second);
}

HFONT BuiltWindow::fontFor(const forms::Font &font, int dpi)
{
    for (const auto &made : m_fonts)
        if (made.first == font)
            return made.second;
    // A negative height asks for the character height rather than the cell height, at 72 points
    // per inch: 8 points at 96 DPI gives lround(10.67) = 11, so -11.
    const int height = -static_cast<int>(std::lround(font.points * dpi / 72.0));
    HFONT handle = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                               FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFontFace);
    m_fonts.emplace_back(font, handle);
    return handle;
}

// One brush per colour, compared by value and shared by every control and line of that colour.
HBRUSH BuiltWindow::brushFor(forms::Colour colour)
{
    for (const auto &made : m_brushes)
        if (made.first == colour)
            return made.second;
    HBRUSH brush = CreateSolidBrush(colourRef(colour));
    m_brushes.emplace_back(colour, brush);
    return brush;
}

namespace {

// Top to bottom: the fields and buttons in tab order (dialog navigation moves down the stack),
// then the labels from the front backwards. Line shapes have no window.
std::vector<forms::Piece> topToBottom(const forms::Window &table)
{
    std::vector<forms::Piece> order;
    for (const std::size_t i : forms::tabOrder(table))
        order.push_back({forms::Piece::Of::Control, i});
    const std::vector<forms::Piece> backToFront = forms::stackingOrder(table);
    // Walked in reverse so the frontmost label comes first; fields and buttons were already added
    // from the tab order and are skipped here.
    for (auto at = backToFront.rbegin(); at != backToFront.rend(); ++at)
        if (at->of == forms::Piece::Of::Control && !forms::takesFocus(table.controls[at->index]))
            order.push_back(*at);
    return order;
}

// True only for a non-empty intersection: rectangles that merely touch at an edge do not overlap.
bool overlap(const RECT &a, const RECT &b)
{
    RECT common{};
    return IntersectRect(&common, &a, &b) != FALSE;
}

} // namespace

void BuiltWindow::build(HWND window, const forms::Window &table, int dpi)
{
    m_background = brushFor(table.background);
    // Indexed by the table's control index and filled as each control is made, in stacking order
    // rather than table order.
    m_controls.assign(table.controls.size(), nullptr);
    // Each piece's place from the back among the labels and lines; the fields and buttons lie in
    // front of them all.
    const std::vector<forms::Piece> backToFront = forms::stackingOrder(table);
    // The default rank is past every piece in the stacking order: with five pieces, a field keeps
    // rank 5, above any stroke's 0 to 4, so no line counts as in front of it.
    std::vector<std::size_t> controlRank(table.controls.size(), backToFront.size());
    for (std::size_t rank = 0; rank < backToFront.size(); ++rank) {
        const forms::Piece &piece = backToFront[rank];
        if (piece.of == forms::Piece::Of::Line) {
            const forms::Line &line = table.lines[piece.index];
            // A line gets no window: it is kept as a filled rectangle with its rank, painted by
            // paintBackground and, where it lies in front of a label, by paintStrokesOver.
            m_strokes.push_back(
                {rectOf(forms::strokeRect(line, dpi)), brushFor(line.colour), rank});
        } else {
            controlRank[piece.index] = rank;
        }
    }
    // A new child goes to the bottom of its siblings, so making the controls from the top down
    // stacks them with no window moved afterwards.
    // A screen reader would name a field without a name of its own by the static just above it
    // in this stack, which is not the field's caption here (the fields are stacked over every
    // label). Every field has its name in the table, given below with setAccessibleNames, so
    // the names do not depend on the stacking, and the stacking follows the tables alone.
    for (const forms::Piece &piece : topToBottom(table))
        makeControl(window, table, piece.index, dpi, controlRank[piece.index]);
    const std::vector<std::size_t> order = forms::tabOrder(table);
    // Null when no control takes the focus.
    m_firstInTabOrder = order.empty() ? nullptr : m_controls[order.front()];

    // Only a label draws the lines in front of it.
    for (const Look &look : m_looks)
        for (const Stroke &stroke : m_strokes)
            if (stroke.rank > look.rank && overlap(stroke.place, look.place)) {
                // Every Look was made for a handle stored in m_controls, so the lookup cannot come
                // back empty here.
                const std::size_t index = *indexOf(look.handle);
                // Strokes are painted only beneath the controls and over labels in drawLabel, so a
                // line in front of any other kind would be hidden; such a table is refused while
                // it is built.
                if (table.controls[index].kind != forms::Kind::Label)
                    throw std::runtime_error(
                        "a line lies in front of a control that cannot draw it");
            }
}

void BuiltWindow::makeControl(HWND window, const forms::Window &table, std::size_t index, int dpi,
                              std::size_t rank)
{
    const forms::Control &control = table.controls[index];
    const DWORD exStyle = control.border == forms::Border::Sunken ? WS_EX_CLIENTEDGE : 0;
    // The table's twips become pixels in the window's client coordinates at this DPI.
    const RECT place = rectOf(forms::pixels(control.rect, dpi));
    HWND handle = createChild(window, classOf(control.kind), widen(control.caption),
                              styleOf(control), exStyle, place, controlId(index));
    // A label without a fill of its own shows the window's background behind it.
    const forms::Colour fill = control.background.value_or(table.background);
    Look look{
        handle, colourRef(control.text), nullptr, fontFor(control.font, dpi), control.align, place,
        rank};
    // A button with no fill of its own keeps a null brush: drawButton then leaves the face that
    // DrawFrameControl painted, and handleLook passes its colour messages on.
    if (control.kind != forms::Kind::Button || control.background)
        look.fill = brushFor(fill);
    // FALSE: no redraw is asked for now.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(look.font), FALSE);
    if (control.kind == forms::Kind::TextField)
        SendMessageW(handle, EM_SETLIMITTEXT, 0, 0); // no length limit of its own
    setAccessibleNames(handle, control.accessibleName, control.accessibleDescription);
    // m_looks is kept in creation order, top to bottom; lookOf searches it by handle.
    m_looks.push_back(look);
    m_controls[index] = handle;
}

// The whole client area is filled, then every stroke in stacking order; a control covers the
// strokes behind it, and drawLabel repaints those in front of a label.
void BuiltWindow::paintBackground(HDC dc, const RECT &client) const
{
    FillRect(dc, &client, m_background);
    for (const Stroke &stroke : m_strokes)
        FillRect(dc, &stroke.place, stroke.brush);
}

// Only strokes ranked in front of the label and overlapping it. Places are in parent coordinates,
// so the overlap is shifted into the label's DC: a stroke at (100,40)-(200,42) over a label at
// (90,30)-(300,80) with client origin (90,30) fills (10,10)-(110,12).
void BuiltWindow::paintStrokesOver(HDC dc, const Look &look, POINT origin) const
{
    for (const Stroke &stroke : m_strokes) {
        RECT over{};
        if (stroke.rank <= look.rank || !IntersectRect(&over, &stroke.place, &look.place))
            continue;
        OffsetRect(&over, -origin.x, -origin.y);
        FillRect(dc, &over, stroke.brush);
    }
}

std::optional<std::size_t> BuiltWindow::indexOf(HWND control) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i] == control)
            return i;
    return std::nullopt;
}

HWND BuiltWindow::firstInTabOrder() const
{
    return m_firstInTabOrder;
}

const BuiltWindow::Look *BuiltWindow::lookOf(HWND control) const
{
    for (const Look &look : m_looks)
        if (look.handle == control)
            return &look;
    return nullptr;
}

// Answers the parent's colour and draw messages for the controls made here; any other message, an
// unknown control or one with no fill gives nothing, and the caller goes on.
std::optional<LRESULT> BuiltWindow::handleLook(UINT message, WPARAM wParam, LPARAM lParam) const
{
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        const Look *look = lookOf(reinterpret_cast<HWND>(lParam));
        if (!look || !look->fill)
            return std::nullopt;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, look->text);
        LOGBRUSH fill{};
        // The brush's colour is read back so the background behind the control's text matches its
        // fill.
        GetObjectW(look->fill, sizeof fill, &fill);
        SetBkColor(dc, fill.lbColor);
        // The control paints with the returned brush; the brush stays owned here.
        return reinterpret_cast<LRESULT>(look->fill);
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (!lookOf(item.hwndItem))
            return std::nullopt;
        if (item.CtlType == ODT_BUTTON)
            drawButton(item);
        else if (item.CtlType == ODT_STATIC)
            drawLabel(item);
        return TRUE;
    }
    default:
        return std::nullopt;
    }
}

std::vector<CaptionLine> placeCaption(HDC dc, std::wstring_view caption, const RECT &area,
                                      forms::Align align, bool centredVertically)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const std::vector<std::wstring_view> lines = wrappedLines(dc, caption, width);
    // Lines that do not all fit at the font's height come closer, as far as the letters allow.
    const int count = static_cast<int>(lines.size());
    const int pitch =
        forms::linePitch(count, metrics.tmHeight, metrics.tmAscent, metrics.tmDescent, height);
    int y =
        area.top + forms::firstLineTop(count, pitch, metrics.tmHeight, height, centredVertically);
    std::vector<CaptionLine> placed;
    for (const std::wstring_view line : lines) {
        int x = area.left;
        if (align != forms::Align::Left) {
            // A line wider than the area gives a negative spare and starts left of it, and the
            // caller's clipping cuts it.
            const int spare = width - textWidth(dc, line);
            x += align == forms::Align::Centre ? spare / 2 : spare;
        }
        placed.push_back({line, x, y});
        y += pitch;
    }
    return placed;
}

RECT buttonFace(const RECT &client)
{
    // The area inside the push-button frame, two pixels in from each side.
    RECT face = client;
    InflateRect(&face, -2, -2);
    return face;
}

void BuiltWindow::drawCaption(HDC dc, const Look &look, const std::wstring &caption,
                              const RECT &area, bool centredVertically) const
{
    HGDIOBJ oldFont = SelectObject(dc, look.font);
    // A transparent background lets the fill painted beforehand show between the letters; the DC's
    // old font is put back once the lines are drawn.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.text);
    for (const CaptionLine &line : placeCaption(dc, caption, area, look.align, centredVertically))
        ExtTextOutW(dc, line.x, line.y, ETO_CLIPPED, &area, line.text.data(),
                    static_cast<UINT>(line.text.size()), nullptr);
    SelectObject(dc, oldFont);
}

void BuiltWindow::drawLabel(const DRAWITEMSTRUCT &item) const
{
    const Look &look = *lookOf(item.hwndItem);
    FillRect(item.hDC, &item.rcItem, look.fill);
    // The caption is read from the window text at each drawing, so a caption set later shows at
    // the next redraw.
    drawCaption(item.hDC, look, widen(windowText(item.hwndItem)), item.rcItem, false);
    POINT origin{0, 0}; // the label's client area in the window
    MapWindowPoints(item.hwndItem, GetParent(item.hwndItem), &origin, 1);
    // Last, so lines in front of the label lie over its fill and text.
    paintStrokesOver(item.hDC, look, origin);
}

void BuiltWindow::drawButton(const DRAWITEMSTRUCT &item) const
{
    const Look &look = *lookOf(item.hwndItem);
    HDC dc = item.hDC;
    // Held down by the mouse or the space bar: the frame is drawn pressed and the caption shifts.
    const bool pushed = item.itemState & ODS_SELECTED;
    RECT frame = item.rcItem;
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const RECT face = buttonFace(item.rcItem);
    if (look.fill)
        FillRect(dc, &face, look.fill);

    // The caption centred both ways; it moves with the face when pushed.
    RECT text = face;
    if (pushed)
        OffsetRect(&text, 1, 1);
    drawCaption(dc, look, widen(windowText(item.hwndItem)), text, true);

    // ODS_NOFOCUSRECT is set while the system hides keyboard cues, so the rectangle appears once
    // the keyboard is used.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

} // namespace gelitora::win32
