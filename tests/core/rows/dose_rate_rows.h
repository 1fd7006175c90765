#pragma once

// The dose rate from the four upper fields: the caption the label is given and the one it ends
// on, and the inputs refused.

#include "tests/core/rows/row_text.h"

#include <string_view>

namespace gelitora::core::rows {

struct DoseRow {
    const char *name;
    Text amount, volume, rate, mass, caption, shown;
};

inline const DoseRow kDoseRows[] = {
    {"typical", "200", "50", "5", "70", "4,76190476190476", "4,76"},
    {"all ones", "1", "1", "1", "1", "16,6666666666667", "16,67"},
    {"small", "4", "50", "10", "80", "0,166666666666667", "0,17"},
    {"hundredths", "6", "100", "3", "60", "0,05", "0,05"},
    {"whole", "3", "10", "1", "1", "5", "5"},
    {"exact tie down", "3", "400", "1", "1", "0,125", "0,12"},
    {"exact tie up", "9", "400", "1", "1", "0,375", "0,38"},
    // The double is 0.12500000000000003, its 15-digit text a tie.
    {"tie in the text only", "1", "5", "3", "80", "0,125", "0,12"},
    {"tie with no exact double", "321", "2", "1", "1000", "2,675", "2,68"},
    {"exponent form", "1", "1000000", "1", "1000", "1,66666666666667E-08", "0"},
    {"no drug", "0", "50", "5", "70", "0", "0"},
    {"no rate", "200", "50", "0", "70", "0", "0"},
    {"zeros only in numerators", "000", "50", "00", "70", "0", "0"},
    {"leading zeros", "0200", "050", "005", "070", "4,76190476190476", "4,76"},
    {"pasted fractions", "12,5", "2,5", "0,5", "62,5", "0,666666666666667", "0,67"},
    {"pasted exponent form", "2E+02", "5E+01", "5", "7E+01", "4,76190476190476", "4,76"},
    {"large result", "999999", "1", "999999", "1", "16666633333350", "16666633333350"},
    {"exponent-form result", "999999999", "1", "999999999", "1", "1,66666666333333E+19",
     "1,66666666333333E+19"},
};

// The refusal as the user reads it, written here rather than taken from the code under test.
inline constexpr std::string_view kAdequateDataPlease =
    " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!";

struct RefusedDoseRow {
    const char *name;
    Text amount, volume, rate, mass;
};

inline const RefusedDoseRow kRefusedDoseRows[] = {
    {"all empty", "", "", "", ""},
    {"amount empty", "", "50", "5", "70"},
    {"volume empty", "200", "", "5", "70"},
    {"rate empty", "200", "50", "", "70"},
    {"mass empty", "200", "50", "5", ""},
    {"volume zero", "200", "0", "5", "70"},
    {"mass zero", "200", "50", "5", "0"},
    {"volume zeros", "200", "00", "5", "70"},
    {"mass zeros", "200", "50", "5", "000"},
    {"mass zero fraction", "200", "50", "5", "0,0"},
    {"mass zero in exponent form", "200", "50", "5", "0E+05"},
    {"pasted letters in amount", "abc", "50", "5", "70"},
    {"pasted sign in volume", "200", "-50", "5", "70"},
    {"pasted space in rate", "200", "50", " 5", "70"},
    {"other separator in mass", "200", "50", "5", "70.5"},
    {"grouping in amount", "1 000", "50", "5", "70"},
    {"pasted hex", "0x10", "50", "5", "70"},
    {"pasted inf", "inf", "50", "5", "70"},
    {"400 digits", repeat('9', 400), "50", "5", "70"},
    {"beyond range", "1E+400", "50", "5", "70"},
    {"below range", "200", "50", "5", "1E-400"},
    {"result beyond range", "1E+300", "1E-300", "5", "70"},
    {"result beyond range late", "1E+300", "1", "1E+300", "1"},
    {"result beyond range after scaling", "1E+306", "1", "1", "1"},
    // True value 16.67, but the first step underflows to zero: refused, never "0".
    {"intermediate underflow to zero", "1E-300", "1E+300", "1E+300", "1E-300"},
    // The first step is subnormal, losing digits that the later steps would scale back up.
    {"intermediate loses precision", "1E-300", "1E+10", "1E+300", "1E-300"},
    {"result below full precision", "1", "1E+300", "1", "1E+10"},
};

} // namespace gelitora::core::rows
