/*
 * Keeps the astronaut roster as parallel lists in globals, joined by a list of identifiers private
 * to this code, with rows counted from 1 and element 0 as a placeholder. Reads and edits by index
 * first check that the lists agree with the count, and adding or retiring a row changes the lists,
 * the identifiers and the count together. Rows copied out as Astronaut values are compared by
 * identifier first and by name where an identifier is missing; that matching serves the lookups as
 * well as the three-way merge of two copies' rosters. A merge may replace an identifier, and later
 * comparisons follow the replacement, so values copied earlier still find their person.
 */
#include "sim/mission/roster/roster.hpp"

#include <algorithm>
#include <cstddef>
#include <array>
#include <map>
#include <random>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/base/text.hpp"
#include "sim/state/globals.hpp"

namespace roster {

namespace {

// The lists must agree with the count before an index is trusted.
bool consistent() noexcept {
    // One more than the count, for the placeholder at element 0: three astronauts need lists of
    // four. A negative count is turned down by the first test below, whatever this conversion
    // makes of it.
    const auto size = static_cast<std::size_t>(globals::numAstro) + 1;
    return globals::numAstro >= 0 && globals::astroName.size() == size &&
           globals::astroAge.size() == size && globals::astroSex.size() == size &&
           globals::astroHeight.size() == size && globals::astroWeight.size() == size &&
           globals::astroFlightHours.size() == size && globals::astroMissions.size() == size &&
           globals::astroRating.size() == size && globals::astroStatus.size() == size;
}

// The identifiers, element 0 never an astronaut's.
std::vector<std::string> ids(1);

// The identifiers as long as the lists of globals: any missing are new.
std::vector<std::string>& alignedIds() {
    // A negative count is taken as zero, so the placeholder remains.
    const auto size = static_cast<std::size_t>(std::max<std::int32_t>(globals::numAstro, 0)) + 1;
    // Surplus identifiers are cut from the end, as if the last rows had gone. Code that removes a
    // row from the middle must therefore erase its identifier itself, before the count drops.
    if (ids.size() > size) ids.resize(size);
    while (ids.size() < size) ids.push_back(newIdentifier());
    return ids;
}

template <typename T>
void eraseAt(std::vector<T>& list, std::int32_t n) {
    // No offset is needed: the placeholder at element 0 makes row n the element n.
    list.erase(list.begin() + n);
}

}  // namespace

// Checks the lists again on each call, so with lists of unequal length no index is valid and the
// functions that ask here first refuse instead of reading out of range.
bool isValidIndex(std::int32_t n) noexcept {
    return n >= 1 && n <= globals::numAstro && consistent();
}

std::optional<Astronaut> astronaut(std::int32_t n) {
    if (!isValidIndex(n)) return std::nullopt;
    const auto k = static_cast<std::size_t>(n);
    // Reading can write: alignedIds() draws an identifier for a row that has none yet, and later
    // reads return the same one as long as the row keeps its place.
    return Astronaut{globals::astroName[k],     globals::astroAge[k],    globals::astroSex[k],
                     globals::astroHeight[k],   globals::astroWeight[k], globals::astroFlightHours[k],
                     globals::astroMissions[k], globals::astroRating[k], globals::astroStatus[k],
                     alignedIds()[k]};
}

// Leaves the identifier out on purpose of the merge: two copies that add the same person each draw
// their own, and the rows must still compare equal. The figures in floating point are compared
// exactly.
bool Astronaut::operator==(const Astronaut& other) const {
    return name == other.name && age == other.age && sex == other.sex && heightM == other.heightM &&
           weightKg == other.weightKg && flightHours == other.flightHours && missions == other.missions &&
           rating == other.rating && status == other.status;
}

void clear() {
    globals::astroName = globals::emptyList<std::string>();
    globals::astroAge = globals::emptyList<double>();
    globals::astroSex = globals::emptyList<std::string>();
    globals::astroHeight = globals::emptyList<double>();
    globals::astroWeight = globals::emptyList<double>();
    globals::astroFlightHours = globals::emptyList<double>();
    globals::astroMissions = globals::emptyList<std::int32_t>();
    globals::astroRating = globals::emptyList<std::int32_t>();
    globals::astroStatus = globals::emptyList<std::string>();
    globals::numAstro = 0;
    ids.assign(1, std::string());
}

// Row k lands at element k - 1 here, which is why placeOf adds 1 to what the matching returns.
// Lists that disagree with the count give an empty result.
std::vector<Astronaut> all() {
    std::vector<Astronaut> entries;
    for (std::int32_t k = 1; k <= globals::numAstro; ++k) {
        if (auto entry = astronaut(k)) entries.push_back(*entry);
    }
    return entries;
}

// Identifiers in the entries are kept; an entry without one gets a new one from append.
void replaceAll(const std::vector<Astronaut>& entries) {
    clear();
    for (const Astronaut& entry : entries) append(entry);
}

// Returns the new row's number, or 0 with nothing changed when the lists disagree with the count.
std::int32_t append(const Astronaut& entry) {
    if (!consistent()) return 0;
    // Must come before the count is raised. With two astronauts, alignedIds() gives three elements
    // and this makes four; after the increment it would itself fill in a fourth, and this would
    // add a fifth.
    alignedIds().push_back(entry.id.empty() ? newIdentifier() : entry.id);
    globals::astroName.push_back(entry.name);
    globals::astroAge.push_back(entry.age);
    globals::astroSex.push_back(entry.sex);
    globals::astroHeight.push_back(entry.heightM);
    globals::astroWeight.push_back(entry.weightKg);
    globals::astroFlightHours.push_back(entry.flightHours);
    globals::astroMissions.push_back(entry.missions);
    globals::astroRating.push_back(entry.rating);
    globals::astroStatus.push_back(entry.status);
    return ++globals::numAstro;
}

std::string newIdentifier() {
    // Drawn apart from the flight's seedable generator: a test that fixes that one still gets
    // identifiers of its own, and adding an astronaut draws nothing a flight would.
    static std::mt19937_64 source = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    constexpr std::string_view digits = "0123456789abcdef";
    std::uint64_t value = source();
    std::string id(16, '0');
    // Takes the lowest four bits first, so the text is the number's digits in reverse: 0x1a gives
    // "a1" followed by fourteen zeros. The length is 16 for any value.
    for (char& digit : id) {
        digit = digits[value & 0xF];
        value >>= 4;
    }
    return id;
}

// The identifier is left empty in the value built here, so append draws one. An applicant starts
// with no missions.
std::int32_t appendApplicant(const std::string& name, double age, const std::string& sex,
                             double heightM, double weightKg, double flightHours) {
    return append(Astronaut{name, age, sex, heightM, weightKg, flightHours, 0, newAstronautRating,
                            std::string(newAstronautStatus)});
}

// Missions, rating, status and identifier stay as they were, so a renamed astronaut is still
// matched as the same person by identifier.
bool updatePersonalData(std::int32_t n, const std::string& name, double age,
                        const std::string& sex, double heightM, double weightKg,
                        double flightHours) {
    if (!isValidIndex(n)) return false;
    const auto k = static_cast<std::size_t>(n);
    globals::astroName[k] = name;
    globals::astroAge[k] = age;
    globals::astroSex[k] = sex;
    globals::astroHeight[k] = heightM;
    globals::astroWeight[k] = weightKg;
    globals::astroFlightHours[k] = flightHours;
    return true;
}

// Rows after n move down by one, so a row number held from before may afterwards name someone
// else.
bool retire(std::int32_t n) {
    if (!isValidIndex(n)) return false;
    eraseAt(globals::astroName, n);
    eraseAt(globals::astroAge, n);
    eraseAt(globals::astroSex, n);
    eraseAt(globals::astroHeight, n);
    eraseAt(globals::astroWeight, n);
    eraseAt(globals::astroFlightHours, n);
    eraseAt(globals::astroMissions, n);
    eraseAt(globals::astroRating, n);
    eraseAt(globals::astroStatus, n);
    // Erased while the count still includes the row. Were the count lowered first, alignedIds()
    // would cut the last astronaut's identifier and this would then take a second one.
    eraseAt(alignedIds(), n);
    --globals::numAstro;
    return true;
}

bool select(std::int32_t n) {
    if (!isValidIndex(n)) return false;
    globals::selectedNumAstro = n;
    return true;
}

// Compares the exact bytes, unlike otherNamed, which ignores capitals and spacing. The first of
// several namesakes is returned, and 0 when there is none.
std::int32_t findNamed(std::string_view name) {
    for (std::int32_t k = 1; k <= globals::numAstro && isValidIndex(k); ++k) {
        if (globals::astroName[static_cast<std::size_t>(k)] == name) return k;
    }
    return 0;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A name as a reader reads it: its words, one blank apart, in small letters (the capitals of
// ASCII and of the Latin-1 letters, as UTF-8, made small).
std::string readerName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool gap = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (isBlank(c)) {
            // A run of blanks is only noted here and written as one blank before the next
            // character, so blanks at either end vanish: "  Ann   LEE " becomes "ann lee".
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < name.size()) {
            // U+00C0 to U+00DE but the multiplication sign: the capital of the letter 0x20 on.
            const auto next = static_cast<unsigned char>(name[i + 1]);
            out += c;
            // The second byte of the pair decides: C3 89 (É) becomes C3 A9 (é), while C3 9F (ß)
            // stays, being small already.
            out += static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Identifiers this copy gave up for the one another copy wrote for the same person.
std::map<std::string, std::string, std::less<>>& replacedIdentifiers() {
    static std::map<std::string, std::string, std::less<>> replaced;
    return replaced;
}

void replaceIdentifier(const std::string& mine, const std::string& theirs) {
    if (mine.empty() || theirs.empty()) return;
    // Both ends are followed to their current identifier first. If A already leads to B and A is
    // now replaced by C, the entry made is B to C, so A and B both end at C and the older entry is
    // not overwritten.
    std::string from(sameIdentifier(mine));
    std::string to(sameIdentifier(theirs));
    // Each one replaced leads to one that is not: no chain turns back on itself.
    if (from != to) replacedIdentifiers()[std::move(from)] = std::move(to);
}

}  // namespace

// An identifier never replaced comes back unchanged. The view returned points either into the
// caller's text or into the table of replacements, so the caller's text must outlive it.
std::string_view sameIdentifier(std::string_view id) {
    const auto& replaced = replacedIdentifiers();
    // Each replacement points to one made later; the chain is as long as the merges that made it.
    for (std::size_t step = 0; step <= replaced.size(); ++step) {
        const auto next = replaced.find(id);
        if (next == replaced.end()) break;
        id = next->second;
    }
    return id;
}

bool sameName(std::string_view a, std::string_view b) { return readerName(a) == readerName(b); }

// Two identifiers settle the matter whatever the names say: namesakes with different ones are two
// people, and a renamed astronaut is still one. Names count only when at least one identifier is
// empty.
bool samePerson(const Astronaut& a, const Astronaut& b) {
    if (!a.id.empty() && !b.id.empty()) return sameIdentifier(a.id) == sameIdentifier(b.id);
    return sameName(a.name, b.name);
}

// Gives the row number in the present roster, or 0 when the person is not in it.
std::int32_t placeOf(const Astronaut& who) {
    const std::optional<std::size_t> at = matchAstronauts({who}, all()).front();
    return at ? static_cast<std::int32_t>(*at) + 1 : 0;
}

// Flight hours, missions, rating and status are left out, so a row still counts as alike after
// those have changed.
bool sameBody(const Astronaut& a, const Astronaut& b) {
    return a.age == b.age && zenora::equalsIgnoreCase(a.sex, b.sex) && a.heightM == b.heightM &&
           a.weightKg == b.weightKg;
}

// Rows start at 1, so passing 0 for the excepted row leaves none out.
std::int32_t otherNamed(std::string_view name, std::int32_t except) {
    for (std::int32_t k = 1; k <= globals::numAstro && isValidIndex(k); ++k) {
        if (k != except && sameName(globals::astroName[static_cast<std::size_t>(k)], name)) return k;
    }
    return 0;
}

std::string nameTakenMessage(std::int32_t n) {
    const std::optional<Astronaut> other = astronaut(n);
    return "Astronaut " + (other ? other->name : std::string()) +
           " is already on the duty roster. Please give the applicant a name no other astronaut has.";
}

// Element i of the result is the position in `to`, from 0, of the person at from[i], or empty. No
// row of `to` is given out twice. Identifiers are paired off before names, so a namesake cannot
// take a row that belongs to someone by identifier.
std::vector<std::optional<std::size_t>> matchAstronauts(const std::vector<Astronaut>& from,
                                                        const std::vector<Astronaut>& to) {
    std::vector<std::optional<std::size_t>> match(from.size());
    std::vector<bool> taken(to.size(), false);
    // One identifier, one person.
    std::unordered_map<std::string_view, std::size_t> identified;
    // The keys are views into `to` and the table of replacements, neither of which changes during
    // the call. Where two rows share an identifier, emplace keeps the first.
    for (std::size_t j = 0; j < to.size(); ++j) {
        if (!to[j].id.empty()) identified.emplace(sameIdentifier(to[j].id), j);
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].id.empty()) continue;
        const auto at = identified.find(sameIdentifier(from[i].id));
        if (at == identified.end() || taken[at->second]) continue;
        match[i] = at->second;
        taken[at->second] = true;
    }
    // The rest can be one person only with a namesake: each name's rows among themselves.
    std::map<std::string, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> names;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!match[i]) names[readerName(from[i].name)].first.push_back(i);
    }
    for (std::size_t j = 0; j < to.size(); ++j) {
        if (taken[j]) continue;
        if (const auto at = names.find(readerName(to[j].name)); at != names.end()) at->second.second.push_back(j);
    }
    for (const auto& [name, rows] : names) {
        const auto& [ours, theirs] = rows;
        // Pairs the rows of one name that pass the given test, first come first served. samePerson
        // still refuses a pair whose identifiers are both present and differ, though the names
        // agree.
        const auto pass = [&](auto alike) {
            for (const std::size_t i : ours) {
                if (match[i]) continue;
                for (const std::size_t j : theirs) {
                    if (taken[j] || !samePerson(from[i], to[j]) || !alike(from[i], to[j])) continue;
                    match[i] = j;
                    taken[j] = true;
                    break;
                }
            }
        };
        // The strictest test runs over all namesakes before a looser one. Without identifiers, two
        // called Ann Lee aged 30 and 40 find their own rows even if the other list has them as 40
        // and 30; the last test alone would cross them.
        pass([](const Astronaut& a, const Astronaut& b) { return a == b; });
        pass([](const Astronaut& a, const Astronaut& b) { return sameBody(a, b); });
        pass([](const Astronaut&, const Astronaut&) { return true; });
    }
    return match;
}

