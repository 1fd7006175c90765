#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Rounds a result caption to two decimal places, half to even, on the decimal value exactly as
// written in the text ("0,125" gives "0,12"). Rounding a rounded caption returns it unchanged.
// Returns nothing for a text that is not a number.
std::optional<std::string> roundCaption(std::string_view caption, std::string_view decimalSeparator);

} // namespace calc
