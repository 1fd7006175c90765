#pragma once

#include "calc/outcome.h"

#include <string_view>

namespace calc {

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
Outcome calculateDoseRate(const DoseRateFields &fields, std::string_view decimalSeparator);

} // namespace calc
