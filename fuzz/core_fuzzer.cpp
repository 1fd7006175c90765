// libFuzzer target of the core: arbitrary bytes as field texts, under both decimal separators.
// Nothing may crash, every caption written must read back, and rounding must settle at once.
#include "core/dose_rate.h"
#include "core/drip_rate.h"
#include "core/number_text.h"
#include "core/result_rounding.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A broken property is printed to standard error and the process aborts, so libFuzzer keeps the
// input that broke it as a crash.
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "core property broken: %s\n", what);
        std::abort();
    }
}

// An empty text does not count as digits, so an accepted but empty infusion rate fails the check;
// a sign, separator or space fails it too.
bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Only texts that read as a number are checked: the value must be zero or a normal double, so
// never subnormal, infinite or NaN. Writing it, reading that back and writing again must give the
// same text. A written text that does not read back is not checked further.
void checkReading(std::string_view text, std::string_view separator)
{
    const auto value = gelitora::core::parseNumber(text, separator);
    if (!value)
        return;
    require(*value == 0.0 || std::isnormal(*value), "a read value is zero or a normal double");
    require(*value >= 0.0, "a read value is not negative");
    const std::string written = gelitora::core::formatNumber(*value, separator);
    if (const auto again = gelitora::core::parseNumber(written, separator))
        require(gelitora::core::formatNumber(*again, separator) == written, "writing is stable");
}

// When rounding gives a caption, the input must itself have read as a number, and rounding the
// rounded caption must return it unchanged.
void checkRounding(std::string_view caption, std::string_view separator)
{
    const auto once = gelitora::core::roundCaption(caption, separator);
    if (!once)
        return;
    require(gelitora::core::parseNumber(caption, separator).has_value(),
            "only numbers are rounded");
    require(gelitora::core::parseNumber(*once, separator).has_value(),
            "a rounded caption reads back");
    require(gelitora::core::roundCaption(*once, separator) == once,
            "rounding a rounded caption keeps it");
}

// A refusal must carry exactly the core's refusal text. An accepted caption must read back as a
// non-negative number, and its rounding must settle after one step.
void checkDoseRate(const std::array<std::string_view, 4> &fields, std::string_view separator)
{
    const gelitora::core::Outcome outcome =
        gelitora::core::calculateDoseRate({fields[0], fields[1], fields[2], fields[3]}, separator);
    if (!outcome.isAccepted()) {
        require(outcome.text == gelitora::core::kDoseRateRefusal, "the dose-rate refusal message");
        return;
    }
    const auto value = gelitora::core::parseNumber(outcome.text, separator);
    require(value.has_value(), "the dose-rate caption reads back");
    require(*value >= 0.0, "no negative dose rate");
    const auto rounded = gelitora::core::roundCaption(outcome.text, separator);
    require(rounded.has_value(), "the dose-rate caption can be rounded");
    require(gelitora::core::roundCaption(*rounded, separator) == rounded,
            "the rounding chain ends");
}

// The largest drip rate whose conversion fits the result.
constexpr double kLargestDripRate = 71511276;

void checkDripRate(std::string_view drops, std::string_view separator)
{
    const gelitora::core::Outcome outcome = gelitora::core::convertDripRate(drops, separator);
    if (!outcome.isAccepted()) {
        // Too large only for a number whose conversion would not fit; every other refusal is
        // the empty-or-zero one.
        using Reading = gelitora::core::NumberReading;
        // The text is read again here so that a too-large refusal can be matched against the kind
        // and value of the reading.
        const Reading reading = gelitora::core::readNumber(drops, separator);
        if (outcome.text == gelitora::core::kDripTooLarge) {
            require(
                reading.kind == Reading::Kind::AboveRange
                    || (reading.kind == Reading::Kind::Number && reading.value > kLargestDripRate),
                "a rate refused as too large");
            return;
        }
        require(reading.kind != Reading::Kind::AboveRange, "a rate past every double is too large");
        require(outcome.text == gelitora::core::kDripRefusal, "the drip refusal message");
        return;
    }
    // An accepted infusion rate holds neither a separator nor a sign.
    require(allDigits(outcome.text), "the infusion rate is plain digits");
    require(gelitora::core::parseNumber(outcome.text, separator).has_value(),
            "the infusion rate reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    // The four upper fields are the input cut at its first three NUL bytes.
    std::array<std::string_view, 4> fields{};
    std::string_view rest = input;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Only the first three fields are cut; the fourth takes everything left, further NUL bytes
        // included. For "a\0b" the fields are "a", "b", "" and "".
        const std::size_t cut = i + 1 < fields.size() ? rest.find('\0') : std::string_view::npos;
        fields[i] = rest.substr(0, cut);
        // Once no NUL is left, every later field is empty.
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }

    // Each text is tried with a comma and with a dot as the separator.
    for (const std::string_view separator : {std::string_view(","), std::string_view(".")}) {
        // The whole input, NUL bytes included, is also checked as one field and as a drip rate.
        checkReading(input, separator);
        checkRounding(input, separator);
        checkDripRate(input, separator);
        checkDoseRate(fields, separator);
        for (const std::string_view field : fields) {
            checkReading(field, separator);
            checkRounding(field, separator);
        }
    }
    // Every failed property has already aborted, so a run that gets here always returns 0.
    return 0;
}
