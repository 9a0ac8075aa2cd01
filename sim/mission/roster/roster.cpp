#include "sim/mission/roster/roster.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "platform/base/text.hpp"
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

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) { return trimmed(a) == trimmed(b); }

bool sameBody(const Astronaut& a, const Astronaut& b) {
    return a.age == b.age && zenora::equalsIgnoreCase(a.sex, b.sex) && a.heightM == b.heightM &&
           a.weightKg == b.weightKg;
}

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

std::vector<std::optional<std::size_t>> matchAstronauts(const std::vector<Astronaut>& from,
                                                        const std::vector<Astronaut>& to) {
    std::vector<std::optional<std::size_t>> match(from.size());
    // Only namesakes can be one person: each name's rows are matched among themselves.
    std::map<std::string_view, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> names;
    for (std::size_t i = 0; i < from.size(); ++i) names[trimmed(from[i].name)].first.push_back(i);
    for (std::size_t j = 0; j < to.size(); ++j) {
        if (const auto at = names.find(trimmed(to[j].name)); at != names.end()) at->second.second.push_back(j);
    }
    for (const auto& [name, rows] : names) {
        const auto& [ours, theirs] = rows;
        std::vector<bool> taken(theirs.size(), false);
        const auto pass = [&](auto alike) {
            for (const std::size_t i : ours) {
                if (match[i]) continue;
                for (std::size_t t = 0; t < theirs.size(); ++t) {
                    if (taken[t] || !alike(from[i], to[theirs[t]])) continue;
                    match[i] = theirs[t];
                    taken[t] = true;
                    break;
                }
            }
        };
        pass([](const Astronaut& a, const Astronaut& b) { return a == b; });
        pass([](const Astronaut& a, const Astronaut& b) { return sameBody(a, b); });
        pass([](const Astronaut&, const Astronaut&) { return true; });
    }
    return match;
}

namespace {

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
    const std::vector<std::optional<std::size_t>> inOurs = matchAstronauts(base, ours);
    const std::vector<std::optional<std::size_t>> inTheirs = matchAstronauts(base, theirs);
    std::vector<Astronaut> merged = ours;
    std::vector<bool> removed(ours.size(), false);
    std::vector<bool> ourOwn(ours.size(), true);
    std::vector<bool> theirOwn(theirs.size(), true);
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (inTheirs[i]) theirOwn[*inTheirs[i]] = false;
        const std::optional<std::size_t> here = inOurs[i];
        if (!here) continue;  // retired here: stays retired
        ourOwn[*here] = false;
        if (const std::optional<std::size_t> there = inTheirs[i]) {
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
    std::vector<Astronaut> addedHere;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ourOwn[i]) addedHere.push_back(ours[i]);
    }
    for (std::size_t j = 0; j < theirs.size(); ++j) {
        if (!theirOwn[j]) continue;
        const auto alike = std::find(addedHere.begin(), addedHere.end(), theirs[j]);
        if (alike != addedHere.end()) {
            addedHere.erase(alike);
            continue;
        }
        result.push_back(theirs[j]);
    }
    selected = follows;
    return result;
}

}  // namespace roster
