#include "sim/mission/files/state_sections.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/events/retro_schedule.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/timed_failures.hpp"
#include "sim/state/weather_choice.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "xml/nodes.hpp"

namespace missionSaveMethods {

namespace g = globals;
namespace t = trajectoryMethods;
namespace a = attitudeMethods;
namespace r = reportMethods;

SectionTable missionTable() {
    return {"mission",
            {{"missionName", &g::missionName},
             {"mode", &g::SimulatorMode},
             {"simStartPoint", &g::simStartPoint},
             {"difficulty", &g::difficulty},
             {"currStartTime", &g::currStartTime},
             {"selectedNumAstro", &g::selectedNumAstro},
             {"autoFailure", &g::autoFailure}}};
}

SectionTable currentPropertiesTable() {
    return {"currentProperties",
            {{"currRetroTime", &g::currRetroTime},
             {"currPanel", &g::currPanel},
             {"currEventNum", &g::currEventNum},
             {"currTime", &g::currTime},
             // Carried: the time of day the clock panel shows is the mission time plus this.
             {"launchTimeOffset", &g::launchTimeOffset},
             // The booster tracking experiment under way; a file without it has none.
             {"boosterTrackingOn", &experimentMethods::boosterTrackingOn, true},
             // Why the flight ended or is ending (a vehicle destroyed, its fireball under way);
             // empty for a flight that goes on or ended normally.
             {"endMissionReason", &g::endMissionReason, true}}};
}

SectionTable spacecraftTable() {
    return {"spacecraft",
            {{"capsuleName", &t::capsuleName},
             {"capsuleNumber", &t::capsuleNumber},
             {"capsuleConfig", &t::capsuleConfig},
             {"capsuleMass", &t::capsuleMass},
             {"towerMass", &t::towerMass},
             {"booster", &r::booster},
             {"boosterThrust", &t::boosterThrust},
             {"boosterThrustIncrease", &t::boosterThrustIncrease},
             {"boosterCutoffTime", &t::boosterCutoffTime},
             {"boosterEmptyMass", &t::boosterEmptyMass},
             {"boosterFuelRate", &t::BoosterFuelRate},
             {"boosterEngineStatus", &t::boosterEngineStatus},
             {"sustainerThrust", &t::sustainerThrust},
             {"sustainerThrustIncrease", &t::sustainerThrustIncrease},
             {"sustainerCutoffTime", &t::sustainerCutoffTime},
             {"sustainerEmptyMass", &t::sustainerEmptyMass},
             {"sustainerFuelRate", &t::sustainerFuelRate},
             {"VehicleCd", &t::vehicleCd},
             {"VehicleArea", &t::vehicleArea},
             {"VehicleFuelMass", &t::vehicleFuelMass},
             {"VehicleFuelRate", &t::vehicleFuelRate},
             {"VehicleMass", &t::vehicleMass}}};
}

namespace {

// "ascsFailureSetTime" and the like, in the rows' order; kept for the program's life, as the
// rows name them.
std::string_view setTimeAttribute(const g::TimedFailure& failure) {
    static const std::array<std::string, 14> names = [] {
        std::array<std::string, 14> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::string(g::timedFailures()[i].name) + "SetTime";
        return out;
    }();
    return names[static_cast<std::size_t>(&failure - g::timedFailures().data())];
}

}  // namespace

SectionTable failuresTable(FailureSeconds seconds) {
    SectionTable table{"failures",
            {{"ascsFailure", &g::ascsFailure},
             {"ascsFailureTime", &g::ascsFailureTime},
             {"programmerFailure", &g::programmerFailure},
             {"programmerFailureTime", &g::programmerFailureTime},
             {"mainDCFailure", &g::mainDCFailure},
             {"mainDCFailureTime", &g::mainDCFailureTime},
             {"isolatedDCFailure", &g::isolatedDCFailure},
             {"isolatedDCFailureTime", &g::isolatedDCFailureTime},
             {"mainACInverterFailure", &g::mainACInverterFailure},
             {"mainACInverterFailureTime", &g::mainACInverterFailureTime},
             {"stbyACInverterFailure", &g::stbyACInverterFailure},
             {"stbyACInverterFailureTime", &g::stbyACInverterFailureTime},
             {"cabinPressureFailure", &g::cabinPressureFailure},
             {"cabinPressureFailureTime", &g::cabinPressureFailureTime},
             {"o2RegulationFailure", &g::o2RegulationFailure},
             {"o2RegulationFailureTime", &g::o2RegulationFailureTime},
             {"sysAFailure", &g::sysAFailure},
             {"sysAFailureTime", &g::sysAFailureTime},
             {"sysBFailure", &g::sysBFailure},
             {"sysBFailureTime", &g::sysBFailureTime},
             {"telemetryFailure", &g::telemetryFailure},
             {"telemetryFailureTime", &g::telemetryFailureTime},
             {"boosterRollProgramFailure", &g::boosterRollProgramFailure},
             {"boosterRollProgramFailureTime", &g::boosterRollProgramFailureTime},
             {"boosterRollProgramFailureHappened", &g::boosterRollProgramFailureHappened, true},
             {"boosterPitchProgramFailure", &g::boosterPitchProgramFailure},
             {"boosterPitchProgramFailureTime", &g::boosterPitchProgramFailureTime},
             {"boosterPitchProgramFailureHappened", &g::boosterPitchProgramFailureHappened, true},
             {"singleEngineBoosterFailure", &g::singleEngineBoosterFailure},
             {"singleEngineBoosterFailureTime", &g::singleEngineBoosterFailureTime},
             {"singleEngineBoosterFailureHappened", &g::singleEngineBoosterFailureHappened, true},
             {"jettTowerFailure", &g::jettTowerFailure},
             {"sepCapsuleFailure", &g::sepCapsuleFailure},
             {"retroSeqFailure", &g::retroSeqFailure},
             {"fireRetroFailure", &g::fireRetroFailure},
             {"retro1Failure", &g::retro1Failure},
             {"retro2Failure", &g::retro2Failure},
             {"retro3Failure", &g::retro3Failure},
             {"ascs05gFailure", &g::ascs05gFailure},
             {"retroJettFailure", &g::retroJettFailure},
             {"drogueFailure", &g::drogueFailure},
             {"mainFailure", &g::mainFailure},
             {"reserveFailure", &g::reserveFailure},
             {"landingBagFailure", &g::landingBagFailure},
             {"rescueAidsFailure", &g::rescueAidsFailure}}};
    if (seconds == FailureSeconds::set) {
        // The set-up's seconds under the failures' time attributes; it has no flight, so nothing
        // has happened.
        for (SectionField& field : table.fields) {
            for (const g::TimedFailure& failure : g::timedFailures()) {
                if (field.target == FieldTarget(failure.struckTime)) field.target = failure.setTime;
            }
        }
        std::erase_if(table.fields, [](const SectionField& field) { return field.attribute.ends_with("Happened"); });
        return table;
    }
    // A saved mission's flight keeps the seconds set beside those struck; a file written without
    // them takes them from its flight (keepSetSecondsOfOlderFlight).
    for (const g::TimedFailure& failure : g::timedFailures()) {
        table.fields.push_back({setTimeAttribute(failure), failure.setTime, true});
    }
    return table;
}

SectionTable recordingTable() {
    return {"recording",
            {{"enableDataRecording", &g::enableDataRecording},
             {"longitudeDataRec", &g::longitudeDataRec},
             {"latitudeDataRec", &g::latitudeDataRec},
             {"altitudeDataRec", &g::altitudeDataRec},
             {"rangeDataRec", &g::rangeDataRec},
             {"velocityDataRec", &g::velocityDataRec},
             {"accelerationDataRec", &g::accelerationDataRec},
             {"rollDataRec", &g::rollDataRec},
             {"rollRateDataRec", &g::rollRateDataRec},
             {"yawDataRec", &g::yawDataRec},
             {"yawRateDataRec", &g::yawRateDataRec},
             {"pitchDataRec", &g::pitchDataRec},
             {"pitchRateDataRec", &g::pitchRateDataRec},
             {"manFuelQuanDataRec", &g::manFuelQuanDataRec},
             {"autoFuelQuanDataRec", &g::autoFuelQuanDataRec},
             {"cabinPressDataRec", &g::cabinPressDataRec},
             {"cabinTempDataRec", &g::cabinTempDataRec},
             {"o2PriQuanDataRec", &g::o2PriQuanDataRec},
             {"o2SecQuanDataRec", &g::o2SecQuanDataRec},
             {"coolantQuanDataRec", &g::coolantQuanDataRec},
             {"humidityDataRec", &g::humidityDataRec},
             {"astroPulseDataRec", &g::astroPulseDataRec},
             {"astroBreathRateDataRec", &g::astroBreathRateDataRec},
             {"astroBloodPressureDataRec", &g::astroBloodPressureDataRec},
             {"dcampsDataRec", &g::dcampsDataRec},
             {"dcvoltsDataRec", &g::dcvoltsDataRec},
             {"stbybusVoltsDataRec", &g::stbybusVoltsDataRec},
             {"isolBusVoltsDataRec", &g::isolBusVoltsDataRec},
             {"ascsAcBusDataRec", &g::ascsAcBusDataRec},
             {"fansAcBusDataRec", &g::fansAcBusDataRec},
             {"eventDataRec", &g::eventDataRec},
             {"attitudeControlModeDataRec", &g::attitudeControlModeDataRec}}};
}

SectionTable electricalTable() {
    return {"electrical",
            {{"dcStatus", &g::dcStatus},
             {"dcBusVolts", &g::dcBusVolts},
             {"dcAmps", &g::dcAmps},
             {"dcAmpsHi", &g::dcAmpsHi},
             {"dcAmpsLo", &g::dcAmpsLo},
             {"dcAmpsHiTime", &g::dcAmpsHiTime},
             {"dcAmpsLoTime", &g::dcAmpsLoTime},
             {"mainBattVolts", &g::mainBattVolts},
             {"dcVolts", &g::dcVolts},
             {"stbyBattVolts", &g::stbyBattVolts},
             {"stbyBusVolts", &g::stbyBusVolts},
             {"isolBattVolts", &g::isolBattVolts},
             {"isolBusVolts", &g::isolBusVolts},
             {"ascsBusAcVolts", &g::ascsBusAcVolts},
             {"acVolts", &g::acVolts},
             {"fansBusAcVolts", &g::fansBusAcVolts},
             {"isolStatus", &g::isolStatus},
             {"normInvStatus", &g::normInvStatus},
             {"acStatus", &g::acStatus},
             {"fansInvStatus", &g::fansInvStatus},
             {"stbyInvStatus", &g::stbyInvStatus},
             {"ascsInvStatus", &g::ascsInvStatus},
             {"programmerStatus", &g::programmerStatus},
             // A blood-pressure measurement's load counted in the power; a file without it has
             // none counted.
             {"bloodPressureLoadCounted", &powerMethods::bloodPressureLoadCounted, true}}};
}

SectionTable environmentalTable() {
    return {"environmental",
            {{"o2Flow", &g::o2Flow},
             {"o2RegulationStatus", &g::o2RegulationStatus},
             {"cabinPressureStatus", &g::cabinPressureStatus},
             {"o2PriQuan", &g::o2PriQuan},
             {"o2SecQuan", &g::o2SecQuan},
             {"o2rate", &g::o2Rate},
             {"coolantQuan", &g::coolantQuan},
             {"coolingRate", &ecsMethods::coolingRate},
             {"coolingRateSuitDifferential", &ecsMethods::coolingRateSuitDifferential},
             {"prevCoolingRateSuitDifferential", &ecsMethods::prevCoolingRateSuitDifferential},
             {"prevCoolantRate", &ecsMethods::prevCoolantRate},
             {"fanCoolingFactor", &ecsMethods::fanCoolingFactor},
             {"excessCoolantFlowFactor", &ecsMethods::excessCoolantFlowFactor},
             {"leakRate", &ecsMethods::leakRate},
             {"cabinTemp", &ecsMethods::cabinTemp},
             {"cabinTempDayNightOffset", &g::cabinTempDayNightOffset},
             {"cabinTempHi", &g::cabinTempHi},
             {"cabinTempLo", &g::cabinTempLo},
             {"cabinTempHiTime", &g::cabinTempHiTime},
             {"cabinTempLoTime", &g::cabinTempLoTime},
             {"suitTemp", &ecsMethods::suitTemp},
             {"atmosphericPress", &g::atmosphericPress},
             {"cabinPress", &ecsMethods::cabinPress},
             {"suitPress", &ecsMethods::suitPress},
             {"humidity", &ecsMethods::humidity},
             {"humidityHi", &g::humidityHi},
             {"humidityLo", &g::humidityLo},
             {"humidityHiTime", &g::humidityHiTime},
             {"humidityLoTime", &g::humidityLoTime},
             // The coolant the knob draws, the oxygen left when the snorkel opened and the heat
             // loads the cabin takes every step; a file written without them opens with the
             // values the program stands at.
             {"coolantRate", &ecsMethods::coolantRate, true},
             {"o2PriQuanTerm", &g::o2PriQuanTerm, true},
             {"o2SecQuanTerm", &g::o2SecQuanTerm, true},
             {"externalHeatInput", &g::externalHeatInput, true},
             {"electricalHeatInput", &g::electricalHeatInput, true},
             // What each pulled cabin leak handle added to the leak rate, taken back out when
             // it is pushed; a file without them has neither handle's share.
             {"decompressLeakShare", &ecsMethods::decompressLeakShare, true},
             {"repressLeakShare", &ecsMethods::repressLeakShare, true}}};
}

SectionTable communicationTable() {
    return {"communication",
            {{"commStatus", &commMethods::commStatus},
             {"stationAcquired", &commMethods::stationAcquired},
             {"commInRange", &commMethods::commInRange},
             {"commFreq", &commMethods::commFreq},
             {"telemetryStatus", &g::telemetryStatus},
             {"beaconsOn", &g::beaconsOn},
             // The astronaut's roger not yet taken by the spoken checklist; a file without it
             // has none.
             {"rogerFlag", &commMethods::rogerFlag, true}}};
}

namespace {

// "sysAJetFiring(0)" .. "sysAJetFiring(11)" and "sysBJetFiring(0)" .. "sysBJetFiring(5)", in
// the order of the jet tables; kept for the program's life, as the rows name them.
std::string_view jetFiringAttribute(char system, std::size_t jet) {
    static const std::array<std::string, a::sysAJetCount + a::sysBJetCount> names = [] {
        std::array<std::string, a::sysAJetCount + a::sysBJetCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const bool sysA = i < a::sysAJetCount;
            out[i] = std::string(sysA ? "sysAJetFiring(" : "sysBJetFiring(") +
                     std::to_string(sysA ? i : i - a::sysAJetCount) + ")";
        }
        return out;
    }();
    return names[system == 'A' ? jet : a::sysAJetCount + jet];
}

// Whether each retro rocket was lit on the booster, rockets 1 to 3.
constexpr std::string_view kRetroOnBooster[3] = {"retro1OnBooster", "retro2OnBooster", "retro3OnBooster"};
// The second each retro rocket's turn came in the retrofire, rockets 1 to 3.
constexpr std::string_view kRetroTurnTime[3] = {"retro1TurnTime", "retro2TurnTime", "retro3TurnTime"};

}  // namespace

