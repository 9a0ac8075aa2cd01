/*
 * Keeps the capsule's cabin climate by copying shared state into plain structs, running a model on
 * the copies, then writing the results back. Within a cabin step the order matters: oxygen and
 * coolant come first, because an empty bottle or tank changes the regulation, leak and cooling
 * that the temperature and pressure parts read later in that same step. The model functions return
 * alarm and end-of-mission requests instead of acting on them, and the shared-state wrappers pass
 * these on after the write-back. The coolant check and the fan update each leave a cooling factor
 * in module variables, which the next cabin step multiplies into its cooling. The fan sounds run
 * as a small two-stage sequence, begun by the power update and finished by the cabin update.
 */
#include "sim/systems/ecs/ecs.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace ecsMethods {

using zenora::equalsIgnoreCase;

namespace {

constexpr double kLowO2 = 0.18;          // a tenth of a full bottle
constexpr double kEmptyBottleLeak = 0.05;  // psi/s once the bottle in use is empty
constexpr double kUnregulatedLeak = 0.125;  // psi/s above 100 km without oxygen regulation
constexpr double kRegulatedCabinPsi = 5.5;  // the cabin holds this once the outside is lower
constexpr double kCabinPressWarnPsi = 4.5;
constexpr double kNoOxygenPsi = 3.0;
constexpr double kSpaceAltitudeM = 100000.0;
constexpr double kCabinHeatCapacity = 9.16189;  // heat per deg F of the cabin

// Light and status words are compared without regard to case. A light holding some other word is
// neither on nor off, which is why the code below tests isOn and isOff separately.
bool isOn(const std::string& light) { return equalsIgnoreCase(light, "on"); }
bool isOff(const std::string& light) { return equalsIgnoreCase(light, "off"); }
bool isGo(const std::string& status) { return equalsIgnoreCase(status, "go"); }
// Position 1 is the one setting that takes the fuse out; other positions count as in.
bool fuseIn(int32 position) { return position != 1; }

// Requests are counts, so each one becomes its own call to the link. Calling an empty
// std::function throws, hence the test before each call.
void apply(const Requests& requests) {
    for (int i = 0; i < requests.alarmsOn; ++i) {
        if (links.audioAlarmOn) links.audioAlarmOn();
    }
    for (int i = 0; i < requests.alarmsOff; ++i) {
        if (links.audioAlarmOff) links.audioAlarmOff();
    }
    if (requests.endMission && links.endMission) links.endMission(*requests.endMission);
}

// Runs again on each step while the bottle in use stays at or below zero, which holds the quantity
// at exactly 0 and the regulation at nogo. At 100 km and above, with the cabin intact and the
// snorkel closed, stepCabin replaces this leak with kUnregulatedLeak before it is applied.
void bottleEmptied(double& quantity, CabinState& s) {
    quantity = 0.0;
    s.o2RegulationStatus = "nogo";
    s.leakRate = kEmptyBottleLeak;
}

// The leak stops while the regulation holds the cabin: both handles pushed, or the repress
// handle pulled with the cabin at 5.5 psi or more.
void regulateLeak(CabinState& s, const CabinInputs& in) {
    // In the remaining cases the rate is left as it came in. With the repress handle pulled at 4.0
    // psi, a negative rate goes on filling the cabin; once the cabin reaches 5.5 psi the rate
    // becomes 0.
    if ((!in.decompressPulled && !in.repressPulled) ||
        (in.repressPulled && s.cabinPress >= kRegulatedCabinPsi)) {
        s.leakRate = 0.0;
    }
}

}  // namespace

void initVariables() {
    // The knob position is taken from a freshly built panel, not the live one, so a reset gives
    // the same rates wherever the knob stands now.
    const int32 knob = zenora::WarningLightsPanelState{}.cabinTempSwPos;
    cabinTemp = 78.0;
    suitTemp = 78.0;
    cabinPress = 15.5;
    suitPress = 15.8;
    humidity = 50.0;
    leakRate = 0.0;
    decompressLeakShare = 0.0;
    repressLeakShare = 0.0;
    coolingRate = knob * kCoolingRatePerKnobStep;
    coolantRate = knob * kCoolantRatePerKnobStep;
    // The reference for the excess flow check must match the new rate, or the first check after a
    // reset could see a false rise.
    prevCoolantRate = coolantRate;
    coolingRateSuitDifferential = 0.0;
    prevCoolingRateSuitDifferential = 0.0;
    fanCoolingFactor = 0.5;
    excessCoolantFlowFactor = 1.0;
    fanLoopPending = false;
    fanLoopPendingS = 0.0;
}

