#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gelitora::core {

// Reads a field text as a non-negative decimal number: one or more digits, optionally the
// decimal separator and one or more digits, optionally "E", a sign ("+" or "-") and digits.
// Anything else is not a number: empty text, signs, spaces, the other separator, grouping,
// a lower-case "e", letters, "inf", "nan", hex. Nor is a value beyond the double range: above
// the largest double once rounded ("1E+400", 400 digits), or not zero yet below the smallest
// normal double (2.2250738585072014E-308), where it would vanish or lose digits as a subnormal
// ("1E-400", "1E-310"). Zero written any way ("00", "0,000E+999") is zero. The value is the
// double nearest to the text, however long. Each character is looked at once or twice, and
// the decimal separator is the caller's (UTF-8, possibly several bytes); the C locale plays
// no part.
std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator);

// The same reading, saying why a text gives no value: not a number at all, or a number beyond
// the double range on either side.
struct NumberReading {
    enum class Kind { Number, NotANumber, AboveRange, BelowRange };
    Kind kind = Kind::NotANumber;
    double value = 0.0; // for Number
};
NumberReading readNumber(std::string_view text, std::string_view decimalSeparator);

// Writes a double with at most 15 significant digits, no grouping and no trailing zeros;
// decimal exponents of 15 and over or below -4 (after rounding to 15 digits) use the exponent
// form "E", sign, at least two digits ("1,66666666666667E-08", "1E+15"). Whole values have no
// separator ("5"). Negative values get a leading "-" and non-finite ones "NaN" or "Infinity";
// the core never shows either, and neither reads back.
std::string formatNumber(double value, std::string_view decimalSeparator);

// Writes a 32-bit integer as plain decimal digits.
std::string formatInteger(std::int32_t value);

} // namespace gelitora::core
