#include "sim/loop/tasks/retrofire.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/retro_schedule.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"

namespace {

namespace schedule = eventMethods::retroSchedule;

struct Rocket {
    std::int32_t* time;       // ignition second
    bool* failure;
    std::int32_t* fuse;       // fuse position; 1 is OFF
    int flameSlot;
    int capSlot;
    int capLife;
    double capVel[3];
    double capRates[3];       // pitch, roll, yaw
    const char* loopSound;
    double stressChange;
    const char* recorderEvent;
    std::array<double, 3>* attitudeAtBurnOut;
};

// The table of the three rockets; built once.
const std::array<Rocket, 3>& rockets() {
    static const std::array<Rocket, 3> table{{
        {&globals::retro1Time, &globals::retro1Failure, &zenora::fusePanel.no1RetroRcktFusePos, 8, 48, 20,
         {-0.4, -1.2, 0.5}, {0, 0, -1}, "retro1LoopSnd", 0.0, "Retro One", &globals::retro1Att},
        {&globals::retro2Time, &globals::retro2Failure, &zenora::fusePanel.no2RetroRcktFusePos, 7, 50, 20,
         {0, -1.2, -0.4}, {-1, 0, 0}, "retro2LoopSnd", -0.1, "Retro Two", &globals::retro2Att},
        {&globals::retro3Time, &globals::retro3Failure, &zenora::fusePanel.no3RetroRcktFusePos, 9, 49, 20,
         {0.4, -1.2, 0.5}, {0, 0, 1}, "retro3LoopSnd", -0.2, "Retro Three", &globals::retro3Att},
    }};
    return table;
}

constexpr int kBurnS = schedule::kBurnS;

std::string numberText(double value) { return zenora::formatDouble(value); }

void showFlame(int slot, bool visible) {
    if (timedTasks::links.setPartVisible) timedTasks::links.setPartVisible(slot, visible);
}

}  // namespace

retrofireUpdateClass::retrofireUpdateClass() {
    DebugMethods::AddTrace("retrofireUpdate()" + numberText(globals::deltaV), 0);
    // The retro attitude hold runs in its high-torque variant while the rockets fire.
    attitudeMethods::hiTorqueMode = true;
    attitudeMethods::attitudeControlModeUpdate();
    retrofireTime = globals::currTime;
    ignitionUpdateRate = 0.1;
    takeOverBurn();
}

// A task made after rockets were lit carries on their burn, as the rockets' ignition seconds and
// flames tell it: a rocket lit less than 11 s ago whose flame shows is still burning, and the
// turns of the rockets not yet lit count from the first ignition.
void retrofireUpdateClass::takeOverBurn() {
    const auto& table = rockets();
    std::array<bool*, 3> attempts{&retro1Attempt, &retro2Attempt, &retro3Attempt};
    for (std::size_t i = 0; i < 3; ++i) {
        const Rocket& rocket = table[i];
        if (!globals::marked(*rocket.time)) continue;
        retrofireTime = std::min(retrofireTime, static_cast<double>(*rocket.time));
        *attempts[i] = true;
        const bool flameShows = !timedTasks::links.partVisible || timedTasks::links.partVisible(rocket.flameSlot);
        flameOn[i] = globals::currTime - *rocket.time < kBurnS && flameShows;
    }
}

// A stopped task burns nothing: the retropack jettison has put its flames out.
bool retrofireUpdateClass::burning() const { return !Stop && (flameOn[0] || flameOn[1] || flameOn[2]); }

double retrofireUpdateClass::calcSingleRetroVelChange(double pitch, double yaw) {
    // The degree factor is the program's own six-digit value, not pi/180.
    const double c1 = std::cos((pitch + 34) * 0.0174533);
    const double c2 = std::cos(yaw * 0.0174533);
    return std::fabs(c1) < std::fabs(c2) ? -24 * c1 : -24 * c2;
}

