#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gelitora::core::detail {

// A number text taken apart, without converting anything yet. The value is
// 0.d1 d2 d3 ... × 10^pointPosition, where d1 d2 d3 ... are the integer digits followed by
// the fraction digits exactly as written (leading zeros included).
class DecimalText
{
public:
    // Accepts exactly: digits, optionally the separator and digits, optionally "E", a sign and
    // digits. Looks at every character once.
    static std::optional<DecimalText> scan(std::string_view text,
                                           std::string_view decimalSeparator);

    std::size_t digitCount() const { return integerDigits_.size() + fractionDigits_.size(); }
    char digit(std::size_t index) const
    {
        return index < integerDigits_.size() ? integerDigits_[index]
                                             : fractionDigits_[index - integerDigits_.size()];
    }

    // Index of the first non-zero digit, or nothing when the value is zero.
    std::optional<std::size_t> firstSignificantDigit() const;

    // Whether any digit from `index` on is not zero.
    bool anyNonZeroFrom(std::size_t index) const;

    // The power of ten just above the first digit: digit i has the place value
    // 10^(pointPosition - 1 - i).
    std::int64_t pointPosition() const { return pointPosition_; }

private:
    std::string_view integerDigits_;
    std::string_view fractionDigits_;
    std::int64_t pointPosition_ = 0;
};

} // namespace gelitora::core::detail
