#include "sim/mission/files/checked_values.hpp"

#include <cmath>
#include <functional>
#include <unordered_map>
#include <variant>

#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/events/data_files.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/files/state_sections.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/state/state_words.hpp"
#include "sim/state/panel_state.hpp"
#include "xml/nodes.hpp"
#include "xml/toolkit_globals.hpp"
#include "sim/state/time_units.hpp"

namespace missionSaveMethods {

namespace {

using zenora::xml::XML2Element;

// Each limit is what the program holds safely, not what a flight is expected to show: a value a
// flight reaches is one its save writes and its Open takes. Most figures of the flight (speeds,
// distances, accelerations, attitudes and rates, temperatures, pressures, the levels of the
// tanks and the buses) are only added up, multiplied and shown: any number up to 1e100 in size,
// so that a figure multiplied by a few others stays a finite number (the drag squares a speed,
// held within the fastest the vehicle flies, times the air's density and the drag area). No
// flight comes near it. Tighter
// limits are kept where the program counts with a value, divides by it or turns it into a whole
// second.
constexpr double kLargestFigure = 1e100;

// Mission seconds: from an hour before lift-off, the earliest the clock shows, to the clock's
// last second, a thousand million seconds, where the clock stops and after which no event is
// set. An event mark, a failure time or a timed value not yet made holds globals::kNotYet.
constexpr double kEarliestSecond = globals::kEarliestSecond;
constexpr double kLatestSecond = globals::kLatestSecond;
constexpr double kDayS = 86'400;
// Masses in kg: up to a thousand tonnes (eight times the Atlas with its capsule). The steps
// that add parts or propellant up hold the sum at that, so a vehicle of parts at the limit is
// still one its save writes. The steps divide by the vehicle's mass: the capsule's and the
// vehicle's are never below the lightest vehicle, where the mass steps keep it.
constexpr double kHeaviestKg = trajectoryMethods::kHeaviestKg;
constexpr double kLightestVehicleKg = trajectoryMethods::kLightestVehicleKg;
// Thrust in newtons, and its rise per second: the growth with height stops at the strongest
// thrust, so with masses of at least the lightest vehicle every speed stays finite.
constexpr double kStrongestThrust = trajectoryMethods::kStrongestThrustN;
// Heights in metres: the air's density step raises 0.9 to the height in km; down to a thousand
// km under the surface, where the motion steps hold the vehicle, the density (some 1e45) times
// the drag's squared speed (of at most the fastest the vehicle flies) stays finite. A falling
// vehicle is stopped at the surface (a sunk capsule lies 300 m under it).
constexpr double kLowestM = trajectoryMethods::kLowestAltitudeM;
// Angles in degrees where the program folds them where they are made: pitch and roll into
// -180..180, yaw into 0..360, the attitude tests' samples and the report's marks of them.
constexpr double kTurnDeg = 360;
// Quaternion parts of a unit rotation, with room for rounding: every orientation is made a
// unit rotation.
constexpr double kUnitPart = 1.000001;
constexpr std::int32_t kMostCount = std::numeric_limits<std::int32_t>::max();
// The longest a timed task waits for its next step, seconds.
constexpr double kLongestWaitS = globals::kLongestWaitS;
// The fastest a released part or the chopper moves in the scene, m/s: over a part's life of at
// most a day it stays a figure far inside what a place holds.
constexpr double kFastestPartMS = 1e6;

ValueRule seconds(std::string_view element, std::string_view attribute) {
    return {element, attribute, RuleKind::number, kEarliestSecond, kLatestSecond};
}
// An event mark: the second its event happened, or "not yet".
ValueRule mark(std::string_view element, std::string_view attribute) {
    ValueRule rule = seconds(element, attribute);
    rule.besides = globals::kNotYet;
    return rule;
}
ValueRule between(std::string_view element, std::string_view attribute, double lowest, double highest) {
    return {element, attribute, RuleKind::number, lowest, highest};
}
// A figure the steps only add up, multiply and show.
ValueRule anyNumber(std::string_view element, std::string_view attribute) {
    return between(element, attribute, -kLargestFigure, kLargestFigure);
}
ValueRule notBelow(std::string_view element, std::string_view attribute, double lowest) {
    return between(element, attribute, lowest, kLargestFigure);
}
ValueRule oneOf(std::string_view element, std::string_view attribute, std::vector<std::string_view> words) {
    return {element, attribute, RuleKind::words, -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity(), std::move(words)};
}

// Why the flight ended: none, or one of the reasons it can end for.
std::vector<std::string_view> endReasonWords() {
    std::vector<std::string_view> words{""};
    for (std::string_view reason : globals::wordTexts<globals::EndReason>()) words.push_back(reason);
    return words;
}

ValueRule flag(std::string_view element, std::string_view attribute) {
    return {element, attribute, RuleKind::flag};
}
// A name the user typed or a data file gave: any text (the writer escapes what XML needs).
ValueRule anyText(std::string_view element, std::string_view attribute) {
    return {element, attribute, RuleKind::text};
}
// One rule for several attributes of an element.
void each(std::vector<ValueRule>& rules, std::initializer_list<std::string_view> attributes,
          const std::function<ValueRule(std::string_view)>& rule) {
    for (std::string_view attribute : attributes) rules.push_back(rule(attribute));
}

// The state words the program sets.
const std::vector<std::string_view> kGoWords = {"go", "nogo", "nogoPower"};
const std::vector<std::string_view> kLampWords = {"off", "on", "green", "red", "test"};
const std::vector<std::string_view> kAttitudeModes = globals::wordTexts<globals::AttitudeMode>();

void missionRules(std::vector<ValueRule>& rules) {
    rules.insert(rules.end(), {
        // The mission: its kind, where it started and the astronaut's place on the roster. The
        // start points are those a mission is set up and started from.
        anyText("mission", "missionName"),
        anyText("mission", "astronautName"),
        // The astronaut's body, which tells him from another of his name: as the roster holds it.
        between("mission", "astronautAge", 0, roster::kMostAgeYears),
        anyText("mission", "astronautSex"),
        between("mission", "astronautHeight", 0, roster::kMostReadHeightM),
        between("mission", "astronautWeight", 0, roster::kMostReadWeightKg),
        // Who he is, as the roster file knows him; any text (one not on the roster is told).
        anyText("mission", "astronautId"),
        oneOf("mission", "mode", {"Orbital", "Sub-Orbital"}),
        oneOf("mission", "simStartPoint", {"Countdown", "Launch", "On Orbit"}),
        oneOf("mission", "difficulty", {"Easy", "Average", "Difficult"}),
        // Empty until the preferences have set it.
        oneOf("mission", "globalCloudCover", globals::wordTexts<globals::CloudCover>()),
        seconds("mission", "currStartTime"),
        between("mission", "selectedNumAstro", 0, kMostCount),
        // Where the loop stands: the mission second, the loop's time within it, its count of
        // whole seconds (0 to 30), the panel last closed (0 none, 1 to 12), the time of day at
        // the start less the mission second it started at (the start folds it into a day; files
        // of earlier releases hold it unfolded).
        seconds("currentProperties", "currTime"),
        seconds("currentProperties", "currRetroTime"),
        seconds("currentProperties", "loopTime"),
        between("currentProperties", "secondTimer", 0, 31),
        between("currentProperties", "currPanel", 0, 12),
        between("currentProperties", "currEventNum", 0, kMostCount),
        between("currentProperties", "launchTimeOffset", -kLatestSecond, kDayS - kEarliestSecond),
        // Why the flight ended: none, or one of the reasons it can end for.
        oneOf("currentProperties", "endMissionReason", endReasonWords()),
        flag("currentProperties", "missionEnded"),
        // Where the flight's random generator stands: its seed and the numbers drawn since.
        {"currentProperties", "randomState", RuleKind::randomPlace},
        // The launch vehicle and the capsule.
        anyText("spacecraft", "capsuleName"),
        anyText("spacecraft", "capsuleNumber"),
        anyText("spacecraft", "capsuleConfig"),
        anyText("spacecraft", "booster"),
        oneOf("spacecraft", "boosterEngineStatus", kGoWords),
        between("spacecraft", "capsuleMass", kLightestVehicleKg, kHeaviestKg),
        between("spacecraft", "towerMass", 0, kHeaviestKg),
        between("spacecraft", "boosterEmptyMass", 0, kHeaviestKg),
        between("spacecraft", "sustainerEmptyMass", 0, kHeaviestKg),
        between("spacecraft", "VehicleMass", kLightestVehicleKg, kHeaviestKg),
        // Fuel left goes below zero by the burn past the loaded propellant, until the cut-off.
        between("spacecraft", "VehicleFuelMass", -kLargestFigure, kHeaviestKg),
        between("spacecraft", "boosterThrust", 0, kStrongestThrust),
        between("spacecraft", "boosterThrustIncrease", 0, kStrongestThrust),
        between("spacecraft", "sustainerThrust", 0, kStrongestThrust),
        between("spacecraft", "sustainerThrustIncrease", 0, kStrongestThrust),
        between("spacecraft", "boosterFuelRate", 0, kHeaviestKg),
        between("spacecraft", "sustainerFuelRate", 0, kHeaviestKg),
        between("spacecraft", "VehicleFuelRate", 0, kHeaviestKg),
        // The drag coefficient (0.8 on the booster, 1.0 for the capsule, 1.5 under a canopy)
        // and the drag area in m^2 (the capsule's 2.7 to the main canopy's some 400): a flight
        // without either falls without air.
        between("spacecraft", "VehicleCd", 0.1, 10),
        between("spacecraft", "VehicleArea", 0.1, 10'000),
        seconds("spacecraft", "boosterCutoffTime"),
        seconds("spacecraft", "sustainerCutoffTime"),
        // The weather: clear, scattered, broken or overcast; a custom file is a bare name.
        between("weather", "ascentCondition", 0, 3),
        between("weather", "descentCondition", 0, 3),
        anyText("weather", "customWeatherFile"),
    });
}

void systemRules(std::vector<ValueRule>& rules) {
    rules.insert(rules.end(), {
        // The radio: the station in contact (a code of the mode's ground-network file), how far
        // in range (0 none, 1 at the edge, 2 in), the band.
        oneOf("communication", "commStatus", kGoWords),
        anyText("communication", "stationAcquired"),
        between("communication", "commInRange", 0, 2),
        oneOf("communication", "commFreq", {"uhf", "hf", ""}),
        oneOf("communication", "telemetryStatus", kGoWords),
        // The buses: the seconds of the extreme currents, not yet until read.
        mark("electrical", "dcAmpsHiTime"),
        mark("electrical", "dcAmpsLoTime"),
        // The cabin: oxygen on its primary or secondary bottle.
        oneOf("environmental", "o2Flow", {"pri", "sec"}),
        between("environmental", "humidity", 0, 100),
        // What a pulled cabin leak handle adds to the leak rate (psi/s): the decompress
        // handle's 0.5, the repress handle's -0.25, or nothing.
        between("environmental", "decompressLeakShare", 0, 0.5),
        between("environmental", "repressLeakShare", -0.25, 0),
        between("environmental", "humidityHi", 0, 100),
        between("environmental", "humidityLo", 0, 100),
        // The seconds of the cabin's extremes, not yet until read.
        mark("environmental", "cabinTempHiTime"),
        mark("environmental", "cabinTempLoTime"),
        mark("environmental", "humidityHiTime"),
        mark("environmental", "humidityLoTime"),
        // The attitude control.
        oneOf("ascs", "attitudeControlSysAMode", kAttitudeModes),
        oneOf("ascs", "attitudeControlSysBMode", kAttitudeModes),
        between("ascs", "scannerHorizonLag", -kTurnDeg, kTurnDeg),
        between("ascs", "gyroError", -kTurnDeg, kTurnDeg),
        // The astronaut.
        anyNumber("medical", "astroPulse"),
        anyNumber("medical", "astroBreathRate"),
        anyNumber("medical", "astroBloodPressDiastole"),
        anyNumber("medical", "astroBloodPressSystole"),
        anyNumber("medical", "astroStressFactor"),
        // No astronaut makes oxygen: the roster takes no body whose resting metabolism is not
        // above zero, and a mission before its astronaut is set up holds 0.
        notBelow("medical", "astroMetabolicRate", 0),
        // A measurement's count: 30 s down to 0, where it stops (files of earlier releases hold
        // it a step below); only a count above 0 runs.
        anyNumber("medical", "bloodTimer"),
    });
    each(rules, {"dcStatus", "isolStatus", "normInvStatus", "acStatus", "fansInvStatus", "stbyInvStatus",
                 "ascsInvStatus", "programmerStatus"},
         [](std::string_view a) { return oneOf("electrical", a, kGoWords); });
    each(rules, {"dcBusVolts", "mainBattVolts", "dcVolts", "stbyBattVolts", "stbyBusVolts", "isolBattVolts",
                 "isolBusVolts", "ascsBusAcVolts", "acVolts", "fansBusAcVolts"},
         [](std::string_view a) { return anyNumber("electrical", a); });
    each(rules, {"dcAmps", "dcAmpsHi", "dcAmpsLo"},
         [](std::string_view a) { return anyNumber("electrical", a); });
    each(rules, {"o2RegulationStatus", "cabinPressureStatus"},
         [](std::string_view a) { return oneOf("environmental", a, kGoWords); });
    each(rules, {"o2PriQuan", "o2SecQuan", "coolantQuan", "o2PriQuanTerm", "o2SecQuanTerm"},
         [](std::string_view a) { return anyNumber("environmental", a); });
    each(rules, {"cabinTemp", "cabinTempHi", "cabinTempLo", "suitTemp"},
         [](std::string_view a) { return anyNumber("environmental", a); });
    each(rules, {"atmosphericPress", "cabinPress", "suitPress"},
         [](std::string_view a) { return anyNumber("environmental", a); });
    // Rates and factors of the cabin's heat and flows, and its day-night swing per step.
    each(rules, {"o2rate", "coolingRateSuitDifferential", "prevCoolingRateSuitDifferential", "prevCoolantRate",
                 "leakRate", "externalHeatInput"},
         [](std::string_view a) { return anyNumber("environmental", a); });
    // The cabin step sums these into its temperature every step, and the suit reads the cabin's
    // before its limits: the heats of the electrical loads and of the body, and the cooling (the
    // knob's steps from where an exhausted tank stopped it go either side of 0), each within the
    // most the cabin model takes; the fans' share of the cooling and the excess flow's cut, from
    // none to all of it; the day-night drift (some thousandths of a degree a step), at most a
    // degree a step.
    rules.push_back(between("environmental", "electricalHeatInput", 0, globals::kMostCabinHeat));
    rules.push_back(between("medical", "astroHeatInput", 0, globals::kMostCabinHeat));
    rules.push_back(between("environmental", "coolingRate", -globals::kMostCabinHeat, globals::kMostCabinHeat));
    rules.push_back(between("environmental", "fanCoolingFactor", 0, 1));
    rules.push_back(between("environmental", "excessCoolantFlowFactor", 0, 1));
    rules.push_back(between("environmental", "cabinTempDayNightOffset", -1, 1));
    // Coolant drawn per second, summed into the tank every step: the knob's fastest is some
    // 0.00075, and a tank of 17.7 would empty at this limit in 18 s. Never negative: the knob
    // sets it from its positions 0 to 11, an empty tank stops it.
    rules.push_back(between("environmental", "coolantRate", 0, 1));
    each(rules, {"ascsStatus", "sysAStatus", "sysBStatus"},
         [](std::string_view a) { return oneOf("ascs", a, kGoWords); });
    each(rules, {"manFuelQuan", "autoFuelQuan", "manFuelQuanTerm", "autoFuelQuanTerm"},
         [](std::string_view a) { return anyNumber("ascs", a); });
    // The gyros fold where they are stepped; the attitude step folds any reading, as files of
    // earlier releases may hold one a drift step past its fold.
    each(rules, {"gyroPitch", "gyroYaw", "gyroRoll"},
         [](std::string_view a) { return anyNumber("ascs", a); });
}

void vehicleRules(std::vector<ValueRule>& rules) {
    constexpr std::string_view v = "vehicleState";
    rules.insert(rules.end(), {
        oneOf(v, "trajectoryState", globals::wordTexts<globals::FlightPhase>()),
        oneOf(v, "localVerticalEvent", {"off", "start", "done"}),
        // The air's density as the steps work it out (0.5 at sea level).
        notBelow(v, "Rho", 0),
        notBelow(v, "altitude", kLowestM),
        notBelow(v, "altitudePrev", kLowestM),
        // The orbit step divides by 1 + e cos(angle): a closed orbit's eccentricity, below 1.
        between(v, "orbitalEcc", 0, std::nextafter(1.0, 0.0)),
        notBelow(v, "period", 0),
        between(v, "orbitalPasses", 0, kMostCount),
        between(v, "retroCount", 0, 3),
        // The second of the abort's last tower jettison try; the lowest integer for none yet.
        between(v, "towerJettisonTrySecond", std::numeric_limits<std::int32_t>::min(), kLatestSecond),
        // The highest the vehicle has been this flight.
        notBelow(v, "highestAltitude", 0),
    });
    each(rules, {"apogee", "perigee", "currOrbitalRadius", "orbitalSemiLatus", "orbitalInclination", "latitude",
                 "longitude", "fallDragArea"},
         [v](std::string_view a) { return anyNumber(v, a); });
    each(rules, {"range", "rangePrev", "vehicleXloc", "vehicleYloc", "vehicleZloc", "vehicleYlocPrev",
                 "vehicleZlocPrev", "landingBounce"},
         [v](std::string_view a) { return anyNumber(v, a); });
    each(rules, {"velocity", "velocityX", "velocityXPrev", "velocityY", "velocityYPrev", "apogeeVelocity",
                 "perigeeVelocity", "deltaV"},
         [v](std::string_view a) { return anyNumber(v, a); });
    each(rules, {"accelerationX", "accelerationXPrev", "accelerationY", "accelerationYPrev", "accelerationTerminal"},
         [v](std::string_view a) { return anyNumber(v, a); });
    rules.push_back(anyNumber(v, "acceleration"));
    each(rules, {"currOrbitalAngle", "orbitalDeltaAngle", "orbitalPitchRate", "orbitalPitchRateConstant",
                 "earthRotationalOffset", "pitch", "yaw", "roll", "scannerPitch", "maxReentryAttitudeError",
                 "reentryAmplitude", "localVerticalIncrement", "localVerticalPosition"},
         [v](std::string_view a) { return anyNumber(v, a); });
    each(rules, {"pitchRate", "yawRate", "rollRate", "pitchThrust", "yawThrust", "rollThrust"},
         [v](std::string_view a) { return anyNumber(v, a); });
    each(rules, {"orbitalVelocityFactor", "reentryAmplitudeFactor"},
         [v](std::string_view a) { return anyNumber(v, a); });
    // The flames' and the glow's frame countdown.
    rules.push_back(between(v, "ignitionUpdateRate", -kLargestFigure, kLongestWaitS));
    // The local-vertical alignment's orientations, while the flight holds them, and the local
    // horizon the scanners read.
    for (std::string_view a :
         {"localVerticalStartW", "localVerticalStartX", "localVerticalStartY", "localVerticalStartZ",
          "localVerticalWindowStartW", "localVerticalWindowStartX", "localVerticalWindowStartY",
          "localVerticalWindowStartZ", "localVerticalPeriscopeStartW", "localVerticalPeriscopeStartX",
          "localVerticalPeriscopeStartY", "localVerticalPeriscopeStartZ", "localVerticalFinalW",
          "localVerticalFinalX", "localVerticalFinalY", "localVerticalFinalZ", "localVerticalWindowFinalW",
          "localVerticalWindowFinalX", "localVerticalWindowFinalY", "localVerticalWindowFinalZ",
          "localVerticalPeriscopeFinalW", "localVerticalPeriscopeFinalX", "localVerticalPeriscopeFinalY",
          "localVerticalPeriscopeFinalZ", "horizonRefW", "horizonRefX", "horizonRefY", "horizonRefZ"}) {
        rules.push_back(between(v, a, -kUnitPart, kUnitPart));
    }
}

void reportRules(std::vector<ValueRule>& rules) {
    constexpr std::string_view r = "reportData";
    // The timed failures' seconds (set or struck, or not yet) and the report's marks are
    // mission seconds.
    for (const SectionField& field : failuresTable(FailureSeconds::struck).fields) {
        if (std::holds_alternative<std::int32_t*>(field.target)) rules.push_back(mark("failures", field.attribute));
    }
    // The value the failure times hold for "not yet"; a file without it holds 0 for it.
    rules.push_back(between("failures", "notYetMark", globals::kNotYet, globals::kNotYet));
    each(rules, {"abortTime", "becoTime", "secoTime", "jettTowerTime", "sepCapsuleTime", "retroSeqTime",
                 "retro1Time", "retro2Time", "retro3Time", "retroJettTime", "ascs05GTime", "drogueTime",
                 "snorkelTime", "mainTime", "landingBagTime", "rescueAidsTime", "reserveTime", "peakTime",
                 "splashdownTime", "beaconTime", "retro1TurnTime", "retro2TurnTime", "retro3TurnTime"},
         [r](std::string_view a) { return mark(r, a); });
    // The value the file's marks hold for "not yet"; a file without it holds 0 for it.
    rules.push_back(between(r, "notYetMark", globals::kNotYet, globals::kNotYet));
    // The drift test's second back within limits, and the seconds the beacon was seen in each
    // pass: not yet until made.
    each(rules, {"driftTestTime", "beaconTrackingTimes(0)", "beaconTrackingTimes(1)", "beaconTrackingTimes(2)"},
         [r](std::string_view a) { return mark(r, a); });
    // The orbit's period is as long as the path the cut-off left; no step counts with it.
    rules.push_back(notBelow(r, "initialPeriod", 0));
    each(rules, {"abortAltitude", "becoAltitude", "secoAltitude", "jettTowerAltitude", "sepCapsuleAltitude",
                 "drogueAltitude", "snorkelAltitude", "mainAltitude", "reserveAltitude", "landingBagAltitude",
                 "peakAltitude", "boosterPitchFailureAltitude", "boosterRollFailureAltitude",
                 "singleEngineBoosterFailureAltitude"},
         [r](std::string_view a) { return notBelow(r, a, kLowestM); });
    each(rules, {"initialApogee", "initialPerigee"},
         [r](std::string_view a) { return anyNumber(r, a); });
    each(rules, {"abortRange", "becoRange", "secoRange", "jettTowerRange", "sepCapsuleRange", "peakRange",
                 "landingError"},
         [r](std::string_view a) { return anyNumber(r, a); });
    each(rules, {"abortVelocity", "becoVelocity", "secoVelocity", "jettTowerVelocity", "sepCapsuleVelocity",
                 "peakVelocity", "splashdownVelocity", "initialApogeeVelocity", "initialPerigeeVelocity"},
         [r](std::string_view a) { return anyNumber(r, a); });
    each(rules, {"accelerationDescentMax", "accelerationDescentMin", "accelerationMax", "accelerationMin"},
         [r](std::string_view a) { return anyNumber(r, a); });
    each(rules, {"abortPitch", "abortRoll", "beaconDeployAttitude(0)", "beaconDeployAttitude(1)",
                 "beaconDeployAttitude(2)", "driftInitialPitch", "driftInitialRoll", "driftInitialYaw",
                 "driftTestMaxPitch", "driftTestMaxYaw", "driftTestMaxRoll", "fbwTestMaxPitch", "fbwTestMaxYaw",
                 "fbwTestMaxRoll", "rscsTestMaxPitch", "rscsTestMaxYaw", "rscsTestMaxRoll", "mpTestMaxPitch",
                 "mpTestMaxYaw", "mpTestMaxRoll", "boosterPitchFailurePitch", "retro1AttP", "retro2AttP", "retro3AttP", "retro1AttY",
                 "retro2AttY", "retro3AttY", "retro1AttR", "retro2AttR", "retro3AttR"},
         [r](std::string_view a) { return between(r, a, -kTurnDeg, kTurnDeg); });
    each(rules, {"abortPitchRate", "abortRollRate", "boosterPitchFailurePitchRate", "boosterRollFailureRollRate"},
         [r](std::string_view a) { return anyNumber(r, a); });
    each(rules, {"fbwTestCorrectModePct", "rscsTestCorrectModePct", "mpTestCorrectModePct"},
         [r](std::string_view a) { return between(r, a, 0, 100); });
    rules.insert(rules.end(), {
        oneOf(r, "driftTestSysAMode", kAttitudeModes),
        oneOf(r, "driftTestSysBMode", kAttitudeModes),
        // Texts the report shows as they were made: the date and time of the launch, the
        // impact region and the landing zone and area of the mode's files.
        anyText(r, "launchDate"),
        anyText(r, "launchTime"),
        anyText(r, "impact"),
        anyText(r, "landingZone"),
        anyText(r, "landingArea"),
    });
}

void listRules(std::vector<ValueRule>& rules) {
    rules.insert(rules.end(), {
        // The event table: names of the mission's event files, their state, and seconds of
        // the mission; a row the flight disabled (an abort, an experiment dropped) keeps its
        // own time.
        anyText("event", "name"),
        oneOf("event", "status", {"go", "nogo", ""}),
        between("event", "time", eventMethods::kDisabledTime, kLatestSecond),
        between("eventList", "eventCount", 0, kMostCount),
        // The recovery: the next zone counted from 0, the zones' seconds.
        between("recovery", "recoZoneIndex", 0, kMostCount),
        seconds("recoveryZoneTimes", "recoTime"),
        // The experiments: the attitude test's kind and samples, the tracking and
        // blood-pressure reports' seconds and readings.
        flag("attitudeTests", "attTestOn"),
        // The drift test runs untyped while the capsule drifts, until its recovery part.
        oneOf("attitudeTests", "attTestType", {"fbw", "rscs", "mp", "drift", ""}),
        flag("BeaconTracking", "BeaconTrackingOn"),
        between("data", "attTestPitch", -kTurnDeg, kTurnDeg),
        between("data", "attTestYaw", -kTurnDeg, kTurnDeg),
        between("data", "attTestRoll", -kTurnDeg, kTurnDeg),
        oneOf("data", "attTestAMode", kAttitudeModes),
        oneOf("data", "attTestBMode", kAttitudeModes),
        seconds("data", "objTrackingTimes"),
        seconds("data", "bloodPressReportTime"),
        anyNumber("data", "bloodPressReportSys"),
        anyNumber("data", "bloodPressReportDia"),
        between("bloodPressureTests", "bloodPressMinReports", 0, kMostCount),
        // The pending alarm requests.
        between("indicators", "alarmCnt", 0, kMostCount),
    });
}

void taskRules(std::vector<ValueRule>& rules) {
    constexpr std::string_view c = "currentProperties";
    // The timed tasks under way: which run, and each one's fields.
    each(rules, {"barostatsTask", "parachuteTask", "retrofireTask", "retroAttitudeCheckTask", "fuelDumpTask",
                 "beaconFlashTask", "objectScanTask", "periscopeTask", "gyroCageTask", "explosionTask",
                 "barostats.drogueDone", "barostats.snorkelDone", "barostats.mainDone", "barostats.landingEvaluated",
                 "parachute.Stop", "parachute.drogueDone", "parachute.mainReefedDone", "parachute.mainDone",
                 "parachute.landingBagDone", "parachute.reserveDone", "parachute.reserveReefedDone",
                 "retrofire.retro1Attempt", "retrofire.retro2Attempt", "retrofire.retro3Attempt", "retrofire.Stop",
                 "retrofire.flameOn(1)", "retrofire.flameOn(2)", "retrofire.flameOn(3)",
                 "retroAttitudeCheck.attitudeGo", "retroAttitudeCheck.stop", "retroAttitudeCheck.viaSwitch",
                 "fuelDump.manDumpDone", "fuelDump.autoDumpDone", "periscope.soundPlayed", "periscope.Done",
                 "gyroCage.pDone", "gyroCage.yDone", "gyroCage.rDone"},
         [c](std::string_view a) { return flag(c, a); });
    // Countdowns in seconds to a task's next step, and the periods they start again from: a
    // count at or below 0 is due at once, and none is longer than the longest wait.
    each(rules, {"parachute.parachuteUpdateRate", "parachute.SwayRate", "retrofire.ignitionUpdateRate",
                 "beaconFlash.BlinkRate", "beaconFlash.resetBlinkRate", "periscope.periscopeUpdateRate",
                 "periscope.resetPeriscopeUpdateRate", "explosion.Lifetime"},
         [c](std::string_view a) { return between(c, a, -kLargestFigure, kLongestWaitS); });
    // The spoken checklist: the list it reads, its item and the seconds left of its wait.
    each(rules, {"checklistTask", "checklist.ChecklistActive", "checklist.Waiting"},
         [c](std::string_view a) { return flag(c, a); });
    rules.insert(rules.end(), {
        oneOf(c, "checklist.listFile",
              {"", eventMethods::kPreLaunchChecklistFile, eventMethods::kEntryChecklistFile}),
        between(c, "checklist.CurrentItemIndex", 0, kMostCount),
        between(c, "checklist.CurrentTimeout", -kLargestFigure, kLongestWaitS),
    });
    rules.insert(rules.end(), {
        // The canopy part the sway step centres: none, or the drogue's or a main's slot.
        between(c, "parachute.swayObject", 0, 99),
        between(c, "retrofire.retroFailureCount", 0, 3),
        seconds(c, "retrofire.retrofireTime"),
        anyNumber(c, "retrofire.accuracy"),
        between(c, "objectScan.objectIndex", 0, kMostCount),
        oneOf(c, "periscope.position", {"extend", "retract", ""}),
        anyNumber(c, "gyroCage.pDelta"),
        anyNumber(c, "gyroCage.yDelta"),
        anyNumber(c, "gyroCage.rDelta"),
        // The reason the destruction ends the flight for (none when only the booster goes),
        // and the fireball's stage (2 made, 1 growing, 0 done).
        oneOf(c, "explosion.Reason", endReasonWords()),
        between(c, "explosion.State", 0, 2),
    });
}

void sceneRules(std::vector<ValueRule>& rules) {
    rules.insert(rules.end(), {
        // The 3D scene's scale: full size on the pad, a tenth in orbit.
        between("zno3dObjects", "vectorScaleFactor", 0, 1),
        flag("zno3dObjects", "skyDone"),
        // The path indicator globe's turn by the clock panel's knobs, in degrees.
        anyNumber("zno3dObjects", "epiX"),
        anyNumber("zno3dObjects", "epiY"),
        anyNumber("zno3dObjects", "epiZ"),
        // The external camera: which way it looks (0 to 5) and its distance in steps.
        between("externalView", "externalViewCameraDirection", 0, 5),
        between("externalView", "externalViewCameraOffset", -kMostCount, kMostCount),
        anyNumber("externalView", "externalViewCameraXOffset"),
        anyNumber("externalView", "externalViewCameraYOffset"),
        anyNumber("externalView", "externalViewCameraZOffset"),
        flag("periscopeView", "periscopeRetracted"),
        oneOf("periscopeView", "retractScopeStatus", kGoWords),
        flag("spacecraft3dObject", "jettisoned"),
        flag("spacecraft3dObject", "ignoreOrientation"),
        flag("chopper", "chopperHold"),
        // How many part records are restored, from slot 1 on: at most the table's last slot.
        between("spacecraft3dObjects", "count", 0, zno3DGlobals::kLastPartSlot),
        // A released part's life, counted down by the step as it drifts: the longest is 1200 s
        // (the sustainer left in orbit), a spent one holds what the last step left below 0.
        between("spacecraft3dObject", "lifetime", -kLargestFigure, kDayS),
        anyNumber("spacecraft3dObject", "pitchRate"),
        anyNumber("spacecraft3dObject", "yawRate"),
        anyNumber("spacecraft3dObject", "rollRate"),
        anyNumber("pad", "padOffset"),
        oneOf("chopper", "chopperStatus", {"", "climb", "descend", "level", "hold", "final", "hover"}),
        anyNumber("chopper", "chopperOffset"),
        anyNumber("dyeMarker", "scale"),
        // In any element of the scene: whether it shows, which of its shapes, where it stands
        // and how it is turned, how fast a part moves.
        flag("", "visible"),
        between("", "shape", 0, 99),
    });
    for (std::string_view a : {"orientationW", "orientationX", "orientationY", "orientationZ", "jettAngleW",
                               "jettAngleX", "jettAngleY", "jettAngleZ"}) {
        rules.push_back(between("", a, -kUnitPart, kUnitPart));
    }
    for (std::string_view a : {"positionX", "positionY", "positionZ", "offsetX", "offsetY", "offsetZ"}) {
        rules.push_back(anyNumber("", a));
    }
    // How fast a released part or the chopper moves, m/s, summed into its place every step: the
    // parts are thrown off at tens of metres a second, the chopper flies at 13.
    for (std::string_view a : {"velX", "velY", "velZ"}) rules.push_back(between("", a, -kFastestPartMS, kFastestPartMS));
}

// The panels' switch positions and push counts, and the lights' words; a flag of any section
// table is true or false.
void tableRules(std::vector<ValueRule>& rules) {
    for (const zenora::PanelProperty& p : zenora::savedPanelProperties(zenora::PanelPropertyGroup::switchPosition)) {
        rules.push_back(between("switches", p.attribute, 0, kMostCount));
    }
    for (const zenora::PanelProperty& p : zenora::savedPanelProperties(zenora::PanelPropertyGroup::indicator)) {
        if (p.kind() == zenora::PanelValueKind::text && p.attribute.ends_with("Status")) {
            rules.push_back(oneOf("indicators", p.attribute, kLampWords));
        }
    }
    rules.insert(rules.end(), {
        // The clock panel's retro time as it shows it, its globe's place and turn step, the
        // rate gauge's full scale in deg/s.
        anyText("indicators", "retroTimeInd"),
        anyNumber("indicators", "epiMovPos"),
        anyNumber("indicators", "epiInc"),
        between("indicators", "rateGaugeScale", 0, 100),
        // What a fuse at OFF took away, and where the manual retrofire fuse's last click left
        // it (-1 none, or its position 0 to 2).
        flag("switches", "retroSeqFailureAtFuseOff"),
        oneOf("switches", "telemetryStatusAtFuseOff", kGoWords),
        flag("switches", "fireRetroFailureAtFuseOff"),
        between("switches", "retroManFuseLastClick", -1, 2),
    });
    for (const SectionTable& table : stateSectionTables()) {
        for (const SectionField& field : table.fields) {
            if (std::holds_alternative<bool*>(field.target)) rules.push_back(flag(table.element, field.attribute));
        }
    }
}

std::vector<ValueRule> makeRules() {
    std::vector<ValueRule> rules;
    missionRules(rules);
    systemRules(rules);
    vehicleRules(rules);
    reportRules(rules);
    listRules(rules);
    taskRules(rules);
    sceneRules(rules);
    tableRules(rules);
    return rules;
}

using zenora::xml::XML2ToolkitGlobals::printableExcerpt;

// What a message quotes of a value: enough to find it in the file.
constexpr std::size_t kQuotedCharacters = 40;

[[noreturn]] void refuse(std::string_view problem, const XML2Element& element, std::string_view attribute,
                         std::string_view value) {
    throw BadValueException(std::string(problem) + ": " + std::string(attribute) + "=\"" + printableExcerpt(value, kQuotedCharacters) +
                            "\" in <" + printableExcerpt(element.getName(), kQuotedCharacters) + ">");
}

const std::string& valueOf(const XML2Element& element, std::string_view attribute) {
    return element.requireAttribute(attribute)->getValue();
}

// A limit as the file would write it: whole numbers in plain digits.
std::string limitText(double limit) {
    if (std::abs(limit) < 1e15 && limit == std::trunc(limit)) return zenora::formatInt(static_cast<long long>(limit));
    return zenora::formatDouble(limit);
}

std::string wordList(const std::vector<std::string_view>& words) {
    std::string allowed;
    for (std::string_view word : words) {
        allowed += (allowed.empty() ? "" : ", ") + (word.empty() ? std::string("\"\"") : std::string(word));
    }
    return allowed;
}

// The value against the attribute's row, when it has one.
void checkRule(const XML2Element& element, std::string_view attribute, std::string_view text) {
    const ValueRule* rule = valueRuleFor(element.getName(), attribute);
    if (rule == nullptr) return;
    if (const auto problem = ruleBroken(*rule, text)) refuse(*problem, element, attribute, text);
}

void checkTree(const XML2Element& element) {
    for (std::int32_t i = 1; i <= element.attributeCount(); ++i) {
        const auto attribute = element.getAttribute(i);
        const ValueRule* rule = valueRuleFor(element.getName(), attribute->getName());
        if (rule == nullptr) refuse("No rule for the value", element, attribute->getName(), attribute->getValue());
        if (const auto problem = ruleBroken(*rule, attribute->getValue())) {
            refuse(*problem, element, attribute->getName(), attribute->getValue());
        }
    }
    for (std::int32_t i = 1; i <= element.elementCount(); ++i) checkTree(*element.getElement(i));
}

}  // namespace

const std::vector<ValueRule>& valueRules() {
    static const std::vector<ValueRule> rules = makeRules();
    return rules;
}

const ValueRule* valueRuleFor(std::string_view element, std::string_view attribute) {
    // The rows of each attribute (its name in lower case), in the table's order: every save and
    // Open looks up each of some thousands of attributes.
    static const std::unordered_map<std::string, std::vector<const ValueRule*>> byAttribute = [] {
        std::unordered_map<std::string, std::vector<const ValueRule*>> rows;
        for (const ValueRule& rule : valueRules()) rows[zenora::asciiLower(rule.attribute)].push_back(&rule);
        return rows;
    }();
    const auto found = byAttribute.find(zenora::asciiLower(attribute));
    if (found == byAttribute.end()) return nullptr;
    const ValueRule* anyElement = nullptr;
    for (const ValueRule* rule : found->second) {
        if (zenora::equalsIgnoreCase(rule->element, element)) return rule;
        if (rule->element.empty() && anyElement == nullptr) anyElement = rule;
    }
    return anyElement;
}

std::optional<std::string> ruleBroken(const ValueRule& rule, std::string_view text) {
    switch (rule.kind) {
        case RuleKind::number: {
            const auto value = zenora::parseDouble(text);
            if (!value) return "Not a number";
            if (!std::isfinite(*value)) return "Not a finite number";
            if (rule.besides && *value == *rule.besides) return std::nullopt;
            if (*value < rule.lowest || *value > rule.highest) {
                return "Outside " + limitText(rule.lowest) + " to " + limitText(rule.highest) +
                       (rule.besides ? " and not " + limitText(*rule.besides) : "");
            }
            return std::nullopt;
        }
        case RuleKind::words:
            for (std::string_view word : rule.words) {
                if (zenora::equalsIgnoreCase(word, text)) return std::nullopt;
            }
            return "Not one of " + wordList(rule.words);
        case RuleKind::flag:
            if (zenora::parseBool(text)) return std::nullopt;
            return "Not true or false";
        case RuleKind::text:
            return std::nullopt;
        case RuleKind::randomPlace:
            if (zenora::parsePlace(text)) return std::nullopt;
            return "Not a seed and a count of draws (up to " + std::to_string(zenora::kMostDraws) + ")";
    }
    return std::nullopt;
}

void checkWrittenValues(const XML2Element& element) { checkTree(element); }

std::int32_t readInteger(const XML2Element& element, std::string_view attribute) {
    const std::string& text = valueOf(element, attribute);
    const auto value = zenora::parseInt(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        refuse("Not a 32-bit integer", element, attribute, text);
    }
    checkRule(element, attribute, text);
    return static_cast<std::int32_t>(*value);
}

double readDouble(const XML2Element& element, std::string_view attribute) {
    const std::string& text = valueOf(element, attribute);
    const auto value = zenora::parseDouble(text);
    if (!value) refuse("Not a number", element, attribute, text);
    if (!std::isfinite(*value)) refuse("Not a finite number", element, attribute, text);
    checkRule(element, attribute, text);
    return *value;
}

bool readBoolean(const XML2Element& element, std::string_view attribute) {
    const std::string& text = valueOf(element, attribute);
    const auto value = zenora::parseBool(text);
    if (!value) refuse("Not true or false", element, attribute, text);
    return *value;
}

std::string readText(const XML2Element& element, std::string_view attribute) {
    const std::string& text = valueOf(element, attribute);
    checkRule(element, attribute, text);
    return text;
}

}  // namespace missionSaveMethods
