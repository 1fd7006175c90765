#include "core/result_rounding.h"

#include "core/decimal_text.h"
#include "core/number_text.h"

#include <cstdint>

namespace gelitora::core {
namespace {

constexpr std::int64_t kDecimalPlaces = 2;

// Adds one in the last place of a digit string, carrying to the left.
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The caption's decimal value rounded to hundredths, half to even, as the digits of a whole
// number of hundredths. Works on the digits as written, so "2,675" is a tie even though no
// double holds 2.675 exactly.
std::string hundredthsHalfToEven(const detail::DecimalText &decimal)
{
    const auto first = decimal.firstSignificantDigit();
    if (!first)
        return "0";

    // Significant digit j (j = 0 at *first) has the place value 10^(leadingPlace - j).
    // The caller has checked the value is within double range, so these stay small.
    const std::int64_t leadingPlace =
        decimal.pointPosition() - static_cast<std::int64_t>(*first) - 1;
    const std::int64_t keptCount = leadingPlace + kDecimalPlaces + 1; // digits down to 10^-2
    if (keptCount < 0)
        return "0"; // below 0.001: nowhere near half a hundredth

    const std::size_t significantCount = decimal.digitCount() - *first;
    const auto kept = static_cast<std::size_t>(keptCount);

    std::string hundredths;
    for (std::size_t j = 0; j < kept; ++j)
        hundredths.push_back(j < significantCount ? decimal.digit(*first + j) : '0');
    if (kept >= significantCount)
        return hundredths; // nothing below the hundredths

    const char next = decimal.digit(*first + kept);
    const bool beyondHalf = decimal.anyNonZeroFrom(*first + kept + 1);
    const char lastKept = hundredths.empty() ? '0' : hundredths.back();
    const bool lastKeptOdd = ((lastKept - '0') % 2) == 1;
    const bool roundUp = next > '5' || (next == '5' && (beyondHalf || lastKeptOdd));
    if (hundredths.empty())
        hundredths.push_back('0');
    if (roundUp)
        incrementDigits(hundredths);
    return hundredths;
}

} // namespace

std::optional<std::string> roundCaption(std::string_view caption, std::string_view decimalSeparator)
{
    // Only texts that read as numbers are rounded; this also bounds the exponent.
    if (!parseNumber(caption, decimalSeparator))
        return std::nullopt;
    const auto decimal = detail::DecimalText::scan(caption, decimalSeparator);

    const std::string hundredths = hundredthsHalfToEven(*decimal);
    // A whole number of hundredths with at most about 311 digits: read exactly like any other
    // number text, then written by the same rules as every caption.
    const auto rounded = parseNumber(hundredths + "E-2", ".");
    if (!rounded)
        return std::nullopt; // only a text at the very top of the double range gets here

    std::string text = formatNumber(*rounded, decimalSeparator);
    if (!parseNumber(text, decimalSeparator))
        return std::nullopt; // ditto: its 15-digit text would exceed the largest double
    return text;
}

} // namespace gelitora::core
