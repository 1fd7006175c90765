#include "core/number_text.h"

#include "core/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <system_error>

namespace gelitora::core {
namespace {

// More significant digits than any double needs to be rounded correctly (767 can matter);
// the digits past this are only looked at for being zero or not.
constexpr std::size_t kSignificantDigitsKept = 800;

// Every value of 1E+309 and above is beyond the largest double; every non-zero value below
// 1E-308 is beneath the smallest full-precision (normal) double.
constexpr std::int64_t kHighestLeadingExponent = 308;
constexpr std::int64_t kLowestLeadingExponent = -309;

constexpr int kSignificantDigitsWritten = 15;

} // namespace

NumberReading readNumber(std::string_view text, std::string_view decimalSeparator)
{
    const auto decimal = detail::DecimalText::scan(text, decimalSeparator);
    if (!decimal)
        return {NumberReading::Kind::NotANumber};

    const auto first = decimal->firstSignificantDigit();
    if (!first)
        return {NumberReading::Kind::Number, 0.0};

    // Power of ten of the first significant digit.
    const std::int64_t leadingExponent =
        decimal->pointPosition() - static_cast<std::int64_t>(*first) - 1;
    if (leadingExponent > kHighestLeadingExponent)
        return {NumberReading::Kind::AboveRange};
    if (leadingExponent < kLowestLeadingExponent)
        return {NumberReading::Kind::BelowRange};

    // Hand the conversion a short, plain ASCII text "d.ddd…e±x" so that neither the locale nor
    // the length of the text decides its cost; a non-zero digit past the kept ones still counts
    // for the rounding as a trailing 1.
    std::string ascii;
    ascii.reserve(kSignificantDigitsKept + 32);
    const std::size_t last = std::min(decimal->digitCount(), *first + kSignificantDigitsKept);
    ascii.push_back(decimal->digit(*first));
    ascii.push_back('.');
    for (std::size_t i = *first + 1; i < last; ++i)
        ascii.push_back(decimal->digit(i));
    if (decimal->anyNonZeroFrom(last))
        ascii.push_back('1');
    ascii.push_back('e');
    ascii += std::to_string(leadingExponent);

    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                              std::chars_format::general);
    // Beyond the largest double, or so small that it would lose digits (subnormal) or vanish:
    // such a value is not read at all rather than read as something else.
    if (error == std::errc::result_out_of_range)
        return {leadingExponent > 0 ? NumberReading::Kind::AboveRange
                                    : NumberReading::Kind::BelowRange};
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return {NumberReading::Kind::NotANumber};
    if (std::isinf(value))
        return {NumberReading::Kind::AboveRange};
    if (!std::isnormal(value))
        return {NumberReading::Kind::BelowRange};
    return {NumberReading::Kind::Number, value};
}

std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator)
{
    const NumberReading reading = readNumber(text, decimalSeparator);
    if (reading.kind != NumberReading::Kind::Number)
        return std::nullopt;
    return reading.value;
}

std::string formatNumber(double value, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0)
        return "0"; // negative zero included

    // Rounded to 15 significant digits first; the form is chosen on the rounded value, so
    // 999999999999999.9 becomes "1E+15".
    char buffer[64];
    const auto [end, error] =
        std::to_chars(std::begin(buffer), std::end(buffer), std::fabs(value),
                      std::chars_format::scientific, kSignificantDigitsWritten - 1);
    if (error != std::errc())
        return "NaN"; // cannot happen: the buffer holds any double in this form
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));

    // scientific is "d.dddddddddddddde±XX" (or just "de±XX" if one digit).
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, exponentMark)) {
        if (c != '.')
            digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(exponentMark + 1);
    const bool exponentNegative = exponentText.front() == '-';
    const std::string_view exponentDigits = exponentText.substr(1);
    std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
    if (exponentNegative)
        exponent = -exponent;

    std::string text;
    if (value < 0)
        text.push_back('-');

    if (exponent >= kSignificantDigitsWritten || exponent < -4) {
        text.push_back(digits.front());
        if (digits.size() > 1) {
            text += decimalSeparator;
            text.append(digits, 1);
        }
        text.push_back('E');
        text.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            text.push_back('0');
        text += std::to_string(magnitude);
        return text;
    }

    if (exponent >= 0) {
        const auto integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerLength) {
            text += digits;
            text.append(integerLength - digits.size(), '0');
        } else {
            text.append(digits, 0, integerLength);
            text += decimalSeparator;
            text.append(digits, integerLength);
        }
    } else {
        text.push_back('0');
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

std::string formatInteger(std::int32_t value)
{
    char buffer[16];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    (void)error; // 16 characters hold every 32-bit integer
    return std::string(buffer, end);
}

} // namespace gelitora::core
