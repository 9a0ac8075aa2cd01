#include "console/core/data_files.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/services/services.hpp"
#include "sim/systems/comm/network_file.hpp"
#include "xml/container.hpp"
#include "xml/exceptions.hpp"
#include "xml/toolkit_globals.hpp"

namespace mcc {

namespace {

namespace g = globals;

// Set while a mode whose failed read was told is read again: the same failure is not told twice.
bool quietReports = false;
// Set while a mode is set up for a caller that tells the user itself.
const TellUser* teller = nullptr;

// `always`: told even in a quiet read (the caller tells each cause once itself).
void report(platform::MessageKind kind, std::string_view text, bool always = false) {
    if (quietReports && !always) return;
    if (teller != nullptr && *teller) {
        (*teller)(kind, std::string(text));
    } else if (platform::installedServices().dialogs != nullptr) {
        platform::dialogs().showMessage(kind, text, "");
    }
}

// A file's failure as the console tells it: what is wrong (without the name of the routine that
// found it), then what the console does.
std::string consoleGoesOn(std::string_view cause) {
    constexpr std::string_view routine = "loadNetworkFile: ";
    if (cause.starts_with(routine)) cause.remove_prefix(routine.size());
    return std::string(cause) + "\nThe console goes on without it.";
}

std::string missingFileLines(std::string_view name) { return consoleGoesOn("Missing " + std::string(name) + " file."); }

double number(const zenora::xml::XML2Element& e, std::string_view name) {
    const auto v = zenora::parseDouble(e.requireAttribute(name)->getValue());
    if (!v || !std::isfinite(*v)) throw zenora::NilObjectException("not a number: " + std::string(name));
    return *v;
}

std::string textOf(const zenora::xml::XML2Element& e, std::string_view name) { return e.requireAttribute(name)->getValue(); }

// What the data folder gave for one mission mode: its stations, zones and documents.
struct ModeData {
    std::vector<std::string> stationID;
    std::vector<double> stationLat, stationLon;
    std::vector<bool> stationOnMap;
    std::vector<std::string> recoID;
    std::vector<double> recoLat, recoLon;
    std::vector<std::string> recoPass;
    std::string flightPlan, checkList, emergencyCheckList;
};

struct ModeDataKey {
    std::filesystem::path folder;
    bool orbital;
    bool operator==(const ModeDataKey&) const = default;
};

// Trades the mode's data with the globals: what each held, the other holds, and nothing is
// copied, however long the lists and texts.
void swapWithGlobals(ModeData& d) {
    d.stationID.swap(g::stationID);
    d.stationLat.swap(g::stationLat);
    d.stationLon.swap(g::stationLon);
    d.stationOnMap.swap(g::stationOnMap);
    d.recoID.swap(g::recoID);
    d.recoLat.swap(g::recoLat);
    d.recoLon.swap(g::recoLon);
    d.recoPass.swap(g::recoPass);
    d.flightPlan.swap(g::FlightPlanText);
    d.checkList.swap(g::CheckListText);
    d.emergencyCheckList.swap(g::EmergCheckListText);
}

// The data of each mode and data folder read whole so far (two modes, one folder in a run). The
// mode set up last lends its data to the globals: its entry is empty until another mode is set
// up and the globals give the data back.
struct ModeDataCache {
    std::vector<std::pair<ModeDataKey, ModeData>> read;
    std::optional<ModeDataKey> lent;
    // The modes whose failed read was told: read again at each set-up until it succeeds, told
    // no more meanwhile.
    std::vector<ModeDataKey> failureTold;
    // The folders and documents whose absence was told, whichever mode or document met it: told
    // once, until they are found again.
    std::vector<std::filesystem::path> absenceTold;

