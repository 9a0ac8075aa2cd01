// Whole missions flown hands-off through the program's own wiring with a firing every 2 ms:
// start-up, the default mission, Simulation > Run (the 3D world and the part table built from
// the data folder), Fast Fwd once off the pad, then the loop's firings with every task, the 3D
// world, the horizon scanners and the real control laws until the capsule lands. One iteration
// flies one whole mission; start-up and Run are not timed. "per_substep" is the cost of one
// sub-step of the whole loop (compare bench_loop, which steps the loop alone), "sub_steps" how
// many the mission took; the time column is the seconds of one mission. Each mission prints
// its figures as the whole-missions test prints them. The last benchmark times one late wake-up
// of the program's timer. Run from the build folder:
//   bench/bench_mission

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "sim/app/startup.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/hands_off_flight.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The program installed in a scratch folder with its recording fakes, and opened; removed again
// when this goes.
struct OpenedProgram {
    testing_support::FakeServices services;
    scene::assets::FileAssetLoader models;
    testing_support::TempFolder scratch;
    std::vector<std::string> log;
    flow::FakeAppWindows windows{log};
    flow::FakeShell shell;
    startupCode::StartupOutcome opened;

    OpenedProgram() {
        flow::installProgram(scratch.path(), ZENORA_DATA_DIR_FOR_BENCH, windows, shell, models, log);
        opened = startupCode::open();
    }
    ~OpenedProgram() { flow::removeProgram(); }
    OpenedProgram(const OpenedProgram&) = delete;
    OpenedProgram& operator=(const OpenedProgram&) = delete;
};

void flyMission(benchmark::State& state, const std::string& mode, double limitS) {
    long long subSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<OpenedProgram> program(std::in_place);
        if (!program->opened.ok) {
            state.SkipWithError(program->opened.message.c_str());
            break;
        }
        flow::HandsOffFlight flight(program->windows, mode, "Average", 0.002, limitS);
        flight.start();
        state.ResumeTiming();

        const flow::Flown flown = flight.flyToTheEnd();

        state.PauseTiming();
        subSteps = flown.subSteps;
        std::printf("%s", flight.lines(flown).c_str());
        std::fflush(stdout);
        program.reset();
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

// The wall cost of one wake-up of the program's timer that comes 0.25 s late (the largest stall
// the loop catches up) in Fast Fwd, the orbital mission in orbit: 125 firings of 2 ms, ten
// sub-steps each, through the program's wiring with the 3D world. The program spends at most
// MainLoopTimer::kCatchUpBudgetS of the clock on one wake-up; "over_budget" is how many times
// this cost is that budget. Each iteration flies on from where the last one left the flight.
void BM_WakeQuarterSecondLateInFastFwd(benchmark::State& state) {
    OpenedProgram program;
    if (!program.opened.ok) {
        state.SkipWithError(program.opened.message.c_str());
        return;
    }
    // Up to the first minutes of the first orbit, woken every 8 ms, not timed.
    flow::HandsOffFlight flight(program.windows, "Orbital", "Average", 0.002, 700);
    flight.wakeIntervalsS = {0.008};
    flight.fly();
    if (globals::status != "fast") {
        state.SkipWithError(("not in Fast Fwd in orbit: status " + globals::status).c_str());
        return;
    }
    for (auto _ : state) {
        program.windows.clock.advance(MainLoopTimer::kMaxStepS);
        globals::mlt->fireDue();
    }
    state.counters["mission_s"] = globals::mlt->internalTime;
    state.counters["over_budget"] = benchmark::Counter(
        MainLoopTimer::kCatchUpBudgetS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WakeQuarterSecondLateInFastFwd)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
