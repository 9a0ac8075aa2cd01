// One attitude sub-step as the loop runs it after separation: integration, oscillation step,
// System A law, System B law, with jets of both systems firing.

#include <benchmark/benchmark.h>

#include "platform/services/services.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"

namespace {

// Sounds go nowhere; the jets still ask for them.
class SilentSound final : public platform::SoundService {
public:
    void play(std::string_view) override {}
    void loop(std::string_view) override {}
    void stop(std::string_view) override {}
    void stopAll() override {}
    bool isPlaying(std::string_view) const override { return false; }
    void setSoundVolume(std::string_view, int) override {}
    int soundVolume(std::string_view) const override { return 100; }
    void setVolume(int) override {}
    int volume() const override { return 255; }
};

// prepare() hands out this object's address, so it has static storage and outlives each benchmark
// that calls through it.
SilentSound silent;

// Runs once per benchmark call, before timing. The resets come first and the settings after them,
// so nothing a reset writes can replace the chosen modes, rates of motion or angles.
void prepare(globals::AttitudeMode sysAMode, globals::AttitudeMode sysBMode) {
    platform::installServices(platform::Services{&silent, nullptr, nullptr, nullptr});
    globals::resetSharedState();
    zenora::resetAllPanels();
    attitudeMethods::initVariables();
    attitudeMethods::initState();
    globals::sepCapsuleTime = 100;
    globals::attitudeControlSysAMode = sysAMode;
    globals::attitudeControlSysBMode = sysBMode;
    attitudeMethods::updateDynamics = true;
    attitudeMethods::reentryAmplitude = 0.001;
    attitudeMethods::pitch = -60;
    attitudeMethods::yaw = 100;
    attitudeMethods::roll = 20;
}

// The four calls share state through the attitudeMethods and globals namespaces, so their order is
// part of what is measured: both laws run after the integration and oscillation of the same step.
void subStep(double dt, const attitudeMethods::HandController& stick) {
    attitudeMethods::attitudeUpdate(dt);
    attitudeMethods::attitudeDynamicsUpdate(dt);
    attitudeMethods::attitudeCtlSysAUpdate(dt, stick);
    attitudeMethods::attitudeCtlSysBUpdate(dt, stick);
    // Keep both tanks from running dry over millions of steps.
    globals::autoFuelQuan = 14.4;
    // Refilled after both laws have run, so from the second step on each one starts with the same
    // fuel in both tanks.
    globals::manFuelQuan = 10.5;
}

// The attitude is not reset between iterations: each sub-step carries on from the last under a
// constant stick, so the figure averages over a moving state rather than one fixed attitude.
void BM_RetroHoldAndRateCommand(benchmark::State& state) {
    prepare(globals::AttitudeMode::ascsRetroAttitudeHold, globals::AttitudeMode::rscsRateControl);
    const attitudeMethods::HandController stick{0.3, -0.4, 0.5, 0.01};
    for (auto _ : state) {
        subStep(0.002, stick);
        benchmark::DoNotOptimize(attitudeMethods::pitchRate);
    }
}
BENCHMARK(BM_RetroHoldAndRateCommand);

void BM_FlyByWireAndManualProportional(benchmark::State& state) {
    prepare(globals::AttitudeMode::fbw, globals::AttitudeMode::mp);
    const attitudeMethods::HandController stick{0.8, -0.4, 0.2, 0.01};
    for (auto _ : state) {
        subStep(0.002, stick);
        benchmark::DoNotOptimize(attitudeMethods::pitchRate);
    }
}
BENCHMARK(BM_FlyByWireAndManualProportional);

}  // namespace
