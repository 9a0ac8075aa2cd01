#include "sim/prefs/preferences_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/user_files.hpp"
#include "platform/services/services.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "platform/base/support_site.hpp"
#include "platform/base/trace_log.hpp"
#include "xml/container.hpp"
#include "xml/toolkit_globals.hpp"
#include "xml/value_reader.hpp"
#include "sim/state/state_words.hpp"

namespace prefs {

namespace {

using zenora::xml::XML2Attribute;
using zenora::xml::XML2Comment;
using zenora::xml::XML2Container;
using zenora::xml::XML2Element;
using zenora::xml::XML2PInstruction;
using zenora::xml::ValueReader;
using ElementPtr = std::shared_ptr<XML2Element>;

ElementPtr makeElement(std::string_view name) { return std::make_shared<XML2Element>(name); }

void add(XML2Element& element, std::string_view name, const zenora::xml::Variant& value) {
    element.addObject(std::make_shared<XML2Attribute>(name, value));
}

// A table section: one child element per entry, entries from 0. The entries found are read, up
// to the table's size; a section without any, one with more than the table holds and one with
// children of another name are noted.
template <typename Store>
void readTable(ValueReader& r, const XML2Element* parent, std::string_view sectionName, std::string_view entryName,
               int tableSize, Store store) {
    ElementPtr list = r.section(parent, sectionName);
    if (!list) return;
    const std::int32_t children = list->elementCount();
    const std::int32_t entries = list->elementCount(entryName);
    for (std::int32_t i = 0; i < std::min(entries, tableSize); ++i) {
        store(*list->getElement(entryName, i + 1), static_cast<std::size_t>(i));
    }
    const std::string where = "The element " + std::string(sectionName) + " holds ";
    if (entries == 0) r.note(where + "no <" + std::string(entryName) + ">");
    if (entries > tableSize) {
        r.note(where + std::to_string(entries) + " <" + std::string(entryName) + "> entries, not more than " +
               std::to_string(tableSize));
    }
    if (children > entries) {
        r.note(where + std::to_string(children - entries) + " elements other than <" + std::string(entryName) + ">");
    }
}

// Every value of the document that reads as what it may hold goes into `v`; each one that
// does not keeps its value in `v` and is noted in `r`.
void readInto(const XML2Container& document, PreferenceValues& v, ValueReader& r) {
    ElementPtr root = r.section(&document, "preferences");

    ElementPtr simulator = r.section(root.get(), "simulatorPreferences");
    r.word(simulator.get(), "difficulty", kDifficulties, v.difficulty);
    r.boolean(simulator.get(), "enableAutoSwitch", v.enableAutoSwitch);
    r.boolean(simulator.get(), "enableMetric", v.enableMetric);
    r.boolean(simulator.get(), "enableGrid", v.enableGrid);
    r.boolean(simulator.get(), "enableOpenBrowser", v.enableOpenBrowser);
    r.word(simulator.get(), "videoCardResolution", kEarthDetails, v.videoCardResolution);
    if (simulator && simulator->getAttribute("globalCloudCover")) {
        r.word(simulator.get(), "globalCloudCover", globals::wordTexts<globals::CloudCover>(), v.globalCloudCover);
    }

    ElementPtr controller = r.section(root.get(), "attitudeControllerPreferences");
    r.word(controller.get(), "device", kDevices, v.device);
    r.real(controller.get(), "deviceNull", v.deviceNull, kMinDeadZone, kMaxDeadZone);
    r.boolean(controller.get(), "reversePitch", v.reversePitch);
    r.boolean(controller.get(), "reverseYaw", v.reverseYaw);
    r.boolean(controller.get(), "reverseRoll", v.reverseRoll);

    ElementPtr sound = r.section(root.get(), "soundPreferences");
    r.boolean(sound.get(), "enableSndFX", v.enableSndFx);
    r.boolean(sound.get(), "enableWarnings", v.enableWarnings);
    r.boolean(sound.get(), "enableRadio", v.enableRadio);
    r.integer(sound.get(), "sndVol", v.sndVol, kMinVolume, kMaxVolume);

    ElementPtr networking = r.section(root.get(), "networkingPreferences");
    r.boolean(networking.get(), "enableNetworking", v.enableNetworking);
    r.boolean(networking.get(), "enableTimeStamp", v.enableTimeStamp);
    r.boolean(networking.get(), "enableAutoId", v.enableAutoId);
    r.integer(networking.get(), "hostPort", v.hostPort, kMinPort, kMaxPort);
    r.text(networking.get(), "hostAddress", v.hostAddress);

    readTable(r, root.get(), "keyAssignmentPreferences", "key", keyTableSize,
              [&v, &r](const XML2Element& key, std::size_t i) {
                  r.integer(&key, "keyIn", v.keyIn[i]);
                  r.integer(&key, "keyOut", v.keyOut[i]);
              });

    ElementPtr device = r.section(root.get(), "HIDDevice");
    if (device && device->getAttribute("DeviceName")) r.text(device.get(), "DeviceName", v.HIDDeviceName);

    // The three scales go together: without the pitch scale none is read.
    if (root && root->getElement("ScaleHIDPitch")) {
        const char* names[hidScaleCount] = {"ScaleHIDPitch", "ScaleHIDYaw", "ScaleHIDRoll"};
        for (std::size_t i = 0; i < hidScaleCount; ++i) {
            const ElementPtr scale = r.section(root.get(), names[i]);
            r.real(scale.get(), "Value", v.ScaleHID[i]);
            // The calibrated minimum; files written before it was kept have none.
            if (scale && scale->getAttribute("Min")) r.real(scale.get(), "Min", v.MinHID[i]);
        }
    }

    readTable(r, root.get(), "HIDInputAssignmentPreferences", "assignment", hidAssignmentCount,
              [&v, &r](const XML2Element& assignment, std::size_t i) {
                  r.text(&assignment, "element", v.HIDInputAssignments[i]);
              });
}

std::shared_ptr<XML2Container> buildDocument(const PreferenceValues& v) {
    auto document = std::make_shared<XML2Container>();
    document->addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document->addObject(
        std::make_shared<XML2Comment>("Zenora! AoV " + globals::znoVersion + " Preferences"));
    auto root = makeElement("preferences");

    auto simulator = makeElement("simulatorPreferences");
    add(*simulator, "difficulty", v.difficulty);
    add(*simulator, "enableAutoSwitch", v.enableAutoSwitch);
    add(*simulator, "enablePalette", "UNUSED");
    add(*simulator, "enableSinglePanelMode", "UNUSED");
    add(*simulator, "enableMetric", v.enableMetric);
    add(*simulator, "enableGrid", v.enableGrid);
    add(*simulator, "enableOpenBrowser", v.enableOpenBrowser);
    add(*simulator, "videoCardResolution", v.videoCardResolution);
    add(*simulator, "globalCloudCover", v.globalCloudCover);
    root->addObject(simulator);

    auto controller = makeElement("attitudeControllerPreferences");
    add(*controller, "device", v.device);
    add(*controller, "deviceNull", v.deviceNull);
    add(*controller, "reversePitch", v.reversePitch);
    add(*controller, "reverseYaw", v.reverseYaw);
    add(*controller, "reverseRoll", v.reverseRoll);
    root->addObject(controller);

    auto sound = makeElement("soundPreferences");
    add(*sound, "enableSndFX", v.enableSndFx);
    add(*sound, "enableWarnings", v.enableWarnings);
    add(*sound, "enableRadio", v.enableRadio);
    add(*sound, "sndVol", v.sndVol);
    root->addObject(sound);

    auto networking = makeElement("networkingPreferences");
    add(*networking, "enableNetworking", v.enableNetworking);
    add(*networking, "enableTimeStamp", v.enableTimeStamp);
    add(*networking, "enableAutoId", v.enableAutoId);
    add(*networking, "hostPort", v.hostPort);
    add(*networking, "hostAddress", v.hostAddress);
    root->addObject(networking);

    auto keys = makeElement("keyAssignmentPreferences");
    for (std::size_t i = 0; i < v.keyIn.size(); ++i) {
        auto key = makeElement("key");
        add(*key, "keyIn", v.keyIn[i]);
        add(*key, "keyOut", v.keyOut[i]);
        keys->addObject(key);
    }
    root->addObject(keys);

    auto device = makeElement("HIDDevice");
    add(*device, "DeviceName", v.HIDDeviceName);
    root->addObject(device);
    const char* scaleNames[hidScaleCount] = {"ScaleHIDPitch", "ScaleHIDYaw", "ScaleHIDRoll"};
    for (std::size_t i = 0; i < v.ScaleHID.size(); ++i) {
        auto scale = makeElement(scaleNames[i]);
        add(*scale, "Value", v.ScaleHID[i]);
        add(*scale, "Min", v.MinHID[i]);
        root->addObject(scale);
    }

    auto assignments = makeElement("HIDInputAssignmentPreferences");
    for (const std::string& element : v.HIDInputAssignments) {
        auto assignment = makeElement("assignment");
        add(*assignment, "element", element);
        assignments->addObject(assignment);
    }
    root->addObject(assignments);

    document->addObject(root);
    return document;
}

// The lines from `from` on, joined by line breaks.
std::string joinedFrom(const std::vector<std::string>& lines, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < lines.size(); ++i) text += (i > from ? "\n" : "") + lines[i];
    return text;
}

// What the last read of the preferences file left for its saves.
zenora::UserFileGuard& fileGuard() {
    static zenora::UserFileGuard guard;
    return guard;
}

// The record in force when the last load of the file ended: what a value of this session is
// told from (keepSessionChanges) when the save reads a file that load left unread.
PreferenceValues& valuesAtLoad() {
    static PreferenceValues values;
    return values;
}

// A preferences file the save reads at last: when its bytes hold sound preferences, each value
// this session did not change takes the file's value (applied to every owner) and true is
// returned; otherwise nothing changes.
bool takeInFileValues(const std::string& bytes) {
    return zenora::takeInUnreadValues(
        bytes, capturePreferences(), valuesAtLoad(),
        [](const std::string& fileBytes, PreferenceValues& inFile) {
            return readPreferences(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(fileBytes), inFile) ==
                   ReadResult::Complete;
        },
        keepSessionChanges, applyPreferences);
}

constexpr std::string_view kDefaultsInstead = "The default preferences are used instead.";

void showMessage(platform::MessageKind kind, std::string_view first, std::string_view rest = {}) {
    try {
        platform::dialogs().showMessage(kind, first, rest);
    } catch (const zenora::NilObjectException&) {
        // No dialog service (a tool run without a window): nothing to show the message on.
    }
}

}  // namespace

