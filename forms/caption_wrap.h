#pragma once

// Captions wrap by one rule, for labels and buttons, in both front-ends: at spaces only. Runs of
// spaces take room, so they push the following word onto a later line; where a line breaks
// inside a run of spaces the rest of the run is dropped and the next line starts with the next
// word; spaces at the very start of a caption indent its first line, which keeps its first word
// even when the two do not fit. A word wider than the whole width keeps a line of its own. Lines
// never end in spaces, and a caption of spaces only has no lines.
//
// `fits(line)` says whether a candidate line fits the control's width; each front-end measures
// with its own font (the Qt one also asks that a glyph's ink stays inside).

#include <string_view>
#include <vector>

namespace gelitora::forms {

template <typename Char, typename Fits>
std::vector<std::basic_string_view<Char>> wrapCaption(std::basic_string_view<Char> caption,
                                                      Fits &&fits)
{
    constexpr Char space = ' ';
    std::vector<std::basic_string_view<Char>> lines;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0; // the line so far is caption[lineStart, lineEnd)
    bool lineHasWord = false;
    std::size_t at = 0;
    while (at < caption.size()) {
        std::size_t wordStart = at;
        while (wordStart < caption.size() && caption[wordStart] == space)
            ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < caption.size() && caption[wordEnd] != space)
            ++wordEnd;
        if (wordStart == wordEnd)
            break; // trailing spaces: nothing follows them onto a line

        if (!lineHasWord) {
            lineEnd = wordEnd; // the first word, after the first line's indent
            lineHasWord = true;
        } else if (fits(caption.substr(lineStart, wordEnd - lineStart))) {
            lineEnd = wordEnd;
        } else {
            lines.push_back(caption.substr(lineStart, lineEnd - lineStart));
            lineStart = wordStart;
            lineEnd = wordEnd;
        }
        at = wordEnd;
    }
    if (lineHasWord)
        lines.push_back(caption.substr(lineStart, lineEnd - lineStart));
    return lines;
}

} // namespace gelitora::forms
