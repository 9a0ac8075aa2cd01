/*
 * Builds the profile text in one pass over the shared state, keeping nothing between calls.
 * Settings, spacecraft and launch vehicle come first, then the failures from two tables whose
 * order is the order of the printed lines. Timed failures are matched by name to their globals
 * row, and failureSecond decides whether a time or an abort note follows the label; untimed ones
 * are read directly through flag pointers.
 */
#include "sim/mission/setup/profile_summary.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/state/timed_failures.hpp"
#include "sim/state/weather_choice.hpp"

namespace missionSetup {

namespace g = globals;
namespace traj = trajectoryMethods;

namespace {

// A timed failure's line: its row of globals::timedFailures and its label.
struct TimedLine {
    // Compared exactly with the names in globals::timedFailures.
    std::string_view failure;
    std::string_view label;  // the single-engine line's label depends on the booster (empty)
};

struct EventLine {
    // Points at the live global, so the table follows each change of the flag by itself.
    const bool* flag;
    std::string_view text;
};

// Every label that isn't empty must end in " at ", because the line for a failure stopped by an
// abort cuts those four characters off.
const std::array<TimedLine, 14> kTimedLines{{
    {"boosterRollProgramFailure", "Booster Roll Program Failure at "},
    {"boosterPitchProgramFailure", "Booster Pitch Program Failure at "},
    {"singleEngineBoosterFailure", ""},
    {"ascsFailure", "ASCS System Failure at "},
    {"programmerFailure", "Event Programmer Failure at "},
    {"mainDCFailure", "Main DC Failure at "},
    {"isolatedDCFailure", "Isolated DC Failure at "},
    {"mainACInverterFailure", "Main AC Inverter Failure at "},
    {"stbyACInverterFailure", "Standby AC Inverter Failure at "},
    {"cabinPressureFailure", "Cabin Leak at "},
    {"o2RegulationFailure", "O2 Regulation Failure at "},
    {"sysAFailure", "System A Attitude System Failure at "},
    {"sysBFailure", "System B Attitude System Failure at "},
    {"telemetryFailure", "Telemetry Failure at "},
}};

// A name without a row throws even when that failure isn't armed, since missionProfileText looks
// up every row before it tests the flag.
const g::TimedFailure& timedFailure(std::string_view name) {
    for (const g::TimedFailure& failure : g::timedFailures()) {
        if (failure.name == name) return failure;
    }
    throw std::logic_error("no timed failure " + std::string(name));
}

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
    // The test for negative values must come before the cast, which would turn -1 into a huge
    // index.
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

// The second a timed failure is set for (lift-off's 0 when none is set), as the set-up has it
// whether or not the flight is under way; none once the flight's abort stopped its row before
// it struck: it strikes no more.
std::optional<std::int32_t> failureSecond(const g::TimedFailure& failure) {
    // Only a failure that hasn't struck can be stopped; one that has struck keeps its second
    // whatever its event row holds now.
    if (!g::marked(*failure.struckTime)) {
        // Names and times are matched by index, so the search ends with the shorter of the two.
        // Entry 0 is passed over.
        for (std::size_t i = 1; i < g::eventName.size() && i < g::eventTime.size(); ++i) {
            if (!zenora::equalsIgnoreCase(g::eventName[i], failure.event)) continue;
            // A matching row that isn't disabled doesn't end the search; a later row of the same
            // name can still report the stop.
            if (g::eventTime[i] == eventMethods::kDisabledTime) return std::nullopt;
        }
    }
    return g::marked(*failure.setTime) ? *failure.setTime : 0;
}

}  // namespace

std::string missionProfileText() {
    std::string text;
    // Without a value it writes a bare heading. The views may point at temporary strings, such as
    // those number returns, because their text is copied before the call ends.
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
    // Adds only this line; the failures are still listed below.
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
    // Any other mode leaves out the three sustainer lines.
    if (zenora::equalsIgnoreCase(g::SimulatorMode, "orbital")) {
        line("Sustainer Thrust: ", number(traj::sustainerThrust));
        line("Sustainer Mass: ", number(traj::sustainerEmptyMass));
        line("Sustainer Burn Duration: ", zenora::formatInt(traj::sustainerCutoffTime));
    }
    line("Launch Vehicle Fuel Mass: ", number(traj::vehicleFuelMass));
    line("Total Launch Vehicle Mass: ", number(traj::vehicleMass));
    line("FAILURES");
    for (const TimedLine& timed : kTimedLines) {
        const g::TimedFailure& failure = timedFailure(timed.failure);
        if (!*failure.flag) continue;
        std::string_view label = timed.label;
        // Only the single-engine entry has an empty label; the booster name, compared without
        // regard to case, selects its wording.
        if (label.empty()) {
            label = zenora::equalsIgnoreCase(reportMethods::booster, "atlas") ? "Single Booster Engine Failure at "
                                                                              : "Engine Pump Failure at ";
        }
        if (const auto second = failureSecond(failure)) {
            line(label, g::sec2Time(*second));
        } else {
            // Removes the trailing " at ", so "Main DC Failure at " becomes "Main DC Failure,
            // stopped by the abort".
            line(label.substr(0, label.size() - std::string_view(" at ").size()), ", stopped by the abort");
        }
    }
    // These failures have no set second, so the text stands alone. With nothing armed in either
    // table, the FAILURES heading ends the text.
    for (const EventLine& failure : kEventLines) {
        if (*failure.flag) line(failure.text);
    }
    return text;
}

}  // namespace missionSetup