SectionTable ascsTable() {
    SectionTable table{"ascs",
            {{"ascsStatus", &g::ascsStatus},
             {"attitudeControlSysAMode", &g::attitudeControlSysAMode},
             {"attitudeControlSysBMode", &g::attitudeControlSysBMode},
             {"manFuelQuan", &g::manFuelQuan},
             {"autoFuelQuan", &g::autoFuelQuan},
             {"manFuelQuanTerm", &g::manFuelQuanTerm},
             {"autoFuelQuanTerm", &g::autoFuelQuanTerm},
             {"gyroError", &a::gyroError},
             {"gyroPitch", &a::gyroPitch},
             {"gyroYaw", &a::gyroYaw},
             {"gyroRoll", &a::gyroRoll},
             {"gyroPitchStop", &a::gyroPitchStop},
             {"gyroYawStop", &a::gyroYawStop},
             {"gyroRollStop", &a::gyroRollStop},
             {"pitchOrientationMode", &a::pitchOrientationMode},
             {"yawOrientationMode", &a::yawOrientationMode},
             {"rollOrientationMode", &a::rollOrientationMode},
             {"retroAttBypass", &g::retroAttBypass},
             {"hiTorqueMode", &a::hiTorqueMode},
             {"ignoreScanners", &a::ignoreScanners},
             // A file written without it opens with no lag (see loadASCS).
             {"scannerHorizonLag", &a::scannerHorizonLag, true},
             // A failed thruster system and each jet firing now (a jet fires from its "on" until
             // its "off", using fuel all the while); a file without them has both systems "go"
             // and no jet firing, as the program stands.
             {"sysAStatus", &g::sysAStatus, true},
             {"sysBStatus", &g::sysBStatus, true},
             // A system whose tank ran dry has shut every jet off, once; a file without them has
             // neither run dry.
             {"sysAEmpty", &a::sysAEmpty, true},
             {"sysBEmpty", &a::sysBEmpty, true}}};
    for (std::size_t jet = 0; jet < a::sysAJetCount; ++jet) {
        table.fields.push_back({jetFiringAttribute('A', jet), &a::sysAJetFiring[jet], true});
    }
    for (std::size_t jet = 0; jet < a::sysBJetCount; ++jet) {
        table.fields.push_back({jetFiringAttribute('B', jet), &a::sysBJetFiring[jet], true});
    }
    return table;
}

