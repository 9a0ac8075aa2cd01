#include "sim/mission/roster/applicant.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"
#include "sim/mission/roster/roster.hpp"
#include "platform/base/text.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/time_units.hpp"

namespace roster {

namespace {

// Upper end first, the lower one only when the upper holds: one line at most per check.
void check(std::vector<std::string>& out, double value, double lo, double hi, std::string_view line) {
    if (value > hi || value < lo) out.emplace_back(line);
}

}  // namespace

std::optional<std::string> applicantNameProblem(std::string_view name) {
    for (const char c : name) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return std::nullopt;
    }
    return requiredFieldMessage(0);
}

double fieldNumber(std::string_view text) { return zenora::leadingDouble(text); }

std::optional<double> figureOf(std::string_view text) {
    const std::optional<double> value = zenora::leadingNumber(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

namespace {

constexpr std::array<std::string_view, 4> kFigureNames = {"age", "height", "weight", "flight hours"};

// How a figure's limit reads in the units it is told in: its value in those units and the unit.
struct ShownLimit {
    double value;
    std::string_view unit;
};

ShownLimit shownLimit(std::size_t figure, double limit, FigureUnits units) {
    const bool metric = units == FigureUnits::metricFields;
    const bool english = units == FigureUnits::englishFields;
    switch (figure) {
        case 0: return {limit, "years"};
        case 1:
            if (metric) return {limit * 100, "centimeters"};
            if (english) return {std::floor(limit / heightMetres(1, false)), "inches"};
            return {limit, "meters"};
        case 2:
            if (english) return {std::floor(limit / weightKg(1, false)), "pounds"};
            return {limit, "kilograms"};
        default: return {limit, "hours"};
    }
}

}  // namespace

std::string noFigureMessage(std::size_t field) {
    const std::string_view name = field < kFigureNames.size() ? kFigureNames[field] : "figure";
    return "Please enter the applicant's " + std::string(name) + " as a number.";
}

std::string requiredFieldMessage(std::size_t field) {
    static constexpr std::array<std::string_view, 5> kFields = {"full name", "age", "height", "weight",
                                                                 "flight experience"};
    std::string text = "Project Vidized requires this information";
    if (field < kFields.size()) text += ": the applicant's " + std::string(kFields[field]);
    return text + ".";
}

// The largest figures are those every mission can be flown with, whatever the other figures:
// - Weight and height: the astronaut's resting heat (heatInputOf) goes into the cabin every
//   step, with the heat of the electrical loads; the cabin's cooling takes both out, and the
//   cabin's temperature rises without bound once they are more than it (the mission ends at
//   250 F within seconds). A hands-off flight keeps the knob at its start setting (7 steps of
//   0.125, both fans delivering: 0.875) while the loads make 0.774 and the day side takes 0.018:
//   0.119 a step is left for the body (kMostBodyHeat), in every phase of either mission. The
//   body's heat grows with weight (13.751 per kg a day for a man) and, far less, height, and
//   falls with age and flight hours; a man of 500 kg and 3 m, newborn and unflown, the hottest
//   body the limits allow, heats 0.035 a step, under a third of that, so the re-entry's heat is
//   taken as well. A body of 2000 kg (0.14) would end every mission early.
// - Age: older than anyone has lived. Flight hours: more than a whole life of the largest age
//   in the air; a flight's credit stops there (the mission report).
// Earlier versions took up to 100 m and 10 tonnes: an astronaut they wrote loads whenever his
// body's heat leaves the cabin its cooling (a newborn man of 600 kg and 3 m heats 0.042).
std::optional<std::string> unflyableFigures(double age, double heightM, double weightKg, double flightHours,
                                            std::string_view sex, FigureUnits units, const TypedFigures& typed) {
    const std::array<double, 4> figures = {age, heightM, weightKg, flightHours};
    const std::array<double, 4> mostTyped = {kMostAgeYears, kMostHeightM, kMostWeightKg, kMostFlightHours};
    const std::array<double, 4> mostHeld = {kMostAgeYears, kMostReadHeightM, kMostReadWeightKg, kMostFlightHours};
    for (std::size_t k = 0; k < figures.size(); ++k) {
        const std::string name(kFigureNames[k]);
        const std::string verb = k == 3 ? " are " : " is ";
        const double most = typed[k] ? mostTyped[k] : mostHeld[k];
        if (figures[k] < 0) return "the " + name + verb + "below zero.";
        if (!(figures[k] <= most)) {
            const ShownLimit limit = shownLimit(k, most, units);
            return "the " + name + verb + "more than " + zenora::formatDouble(limit.value) + " " +
                   std::string(limit.unit) + ", more than any astronaut could fly with.";
        }
    }
    const double rate = globals::restingMetabolicRate(age, heightM, weightKg, flightHours, zenora::equalsIgnoreCase(sex, "M"));
    if (!(rate > 0)) {
        return "at this age, height and weight the body would use no oxygen at rest. Please check the age and the "
               "weight.";
    }
    if (globals::heatInputOf(rate) > kMostBodyHeat) {
        return "at this age, height and weight the body would give the cabin more heat than its cooling takes out. "
               "Please check the weight.";
    }
    return std::nullopt;
}

// A flight's rating is the mean of its report's sections, each 100 with its points given or
// taken (a few hundred at most either way); an astronaut's rating starts at 100 and takes the
// mean of it and each flight's. No flights reach 1000 either way.
FlightRecord flightRecordOf(std::string_view field, std::string_view text) {
    const std::string quoted = std::string(field) + "=\"" + std::string(text) + "\"";
    // The whole text a number, as the program writes them: a count followed by anything else
    // ("5abc", "0x10") is none the program wrote, and no count of flights.
    std::optional<double> value = zenora::parseDouble(text);
    if (value && !std::isfinite(*value)) value.reset();
    if (!value) return {std::nullopt, "has no number for " + std::string(field) + ": " + quoted};
    // Read as every whole number of the file is: truncated toward zero. A count of missions past
    // the largest the file holds is one the credit stopped at (the mission report).
    const double whole = std::trunc(*value);
    if (field == "missions") {
        if (whole < 0) return {std::nullopt, "has a count of missions below zero: " + quoted};
    } else if (whole < kLeastRating || whole > kMostRating) {
        return {std::nullopt, "has a rating no flights give (" + zenora::formatInt(kLeastRating) + " to " +
                                  zenora::formatInt(kMostRating) + "): " + quoted};
    }
    return {zenora::toInt32(whole), {}};
}

TypedFigures typedOfEdit(const std::array<double, 4>& held, const std::array<double, 4>& edited,
                         const TypedFigures& changed) {
    const std::array<double, 4> mostTyped = {kMostAgeYears, kMostHeightM, kMostWeightKg, kMostFlightHours};
    TypedFigures typed = changed;
    for (std::size_t k = 0; k < typed.size(); ++k) {
        if (changed[k] && held[k] > mostTyped[k] && edited[k] <= held[k]) typed[k] = false;
    }
    return typed;
}

std::vector<std::string> applicantLimitFailures(double age, double height, double weight, double flightHours,
                                                bool metric) {
    std::vector<std::string> out;
    check(out, age, 21, 39, "Age: 21 to 39 years old.");
    if (metric) {
        check(out, height, 138, 180, "Height: 138 to 180 centimeters.");
        check(out, weight, 63, 80, "Weight: 63 to 80 kilograms.");
    } else {
        check(out, height, 55, 71, "Height: 55 to 71 inches.");
        check(out, weight, 140, 175, "Weight: 140 to 175 pounds.");
    }
    if (flightHours < 1500) out.emplace_back("Minimum flight experience: 1500 hours.");
    return out;
}

std::string acceptApplicantQuestion(const std::vector<std::string>& failures) {
    std::string text = "This applicant is not within the original requirements for Project Vidized:\n";
    for (const std::string& line : failures) text += line + "\n";
    text += "\nAccept Applicant?";
    return text;
}

double heightMetres(double fieldValue, bool metric) { return metric ? fieldValue * 0.01 : fieldValue * 0.0254; }

double weightKg(double fieldValue, bool metric) { return metric ? fieldValue : fieldValue * 0.45359237; }

std::array<std::string, 9> rosterCells(std::int32_t n, bool metric) {
    std::array<std::string, 9> cells;
    const std::optional<Astronaut> a = astronaut(n);
    if (!a) return cells;
    cells[0] = a->name;
    cells[1] = zenora::formatDouble(a->age);
    cells[2] = a->sex.substr(0, 1);
    cells[3] = zenora::formatDouble(metric ? std::round(a->heightM * 100) : globals::m2in(a->heightM));
    cells[4] = zenora::formatDouble(metric ? a->weightKg : globals::kg2lbs(a->weightKg));
    cells[5] = zenora::formatDouble(a->flightHours);
    cells[6] = zenora::formatInt(a->missions);
    cells[7] = zenora::formatInt(a->rating);
    cells[8] = a->status;
    return cells;
}

namespace {

// A mission is running, paused or ended and not yet closed.
bool missionUnderWay() { return !globals::status.empty() && !zenora::equalsIgnoreCase(globals::status, "off"); }

}  // namespace

bool fliesNow(std::int32_t n) { return missionUnderWay() && n == globals::selectedNumAstro; }

std::string fliesNowMessage(std::int32_t n, bool retiring) {
    const std::optional<Astronaut> a = astronaut(n);
    const std::string name = a ? a->name : "";
    return "Astronaut " + name + " is flying the current mission and cannot be " + (retiring ? "retired" : "changed") +
           " until the mission is reset.";
}

namespace {

std::optional<Astronaut> flyerRetiredElsewhere;

}  // namespace

std::optional<Astronaut> retiredWhileFlying() { return flyerRetiredElsewhere; }

void setRetiredWhileFlying(std::optional<Astronaut> a) { flyerRetiredElsewhere = std::move(a); }

std::string retiredWhileFlyingMessage(std::string_view name) {
    const std::string who(name);
    return "Another copy of Zenora! retired Astronaut " + who +
           " from the roster while he flies the current mission. The roster keeps the retirement: the report "
           "tells his flight, and the flight is credited to no one.";
}

std::optional<Astronaut> missionAstronaut() {
    if (flyerRetiredElsewhere && missionUnderWay()) return flyerRetiredElsewhere;
    return astronaut(globals::selectedNumAstro);
}

bool assignedToSetUpMission(std::int32_t n) {
    return globals::setupMission && !missionUnderWay() && n == globals::selectedNumAstro;
}

std::string setUpMissionAstronautMessage(std::string_view retiredName, bool elsewhere) {
    const std::string mission = globals::missionName.empty() ? "The mission set up"
                                                             : "The mission set up, " + globals::missionName + ",";
    const std::string was =
        elsewhere ? "Another copy of Zenora! retired Astronaut " + std::string(retiredName) + " from the roster. " +
                        mission + " had him. "
                  : mission + " had Astronaut " + std::string(retiredName) + ". ";
    const std::optional<Astronaut> now = astronaut(globals::selectedNumAstro);
    if (!now) return was + "No astronaut is left on the roster to fly it; add one before the mission is run.";
    return was + "It now has Astronaut " + now->name + "; File > New Mission chooses another.";
}

bool retireAstronaut(std::int32_t n) {
    if (fliesNow(n) || !retire(n)) return false;
    if (globals::selectedNumAstro == n) globals::selectedNumAstro = 1;
    else if (globals::selectedNumAstro > n) --globals::selectedNumAstro;
    return true;
}

}  // namespace roster
