#include "console/core/data_files.hpp"

#include <algorithm>
#include <array>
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

// Set while a mode is set up for a caller that tells the user itself.
const TellUser* teller = nullptr;

void report(platform::MessageKind kind, std::string_view text) {
    if (teller != nullptr && *teller) {
        (*teller)(kind, std::string(text));
    } else if (platform::installedServices().dialogs != nullptr) {
        platform::dialogs().showMessage(kind, text, "");
    }
}

constexpr std::string_view kGoesOn = "\nThe console goes on without it.";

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
    // The folders and files whose failure was told, with the message told, whichever mode,
    // document or set-up met it: the same message about the same folder or file is not told
    // again until that folder or file has been found sound.
    std::vector<std::pair<std::filesystem::path, std::string>> told;
    // Why each document of the globals (flight plan, checklist, emergency checklist) is not
    // held: the first line of the message that told it; "" while it is held.
    std::array<std::string, 3> documentCause;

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

// Tells what is wrong with `thing` (a folder or file of the data folder), unless this very
// message was told about it already.
void tell(const std::filesystem::path& thing, platform::MessageKind kind, const std::string& text) {
    auto& told = modeDataCache().told;
    const auto known = std::find_if(told.begin(), told.end(), [&](const auto& entry) { return entry.first == thing; });
    if (known != told.end()) {
        if (known->second == text) return;
        known->second = text;
    } else {
        told.emplace_back(thing, text);
    }
    report(kind, text);
}

// `thing` is there and sound: should it go wrong again, that is told again.
void found(const std::filesystem::path& thing) {
    std::erase_if(modeDataCache().told, [&](const auto& entry) { return entry.first == thing; });
}

// The data folder's folder `name` ("xml" or "text"); nothing after the folder that is missing
// (the data folder, or the folder inside it) has been named, with what the console lacks
// without it (`without`). `cause` takes the message's first line, "" when the folder is there.
std::optional<std::filesystem::path> dataSubfolder(std::string_view name, platform::MessageKind kind,
                                                   std::string_view without, std::string& cause) {
    const std::filesystem::path data = zenora::dataFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(data, error)) {
        // Everything the console reads is in it: one message for all of it.
        cause = "Missing folder: " + data.filename().string() + ".";
        tell(data, platform::MessageKind::Stop,
             cause + "\nThe console goes on without its ground stations, recovery zones, flight plan and checklists.");
        return std::nullopt;
    }
    found(data);
    const std::filesystem::path thing = data / std::string(name);
    const auto folder = zenora::findFileIgnoreCase(data, name);
    if (!folder || !std::filesystem::is_directory(*folder, error)) {
        cause = "Missing folder: " + std::string(name) + ", in the " + data.filename().string() + " folder.";
        tell(thing, kind, cause + "\nThe console goes on without its " + std::string(without) + ".");
        return std::nullopt;
    }
    found(thing);
    cause.clear();
    return folder;
}

// Reads the xml folder's file `name` of the mode and hands its text to `read`, which fills the
// lists from it; false after a failure, told once (Stop) until the file reads sound again.
template <typename Read>
bool readXmlFile(const std::string& name, Read read) {
    std::string cause;
    const auto folder = dataSubfolder("xml", platform::MessageKind::Stop, "ground stations and recovery zones", cause);
    if (!folder) return false;
    const std::filesystem::path thing = zenora::dataFolder() / "xml" / name;
    const auto file = zenora::findFileIgnoreCase(*folder, name);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        tell(thing, platform::MessageKind::Stop, "Missing " + name + " file." + std::string(kGoesOn));
        return false;
    }
    try {
        read(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(*file)));
    } catch (const std::exception& e) {
        // Markup that cannot be read is a syntax error; a readable file that lacks what is read
        // from it, or one that cannot be opened, is the other kind.
        const auto* network = dynamic_cast<const zenora::NetworkFileError*>(&e);
        const bool syntax = dynamic_cast<const zenora::XmlSyntaxException*>(&e) != nullptr ||
                            (network != nullptr && network->kind() == zenora::FailureKind::XmlSyntax);
        tell(thing, platform::MessageKind::Stop,
             (syntax ? "XML2 Syntax Error in file: " : "An unknown XML2 Error in file: ") + name + "." +
                 std::string(kGoesOn));
        return false;
    }
    found(thing);
    return true;
}

void clearStations() {
    g::stationID.assign(1, std::string());
    g::stationLat.assign(1, 0.0);
    g::stationLon.assign(1, 0.0);
    g::stationOnMap.assign(1, false);
}

void clearZones() {
    g::recoID.assign(1, std::string());
    g::recoLat.assign(1, 0.0);
    g::recoLon.assign(1, 0.0);
    g::recoPass.assign(1, std::string());
}

}  // namespace

bool loadNetworkFile() {
    takeBackLentData();
    clearStations();
    const zenora::NetworkMode mode = zenora::networkModeFor(g::SimulatorMode);
    const std::string name(zenora::networkFileName(mode));
    const bool read = readXmlFile(name, [&](const std::string& text) {
        // The reader tells nothing itself: its failure is told here, once.
        for (const zenora::GroundStation& s : zenora::parseNetwork(text, mode, name, "loadNetworkFile")) {
            g::stationID.push_back(s.id);
            g::stationLat.push_back(mode == zenora::NetworkMode::Orbital ? s.latitudeDeg : s.downrangeM);
            if (mode == zenora::NetworkMode::Orbital) g::stationLon.push_back(s.longitudeDeg);
            g::stationOnMap.push_back(s.onMap);
        }
    });
    if (!read) clearStations();
    return read;
}

