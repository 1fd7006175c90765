#include "win32/decimal_separator.h"

#include "win32/text.h"

#include <windows.h>

namespace gelitora::win32 {

std::string decimalSeparator()
{
    // Read each time, as the Qt front-end does: a change in the control panel applies at once.
    wchar_t separator[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                       LOCALE_NAME_MAX_LENGTH);
    if (length <= 1)
        return ".";
    return narrow(separator);
}

} // namespace gelitora::win32
