#include "sim/mission/roster/roster.hpp"

#include <cstddef>
#include <map>
#include <utility>

#include "sim/state/globals.hpp"

namespace roster {

namespace {

// The lists must agree with the count before an index is trusted.
bool consistent() noexcept {
    const auto size = static_cast<std::size_t>(globals::numAstro) + 1;
    return globals::numAstro >= 0 && globals::astroName.size() == size &&
           globals::astroAge.size() == size && globals::astroSex.size() == size &&
           globals::astroHeight.size() == size && globals::astroWeight.size() == size &&
           globals::astroFlightHours.size() == size && globals::astroMissions.size() == size &&
           globals::astroRating.size() == size && globals::astroStatus.size() == size;
}

template <typename T>
void eraseAt(std::vector<T>& list, std::int32_t n) {
    list.erase(list.begin() + n);
}

}  // namespace

bool isValidIndex(std::int32_t n) noexcept {
    return n >= 1 && n <= globals::numAstro && consistent();
}

std::optional<Astronaut> astronaut(std::int32_t n) {
    if (!isValidIndex(n)) return std::nullopt;
    const auto k = static_cast<std::size_t>(n);
    return Astronaut{globals::astroName[k],     globals::astroAge[k],       globals::astroSex[k],
                     globals::astroHeight[k],   globals::astroWeight[k],    globals::astroFlightHours[k],
                     globals::astroMissions[k], globals::astroRating[k],    globals::astroStatus[k]};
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
}

std::vector<Astronaut> all() {
    std::vector<Astronaut> entries;
    for (std::int32_t k = 1; k <= globals::numAstro; ++k) {
        if (auto entry = astronaut(k)) entries.push_back(*entry);
    }
    return entries;
}

void replaceAll(const std::vector<Astronaut>& entries) {
    clear();
    for (const Astronaut& entry : entries) append(entry);
}

std::int32_t append(const Astronaut& entry) {
    if (!consistent()) return 0;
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

std::int32_t appendApplicant(const std::string& name, double age, const std::string& sex,
                             double heightM, double weightKg, double flightHours) {
    return append(Astronaut{name, age, sex, heightM, weightKg, flightHours, 0, newAstronautRating,
                            std::string(newAstronautStatus)});
}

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
    --globals::numAstro;
    return true;
}

bool select(std::int32_t n) {
    if (!isValidIndex(n)) return false;
    globals::selectedNumAstro = n;
    return true;
}

std::int32_t findNamed(std::string_view name) {
    for (std::int32_t k = 1; k <= globals::numAstro && isValidIndex(k); ++k) {
        if (globals::astroName[static_cast<std::size_t>(k)] == name) return k;
    }
    return 0;
}

namespace {

// An astronaut's place in a list: his name and which of that name he is (0 the first).
using Key = std::pair<std::string, std::size_t>;

// Every astronaut of a list by his key: his index.
std::map<Key, std::size_t> keysOf(const std::vector<Astronaut>& list) {
    std::map<std::string, std::size_t> seen;
    std::map<Key, std::size_t> keys;
    for (std::size_t i = 0; i < list.size(); ++i) keys.emplace(Key{list[i].name, seen[list[i].name]++}, i);
    return keys;
}

std::optional<std::size_t> placeOf(const std::map<Key, std::size_t>& keys, const Key& key) {
    const auto at = keys.find(key);
    if (at == keys.end()) return std::nullopt;
    return at->second;
}

// Each figure the other writer changed and this copy did not.
Astronaut mergeFigures(const Astronaut& base, const Astronaut& theirs, Astronaut ours) {
    const auto take = [](auto& mine, const auto& was, const auto& other) {
        if (other != was && mine == was) mine = other;
    };
    take(ours.age, base.age, theirs.age);
    take(ours.sex, base.sex, theirs.sex);
    take(ours.heightM, base.heightM, theirs.heightM);
    take(ours.weightKg, base.weightKg, theirs.weightKg);
    take(ours.flightHours, base.flightHours, theirs.flightHours);
    take(ours.missions, base.missions, theirs.missions);
    take(ours.rating, base.rating, theirs.rating);
    take(ours.status, base.status, theirs.status);
    return ours;
}

}  // namespace

std::vector<Astronaut> mergeRosters(const std::vector<Astronaut>& base, const std::vector<Astronaut>& theirs,
                                    const std::vector<Astronaut>& ours, std::int32_t& selected) {
    const std::map<Key, std::size_t> baseKeys = keysOf(base);
    const std::map<Key, std::size_t> theirKeys = keysOf(theirs);
    const std::map<Key, std::size_t> ourKeys = keysOf(ours);
    std::vector<Astronaut> merged = ours;
    std::vector<bool> removed(ours.size(), false);
    for (const auto& [key, i] : baseKeys) {
        const std::optional<std::size_t> here = placeOf(ourKeys, key);
        if (!here) continue;  // retired here: stays retired
        if (const std::optional<std::size_t> there = placeOf(theirKeys, key)) {
            merged[*here] = mergeFigures(base[i], theirs[*there], ours[*here]);
        } else if (ours[*here] == base[i]) {
            removed[*here] = true;
        }
    }
    std::vector<Astronaut> result;
    std::int32_t follows = selected;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (!removed[i]) {
            result.push_back(merged[i]);
        } else if (static_cast<std::int32_t>(i) + 1 < selected) {
            --follows;
        }
    }
    // Added by the other writer, in its order; one added alike by both is there once.
    std::map<std::string, std::size_t> seen;
    for (const Astronaut& entry : theirs) {
        const Key key{entry.name, seen[entry.name]++};
        if (placeOf(baseKeys, key)) continue;
        if (const std::optional<std::size_t> here = placeOf(ourKeys, key); here && ours[*here] == entry) continue;
        result.push_back(entry);
    }
    selected = follows;
    return result;
}

}  // namespace roster