SectionTable medicalTable() {
    return {"medical",
            {{"astroPulse", &g::astroPulse},
             {"astroBreathRate", &g::astroBreathRate},
             {"astroBloodPressDiastole", &g::astroBloodPressDiastole},
             {"astroBloodPressSystole", &g::astroBloodPressSystole},
             // The stress the flight has put on the astronaut and the rates worked out from the
             // roster at the mission start (a file without them keeps the roster's, read when
             // the mission opens); the blood-pressure cuff's measurement under way goes on.
             {"astroStressFactor", &g::astroStressFactor, true},
             {"astroMetabolicRate", &g::astroMetabolicRate, true},
             {"astroHeatInput", &g::astroHeatInput, true},
             {"bloodTimer", &experimentMethods::bloodTimer, true}}};
}

SectionTable loopedSoundsTable() {
    return {"loopedSounds",
            {{"fanLoopSndRestore", &g::fanLoopSndRestore},
             {"sustainerLoopSndRestore", &t::sustainerLoopSndRestore},
             {"boosterLoopSndRestore", &t::boosterLoopSndRestore},
             {"thrustLoLoopSndRestore", &a::thrustLoLoopSndRestore},
             {"thrustHiLoopSndRestore", &a::thrustHiLoopSndRestore},
             {"airSndRestore", &t::airSndRestore},
             {"waterSndRestore", &g::waterSndRestore},
             {"alarmSndRestore", &g::alarmSndRestore},
             {"reentrySndRestore", &t::reentrySndRestore},
             {"retro1LoopSndRestore", &g::retro1LoopSndRestore},
             {"retro2LoopSndRestore", &g::retro2LoopSndRestore},
             {"retro3LoopSndRestore", &g::retro3LoopSndRestore},
             {"chopperSndRestore", &g::chopperSndRestore},
             {"commStaticBackgroundSndRestore", &g::commStaticBackgroundSndRestore},
             // The static at the edge of a station's range is restarted on Continue like the others.
             {"commStaticSndRestore", &g::commStaticSndRestore}}};
}

