// Typed texts go through date recognition and number conversion on every focus loss; a paste of
// garbage, however long, must be rejected at once.
#include <benchmark/benchmark.h>

#include <string>

#include "fields/general.h"
#include "runtime/dates.h"
#include "runtime/format.h"

namespace {

// A 100,000-character text that is no date, in the shapes that reach furthest into the
// recognition: digits, letters, blanks, and a valid date with garbage after it.
std::string LongText(int shape) {
    switch (shape) {
        case 0: return std::string(100'000, '7');
        case 1: return std::string(100'000, 'j');
        case 2: return std::string(100'000, ' ') + "x";
        default: return "1/8/2004 " + std::string(100'000 - 9, '/');
    }
}

void BM_RejectLongDateText(benchmark::State& state) {
    const std::string text = LongText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const bool isDate = runtime::ParseDate(text).has_value();
        benchmark::DoNotOptimize(isDate);
        if (isDate) state.SkipWithError("recognised garbage as a date");
    }
}
BENCHMARK(BM_RejectLongDateText)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ParseTypedDate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(runtime::ParseDate("January 08, 2004"));
}
BENCHMARK(BM_ParseTypedDate);

void BM_FormatAndReadBackAmount(benchmark::State& state) {
    double v = 1234.5;
    for (auto _ : state) {
        v = fields::NumValue(runtime::FormatNumber(v, "$#,##0.00"));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FormatAndReadBackAmount);

}  // namespace
