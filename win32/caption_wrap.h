#pragma once

// Captions wrap by one rule, the same for labels and buttons: at spaces only; runs of spaces
// take room, so they push the following words onto later lines; where a line breaks inside a
// run of spaces the rest of the run is dropped and the next line starts with the next word;
// spaces at the very start of a caption indent its first line. A word wider than the whole
// width keeps a line of its own. (The system's own word break differs here between Windows and
// Wine, so the program wraps its captions itself.)

#include <functional>
#include <string_view>
#include <vector>

namespace gelitora::win32 {

using MeasureText = std::function<int(std::wstring_view)>;

std::vector<std::wstring_view> wrapCaption(std::wstring_view caption, int width,
                                           const MeasureText &measure);

// A line without the spaces that end it: what centring and right alignment place.
std::wstring_view withoutTrailingSpaces(std::wstring_view line);

} // namespace gelitora::win32
