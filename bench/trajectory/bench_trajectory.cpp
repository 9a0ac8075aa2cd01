// The orbit insertion runs the recovery-time search inline while the simulation waits, and the
// trajectory step runs every 2 ms sub-step (ten per firing in fast forward).

#include <benchmark/benchmark.h>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"

namespace traj = trajectoryMethods;

namespace {

void seventeenZones() {
    traj::recoID.assign(18, "Z");
    traj::recoLat.assign(18, 0.0);
    traj::recoPass.assign(18, "area");
    traj::recoTime.assign(18, 0);
    traj::recoLon = {0, -80, -78, -52, -38, -15, 150, -22.9, 150, -175, -157, -118, -75, -45.1, 150, -157, -118, -67.3};
}

void BM_InsertionWithRecoveryTimes(benchmark::State& state) {
    seventeenZones();
    for (auto _ : state) benchmark::DoNotOptimize(traj::calcOrbit(161147, 7840.88));
}
BENCHMARK(BM_InsertionWithRecoveryTimes);

// A zone the track never reaches: the search runs its whole simulated day.
void BM_InsertionWithUnreachableZone(benchmark::State& state) {
    seventeenZones();
    traj::recoLon[3] = 200;
    for (auto _ : state) benchmark::DoNotOptimize(traj::calcOrbit(161147, 7840.88));
}
BENCHMARK(BM_InsertionWithUnreachableZone);

void BM_ReentryStep(benchmark::State& state) {
    globals::SimulatorMode = "Orbital";
    globals::enableSndFx = false;  // no sound service in a benchmark
    traj::vehicleMass = 1355;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    traj::AttitudeIo attitude;
    attitude.pitch = 0;
    attitude.yaw = 0;
    for (auto _ : state) {
        traj::trajectoryState = globals::FlightPhase::reentry;
        traj::reentryEnd = true;
        traj::altitude = traj::altitudePrev = 80000;
        traj::velocityX = traj::velocityXPrev = 7800;
        traj::velocityY = traj::velocityYPrev = -250;
        traj::trajectoryUpdate(0.002, attitude);
        benchmark::DoNotOptimize(traj::acceleration);
    }
}
BENCHMARK(BM_ReentryStep);

}  // namespace
