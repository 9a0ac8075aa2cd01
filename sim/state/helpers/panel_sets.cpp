#include "sim/state/helpers/panel_sets.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/base/user_files.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "xml/xml.hpp"

namespace globals {

const std::array<PanelPlace, panelCount> panelCascade = {{
    {40, 10}, {55, 25}, {70, 40}, {85, 55}, {100, 70}, {115, 85},
    {130, 100}, {145, 115}, {160, 130}, {175, 160}, {185, 190}, {195, 200},
}};

namespace {

// Sets a file may hold: the ten that keys select and one more that is read and dropped.
constexpr int panelSetsReadable = panelSetCount + 1;

PanelWindow panelAt(int index) { return static_cast<PanelWindow>(index); }

// Which sets the user has made since "panels.xml" was last read: defined from the windows, or
// all ten replaced by the defaults. A save that reads again a file the start-up could not read
// keeps these over the file's own (startupCode::savePanelPositionSet).
std::array<bool, panelSetCount> setsMadeSinceRead{};

// Whether the store holds sets the user made (defined from the windows, or the defaults taken)
// that no save has written yet: the quit writes the sets only then.
bool madeSinceWritten = false;

// The set index of currentPanelSet, or -1 when it names none.
int currentSetIndex() {
    if (currentPanelSet.size() != 1 || currentPanelSet[0] < '0' || currentPanelSet[0] > '9') return -1;
    return currentPanelSet[0] - '0';
}

}  // namespace

void updatePanelPositions() {
    PanelWindowHost* panels = helperHosts().panels;
    if (panels == nullptr) return;
    for (int i = 0; i < panelCount; ++i) {
        const PanelWindow panel = panelAt(i);
        panels->setDragOrigin(panel, panels->top(panel), panels->left(panel));
    }
}

void restoreCurrentPanelSet() {
    const int n = currentSetIndex();
    PanelWindowHost* panels = helperHosts().panels;
    if (n < 0 || panels == nullptr) return;
    const auto set = static_cast<std::size_t>(n);
    for (int i = 0; i < panelCount; ++i) {
        const PanelWindow panel = panelAt(i);
        const auto k = static_cast<std::size_t>(i);
        const bool visible = savePanelVisible[set][k];
        const std::int32_t top = savePanelTop[set][k];
        const std::int32_t left = savePanelLeft[set][k];
        if (panel == PanelWindow::epiClock || panel == PanelWindow::capsuleWindow) {
            // Shown: placed and drawn at once, even with no mission running. Hidden: left where it is.
            if (!visible) {
                panels->setVisible(panel, false);
                continue;
            }
            // The clock panel is shown before it is placed, the capsule window after.
            if (panel == PanelWindow::epiClock) panels->setVisible(panel, true);
            panels->setTop(panel, top);
            panels->setLeft(panel, left);
            panels->setVisible(panel, true);
            panels->refresh(panel);
            panels->updatePanel(panel);
            continue;
        }
        panels->setVisible(panel, visible);
        panels->setTop(panel, top);
        panels->setLeft(panel, left);
    }
    updatePanelPositions();
}

void defineCurrentPanelSet() {
    const int n = currentSetIndex();
    if (n < 0) return;
    const auto set = static_cast<std::size_t>(n);
    if (PanelWindowHost* panels = helperHosts().panels) {
        for (int i = 0; i < panelCount; ++i) {
            const PanelWindow panel = panelAt(i);
            const auto k = static_cast<std::size_t>(i);
            savePanelVisible[set][k] = panels->isVisible(panel);
            savePanelTop[set][k] = panels->top(panel);
            savePanelLeft[set][k] = panels->left(panel);
        }
        setsMadeSinceRead[set] = true;
        madeSinceWritten = true;
    }
    platform::dialogs().showMessage(platform::MessageKind::Note, "Panel Set " + currentPanelSet + " Saved.", "");
}

void resetPanelSet() {
    DebugMethods::AddTrace("resetPanelSet()", 0);
    currentPanelSet = "none";
    if (PanelWindowHost* panels = helperHosts().panels) {
        for (int i = 0; i < panelCount; ++i) {
            const PanelWindow panel = panelAt(i);
            const PanelPlace& place = panelCascade[static_cast<std::size_t>(i)];
            panels->setVisible(panel, false);
            panels->setTop(panel, place.top);
            panels->setLeft(panel, place.left);
        }
    }
    updatePanelPositions();
}

namespace {

// A panel's top or left: a whole number a window position can have (X11 keeps window positions
// in 16 bits). Anything else is told by `why` and gives nullopt.
std::optional<std::int32_t> panelCoordinate(const zenora::xml::XML2Element& panel, std::string_view attribute,
                                            std::string& why) {
    const std::string& text = panel.requireAttribute(attribute)->getValue();
    const std::optional<long long> value = zenora::parseInt(text);
    if (value && *value >= kLowestPanelCoordinate && *value <= kHighestPanelCoordinate) {
        return static_cast<std::int32_t>(*value);
    }
    if (why.empty()) {
        why = std::string(attribute) + "=\"" + zenora::xml::XML2ToolkitGlobals::printableExcerpt(text, 40) +
              "\" is not a whole number from " + std::to_string(kLowestPanelCoordinate) + " to " +
              std::to_string(kHighestPanelCoordinate);
    }
    return std::nullopt;
}

}  // namespace

PanelSets parsePanelSets(std::string_view xmlText, zenora::xml::XML2Container::ParsingNotice notice,
                         int* setsInFile, std::vector<std::string>* refusedRows) {
    using zenora::xml::XML2Element;
    const zenora::xml::XML2Container document(xmlText, false, notice);
    const std::shared_ptr<XML2Element> root = document.requireElement("panelSet");
    PanelSets sets;
    const std::int32_t setCount = root->elementCount();
    for (std::int32_t s = 1; s <= setCount; ++s) {
        if (s > panelSetsReadable) throw zenora::OutOfBoundsException("panel-set file: more than eleven sets");
        const std::shared_ptr<XML2Element> set = root->requireElement("set", s);
        const std::int32_t panelTotal = set->elementCount();
        for (std::int32_t p = 1; p <= panelTotal; ++p) {
            if (p > panelCount) throw zenora::OutOfBoundsException("panel-set file: more than twelve panels in a set");
            const std::shared_ptr<XML2Element> panel = set->requireElement("panel", p);
            const bool visible = panel->requireAttribute("visible")->getData().booleanValue();
            std::string why;
            const std::optional<std::int32_t> top = panelCoordinate(*panel, "top", why);
            const std::optional<std::int32_t> left = panelCoordinate(*panel, "left", why);
            if (s > panelSetCount) continue;  // the eleventh set: read, not kept
            const auto i = static_cast<std::size_t>(s - 1);
            const auto j = static_cast<std::size_t>(p - 1);
            sets.visible[i][j] = visible;
            if (top && left) {
                sets.top[i][j] = *top;
                sets.left[i][j] = *left;
                continue;
            }
            // A row the program cannot have written is refused: the panel keeps its cascade place.
            sets.top[i][j] = panelCascade[j].top;
            sets.left[i][j] = panelCascade[j].left;
            if (refusedRows != nullptr) {
                refusedRows->push_back("Set " + std::to_string(s - 1) + ", panel " + std::to_string(p) + ": " + why + ".");
            }
        }
    }
    if (setsInFile != nullptr) *setsInFile = std::min<int>(setCount, panelSetCount);
    return sets;
}

std::string formatPanelSets(const PanelSets& sets) {
    using namespace zenora::xml;
    XML2Container document;
    document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document.addObject(std::make_shared<XML2Comment>("Zenora! AoV " + znoVersion + " Panel Set"));
    document.addObject(std::make_shared<XML2Comment>("set: setNum - 0 to 9"));
    document.addObject(std::make_shared<XML2Comment>("panel:  visible - boolean, top - in pixels, left - in pixels"));
    auto root = std::make_shared<XML2Element>("panelSet");
    for (int i = 0; i < panelSetCount; ++i) {
        auto set = std::make_shared<XML2Element>("set");
        set->addObject(std::make_shared<XML2Attribute>("setNum", Variant(static_cast<std::int32_t>(i))));
        for (int j = 0; j < panelCount; ++j) {
            const auto si = static_cast<std::size_t>(i);
            const auto pj = static_cast<std::size_t>(j);
            auto panel = std::make_shared<XML2Element>("panel");
            panel->addObject(std::make_shared<XML2Attribute>("visible", Variant(sets.visible[si][pj])));
            panel->addObject(std::make_shared<XML2Attribute>("top", Variant(sets.top[si][pj])));
            panel->addObject(std::make_shared<XML2Attribute>("left", Variant(sets.left[si][pj])));
            set->addObject(panel);
        }
        root->addObject(set);
    }
    document.addObject(root);
    XML2ToolkitGlobals::useXML2Formatting = true;
    return document.getXML2String();
}

PanelSets storedPanelSets() {
    PanelSets sets;
    sets.visible = savePanelVisible;
    sets.top = savePanelTop;
    sets.left = savePanelLeft;
    return sets;
}

void storePanelSets(const PanelSets& sets) {
    savePanelVisible = sets.visible;
    savePanelTop = sets.top;
    savePanelLeft = sets.left;
}

}  // namespace globals

