/*
 * Rows for rounding a result caption to hundredths. Each row pairs a caption with the text it must
 * end as, and the runner also requires that rounding that text again leaves it unchanged. Texts
 * that are not numbers must produce no rounded caption at all.
 */
#pragma once

// The result label's rounding to hundredths.

#include "tests/core/rows/row_text.h"

namespace gelitora::core::rows {

struct RoundingRow {
    const char *name;
    Text commaCaption;
    Text commaExpected;
};

// Ties are judged on the decimal text, not on the nearest double: 2,675 rounds to 2,68 and 2,665
// to 2,66, half to even. Digits far past a double's precision still break a tie. Zero hundredths
// and trailing zeros are dropped, small exponent forms become plain text, and exponent forms of
// 1E+15 and over are kept.
inline const RoundingRow kRoundingRows[] = {
    {"typical result", "4,76190476190476", "4,76"},
    {"rounds up", "16,6666666666667", "16,67"},
    {"below one", "0,166666666666667", "0,17"},
    {"tie to even, down", "0,125", "0,12"},
    {"tie to even, up", "0,375", "0,38"},
    {"tie to even, down again", "0,625", "0,62"},
    // 2.675 has no exact double (the nearest
    // is 2.67499999999999982236431605997495353221893310546875); the text is a tie and is
    // rounded as one.
    {"tie with no exact double", "2,675", "2,68"},
    {"tie with no exact double, even", "2,665", "2,66"},
    {"just above a tie", "0,12500000000001", "0,13"},
    {"far digit above a tie", "0,125000000000000000000000000001", "0,13"},
    {"just below a tie", "0,12499999999999", "0,12"},
    {"tie at zero", "0,005", "0"},
    {"above the tie at zero", "0,0050001", "0,01"},
    {"tie at one hundredth", "0,015", "0,02"},
    {"below half a hundredth", "0,00499", "0"},
    {"carry into the units", "9,995", "10"},
    {"carry into a new digit", "99,999", "100"},
    {"exponent form to zero", "1,66666666666667E-08", "0"},
    {"exponent form tie at zero", "5E-03", "0"},
    {"exponent form above half", "5,1E-03", "0,01"},
    {"exponent form to a hundredth", "1,5E-02", "0,02"},
    {"whole number", "5", "5"},
    {"zero", "0", "0"},
    {"already rounded", "0,05", "0,05"},
    {"leading zeros", "007,125", "7,12"},
    {"trailing zeros", "3,10000", "3,1"},
    {"large plain", "1234567890123,455", "1234567890123,46"},
    {"largest plain", "999999999999999", "999999999999999"},
    {"large exponent form", "1E+15", "1E+15"},
    {"large exponent form with digits", "1,23456789012345E+20", "1,23456789012345E+20"},
    {"positive exponent with fraction", "1,23456E+02", "123,46"},
};

// Captions the label leaves as they are: texts that are not numbers.
inline const Text kNotRoundedRows[] = {"",       "abc",    "-0,125", "0.125",
                                       "1E+400", "1E-400", "NaN",    "Infinity"};

} // namespace gelitora::core::rows
