#pragma once

// The duty roster in memory: the nine parallel 1-based lists of globals (astroName, astroAge,
// ...), their count globals::numAstro and the mission's astronaut globals::selectedNumAstro.
// Astronaut n of the roster is element n of every list; element 0 is never part of it.
// An index is valid when 1 <= n <= numAstro; an operation given any other index answers false
// and changes nothing.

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

// The roster `ours` with what another writer changed between `base` and `theirs` (two readings
// of the same roster file) taken in. An astronaut is known by his name, the k-th of a name in one
// list being the k-th of it in the other. Astronauts the other writer added are appended, those
// it retired are removed unless changed here, and each figure it changed is taken unless it was
// changed here too (then this copy's stands). `selected`, an index into `ours`, is moved to
// follow its astronaut as the list shifts.
std::vector<Astronaut> mergeRosters(const std::vector<Astronaut>& base, const std::vector<Astronaut>& theirs,
                                    const std::vector<Astronaut>& ours, std::int32_t& selected);

}  // namespace roster