SectionTable vehicleStateTable() {
    return {"vehicleState",
            {{"trajectoryState", &t::trajectoryState},
             {"Rho", &t::Rho},
             {"accelerationY", &t::accelerationY},
             {"accelerationYPrev", &t::accelerationYPrev},
             {"accelerationX", &t::accelerationX},
             {"accelerationXPrev", &t::accelerationXPrev},
             {"acceleration", &t::acceleration},
             {"accelerationTerminal", &t::accelerationTerminal},
             {"apogee", &t::apogee},
             {"perigee", &t::perigee},
             {"apogeeVelocity", &t::apogeeVelocity},
             {"perigeeVelocity", &t::perigeeVelocity},
             {"period", &t::period},
             {"altitude", &t::altitude},
             {"altitudePrev", &t::altitudePrev},
             {"range", &t::rangeval},
             {"rangePrev", &t::rangePrev},
             {"velocityY", &t::velocityY},
             {"velocityYPrev", &t::velocityYPrev},
             {"velocityX", &t::velocityX},
             {"velocityXPrev", &t::velocityXPrev},
             {"velocity", &t::velocity},
             {"orbitGo", &t::orbitGo},
             {"currOrbitalAngle", &t::currOrbitalAngle},
             {"currOrbitalRadius", &t::currOrbitalRadius},
             {"orbitalEcc", &t::orbitalEcc},
             {"orbitalSemiLatus", &t::orbitalSemiLatus},
             {"orbitalDeltaAngle", &t::orbitalDeltaAngle},
             {"orbitalVelocityFactor", &t::orbitalVelocityFactor},
             {"orbitalPitchRate", &t::orbitalPitchRate},
             {"orbitalPitchRateConstant", &t::orbitalPitchRateConstant},
             {"orbitalPasses", &t::orbitalPasses},
             {"orbitalInclination", &t::orbitalInclination},
             {"earthRotationalOffset", &t::earthRotationalOffset},
             {"vehicleXloc", &t::vehicleXLoc},
             {"vehicleYloc", &t::vehicleYLoc},
             {"vehicleZloc", &t::vehicleZLoc},
             {"deltaV", &g::deltaV},
             {"vehicleYlocPrev", &t::vehicleYLocPrev},
             {"vehicleZlocPrev", &t::vehicleZLocPrev},
             {"longitude", &t::longitude},
             {"latitude", &t::latitude},
             {"landingBounce", &a::landingBounce},
             {"localVerticalEvent", &a::localVerticalEvent},
             {"localVerticalIncrement", &a::localVerticalIncrement},
             {"localVerticalPosition", &a::localVerticalPosition},
             {"reentryAmplitudeFactor", &t::reentryAmplitudeFactor},
             {"maxReentryAttitudeError", &t::maxReentryAttitudeError},
             {"reentryAmplitude", &a::reentryAmplitude},
             {"updateDynamics", &a::updateDynamics},
             {"pitch", &a::pitch},
             {"pitchRate", &a::pitchRate},
             {"pitchThrust", &a::pitchThrust},
             {"yaw", &a::yaw},
             {"yawRate", &a::yawRate},
             {"yawThrust", &a::yawThrust},
             {"roll", &a::roll},
             {"rollRate", &a::rollRate},
             {"rollThrust", &a::rollThrust},
             // A canopy filling toward its area goes on filling; a file written without it
             // opens with none in progress (see loadVehicleState).
             {"fallDragArea", &t::fallDragAreaM2, true},
             // What the flight has done that later steps read: the rockets burnt out, the
             // canopies that opened, the scanners' last pitch, re-entry's end and its glow, the
             // abort ascent's guards, a capsule that sank and a refused 0.05 g roll. A file
             // written without them opens with the values the program stands at.
             {"retroCount", &g::retroCount, true},
             {"drogueDeployOkay", &g::drogueDeployOkay, true},
             {"mainDeployOkay", &g::mainDeployOkay, true},
             {"scannerPitch", &a::scannerPitch, true},
             {"reentryEnd", &t::reentryEnd, true},
             {"reentrySndOn", &t::reentrySndOn, true},
             {"ignitionUpdateRate", &t::ignitionUpdateRate, true},
             {"abortApogeeRecorded", &t::abortApogeeRecorded, true},
             {"towerJettisonTrySecond", &t::towerJettisonTrySecond, true},
             {"highestAltitude", &t::highestAltitude, true},
             {"capsuleSank", &eventMethods::capsuleSank, true},
             {"ascs05gRefusalStressed", &eventMethods::ascs05gRefusalStressed, true},
             // The local horizon the scanners read: the last orbit step set it, and it stands
             // after the orbit; a file without it has none set.
             {"horizonRefW", &a::horizonRef.w, true},
             {"horizonRefX", &a::horizonRef.x, true},
             {"horizonRefY", &a::horizonRef.y, true},
             {"horizonRefZ", &a::horizonRef.z, true}}};
}