bool loadRecoveryZones() {
    takeBackLentData();
    clearZones();
    const std::string name = g::orbital() ? "orbitalRecoveryZones.xml" : "suborbitalRecoveryZones.xml";
    const bool read = readXmlFile(name, [](const std::string& text) {
        const zenora::xml::XML2Container document(text, false, zenora::xml::XML2Container::ParsingNotice::byCaller);
        const auto root = document.requireElement("recoveryZones");
        const std::int32_t count = root->elementCount("zone");
        for (std::int32_t k = 1; k <= count; ++k) {
            const auto zone = root->getElement("zone", k);
            g::recoID.push_back(textOf(*zone, "ID"));
            g::recoLat.push_back(number(*zone, "latitude"));
            g::recoLon.push_back(number(*zone, "longitude"));
            g::recoPass.push_back(textOf(*zone, "area"));
        }
    });
    if (!read) clearZones();
    return read;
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

// What each document is to the reader of a message, by kind.
constexpr std::array<std::string_view, 3> kDocumentWords = {"flight plan", "checklist", "emergency checklist"};

std::optional<std::filesystem::path> documentFolder(std::string& cause) {
    return dataSubfolder("text", platform::MessageKind::Caution, "flight plan and checklists", cause);
}

// One document of kind `kind` from the text folder; nothing after a failure, told once (Caution)
// until the document is read again. `cause` takes the first line of what was told.
std::optional<std::string> readFlightDocument(const std::filesystem::path& folder, std::string_view name, int kind,
                                              std::string& cause) {
    const std::filesystem::path thing = zenora::dataFolder() / "text" / std::string(name);
    const auto file = zenora::findFileIgnoreCase(folder, name);
    std::error_code error;
    if (file && std::filesystem::is_regular_file(*file, error)) {
        try {
            std::string text = zenora::readWholeFile(*file);
            found(thing);
            cause.clear();
            return text;
        } catch (const std::exception&) {
            cause = "Cannot read file: " + std::string(name) + ", in the text folder.";
        }
    } else {
        cause = "Missing file: " + std::string(name) + ", in the text folder.";
    }
    tell(thing, platform::MessageKind::Caution,
         cause + "\nThe console goes on without its " + std::string(kDocumentWords[static_cast<std::size_t>(kind)]) + ".");
    return std::nullopt;
}

}  // namespace

std::string LoadFlightDocumentFile(std::string_view name) {
    std::string cause;
    const auto folder = documentFolder(cause);
    const int kind = name.find("FlightPlan") != std::string_view::npos ? 0
                     : name.find("Emergency") != std::string_view::npos ? 2
                                                                         : 1;
    return folder ? readFlightDocument(*folder, name, kind, cause).value_or(std::string()) : std::string();
}

bool LoadFlightDocuments() {
    takeBackLentData();
    const bool orbital = g::orbital();
    // The folder is looked for once: a missing one is one cause, told once for the three.
    std::string noFolder;
    const std::optional<std::filesystem::path> folder = documentFolder(noFolder);
    bool all = folder.has_value();
    std::array<std::string, 3>& causes = modeDataCache().documentCause;
    const auto load = [&](std::string& text, std::string_view name, int kind) {
        std::string& cause = causes[static_cast<std::size_t>(kind)];
        cause = noFolder;
        std::optional<std::string> read = folder ? readFlightDocument(*folder, name, kind, cause) : std::nullopt;
        all = all && read.has_value();
        text = std::move(read).value_or(std::string());
    };
    load(g::FlightPlanText, orbital ? "OrbFlightPlan.txt" : "SuborbFlightPlan.txt", 0);
    load(g::CheckListText, orbital ? "OrbChecklist.txt" : "SuborbChecklist.txt", 1);
    load(g::EmergCheckListText, orbital ? "OrbEmergencyChecklist.txt" : "SuborbEmergencyChecklist.txt", 2);
    return all;
}

std::string documentUnavailable(int kind) {
    const std::size_t k = static_cast<std::size_t>(std::clamp(kind, 0, 2));
    const std::string& cause = modeDataCache().documentCause[k];
    if (cause.empty()) return {};
    return cause + "\nThe " + std::string(kDocumentWords[k]) + " cannot be shown.";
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
    // mission as often as it likes without the console reading the disk again. A read that
    // failed is not kept: the next set-up reads again, so files put back are found; a failure
    // is told once, until its folder or file is found sound (tell).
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
        // A mode kept was read whole: each of its documents is held.
        for (std::string& cause : cache.documentCause) cause.clear();
        return;
    }
    // Whatever the reads end in, the reports go back to their usual way.
    struct Reporting {
        explicit Reporting(const TellUser& by) { teller = &by; }
        ~Reporting() { teller = nullptr; }
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;
    };
    bool network = false, zones = false, documents = false;
    {
        const Reporting reporting(tell);
        network = loadNetworkFile();
        zones = loadRecoveryZones();
        documents = LoadFlightDocuments();
    }
    if (network && zones && documents) {
        cache.read.emplace_back(key, ModeData{});
        cache.lent = key;
    }
}

}  // namespace mcc
