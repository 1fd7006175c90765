#pragma once

#include "calc/outcome.h"

#include <string_view>

namespace gelitora::calc {

inline constexpr std::string_view kDripRefusal =
    "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!";

// Turns a drip rate in drops/min into the whole mL/h written to the infusion-rate field,
// or the refusal message: x × 30.03 in double precision, rounded half to even to a signed
// 32-bit integer, divided by 10 dropping the remainder. Refused: empty text or exactly "0",
// a text that is not a number (see parseNumber), and a rate whose rounded value does not fit
// 32 bits (71511277 drops/min and over; 71511276 gives "214748361"). "00" gives "0".
Outcome convertDripRate(std::string_view dropsPerMinute, std::string_view decimalSeparator);

} // namespace gelitora::calc