namespace startupCode {

namespace {

constexpr std::string_view panelsFile = "panels.xml";
constexpr std::string_view defaultsFile = "defaultPanels.xml";

void stop(const std::string& text) { platform::dialogs().showMessage(platform::MessageKind::Stop, text, ""); }

std::optional<std::filesystem::path> xmlFolder() {
    std::optional<std::filesystem::path> folder = zenora::findDataFile("xml");
    if (!folder || !std::filesystem::is_directory(*folder)) return std::nullopt;
    return folder;
}

// The opening of the message for a file that could not be read: the first line of the routine's form
// in the failure-message table; for a file that is there but cannot be read (no rights, a disk
// fault), the file with its folder and the cause.
std::string readFailureText(std::exception_ptr failure, std::string_view fileName) {
    if (auto lines = zenora::fileFailureLines(failure, "loadPanelPosition: ")) {
        return zenora::FailureMessage{{}, *lines}.text();
    }
    return zenora::routineFailure("loadPanelPosition", failure, fileName).lines().front();
}

// What the last read of "panels.xml" left for its saves.
zenora::UserFileGuard& fileGuard() {
    static zenora::UserFileGuard guard;
    return guard;
}

// The sets of a "panels.xml" that a save could read at last (its rights given back since the
// start-up), taken into the store: each set the file holds takes the place of the store's, except
// those the user made since the start-up, which stay. False, and the store as it was, when the
// text does not hold sound panel sets.
bool takeInFileSets(std::string_view text) {
    globals::PanelSets fromFile;
    int setsInFile = 0;
    try {
        fromFile = globals::parsePanelSets(text, zenora::xml::XML2Container::ParsingNotice::byCaller, &setsInFile);
    } catch (...) {
        return false;
    }
    globals::PanelSets sets = globals::storedPanelSets();
    for (int i = 0; i < setsInFile; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (globals::setsMadeSinceRead[s]) continue;
        sets.visible[s] = fromFile.visible[s];
        sets.top[s] = fromFile.top[s];
        sets.left[s] = fromFile.left[s];
    }
    globals::storePanelSets(sets);
    return true;
}

// Set once the user has been told that the panel sets cannot be saved; a later failure is only
// traced, until a save succeeds again or the user's sets are read anew (start-up).
bool toldNotSaved = false;

// Set while the quit writes the panel sets: a failure then loses the user's sets.
bool quitting = false;

// The panel sets could not be written (or the damaged file moved aside): the program runs on with
// the sets in memory, and says so once.
void tellPanelSetsNotSaved(std::exception_ptr failure) {
    DebugMethods::AddTrace("savePanelPositionSet: " + zenora::failureText(failure), 0);
    if (toldNotSaved) return;
    toldNotSaved = true;
    std::string text = "Zenora! cannot save the panel sets.";
    if (auto lines = zenora::fileFailureLines(failure)) {
        for (const std::string& line : *lines) text += "\n" + line;
    }
    text += quitting ? "\nThe panel sets made since Zenora! started are lost."
                     : "\nThe panel sets in use stay until Zenora! quits, but changes to them are not kept.";
    platform::dialogs().showMessage(platform::MessageKind::Caution, text, "");
}

// The rows of `file` that were refused, told in one caution message: the first few, and how many
// more.
void tellRefusedRows(const std::filesystem::path& file, const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    constexpr std::size_t kRowsTold = 5;
    std::string text = "Some panel places in the panel sets file " + file.string() + " cannot be used:";
    for (std::size_t k = 0; k < refused.size() && k < kRowsTold; ++k) text += "\n" + refused[k];
    if (refused.size() > kRowsTold) text += "\n... and " + std::to_string(refused.size() - kRowsTold) + " more.";
    platform::dialogs().showMessage(platform::MessageKind::Caution, text,
                                    "Those panels stand in the cascade at the top left of the screen instead.");
}

globals::PanelSets readFile(const std::filesystem::path& file,
                            zenora::xml::XML2Container::ParsingNotice notice =
                                zenora::xml::XML2Container::ParsingNotice::byToolkit) {
    std::vector<std::string> refused;
    globals::PanelSets sets = globals::parsePanelSets(
        zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file)), notice, nullptr, &refused);
    tellRefusedRows(file, refused);
    return sets;
}

