// Number text is written for every recorded sample and every telemetry field, four times a
// simulated second per console: it must stay cheap.
#include <benchmark/benchmark.h>

#include "platform/base/numbers.hpp"

static void BM_FormatDouble(benchmark::State& state) {
    double v = 6371000.123456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zenora::formatDouble(v));
        v += 0.37;
    }
}
BENCHMARK(BM_FormatDouble);

static void BM_ParseDouble(benchmark::State& state) {
    const std::string text = "6371000.123456";
    for (auto _ : state) benchmark::DoNotOptimize(zenora::parseDouble(text));
}
BENCHMARK(BM_ParseDouble);
