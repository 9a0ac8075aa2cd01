#include "sim/mission/files/checked_values.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "xml/toolkit_globals.hpp"

namespace missionSaveMethods {

namespace {

using zenora::xml::XML2Element;

// Mission seconds as the clock can show them: from an hour before lift-off (the longest
// countdown the count-event files start is 15 minutes) to 10 million seconds (almost four
// months of flight; no mission flies a day). Failure and event times of 0 mean "none".
constexpr double kEarliestSecond = -3600;
constexpr double kLatestSecond = 10'000'000;
// Masses in kg: the Atlas with its capsule is some 120 tonnes.
constexpr double kHeaviestKg = 1'000'000;
// Thrust in the trajectory's units, and its rise per second: the Atlas's engines give a few
// thousand of them.
constexpr double kStrongestThrust = 100'000'000;

ValueRule seconds(std::string_view element, std::string_view attribute) {
    return {element, attribute, kEarliestSecond, kLatestSecond};
}
ValueRule between(std::string_view element, std::string_view attribute, double lowest, double highest) {
    return {element, attribute, lowest, highest};
}
ValueRule oneOf(std::string_view element, std::string_view attribute, std::vector<std::string_view> words) {
    return {element, attribute, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            std::move(words)};
}

std::vector<std::string_view> endReasonWords() {
    std::vector<std::string_view> words{""};
    words.insert(words.end(), std::begin(globals::kEndReasons), std::end(globals::kEndReasons));
    return words;
}

std::vector<ValueRule> makeRules() {
    std::vector<ValueRule> rules = {
        // The mission: its kind, where it started and the astronaut's place on the roster.
        oneOf("mission", "mode", {"Orbital", "Sub-Orbital"}),
        oneOf("mission", "simStartPoint", {"Countdown", "Launch", "On Orbit", "Final Descent"}),
        oneOf("mission", "difficulty", {"Easy", "Average", "Difficult"}),
        // Empty until the preferences have set it.
        oneOf("mission", "globalCloudCover", {"0", "1", ""}),
        seconds("mission", "currStartTime"),
        between("mission", "selectedNumAstro", 0, std::numeric_limits<std::int32_t>::max()),
        // Where the loop stands: the mission second, the loop's time within it, its count of
        // whole seconds (0 to 30), the panel last closed (0 none, 1 to 12).
        seconds("currentProperties", "currTime"),
        seconds("currentProperties", "currRetroTime"),
        seconds("currentProperties", "loopTime"),
        between("currentProperties", "secondTimer", 0, 31),
        between("currentProperties", "currPanel", 0, 12),
        between("currentProperties", "currEventNum", 0, std::numeric_limits<std::int32_t>::max()),
        // Why the flight ended: none, or one of the reasons it can end for.
        oneOf("currentProperties", "endMissionReason", endReasonWords()),
        // The launch vehicle and the capsule.
        between("spacecraft", "capsuleMass", 0, kHeaviestKg),
        between("spacecraft", "towerMass", 0, kHeaviestKg),
        between("spacecraft", "boosterEmptyMass", 0, kHeaviestKg),
        between("spacecraft", "sustainerEmptyMass", 0, kHeaviestKg),
        between("spacecraft", "VehicleMass", 0, kHeaviestKg),
        // Fuel left goes below zero by the last step's burn after the engines stop.
        between("spacecraft", "VehicleFuelMass", -kHeaviestKg, kHeaviestKg),
        between("spacecraft", "boosterThrust", 0, kStrongestThrust),
        between("spacecraft", "boosterThrustIncrease", 0, kStrongestThrust),
        between("spacecraft", "sustainerThrust", 0, kStrongestThrust),
        between("spacecraft", "sustainerThrustIncrease", 0, kStrongestThrust),
        between("spacecraft", "boosterFuelRate", 0, kHeaviestKg),
        between("spacecraft", "sustainerFuelRate", 0, kHeaviestKg),
        between("spacecraft", "VehicleFuelRate", 0, kHeaviestKg),
        between("spacecraft", "VehicleCd", 0, 100),
        between("spacecraft", "VehicleArea", 0, 1000),
        seconds("spacecraft", "boosterCutoffTime"),
        seconds("spacecraft", "sustainerCutoffTime"),
        // The weather: clear, scattered, broken or overcast.
        between("weather", "ascentCondition", 0, 3),
        between("weather", "descentCondition", 0, 3),
        // The event table and the recovery: seconds of the mission, the next zone counted
        // from 0.
        // A row the flight disabled (an abort, an experiment dropped) keeps its own time.
        between("event", "time", eventMethods::kDisabledTime, kLatestSecond),
        between("eventList", "eventCount", 0, std::numeric_limits<std::int32_t>::max()),
        between("recovery", "recoZoneIndex", 0, std::numeric_limits<std::int32_t>::max()),
        seconds("recoveryZoneTimes", "recoTime"),
        // The retro rockets that have finished their burn.
        between("vehicleState", "retroCount", 0, 3),
        // What a pulled cabin leak handle adds to the leak rate (psi/s): the decompress
        // handle's 0.5, the repress handle's -0.25, or nothing.
        between("environmental", "decompressLeakShare", 0, 0.5),
        between("environmental", "repressLeakShare", -0.25, 0),
        // The 3D scene's scale: full size on the pad, a tenth in orbit.
        between("zno3dObjects", "vectorScaleFactor", 0, 1),
    };
    // The timed failures and the report's marks are mission seconds too.
    for (std::string_view failure : {"ascsFailureTime", "programmerFailureTime", "mainDCFailureTime",
                                     "isolatedDCFailureTime", "mainACInverterFailureTime", "stbyACInverterFailureTime",
                                     "cabinPressureFailureTime", "o2RegulationFailureTime", "sysAFailureTime",
                                     "sysBFailureTime", "telemetryFailureTime", "boosterRollProgramFailureTime",
                                     "boosterPitchProgramFailureTime", "singleEngineBoosterFailureTime"}) {
        rules.push_back(seconds("failures", failure));
    }
    for (std::string_view mark : {"abortTime", "becoTime", "secoTime", "jettTowerTime", "sepCapsuleTime", "retroSeqTime",
                                  "retro1Time", "retro2Time", "retro3Time", "retroJettTime", "ascs05GTime", "drogueTime",
                                  "snorkelTime", "mainTime", "landingBagTime", "rescueAidsTime", "reserveTime",
                                  "peakTime", "splashdownTime", "beaconTime"}) {
        rules.push_back(seconds("reportData", mark));
    }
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

// A number inside the attribute's limits, when it has a row.
void checkLimits(double value, const XML2Element& element, std::string_view attribute, std::string_view text) {
    const ValueRule* rule = valueRuleFor(element.getName(), attribute);
    if (rule == nullptr || (value >= rule->lowest && value <= rule->highest)) return;
    refuse("Outside " + limitText(rule->lowest) + " to " + limitText(rule->highest), element,
           attribute, text);
}

}  // namespace

const std::vector<ValueRule>& valueRules() {
    static const std::vector<ValueRule> rules = makeRules();
    return rules;
}

const ValueRule* valueRuleFor(std::string_view element, std::string_view attribute) {
    const ValueRule* anyElement = nullptr;
    for (const ValueRule& rule : valueRules()) {
        if (!zenora::equalsIgnoreCase(rule.attribute, attribute)) continue;
        if (zenora::equalsIgnoreCase(rule.element, element)) return &rule;
        if (rule.element.empty() && anyElement == nullptr) anyElement = &rule;
    }
    return anyElement;
}

std::int32_t readInteger(const XML2Element& element, std::string_view attribute) {
    const std::string& text = valueOf(element, attribute);
    const auto value = zenora::parseInt(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        refuse("Not a 32-bit integer", element, attribute, text);
    }
    checkLimits(static_cast<double>(*value), element, attribute, text);
    return static_cast<std::int32_t>(*value);
}

double readDouble(const XML2Element& element, std::string_view attribute) {
    const std::string& text = valueOf(element, attribute);
    const auto value = zenora::parseDouble(text);
    if (!value) refuse("Not a number", element, attribute, text);
    if (!std::isfinite(*value)) refuse("Not a finite number", element, attribute, text);
    checkLimits(*value, element, attribute, text);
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
    const ValueRule* rule = valueRuleFor(element.getName(), attribute);
    if (rule == nullptr || rule->words.empty()) return text;
    std::string allowed;
    for (std::string_view word : rule->words) {
        if (zenora::equalsIgnoreCase(word, text)) return text;
        allowed += (allowed.empty() ? "" : ", ") + (word.empty() ? std::string("\"\"") : std::string(word));
    }
    refuse("Not one of " + allowed, element, attribute, text);
}

}  // namespace missionSaveMethods