void retrofireUpdateClass::update(double dtS) {
    if (Stop) {
        setFinished();
        return;
    }
    if (retroFailureCount + globals::retroCount == 3) {
        judge();
        return;
    }

    const auto& table = rockets();
    std::array<bool*, 3> attempts{&retro1Attempt, &retro2Attempt, &retro3Attempt};
    // The start's whole second: a turn "more than n seconds after the start" is its (n+1)-th.
    const auto start = static_cast<std::int32_t>(std::floor(retrofireTime));

    for (std::size_t i = 0; i < 3; ++i) {
        const Rocket& rocket = table[i];
        if (*attempts[i] || globals::marked(*rocket.time)) continue;
        // In turn: the rocket before has lit, or its turn came and it was written off.
        const std::int32_t previousLit = i > 0 ? *table[i - 1].time : globals::kNotYet;
        if (i > 0 && !globals::marked(previousLit) && !*attempts[i - 1]) continue;
        if (globals::currTime < schedule::turn(i, start, previousLit)) continue;
        if (!globals::marked(globals::retroTurnTime[i])) globals::retroTurnTime[i] = globals::currTime;
        const bool circuit = !*rocket.failure && zenora::equalsIgnoreCase(globals::isolStatus, "go") &&
                             zenora::seq1Panel.squibSwPos == 0 && *rocket.fuse != 1;
        if (!circuit) {
            *attempts[i] = true;
            ++retroFailureCount;
            continue;
        }
        if (zenora::seq1Panel.retroAttSwPos == 0) {
            // AUTO: wait for the attitude permission of the previous sub-step's check.
            const retroAttitudeCheckClass* check = currentRetroAttitudeCheck();
            if (check == nullptr || !check->attitudeGo) continue;
            if (timedTasks::links.jettisonPart) {
                timedTasks::links.jettisonPart(rocket.capSlot, rocket.capLife, rocket.capVel[0], rocket.capVel[1],
                                               rocket.capVel[2], rocket.capRates[0], rocket.capRates[1],
                                               rocket.capRates[2]);
            }
        }
        *rocket.time = globals::currTime;
        // Decided once, here: a rocket lit before the capsule separated burns on the booster.
        globals::retroOnBooster[i] = !globals::marked(globals::sepCapsuleTime);
        if (globals::retrofireByPress || globals::retroSeqByPress) globals::retroFiredByPress = true;
        trajectoryMethods::acceleration = 1.0;
        flameOn[i] = true;
        showFlame(rocket.flameSlot, true);
        timedTasks::playSound("retroStartSnd");
        timedTasks::loopSound(rocket.loopSound);
        globals::astroStressFactor += rocket.stressChange;
        dataRecordingMethods::eventDataRecorder(rocket.recorderEvent);
    }

    for (std::size_t i = 0; i < 3; ++i) {
        if (flameOn[i] && globals::currTime - *table[i].time >= kBurnS) endBurn(i);
    }

    retroIgnitionUpdate(dtS);
}

// The rocket's flame goes out now, at the attitude of this moment. A rocket that has burnt its
// kBurnS seconds is burnt out and counted; one put out sooner (by the retropack jettison) is not
// counted, and adds the share of its velocity change it burnt.
void retrofireUpdateClass::endBurn(std::size_t i) {
    const Rocket& rocket = rockets()[i];
    const int burntS = std::clamp(globals::currTime - *rocket.time, 0, kBurnS);
    const bool burntOut = burntS == kBurnS;
    if (burntOut) ++globals::retroCount;
    flameOn[i] = false;
    showFlame(rocket.flameSlot, false);
    timedTasks::stopSound(rocket.loopSound);
    if (burntOut) timedTasks::playSound("retroEndSnd");
    *rocket.attitudeAtBurnOut = {attitudeMethods::pitch, attitudeMethods::yaw, attitudeMethods::roll};
    // A rocket lit on the booster pushed the booster: none of its burn is the capsule's.
    const double share = globals::retroOnBooster[i] ? 0.0 : static_cast<double>(burntS) / kBurnS;
    globals::deltaV += share * calcSingleRetroVelChange(attitudeMethods::scannerPitch, attitudeMethods::yaw);
    DebugMethods::AddTrace("deltaV=" + numberText(globals::deltaV), 1);
}

