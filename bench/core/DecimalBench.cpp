// Decimal arithmetic and amount formatting, per operation.
#include <benchmark/benchmark.h>

#include "core/Decimal.h"
#include "core/NumberFormatter.h"

namespace {

// Times core::Decimal and core::NumberFormatter with Google Benchmark, one registered function per
// operation. The shared operands are parsed once at namespace scope, before main, so that work
// stays out of the timings. Formatters are likewise set up ahead of the loop, and DoNotOptimize
// keeps the compiler from discarding results.
const core::Decimal kAmount = *core::Decimal::fromString("1234567.89");
const core::Decimal kRate = *core::Decimal::fromString("10.4567");
const core::Decimal kWide = *core::Decimal::fromString("12345678901234567890.123456789012345678");

void addAmounts(benchmark::State& state) {
    core::Decimal total;
    for (auto _ : state) {
        // The total carries over between iterations: 1234567.89, then 2469135.78, so the operand
        // grows during a run.
        total = total.add(kAmount);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(addAmounts);

void addMisalignedWide(benchmark::State& state) {
    // The operands have 18 and 4 decimals, so their scales differ.
    for (auto _ : state) benchmark::DoNotOptimize(kWide.add(kRate));
}
BENCHMARK(addMisalignedWide);

void multiplyByRate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kAmount.multiply(kRate));
}
BENCHMARK(multiplyByRate);

void multiplyWide(benchmark::State& state) {
    // The exact product would need 36 decimals, 18 from each operand.
    for (auto _ : state) benchmark::DoNotOptimize(kWide.multiply(kWide));
}
BENCHMARK(multiplyWide);

void divideByRate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kAmount.divide(kRate));
}
BENCHMARK(divideByRate);

void roundToCents(benchmark::State& state) {
    // Rounding to 2 places takes off 16 of the 18 decimals.
    for (auto _ : state) benchmark::DoNotOptimize(kWide.rounded(2, core::Decimal::RoundingMode::Plain));
}
BENCHMARK(roundToCents);

void toAndFromText(benchmark::State& state) {
    // One iteration covers both directions, so the figure is the sum of formatting and parsing.
    for (auto _ : state) benchmark::DoNotOptimize(core::Decimal::fromString(kWide.toString()));
}
BENCHMARK(toAndFromText);

void fromShortText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(core::Decimal::fromString("1234.56"));
}
BENCHMARK(fromShortText);

void formatAmount(benchmark::State& state) {
    core::NumberFormatter formatter("no_NB", core::NumberFormatter::Style::Currency);
    formatter.setCurrencySymbol("");
    formatter.setGroupingSeparator(" ");
    formatter.setUsesAsciiSpaceAndMinus(true);
    for (auto _ : state) benchmark::DoNotOptimize(formatter.stringFromDecimal(kAmount));
}
BENCHMARK(formatAmount);

void parseAmount(benchmark::State& state) {
    core::NumberFormatter formatter("no_NB", core::NumberFormatter::Style::Currency);
    formatter.setCurrencySymbol("");
    formatter.setGroupingSeparator(" ");
    // The text is grouped with the separator set above; the decimal comma is left to the locale.
    for (auto _ : state) benchmark::DoNotOptimize(formatter.decimalFromString("1 234 567,89"));
}
BENCHMARK(parseAmount);

void formatWithGroupingChangedForTheCall(benchmark::State& state) {
    core::NumberFormatter formatter("no_NB", core::NumberFormatter::Style::Currency);
    formatter.setCurrencySymbol("");
    formatter.setGroupingSeparator(" ");
    for (auto _ : state) {
        // Both setter calls are inside the timed loop on purpose: the second restores the space,
        // so every iteration starts from the same state and pays for two changes.
        formatter.setGroupingSeparator(".");
        benchmark::DoNotOptimize(formatter.stringFromDecimal(kAmount));
        formatter.setGroupingSeparator(" ");
    }
}
BENCHMARK(formatWithGroupingChangedForTheCall);

}  // namespace

BENCHMARK_MAIN();
