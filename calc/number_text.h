#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Reads a field text as a non-negative decimal number: one or more digits, optionally the
// decimal separator and one or more digits, optionally "E", a sign and digits.
// Anything else, and any value beyond the double range, is not a number.
std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator);

// Writes a double with at most 15 significant digits, no grouping and no trailing zeros;
// decimal exponents of 15 and over or below -4 use the exponent form ("1,66666666666667E-08").
std::string formatNumber(double value, std::string_view decimalSeparator);

// Writes a 32-bit integer as plain decimal digits.
std::string formatInteger(std::int32_t value);

} // namespace calc
