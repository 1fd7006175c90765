#pragma once

#include "core/outcome.h"

#include <string_view>

namespace gelitora::core {

inline constexpr std::string_view kDoseRateRefusal =
    " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!";

// The four upper fields as the user typed them.
struct DoseRateFields {
    std::string_view amountMg;      // drug in the bottle
    std::string_view volumeMl;      // solution in the bottle
    std::string_view rateMlPerHour; // infusion rate
    std::string_view massKg;        // patient mass
};

// The dose rate in µg/kg/min as the unrounded result caption, or the refusal message.
// Refused: an empty field, volume or mass exactly "0"; then any field that is not a number
// (see parseNumber); then a volume or mass of value zero ("00"). The result is
// amount ÷ volume × rate × 1000 ÷ mass ÷ 60 (mg/mL × mL/h = mg/h, in µg, per kg, per minute),
// each step in double precision in that order; it is refused when
// any step leaves the range of full-precision doubles (overflow, or an underflow of non-zero
// values that the later steps could scale back into a wrong result), and when its caption
// would not read back (only within 1e-14 of either end of the double range).
Outcome calculateDoseRate(const DoseRateFields &fields, std::string_view decimalSeparator);

} // namespace gelitora::core