CabinStepResult stepCabin(CabinState& s, const CabinInputs& in) {
    CabinStepResult result;
    const double dt = in.dtS;
    const bool envrControl = in.envrContrlFuseIn && in.dcGo;

    // Oxygen: the astronaut's use per second grows with metabolism, cabin temperature and stress.
    s.astroO2Rate = in.astroMetabolicRate * globals::f2C(s.cabinTemp) * in.astroStressFactor *
                    0.000765 * kNominalStepS;
    // Nothing puts oxygen back into a bottle: a cabin below freezing, or a stress or flow an
    // opened file gave below zero, draws none.
    const double o2Drawn = std::max(0.0, in.o2Rate * s.astroO2Rate * dt);
    // A flow word other than "pri" draws on the secondary bottle.
    if (equalsIgnoreCase(s.o2Flow, "pri")) {
        s.o2PriQuan -= o2Drawn;
        if (s.o2PriQuan <= kLowO2 && !isOn(s.o2QuanLight)) {
            // The only automatic change of bottle, at the moment the light comes on.
            s.o2QuanLight = "on";
            // With the secondary at or below 0.18 as well, the flow stays on the primary. Since
            // the light is already on afterwards, a later return to "pri" is not switched over
            // again.
            if (s.o2SecQuan > kLowO2) s.o2Flow = "sec";
            if (in.o2QuanTone) ++result.requests.alarmsOn;
        }
        if (s.o2PriQuan <= 0.0) bottleEmptied(s.o2PriQuan, s);
    } else {
        s.o2SecQuan -= o2Drawn;
        if (s.o2SecQuan <= 0.0) bottleEmptied(s.o2SecQuan, s);
    }

    // Coolant; the quantity may end slightly below 0.
    if (envrControl) {
        // At knob position 5 the rate is 0.000341435 per second, so a full tank of 17.7 lasts
        // about 51840 s, or 14.4 hours.
        s.coolantQuan -= s.coolantRate * dt;
        if (s.coolantQuan <= 0.0) {
            // Both rates go to 0 before the heat balance, so the cooling ends in the same step as
            // the coolant. The zeros are carried into later steps.
            s.coolantRate = 0.0;
            s.coolingRate = 0.0;
        }
    }

    // Humidity: the fans dry the cabin, otherwise the astronaut moistens it.
    if (envrControl && in.cabinFanOn && in.suitFanFuseIn) {
        // Drying from 50 to the floor of 40 percent takes 2000 s.
        s.humidity += -0.005 * dt;
        if (s.humidity <= 40.0) s.humidity = 40.0;
    } else {
        s.humidity += in.astroMetabolicRate * dt;
        if (s.humidity >= 90.0) s.humidity = 90.0;
    }
    // The high uses a strict comparison, so its time is when the value was first reached. The low
    // below also accepts equality, so its time moves forward while the humidity rests at its low.
    if (s.humidityHi < s.humidity) {
        s.humidityHi = s.humidity;
        s.humidityHiTime = in.currTime;
    }
    if (s.humidity <= s.humidityLo) {
        s.humidityLo = s.humidity;
        s.humidityLoTime = in.currTime;
    }

    // Temperatures: the heat balance and the day-night drift are per nominal step; the re-entry
    // heat comes as the heat of the step just taken (the trajectory multiplied it by dt), so it
    // is taken as it is.
    double heat = in.astroHeatInput + in.electricalHeatInput;
    // At knob position 5 the cooling rate is 0.625. With both fans running it counts in full, and
    // an excess suit flow factor of 0.75 reduces it to 0.46875.
    if (envrControl) heat -= s.coolingRate * in.fanCoolingFactor * in.excessCoolantFlowFactor;
    // A dt of 0.02 s counts as ten nominal steps for the balance and the drift. External heat of
    // 9.16189 warms the cabin by 1 deg F whatever the dt.
    result.temperatureChange = (heat / kCabinHeatCapacity + in.dayNightOffset) * (dt / kNominalStepS) +
                               in.externalHeatInput / kCabinHeatCapacity;
    s.cabinTemp += result.temperatureChange;
    // Taken from the cabin temperature before its limits are applied. The suit has its own upper
    // limit of 100 below: a cabin at 103 with a differential of 1.5 gives 101.5, held to 100.
    s.suitTemp = s.cabinTemp - in.coolingRateSuitDifferential;
    if (s.cabinTemp < 55.0) s.cabinTemp = 55.0;
    if (s.cabinTemp > 250.0) {
        s.cabinTemp = 250.0;
        // If the oxygen test further down also fires in this step, its reason replaces this one,
        // since one reason is kept per step.
        result.requests.endMission = globals::EndReason::excessiveTemperature;
    }
    if (s.suitTemp > 100.0) s.suitTemp = 100.0;
    // The extremes are recorded after the limits, so the cabin readings taken here lie within 55
    // to 250.
    if (s.cabinTempHi < s.cabinTemp) {
        s.cabinTempHi = s.cabinTemp;
        s.cabinTempHiTime = in.currTime;
    }
    if (s.cabinTemp < s.cabinTempLo) {
        s.cabinTempLo = s.cabinTemp;
        s.cabinTempLoTime = in.currTime;
    }

    // Pressures.
    const bool regulationGo = isGo(s.o2RegulationStatus);
    // The regulation status was read after the oxygen part, so a bottle that ran out in this step
    // already counts as unregulated here.
    if (in.altitudeM < kSpaceAltitudeM) {
        // Under the deepest altitude the air's steps reach, the pressure is the one there.
        const double airAltitudeM = std::max(in.altitudeM, trajectoryMethods::kLowestAltitudeM);
        // The pressure falls by 4 percent per kilometre: about 5.54 psi at 26 km and 5.31 psi at
        // 27 km, so a regulated cabin stops following the outside air between the two.
        s.atmosphericPress = 16.0 * std::pow(0.96, airAltitudeM / 1000.0);
        if (regulationGo && in.cabinPressureGo) {
            if (s.atmosphericPress >= kRegulatedCabinPsi) {
                // The cabin is set to the outside pressure afresh on each step here, so a leak
                // cannot build up from step to step.
                s.cabinPress = s.atmosphericPress;
                // This is the one place in the step that sets the suit pressure; in other
                // conditions it keeps its last value.
                s.suitPress = s.cabinPress + 0.1;
            } else {
                regulateLeak(s, in);
            }
        } else {
            // Without regulation or with a broken cabin, the cabin follows the outside air all the
            // way up, with no hold at 5.5 psi.
            s.cabinPress = s.atmosphericPress;
        }
    } else {
        s.atmosphericPress = 0.0;
        // With the snorkel open or the cabin broken, neither branch runs and the leak rate carried
        // in stays in force.
        if (regulationGo && in.cabinPressureGo && !in.snorkelOpen) {
            regulateLeak(s, in);
        } else if (in.cabinPressureGo && !in.snorkelOpen) {
            // At this rate a cabin at 5.5 psi passes the 4.5 psi warning after 8 s and reaches 3.0
            // psi after 20 s.
            s.leakRate = kUnregulatedLeak;
        }
        // The tests use the pressure before this step's leak is taken off. At exactly 4.5 psi
        // neither the lighting nor the clearing test holds, so the light keeps its state.
        if (s.cabinPress < kCabinPressWarnPsi) {
            if (!isOn(s.cabinPressLight)) {
                s.cabinPressLight = "on";
                if (in.cabinPressTone) ++result.requests.alarmsOn;
            }
            // Just the bottle in use is looked at, so the mission can end here while the other one
            // still holds oxygen. An empty bottle alone is not enough; the cabin must also be
            // below 3.0 psi.
            const bool bottleEmpty = equalsIgnoreCase(s.o2Flow, "pri") ? s.o2PriQuan <= 0.0
                                                                      : s.o2SecQuan <= 0.0;
            if (s.cabinPress < kNoOxygenPsi && bottleEmpty) result.requests.endMission = globals::EndReason::noOxygen;
        }
        if (s.cabinPress > kCabinPressWarnPsi && !isOff(s.cabinPressLight)) {
            // Only a light lit with its tone on holds a request to drop.
            if (isOn(s.cabinPressLight) && in.cabinPressTone) ++result.requests.alarmsOff;
            s.cabinPressLight = "off";
        }
    }
    // Applied last, so it uses the rate settled above. A negative rate raises the pressure, and
    // the limits then hold the cabin within 0 to 16 psi.
    s.cabinPress -= s.leakRate * dt;
    if (s.cabinPress < 0.0) s.cabinPress = 0.0;
    if (s.cabinPress > 16.0) s.cabinPress = 16.0;

    return result;
}