std::string preferencesDocument(const PreferenceValues& values) {
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    return buildDocument(values)->getXML2String();
}

ReadResult readPreferences(std::string_view text, PreferenceValues& values, std::exception_ptr* failure) {
    std::unique_ptr<XML2Container> document;
    try {
        // A failure is told once by the reader's caller, with the file and what became of it.
        document = std::make_unique<XML2Container>(text, false, XML2Container::ParsingNotice::byCaller);
    } catch (const zenora::XmlSyntaxException&) {
        if (failure != nullptr) *failure = std::current_exception();
        return ReadResult::SyntaxError;
    }
    ValueReader reader;
    readInto(*document, values, reader);
    if (reader.sound()) return ReadResult::Complete;
    if (failure != nullptr) {
        *failure = std::make_exception_ptr(zenora::xml::BadValuesException(reader.problems(), reader.noneRead()));
    }
    return ReadResult::Damaged;
}

LoadOutcome loadPreferenceText(std::string_view text) {
    LoadOutcome outcome;
    try {
        PreferenceValues values = capturePreferences();
        outcome.result = readPreferences(text, values, &outcome.failure);
        applyPreferences(values);
    } catch (...) {
        outcome.result = ReadResult::Damaged;
        outcome.failure = std::current_exception();
    }
    return outcome;
}

