#pragma once

// The two conversions between plain ASCII scientific text and doubles that the number texts
// rest on. The standard library's <charconv> does both where it can; libc++ 13 (Debian's
// emscripten, for the page) has no floating-point from_chars/to_chars, so the C library's
// strtod/snprintf, correctly rounded as well, take their place there. Where both exist both are
// built, so that a test can show them giving the same answers.

#include <string>
#include <string_view>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define GELITORA_STD_FLOAT_CHARS 1
#else
#define GELITORA_STD_FLOAT_CHARS 0
#endif

namespace gelitora::core::detail {

// What a text "d.ddd…e±x" comes to: a full-precision (normal) double, a value beyond the
// largest double, a non-zero value beneath the smallest normal one, or no number at all.
struct ScientificReading {
    enum class Range { Inside, Above, Below, Invalid };
    Range range = Range::Invalid;
    double value = 0.0; // for Inside: the double nearest to the text
    friend bool operator==(const ScientificReading &, const ScientificReading &) = default;
};

// The path the core uses.
ScientificReading readScientific(std::string_view ascii);
// A finite non-negative double as "d.ddd…e±XX" with `fractionDigits` digits after the point,
// correctly rounded; the exponent has at least two digits.
std::string writeScientific(double magnitude, int fractionDigits);

// The C library's path, independent of the C locale's decimal point.
ScientificReading readScientificC(std::string_view ascii);
std::string writeScientificC(double magnitude, int fractionDigits);

#if GELITORA_STD_FLOAT_CHARS
ScientificReading readScientificStd(std::string_view ascii);
std::string writeScientificStd(double magnitude, int fractionDigits);
#endif

} // namespace gelitora::core::detail
