#include "console/core/preferences_file.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "console/core/console_state.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/user_files.hpp"
#include "platform/services/services.hpp"
#include "xml/container.hpp"
#include "xml/exceptions.hpp"
#include "xml/toolkit_globals.hpp"
#include "xml/value_reader.hpp"

namespace mcc {

namespace {

namespace g = globals;
using zenora::xml::XML2Attribute;
using zenora::xml::XML2Container;
using zenora::xml::XML2Element;
using ElementPtr = std::shared_ptr<XML2Element>;

// Attribute names of the console flags in file order (flight surgeon first); the flags
// themselves are in page order.
constexpr std::string_view kFlagNames[10] = {
    "consoleSurgeonEnabled", "consoleRetroEnabled", "consolePROEnabled", "consoleFlightEnabled",
    "consoleFDOEnabled",     "consoleENVEnabled",   "consoleELCEnabled", "consoleCapComEnabled",
    "consoleBoosterEnabled", "consoleACSEnabled"};

bool* flagOf(std::size_t fileIndex) { return g::consoleFlags()[9 - fileIndex]; }

void add(XML2Element& e, std::string_view name, const zenora::xml::Variant& v) {
    e.addObject(std::make_shared<XML2Attribute>(name, v));
}

void report(std::string_view text, platform::MessageKind kind = platform::MessageKind::Stop) {
    if (platform::installedServices().dialogs != nullptr) {
        platform::dialogs().showMessage(kind, text, "");
    }
}

constexpr std::string_view kDefaultsInstead = "The default preferences are used instead.";

// What the last read of the preferences file left for its saves.
zenora::UserFileGuard& fileGuard() {
    static zenora::UserFileGuard guard;
    return guard;
}

// The file's seventeen values, as the globals hold them; the console flags in file order.
struct Values {
    bool enableMetric = false;
    std::int32_t sndVol = 0;
    std::array<bool, 10> flags{};
    std::string clientName;
    bool enableTimeStamp = false;
    bool enableAutoID = false;
    std::int32_t hostPort = 0;
    std::string hostAddress;
};

Values valuesInForce() {
    Values v;
    v.enableMetric = g::enableMetric;
    v.sndVol = g::sndVol;
    for (std::size_t i = 0; i < v.flags.size(); ++i) v.flags[i] = *flagOf(i);
    v.clientName = g::clientName;
    v.enableTimeStamp = g::enableTimeStamp;
    v.enableAutoID = g::enableAutoID;
    v.hostPort = g::hostPort;
    v.hostAddress = g::hostAddress;
    return v;
}

void apply(const Values& v) {
    g::enableMetric = v.enableMetric;
    g::sndVol = v.sndVol;
    for (std::size_t i = 0; i < v.flags.size(); ++i) *flagOf(i) = v.flags[i];
    g::clientName = v.clientName;
    g::enableTimeStamp = v.enableTimeStamp;
    g::enableAutoID = v.enableAutoID;
    g::hostPort = v.hostPort;
    g::hostAddress = v.hostAddress;
}

// Reads a document into `v`, in file order. Each value is read on its own: one that is missing,
// is not of its kind or lies outside its range (volume 0..255, port 0 for none or 1..65535)
// keeps its value in `v`, and every other value is read.
PreferencesRead readValues(std::string_view documentText, Values& v, std::exception_ptr* failure) {
    std::unique_ptr<XML2Container> document;
    try {
        // A failure is told once by the caller, with the file and what became of it.
        document = std::make_unique<XML2Container>(documentText, false, XML2Container::ParsingNotice::byCaller);
    } catch (const zenora::XmlSyntaxException&) {
        if (failure != nullptr) *failure = std::current_exception();
        return PreferencesRead::SyntaxError;
    }
    zenora::xml::ValueReader r;
    const auto root = r.section(document.get(), "preferences");
    const auto simulator = r.section(root.get(), "simulatorPreferences");
    r.boolean(simulator.get(), "enableMetric", v.enableMetric);
    r.integer(simulator.get(), "sndVol", v.sndVol, 0, 255);
    const auto consoles = r.section(root.get(), "consolePreferences");
    for (std::size_t i = 10; i-- > 0;) r.boolean(consoles.get(), kFlagNames[i], v.flags[i]);
    const auto networking = r.section(root.get(), "networkingPreferences");
    r.text(networking.get(), "clientName", v.clientName);
    r.boolean(networking.get(), "enableTimeStamp", v.enableTimeStamp);
    r.boolean(networking.get(), "enableAutoId", v.enableAutoID);
    r.integer(networking.get(), "hostPort", v.hostPort, 0, 65535);
    r.text(networking.get(), "hostAddress", v.hostAddress);
    if (r.sound()) return PreferencesRead::Complete;
    if (failure != nullptr) *failure = std::make_exception_ptr(zenora::xml::BadValuesException(r.problems(), r.noneRead()));
    return PreferencesRead::Damaged;
}

// The values in force when the last load of the file ended: what a value of this session is
// told from when the save reads a file that load left unread.
Values& valuesAtLoad() {
    static Values values;
    return values;
}

// A preferences file the save reads at last: when its bytes hold sound preferences, each value
// this session did not change since the load takes the file's value (into the globals) and
// true is returned; otherwise nothing changes.
bool takeInFileValues(const std::string& bytes) {
    const auto read = [](const std::string& fileBytes, Values& inFile) {
        return readValues(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(fileBytes), inFile, nullptr) ==
               PreferencesRead::Complete;
    };
    const auto keep = [](const Values& inForce, const Values& loaded, const Values& inFile) {
        // The preferences window shows the owner's name for no name, and stores it when it
        // opens: that name is no change of the user's.
        Values atLoad = loaded;
        if (atLoad.clientName.empty()) atLoad.clientName = ownerName();
        Values v;
        zenora::takeSessionOrFile(v, inForce, atLoad, inFile, &Values::enableMetric, &Values::sndVol,
                                  &Values::clientName, &Values::enableTimeStamp, &Values::enableAutoID,
                                  &Values::hostPort, &Values::hostAddress);
        // Each console flag is a setting of its own.
        for (std::size_t i = 0; i < v.flags.size(); ++i) {
            v.flags[i] = zenora::sessionOrFile(inForce.flags[i], atLoad.flags[i], inFile.flags[i]);
        }
        return v;
    };
    return zenora::takeInUnreadValues(bytes, valuesInForce(), valuesAtLoad(), read, keep, apply);
}

}  // namespace

std::string preferencesDocument() {
    auto document = std::make_shared<XML2Container>();
    document->addObject(std::make_shared<zenora::xml::XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document->addObject(std::make_shared<zenora::xml::XML2Comment>("Zenora! MCC " + g::znoMCCVersion + " Preferences"));
    auto root = std::make_shared<XML2Element>("preferences");
    auto simulator = std::make_shared<XML2Element>("simulatorPreferences");
    add(*simulator, "enableMetric", g::enableMetric);
    add(*simulator, "sndVol", g::sndVol);
    root->addObject(simulator);
    auto consoles = std::make_shared<XML2Element>("consolePreferences");
    for (std::size_t i = 0; i < 10; ++i) add(*consoles, kFlagNames[i], *flagOf(i));
    root->addObject(consoles);
    auto networking = std::make_shared<XML2Element>("networkingPreferences");
    add(*networking, "clientName", g::clientName);
    add(*networking, "enableTimeStamp", g::enableTimeStamp);
    add(*networking, "enableAutoId", g::enableAutoID);
    add(*networking, "hostPort", g::hostPort);
    add(*networking, "hostAddress", g::hostAddress);
    root->addObject(networking);
    document->addObject(root);
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    return document->getXML2String();
}

PreferencesRead readPreferences(std::string_view documentText, std::exception_ptr* failure) {
    Values values = valuesInForce();
    const PreferencesRead result = readValues(documentText, values, failure);
    apply(values);
    return result;
}

std::filesystem::path preferencesFile() {
    const std::filesystem::path folder = zenora::userConfigFolder();
    if (folder.empty()) return {};
    return folder / kPreferencesFileName;
}

namespace {

// Reads the file into the globals, or tells why not (loadPreferenceFile).
void loadFile(const std::filesystem::path& file) {
    PreferencesRead result = PreferencesRead::Damaged;
    std::exception_ptr failure;
    try {
        result = readPreferences(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file)), &failure);
    } catch (const std::exception&) {
        // A file that cannot be read (no rights, too big for the memory left) is left as it is:
        // it may be the user's. The next save reads it again and keeps its values, save those
        // changed meanwhile, or moves it aside before it writes when it does not read sound by
        // then (savePreferenceFile).
        report(zenora::FailureMessage{
            {}, fileGuard().notRead(file, std::current_exception(), kDefaultsInstead)}
                   .text());
        return;
    }
    if (result == PreferencesRead::Complete) {
        fileGuard().loaded(file);
        return;
    }
    // One message: the file, the cause and the copy kept beside. The values in force are
    // written over the file before it is shown; when no copy can be kept the file stays as it
    // is and is not written over.
    zenora::xml::BadValuesHead head = zenora::xml::badValuesHead(
        failure, file, "XML2 Syntax Error in Zenora! MCC Preferences file: " + file.string() + ".", kDefaultsInstead);
    const zenora::DamagedFileReport damaged =
        fileGuard().damaged(file, std::move(head.first), failure, head.consequence,
                            [&file] { return savePreferenceFile(file); });
    report(zenora::FailureMessage{{}, damaged.lines}.text());
}

}  // namespace

