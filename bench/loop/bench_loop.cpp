// One loop sub-step with every task alive and the capsule separated, in orbit and in re-entry.
// The 3D world is not built here (its step is the 3D model's own benchmark's business).
// Each benchmark iteration sets the scene up afresh and runs one simulated second (500
// sub-steps of 2 ms, so the per-second block runs once); "per_substep" is the time of one.

#include <benchmark/benchmark.h>

#include <array>

#include "platform/base/clock.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/beacon_flash.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/loop/tasks/fuel_dump.hpp"
#include "sim/loop/tasks/gyro_cage.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/loop/tasks/object_scan.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"
#include "platform/services/services.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/state/init.hpp"

namespace {

namespace traj = trajectoryMethods;
// Tied to the 0.002 s passed to loop.step(): 500 x 0.002 = 1 simulated second. Change one without
// the other and an iteration no longer spans the second that the per-second work needs.
constexpr int kSubStepsPerIteration = 500;

struct Part {
    bool visible = true;
    int shape = 0;
    timedTasks::PartOffset offset;
    bool jettisoned = false;
};
// Valid slots are 0 to 53. The lambdas index with operator[], which does no range check, so a task
// using a higher slot needs this array enlarged first.
std::array<Part, 54> parts;

// Panel windows all shown that repaint nothing, and a radio that takes every phrase.
class Panels final : public globals::PanelWindowHost {
public:
    bool isVisible(globals::PanelWindow) const override { return true; }
    std::int32_t top(globals::PanelWindow) const override { return 0; }
    std::int32_t left(globals::PanelWindow) const override { return 0; }
    void setVisible(globals::PanelWindow, bool) override {}
    void setTop(globals::PanelWindow, std::int32_t) override {}
    void setLeft(globals::PanelWindow, std::int32_t) override {}
    void refresh(globals::PanelWindow) override {}
    void updatePanel(globals::PanelWindow) override {}
    void updateIndicators(globals::PanelWindow) override { ++repaints; }
    void setDragOrigin(globals::PanelWindow, std::int32_t, std::int32_t) override {}
    long repaints = 0;
};
// Holds no phrases: queueIntercom() only counts, so empty() stays true however many were queued,
// and canTakePhrases() never turns a caller away.
class Radio final : public globals::RadioQueue {
public:
    bool empty() const override { return true; }
    bool canTakePhrases() const override { return true; }
    void clear() override {}
    void queueIntercom(std::string_view) override { ++phrases; }
    void speakTime(bool, std::string_view) override {}
    long phrases = 0;
};
// Sounds that play nothing and are never playing.
class Silence final : public platform::SoundService {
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

// These three are installed by address in linkModel(), so they must live as long as the hosts and
// services that point to them; static storage sees to that.
Panels panels;
Radio radio;
Silence silence;

void linkModel() {
    globals::HelperHosts hosts;
    hosts.panels = &panels;
    hosts.radio = &radio;
    globals::installHelperHosts(hosts);
    platform::Services services;
    services.sound = &silence;
    platform::installServices(services);
    // Must be a reference: the assignments below have to land in the shared links that the tasks
    // call, and a copy would be dropped on return.
    auto& l = timedTasks::links;
    l.partVisible = [](int s) { return parts[static_cast<std::size_t>(s)].visible; };
    l.setPartVisible = [](int s, bool v) { parts[static_cast<std::size_t>(s)].visible = v; };
    l.partShape = [](int s) { return parts[static_cast<std::size_t>(s)].shape; };
    l.setPartShape = [](int s, int shape) { parts[static_cast<std::size_t>(s)].shape = shape; };
    l.partOffset = [](int s) { return parts[static_cast<std::size_t>(s)].offset; };
    l.setPartOffset = [](int s, const timedTasks::PartOffset& o) { parts[static_cast<std::size_t>(s)].offset = o; };
    l.partJettisoned = [](int s) { return parts[static_cast<std::size_t>(s)].jettisoned; };
    // Only the flag is set. The numbers passed along are ignored and the part's visibility, shape
    // and offset stay as they were, so a jettisoned part does not move here.
    l.jettisonPart = [](int s, int, double, double, double, double, double, double) {
        parts[static_cast<std::size_t>(s)].jettisoned = true;
    };
    // The scale reads back as 1.0 whatever setExplosionScale() was given, so an explosion task
    // sees the same size on every sub-step.
    l.explosionScale = [] { return 1.0; };
    l.setExplosionScale = [](double) {};
    l.setExplosionVisible = [](bool) {};
    l.sunBrightness = [] { return 0; };
    l.partInCapsuleView = [](int) { return true; };
}

// Every task in its slot, each in a state where it works on every sub-step.
void startEveryTask() {
    // Clears what the last iteration did to the parts, such as jettisoned flags, before new tasks
    // are made. Each task below replaces the one left in its slot, so every iteration starts with
    // fresh ones.
    parts = {};
    parts[34].offset.z = 0.0;
    auto checklist = std::make_unique<ChecklistUpdateClass>();
    std::string items = "<checklist>";
    for (int i = 0; i < 20; ++i) items += R"(<checklistItem msgName="plcOxygen" msgTimeout="10"/>)";
    checklist->loadCheckListText(items + "</checklist>", "bench.xml");
    // The list is filled while the local pointer still owns it; after the move, checklist is null
    // and only globals::clu may be used.
    globals::clu = std::move(checklist);
    globals::ppu = std::make_unique<periscopePositionUpdateClass>("retract");
    // The gyro angles are put back before the caging task is made, because the last iteration may
    // have left them elsewhere.
    attitudeMethods::gyroPitch = 90;
    attitudeMethods::gyroYaw = 180;
    attitudeMethods::gyroRoll = 45;
    globals::gcu = std::make_unique<gyroCageUpdateClass>();
    globals::autoFuelQuan = 14.4;
    globals::manFuelQuan = 10.5;
    globals::fdu = std::make_unique<fuelDumpUpdateClass>();
    auto explosion = std::make_unique<explosionUpdateClass>(std::nullopt);
    explosion->State = 1;
    // In seconds or sub-steps alike, 1e9 is far beyond the 500 sub-steps of an iteration.
    explosion->Lifetime = 1e9;
    globals::eu = std::move(explosion);
    globals::retroCount = 0;
    globals::retro1Time = globals::retro2Time = globals::retro3Time = globals::kNotYet;
    globals::rfu = std::make_unique<retrofireUpdateClass>();
    globals::drogueTime = globals::mainTime = globals::kNotYet;
    globals::pu = std::make_unique<parachuteUpdateClass>();
    globals::bfu = std::make_unique<beaconFlashUpdate>();
    globals::ltu = std::make_unique<lightTestUpdateClass>();
    globals::bu = std::make_unique<barostatsUpdateClass>();
    // Earlier than the clock that runSecond() sets just before this call: at 1000 the sequence
    // time of 900 is already 100 s past.
    globals::retroSeqTime = 900;
    globals::rac = std::make_unique<retroAttitudeCheckClass>();
    globals::osu = std::make_unique<objectScanUpdateClass>(33);
}

// Runs once per benchmark call, not per iteration. The resets come first, since the settings below
// would otherwise be open to being overwritten; whatever is set only here carries over from one
// iteration to the next.
void commonState() {
    globals::resetSharedState();
    attitudeMethods::initVariables();
    attitudeMethods::initState();
    traj::resetState();
    zenora::resetAllPanels();
    linkModel();
    globals::status = "on";
    globals::enableSndFx = true;
    // The radio voice off: the checklist's phrases queue but the player takes none (see the
    // last benchmark for a phrase waiting with no station in range).
    globals::enableRadio = false;
    globals::SimulatorMode = "Orbital";
    globals::difficulty = "Average";
    globals::sepCapsuleTime = 304;
    globals::enableDataRecording = true;
    // Each channel holds a pointer to its own flag, so this switches on every numeric channel and
    // the recorder has its full set to write.
    for (const auto& channel : dataRecordingMethods::numericChannels()) *channel.flag = true;
    zenora::seq1Panel.squibSwPos = 0;
    zenora::seq1Panel.retroAttSwPos = 1;
    zenora::fusePanel.no1RetroRcktFusePos = 0;
    zenora::fusePanel.no2RetroRcktFusePos = 0;
    zenora::fusePanel.no3RetroRcktFusePos = 0;
    traj::vehicleMass = 1355;
    traj::vehicleCd = 1.0;
    traj::vehicleArea = 2.7;
    attitudeMethods::rollRate = 0.5;
    attitudeMethods::pitchRate = -0.3;
    // Called last, after the panels are reset and the switches placed, so that it works from the
    // finished panel state.
    attitudeMethods::attitudeControlModeUpdate();
}

// placeVehicle is called at the start of each iteration, so it must restore whatever the flight
// phase needs to begin again from the same point. Clock, vehicle and tasks are set with timing
// paused; only the 500 steps are timed.
void runSecond(benchmark::State& state, void (*placeVehicle)()) {
    zenora::ManualClock clock;
    MainLoopTimer loop(clock);
    int telemetry = 0;
    loop.telemetryUpdate = [&telemetry] { ++telemetry; };
    for (auto _ : state) {
        state.PauseTiming();
        globals::currTime = 1000;
        // Kept equal to currTime, so the loop's own time and the shared mission time start
        // together; the iteration then runs from 1000 to about 1001.
        loop.internalTime = 1000.0;
        placeVehicle();
        startEveryTask();
        state.ResumeTiming();
        for (int i = 0; i < kSubStepsPerIteration; ++i) loop.step(0.002);
    }
    benchmark::DoNotOptimize(telemetry);
    // The library multiplies the 500 by the iteration count, divides by the elapsed time and
    // inverts, giving seconds per sub-step: an iteration of 1 ms shows as 2 microseconds.
    state.counters["per_substep"] = benchmark::Counter(kSubStepsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

// Sets only phase and altitude. The orbit itself comes from calcOrbit(), which the benchmarks call
// once beforehand with this same altitude.
void inOrbit() {
    traj::trajectoryState = globals::FlightPhase::orbit;
    traj::altitude = 161147;
}

void inReentry() {
    traj::trajectoryState = globals::FlightPhase::reentry;
    traj::reentryEnd = true;
    // Current and previous values are set as pairs, here and for both velocities, so the first
    // sub-step sees no jump left over from the end of the last iteration.
    traj::altitude = traj::altitudePrev = 80000;
    traj::velocityX = traj::velocityXPrev = 7800;
    traj::velocityY = traj::velocityYPrev = -250;
}

// The five recovery tables run in parallel, one index per area, so each needs the same 18 entries.
// They are filled after commonState(), which resets the trajectory state, and before calcOrbit().
void BM_SubStepInOrbit(benchmark::State& state) {
    commonState();
    traj::recoID.assign(18, "Z");
    traj::recoLat.assign(18, 0.0);
    traj::recoPass.assign(18, "area");
    traj::recoTime.assign(18, 0);
    traj::recoLon = {0, -80, -78, -52, -38, -15, 150, -22.9, 150, -175, -157, -118, -75, -45.1, 150, -157, -118, -67.3};
    traj::calcOrbit(161147, 7840.88);
    runSecond(state, &inOrbit);
}
BENCHMARK(BM_SubStepInOrbit);

void BM_SubStepInReentry(benchmark::State& state) {
    commonState();
    runSecond(state, &inReentry);
}
BENCHMARK(BM_SubStepInReentry);

// The radio voice on, with phrases waiting while no ground station is in range: the player
// looks for a station on every sub-step.
void BM_SubStepInOrbitPhraseOutOfRange(benchmark::State& state) {
    commonState();
    // Has to follow commonState(), which turns the radio voice off.
    globals::enableRadio = true;
    traj::calcOrbit(161147, 7840.88);
    runSecond(state, &inOrbit);
}
BENCHMARK(BM_SubStepInOrbitPhraseOutOfRange);

}  // namespace
