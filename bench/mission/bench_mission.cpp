// Whole missions flown hands-off through the program's own wiring with a firing every 2 ms:
// start-up, the default mission, Simulation > Run (the 3D world and the part table built from
// the data folder), Fast Fwd once off the pad, then the loop's firings with every task, the 3D
// world, the horizon scanners and the real control laws until the capsule lands. One iteration
// flies one whole mission; start-up and Run are not timed. "per_substep" is the cost of one
// sub-step of the whole loop (compare bench_loop, which steps the loop alone), "sub_steps" how
// many the mission took; the time column is the seconds of one mission. Each mission prints
// its figures as the whole-missions test prints them. Run from the build folder:
//   bench/bench_mission

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/app/startup.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/hands_off_flight.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

void flyMission(benchmark::State& state, const std::string& mode, double limitS) {
    long long subSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::FakeServices services;
        scene::assets::FileAssetLoader models;
        testing_support::TempFolder scratch;
        std::vector<std::string> log;
        flow::FakeAppWindows windows{log};
        flow::FakeShell shell;
        flow::installProgram(scratch.path(), ZENORA_DATA_DIR_FOR_BENCH, windows, shell, models, log);
        const startupCode::StartupOutcome opened = startupCode::open();
        if (!opened.ok) {
            flow::removeProgram();
            state.SkipWithError(opened.message.c_str());
            break;
        }
        flow::HandsOffFlight flight(windows, mode, "Average", 0.002, limitS);
        flight.start();
        state.ResumeTiming();

        const flow::Flown flown = flight.flyToTheEnd();

        state.PauseTiming();
        subSteps = flown.subSteps;
        std::printf("%s", flight.lines(flown).c_str());
        std::fflush(stdout);
        flow::removeProgram();
        state.ResumeTiming();
    }
    state.counters["sub_steps"] = static_cast<double>(subSteps);
    state.counters["per_substep"] =
        benchmark::Counter(static_cast<double>(subSteps), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void BM_OrbitalMission(benchmark::State& state) { flyMission(state, "Orbital", 20000); }
BENCHMARK(BM_OrbitalMission)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SubOrbitalMission(benchmark::State& state) { flyMission(state, "Sub-Orbital", 2000); }
BENCHMARK(BM_SubOrbitalMission)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