constexpr std::string_view kDefaultsInstead = "The default panel sets are used instead.";

// The delivered defaults, or nullopt after telling the user why not.
std::optional<globals::PanelSets> readDefaults(const std::filesystem::path& folder) {
    const std::optional<std::filesystem::path> file = zenora::findFileIgnoreCase(folder, defaultsFile);
    if (!file) {
        stop("loadPanelPosition: Missing file: " + std::string(defaultsFile) +
             ".\nDefault Panel Set not restored.\nPlease re-install Zenora!.");
        return std::nullopt;
    }
    try {
        return readFile(*file);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        DebugMethods::AddTrace("loadPanelPositionSet: " + zenora::failureText(failure), 0);
        stop(readFailureText(failure, defaultsFile) + "\nDefault Panel Set not restored.\nPlease re-install Zenora!.");
        return std::nullopt;
    }
}

}  // namespace

bool loadPanelPositionSet(std::string_view fileName) {
    DebugMethods::AddTrace("loadPanelPositionSet()", 0);
    const std::optional<std::filesystem::path> folder = xmlFolder();
    if (!folder) {
        // Nothing of the data folder can be read: the program cannot run on.
        throw zenora::RoutineFailure(
            {"loadPanelPosition: Missing folder: Zenora! Data.", "Simulation will not run.", "Please re-install Zenora!"},
            true);
    }
    if (zenora::equalsIgnoreCase(fileName, defaultsFile)) {
        const std::optional<globals::PanelSets> defaults = readDefaults(*folder);
        if (!defaults) return false;
        globals::storePanelSets(*defaults);
        globals::setsMadeSinceRead.fill(true);
        globals::madeSinceWritten = true;
        return true;
    }

    // Reading the user's sets begins a run: a save that fails from here on is told once more,
    // and no set is the user's own yet.
    toldNotSaved = false;
    globals::setsMadeSinceRead.fill(false);
    globals::madeSinceWritten = false;
    std::optional<std::filesystem::path> file;
    if (zenora::isBareFileName(fileName)) file = zenora::findFileIgnoreCase(*folder, fileName);
    // Missing or damaged: the defaults take its place, on disk too. Without them the store is
    // empty.
    std::optional<bool> defaultsRead;
    const auto takeDefaults = [&defaultsRead, &folder] {
        const std::optional<globals::PanelSets> defaults = readDefaults(*folder);
        globals::storePanelSets(defaults ? *defaults : globals::PanelSets{});
        defaultsRead = defaults.has_value();
    };
    if (file) {
        try {
            // The user's own file: a failure is told once, here, with the file and the cause.
            globals::storePanelSets(readFile(*file, zenora::xml::XML2Container::ParsingNotice::byCaller));
            fileGuard().loaded(*file);
            return true;
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            DebugMethods::AddTrace("loadPanelPositionSet: " + zenora::failureText(failure), 0);
            std::vector<std::string> lines;
            if (zenora::isUnreadableFile(failure)) {
                // There, and perhaps sound, but not ours to read: left as it is, and read again by
                // the next save, which moves it aside unless it reads sound by then
                // (savePanelPositionSet).
                lines = fileGuard().notRead(*file, failure, kDefaultsInstead, "loadPanelPosition: ");
            } else {
                // Damaged: a copy is kept and the defaults are written over it before the message
                // is shown; when no copy can be kept it stays as it is and nothing is written.
                const std::string first =
                    zenora::routineFailure("loadPanelPosition", failure, file->string()).lines().front();
                lines = fileGuard()
                            .damaged(*file, first, failure, kDefaultsInstead,
                                     [&takeDefaults] {
                                         takeDefaults();
                                         return savePanelPositionSet();
                                     })
                            .lines;
            }
            stop(zenora::FailureMessage{{}, lines}.text());
        }
    }
    if (!defaultsRead) {
        takeDefaults();
        if (!file) savePanelPositionSet();
    }
    return *defaultsRead;
}

