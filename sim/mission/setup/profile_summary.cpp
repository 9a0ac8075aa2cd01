#include "sim/mission/setup/profile_summary.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/state/weather_choice.hpp"

namespace missionSetup {

namespace g = globals;
namespace traj = trajectoryMethods;

namespace {

struct TimedLine {
    const bool* flag;
    const std::int32_t* time;
    std::string_view label;  // the single-engine line's label depends on the booster (empty)
};

struct EventLine {
    const bool* flag;
    std::string_view text;
};

const std::array<TimedLine, 14> kTimedLines{{
    {&g::boosterRollProgramFailure, &g::boosterRollProgramFailureTime, "Booster Roll Program Failure at "},
    {&g::boosterPitchProgramFailure, &g::boosterPitchProgramFailureTime, "Booster Pitch Program Failure at "},
    {&g::singleEngineBoosterFailure, &g::singleEngineBoosterFailureTime, ""},
    {&g::ascsFailure, &g::ascsFailureTime, "ASCS System Failure at "},
    {&g::programmerFailure, &g::programmerFailureTime, "Event Programmer Failure at "},
    {&g::mainDCFailure, &g::mainDCFailureTime, "Main DC Failure at "},
    {&g::isolatedDCFailure, &g::isolatedDCFailureTime, "Isolated DC Failure at "},
    {&g::mainACInverterFailure, &g::mainACInverterFailureTime, "Main AC Inverter Failure at "},
    {&g::stbyACInverterFailure, &g::stbyACInverterFailureTime, "Standby AC Inverter Failure at "},
    {&g::cabinPressureFailure, &g::cabinPressureFailureTime, "Cabin Leak at "},
    {&g::o2RegulationFailure, &g::o2RegulationFailureTime, "O2 Regulation Failure at "},
    {&g::sysAFailure, &g::sysAFailureTime, "System A Attitude System Failure at "},
    {&g::sysBFailure, &g::sysBFailureTime, "System B Attitude System Failure at "},
    {&g::telemetryFailure, &g::telemetryFailureTime, "Telemetry Failure at "},
}};

const std::array<EventLine, 14> kEventLines{{
    {&g::jettTowerFailure, "Jett Tower Failure"},
    {&g::sepCapsuleFailure, "Sep Capsule Failure"},
    {&g::retroSeqFailure, "Retro Sequence Start Failure"},
    {&g::fireRetroFailure, "Retrofire Failure"},
    {&g::retro1Failure, "Retro One Failure"},
    {&g::retro2Failure, "Retro Two Failure"},
    {&g::retro3Failure, "Retro Three Failure"},
    {&g::ascs05gFailure, "0.05G SimulatorMode Failure"},
    {&g::retroJettFailure, "Retro Jett Failure"},
    {&g::drogueFailure, "Drogue Chute Failure"},
    {&g::mainFailure, "Main Chute Failure"},
    {&g::reserveFailure, "Reserve Chute Failure"},
    {&g::landingBagFailure, "Landing Bag Failure"},
    {&g::rescueAidsFailure, "Rescue Aids Failure"},
}};

// The weather text of a condition; any other value writes nothing and no line end, so the
// next label continues the line.
void appendWeather(std::string& text, std::string_view label, std::int32_t condition) {
    text += label;
    if (condition >= 0 && condition < static_cast<std::int32_t>(weatherMethods::kConditionTexts.size())) {
        text += weatherMethods::kConditionTexts[static_cast<std::size_t>(condition)];
        text += '\n';
    }
}

// The name of the mission's astronaut (the running flight's own until it ends); empty when the
// roster has none for it.
std::string astronautName() {
    const std::optional<roster::Astronaut> astronaut = roster::missionAstronaut();
    return astronaut ? astronaut->name : std::string();
}

}  // namespace

std::string missionProfileText() {
    std::string text;
    const auto line = [&text](std::string_view label, std::string_view value = {}) {
        text += label;
        text += value;
        text += '\n';
    };
    const auto number = [](double value) { return zenora::formatDouble(value); };
    line("MISSION");
    line("Difficulty: ", g::difficulty);
    line("Mode: ", g::SimulatorMode);
    line("Starting Point: ", g::simStartPoint);
    line("Mission Name: ", g::missionName);
    line("Astronaut: ", astronautName());
    if (g::autoFailureHide) line("Hide Failures On");
    if (g::customWeather) {
        line("Custom Weather On");
    } else {
        appendWeather(text, "Ascent Weather: ", weatherMethods::ascentCondition);
        appendWeather(text, "Descent Weather: ", weatherMethods::descentCondition);
    }
    line("SPACECRAFT");
    line("Name: ", traj::capsuleName);
    line("Number: ", traj::capsuleNumber);
    line("Configuration: ", traj::capsuleConfig);
    line("Mass: ", number(traj::capsuleMass));
    line("LAUNCH VEHICLE");
    line("Name: ", reportMethods::booster);
    line("Booster Thrust: ", number(traj::boosterThrust));
    line("Booster Mass: ", number(traj::boosterEmptyMass));
    line("Booster Burn Duration: ", zenora::formatInt(traj::boosterCutoffTime));
    if (zenora::equalsIgnoreCase(g::SimulatorMode, "orbital")) {
        line("Sustainer Thrust: ", number(traj::sustainerThrust));
        line("Sustainer Mass: ", number(traj::sustainerEmptyMass));
        line("Sustainer Burn Duration: ", zenora::formatInt(traj::sustainerCutoffTime));
    }
    line("Launch Vehicle Fuel Mass: ", number(traj::vehicleFuelMass));
    line("Total Launch Vehicle Mass: ", number(traj::vehicleMass));
    line("FAILURES");
    for (const TimedLine& failure : kTimedLines) {
        if (!*failure.flag) continue;
        std::string_view label = failure.label;
        if (label.empty()) {
            label = zenora::equalsIgnoreCase(reportMethods::booster, "atlas") ? "Single Booster Engine Failure at "
                                                                              : "Engine Pump Failure at ";
        }
        line(label, g::sec2Time(*failure.time));
    }
    for (const EventLine& failure : kEventLines) {
        if (*failure.flag) line(failure.text);
    }
    return text;
}

}  // namespace missionSetup