void loadPreferenceFile(const std::filesystem::path& file) {
    loadFile(file);
    valuesAtLoad() = valuesInForce();
}

bool savePreferenceFile(const std::filesystem::path& file) {
    // Where a file the last read left went is told once the new file is written (or has
    // failed), so no message waits while the file's name is empty.
    std::vector<std::string> kept;
    const auto tellKept = [&kept] {
        const std::vector<std::string> lines = std::exchange(kept, {});
        if (!lines.empty()) report(zenora::FailureMessage{{}, lines}.text(), platform::MessageKind::Caution);
    };
    try {
        if (file.empty()) throw zenora::FileException("no configuration folder");
        // A preferences file that the last read left as it is is read again: one that reads
        // whole as sound preferences by now (its rights given back) keeps the user's values,
        // save those changed since the start-up, and is written with them; any other goes aside
        // first, and the user learns where. One that cannot be read is never written over.
        kept = fileGuard().beforeSave(file, takeInFileValues);
        const std::string document = preferencesDocument();
        if (file.has_parent_path()) zenora::makeFolders(file.parent_path());
        zenora::writeFileAtomic(file, zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(document));
        tellKept();
        return true;
    } catch (const std::exception&) {
        tellKept();
        // Which file and why, when the system says; the preferences in use stay.
        std::string text = "Zenora! MCC could not save its preferences.";
        if (auto lines = zenora::fileFailureLines(std::current_exception())) {
            for (const std::string& line : *lines) text += "\n" + line;
        }
        report(text);
        return false;
    }
}

void initPreferences() {
    const std::filesystem::path file = preferencesFile();
    std::error_code error;
    if (!file.empty() && std::filesystem::exists(file, error)) {
        loadPreferenceFile(file);
    } else {
        if (!file.empty()) fileGuard().loaded(file);
        savePreferenceFile(file);
    }
    if (platform::installedServices().sound != nullptr) {
        platform::SoundService& sound = platform::sound();
        g::sndVolSave = sound.volume();
        sound.setVolume(g::sndVol);
    }
}

}  // namespace mcc
