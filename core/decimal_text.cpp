#include "core/decimal_text.h"

namespace gelitora::core::detail {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitRunLength(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

// Exponents are saturated well beyond anything a double holds, so that a text of a million
// exponent digits neither overflows nor costs more than one look at each digit. The cap stays
// far above any count of leading zeros a text in memory can carry, so a saturated exponent is
// always beyond range after those zeros are taken into account.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

} // namespace

std::optional<DecimalText> DecimalText::scan(std::string_view text,
                                             std::string_view decimalSeparator)
{
    DecimalText result;
    std::size_t pos = 0;

    const std::size_t integerLength = digitRunLength(text, pos);
    if (integerLength == 0)
        return std::nullopt;
    result.integerDigits_ = text.substr(pos, integerLength);
    pos += integerLength;

    if (!decimalSeparator.empty() && text.substr(pos).starts_with(decimalSeparator)) {
        pos += decimalSeparator.size();
        const std::size_t fractionLength = digitRunLength(text, pos);
        if (fractionLength == 0)
            return std::nullopt;
        result.fractionDigits_ = text.substr(pos, fractionLength);
        pos += fractionLength;
    }

    std::int64_t exponent = 0;
    if (pos < text.size() && text[pos] == 'E') {
        ++pos;
        if (pos == text.size() || (text[pos] != '+' && text[pos] != '-'))
            return std::nullopt;
        const bool negative = text[pos] == '-';
        ++pos;
        const std::size_t exponentLength = digitRunLength(text, pos);
        if (exponentLength == 0)
            return std::nullopt;
        for (char c : text.substr(pos, exponentLength)) {
            exponent = exponent * 10 + (c - '0');
            if (exponent >= kExponentCap) {
                exponent = kExponentCap;
                break;
            }
        }
        pos += exponentLength;
        if (negative)
            exponent = -exponent;
    }

    if (pos != text.size())
        return std::nullopt;

    result.pointPosition_ = static_cast<std::int64_t>(result.integerDigits_.size()) + exponent;
    return result;
}

std::optional<std::size_t> DecimalText::firstSignificantDigit() const
{
    for (std::size_t i = 0; i < digitCount(); ++i) {
        if (digit(i) != '0')
            return i;
    }
    return std::nullopt;
}

bool DecimalText::anyNonZeroFrom(std::size_t index) const
{
    for (std::size_t i = index; i < digitCount(); ++i) {
        if (digit(i) != '0')
            return true;
    }
    return false;
}

} // namespace gelitora::core::detail
