#pragma once

// The capsule's environmental control: oxygen, coolant, humidity, cabin and suit temperatures
// and pressures (ecsUpdate, every sub-step), the excess coolant flow check (coolantUpdate, every
// fifth second of the loop's 31-second count), the day-night drift (terminatorUpdate, every
// 31 s) and the fans' share of the cooling with their sounds (fansPowerUpdate, at the end of
// every electrical power run).
//
// Units are those of the environmental panel: degrees Fahrenheit, psi, percent; a full oxygen
// bottle holds 1.8 and a full coolant tank 17.7. Rates are per second and are multiplied by the
// step time, so the model gives the same cabin at any step length. Where the cabin's heat
// balance and the day-night drift were tuned per step, the per-second value is that step value
// at the nominal 500 steps per second (kNominalStepS).
//
// Each operation comes twice: a model function with explicit inputs (no global state, for tests
// and for anyone who wants to run the model aside), and the operation on the shared state that
// the loop and the power model call, which gathers the inputs from `globals`, the panels and
// this module, runs the model and writes the results back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/state/state_words.hpp"
#include "sim/state/time_units.hpp"

namespace ecsMethods {

using int32 = std::int32_t;

// The step length the per-step tuning of the cabin model was made for (500 steps per second).
inline constexpr double kNominalStepS = 0.002;

// Start positions of the warning-lights panel's cabin temperature knob and its rates.
inline constexpr double kCoolingRatePerKnobStep = 0.125;
inline constexpr double kCoolantRatePerKnobStep = 0.000068287;  // coolant per second
inline constexpr int32 kStartCabinTempKnob = 5;

// ---- Module properties (start values as at program start and after initVariables) ----------

inline double cabinTemp = 78.0;    // deg F, kept within 55 .. 250
inline double suitTemp = 78.0;     // deg F, at most 100
inline double cabinPress = 15.5;   // psi, kept within 0 .. 16
inline double suitPress = 15.8;    // psi
inline double humidity = 50.0;     // percent, kept within 40 .. 90
inline double leakRate = 0.0;      // psi per second of cabin pressure lost (negative: gained)
// What each cabin leak handle added to the leak rate when it was pulled, psi/s (the repress
// handle's is negative); pushing the handle takes its share back out.
inline double decompressLeakShare = 0.0;
inline double repressLeakShare = 0.0;
// Cabin cooling term; the cabin temperature knob steps it by kCoolingRatePerKnobStep.
inline double coolingRate = kStartCabinTempKnob * kCoolingRatePerKnobStep;
// Coolant drawn per second: cabin temperature knob position x kCoolantRatePerKnobStep.
inline double coolantRate = kStartCabinTempKnob * kCoolantRatePerKnobStep;
inline double prevCoolantRate = kStartCabinTempKnob * kCoolantRatePerKnobStep;  // last accepted
// How much cooler the suit runs than the cabin (deg F); the suit knob steps it by 1.5.
inline double coolingRateSuitDifferential = 0.0;
inline double prevCoolingRateSuitDifferential = 0.0;  // last accepted by the suit check
inline double fanCoolingFactor = 0.5;        // share of the cooling the fans deliver
inline double excessCoolantFlowFactor = 1.0;  // 0.75 while an excess suit coolant flow stands

// The fan loop sound waits for the fan start sound to end (see fansPowerUpdate): true while it
// waits, with the simulated seconds waited so far.
inline bool fanLoopPending = false;
inline double fanLoopPendingS = 0.0;
// Longest wait for the start sound before the loop starts anyway (simulated seconds; generous,
// since fast forward runs ten sub-steps per tick).
inline constexpr double kFanStartWaitLimitS = 30.0;

// Every property above back to its start value; the coolant and cooling rates from the cabin
// temperature knob's start position. Run at program start and at every reset, beside
// globals::initVariables.
void initVariables();

// ---- Calls into other parts of the program ---------------------------------------------------
// The shared state's alarm and end-of-mission helpers live with `globals`. Whoever builds the
// program installs them here at start-up; one that is not installed is not called.
struct Links {
    std::function<void()> audioAlarmOn;   // raise one audio-alarm request
    std::function<void()> audioAlarmOff;  // drop one audio-alarm request
    std::function<void(globals::EndReason reason)> endMission;
};
inline Links links;

// What a model run asks of the rest of the program.
struct Requests {
    int alarmsOn = 0;        // audio-alarm requests to raise
    int alarmsOff = 0;       // audio-alarm requests to drop
    std::optional<globals::EndReason> endMission;  // reason to end the mission with
};

// ---- The cabin step (ecsUpdate) ---------------------------------------------------------------

// Everything one step writes or carries on.
struct CabinState {
    double cabinTemp = 78.0, suitTemp = 78.0;
    double cabinPress = 15.5, suitPress = 15.8;
    double humidity = 50.0;
    double leakRate = 0.0;
    double coolingRate = kStartCabinTempKnob * kCoolingRatePerKnobStep;
    double coolantRate = kStartCabinTempKnob * kCoolantRatePerKnobStep;
    double coolantQuan = 17.7;
    double o2PriQuan = 1.8, o2SecQuan = 1.8;
    std::string o2Flow = "pri";                // "pri" or "sec"
    std::string o2RegulationStatus = "go";     // this model sets "nogo" when the bottle is empty
    double astroO2Rate = 0.0;                  // oxygen drawn per second (before o2Rate)
    double atmosphericPress = 16.0;            // psi outside
    double humidityHi = 50.0, humidityLo = 50.0;
    int32 humidityHiTime = globals::kNotYet, humidityLoTime = globals::kNotYet;  // not yet read
    double cabinTempHi = 78.0, cabinTempLo = 78.0;
    int32 cabinTempHiTime = globals::kNotYet, cabinTempLoTime = globals::kNotYet;
    std::string o2QuanLight = "off";      // O2 QUAN warning light, "on"/"off"
    std::string cabinPressLight = "off";  // CABIN PRESS warning light, "on"/"off"
};

// What one step reads and does not write.
struct CabinInputs {
    double dtS = kNominalStepS;
    double altitudeM = 0.0;
    int32 currTime = 0;
    bool dcGo = true;              // main DC power "go"
    bool envrContrlFuseIn = true;  // environmental control fuse not OFF
    bool suitFanFuseIn = true;     // suit fan fuse not OFF
    bool cabinFanOn = true;        // cabin fan switch at NORM
    bool decompressPulled = false;
    bool repressPulled = false;
    bool o2QuanTone = false;       // the O2 QUAN light's tone switch at ON
    bool cabinPressTone = false;   // the CABIN PRESS light's tone switch at ON
    bool cabinPressureGo = true;   // cabin intact
    bool snorkelOpen = false;
    double o2Rate = 1.0;           // oxygen flow multiplier
    double astroMetabolicRate = 0.0;
    double astroStressFactor = 1.0;
    double astroHeatInput = 0.0;
    double electricalHeatInput = 0.0;
    double externalHeatInput = 0.0;  // the re-entry heat of this step (the trajectory multiplied it by dt)
    double dayNightOffset = -0.002;  // deg F per nominal step
    double fanCoolingFactor = 0.5;
    double excessCoolantFlowFactor = 1.0;
    double coolingRateSuitDifferential = 0.0;
};

struct CabinStepResult {
    Requests requests;
    double temperatureChange = 0.0;  // deg F added to the cabin in this step, before its limits
};

// One step of dtS seconds.
CabinStepResult stepCabin(CabinState& state, const CabinInputs& in);

// The step on the shared state. Called by the loop once per sub-step, after the attitude,
// trajectory and 3D updates and before the astronaut's medical model; dtS is the sub-step just
// taken, altitudeM the trajectory's altitude (trajectoryMethods.altitude). Also starts the fan
// loop sound once the fan start sound has ended (fanSoundUpdate).
void ecsUpdate(double dtS, double altitudeM);

// ---- Excess coolant flow (coolantUpdate) --------------------------------------------------

struct CoolantCheckState {
    double prevCoolantRate = kStartCabinTempKnob * kCoolantRatePerKnobStep;
    double prevCoolingRateSuitDifferential = 0.0;
    double excessCoolantFlowFactor = 1.0;
    std::string excessCabinH2oLight = "off";  // EX CABIN H2O, "on"/"off"
    std::string excessSuitH2oLight = "off";   // EX SUIT H2O, "on"/"off"
};

struct CoolantCheckInputs {
    bool inOrbit = true;  // flight phase "orbit"
    double coolantRate = kStartCabinTempKnob * kCoolantRatePerKnobStep;
    double coolingRateSuitDifferential = 0.0;
    bool excessCabinH2oTone = false;  // tone switches at ON
    bool excessSuitH2oTone = false;
};

// A rise of the coolant rate by more than two knob steps, or of the suit differential by more
// than two suit knob steps (3 deg F), since the last accepted value is an excess flow.
inline constexpr double kExcessCoolantRateRise = 0.000136574;
inline constexpr double kExcessSuitDifferentialRise = 3.0;

Requests checkCoolant(CoolantCheckState& state, const CoolantCheckInputs& in);

// The check on the shared state, with the trajectory's flight phase
// (trajectoryMethods.trajectoryState). Called on counts 5, 10, 15, 20, 25 and 30 of the loop's
// 31-second counter. Writes the trace line "coolantUpdate()" at level 2.
void coolantUpdate(std::string_view trajectoryState);

// ---- Day-night drift (terminatorUpdate) ---------------------------------------------------

// -0.002 (day) when -150 < longitude < 150, else -0.003 (night); deg F per nominal step.
double dayNightOffset(double longitudeDeg);

// Sets globals::cabinTempDayNightOffset; the loop calls it every 31 s with
// trajectoryMethods.longitude.
void terminatorUpdate(double longitudeDeg);

// ---- Fans (fansPowerUpdate) -------------------------------------------------------------------

struct FanInputs {
    bool dcGo = true;
    bool envrContrlFuseIn = true;
    bool cabinFanOn = true;
    bool suitFanFuseIn = true;
};

// Share of the cabin cooling the fans deliver: 0.5, plus 0.25 per running fan with DC and the
// environmental control fuse in; without DC 0.5 less 0.25 per fan switched on.
double fanCoolingFactorFor(const FanInputs& in);

// Sets fanCoolingFactor from globals::dcStatus and the fan switches, and the fan sounds: with
// DC and a fan running and no fan sound yet, plays "fanStartSnd" and leaves the loop pending;
// without DC stops the fan sound (loop or pending start) and plays "fanStopSnd" once. Sounds
// only while globals::enableSndFx. Called by the power model at the end of every run.
void fansPowerUpdate();

// Starts "fanLoopSnd" looping once "fanStartSnd" has ended (or after kFanStartWaitLimitS), when
// the loop is pending. dtS: simulated seconds since the last call. ecsUpdate calls it.
void fanSoundUpdate(double dtS);

}  // namespace ecsMethods