bool savePanelPositionSet() {
    const std::optional<std::filesystem::path> folder = xmlFolder();
    if (!folder) {
        stop("Missing folder: Zenora! Data. Please re-install Zenora!");
        return false;
    }
    std::string text = globals::formatPanelSets(globals::storedPanelSets());
    const std::filesystem::path file =
        zenora::findFileIgnoreCase(*folder, panelsFile).value_or(*folder / std::string(panelsFile));
    // Where a file the start-up left went is told once the new file is written (or has failed),
    // so no message waits while the file's name is empty.
    std::vector<std::string> kept;
    const auto tellKept = [&kept] {
        const std::vector<std::string> lines = std::exchange(kept, {});
        if (!lines.empty()) {
            platform::dialogs().showMessage(platform::MessageKind::Caution, zenora::FailureMessage{{}, lines}.text(), "");
        }
    };
    try {
        // A file the start-up left as it is is read again: one that reads sound by now keeps its
        // sets, save those the user made since; any other goes aside first, and the user learns
        // where.
        bool tookIn = false;
        const auto takeIn = [&tookIn](const std::string& bytes) {
            tookIn = takeInFileSets(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(bytes));
            return tookIn;
        };
        kept = fileGuard().beforeSave(file, takeIn);
        if (tookIn) text = globals::formatPanelSets(globals::storedPanelSets());
        zenora::writeFileAtomic(file, zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(text));
        tellKept();
        toldNotSaved = false;
        globals::madeSinceWritten = false;
        return true;
    } catch (const zenora::FileException& e) {
        tellKept();
        if (e.isMissing()) throw;
        tellPanelSetsNotSaved(std::current_exception());
    }
    return false;
}

void savePanelSetsAtQuit() {
    // A file the start-up left unread is settled now (taken in, or moved aside and told), and a
    // missing one is made from the sets in use.
    const std::optional<std::filesystem::path> folder = xmlFolder();
    bool settle = false;
    if (folder) {
        const std::optional<std::filesystem::path> file = zenora::findFileIgnoreCase(*folder, panelsFile);
        settle = !file || fileGuard().holds(*file);
    }
    const bool made = globals::madeSinceWritten;
    if (!made && !settle) return;
    // Sets the user made are lost unless this save writes them: a failure is told, even when an
    // earlier one was.
    if (made) toldNotSaved = false;
    quitting = made;
    try {
        savePanelPositionSet();
    } catch (...) {
        quitting = false;
        throw;
    }
    quitting = false;
}

void applyDefaultPanelSet() {
    globals::resetPanelSet();
    if (loadPanelPositionSet(defaultsFile)) savePanelPositionSet();
}

}  // namespace startupCode
