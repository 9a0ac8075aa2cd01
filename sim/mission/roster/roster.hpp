#pragma once

// The duty roster in memory: the nine parallel 1-based lists of globals (astroName, astroAge,
// ...), their count globals::numAstro and the mission's astronaut globals::selectedNumAstro,
// with a tenth list here beside them: who each astronaut is (Astronaut::id), kept by the
// operations below. Lists of globals set by other means (a test) give their astronauts new
// identifiers.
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
    // Who he is. Every astronaut of the roster in memory has one; a row read
    // from a roster file or a saved mission that an earlier version wrote has none, and is known
    // by his name and body instead (samePerson).
    std::string id = {};

    // Alike as the roster shows them: every figure and word. Whether two rows are one person is
    // samePerson's to say.
    bool operator==(const Astronaut& other) const;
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
// disagree with the count. One given without an identifier gets a new one.
std::int32_t append(const Astronaut& entry);

// A new identifier of an astronaut: 16 hexadecimal digits from the system's random source, so
// that two copies of the program adding an astronaut at the same moment never give one twice.
std::string newIdentifier();

// Appends a new applicant: no missions, rating 100, status "In Training". Returns its index.
std::int32_t appendApplicant(const std::string& name, double age, const std::string& sex,
                             double heightM, double weightKg, double flightHours);

// Overwrites name, age, sex, height, weight and flight hours of astronaut n; he stays who he is.
bool updatePersonalData(std::int32_t n, const std::string& name, double age,
                        const std::string& sex, double heightM, double weightKg,
                        double flightHours);

// Removes astronaut n from every list; later astronauts move up by one.
bool retire(std::int32_t n);

// Makes astronaut n the one who flies the mission.
bool select(std::int32_t n);

// The first astronaut named `name` (compared exactly), 0 when none is.
std::int32_t findNamed(std::string_view name);

// Whether two names read as one: blanks before and after and doubled blanks between the words
// do not count, nor does letter case ("roy  calderwood " is "Roy Calderwood").
bool sameName(std::string_view a, std::string_view b);

// Whether a and b are one person: the same identifier when both carry one; else (a row an
// earlier version wrote, which knows no identifier) the same name (sameName). Of several rows
// a row without an identifier may be, matchAstronauts tells which by body. The one answer to
// "who is he?" for the merge of two copies' changes, the flight credit, Open and the reloads.
bool samePerson(const Astronaut& a, const Astronaut& b);

// The astronaut of the roster in memory who is `who` (matchAstronauts), 0 when none is.
std::int32_t placeOf(const Astronaut& who);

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
// for one that `to` does not hold: first the rows of one identifier; then, among the rows
// samePerson lets be one person (a row without an identifier and the rows of its name), those
// alike in every figure, then those of the same body, then the rest in their order among the
// namesakes. No astronaut of `to` is given twice.
std::vector<std::optional<std::size_t>> matchAstronauts(const std::vector<Astronaut>& from,
                                                        const std::vector<Astronaut>& to);

// The roster `ours` with what another writer changed between `base` and `theirs` (two readings
// of the same roster file) taken in. An astronaut is known by who he is (matchAstronauts), so two
// of one name are neither mixed up nor copied. Astronauts the other writer added are appended,
// those it retired are removed unless changed here, and each figure it changed (his name too) is
// taken unless it was changed here too (then this copy's stands). `selected`, an index into
// `ours`, is moved to follow its astronaut as the list shifts. Where `theirs` gives an astronaut
// an identifier other than this copy's (this copy gave him his own on reading a file without
// one, or both added him alike), the file's stands, and this copy's stays known as his for the
// rest of the run (sameIdentifier).
std::vector<Astronaut> mergeRosters(const std::vector<Astronaut>& base, const std::vector<Astronaut>& theirs,
                                    const std::vector<Astronaut>& ours, std::int32_t& selected);

// Which astronauts of `ours` bear a name that `file` (the roster file as it is) holds for
// another astronaut, while `file` does not hold them: one name, one astronaut, so each of them
// stays off the file until renamed (another copy added his namesake meanwhile).
std::vector<bool> nameHeldByAnother(const std::vector<Astronaut>& ours, const std::vector<Astronaut>& file);

// The identifier `id` stands for: the one that replaced it in a merge (mergeRosters), else itself.
std::string_view sameIdentifier(std::string_view id);

}  // namespace roster