void retrofireUpdateClass::cutByJettison(bool judgeBurn) {
    if (Stop) return;
    for (std::size_t i = 0; i < 3; ++i) {
        if (flameOn[i]) endBurn(i);
    }
    if (judgeBurn) {
        judge();
    } else {
        finishBurn();
    }
}

void retrofireUpdateClass::retroIgnitionUpdate(double dtS) {
    if (ignitionUpdateRate > 0) {
        ignitionUpdateRate -= dtS;
        return;
    }
    // Applied once per 0.1 s of step time, scaled by one step's dt; rockets 2, 3, 1. Only a
    // capsule free of its booster is turned: the stack's bulk and the booster's steering
    // engines take the rockets' small torque without leaving their path.
    ignitionUpdateRate = 0.1;
    if (!globals::marked(globals::sepCapsuleTime)) return;
    const double t2 = globals::retroTwoAttitudeTorque;
    const double t13 = globals::retroOneThreeAttitudeTorque;
    if (flameOn[1]) attitudeMethods::pitchRate += t2 * dtS;
    if (flameOn[2]) {
        attitudeMethods::pitchRate -= t13 * dtS;
        attitudeMethods::yawRate += t13 * dtS;
    }
    if (flameOn[0]) {
        attitudeMethods::pitchRate -= t13 * dtS;
        attitudeMethods::yawRate -= t13 * dtS;
    }
}

void retrofireUpdateClass::finishBurn() {
    trajectoryMethods::acceleration = 0;
    attitudeMethods::hiTorqueMode = false;
    attitudeMethods::attitudeControlModeUpdate();
    Stop = true;
    setFinished();
}

void retrofireUpdateClass::judge() {
    // Stopped before the mission end below, so a nested tick never judges twice.
    finishBurn();

    // Only the burn of a capsule free in its orbit is judged, on what its own rockets gave:
    // rockets lit with the capsule still on its booster pushed the booster (the separation ends
    // a flight whose pack went that way), and a capsule that aborted never reached an orbit.
    const bool judged = globals::marked(globals::sepCapsuleTime) && !globals::marked(globals::abortTime) &&
                        !globals::retroPackSpentOnBooster();
    if (zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital") && judged) {
        const double deltaV = globals::deltaV;
        if (deltaV >= 0) {
            globals::endMission(globals::EndReason::strandedByRetrofireAttitude);
        } else if (deltaV > -45) {
            globals::endMission(globals::EndReason::shallowReentryByRetrofireAttitude);
        } else {
            zenora::seq1Panel.fireRetroIndStatus = "green";
            timedTasks::lightsChanged(globals::PanelWindow::seq1);
            if (!zenora::equalsIgnoreCase(zenora::seq1Panel.abortIndStatus, "red")) {
                if (!zenora::equalsIgnoreCase(globals::difficulty, "Easy")) accuracy = deltaV + 72;
                dataRecordingMethods::eventDataRecorder("reentry scheduled");
                // The re-entry comes no sooner than now, however far the burn missed.
                const auto now = static_cast<double>(globals::currTime);
                const double reentry = std::max(now + 1070 + accuracy, now);
                eventMethods::appendEvent(zenora::toInt32(reentry), "reentryStart", "go");
            }
        }
    }
    DebugMethods::AddTrace("retrofireUpdate(DONE)" + numberText(globals::deltaV), 1);
}

retrofireUpdateClass* currentRetrofire() { return dynamic_cast<retrofireUpdateClass*>(globals::rfu.get()); }
