#pragma once

// What a window table says about a window: every control with its place, text and look, and the
// line shapes, as plain data. Both front-ends build their windows from these tables; nothing
// here knows a toolkit.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gelitora::forms {

// A colour as 0xRRGGBB.
struct Colour {
    std::uint32_t rgb = 0;

    constexpr int red() const { return static_cast<int>((rgb >> 16) & 0xFF); }
    constexpr int green() const { return static_cast<int>((rgb >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>(rgb & 0xFF); }
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack{0x000000};
inline constexpr Colour kWhite{0xFFFFFF};

// Places and sizes are in twips, from the top-left corner of the window's inner area.
struct TwipsPoint {
    int x = 0;
    int y = 0;
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

// Every caption is drawn in "MS Sans Serif" (or its stand-in) at one of these sizes.
struct Font {
    double points = 8.25;
    bool bold = false;
    friend constexpr bool operator==(Font, Font) = default;
};

inline constexpr Font kDefaultFont{8.25, false};

enum class Kind {
    TextField,   // single-line entry field, sunken, text at the top
    Label,       // caption from the top edge, wrapped at spaces
    ResultLabel, // a label that shows one number on one line and announces each change of it
    Button,      // raised push button, caption centred and wrapped at spaces
};

enum class Align { Left, Centre, Right };

enum class Border { None, Sunken };

struct Control {
    std::string_view name; // the control's name, also its object name
    Kind kind = Kind::Label;
    TwipsRect rect;
    std::string_view caption; // UTF-8; the initial text of a field
    Font font = kDefaultFont;
    Colour text = kBlack;
    // The fill behind the text, or the face of a button; none: a transparent label, or a
    // button with the system's own face.
    std::optional<Colour> background;
    Align align = Align::Left;
    Border border = Border::None;
    int tabIndex = 0;
    // Front-to-back place among the labels and line shapes, 0 frontmost; fields and buttons
    // always lie in front of all of them.
    int depth = 0;
    // What a screen reader says for the control where its caption alone would not do; empty:
    // the caption.
    std::string_view accessibleName = {};
    // What a screen reader adds after the name, where the name is a value (the result).
    std::string_view accessibleDescription = {};
};

struct Line {
    std::string_view name;
    TwipsPoint from;
    TwipsPoint to;
    Colour colour;
    int widthPixels = 1; // the stroke is centred on the segment
    int depth = 0;       // as Control::depth
};

struct Window {
    std::string_view name;
    std::string_view title; // the window's name towards the system
    TwipsSize inner;
    Colour background;
    std::span<const Control> controls;
    std::span<const Line> lines;

    // The control of that name; a table that lacks it is a programming error.
    constexpr const Control &control(std::string_view controlName) const
    {
        for (const Control &c : controls)
            if (c.name == controlName)
                return c;
        throw "no such control"; // fails the build when asked at compile time
    }

    // The place of the control of that name in `controls`.
    constexpr std::size_t indexOf(std::string_view controlName) const
    {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == controlName)
                return i;
        throw "no such control"; // fails the build when asked at compile time
    }
};

// A control of one kind of window, by its place in that window's table. Handles of the
// calculator and of the About window are different types, and a handle is only made at compile
// time from a name the table has (see handle()), so a misspelt name does not build.
template <typename WindowKind>
struct ControlHandle {
    std::size_t index = 0;
    friend constexpr bool operator==(ControlHandle, ControlHandle) = default;
};

template <typename WindowKind>
consteval ControlHandle<WindowKind> handle(const Window &window, std::string_view name)
{
    return {window.indexOf(name)};
}

// A caption assembled at compile time from pieces, so that long runs of spaces are counted
// in the table rather than typed out: caption(spaces<15>(), "О программе:").
template <std::size_t N>
struct FixedText {
    std::array<char, N> chars{};
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

template <std::size_t N>
constexpr FixedText<N> spaces()
{
    FixedText<N> run;
    run.chars.fill(' ');
    return run;
}

template <std::size_t N>
constexpr FixedText<N - 1> text(const char (&literal)[N])
{
    FixedText<N - 1> piece;
    for (std::size_t i = 0; i + 1 < N; ++i)
        piece.chars[i] = literal[i];
    return piece;
}

template <std::size_t... N>
constexpr FixedText<(N + ...)> caption(const FixedText<N> &...pieces)
{
    FixedText<(N + ...)> joined;
    std::size_t at = 0;
    ((std::copy(pieces.chars.begin(), pieces.chars.end(), joined.chars.begin() + at), at += N),
     ...);
    return joined;
}

} // namespace gelitora::forms
