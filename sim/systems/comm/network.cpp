// The ground network: loading the station table, finding the serving station, station
// identification and the radio link status.

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "platform/base/failure_messages.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/systems/comm/network_file.hpp"

namespace commMethods {

namespace {

using zenora::equalsIgnoreCase;

// Coverage radii of a lookup, metres: inside `inner` in range, inside `outer` at the edge.
constexpr double kFlightInnerM = 1700000.0;
constexpr double kFlightOuterM = 1900000.0;
// Tighter radii for descent and landing: a station 700 km away is in range in flight but only at
// the edge here.
constexpr double kDescentInnerM = 600000.0;
constexpr double kDescentOuterM = 900000.0;
// Larger than both outer radii, so a lookup that finds no candidate falls through to "no station".
// It is also the first bound of the sub-orbital lookup, which lets the first candidate in.
constexpr double kNoStationM = 999999999.0;

struct IdPhrase {
    std::string_view id;
    std::string_view phrase;
};
// Searched from the top by stationPhrase, letter case ignored. The phrases are sound file names,
// so a changed one needs its sound.
constexpr std::array<IdPhrase, 17> kIdPhrases{{
    {"CNV", "capId"},    {"BDA", "bermudaId"}, {"GBI", "gbiId"},      {"ATS", "atsId"},
    {"CYI", "canaryId"}, {"KNO", "kanoId"},    {"ZZB", "zanzibarId"}, {"IOS", "iosId"},
    {"MUC", "mucheaId"}, {"WOM", "woomeraId"}, {"CTN", "cantonId"},   {"HAW", "hawaiiId"},
    {"CAL", "calId"},    {"GYM", "guaymasId"}, {"WSH", "whiteId"},    {"TEX", "corpusId"},
    {"EGL", "eglId"},
}};

bool orbitalMode() { return equalsIgnoreCase(globals::SimulatorMode, "orbital"); }

// Chooses both the stations that may serve and the orbital radii. The other phases, abortDescent
// included, count as flight.
bool descentPhase() {
    return trajectoryMethods::trajectoryState.is(globals::FlightPhase::descent) ||
           trajectoryMethods::trajectoryState.is(globals::FlightPhase::landing);
}

// Whether an orbital station can serve in the present phase, by the shape of its identifier.
bool orbitalCandidate(const std::string& id, bool descent) {
    // In flight the three-character identifiers serve; in descent the one-character ones do,
    // joined by CNV once an abort has been marked.
    if (!descent) return id.size() == 3;
    if (id.size() == 1) return true;
    return globals::marked(globals::abortTime) && equalsIgnoreCase(id, "CNV");
}

// Identifiers starting with DD serve in descent and the others in flight, so no station serves in
// both.
bool subOrbitalCandidate(const std::string& id, bool descent) {
    const bool dd = id.size() >= 2 && equalsIgnoreCase(id.substr(0, 2), "DD");
    return descent ? dd : !dd;
}

// The trace log's number mask "-###.#": at most one decimal place, no trailing ".0", a minus
// sign only for negative values.
std::string traceNumber(double value) {
    if (!std::isfinite(value)) return "0";
    // Rounding to whole tenths before splitting lets the carry reach the whole part: 9.96 becomes
    // 100 tenths and prints "10", while -80.56 becomes 806 tenths and prints "-80.6".
    const double tenths = std::round(std::fabs(value) * 10.0);
    // Keeps a small negative value such as -0.04 from printing as "-0".
    if (tenths == 0.0) return "0";
    const double whole = std::floor(tenths / 10.0);
    const int fraction = static_cast<int>(tenths - whole * 10.0);
    std::string text = value < 0 ? "-" : "";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    text += digits;
    if (fraction != 0) text += "." + std::to_string(fraction);
    return text;
}

// Finds the nearest candidate first and only then tests its distance against the radii of the
// phase. The result goes into commInRange and currStation before backgroundNoise runs, because the
// static is chosen from the coverage.
std::string orbitalLookup(double longitude, double latitude, bool descent) {
    const auto n = static_cast<int32>(stationID.size()) - 1;
    // The lookup's detail lines are written in flight only, not during the descent.
    const bool detail = !descent && DebugMethods::TraceWanted(2);
    if (detail) DebugMethods::AddTrace("currStationID(): Orbital iEnd:" + std::to_string(n), 2);
    double best = kNoStationM;
    int32 serving = 0;
    // One factor, taken at the capsule's latitude, serves every station of this lookup.
    const double metresPerDegree = globals::latlon2m(latitude);
    for (int32 i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string& id = stationID.at(k);
        if (detail) DebugMethods::AddTrace("StationID(" + std::to_string(i) + "): " + id, 2);
        if (!orbitalCandidate(id, descent)) continue;
        // A plain planar distance in degrees, as the network has always been measured: no wrap
        // across 180 degrees and no shrinking of the longitude difference with latitude.
        const double dLon = longitude - stationLon.at(k);
        const double dLat = latitude - stationLat.at(k);
        const double d = std::sqrt(dLon * dLon + dLat * dLat) * metresPerDegree;
        // Of two stations at the same distance the earlier in the table serves.
        if (d < best) {
            best = d;
            serving = i;
        }
    }
    const std::string servingId = serving > 0 ? stationID.at(static_cast<std::size_t>(serving)) : std::string();
    if (detail) DebugMethods::AddTrace("Station: " + servingId + " loop end", 2);
    const double inner = descent ? kDescentInnerM : kFlightInnerM;
    const double outer = descent ? kDescentOuterM : kFlightOuterM;
    const auto traceIndex = [serving](const char* what) {
        DebugMethods::AddTrace("Station index: " + std::to_string(serving) + what, 2);
    };
    // At latitude 28 a degree counts 110700 m: in flight, 12 degrees (1328400 m) is in range, 16
    // degrees (1771200 m) is at the edge and 18 degrees (1992600 m) is out of range.
    if (best < inner) {
        commInRange = 2;
        currStation = std::to_string(serving);
        if (detail) traceIndex(" in range 2");
        backgroundNoise();
        return servingId;
    }
    if (best < outer) {
        currStation = std::to_string(serving);
        commInRange = 1;
        if (detail) traceIndex(" in range 1");
        backgroundNoise();
        return servingId;
    }
    // currStation keeps the index of the last serving station, so a caller tells the loss of
    // contact by commInRange or the empty result.
    commInRange = 0;
    if (detail) traceIndex("Not in range");
    backgroundNoise();
    return std::string();
}

// Works from the downrange distance alone; here stationLat holds metres. With stations at 0,
// 300000 and 700000 m and rangeval at 400000, the first is taken, the second replaces it and the
// third is not yet passed, so the second serves. The last match in table order wins, so the rows
// must run in rising distance for it to be the station passed most recently.
std::string subOrbitalLookup(bool descent) {
    const auto n = static_cast<int32>(stationID.size()) - 1;
    if (!descent && DebugMethods::TraceWanted(2)) DebugMethods::AddTrace("currStationID(): SubOrbital iEnd:" + std::to_string(n), 2);
    double bound = kNoStationM;
    std::string selected;
    std::string selectedIndex;
    for (int32 i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string& id = stationID.at(k);
        if (!subOrbitalCandidate(id, descent)) continue;
        // The first candidate always qualifies; after it, each station the capsule has passed.
        if (stationLat.at(k) < bound) {
            selected = id;
            selectedIndex = std::to_string(i);
            bound = trajectoryMethods::rangeval;
        }
    }
    // This network has no edge of range: the coverage is 2 at every lookup.
    commInRange = 2;
    currStation = selectedIndex;
    backgroundNoise();
    return selected;
}

void showLookupFailure(std::exception_ptr failure) {
    const std::vector<std::string> lines = zenora::routineFailure("currStationID", failure, "").lines();
    // Calling an empty std::function would itself throw, so the link is tested first.
    if (links.showFailure) {
        links.showFailure(lines);
        return;
    }
    for (const auto& line : lines) DebugMethods::AddTrace(line, 0);
}

}  // namespace

void initVariables() {
    // The lists are cut back to element 0 and not emptied, because station indexes start at 1 and
    // the lookups take size() - 1 as the number of stations.
    stationID = {std::string()};
    stationLat = {0.0};
    stationLon = {0.0};
    stationOnMap = {false};
    commInRange = 2;
    currStation.clear();
    stationAcquired.clear();
    commStatus = "go";
    commClear();
    currCommSnd.clear();
    commFreq = "uhf";
    currCommSndVolume = 100;
    commStaticSndVolume = 100;
    commStaticBackgroundSndVolume = 100;
    rogerFlag = false;
}

void installTrajectoryLinks() {
    // Stores the word alone, without choosing the static again; the next commStatusUpdate replaces
    // it with the computed status.
    trajectoryMethods::links.setCommStatus = [](const std::string& status) { commStatus = status; };
    trajectoryMethods::links.commStatusUpdate = [] { commStatusUpdate(); };
}

void loadNetworkFile() {
    stationID = {std::string()};
    stationLat = {0.0};
    stationLon = {0.0};
    stationOnMap = {false};
    const auto mode = zenora::networkModeFor(globals::SimulatorMode);
    const auto stations = zenora::readNetworkFile(zenora::dataFolder(), mode);
    for (const auto& station : stations) {
        stationID.push_back(station.id);
        if (mode == zenora::NetworkMode::Orbital) {
            stationLat.push_back(station.latitudeDeg);
            stationLon.push_back(station.longitudeDeg);
        } else {
            // stationLon is not extended here, so it stays at one element and stationDrawable
            // answers false for every sub-orbital station. In the orbital branch all four lists
            // must grow together, since one index reads them all.
            stationLat.push_back(station.downrangeM);
        }
        stationOnMap.push_back(station.onMap);
    }
}

std::string currStationID(double longitude, double latitude) {
    try {
        if (DebugMethods::TraceWanted(1)) {
            DebugMethods::AddTrace("currStationID(" + traceNumber(longitude) + "," + traceNumber(latitude) + ")", 1);
        }
        const bool descent = descentPhase();
        // The mode is read at each call, but the table comes from the last loadNetworkFile. After
        // a change of mode the table must be loaded again first: an orbital lookup that meets a
        // candidate in a sub-orbital table fails at stationLon.at.
        return orbitalMode() ? orbitalLookup(longitude, latitude, descent) : subOrbitalLookup(descent);
    } catch (...) {
        showLookupFailure(std::current_exception());
        return std::string();
    }
}

// The view points at a string literal, so it stays valid for the life of the program.
std::string_view stationPhrase(std::string_view id) noexcept {
    for (const auto& row : kIdPhrases) {
        if (equalsIgnoreCase(row.id, id)) return row.phrase;
    }
    return {};
}

void recvStationID(const std::string& id) {
    if (DebugMethods::TraceWanted(1)) DebugMethods::AddTrace("recvStationID()  currstationID: " + id, 1);
    if (globals::enableNetworking) return;
    const std::string_view phrase = stationPhrase(id);
    if (!phrase.empty()) recvMsg(std::string(phrase), commFreq);
}

void announceStationID() {
    DebugMethods::AddTrace("announceStationID()", 1);
    const std::string id = currStationID(trajectoryMethods::longitude, trajectoryMethods::latitude);
    // commInRange was written by the lookup just above, so the order matters. A gap in coverage
    // leaves stationAcquired alone: BDA, a gap and BDA again announces once, while CYI after the
    // gap announces itself.
    if (!equalsIgnoreCase(id, stationAcquired) && commInRange != 0) {
        recvStationID(id);
        // Stored whether or not a phrase was queued, so a dropped identification is not tried
        // again at the next call.
        stationAcquired = id;
        statusReport();
    }
}

void commStatusUpdate() {
    // The antenna fuse is tested first: at position 1 the link is "nogo" whatever the power supply
    // says.
    if (zenora::fusePanel.antSwitchFusePos == 1) {
        commStatus = "nogo";
    } else if (equalsIgnoreCase(globals::dcStatus, "go")) {
        commStatus = "go";
    } else {
        // No main DC: the audio bus switch at EMERG feeds the radio from the isolated battery.
        commStatus = zenora::electricalPanel.audioBusSwPos == 0 ? "go" : "nogo";
    }
    backgroundNoise();
}

bool stationDrawable(int32 i) noexcept {
    if (i < 1) return false;
    const auto k = static_cast<std::size_t>(i);
    // The size tests come before the unchecked index and also cover lists of unequal length, as
    // the sub-orbital table has.
    return k < stationOnMap.size() && stationOnMap[k] && k < stationLon.size() && k < stationLat.size();
}

}  // namespace commMethods
