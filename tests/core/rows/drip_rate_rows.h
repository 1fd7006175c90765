#pragma once

// The drip conversion: drops/min to the whole mL/h written to the infusion-rate field.

#include "tests/core/rows/row_text.h"

#include <string_view>

namespace gelitora::core::rows {

struct DripRow {
    const char *name;
    Text drops, mlPerHour;
};

inline const DripRow kDripRows[] = {
    {"1 (30.03)", "1", "3"},
    {"5 (150.15)", "5", "15"},
    {"20 (600.6 rounds up)", "20", "60"},
    {"33 (990.99)", "33", "99"},
    {"50 (1501.5, half to even up)", "50", "150"},
    {"100 (3003)", "100", "300"},
    {"150 (4504.5, half to even down)", "150", "450"},
    {"167 (division truncates)", "167", "501"},
    {"317 (rounded before the division)", "317", "952"},
    {"333 (carry to 10000)", "333", "1000"},
    {"zeros only", "00", "0"},
    {"more zeros", "000", "0"},
    {"leading zeros", "0317", "952"},
    {"pasted fraction", "0,5", "1"},
    {"pasted exponent form", "1E+02", "300"},
    {"largest that fits", "71511276", "214748361"},
};

// The refusals as the user reads them, written here rather than taken from the code under test.
inline constexpr std::string_view kFillDripField =
    "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!";
inline constexpr std::string_view kDripAboveLargest =
    "  Скорость инфузии не может быть больше 71511276 кап/мин!!!";

struct RefusedDripRow {
    const char *name;
    Text drops;
    std::string_view message;
};

inline const RefusedDripRow kRefusedDripRows[] = {
    {"empty", "", kFillDripField},
    {"zero", "0", kFillDripField},
    {"first that does not fit", "71511277", kDripAboveLargest},
    {"far beyond 32 bits", "99999999999", kDripAboveLargest},
    {"beyond 32 bits in exponent form", "1E+300", kDripAboveLargest},
    // Too large is too large, however far beyond: past every double too.
    {"just past the largest double", "1,8E+308", kDripAboveLargest},
    {"beyond double range", "1E+400", kDripAboveLargest},
    {"400 digits", repeat('9', 400), kDripAboveLargest},
    // Below every full-precision double: no rate that could be meant.
    {"beneath the smallest double", "1E-400", kFillDripField},
    {"letters", "abc", kFillDripField},
    {"sign", "-5", kFillDripField},
    {"space", " 5", kFillDripField},
    {"other separator", "1.5", kFillDripField},
    {"grouping", "1 000", kFillDripField},
};

} // namespace gelitora::core::rows
