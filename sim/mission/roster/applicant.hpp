#pragma once

// The rules of the astronaut application: the selection limits every applicant is held
// against, the units of the application's fields, and the texts the duty roster list shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/mission/roster/roster.hpp"

namespace roster {

// A field's text as a number: the leading number, 0 when the text holds none.
double fieldNumber(std::string_view text);

// A figure of an astronaut as a field or the roster file gives it: its leading number, or
// nothing when the text holds none or it is not finite ("", "tall", "nan").
std::optional<double> figureOf(std::string_view text);

// What the application window says when its figure field `field` (0 age, 1 height, 2 weight,
// 3 flight hours) holds no number.
std::string noFigureMessage(std::size_t field);

// The units a figure is told in: the roster's own (metres, kilograms), or those of the
// application's fields (centimetres and kilograms when metric, else inches and pounds).
enum class FigureUnits { roster, metricFields, englishFields };

// The largest figures an astronaut may have (age in years, height in metres, weight in kg,
// flight hours); see applicant.cpp for why.
inline constexpr double kMostAgeYears = 150;
inline constexpr double kMostHeightM = 3;
inline constexpr double kMostWeightKg = 500;
inline constexpr double kMostFlightHours = kMostAgeYears * 8766;

// The largest height and weight of an astronaut the roster file holds: those earlier versions
// took (100 m, 10 tonnes), so that every astronaut they wrote still loads. Within them the file's
// astronaut is refused only where he cannot fly (unflyableFigures).
inline constexpr double kMostReadHeightM = 100;
inline constexpr double kMostReadWeightKg = 10'000;

// The most resting heat a body may give the cabin (per step of the cabin model, heatInputOf) and
// still fly: what the cabin's cooling at its start setting leaves for the body beside the
// electrical loads and the day side (see applicant.cpp).
inline constexpr double kMostBodyHeat = 0.119;

// The figures in the order unflyableFigures takes them: age, height, weight, flight hours.
using TypedFigures = std::array<bool, 4>;
inline constexpr TypedFigures kAllTyped = {true, true, true, true};
inline constexpr TypedFigures kNoneTyped = {false, false, false, false};

// Why no mission could be flown with an astronaut of these figures (age in years, height in
// metres, weight in kg, flight hours; sex "M" or "F"), as the end of the sentence "... cannot
// fly: " the roster shows, naming the figure and its limit in `units`; nothing when one can.
// A figure below zero or above its largest cannot fly: the largest of kMost... for a figure the
// user typed (`typed`), of kMostRead... for one the roster already holds or its file gives. Nor
// can a body the medical model gives no resting metabolism above zero (the cabin's oxygen and
// humidity would run backwards), or more resting heat than kMostBodyHeat (the cabin would
// overheat).
std::optional<std::string> unflyableFigures(double age, double heightM, double weightKg, double flightHours,
                                            std::string_view sex, FigureUnits units = FigureUnits::roster,
                                            const TypedFigures& typed = kAllTyped);

// Which figures of an edit are held to the limits of a typed figure: those the user changed
// (`changed`), but for one that moves a figure the roster held above today's limit toward it
// (an earlier version's heavy astronaut made lighter), held to the limits the roster already
// holds. Figures in the order of TypedFigures, in the roster's units.
TypedFigures typedOfEdit(const std::array<double, 4>& held, const std::array<double, 4>& edited,
                         const TypedFigures& changed);

// The least and largest rating an astronaut's flights can give him (see applicant.cpp).
inline constexpr std::int32_t kLeastRating = -1000;
inline constexpr std::int32_t kMostRating = 1000;

// The roster file's count of missions or rating (`field` "missions" or "rating", its text `text`)
// as a whole number (truncated toward zero, a count held to the 32-bit range), or why it is none
// the astronaut's flights can have made ("has ..." with the attribute and its text): no number,
// missions below zero, a rating outside kLeastRating to kMostRating.
struct FlightRecord {
    std::optional<std::int32_t> value;
    std::string problem;
};
FlightRecord flightRecordOf(std::string_view field, std::string_view text);

// What the application window says when the user leaves its field `field` (0 name, 1 age,
// 2 height, 3 weight, 4 flight hours) empty.
std::string requiredFieldMessage(std::size_t field);

// Why the application window refuses `name` as an astronaut's full name: the name field's
// required-field message when it holds nothing but blanks (an astronaut is known by his name in
// the report, the saved missions and the roster file); nothing for a name.
std::optional<std::string> applicantNameProblem(std::string_view name);

// The limit lines an applicant fails, in the order age, height, weight, flight experience
// ("Age: 21 to 39 years old." ...); all limits inclusive. Heights in centimetres and weights in
// kilograms when `metric`, else inches and pounds.
std::vector<std::string> applicantLimitFailures(double age, double height, double weight, double flightHours,
                                                bool metric);

// The question asked when limits fail: the heading, the failing lines, a blank line and
// "Accept Applicant?".
std::string acceptApplicantQuestion(const std::vector<std::string>& failures);

// A field value in the roster's units: centimetres x 0.01 or inches x 0.0254 to metres;
// kilograms as entered or pounds x 0.45359237 to kilograms.
double heightMetres(double fieldValue, bool metric);
double weightKg(double fieldValue, bool metric);

// The nine list cells of astronaut n (name, age, sex, height, weight, flight hours, missions,
// rating, status): height in whole centimetres or whole inches, weight in kilograms as stored
// or whole pounds. Empty cells for an index outside the roster.
std::array<std::string, 9> rosterCells(std::int32_t n, bool metric);

// Whether astronaut n is the one of the mission now flown: a mission is running, paused or
// ended and not yet closed, and n is its astronaut. His flight stays his: he is neither retired
// nor edited until the mission is reset.
bool fliesNow(std::int32_t n);

// What the roster window says instead of retiring (`retiring`) or editing the astronaut now
// flying.
std::string fliesNowMessage(std::int32_t n, bool retiring);

// Retires astronaut n and keeps globals::selectedNumAstro naming the same person: lowered by
// one when an earlier astronaut retires, the first astronaut when the selected one retires
// before a mission is flown. False, and nothing changed, for the astronaut now flying.
bool retireAstronaut(std::int32_t n);

// The astronaut flying the mission under way when another copy of Zenora! retired him from the
// roster file: the report tells his flight, and credits it to no one. Empty for any other
// flight; every start of a flight forgets him.
std::optional<Astronaut> retiredWhileFlying();
void setRetiredWhileFlying(std::optional<Astronaut> a);

// What a reload of the roster tells when another copy retired astronaut `name` while he flies.
std::string retiredWhileFlyingMessage(std::string_view name);

// The astronaut of the mission: while a mission is under way and another copy retired its
// astronaut (retiredWhileFlying), he; else astronaut globals::selectedNumAstro of the roster, or
// nothing when the roster has none there. What the profile, the saved missions and the report
// name.
std::optional<Astronaut> missionAstronaut();

// Whether astronaut n is the one of a mission set up and not yet run (globals::setupMission):
// retiring him hands that mission to another astronaut.
bool assignedToSetUpMission(std::int32_t n);

// What the roster window tells after astronaut `retiredName` of the mission set up retired
// (`elsewhere`: by another copy of the program, found when this copy read the roster again): the
// astronaut the mission has now (globals::selectedNumAstro), or that the roster has none.
std::string setUpMissionAstronautMessage(std::string_view retiredName, bool elsewhere = false);

}  // namespace roster