// True for a row that has no match in the file although its name is there, as when ours is "Ann
// Lee" with identifier "a1" and the file has "ANN LEE" with "b2".
std::vector<bool> nameHeldByAnother(const std::vector<Astronaut>& ours, const std::vector<Astronaut>& file) {
    std::set<std::string, std::less<>> names;
    for (const Astronaut& a : file) names.insert(readerName(a.name));
    const std::vector<std::optional<std::size_t>> inFile = matchAstronauts(ours, file);
    std::vector<bool> held(ours.size(), false);
    for (std::size_t i = 0; i < ours.size(); ++i) held[i] = !inFile[i] && names.contains(readerName(ours[i].name));
    return held;
}

namespace {

// Each figure the other writer changed and this copy did not.
Astronaut mergeFigures(const Astronaut& base, const Astronaut& theirs, Astronaut ours) {
    // When both sides changed a figure, ours stays. With 100 flight hours in the base and 120 in
    // theirs, an unchanged 100 here becomes 120, but 110 here stays 110.
    const auto take = [](auto& mine, const auto& was, const auto& other) {
        if (other != was && mine == was) mine = other;
    };
    take(ours.name, base.name, theirs.name);
    take(ours.age, base.age, theirs.age);
    take(ours.sex, base.sex, theirs.sex);
    take(ours.heightM, base.heightM, theirs.heightM);
    take(ours.weightKg, base.weightKg, theirs.weightKg);
    take(ours.flightHours, base.flightHours, theirs.flightHours);
    take(ours.missions, base.missions, theirs.missions);
    take(ours.rating, base.rating, theirs.rating);
    take(ours.status, base.status, theirs.status);
    // The file's identifier stands: another copy knows him by it.
    if (!theirs.id.empty() && ours.id != theirs.id) {
        // Recorded while ours.id still holds the old identifier; after the assignment both would
        // be equal and nothing would be noted, so values that carry the old one would lose their
        // person.
        replaceIdentifier(ours.id, theirs.id);
        ours.id = theirs.id;
    }
    return ours;
}

}  // namespace

