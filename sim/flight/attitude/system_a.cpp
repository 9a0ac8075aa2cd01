#include "sim/flight/attitude/system_a.hpp"

#include <string>
#include <utility>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/sounds.hpp"

namespace attitudeMethods {

namespace {

using zenora::equalsIgnoreCase;

constexpr double highAccel = 6.0;    // deg/s^2
constexpr double lowAccel = 0.25;
constexpr double highFuelPerS = 0.1;
constexpr double lowFuelPerS = 0.01;

int handleOf(Axis axis) {
    return axis == Axis::Pitch ? zenora::seq2Panel.pitchSwPos : axis == Axis::Yaw ? zenora::seq2Panel.yawSwPos : zenora::seq2Panel.rollSwPos;
}

// The two jets of one size on an axis in the order they are stopped: pitch up then down, yaw
// right then left, roll right then left.
std::array<SysAJet, 2> jetsToStop(Axis axis, bool high) {
    if (axis == Axis::Yaw) return {sysAJetFor(axis, high, false), sysAJetFor(axis, high, true)};
    return {sysAJetFor(axis, high, true), sysAJetFor(axis, high, false)};
}

bool systemGo() { return equalsIgnoreCase(globals::sysAStatus, "go"); }
bool canFire(bool go) { return go && globals::autoFuelQuan > 0.0; }
bool canFire() { return canFire(systemGo()); }

// System A failed or its tank empty.
void cannotFire(bool go) {
    if (globals::autoFuelQuan <= 0.0 && !sysAEmpty) {
        allThrustOff();
        sysAEmpty = true;
    } else if (!go) {
        // System A has failed: its jets fall silent and dark, then nothing more happens.
        sysAJetsOff();
    }
}

// go: System A's status is "go", as read once by the caller.
void jet(double dt, bool high, int direction, bool on, Axis axis, bool go) {
    if (!canFire(go)) {
        cannotFire(go);
        return;
    }
    if (on) {
        if (handleOf(axis) == 0) {
            double& thrust = thrustOf(axis);
            thrust = direction * (high ? highAccel : lowAccel);
            globals::autoFuelQuan -= dt * (high ? highFuelPerS : lowFuelPerS);
            const SysAJet j = sysAJetFor(axis, high, direction >= 0);
            sysAThrustSnd(j, true);
            sysAJetFiring[static_cast<int>(j)] = true;
            rateOf(axis) += dt * thrust;
        }
    } else {
        thrustOf(axis) = 0.0;
        for (SysAJet j : jetsToStop(axis, high)) {
            if (sysAJetFiring[static_cast<int>(j)]) {
                sysAThrustSnd(j, false);
                sysAJetFiring[static_cast<int>(j)] = false;
            }
        }
    }
    globals::fuelQuanCheck();
}

}  // namespace

SysAJet sysAJetFor(Axis axis, bool high, bool positive) {
    switch (axis) {
        case Axis::Pitch:
            return high ? (positive ? SysAJet::pitchUpH : SysAJet::pitchDownH)
                        : (positive ? SysAJet::pitchUpL : SysAJet::pitchDownL);
        case Axis::Yaw:
            return high ? (positive ? SysAJet::yawLeftH : SysAJet::yawRightH)
                        : (positive ? SysAJet::yawLeftL : SysAJet::yawRightL);
        case Axis::Roll: break;
    }
    return high ? (positive ? SysAJet::rollRightH : SysAJet::rollLeftH)
                : (positive ? SysAJet::rollRightL : SysAJet::rollLeftL);
}

void sysAJetsOff() {
    for (int i = 0; i < sysAJetCount; ++i) {
        if (!sysAJetFiring[i]) continue;
        thrustOf(sysAJets[i].axis) = 0.0;
        sysAThrustSnd(static_cast<SysAJet>(i), false);
        sysAJetFiring[i] = false;
    }
}

namespace {

// One jet command of a control law, with System A's status read once for the whole law.
void lawJet(double dt, bool high, int direction, bool on, Axis axis, bool go) {
    try {
        jet(dt, high, direction, on, axis, go);
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

}  // namespace

void sysAThrust(double dt, bool high, int direction, bool on, Axis axis) { lawJet(dt, high, direction, on, axis, systemGo()); }

void sysAThrust(double dt, std::string_view size, double direction, std::string_view onoff, std::string_view axis) {
    try {
        const bool on = equalsIgnoreCase(onoff, "on");
        const bool off = equalsIgnoreCase(onoff, "off");
        const bool high = equalsIgnoreCase(size, "h");
        const bool low = equalsIgnoreCase(size, "l");
        const std::optional<Axis> a = axisFromWord(axis);
        if ((on || off) && (high || low) && a) {
            // The callers pass +1 or -1; the sign chooses the jet.
            jet(dt, high, direction < 0.0 ? -1 : 1, on, *a, systemGo());
        } else if (canFire()) {
            // Words naming no jet command nothing; the fuel check still runs.
            globals::fuelQuanCheck();
        } else {
            cannotFire(systemGo());
        }
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

// ---- control laws -------------------------------------------------------------------------

namespace {

struct Law {
    double dt;
    bool go;  // System A's status; it does not change while a law runs

    void fire(Axis a, bool high, int dir) const { lawJet(dt, high, dir, true, a, go); }
    void stop(Axis a, bool high) const { lawJet(dt, high, 1, false, a, go); }

    // Damps the axis to within 0.5 deg/s. The second test reads the rate after the first
    // firing: a step long enough to carry it across fires both jets.
    void rateDamping(Axis a) const {
        const double r = rateOf(a);
        if (r < -0.5 || r > 0.5) {
            if (rateOf(a) > 0.5) fire(a, true, -1);
            if (rateOf(a) < -0.5) fire(a, true, 1);
        } else {
            stop(a, true);
        }
    }
};

enum class Zone { FarBelow, NearBelow, DeadBand, NearAbove, FarAbove };

// Zones of an axis held on a band: far below < a <= near below < b <= dead band <= c <
// near above <= d < far above.
Zone zoneOf(double g, double a, double b, double c, double d) {
    if (g < a) return Zone::FarBelow;
    if (g < b) return Zone::NearBelow;
    if (g <= c) return Zone::DeadBand;
    if (g <= d) return Zone::NearAbove;
    return Zone::FarAbove;
}

// Yaw is held on 0 across the 360/0 seam; the two far zones meet at 180.
Zone yawZoneOf(double g) {
    if (g >= 357.0 || g <= 3.0) return Zone::DeadBand;
    if (g >= 330.0) return Zone::NearBelow;
    if (g > 180.0) return Zone::FarBelow;
    if (g <= 30.0) return Zone::NearAbove;
    return Zone::FarAbove;
}

void attitudeHold(const Law& law, Axis a, Zone zone) {
    bool& slewing = slewFlagOf(a);
    switch (zone) {
        case Zone::NearBelow:
            if (slewing) {
                if (rateOf(a) > 0.5) {
                    law.fire(a, true, -1);
                } else {
                    law.stop(a, true);
                    slewing = false;
                }
            } else if (rateOf(a) < 0.05) {
                law.fire(a, false, 1);
            } else {
                law.stop(a, false);
            }
            break;
        case Zone::NearAbove:
            if (slewing) {
                if (rateOf(a) < -0.5) {
                    law.fire(a, true, 1);
                } else {
                    law.stop(a, true);
                    slewing = false;
                }
            } else if (rateOf(a) > -0.05) {
                law.fire(a, false, -1);
            } else {
                law.stop(a, false);
            }
            break;
        case Zone::FarBelow:
            slewing = true;
            if (rateOf(a) < 6.0) {
                law.fire(a, true, 1);
            } else {
                law.stop(a, true);
            }
            break;
        case Zone::FarAbove:
            slewing = true;
            if (rateOf(a) > -6.0) {
                law.fire(a, true, -1);
            } else {
                law.stop(a, true);
            }
            break;
        case Zone::DeadBand:
            law.stop(a, false);
            break;
    }
}

struct PitchBand {
    double a, b, c, d;
};
constexpr PitchBand retroPitch{-42.0, -37.0, -31.0, -22.0};
constexpr PitchBand reentryPitchOrbital{-11.5, -2.5, 4.5, 13.5};
constexpr PitchBand reentryPitchOther{28.0, 37.0, 43.0, 52.0};

void attitudeHoldLaw(const Law& law, const SysALawInput& in, const PitchBand& pitchBand) {
    if (in.handles[0] == 0) {
        attitudeHold(law, Axis::Pitch, zoneOf(gyroPitch, pitchBand.a, pitchBand.b, pitchBand.c, pitchBand.d));
    }
    if (in.handles[1] == 0) attitudeHold(law, Axis::Yaw, yawZoneOf(gyroYaw));
    if (in.handles[2] == 0) attitudeHold(law, Axis::Roll, zoneOf(gyroRoll, -30.0, -3.0, 3.0, 30.0));
}

// Turns an axis from a far zone towards its target at up to 6 deg/s, then damps it there; true
// once the rate is within 0.5 deg/s and the high jets stopped. A rate of exactly 0 on target
// does nothing and reports nothing.
bool alignAndDamp(const Law& law, Axis a, bool farBelow, bool farAbove) {
    if (farBelow) {
        if (rateOf(a) < 6.0) {
            law.fire(a, true, 1);
        } else {
            law.stop(a, true);
        }
    } else if (farAbove) {
        if (rateOf(a) > -6.0) {
            law.fire(a, true, -1);
        } else {
            law.stop(a, true);
        }
    } else if (rateOf(a) > 0.0) {
        if (rateOf(a) > 0.5) {
            law.fire(a, true, -1);
        } else {
            law.stop(a, true);
            return true;
        }
    } else if (rateOf(a) < 0.0) {
        if (rateOf(a) < -0.5) {
            law.fire(a, true, 1);
        } else {
            law.stop(a, true);
            return true;
        }
    }
    return false;
}

void hiTorqueAxis(const Law& law, Axis a, bool lowerIt, bool raiseIt) {
    if (lowerIt) {
        law.fire(a, true, -1);
    } else if (raiseIt) {
        law.fire(a, true, 1);
    } else {
        law.stop(a, true);
    }
}

void flyByWireAxis(const Law& law, Axis a, double p, double n) {
    constexpr double highJet = 0.65;
    if (p >= -n && p <= n) {
        law.stop(a, false);
        law.stop(a, true);
    } else if (p > n && p <= highJet) {
        law.stop(a, true);
        law.fire(a, false, 1);
    } else if (p > highJet) {
        law.stop(a, false);
        law.fire(a, true, 1);
    } else if (p >= -highJet && p < -n) {
        law.stop(a, true);
        law.fire(a, false, -1);
    } else if (p < -highJet) {
        law.stop(a, false);
        law.fire(a, true, -1);
    }
}

enum class LawKind {
    None, FlyByWire, RetroHold, SubOrbital, Turnaround, RateDamping, ReentryHold, ReentryRateDamping, HiTorque
};

// The law of a mode word, in the order the words are tried. The word rarely changes, so the
// last answer is kept and reused while the word stays the same.
LawKind lawOf(std::string_view mode) {
    static std::string lastWord;
    static LawKind lastKind = LawKind::None;
    if (mode == lastWord) return lastKind;
    using globals::AttitudeMode;
    static constexpr std::pair<AttitudeMode, LawKind> words[] = {
        {AttitudeMode::fbw, LawKind::FlyByWire},
        {AttitudeMode::ascsRetroAttitudeHold, LawKind::RetroHold},
        {AttitudeMode::ascsSubOrbital, LawKind::SubOrbital},
        {AttitudeMode::ascsTurnaround, LawKind::Turnaround},
        {AttitudeMode::ascsRateDamping, LawKind::RateDamping},
        {AttitudeMode::ascsReentryAttitudeHold, LawKind::ReentryHold},
        {AttitudeMode::ascsReentryRateDamping, LawKind::ReentryRateDamping},
        {AttitudeMode::ascsRetroAttitudeHoldHiTorque, LawKind::HiTorque},
    };
    LawKind kind = LawKind::None;
    for (const auto& [word, k] : words) {
        if (globals::isWord(mode, word)) {
            kind = k;
            break;
        }
    }
    lastWord.assign(mode);
    lastKind = kind;
    return kind;
}

}  // namespace

SysALawOutcome runSysALaw(double dt, const SysALawInput& in) {
    const LawKind kind = lawOf(in.mode);
    if (kind == LawKind::None) return SysALawOutcome::None;
    const Law law{dt, systemGo()};
    const bool pitchOn = in.handles[0] == 0;
    const bool yawOn = in.handles[1] == 0;
    const bool rollOn = in.handles[2] == 0;

    if (kind == LawKind::FlyByWire) {
        // The hand controller drives the jets; only the jet routine decides whether they fire.
        flyByWireAxis(law, Axis::Pitch, in.stick.pitchPos, in.stick.deviceNull);
        flyByWireAxis(law, Axis::Roll, in.stick.rollPos, in.stick.deviceNull);
        flyByWireAxis(law, Axis::Yaw, in.stick.yawPos, in.stick.deviceNull);
        return SysALawOutcome::None;
    }
    if (kind == LawKind::RetroHold) {
        if (in.ascsGo) attitudeHoldLaw(law, in, retroPitch);
        return SysALawOutcome::None;
    }
    if (kind == LawKind::SubOrbital) {
        if (!in.ascsGo) return SysALawOutcome::None;
        bool aligned = false;
        if (pitchOn) aligned = alignAndDamp(law, Axis::Pitch, gyroPitch < -3.0, gyroPitch > 3.0);
        if (yawOn) law.rateDamping(Axis::Yaw);
        if (rollOn) law.rateDamping(Axis::Roll);
        return aligned ? SysALawOutcome::SubOrbitalAligned : SysALawOutcome::None;
    }
    if (kind == LawKind::Turnaround) {
        if (!in.ascsGo) return SysALawOutcome::None;
        bool settled = false;
        if (pitchOn) law.rateDamping(Axis::Pitch);
        if (yawOn) {
            // The shorter way round to 0.
            settled = alignAndDamp(law, Axis::Yaw, gyroYaw > 180.0 && gyroYaw < 357.0,
                                   gyroYaw > 3.0 && gyroYaw <= 180.0);
        }
        if (rollOn) law.rateDamping(Axis::Roll);
        return settled ? SysALawOutcome::TurnaroundSettled : SysALawOutcome::None;
    }
    if (kind == LawKind::RateDamping) {
        if (!in.ascsGo) return SysALawOutcome::None;
        if (pitchOn) law.rateDamping(Axis::Pitch);
        if (yawOn) law.rateDamping(Axis::Yaw);
        if (rollOn) law.rateDamping(Axis::Roll);
        return SysALawOutcome::None;
    }
    if (kind == LawKind::ReentryHold) {
        if (in.ascsGo) attitudeHoldLaw(law, in, in.orbitalMission ? reentryPitchOrbital : reentryPitchOther);
        return SysALawOutcome::None;
    }
    if (kind == LawKind::ReentryRateDamping) {
        if (!in.ascsGo) return SysALawOutcome::None;
        // Roll held spinning at 9 to 12 deg/s; no handle test, the jet routine refuses to fire
        // a pulled axis but still stops it.
        if (rollRate < 9.0 || rollRate > 12.0) {
            if (rollRate > 11.0) law.fire(Axis::Roll, true, -1);
            if (rollRate < 10.0) law.fire(Axis::Roll, true, 1);
        } else {
            law.stop(Axis::Roll, true);
        }
        law.rateDamping(Axis::Yaw);
        law.rateDamping(Axis::Pitch);
        return SysALawOutcome::None;
    }
    if (kind == LawKind::HiTorque) {
        if (!in.ascsGo) return SysALawOutcome::None;
        if (pitchOn) {
            hiTorqueAxis(law, Axis::Pitch, gyroPitch > -33.0 && pitchRate > -0.5, gyroPitch < -35.0 && pitchRate < 0.5);
        }
        if (yawOn) {
            hiTorqueAxis(law, Axis::Yaw, gyroYaw > 1.0 && gyroYaw <= 180.0 && yawRate > -0.5,
                         gyroYaw > 180.0 && gyroYaw < 359.0 && yawRate < 0.5);
        }
        if (rollOn) {
            hiTorqueAxis(law, Axis::Roll, gyroRoll > 1.0 && rollRate > -0.5, gyroRoll < -1.0 && rollRate < 0.5);
        }
        return SysALawOutcome::None;
    }
    return SysALawOutcome::None;
}

void attitudeCtlSysAUpdate(double dt, const HandController& stick) {
    try {
        SysALawInput in;
        in.mode = globals::attitudeControlSysAMode;
        in.ascsGo = equalsIgnoreCase(globals::ascsStatus, "go");
        in.orbitalMission = equalsIgnoreCase(globals::SimulatorMode, "orbital");
        in.handles = {zenora::seq2Panel.pitchSwPos, zenora::seq2Panel.yawSwPos, zenora::seq2Panel.rollSwPos};
        in.stick = stick;
        switch (runSysALaw(dt, in)) {
            case SysALawOutcome::None: break;
            case SysALawOutcome::SubOrbitalAligned:
                globals::attitudeControlSysAMode = globals::AttitudeMode::ascsTurnaround;
                if (modeChangeRecorder) modeChangeRecorder();
                break;
            case SysALawOutcome::TurnaroundSettled:
                attitudeControlModeUpdate();
                break;
        }
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

}  // namespace attitudeMethods
