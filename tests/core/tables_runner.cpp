// The core's test tables without Qt: the same rows as the Qt Test runners, checked the same
// way, for builds that have no Qt (the Windows program, run under Wine). Prints each failing
// row and ends with a count; exit status 1 when any row failed.
#include "core/dose_rate.h"
#include "core/drip_rate.h"
#include "core/number_text.h"
#include "core/result_rounding.h"
#include "tests/core/rows/dose_rate_rows.h"
#include "tests/core/rows/drip_rate_rows.h"
#include "tests/core/rows/number_text_rows.h"
#include "tests/core/rows/result_rounding_rows.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace gelitora::core;
using rows::adapt;

// g_checked counts every expect call and g_failed the ones that failed; both are printed at the
// end, and g_failed sets the exit status.
int g_checked = 0;
int g_failed = 0;

// On a failure, prints the table, the row, the separator in brackets and the detail. The %.*s form
// with an explicit size is used because a string_view need not end in a NUL.
void expect(bool ok, std::string_view table, const char *row, std::string_view separator,
            const std::string &detail = {})
{
    ++g_checked;
    if (ok)
        return;
    ++g_failed;
    std::printf("FAIL %.*s: %s [%.*s] %s\n", static_cast<int>(table.size()), table.data(), row,
                static_cast<int>(separator.size()), separator.data(), detail.c_str());
}

// Expands the row's runs, then swaps ',' and '.' when the separator is ".": "4,76" becomes "4.76".
std::string text(const rows::Text &commaText, std::string_view separator)
{
    return adapt(commaText.str(), separator);
}

// Read rows must parse to exactly the expected double with a clear sign bit. Refused rows must
// give no value. For write rows the written text is passed as the failure detail.
void numberText(std::string_view sep)
{
    for (const auto &row : rows::kReadRows) {
        const auto value = parseNumber(text(row.commaText, sep), sep);
        expect(value && *value == row.expected && !std::signbit(*value), "readsNumbers", row.name,
               sep);
    }
    for (const auto &row : rows::kRefusedTextRows)
        expect(!parseNumber(text(row.commaText, sep), sep), "refusesNonNumbers", row.name, sep);
    for (const auto &row : rows::kWriteRows) {
        const std::string written = formatNumber(row.value, sep);
        expect(written == text(row.commaText, sep), "writesNumbers", row.name, sep, written);
    }
}

// Each caption must round to the expected text, and that result must come back unchanged from a
// second pass.
void resultRounding(std::string_view sep)
{
    for (const auto &row : rows::kRoundingRows) {
        const auto rounded = roundCaption(text(row.commaCaption, sep), sep);
        // The label's second pass ends the chain.
        expect(rounded && *rounded == text(row.commaExpected, sep)
                   && roundCaption(*rounded, sep) == rounded,
               "roundsToHundredths", row.name, sep, rounded.value_or("(none)"));
    }
    // These rows have no name, so the caption itself labels any failure.
    for (const auto &row : rows::kNotRoundedRows) {
        const std::string caption = text(row, sep);
        expect(!roundCaption(caption, sep), "leavesNonNumbersAlone", caption.c_str(), sep);
    }
}

// Accepted rows chain the calculation, its caption and two rounding passes, as the label does.
// Refused rows must all give the same message, whichever field is wrong.
void doseRate(std::string_view sep)
{
    for (const auto &row : rows::kDoseRows) {
        const std::string amount = text(row.amount, sep), volume = text(row.volume, sep),
                          rate = text(row.rate, sep), mass = text(row.mass, sep);
        const Outcome outcome = calculateDoseRate({amount, volume, rate, mass}, sep);
        const auto rounded = roundCaption(outcome.text, sep);
        expect(outcome.isAccepted() && outcome.text == text(row.caption, sep) && rounded
                   && *rounded == text(row.shown, sep) && roundCaption(*rounded, sep) == rounded,
               "showsResult", row.name, sep, outcome.text);
    }
    for (const auto &row : rows::kRefusedDoseRows) {
        const std::string amount = text(row.amount, sep), volume = text(row.volume, sep),
                          rate = text(row.rate, sep), mass = text(row.mass, sep);
        const Outcome outcome = calculateDoseRate({amount, volume, rate, mass}, sep);
        expect(!outcome.isAccepted() && outcome.text == rows::kAdequateDataPlease, "refuses",
               row.name, sep, outcome.text);
    }
}

// Each refused row carries its own message, one of the two drip refusals.
void dripRate(std::string_view sep)
{
    for (const auto &row : rows::kDripRows) {
        const Outcome outcome = convertDripRate(text(row.drops, sep), sep);
        expect(outcome.isAccepted() && outcome.text == text(row.mlPerHour, sep), "converts",
               row.name, sep, outcome.text);
    }
    for (const auto &row : rows::kRefusedDripRows) {
        const Outcome outcome = convertDripRate(text(row.drops, sep), sep);
        expect(!outcome.isAccepted() && outcome.text == row.message, "refuses", row.name, sep,
               outcome.text);
    }
}

} // namespace

// Every table runs once under each separator in kSeparators. The integer rows run once, with "-"
// as their label, because formatInteger takes no separator.
int main()
{
    for (std::string_view separator : rows::kSeparators) {
        numberText(separator);
        resultRounding(separator);
        doseRate(separator);
        dripRate(separator);
    }
    for (const auto &row : rows::kIntegerRows)
        expect(formatInteger(row.value) == row.expected, "writesIntegers", row.name, "-");
    std::printf("%d rows checked, %d failed\n", g_checked, g_failed);
    return g_failed == 0 ? 0 : 1;
}