void ecsUpdate(double dtS, double altitudeM) {
    using zenora::attitudePanel;
    using zenora::communicationsPanel;
    using zenora::environmentalPanel;
    using zenora::warningLightsPanel;

    // Each field of CabinState is loaded here and stored again after the step. A new field needs
    // both lines, or it would restart from its struct default on each call and its result would be
    // lost.
    CabinState s;
    s.cabinTemp = cabinTemp;
    s.suitTemp = suitTemp;
    s.cabinPress = cabinPress;
    s.suitPress = suitPress;
    s.humidity = humidity;
    s.leakRate = leakRate;
    s.coolingRate = coolingRate;
    s.coolantRate = coolantRate;
    s.coolantQuan = globals::coolantQuan;
    s.o2PriQuan = globals::o2PriQuan;
    s.o2SecQuan = globals::o2SecQuan;
    s.o2Flow = globals::o2Flow;
    s.o2RegulationStatus = globals::o2RegulationStatus;
    s.astroO2Rate = globals::astroO2Rate;
    s.atmosphericPress = globals::atmosphericPress;
    s.humidityHi = globals::humidityHi;
    s.humidityLo = globals::humidityLo;
    s.humidityHiTime = globals::humidityHiTime;
    s.humidityLoTime = globals::humidityLoTime;
    s.cabinTempHi = globals::cabinTempHi;
    s.cabinTempLo = globals::cabinTempLo;
    s.cabinTempHiTime = globals::cabinTempHiTime;
    s.cabinTempLoTime = globals::cabinTempLoTime;
    s.o2QuanLight = warningLightsPanel.o2QuanStatus;
    s.cabinPressLight = warningLightsPanel.cabinPressStatus;

    // The switch codes differ: a fan switch or a pulled handle is 1, a tone switch at ON is 0, and
    // a fuse that is out is 1.
    CabinInputs in;
    in.dtS = dtS;
    in.altitudeM = altitudeM;
    in.currTime = globals::currTime;
    in.dcGo = isGo(globals::dcStatus);
    in.envrContrlFuseIn = fuseIn(communicationsPanel.envrContrlFusePos);
    in.suitFanFuseIn = fuseIn(communicationsPanel.suitFanFusePos);
    in.cabinFanOn = environmentalPanel.cabinFanSwPos == 1;
    in.decompressPulled = attitudePanel.decomprSwPos == 1;
    in.repressPulled = attitudePanel.repressSwPos == 1;
    in.o2QuanTone = warningLightsPanel.o2QuanSwPos == 0;
    in.cabinPressTone = warningLightsPanel.cabinPressSwPos == 0;
    in.cabinPressureGo = isGo(globals::cabinPressureStatus);
    in.snorkelOpen = globals::marked(globals::snorkelTime);
    in.o2Rate = globals::o2Rate;
    in.astroMetabolicRate = globals::astroMetabolicRate;
    in.astroStressFactor = globals::astroStressFactor;
    in.astroHeatInput = globals::astroHeatInput;
    in.electricalHeatInput = globals::electricalHeatInput;
    in.externalHeatInput = globals::externalHeatInput;
    in.dayNightOffset = globals::cabinTempDayNightOffset;
    in.fanCoolingFactor = fanCoolingFactor;
    in.excessCoolantFlowFactor = excessCoolantFlowFactor;
    in.coolingRateSuitDifferential = coolingRateSuitDifferential;

    const CabinStepResult result = stepCabin(s, in);

    // The write-back comes before apply, so the linked alarm and mission-end functions find the
    // new values, and changes they make are not overwritten by this copy.
    cabinTemp = s.cabinTemp;
    suitTemp = s.suitTemp;
    cabinPress = s.cabinPress;
    suitPress = s.suitPress;
    humidity = s.humidity;
    leakRate = s.leakRate;
    coolingRate = s.coolingRate;
    coolantRate = s.coolantRate;
    globals::coolantQuan = s.coolantQuan;
    globals::o2PriQuan = s.o2PriQuan;
    globals::o2SecQuan = s.o2SecQuan;
    globals::o2Flow = s.o2Flow;
    globals::o2RegulationStatus = s.o2RegulationStatus;
    globals::astroO2Rate = s.astroO2Rate;
    globals::atmosphericPress = s.atmosphericPress;
    globals::humidityHi = s.humidityHi;
    globals::humidityLo = s.humidityLo;
    globals::humidityHiTime = s.humidityHiTime;
    globals::humidityLoTime = s.humidityLoTime;
    globals::cabinTempHi = s.cabinTempHi;
    globals::cabinTempLo = s.cabinTempLo;
    globals::cabinTempHiTime = s.cabinTempHiTime;
    globals::cabinTempLoTime = s.cabinTempLoTime;
    warningLightsPanel.o2QuanStatus = s.o2QuanLight;
    warningLightsPanel.cabinPressStatus = s.cabinPressLight;

    // The level is tested first to save formatting the number on each sub-step when it would not
    // be traced.
    if (DebugMethods::TraceRecord && DebugMethods::TraceLevel >= 2) {
        DebugMethods::AddTrace("ecsUpdate: cooling value:" + zenora::formatDouble(result.temperatureChange), 2);
    }
    apply(result.requests);
    fanSoundUpdate(dtS);
}

