// The cost of the core's work per click, and of reading a huge pasted text.
#include "core/dose_rate.h"
#include "core/number_text.h"
#include "core/result_rounding.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// One click on the calculate button: the dose rate, then the label's rounding pass and the
// second pass that finds nothing to change.
void doseRateWithRounding(benchmark::State &state)
{
    const gelitora::core::DoseRateFields fields{"200", "50", "5", "70"};
    for (auto _ : state) {
        const gelitora::core::Outcome outcome = gelitora::core::calculateDoseRate(fields, ",");
        auto rounded = gelitora::core::roundCaption(outcome.text, ",");
        auto again = gelitora::core::roundCaption(*rounded, ",");
        benchmark::DoNotOptimize(again);
    }
}
BENCHMARK(doseRateWithRounding);

// A megabyte of digits: far beyond the largest double, so refused.
void readMegabyteOfDigits(benchmark::State &state)
{
    const std::string text(kMegabyte, '7');
    for (auto _ : state)
        benchmark::DoNotOptimize(gelitora::core::parseNumber(text, ","));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(readMegabyteOfDigits)->Unit(benchmark::kMillisecond);

// A megabyte of leading zeros before "5,25": every digit is looked at, and the value is read.
void readMegabyteWithLeadingZeros(benchmark::State &state)
{
    const std::string text = std::string(kMegabyte, '0') + "5,25";
    for (auto _ : state)
        benchmark::DoNotOptimize(gelitora::core::parseNumber(text, ","));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(readMegabyteWithLeadingZeros)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
