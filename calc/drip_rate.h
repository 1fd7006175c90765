#pragma once

#include "calc/outcome.h"

#include <string_view>

namespace calc {

inline constexpr std::string_view kDripRefusal =
    "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!";

// Turns a drip rate in drops/min into the whole mL/h written to the infusion-rate field,
// or the refusal message.
Outcome convertDripRate(std::string_view dropsPerMinute, std::string_view decimalSeparator);

} // namespace calc