SectionTable reportDataTable() {
    return {"reportData",
            {{"abortTime", &g::abortTime},
             {"abortAltitude", &g::abortAltitude},
             {"abortPitch", &g::abortPitch},
             {"abortPitchRate", &g::abortPitchRate},
             {"abortRoll", &g::abortRoll},
             {"abortRollRate", &g::abortRollRate},
             {"abortVelocity", &g::abortVelocity},
             {"accelerationDescentMax", &g::accelerationDescentMax},
             {"accelerationDescentMin", &g::accelerationDescentMin},
             {"accelerationMax", &g::accelerationMax},
             {"accelerationMin", &g::accelerationMin},
             {"becoTime", &g::becoTime},
             {"becoAltitude", &g::becoAltitude},
             {"becoRange", &g::becoRange},
             {"becoVelocity", &g::becoVelocity},
             {"beaconTime", &g::beaconTime},
             {"beaconDeployAttitude(0)", &g::beaconDeployAttitude[0]},
             {"beaconDeployAttitude(1)", &g::beaconDeployAttitude[1]},
             {"beaconDeployAttitude(2)", &g::beaconDeployAttitude[2]},
             {"beaconTrackingTimes(0)", &g::beaconTrackingTimes[0]},
             {"beaconTrackingTimes(1)", &g::beaconTrackingTimes[1]},
             {"beaconTrackingTimes(2)", &g::beaconTrackingTimes[2]},
             {"secoTime", &g::secoTime},
             {"secoAltitude", &g::secoAltitude},
             {"secoRange", &g::secoRange},
             {"secoVelocity", &g::secoVelocity},
             {"jettTowerTime", &g::jettTowerTime},
             {"jettTowerAltitude", &g::jettTowerAltitude},
             {"jettTowerRange", &g::jettTowerRange},
             {"jettTowerVelocity", &g::jettTowerVelocity},
             {"sepCapsuleTime", &g::sepCapsuleTime},
             {"sepCapsuleAltitude", &g::sepCapsuleAltitude},
             {"sepCapsuleRange", &g::sepCapsuleRange},
             {"sepCapsuleVelocity", &g::sepCapsuleVelocity},
             {"retroSeqTime", &g::retroSeqTime},
             {"retro1Time", &g::retro1Time},
             {"retro2Time", &g::retro2Time},
             {"retro3Time", &g::retro3Time},
             {"retroJettTime", &g::retroJettTime},
             {"ascs05GTime", &g::ascs05gTime},
             {"drogueTime", &g::drogueTime},
             {"drogueAltitude", &g::drogueAltitude},
             {"snorkelTime", &g::snorkelTime},
             {"snorkelAltitude", &g::snorkelAltitude},
             {"mainTime", &g::mainTime},
             {"mainAltitude", &g::mainAltitude},
             {"reserveAltitude", &g::reserveAltitude},
             {"landingBagTime", &g::landingBagTime},
             {"landingBagAltitude", &g::landingBagAltitude},
             {"rescueAidsTime", &g::rescueAidsTime},
             {"driftInitialPitch", &r::driftInitialPitch},
             {"driftInitialRoll", &r::driftInitialRoll},
             {"driftInitialYaw", &r::driftInitialYaw},
             {"driftTestMaxPitch", &r::driftTestMaxPitch},
             {"driftTestMaxYaw", &r::driftTestMaxYaw},
             {"driftTestMaxRoll", &r::driftTestMaxRoll},
             {"driftTestSysAMode", &r::driftTestSysAMode},
             {"driftTestSysBMode", &r::driftTestSysBMode},
             {"driftTestTime", &r::driftTestTime},
             {"fbwTestMaxPitch", &r::fbwTestMaxPitch},
             {"fbwTestMaxYaw", &r::fbwTestMaxYaw},
             {"fbwTestMaxRoll", &r::fbwTestMaxRoll},
             {"fbwTestCorrectModePct", &r::fbwTestCorrectModePct},
             {"rscsTestMaxPitch", &r::rscsTestMaxPitch},
             {"rscsTestMaxYaw", &r::rscsTestMaxYaw},
             {"rscsTestMaxRoll", &r::rscsTestMaxRoll},
             {"rscsTestCorrectModePct", &r::rscsTestCorrectModePct},
             {"mpTestMaxPitch", &r::mpTestMaxPitch},
             {"mpTestMaxYaw", &r::mpTestMaxYaw},
             {"mpTestMaxRoll", &r::mpTestMaxRoll},
             {"mpTestCorrectModePct", &r::mpTestCorrectModePct},
             {"boosterPitchFailureAltitude", &r::boosterPitchFailureAltitude},
             {"boosterPitchFailurePitchRate", &r::boosterPitchFailurePitchRate},
             {"boosterRollFailureAltitude", &r::boosterRollFailureAltitude},
             {"boosterRollFailureRollRate", &r::boosterRollFailureRollRate},
             {"singleEngineBoosterFailureAltitude", &r::singleEngineBoosterFailureAltitude},
             {"initialApogee", &r::initialApogee},
             {"initialApogeeVelocity", &r::initialApogeeVelocity},
             {"initialPerigee", &r::initialPerigee},
             {"initialPerigeeVelocity", &r::initialPerigeeVelocity},
             {"initialPeriod", &r::initialPeriod},
             {"retro1AttP", &g::retro1Att[0]},
             {"retro2AttP", &g::retro2Att[0]},
             {"retro3AttP", &g::retro3Att[0]},
             {"retro1AttY", &g::retro1Att[1]},
             {"retro2AttY", &g::retro2Att[1]},
             {"retro3AttY", &g::retro3Att[1]},
             {"retro1AttR", &g::retro1Att[2]},
             {"retro2AttR", &g::retro2Att[2]},
             {"retro3AttR", &g::retro3Att[2]},
             // The report also reads these; carried so that a restored mission's report
             // names the abort range, the reserve chute, the launch, the peak and the landing.
             {"abortRange", &g::abortRange},
             {"reserveTime", &g::reserveTime},
             {"launchDate", &g::launchDate},
             {"launchTime", &g::launchTime},
             {"peakTime", &g::peakTime},
             {"peakAltitude", &g::peakAltitude},
             {"peakRange", &g::peakRange},
             {"peakVelocity", &g::peakVelocity},
             {"splashdownTime", &g::splashdownTime},
             {"splashdownVelocity", &g::splashdownVelocity},
             {"impact", &r::impact},
             // The landing evaluation made at the main chute, so that an opened flight neither
             // loses it nor makes it again (see loadReportData).
             {"landingZone", &r::landingZone, true},
             {"landingArea", &r::landingArea, true},
             {"landingError", &r::landingError, true},
             // Whether the abort came after the tower went: it decides the abort's descent.
             {"postStagingAbort", &g::postStagingAbort, true},
             // Whether the report has credited the flight to the astronaut's roster entry, so
             // that a report shown again does not credit it twice; a file without it has not.
             {"rosterUpdated", &r::rosterUpdated, true},
             // Whether a press started the retro sequence, whether FIRE RETRO began the
             // retrofire under way, and whether a rocket lit in a retrofire a press began: the
             // report's manual firing and the jettison's timing.
             {"retroSeqByPress", &g::retroSeqByPress, true},
             {"retrofireByPress", &g::retrofireByPress, true},
             {"retroFiredByPress", &g::retroFiredByPress, true},
             // Whether each rocket was lit with the capsule still on its booster; a file without
             // them reads it from the rocket's ignition and the separation (loadRetroOnBooster).
             {kRetroOnBooster[0], &g::retroOnBooster[0], true},
             {kRetroOnBooster[1], &g::retroOnBooster[1], true},
             {kRetroOnBooster[2], &g::retroOnBooster[2], true},
             // Whether the tower ring was pulled in flight: the report's attempt at a failed
             // tower jettison; a file without it has none.
             {"jettTowerRingPulledInFlight", &g::jettTowerRingPulledInFlight, true},
             // The pitch angle the pitch-programme failure brought the booster to; a file
             // without it keeps none (0).
             {"boosterPitchFailurePitch", &r::boosterPitchFailurePitch, true},
             // The second each retro rocket's turn to fire came in the retrofire: the report's
             // rockets never due. A file without them reads them from the rockets' ignitions
             // (loadRetroTurns).
             {kRetroTurnTime[0], &g::retroTurnTime[0], true},
             {kRetroTurnTime[1], &g::retroTurnTime[1], true},
             {kRetroTurnTime[2], &g::retroTurnTime[2], true}}};
}