// The cabin and suit checks are independent and can raise two alarms in one run. Outside orbit
// nothing changes: lights, accepted values and the cooling factor stay as they were.
Requests checkCoolant(CoolantCheckState& s, const CoolantCheckInputs& in) {
    Requests requests;
    if (!in.inOrbit) return requests;

    // The rise is measured from the last accepted rate, so turning the knob from 5 to 8 between
    // checks is excess, while one step per check is accepted each time. A drop is accepted too and
    // lowers the reference: after going from 5 to 2, a return straight to 5 counts as excess.
    if (in.coolantRate - s.prevCoolantRate > kExcessCoolantRateRise) {
        // The last accepted rate stays, so the light stays on until the knob is back within it.
        if (!isOn(s.excessCabinH2oLight)) {
            s.excessCabinH2oLight = "on";
            if (in.excessCabinH2oTone) ++requests.alarmsOn;
        }
    } else {
        s.prevCoolantRate = in.coolantRate;
        if (!isOff(s.excessCabinH2oLight)) {
            // A light that is neither on nor off is set to off without dropping an alarm, since no
            // request stands for it.
            if (isOn(s.excessCabinH2oLight) && in.excessCabinH2oTone) ++requests.alarmsOff;
            s.excessCabinH2oLight = "off";
        }
    }

    // Only the suit check decides the cooling factor.
    if (in.coolingRateSuitDifferential - s.prevCoolingRateSuitDifferential > kExcessSuitDifferentialRise) {
        if (!isOn(s.excessSuitH2oLight)) {
            s.excessSuitH2oLight = "on";
            if (in.excessSuitH2oTone) ++requests.alarmsOn;
        }
        // Set on each run while the excess stands, not just when the light comes on, so the factor
        // matches the check even if the light was already lit. A differential going from 0 to 4.5
        // gets here; one going to 3.0 is accepted.
        s.excessCoolantFlowFactor = 0.75;
    } else {
        s.prevCoolingRateSuitDifferential = in.coolingRateSuitDifferential;
        if (!isOff(s.excessSuitH2oLight)) {
            if (isOn(s.excessSuitH2oLight) && in.excessSuitH2oTone) ++requests.alarmsOff;
            s.excessSuitH2oLight = "off";
        }
        s.excessCoolantFlowFactor = 1.0;
    }
    return requests;
}