void initPreferences() {
    setPreferenceDefaults();

    std::filesystem::path file;
    try {
        file = globals::GetPreferencesFolder();
    } catch (const zenora::NilObjectException&) {
        // No configuration folder: the defaults stand, and saving reports the missing item.
    }
    std::error_code error;
    if (!file.empty() && std::filesystem::exists(file, error)) {
        LoadOutcome outcome;
        bool read = true;
        try {
            outcome = loadPreferenceText(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file)));
        } catch (const std::exception&) {
            // A file that exists but cannot be read (no rights, too big for the memory left) is
            // not replaced: it may be the user's. It is left as it is; the next save reads it
            // again, and takes in what it holds unless the user changed it meanwhile, or moves
            // it aside first when it does not read sound by then.
            read = false;
            const auto lines = fileGuard().notRead(file, std::current_exception(), kDefaultsInstead);
            showMessage(platform::MessageKind::Caution, lines.front(), joinedFrom(lines, 1));
        }
        if (read && outcome.result == ReadResult::Complete) {
            fileGuard().loaded(file);
        } else if (read) {
            // One message: the file, the cause and the copy kept beside. The values in force
            // are written over the file before it is shown; when no copy can be kept the file
            // stays as it is.
            zenora::xml::BadValuesHead head =
                zenora::xml::badValuesHead(outcome.failure, file, "XML2 Syntax Error in Preferences file: " + file.string() + ".",
                                           kDefaultsInstead);
            const zenora::DamagedFileReport report =
                fileGuard().damaged(file, std::move(head.first), outcome.failure, head.consequence,
                                    [&file] { return globals::savePreferenceFile(file); });
            showMessage(platform::MessageKind::Caution, report.lines.front(), joinedFrom(report.lines, 1));
        }
        valuesAtLoad() = capturePreferences();
    } else {
        if (!file.empty()) fileGuard().loaded(file);
        globals::savePreferenceFile(file);
    }

    // The volume preference is the program's own output volume; the one found is put back at quit.
    platform::SoundService& sound = platform::sound();
    globals::sndVolSave = sound.volume();
    sound.setVolume(std::clamp(globals::sndVol, 0, 255));
}

}  // namespace prefs

