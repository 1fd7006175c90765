#pragma once

#include <string>

namespace gelitora::win32 {

// The decimal separator of the user's Windows locale, in UTF-8 (for the core's number texts).
std::string decimalSeparator();

} // namespace gelitora::win32