SectionTable weatherTable() {
    return {"weather",
            {{"customWeather", &g::customWeather},
             {"customWeatherFile", &g::customWeatherFile},
             {"ascentCondition", &weatherMethods::ascentCondition},
             {"descentCondition", &weatherMethods::descentCondition}}};
}

std::vector<SectionTable> stateSectionTables() {
    return {missionTable(),       currentPropertiesTable(), spacecraftTable(),   failuresTable(),
            recordingTable(),     electricalTable(),        environmentalTable(), communicationTable(),
            ascsTable(),          medicalTable(),           loopedSoundsTable(),  vehicleStateTable(),
            reportDataTable(),    weatherTable()};
}

using zenora::xml::XML2Element;

namespace {

// The value this file's event marks and timed values hold for "not yet", in the sections that
// hold them. A section without it was written while 0 stood for "not yet" (or "none"); any
// other value is one the program never writes, and the file is refused.
constexpr std::string_view kNotYetMark = "notYetMark";

void writeNotYetMark(XML2Element& section) {
    section.addObject(std::make_shared<zenora::xml::XML2Attribute>(kNotYetMark, g::kNotYet));
}

// Whether `element` is of the older form: no notYetMark. One it has is checked against its row
// (readInteger refuses any value but kNotYet).
bool olderForm(const XML2Element& element) {
    if (element.getAttribute(kNotYetMark) == nullptr) return true;
    readInteger(element, kNotYetMark);
    return false;
}

}  // namespace