void coolantUpdate(std::string_view trajectoryState) {
    using zenora::warningLightsPanel;
    DebugMethods::AddTrace("coolantUpdate()", 2);

    CoolantCheckState s;
    s.prevCoolantRate = prevCoolantRate;
    s.prevCoolingRateSuitDifferential = prevCoolingRateSuitDifferential;
    s.excessCoolantFlowFactor = excessCoolantFlowFactor;
    s.excessCabinH2oLight = warningLightsPanel.excessCabinH2oStatus;
    s.excessSuitH2oLight = warningLightsPanel.excessSuitH2oStatus;

    CoolantCheckInputs in;
    in.inOrbit = globals::isWord(trajectoryState, globals::FlightPhase::orbit);
    in.coolantRate = coolantRate;
    in.coolingRateSuitDifferential = coolingRateSuitDifferential;
    in.excessCabinH2oTone = warningLightsPanel.excessCabinH2oSwPos == 0;
    in.excessSuitH2oTone = warningLightsPanel.excessSuitH2oSwPos == 0;

    // The new flow factor takes effect in the next ecsUpdate, which reads it from the module
    // variable.
    const Requests requests = checkCoolant(s, in);

    prevCoolantRate = s.prevCoolantRate;
    prevCoolingRateSuitDifferential = s.prevCoolingRateSuitDifferential;
    excessCoolantFlowFactor = s.excessCoolantFlowFactor;
    warningLightsPanel.excessCabinH2oStatus = s.excessCabinH2oLight;
    warningLightsPanel.excessSuitH2oStatus = s.excessSuitH2oLight;
    apply(requests);
}