    ModeData* find(const ModeDataKey& key) {
        const auto known = std::find_if(read.begin(), read.end(), [&](const auto& entry) { return entry.first == key; });
        return known != read.end() ? &known->second : nullptr;
    }
};

ModeDataCache& modeDataCache() {
    static ModeDataCache cache;
    return cache;
}

// A load of the stations, zones or documents is about to write the globals: the mode that lent
// them its data takes a copy back first.
void takeBackLentData() {
    ModeDataCache& cache = modeDataCache();
    if (!cache.lent) return;
    if (ModeData* owner = cache.find(*cache.lent)) {
        *owner = {g::stationID, g::stationLat, g::stationLon, g::stationOnMap, g::recoID, g::recoLat,
                  g::recoLon,   g::recoPass,   g::FlightPlanText, g::CheckListText, g::EmergCheckListText};
    }
    cache.lent.reset();
}

}  // namespace

bool loadNetworkFile() {
    takeBackLentData();
    g::stationID.assign(1, std::string());
    g::stationLat.assign(1, 0.0);
    g::stationLon.assign(1, 0.0);
    g::stationOnMap.assign(1, false);
    const zenora::NetworkMode mode = zenora::networkModeFor(g::SimulatorMode);
    try {
        for (const zenora::GroundStation& s : zenora::readNetworkFile(zenora::dataFolder(), mode, "loadNetworkFile")) {
            g::stationID.push_back(s.id);
            g::stationLat.push_back(mode == zenora::NetworkMode::Orbital ? s.latitudeDeg : s.downrangeM);
            if (mode == zenora::NetworkMode::Orbital) g::stationLon.push_back(s.longitudeDeg);
            g::stationOnMap.push_back(s.onMap);
        }
        return true;
    } catch (const zenora::NetworkFileError& e) {
        g::stationID.assign(1, std::string());
        g::stationLat.assign(1, 0.0);
        g::stationLon.assign(1, 0.0);
        g::stationOnMap.assign(1, false);
        // The reader's first line says what is wrong with the file; the lines after it are the
        // simulator's, which cannot run without its network. The console goes on without it.
        report(platform::MessageKind::Stop, consoleGoesOn(e.lines().empty() ? std::string() : e.lines().front()));
        return false;
    } catch (const std::exception&) {
        report(platform::MessageKind::Stop, missingFileLines(zenora::networkFileName(mode)));
        return false;
    }
}

bool loadRecoveryZones() {
    takeBackLentData();
    g::recoID.assign(1, std::string());
    g::recoLat.assign(1, 0.0);
    g::recoLon.assign(1, 0.0);
    g::recoPass.assign(1, std::string());
    const std::string name = g::orbital() ? "orbitalRecoveryZones.xml" : "suborbitalRecoveryZones.xml";
    try {
        const auto folder = zenora::findFileIgnoreCase(zenora::dataFolder(), "xml");
        const auto file = folder ? zenora::findFileIgnoreCase(*folder, name) : std::nullopt;
        if (!file) {
            report(platform::MessageKind::Stop, missingFileLines(name));
            return false;
        }
        const zenora::xml::XML2Container document(
            zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(*file)));
        const auto root = document.requireElement("recoveryZones");
        const std::int32_t count = root->elementCount("zone");
        for (std::int32_t k = 1; k <= count; ++k) {
            const auto zone = root->getElement("zone", k);
            g::recoID.push_back(textOf(*zone, "ID"));
            g::recoLat.push_back(number(*zone, "latitude"));
            g::recoLon.push_back(number(*zone, "longitude"));
            g::recoPass.push_back(textOf(*zone, "area"));
        }
        return true;
    } catch (const std::exception& e) {
        g::recoID.assign(1, std::string());
        g::recoLat.assign(1, 0.0);
        g::recoLon.assign(1, 0.0);
        g::recoPass.assign(1, std::string());
        // Markup that cannot be read is a syntax error; a readable file that lacks what is read
        // from it is the other kind.
        const bool syntax = dynamic_cast<const zenora::XmlSyntaxException*>(&e) != nullptr;
        report(platform::MessageKind::Stop, std::string(syntax ? "XML2 Syntax Error in file: " : "An unknown XML2 Error in file: ") +
                                                name + ".\nThe console goes on without it.");
        return false;
    }
}

std::string currStationID(double longitude, double latitude) {
    for (std::size_t i = 1; i < g::stationID.size() && i < g::stationLon.size() && i < g::stationLat.size(); ++i) {
        // Across the 180th meridian the nearer way round counts.
        double dLon = std::fabs(longitude - g::stationLon[i]);
        if (dLon > 180.0) dLon = 360.0 - dLon;
        if (dLon < 10.0 && std::fabs(latitude - g::stationLat[i]) < 10.0) {
            g::currStation = std::to_string(i);
            return g::stationID[i];
        }
    }
    return {};
}