namespace globals {

std::filesystem::path GetPreferencesFolder() {
    const std::filesystem::path folder = zenora::userConfigFolder();
    if (folder.empty()) {
        throw zenora::NilObjectException("no configuration folder: neither XDG_CONFIG_HOME nor HOME is set");
    }
    return folder / prefs::preferencesFileName;
}

bool loadPreferenceFile(std::string_view text) {
    const prefs::LoadOutcome outcome = prefs::loadPreferenceText(text);
    switch (outcome.result) {
        case prefs::ReadResult::Complete:
            return true;
        case prefs::ReadResult::SyntaxError:
            prefs::showMessage(platform::MessageKind::Caution, "XML2 Syntax Error in Preferences file.");
            return false;
        case prefs::ReadResult::Damaged:
            break;
    }
    prefs::showMessage(platform::MessageKind::Caution, "Some values in the preferences cannot be read.",
                       zenora::failureCause(outcome.failure) + "\n" + std::string(zenora::xml::kBadValuesConsequence));
    return false;
}

bool savePreferenceFile(const std::filesystem::path& file) {
    // Where a file the last read left went is told once the new file is written (or has
    // failed), so no message waits while the file's name is empty.
    std::vector<std::string> kept;
    const auto tellKept = [&kept] {
        const std::vector<std::string> lines = std::exchange(kept, {});
        if (!lines.empty()) prefs::showMessage(platform::MessageKind::Caution, lines.front(), prefs::joinedFrom(lines, 1));
    };
    try {
        if (file.empty()) throw zenora::NilObjectException("no preferences file");
        // A preferences file that the last read left as it is is read again: one that reads
        // whole as sound preferences by now (its rights given back) keeps the user's values,
        // save those changed since the start-up, and is written with them; any other goes aside
        // first, and the user learns where. One that cannot be read is never written over.
        kept = prefs::fileGuard().beforeSave(file, prefs::takeInFileValues);
        const auto document = prefs::buildDocument(prefs::capturePreferences());
        // A configuration folder that cannot be made (a read-only home) is told as such.
        if (file.has_parent_path()) zenora::makeFolders(file.parent_path());
        document->saveToFile(file);
        tellKept();
        return true;
    } catch (...) {
        tellKept();
        switch (zenora::classifyFailure(std::current_exception())) {
            case zenora::FailureKind::OutOfMemory:
                prefs::showMessage(platform::MessageKind::Stop,
                                   "savePreferenceFile: Zenora! has run out of memory.",
                                   "Try restarting your computer, check that Zenora! has enough "
                                   "memory and running only Zenora!.");
                break;
            case zenora::FailureKind::File:
                // A file that cannot be written: which one, and why. The preferences in use stay.
                if (auto lines = zenora::fileFailureLines(std::current_exception(), "savePreferenceFile: ")) {
                    prefs::showMessage(platform::MessageKind::Stop, lines->front(),
                                       prefs::joinedFrom(*lines, 1) +
                                           "\nThe preferences stay in use until Zenora! quits.");
                    break;
                }
                [[fallthrough]];
            case zenora::FailureKind::NilObject:
                prefs::showMessage(platform::MessageKind::Stop,
                                   "savePreferenceFile: Zenora! is missing a needed item.",
                                   "Please re-install Zenora!, making sure the Zenora! Data folder "
                                   "is in the same folder as Zenora!.");
                break;
            case zenora::FailureKind::StackOverflow:
                prefs::showMessage(platform::MessageKind::Stop, "savePreferenceFile: Stack Overflow.",
                                   "Please re-install Zenora!.");
                break;
            default:
                prefs::showMessage(platform::MessageKind::Stop,
                                   "savePreferenceFile: An unknown Error occurred.",
                                   "Please re-install Zenora!.\nIf this continues, please go to "
                                   "support page on the web site: " +
                                       std::string(zenora::supportWebSite) + ".");
                break;
        }
        return false;
    }
}

}  // namespace globals
