/*
 * Rows for reading and writing number text, shared by both test runners. Each text is a Text
 * written for a decimal comma, expanded by Text::str and swapped to the point form when that
 * separator is tested. The read rows pair a text with the double it must yield, the refused rows
 * list texts that must be rejected outright, and the write rows pair a double with the text it
 * must be written as. Integers are written with no separator, so their expected texts are plain
 * strings used unchanged.
 */
#pragma once

// Number text both ways: what is read, what is refused, and how numbers are written.

#include "tests/core/rows/row_text.h"

#include <cfloat>
#include <cstdint>
#include <limits>

namespace gelitora::core::rows {

// The runner compares the value with == and also requires a clear sign bit, so each expected
// double must be exactly what the text rounds to, and no text may read as -0.0.
struct ReadRow {
    const char *name;
    Text commaText;
    double expected;
};

// 1024·1024 '0' characters held as one fill and a count; the megabyte is built only when Text::str
// joins the pieces.
inline constexpr Run kMegabyteOfZeros = repeat('0', kMegabyte);

// Runs of zeros, leading, trailing or in the exponent, must not change the value. "0," followed by
// 399 zeros and a 1 is 1e-400 on its own, and E+400 brings it back to 1.0, so the exponent has to
// be applied before any range check.
inline const ReadRow kReadRows[] = {
    {"zero", "0", 0.0},
    {"zeros only", "000", 0.0},
    {"leading zeros", "007", 7.0},
    {"typed whole number", "200", 200.0},
    {"fraction", "4,76", 4.76},
    {"zero fraction", "0,05", 0.05},
    {"fraction of zeros", "12,000", 12.0},
    {"exponent form", "1,66666666666667E-08", 1.66666666666667e-08},
    {"positive exponent", "1E+15", 1e15},
    {"exponent of leading zeros", "5E+0000000000000000000000000000002", 500.0},
    {"zero with huge exponent", "0E+999999999999999999999999", 0.0},
    {"zero with tiny exponent", "0,000E-999999999999999999999999", 0.0},
    {"largest double", "1,7976931348623157E+308", DBL_MAX},
    {"smallest full-precision double", "2,2250738585072014E-308", DBL_MIN},
    {"308 zeros", Text::of("1", repeat('0', 308)), 1e308},
    {"megabyte of leading zeros", Text::of(kMegabyteOfZeros, "5,25"), 5.25},
    {"megabyte of trailing fraction zeros", Text::of("5,25", kMegabyteOfZeros), 5.25},
    {"leading zeros shifted by exponent", Text::of(kMegabyteOfZeros, "1E+2"), 100.0},
    {"fraction zeros offset by exponent", Text::of("0,", repeat('0', 399), "1E+400"), 1.0},
    {"megabyte of exponent zeros", Text::of("1E+", kMegabyteOfZeros, "1"), 10.0},
};

struct RefusedTextRow {
    const char *name;
    Text commaText;
};

// A text is refused for its form (signs, spaces, a separator at either end, an exponent lacking an
// upper-case E, a sign or digits), for non-ASCII digits, or for its range: past DBL_MAX, and
// anything below DBL_MIN, subnormals included. The embedded-NUL row gives its length as 3 so that
// the NUL and the second 5 stay in the text.
inline const RefusedTextRow kRefusedTextRows[] = {
    {"empty", ""},
    {"space", " "},
    {"leading space", " 5"},
    {"trailing space", "5 "},
    {"minus", "-5"},
    {"plus", "+5"},
    {"minus zero", "-0"},
    {"other separator", "1.5"},
    {"separator first", ",5"},
    {"separator last", "5,"},
    {"two separators", "1,2,3"},
    {"grouping by space", "1 000"},
    {"grouping by no-break space", "1\xC2\xA0"
                                   "000"},
    {"grouping by the other separator", "1.000,5"},
    {"exponent without sign", "1E5"},
    {"lower-case exponent", "1e+5"},
    {"exponent without digits", "1E+"},
    {"exponent alone", "E+5"},
    {"exponent with fraction", "1E+2,5"},
    {"two exponents", "1E+2E+3"},
    {"letters", "abc"},
    {"digits then letters", "12abc"},
    {"inf", "inf"},
    {"infinity", "Infinity"},
    {"nan", "nan"},
    {"hex", "0x1A"},
    {"hex float", "0x1p3"},
    {"embedded NUL", std::string_view("5\0"
                                      "5",
                                      3)},
    {"Arabic-Indic digits", "\xD9\xA1\xD9\xA2"},
    {"full-width digit", "\xEF\xBC\x91"},
    {"400 digits", repeat('9', 400)},
    {"megabyte of digits", repeat('7', kMegabyte)},
    {"beyond largest exponent", "1E+309"},
    {"far beyond largest exponent", "1E+400"},
    {"just beyond the largest double", "1,8E+308"},
    {"rounds to infinity", "1,7976931348623159E+308"},
    {"huge exponent", Text::of("1E+1", kMegabyteOfZeros)},
    {"huge negative exponent", Text::of("1E-1", kMegabyteOfZeros)},
    {"below every double", "1E-400"},
    {"subnormal", "1E-310"},
    {"smallest subnormal", "4,9E-324"},
    {"just below the smallest normal", "2,225073858507201E-308"},
    {"tiny after a megabyte of zeros", Text::of("0,", kMegabyteOfZeros, "1")},
};

struct WriteRow {
    const char *name;
    double value;
    Text commaText;
};

// The rows fix the written form: 15 significant digits at most, trailing zeros dropped, plain form
// from 0,0001 up to 999999999999999, and otherwise an exponent with a sign and at least two
// digits. The form is chosen after rounding, so 999999999999999.9 becomes 1E+15 and 0.0000999…
// becomes 0,0001. The "15 digits" value is the typical dose row's 200, 50, 5 and 70 taken as
// a/b·c·1000/d/60.
inline const WriteRow kWriteRows[] = {
    {"whole", 5.0, "5"},
    {"hundred", 100.0, "100"},
    {"two decimals", 4.76, "4,76"},
    {"leading zero", 0.05, "0,05"},
    {"15 digits", 200.0 / 50.0 * 5.0 * 1000.0 / 70.0 / 60.0, "4,76190476190476"},
    {"binary noise dropped", 0.1 + 0.2, "0,3"},
    {"tie from binary noise", 0.12500000000000003, "0,125"},
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"small exponent", 1.0 / 60000000.0, "1,66666666666667E-08"},
    {"smallest plain", 0.0001, "0,0001"},
    {"largest small exponent", 0.00001, "1E-05"},
    {"rounds up into plain form", 0.000099999999999999999, "0,0001"},
    {"largest plain", 999999999999999.0, "999999999999999"},
    {"rounds up into exponent form", 999999999999999.9, "1E+15"},
    {"exponent form", 1e15, "1E+15"},
    {"exponent form with digits", 12345678901234567.0, "1,23456789012346E+16"},
    {"three-digit exponent", 1e100, "1E+100"},
    {"tiny", 1.5e-300, "1,5E-300"},
    {"largest double", DBL_MAX, "1,79769313486232E+308"},
    {"smallest normal double", DBL_MIN, "2,2250738585072E-308"},
    {"plain with decimals", 123456.789, "123456,789"},
    {"plain, fourteen decimals", 0.12345678901234567, "0,123456789012346"},
};

struct IntegerRow {
    const char *name;
    std::int32_t value;
    const char *expected;
};

// Covers both int32 ends; the minimum, -2147483648, has no positive int32 counterpart.
inline const IntegerRow kIntegerRows[] = {
    {"zero", 0, "0"},
    {"drip result", 952, "952"},
    {"largest drip result", 214748361, "214748361"},
    {"largest", std::numeric_limits<std::int32_t>::max(), "2147483647"},
    {"smallest", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
};

} // namespace gelitora::core::rows