std::shared_ptr<XML2Element> saveSpacecraft() { return writeSection(spacecraftTable()); }
std::shared_ptr<XML2Element> saveFailures(FailureSeconds seconds) {
    auto section = writeSection(failuresTable(seconds));
    writeNotYetMark(*section);
    return section;
}
std::shared_ptr<XML2Element> saveDataRecording() { return writeSection(recordingTable()); }
std::shared_ptr<XML2Element> saveElectrical() { return writeSection(electricalTable()); }
std::shared_ptr<XML2Element> saveEnvironmental() { return writeSection(environmentalTable()); }
std::shared_ptr<XML2Element> saveCommunications() { return writeSection(communicationTable()); }
std::shared_ptr<XML2Element> saveASCS() { return writeSection(ascsTable()); }
std::shared_ptr<XML2Element> saveMedical() { return writeSection(medicalTable()); }
std::shared_ptr<XML2Element> saveLoopedSounds() { return writeSection(loopedSoundsTable()); }
namespace {

// The orientations the local-vertical alignment turns between, once it has captured them:
// "localVerticalStartW", "...X", "...Y", "...Z" and the like, written only while the flight
// holds them, so an alignment under way at the save goes on from them.
struct AlignmentOrientation {
    std::optional<a::Quaternion>* value;
    std::array<std::string, 4> attributes;
};

std::vector<AlignmentOrientation>& alignmentOrientations() {
    static std::vector<AlignmentOrientation> list = [] {
        const std::pair<const char*, std::optional<a::Quaternion>*> named[] = {
            {"localVerticalStart", &a::localVerticalStart},
            {"localVerticalWindowStart", &a::localVerticalWindowStart},
            {"localVerticalPeriscopeStart", &a::localVerticalPeriscopeStart},
            {"localVerticalFinal", &a::localVerticalFinal},
            {"localVerticalWindowFinal", &a::localVerticalWindowFinal},
            {"localVerticalPeriscopeFinal", &a::localVerticalPeriscopeFinal}};
        std::vector<AlignmentOrientation> out;
        for (const auto& [prefix, value] : named) {
            const std::string p(prefix);
            out.push_back({value, {p + "W", p + "X", p + "Y", p + "Z"}});
        }
        return out;
    }();
    return list;
}

std::vector<SectionField> quaternionRows(const AlignmentOrientation& o, a::Quaternion& q) {
    return {{o.attributes[0], &q.w}, {o.attributes[1], &q.x}, {o.attributes[2], &q.y}, {o.attributes[3], &q.z}};
}

}  // namespace

std::shared_ptr<XML2Element> saveTrajectoryState() {
    auto section = writeSection(vehicleStateTable());
    for (const AlignmentOrientation& o : alignmentOrientations()) {
        if (*o.value) addFields(*section, quaternionRows(o, **o.value));
    }
    return section;
}
namespace {

// The event marks of the report's section.
std::array<std::int32_t*, 19> eventMarks() {
    return {&g::abortTime,    &g::becoTime,       &g::beaconTime,     &g::secoTime,    &g::jettTowerTime,
            &g::sepCapsuleTime, &g::retroSeqTime, &g::retro1Time,     &g::retro2Time,  &g::retro3Time,
            &g::retroJettTime, &g::ascs05gTime,   &g::drogueTime,     &g::snorkelTime, &g::mainTime,
            &g::landingBagTime, &g::rescueAidsTime, &g::reserveTime,  &g::splashdownTime};
}

}  // namespace

std::shared_ptr<XML2Element> saveReportData() {
    auto section = writeSection(reportDataTable());
    writeNotYetMark(*section);
    return section;
}
std::shared_ptr<XML2Element> saveWeather() { return writeSection(weatherTable()); }

void loadSpacecraft(const XML2Element* element) { readSection(element, spacecraftTable()); }
void loadFailures(const XML2Element* element, bool flown) {
    const auto& failures = g::timedFailures();
    if (!flown) {
        readSection(element, failuresTable(FailureSeconds::set));
        // A profile holds no flight: no failure has struck.
        for (const g::TimedFailure& failure : failures) {
            *failure.struckTime = g::kNotYet;
            if (failure.happened != nullptr) *failure.happened = false;
        }
        // Written while 0 stood for "none": a failure not armed had no second.
        if (!olderForm(*element)) return;
        for (const g::TimedFailure& failure : failures) {
            if (!*failure.flag && *failure.setTime == 0) *failure.setTime = g::kNotYet;
        }
        return;
    }
    // A file written without the set seconds has them from its flight (keepSetSecondsOfOlderFlight).
    for (const g::TimedFailure& failure : failures) *failure.setTime = g::kNotYet;
    readSection(element, failuresTable(FailureSeconds::struck));
    if (!olderForm(*element)) return;
    // Written while 0 stood for "none": a failure not armed had no second. A flown mission's
    // failure time was the second set for a system failure (it struck once the clock passed
    // it) and the second struck for a booster failure (none while it had not happened).
    for (const g::TimedFailure& failure : failures) {
        std::int32_t& time = *failure.struckTime;
        if (failure.happened != nullptr) {
            if (time == 0 && !*failure.happened) time = g::kNotYet;
            continue;
        }
        if (*failure.flag && time != 0) *failure.setTime = time;
        if (!*failure.flag || time == 0 || time > g::currTime) time = g::kNotYet;
    }
}

