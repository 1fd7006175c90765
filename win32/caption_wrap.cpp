#include "win32/caption_wrap.h"

namespace gelitora::win32 {

std::vector<std::wstring_view> wrapCaption(std::wstring_view caption, int width,
                                           const MeasureText &measure)
{
    std::vector<std::wstring_view> lines;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0; // the line so far is caption[lineStart, lineEnd)
    bool lineHasWord = false;
    std::size_t at = 0;
    const auto endLine = [&](std::size_t nextStart) {
        lines.push_back(caption.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd = nextStart;
        lineHasWord = false;
    };
    while (at < caption.size()) {
        const bool space = caption[at] == L' ';
        std::size_t tokenEnd = at;
        while (tokenEnd < caption.size() && (caption[tokenEnd] == L' ') == space)
            ++tokenEnd;
        const bool fits = measure(caption.substr(lineStart, tokenEnd - lineStart)) <= width;
        if (space) {
            if (lineHasWord && !fits) {
                endLine(tokenEnd); // the break falls inside the run: the rest of it is dropped
            } else if (!lineHasWord && at != 0) {
                lineStart = lineEnd = tokenEnd; // a run that would start a later line
            } else {
                lineEnd = tokenEnd; // room taken, or the first line's indent
            }
        } else if (lineHasWord && !fits) {
            endLine(at);
            lineEnd = tokenEnd;
            lineHasWord = true;
        } else {
            lineEnd = tokenEnd;
            lineHasWord = true;
        }
        at = tokenEnd;
    }
    if (lineHasWord || lines.empty())
        lines.push_back(caption.substr(lineStart, lineEnd - lineStart));
    return lines;
}

std::wstring_view withoutTrailingSpaces(std::wstring_view line)
{
    const std::size_t last = line.find_last_not_of(L' ');
    return last == std::wstring_view::npos ? std::wstring_view() : line.substr(0, last + 1);
}

} // namespace gelitora::win32
