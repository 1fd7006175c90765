#include "core/dose_rate.h"

#include "core/number_text.h"

#include <cmath>
#include <optional>

namespace gelitora::core {
namespace {

// A step result is kept only if it holds full double precision: zero when an operand was zero,
// otherwise a normal double. An overflow (infinity) or an underflow (a subnormal or a zero from
// non-zero operands) would show a wrong number, possibly scaled up again by the later steps.
bool keepsPrecision(double result, double left, double right)
{
    if (result == 0.0)
        return left == 0.0 || right == 0.0;
    return std::isnormal(result);
}

std::optional<double> doseRate(double amountMg, double volumeMl, double rateMlPerHour,
                               double massKg)
{
    // The order of the steps is part of the rule: each is rounded to double on its own.
    double r = amountMg / volumeMl; // mg/mL
    if (!keepsPrecision(r, amountMg, 1.0))
        return std::nullopt;
    const double concentration = r;
    r *= rateMlPerHour; // mg/h
    if (!keepsPrecision(r, concentration, rateMlPerHour))
        return std::nullopt;
    const double mgPerHour = r;
    r *= 1000.0; // µg/h
    if (!keepsPrecision(r, mgPerHour, 1000.0))
        return std::nullopt;
    const double ugPerHour = r;
    r /= massKg; // µg/kg/h
    if (!keepsPrecision(r, ugPerHour, 1.0))
        return std::nullopt;
    const double ugPerKgPerHour = r;
    r /= 60.0; // µg/kg/min
    if (!keepsPrecision(r, ugPerKgPerHour, 1.0))
        return std::nullopt;
    return r;
}

} // namespace

Outcome calculateDoseRate(const DoseRateFields &fields, std::string_view decimalSeparator)
{
    const auto refused = Outcome::refused(kDoseRateRefusal);

    // The checks on the texts come before any conversion.
    if (fields.amountMg.empty() || fields.volumeMl.empty() || fields.rateMlPerHour.empty()
        || fields.massKg.empty() || fields.volumeMl == "0" || fields.massKg == "0")
        return refused;

    const auto amount = parseNumber(fields.amountMg, decimalSeparator);
    const auto volume = parseNumber(fields.volumeMl, decimalSeparator);
    const auto rate = parseNumber(fields.rateMlPerHour, decimalSeparator);
    const auto mass = parseNumber(fields.massKg, decimalSeparator);
    if (!amount || !volume || !rate || !mass)
        return refused;

    // "00" passes the text check but is still zero: never divide by it.
    if (*volume == 0.0 || *mass == 0.0)
        return refused;

    const auto result = doseRate(*amount, *volume, *rate, *mass);
    if (!result)
        return refused;

    std::string caption = formatNumber(*result, decimalSeparator);
    // At the very ends of the double range the 15-digit text can fall outside it; the label
    // must be able to read back what it shows.
    if (!parseNumber(caption, decimalSeparator))
        return refused;
    return Outcome::accepted(std::move(caption));
}

} // namespace gelitora::core
