#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gelitora::core {

// Rounds a result caption to two decimal places, half to even, on the decimal value exactly as
// written in the text ("0,125" gives "0,12"; "2,675" is a tie too and gives "2,68"), then writes
// it by the formatNumber rules ("5" stays "5", "1,66666666666667E-08" gives "0"). Rounding a
// rounded caption returns it unchanged. Returns nothing for a text that is not a number (see
// parseNumber), and for one whose rounded value would have no text that reads back (only
// texts within 1e-14 of the largest double).
std::optional<std::string> roundCaption(std::string_view caption,
                                        std::string_view decimalSeparator);

} // namespace gelitora::core
