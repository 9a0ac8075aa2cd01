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

double fieldNumber(std::string_view text) { return zenora::leadingDouble(text); }

std::optional<double> figureOf(std::string_view text) {
    const std::optional<double> value = zenora::leadingNumber(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string noFigureMessage(std::size_t field) {
    static constexpr std::array<std::string_view, 4> kFields = {"age", "height", "weight", "flight hours"};
    const std::string_view name = field < kFields.size() ? kFields[field] : "figure";
    return "Please enter the applicant's " + std::string(name) + " as a number.";
}

std::optional<std::string> unflyableFigures(double age, double heightM, double weightKg, double flightHours,
                                            std::string_view sex) {
    if (age < 0 || heightM < 0 || weightKg < 0 || flightHours < 0) {
        return "an age, height, weight or flight hours below zero.";
    }
    if (!(globals::restingMetabolicRate(age, heightM, weightKg, flightHours, zenora::equalsIgnoreCase(sex, "M")) > 0)) {
        return "at this age, height and weight the body would use no oxygen at rest. Please check the age and the "
               "weight.";
    }
    return std::nullopt;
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

bool retireAstronaut(std::int32_t n) {
    if (!retire(n)) return false;
    if (globals::selectedNumAstro == n) globals::selectedNumAstro = 1;
    else if (globals::selectedNumAstro > n) --globals::selectedNumAstro;
    return true;
}

}  // namespace roster
