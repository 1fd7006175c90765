#include "core/drip_rate.h"

#include "core/number_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace gelitora::core {
namespace {

constexpr double kMlPerHourTimesTenPerDropPerMinute = 30.03;

// Nearest integer, an exact half going to the even one. Does not depend on the floating-point
// rounding mode. For a non-negative double, value - floor(value) is exact.
double roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace

Outcome convertDripRate(std::string_view dropsPerMinute, std::string_view decimalSeparator)
{
    const auto refused = Outcome::refused(kDripRefusal);

    if (dropsPerMinute.empty() || dropsPerMinute == "0")
        return refused;

    const NumberReading drops = readNumber(dropsPerMinute, decimalSeparator);
    // A rate beyond every double is too large to convert, like any other too large for 32 bits.
    if (drops.kind == NumberReading::Kind::AboveRange)
        return Outcome::refused(kDripTooLarge);
    if (drops.kind != NumberReading::Kind::Number)
        return refused;

    const double scaled = drops.value * kMlPerHourTimesTenPerDropPerMinute;
    const double rounded = roundHalfToEven(scaled);
    // The whole number must fit a signed 32-bit integer; anything larger is refused rather than
    // wrapped or clamped.
    if (!(rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return Outcome::refused(kDripTooLarge);

    const auto tenthsOfMlPerHour = static_cast<std::int32_t>(rounded);
    const std::int32_t mlPerHour = tenthsOfMlPerHour / 10;
    return Outcome::accepted(formatInteger(mlPerHour));
}

} // namespace gelitora::core
