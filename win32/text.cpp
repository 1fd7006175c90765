/*
 * Converts between UTF-8 and UTF-16 with the two-pass Windows calls (one to measure, one to fill),
 * and reads and sets window text through them.
 */
#include "win32/text.h"

#include <climits>

namespace gelitora::win32 {

namespace {

// Texts here are field contents and captions: far below INT_MAX; a longer one is cut rather
// than passed on with a wrapped-around length.
int lengthOf(std::size_t size)
{
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

std::wstring widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // The length is passed explicitly, so the input needs no terminator and the result gets none.
    const int length = lengthOf(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    // A failed measurement gives zero, so the result is then empty rather than an error.
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), wide);
    return result;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int length = lengthOf(utf16.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}

std::string windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    // One extra place for the null that GetWindowTextW writes; the count it copies then trims the
    // string, since the text may have shrunk between the two calls.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return narrow(text);
}

void setWindowText(HWND window, std::string_view utf8)
{
    SetWindowTextW(window, widen(utf8).c_str());
}

} // namespace gelitora::win32
