#pragma once

#include "core/outcome.h"

#include <string_view>

namespace gelitora::core {

inline constexpr std::string_view kDripRefusal =
    "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!";

// A filled field whose rate is too large to convert is told so, rather than asked to be filled;
// 71511276 drops/min is the largest whose conversion fits.
inline constexpr std::string_view kDripTooLarge =
    "  Скорость инфузии не может быть больше 71511276 кап/мин!!!";

// Turns a drip rate in drops/min into the whole mL/h written to the infusion-rate field,
// or a refusal message: x × 30.03 in double precision, rounded half to even to a signed
// 32-bit integer, divided by 10 dropping the remainder. Refused with kDripRefusal: empty text
// or exactly "0", a text that is not a number, or one too small for a full-precision double
// (see readNumber). Refused with kDripTooLarge: a rate whose rounded value does not fit 32 bits
// (over 71511276 drops/min, which gives "214748361"), however far beyond ("1E309", 400 digits).
// "00" gives "0".
Outcome convertDripRate(std::string_view dropsPerMinute, std::string_view decimalSeparator);

} // namespace gelitora::core
