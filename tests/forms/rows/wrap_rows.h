#pragma once

// How captions wrap, as rows every front-end's measuring runs: the control is as wide as the
// text `widthOf` plus `extra` (in the front-end's units: pixels of its font, or characters of a
// fixed-width stand-in), so the rows hold for any font. Standard C++ only.

#include <array>
#include <string_view>

namespace gelitora::forms::rows {

struct WrapRow {
    const char *name;
    std::string_view caption;
    std::string_view widthOf;
    int extra;
    std::array<std::string_view, 4> lines; // the lines, then empty ones
};

inline constexpr std::string_view kForty = "                                        ";

inline const WrapRow kWrapRows[] = {
    {"space run kept inside a line", "aa   bb cc", "aa   bb cc", 0, {"aa   bb cc"}},
    {"space run pushes the next word down", "aa   bb", "aa   bb", -1, {"aa", "bb"}},
    {"break inside a run drops the rest of it",
     "aa                                        bb",
     "aa   ",
     0,
     {"aa", "bb"}},
    {"leading spaces indent the first line only", "   aa bb", "   aa", 0, {"   aa", "bb"}},
    // As the classic labels do: the indent and the first word share the first line.
    {"an indent keeps the first word even when both do not fit",
     "   aaaa bb",
     "   aa",
     0,
     {"   aaaa", "bb"}},
    {"words break at spaces only, punctuation included", "( aa )", "( a", 0, {"(", "aa", ")"}},
    {"hyphen is not a break", "aa-bb cc", "aa-b", 0, {"aa-bb", "cc"}},
    {"slash is not a break", "aa (bb/cc dd)", "aa (bb/", 0, {"aa", "(bb/cc", "dd)"}},
    {"trailing space adds no line", "aa bb ", "aa bb", 0, {"aa bb"}},
    {"word wider than the label stands alone", "a bbbbbbbb c", "a b", 0, {"a", "bbbbbbbb", "c"}},
    {"empty caption", "", "a", 0, {}},
    {"spaces only", "     ", "a", 0, {}},
};

} // namespace gelitora::forms::rows