double dayNightOffset(double longitudeDeg) {
    // Exactly 150 or -150 degrees counts as night. At 500 nominal steps per second the values
    // amount to a drift of -1 and -1.5 deg F per second.
    return (longitudeDeg > -150.0 && longitudeDeg < 150.0) ? -0.002 : -0.003;
}

void terminatorUpdate(double longitudeDeg) { globals::cabinTempDayNightOffset = dayNightOffset(longitudeDeg); }

// The result lies between 0 and 1: both fans with DC and the fuse in give 1.0, the fuse out gives
// 0.5, and both switched on without DC give 0.
double fanCoolingFactorFor(const FanInputs& in) {
    double factor = 0.5;
    if (in.dcGo) {
        if (in.envrContrlFuseIn) {
            if (in.cabinFanOn) factor += 0.25;
            if (in.suitFanFuseIn) factor += 0.25;
        }
    } else {
        if (in.suitFanFuseIn) factor -= 0.25;
        if (in.cabinFanOn) factor -= 0.25;
    }
    return factor;
}

void fansPowerUpdate() {
    FanInputs in;
    in.dcGo = isGo(globals::dcStatus);
    in.envrContrlFuseIn = fuseIn(zenora::communicationsPanel.envrContrlFusePos);
    in.cabinFanOn = zenora::environmentalPanel.cabinFanSwPos == 1;
    in.suitFanFuseIn = fuseIn(zenora::communicationsPanel.suitFanFusePos);
    // Set before the sound setting is tested, so the cooling is the same with sound effects off.
    fanCoolingFactor = fanCoolingFactorFor(in);

    if (!globals::enableSndFx) return;
    if (in.dcGo) {
        const bool fanRunning = in.envrContrlFuseIn && (in.cabinFanOn || in.suitFanFuseIn);
        // This runs repeatedly while the fans turn, so the pending flag and the loop test keep the
        // start sound from being played again.
        if (fanRunning && !fanLoopPending && !platform::sound().isPlaying("fanLoopSnd")) {
            // No waiting here: the loop starts on a later step, when the start sound has ended.
            platform::sound().play("fanStartSnd");
            fanLoopPending = true;
            fanLoopPendingS = 0.0;
        }
    } else if (fanLoopPending || platform::sound().isPlaying("fanLoopSnd")) {
        if (fanLoopPending) {
            // Clearing the pending flag matters as much as stopping the sound; otherwise
            // fanSoundUpdate would start the loop after the power had gone.
            platform::sound().stop("fanStartSnd");
            fanLoopPending = false;
            fanLoopPendingS = 0.0;
        }
        platform::sound().stop("fanLoopSnd");
        // Once the loop is stopped and nothing is pending, later runs without DC no longer enter
        // this branch, so the stop sound plays once.
        platform::sound().play("fanStopSnd");
    }
}

void fanSoundUpdate(double dtS) {
    if (!fanLoopPending) return;
    fanLoopPendingS += dtS;
    // Both conditions must hold to keep waiting: the loop starts as soon as the start sound ends,
    // or after 30 simulated seconds even if it is still playing.
    if (platform::sound().isPlaying("fanStartSnd") && fanLoopPendingS < kFanStartWaitLimitS) return;
    fanLoopPending = false;
    fanLoopPendingS = 0.0;
    // If sound effects were switched off during the wait, the wait ends without a loop. After they
    // are switched on again, fansPowerUpdate can begin anew with the start sound.
    if (globals::enableSndFx) platform::sound().loop("fanLoopSnd");
}

}  // namespace ecsMethods
