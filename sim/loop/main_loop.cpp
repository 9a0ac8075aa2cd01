#include "sim/loop/main_loop.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/recording/map_methods.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/input_update.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/loop/scene_step_input.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/environment/scenery_switch.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "sim/state/time_units.hpp"

namespace {

namespace g = globals;

// Leaves the firing flag set for exactly the life of a firing.
class TickGuard {
public:
    explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickGuard() { flag_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& flag_;
};

// Nothing inside a firing may open a window: while it runs, the dialog service is one that
// leaves each message in loopMessages for the shell to show afterwards, answers a question
// "No" and cancels a file dialog. Without a dialog service nothing changes.
class DeferredDialogs final : public platform::DialogService {
public:
    void showMessage(platform::MessageKind kind, std::string_view text, std::string_view detail) override {
        loopMessages::post(kind, std::string(text), std::string(detail));
    }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    bool askOkCancel(std::string_view, std::string_view) override { return false; }
    std::optional<std::filesystem::path> chooseFileToOpen(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> chooseFileToSave(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

class DialogsDeferred {
public:
    DialogsDeferred() : saved_(platform::installedServices()) {
        if (saved_.dialogs == nullptr) return;
        platform::Services during = saved_;
        during.dialogs = &deferred_;
        platform::installServices(during);
    }
    ~DialogsDeferred() {
        if (saved_.dialogs != nullptr) platform::installServices(saved_);
    }
    DialogsDeferred(const DialogsDeferred&) = delete;
    DialogsDeferred& operator=(const DialogsDeferred&) = delete;

private:
    platform::Services saved_;
    DeferredDialogs deferred_;
};

bool running() { return zenora::equalsIgnoreCase(g::status, "on") || zenora::equalsIgnoreCase(g::status, "fast"); }

void runTask(const std::unique_ptr<zenora::TimedTask>& slot, double dtS) {
    if (slot) slot->update(dtS);
}

// The trajectory steps read and write the attitude through a small struct of their own. Only the
// values the step changed go back: a landing event called from inside the step writes the
// attitude module directly (rates on touchdown, the bounce count), and that must stand.
void trajectoryStep(double dtS) {
    namespace am = attitudeMethods;
    const trajectoryMethods::AttitudeIo before{am::pitch,    am::yaw,     am::roll,        am::pitchRate,
                                               am::yawRate,  am::rollRate, am::landingBounce};
    trajectoryMethods::AttitudeIo io = before;
    trajectoryMethods::trajectoryUpdate(dtS, io);
    const auto copyIfChanged = [](double was, double now, double& target) {
        if (now != was) target = now;
    };
    copyIfChanged(before.pitch, io.pitch, am::pitch);
    copyIfChanged(before.yaw, io.yaw, am::yaw);
    copyIfChanged(before.roll, io.roll, am::roll);
    copyIfChanged(before.pitchRate, io.pitchRate, am::pitchRate);
    copyIfChanged(before.yawRate, io.yawRate, am::yawRate);
    copyIfChanged(before.rollRate, io.rollRate, am::rollRate);
    copyIfChanged(before.landingBounce, io.landingBounce, am::landingBounce);
}

// The horizon scanners step the attitude module's gyros and the trajectory's orbital pitch rate
// through a model of their own. In orbit the local horizon turns with the orbit's angle while
// the capsule follows it at the orbital pitch rate the 3D step used in this sub-step.
void scannerStep(double dtS) {
    namespace am = attitudeMethods;
    namespace tm = trajectoryMethods;
    globals::ScannerModel m;
    m.yaw = am::yaw;
    m.pitch = am::pitch;
    m.roll = am::roll;
    m.gyroYaw = am::gyroYaw;
    m.gyroPitch = am::gyroPitch;
    m.gyroRoll = am::gyroRoll;
    m.gyroError = am::gyroError;
    m.ignoreScanners = am::ignoreScanners;
    m.horizonRefAngle = am::horizonRefAngle;
    m.scannerPitch = am::scannerPitch;
    m.orbitalPitchRate = tm::orbitalPitchRate;
    m.orbitalPitchRateConstant = tm::orbitalPitchRateConstant;
    if (tm::trajectoryState.is(globals::FlightPhase::orbit)) {
        m.horizonTurn = tm::orbitalDeltaAngle * dtS;
        m.followTurn = tm::orbitalPitchRate * dtS;
    }
    m.horizonLag = am::scannerHorizonLag;
    const am::Quaternion vehicle = am::spacecraftOrientation.read ? am::spacecraftOrientation.read() : am::Quaternion{};
    const am::Quaternion& horizon = am::horizonRef;
    globals::scannerUpdate(m, {vehicle.w, vehicle.x, vehicle.y, vehicle.z}, {horizon.w, horizon.x, horizon.y, horizon.z},
                           zenora::attitudePanel.ascsGyroSwPos);
    am::gyroYaw = m.gyroYaw;
    am::gyroPitch = m.gyroPitch;
    am::gyroRoll = m.gyroRoll;
    am::horizonRefAngle = m.horizonRefAngle;
    am::scannerPitch = m.scannerPitch;
    am::scannerHorizonLag = m.horizonLag;
    tm::orbitalPitchRate = m.orbitalPitchRate;
}

// The scanners see the Earth in orbit on an orbital mission, and all along a sub-orbital one.
bool scannersWork() {
    if (zenora::equalsIgnoreCase(g::SimulatorMode, "Sub-Orbital")) return true;
    return trajectoryMethods::trajectoryState.is(globals::FlightPhase::orbit) &&
           zenora::equalsIgnoreCase(g::SimulatorMode, "orbital");
}

attitudeMethods::DynamicsInput dynamicsInput() {
    namespace tm = trajectoryMethods;
    attitudeMethods::DynamicsInput in;
    in.phase = tm::trajectoryState;
    in.rhoKgM3 = tm::Rho;
    in.reentryAmplitudeFactor = tm::reentryAmplitudeFactor;
    in.acceleration = tm::acceleration;
    in.rangeM = tm::rangeval;
    in.drogueTime = g::drogueTime;
    in.mainTime = g::mainTime;
    in.reserveTime = g::reserveTime;
    in.drogueDeployOkay = g::drogueDeployOkay;
    in.mainDeployOkay = g::mainDeployOkay;
    in.seaVisible = tm::links.descentSeaVisible && tm::links.descentSeaVisible();
    if (const auto& dye = zno3DGlobals::dyeMarker) {
        in.dyeMarkerVisible = dye->visible;
        in.dyeMarkerScale = dye->scale.x;
    }
    return in;
}

// The 3D world's step, once it has been built: it reads the vehicle's place and rates as this
// sub-step left them. What only a picture shows waits for the display (updatePicture).
void sceneStep(double dtS) {
    if (!zno3DGlobals::spacecraft) return;
    namespace tm = trajectoryMethods;
    const zno3DGlobals::SceneStepInput in = sceneStepInput();
    zno3DGlobals::step3dWorld(zno3DGlobals::kLastPartSlot, dtS, in);
    // The sky follows the sun light this step set; then the scenery switch when due.
    zno3DGlobals::skyUpdate(tm::altitude);
}

}  // namespace

MainLoopTimer::MainLoopTimer(const zenora::MonotonicClock& clock) : clock_(clock) {}

bool MainLoopTimer::fire() { return fireAt(clock_.nowS()); }

double MainLoopTimer::stepFor(double elapsedS) {
    constexpr double kMicrosecondsPerS = 1e6;
    return std::round(std::clamp(elapsedS, 0.0, kMaxStepS) * kMicrosecondsPerS) / kMicrosecondsPerS;
}

int MainLoopTimer::firingsDue() const { return firingsDueAt(clock_.nowS()); }

int MainLoopTimer::firingsDueAt(double now) const {
    const double behind = std::min(now - LastFrameTime, kMaxStepS);
    // A reading a hair short of a whole period (the clock's rounding) counts as the period.
    const int due = static_cast<int>(std::floor(behind / kPeriodS + 1e-6));
    return std::clamp(due, 0, kMaxFiringsPerWake);
}

bool MainLoopTimer::fireDue() {
    if (inTick_) return false;
    const double wake = clock_.nowS();
    // A stall longer than the largest step is dropped, as one late firing drops it.
    LastFrameTime = std::max(LastFrameTime, wake - kMaxStepS);
    const int due = firingsDueAt(wake);
    bool ran = false;
    for (int n = 1; n <= due; ++n) {
        ran = fireAt(LastFrameTime + kPeriodS) || ran;
        // Out of time: the rest is dropped, and the next wake-up measures from here.
        if (n < due && clock_.nowS() - wake >= kCatchUpBudgetS) {
            LastFrameTime = clock_.nowS();
            break;
        }
    }
    return ran;
}

bool MainLoopTimer::fireAt(double now) {
    if (inTick_) return false;
    const TickGuard guard(inTick_);
    const DialogsDeferred dialogs;
    const double dtS = MainLoopTimer::stepFor(now - LastFrameTime);
    bool ran = false;
    try {
        // A hold, continue or end of mission that waits for speech or a sound ends here once
        // its condition holds or its bound runs out.
        globals::tickPendingWaits(dtS);
        // Once held, the loop runs normally again after the user continues.
        if (!running()) stoppedByFailure_ = false;
        if (globals::holdPending() && running()) {
            // Held at once: the mission stands still while the radio finishes what it was given.
            commMethods::commUpdate();
        } else if (running() && !stoppedByFailure_) {
            // The hand controller once per firing, not per sub-step.
            inputMethods::inputUpdate();
            stick = inputMethods::handController();
            for (int count = 1; count <= UpdateRate; ++count) {
                subStep(dtS);
                ran = true;
            }
        } else if (zenora::equalsIgnoreCase(g::status, "pause")) {
            // On hold the consoles go on receiving the held values at the normal rate, so
            // none of them takes the hold for a lost link.
            gatherTelemetryTime(dtS);
        }
        LastFrameTime = now;
    } catch (...) {
        failed(std::current_exception());
    }
    // The attitude routines catch their own failures and leave one message per kind.
    for (std::string& text : attitudeMethods::takeFailureMessages()) {
        loopMessages::post(platform::MessageKind::Stop, std::move(text));
    }
    return ran;
}

void MainLoopTimer::restart(double second) {
    internalTime = second;
    SecondTimer = 0;
    TelemetryTimer = 0.0;
    newFlight_ = true;
    LastFrameTime = clock_.nowS();
    stoppedByFailure_ = false;
}

void MainLoopTimer::step(double dtS) {
    if (inTick_) return;
    const TickGuard guard(inTick_);
    const DialogsDeferred dialogs;
    try {
        subStep(dtS);
    } catch (...) {
        failed(std::current_exception());
    }
}

// One sub-step, in this order.
void MainLoopTimer::subStep(double dtS) {
    // The checklist first: its phrase is queued before this step's radio player runs.
    probe("checklist");
    runTask(g::clu, dtS);

    // Attitude before trajectory: the trajectory steps read this step's attitude.
    probe("attitude");
    attitudeMethods::attitudeUpdate(dtS);
    // The angle a failed pitch programme turned the booster to, before the ascent step stops it.
    eventMethods::followBoosterPitchFailure();
    probe("trajectory");
    trajectoryStep(dtS);
    // The 3D world follows the vehicle where this step left it.
    probe("scene");
    sceneStep(dtS);

    // The cabin after the flight step: it reads the altitude just reached.
    probe("environment");
    ecsMethods::ecsUpdate(dtS, trajectoryMethods::altitude);
    // The astronaut after the cabin.
    probe("astronaut");
    globals::astroMedicalUpdate(dtS);
    // The medical model's blood-pressure cuff, every step whether or not a measurement runs.
    experimentMethods::bloodPressureUpdate(dtS);
    // A measurement that has just ended gives its electrical load back.
    powerMethods::followMeasurement();

    // The task block. Retrofire runs before the retro attitude check, so it reads the
    // permission the check left in the previous sub-step; the barostats run after the
    // parachute task, so a canopy they deploy starts to move in the next sub-step. Once the
    // vehicle is destroyed only its explosion (and a panel's light test) goes on: no
    // barostat, canopy, retrofire or fuel dump of the lost spacecraft acts any more.
    probe("tasks");
    const bool destroyed = g::vehicleDestroyed();
    const auto flightTask = [destroyed, dtS](const std::unique_ptr<zenora::TimedTask>& slot) {
        if (!destroyed) runTask(slot, dtS);
    };
    flightTask(g::ppu);
    flightTask(g::gcu);
    flightTask(g::fdu);
    runTask(g::eu, dtS);
    flightTask(g::rfu);
    flightTask(g::pu);
    flightTask(g::bfu);
    runTask(g::ltu, dtS);
    flightTask(g::bu);
    flightTask(g::rac);

    // The radio player after the tasks, so a phrase queued in this step can start in it.
    probe("radio");
    commMethods::commUpdate();

    // After separation: the oscillation before the control laws (they read its rates),
    // System A before System B, and the scanners last, on the gyros the laws have just used.
    if (g::marked(g::sepCapsuleTime)) {
        probe("capsule dynamics");
        attitudeMethods::attitudeDynamicsUpdate(dtS);
        attitudeMethods::attitudeCtlSysAUpdate(dtS, stick);
        attitudeMethods::attitudeCtlSysBUpdate(dtS, stick);
        if (scannersWork()) {
            probe("scanners");
            scannerStep(dtS);
        }
    }

    // The voltmeters read the buses this step left, shown or not: telemetry reads them next.
    probe("meters");
    powerMethods::voltmeterUpdate();

    // The clock stops at its last second.
    internalTime = std::min(internalTime + dtS, static_cast<double>(g::kLatestSecond));
    gatherTelemetryTime(dtS);

    // At most once per sub-step: a clock set behind catches up in one jump.
    const std::int32_t second = zenora::toInt32(internalTime);
    if (g::currTime < second) perSecond(second);

    // A new flight phase changes what the menus offer (Fast Fwd once off the pad).
    if (trajectoryMethods::trajectoryState != menuPhase_) {
        menuPhase_ = trajectoryMethods::trajectoryState;
        if (g::ShellHost* shell = g::helperHosts().shell) shell->refreshMenus();
    }
}

void MainLoopTimer::gatherTelemetryTime(double dtS) {
    TelemetryTimer += dtS;
    // Reset rather than reduced by 0.25: the messages come a little over 0.25 s apart.
    if (TelemetryTimer > 0.25) {
        probe("telemetry");
        if (newFlight_) {
            newFlight_ = false;
            if (flightStart) flightStart();
        }
        if (telemetryUpdate) telemetryUpdate();
        TelemetryTimer = 0.0;
    }
}

// The work of a new whole mission second, in this order.
void MainLoopTimer::perSecond(std::int32_t second) {
    probe("second");
    g::currTime = second;
    // The events of the new second first: the rest of the second's work sees what they did.
    // A destroyed vehicle has no timeline left: the tower, the chutes and the rest of it do
    // not come due over its wreck.
    probe("events");
    if (!g::vehicleDestroyed()) eventMethods::updateEvents(g::eventCount);
    // Ground track and orbit count before the attitude oscillation and the sample, so the
    // recorded values are those of this second.
    trajectoryMethods::coordinateUpdate();
    trajectoryMethods::orbitalPassUpdate();
    const attitudeMethods::DynamicsResult dynamics = attitudeMethods::attitudeDynamics(dynamicsInput());
    if (const auto& dye = zno3DGlobals::dyeMarker) dye->setScale(dynamics.dyeMarkerScale);
    probe("record");
    dataRecordingMethods::oneSecondDataRecorder();
    probe("object scan");
    runTask(g::osu, 1.0);
    commMethods::countdownUpdate(g::currTime);
    experimentMethods::attitudeTestUpdate(experimentMethods::attTestOn);
    // The tracking map last: a point each whole minute of an orbital mission.
    if (zenora::equalsIgnoreCase(g::SimulatorMode, "orbital")) mapMethods::mapPosition();

    ++SecondTimer;
    // The five-second test comes before the reset: it runs at 5, 10, ... 30 of every 31.
    if (SecondTimer % 5 == 0) {
        probe("five seconds");
        ecsMethods::coolantUpdate(trajectoryMethods::trajectoryState);
    }
    if (SecondTimer > 30) {
        probe("thirty-one seconds");
        SecondTimer = 0;
        ecsMethods::terminatorUpdate(trajectoryMethods::longitude);
        attitudeMethods::nonZeroAttitudeRates(trajectoryMethods::trajectoryState, g::difficulty);
        commMethods::announceStationID();
        if (trajectoryMethods::trajectoryState.is(globals::FlightPhase::orbit)) {
            trajectoryMethods::nextRecoveryZone();
        }
        // The unrequested altitude report only while no console is hosted.
        if (!g::enableNetworking) commMethods::altitudeReport(false);
    }
}

void MainLoopTimer::failed(std::exception_ptr failure) {
    // Told once: the loop stands still until the hold has taken effect, and a kind of failure
    // already told in this run goes only to the trace log.
    if (!stoppedByFailure_) {
        const std::string text = zenora::failureText(failure);
        DebugMethods::AddTrace("MainLoopTimer: " + text, 0);
        const std::optional<std::string> message =
            loopLinks::tickFailureMessage ? loopLinks::tickFailureMessage(failure) : std::optional<std::string>(text);
        if (message) loopMessages::post(platform::MessageKind::Stop, *message, text);
    }
    stoppedByFailure_ = true;
    // Held rather than left running half-updated; Continue resumes it.
    try {
        if (running() && !globals::holdPending()) globals::hold();
    } catch (...) {
        g::status = "pause";
    }
}

namespace loopLinks {

void installTaskLinks() {
    trajectoryMethods::links.eventDataRecorder = [](const std::string& name) {
        dataRecordingMethods::eventDataRecorder(name);
    };
    trajectoryMethods::links.retrofireBurning = [] {
        const retrofireUpdateClass* retrofire = currentRetrofire();
        return retrofire != nullptr && retrofire->burning();
    };
    trajectoryMethods::links.stopParachuteTask = [] {
        if (auto* parachute = dynamic_cast<parachuteUpdateClass*>(g::pu.get())) parachute->Stop = true;
        g::pu.reset();
    };
}

}  // namespace loopLinks