void keepSetSecondsOfOlderFlight(const XML2Element* element) {
    for (const g::TimedFailure& failure : g::timedFailures()) {
        if (element == nullptr || element->getAttribute(setTimeAttribute(failure)) != nullptr) continue;
        if (!*failure.flag || g::marked(*failure.setTime)) continue;
        // Its row in the event table, unless the abort stopped it; else the second it struck.
        for (std::size_t i = 1; i < g::eventName.size() && i < g::eventTime.size(); ++i) {
            if (zenora::equalsIgnoreCase(g::eventName[i], failure.event) &&
                g::eventTime[i] != eventMethods::kDisabledTime) {
                *failure.setTime = g::eventTime[i];
            }
        }
        if (!g::marked(*failure.setTime)) *failure.setTime = *failure.struckTime;
    }
}

void loadDataRecording(const XML2Element* element) { readSection(element, recordingTable()); }
void loadElectrical(const XML2Element* element) {
    powerMethods::bloodPressureLoadCounted = false;
    readSection(element, electricalTable());
}
void loadEnvironmental(const XML2Element* element) {
    ecsMethods::decompressLeakShare = 0.0;
    ecsMethods::repressLeakShare = 0.0;
    readSection(element, environmentalTable());
}
void loadCommunications(const XML2Element* element) {
    commMethods::rogerFlag = false;
    readSection(element, communicationTable());
}
void loadASCS(const XML2Element* element) {
    attitudeMethods::scannerHorizonLag = 0;
    attitudeMethods::sysAEmpty = false;
    attitudeMethods::sysBEmpty = false;
    readSection(element, ascsTable());
}
void loadMedical(const XML2Element* element) { readSection(element, medicalTable()); }
void loadLoopedSounds(const XML2Element* element) { readSection(element, loopedSoundsTable()); }
void loadVehicleState(const XML2Element* element) {
    trajectoryMethods::fallDragAreaM2 = 0;
    attitudeMethods::horizonRef = attitudeMethods::Quaternion{};
    readSection(element, vehicleStateTable());
    // A file written before the highest altitude was kept: at least where the vehicle flies (a
    // capsule come down is taken as one that never rose).
    if (element->getAttribute("highestAltitude") == nullptr) {
        const bool landed = trajectoryMethods::trajectoryState.is(globals::FlightPhase::landing);
        trajectoryMethods::highestAltitude = landed ? 0.0 : std::max(trajectoryMethods::altitude, 0.0);
    }

    for (const AlignmentOrientation& o : alignmentOrientations()) {
        if (!element->getAttribute(o.attributes[0])) continue;
        a::Quaternion q;
        readSection(element, "vehicleState", quaternionRows(o, q));
        *o.value = q;
    }
}
void loadReportData(const XML2Element* element) {
    reportMethods::landingZone.clear();
    reportMethods::landingArea.clear();
    reportMethods::landingError = 0;
    reportMethods::rosterUpdated = false;
    readSection(element, reportDataTable());
    if (!olderForm(*element)) return;
    // Written while 0 stood for "not yet": its marks and timed values of 0 were not made. The
    // electrical and environmental sections, read before this one, held the seconds of their
    // extremes the same way. The beacon's pass results keep their 0s, as that version told them.
    for (std::int32_t* mark : eventMarks()) {
        if (*mark == 0) *mark = g::kNotYet;
    }
    if (g::peakTime == 0) g::peakTime = g::kNotYet;
    for (std::int32_t* second : {&reportMethods::driftTestTime, &g::dcAmpsHiTime, &g::dcAmpsLoTime,
                                 &g::cabinTempHiTime, &g::cabinTempLoTime, &g::humidityHiTime, &g::humidityLoTime}) {
        if (*second == 0) *second = g::kNotYet;
    }
}
void loadWeather(const XML2Element* element) { readSection(element, weatherTable()); }

void loadRetroTurns(const XML2Element* element) {
    for (std::string_view attribute : kRetroTurnTime) {
        if (element != nullptr && element->getAttribute(attribute) != nullptr) return;
    }
    // Each rocket's turn by the retrofire's schedule, from a start read off the ignitions; a lit
    // rocket's turn came by its ignition at the latest, and one not lit had its turn when the
    // retrofire ran on to it (to the pack's jettison, or to the second the flight was saved).
    namespace schedule = eventMethods::retroSchedule;
    const std::int32_t lit[3] = {g::retro1Time, g::retro2Time, g::retro3Time};
    g::retroTurnTime = {g::kNotYet, g::kNotYet, g::kNotYet};
    std::optional<std::int32_t> start;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!g::marked(lit[i])) continue;
        const std::int32_t from = lit[i] - schedule::kTurnAfterStartS[i];
        start = start ? std::min(*start, from) : from;
    }
    if (!start) return;
    const std::int32_t end = g::marked(g::retroJettTime) && g::retroJettTime >= *start ? g::retroJettTime : g::currTime;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t turn = schedule::turn(i, *start, i > 0 ? lit[i - 1] : g::kNotYet);
        if (g::marked(lit[i])) {
            g::retroTurnTime[i] = std::min(turn, lit[i]);
        } else if (turn <= end) {
            g::retroTurnTime[i] = turn;
        } else {
            return;
        }
    }
}

void loadRetroOnBooster(const XML2Element* element) {
    const std::int32_t lit[3] = {g::retro1Time, g::retro2Time, g::retro3Time};
    for (std::size_t i = 0; i < 3; ++i) {
        if (element != nullptr && element->getAttribute(kRetroOnBooster[i]) != nullptr) continue;
        g::retroOnBooster[i] = g::marked(lit[i]) && (!g::marked(g::sepCapsuleTime) || lit[i] < g::sepCapsuleTime);
    }
}

}  // namespace missionSaveMethods