// Three-way merge: `base` is the common starting point of `theirs` and `ours`. The result has our
// rows in our order, then the other writer's additions. `selected` is a row number in `ours` and
// is changed to fit the result.
std::vector<Astronaut> mergeRosters(const std::vector<Astronaut>& base, const std::vector<Astronaut>& theirs,
                                    const std::vector<Astronaut>& ours, std::int32_t& selected) {
    const std::vector<std::optional<std::size_t>> inOurs = matchAstronauts(base, ours);
    const std::vector<std::optional<std::size_t>> inTheirs = matchAstronauts(base, theirs);
    std::vector<Astronaut> merged = ours;
    std::vector<bool> removed(ours.size(), false);
    std::vector<bool> ourOwn(ours.size(), true);
    std::vector<bool> theirOwn(theirs.size(), true);
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Must precede the skip below: otherwise a row retired here but still in theirs would pass
        // for the other writer's addition and come back.
        if (inTheirs[i]) theirOwn[*inTheirs[i]] = false;
        const std::optional<std::size_t> here = inOurs[i];
        if (!here) continue;  // retired here: stays retired
        ourOwn[*here] = false;
        if (const std::optional<std::size_t> there = inTheirs[i]) {
            merged[*here] = mergeFigures(base[i], theirs[*there], ours[*here]);
        } else if (ours[*here] == base[i]) {
            // Dropped by the other writer and untouched here, so it goes. A row with any figure
            // changed here is kept instead. It is only marked, since the positions in inOurs must
            // hold until the loop ends.
            removed[*here] = true;
        }
    }
    std::vector<Astronaut> result;
    std::int32_t follows = selected;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (!removed[i]) {
            result.push_back(merged[i]);
        } else if (static_cast<std::int32_t>(i) + 1 < selected) {
            // Compared with the original `selected`, as i counts rows before removal. With row 4
            // selected and row 2 removed, the selection becomes 3; a removal after the selected
            // row changes nothing.
            --follows;
        }
    }
    // Added by the other writer, in its order; one added alike by both is there once.
    std::vector<Astronaut> addedHere;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ourOwn[i]) addedHere.push_back(ours[i]);
    }
    for (std::size_t j = 0; j < theirs.size(); ++j) {
        if (!theirOwn[j]) continue;
        // Equality leaves identifiers out, so a person entered in both copies is found although
        // each copy drew its own.
        const auto alike = std::find(addedHere.begin(), addedHere.end(), theirs[j]);
        if (alike != addedHere.end()) {
            // Known from now on by the identifier the other copy wrote.
            if (!theirs[j].id.empty()) {
                const auto row = std::find_if(result.begin(), result.end(),
                                              [&](const Astronaut& a) { return a.id == alike->id; });
                replaceIdentifier(alike->id, theirs[j].id);
                if (row != result.end()) row->id = theirs[j].id;
            }
            // Each of our additions can absorb only one of theirs: if the other writer added two
            // identical rows and we added one, the second of theirs is still appended.
            addedHere.erase(alike);
            continue;
        }
        result.push_back(theirs[j]);
    }
    selected = follows;
    return result;
}

}  // namespace roster