namespace {

// Tells that `thing` (a folder or a document) is not there, unless that was told already.
void tellAbsence(const std::filesystem::path& thing, std::string_view text) {
    std::vector<std::filesystem::path>& told = modeDataCache().absenceTold;
    if (std::find(told.begin(), told.end(), thing) != told.end()) return;
    told.push_back(thing);
    report(platform::MessageKind::Caution, text, true);
}

// `thing` is there: should it go again, that is told again.
void found(const std::filesystem::path& thing) { std::erase(modeDataCache().absenceTold, thing); }

constexpr std::string_view kWithoutDocuments = "\nThe console goes on without its flight plan and checklists.";

// The data folder's text folder; nothing after the folder that is missing (the data folder, or
// the text folder inside it) has been named.
std::optional<std::filesystem::path> documentFolder() {
    const std::filesystem::path data = zenora::dataFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(data, error)) {
        tellAbsence(data, "Missing folder: " + data.filename().string() + "." + std::string(kWithoutDocuments));
        return std::nullopt;
    }
    found(data);
    const auto folder = zenora::findFileIgnoreCase(data, "text");
    if (!folder || !std::filesystem::is_directory(*folder, error)) {
        tellAbsence(data / "text",
                    "Missing folder: text, in the " + data.filename().string() + " folder." + std::string(kWithoutDocuments));
        return std::nullopt;
    }
    found(data / "text");
    return folder;
}

// One document from the text folder; nothing after a reported failure.
std::optional<std::string> readFlightDocument(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path thing = folder / std::string(name);
    const std::string missing = "Missing " + std::string(name) + " . Please re-install Zenora!";
    const auto file = zenora::findFileIgnoreCase(folder, name);
    if (!file) {
        tellAbsence(thing, missing);
        return std::nullopt;
    }
    try {
        std::string text = zenora::readWholeFile(*file);
        found(thing);
        return text;
    } catch (const std::exception&) {
        tellAbsence(thing, missing);
        return std::nullopt;
    }
}

}  // namespace

std::string LoadFlightDocumentFile(std::string_view name) {
    const auto folder = documentFolder();
    return folder ? readFlightDocument(*folder, name).value_or(std::string()) : std::string();
}

bool LoadFlightDocuments() {
    takeBackLentData();
    const bool orbital = g::orbital();
    // The folder is looked for once: a missing one is one cause, told once for the three.
    const std::optional<std::filesystem::path> folder = documentFolder();
    bool all = folder.has_value();
    const auto load = [&all, &folder](std::string& text, std::string_view name) {
        std::optional<std::string> read = folder ? readFlightDocument(*folder, name) : std::nullopt;
        all = all && read.has_value();
        text = std::move(read).value_or(std::string());
    };
    load(g::FlightPlanText, orbital ? "OrbFlightPlan.txt" : "SuborbFlightPlan.txt");
    load(g::CheckListText, orbital ? "OrbChecklist.txt" : "SuborbChecklist.txt");
    load(g::EmergCheckListText, orbital ? "OrbEmergencyChecklist.txt" : "SuborbEmergencyChecklist.txt");
    return all;
}

int documentKind(std::string_view title) {
    if (title.find("Flight Plan") != std::string_view::npos) return 0;
    if (title.find("Emergency") != std::string_view::npos) return 2;
    return 1;
}

const std::string& documentText(int kind) {
    return kind == 0 ? g::FlightPlanText : kind == 2 ? g::EmergCheckListText : g::CheckListText;
}

void setUpForMode(std::string_view mode, const TellUser& tell) {
    g::SimulatorMode = std::string(mode);
    initPlotters(instruments());
    initBoosterConsole(instruments());
    // The files are read at the first set-up of a mode and kept: the host may announce a
    // mission as often as it likes without the console reading the disk (or telling a missing
    // file) again. A read that failed is not kept: the next set-up reads again, so files put
    // back are found.
    const ModeDataKey key{zenora::dataFolder(), g::orbital()};
    ModeDataCache& cache = modeDataCache();
    if (cache.lent == key) return;
    if (cache.lent) {
        if (ModeData* owner = cache.find(*cache.lent)) swapWithGlobals(*owner);
        cache.lent.reset();
    }
    if (ModeData* known = cache.find(key)) {
        swapWithGlobals(*known);
        cache.lent = key;
        return;
    }
    const bool told = std::find(cache.failureTold.begin(), cache.failureTold.end(), key) != cache.failureTold.end();
    // Whatever the reads end in, the reports go back to their usual way.
    struct Reporting {
        Reporting(bool quiet, const TellUser& by) {
            quietReports = quiet;
            teller = &by;
        }
        ~Reporting() {
            quietReports = false;
            teller = nullptr;
        }
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;
    };
    bool network = false, zones = false, documents = false;
    {
        const Reporting reporting(told, tell);
        network = loadNetworkFile();
        zones = loadRecoveryZones();
        documents = LoadFlightDocuments();
    }
    if (network && zones && documents) {
        std::erase(cache.failureTold, key);
        cache.read.emplace_back(key, ModeData{});
        cache.lent = key;
    } else if (!told) {
        cache.failureTold.push_back(key);
    }
}

}  // namespace mcc
