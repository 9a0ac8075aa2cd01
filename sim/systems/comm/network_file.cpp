/*
 * Turns the XML text of a ground network into a list of stations, taken from a string or from a
 * file in the data folder. Both entry points run stationsOf inside withMessages, so a parser
 * error, an absent item or a bad value leaves as one NetworkFileError carrying a failure kind and
 * display lines. The mode picks the file name and decides which position attributes are read.
 * Loading is all or nothing: the first bad station ends it and no partial list is returned.
 */
#include "sim/systems/comm/network_file.hpp"

#include <cmath>
#include <system_error>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "xml/xml.hpp"

namespace zenora {

namespace {

std::string attributeText(const xml::XML2Element& station, std::string_view name) {
    return station.requireAttribute(name)->getValue();
}

// The finite test is separate from parsing, so an infinity or NaN can never become a station
// position.
double attributeNumber(const xml::XML2Element& station, std::string_view name) {
    const auto value = parseDouble(attributeText(station, name));
    if (!value || !std::isfinite(*value)) {
        throw NilObjectException("station attribute " + std::string(name) + " is not a number");
    }
    return *value;
}

bool attributeBool(const xml::XML2Element& station, std::string_view name) {
    const auto value = parseBool(attributeText(station, name));
    if (!value) throw NilObjectException("station attribute " + std::string(name) + " is not true or false");
    return *value;
}

std::vector<GroundStation> stationsOf(const xml::XML2Container& document, NetworkMode mode) {
    const auto network = document.requireElement("network");
    const std::int32_t count = network->elementCount("station");
    std::vector<GroundStation> stations;
    stations.reserve(static_cast<std::size_t>(count));
    // Elements are numbered from 1, so the loop runs through count itself; starting at 0 would ask
    // for a station that does not exist.
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto element = network->requireElement("station", i);
        GroundStation station;
        station.id = attributeText(*element, "ID");
        // Only the mode's own position attributes are required. The other fields keep their 0.0
        // defaults, which here mean "not read" and not a position.
        if (mode == NetworkMode::Orbital) {
            station.latitudeDeg = attributeNumber(*element, "latitude");
            station.longitudeDeg = attributeNumber(*element, "longitude");
        } else {
            station.downrangeM = attributeNumber(*element, "downrange");
        }
        station.onMap = attributeBool(*element, "onmap");
        stations.push_back(std::move(station));
    }
    return stations;
}

// Runs `read` and turns any failure into the routine's message of its kind, from the
// failure-message table.
template <typename Read>
std::vector<GroundStation> withMessages(std::string_view fileName, std::string_view routine, Read read) {
    try {
        return read();
    } catch (...) {
        // The exception is captured once so that the kind and the message lines are both derived
        // from the same failure.
        const std::exception_ptr failure = std::current_exception();
        const RoutineFailure reported = routineFailure(routine, failure, fileName);
        throw NetworkFileError(classifyFailure(failure), reported.lines());
    }
}

}  // namespace

NetworkFileError::NetworkFileError(FailureKind kind, std::vector<std::string> lines)
    : RoutineFailure(std::move(lines), true), kind_(kind) {}

NetworkMode networkModeFor(std::string_view simulatorMode) noexcept {
    return equalsIgnoreCase(simulatorMode, "orbital") ? NetworkMode::Orbital : NetworkMode::SubOrbital;
}

std::string_view networkFileName(NetworkMode mode) noexcept {
    return mode == NetworkMode::Orbital ? "orbitalNetwork.xml" : "suborbitalNetwork.xml";
}

std::vector<GroundStation> parseNetwork(std::string_view text, NetworkMode mode, std::string_view fileName,
                                        std::string_view routine) {
    return withMessages(fileName, routine, [&] {
        return stationsOf(xml::XML2Container(text, false, xml::XML2Container::ParsingNotice::byCaller), mode);
    });
}

std::vector<GroundStation> readNetworkFile(const std::filesystem::path& dataFolder, NetworkMode mode,
                                           std::string_view routine) {
    const std::string fileName(networkFileName(mode));
    const auto file = findFileIgnoreCase(dataFolder, "xml/" + fileName);
    std::error_code error;
    // The empty result is tested before it is dereferenced, and the error_code overload reports a
    // failed check as false instead of throwing. This throw stays outside withMessages, so its
    // three lines reach the caller unchanged.
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        throw NetworkFileError(FailureKind::File, {std::string(routine) + ": Missing " + fileName + " file.",
                                                   "Simulation will not run.", "Please re-install Zenora!"});
    }
    return withMessages(fileName, routine, [&] {
        return stationsOf(*xml::XML2Container::fromFile(*file, xml::XML2Container::ParsingNotice::byCaller), mode);
    });
}

}  // namespace zenora
