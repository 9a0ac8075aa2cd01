#include "sim/mission/roster/roster.hpp"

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

}  // namespace roster
