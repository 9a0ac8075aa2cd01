#pragma once

// The duty roster in memory: the nine parallel 1-based lists of globals (astroName, astroAge,
// ...), their count globals::numAstro and the mission's astronaut globals::selectedNumAstro.
// Astronaut n of the roster is element n of every list; element 0 is never part of it.
// An index is valid when 1 <= n <= numAstro; an operation given any other index answers false
// and changes nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roster {

struct Astronaut {
    std::string name;
    double age = 0.0;  // years
    std::string sex;  // "M" or "F"
    double heightM = 0.0;
    double weightKg = 0.0;
    double flightHours = 0.0;
    std::int32_t missions = 0;
    std::int32_t rating = 0;
    std::string status;  // "In Training", "Flown" or "Grounded"

    bool operator==(const Astronaut&) const = default;
};

// Status and rating of a newly appended astronaut.
inline constexpr std::string_view newAstronautStatus = "In Training";
inline constexpr std::int32_t newAstronautRating = 100;

bool isValidIndex(std::int32_t n) noexcept;

// Astronaut n, or nothing for an invalid index.
std::optional<Astronaut> astronaut(std::int32_t n);

// Empties the roster: every list back to element 0 only, numAstro 0. The selection is kept.
void clear();

// Every astronaut in roster order, and the roster replaced by such a list (the selection kept).
std::vector<Astronaut> all();
void replaceAll(const std::vector<Astronaut>& entries);

// Appends an astronaut as given and returns its index; 0 (nothing appended) when the lists
// disagree with the count.
std::int32_t append(const Astronaut& entry);

// Appends a new applicant: no missions, rating 100, status "In Training". Returns its index.
std::int32_t appendApplicant(const std::string& name, double age, const std::string& sex,
                             double heightM, double weightKg, double flightHours);

// Overwrites name, age, sex, height, weight and flight hours of astronaut n.
bool updatePersonalData(std::int32_t n, const std::string& name, double age,
                        const std::string& sex, double heightM, double weightKg,
                        double flightHours);

// Removes astronaut n from every list; later astronauts move up by one.
bool retire(std::int32_t n);

// Makes astronaut n the one who flies the mission.
bool select(std::int32_t n);

// The first astronaut named `name` (compared exactly), 0 when none is.
std::int32_t findNamed(std::string_view name);

// Whether two names name the same astronaut: equal once the blanks before and after are taken
// off, letter case counting (the roster, the saved missions and the roster file know an
// astronaut by his name as typed).
bool sameName(std::string_view a, std::string_view b);

// Whether two astronauts have the same body: age, sex (letter case ignored), height and weight,
// the figures no flight changes.
bool sameBody(const Astronaut& a, const Astronaut& b);

// The astronaut other than astronaut `except` (0: none excepted) whose name is `name`
// (sameName), 0 when there is none. One person, one row: the roster takes no second astronaut
// of a name.
std::int32_t otherNamed(std::string_view name, std::int32_t except = 0);

// What the application window says when the name typed is already astronaut n's.
std::string nameTakenMessage(std::int32_t n);

// Which astronaut of `to` each astronaut of `from` is (two readings of one roster), or nothing
// for one that `to` does not hold: first the rows alike in every figure, then those of the same
// name and body, then the rest of a name in their order among the namesakes. No astronaut of `to`
// is given twice.
std::vector<std::optional<std::size_t>> matchAstronauts(const std::vector<Astronaut>& from,
                                                        const std::vector<Astronaut>& to);

// The roster `ours` with what another writer changed between `base` and `theirs` (two readings
// of the same roster file) taken in. An astronaut is known by who he is (matchAstronauts), so two
// of one name are neither mixed up nor copied. Astronauts the other writer added are appended,
// those it retired are removed unless changed here, and each figure it changed is taken unless
// it was changed here too (then this copy's stands). `selected`, an index into `ours`, is moved to
// follow its astronaut as the list shifts.
std::vector<Astronaut> mergeRosters(const std::vector<Astronaut>& base, const std::vector<Astronaut>& theirs,
                                    const std::vector<Astronaut>& ours, std::int32_t& selected);

}  // namespace roster
