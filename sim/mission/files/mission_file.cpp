#include "sim/mission/files/mission_file.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>
#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/files.hpp"
#include "platform/base/user_files.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/data_files.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/links.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/files/list_sections.hpp"
#include "sim/mission/files/running_tasks.hpp"
#include "sim/mission/setup/mode_files.hpp"
#include "sim/mission/files/scene_section.hpp"
#include "sim/mission/files/set_up.hpp"
#include "sim/mission/files/state_sections.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "xml/nodes.hpp"
#include "xml/toolkit_globals.hpp"

namespace missionSaveMethods {

using zenora::equalsIgnoreCase;
using zenora::xml::XML2Attribute;
using zenora::xml::XML2Comment;
using zenora::xml::XML2Container;
using zenora::xml::XML2Element;
using zenora::xml::XML2PInstruction;
using zenora::xml::XML2ToolkitGlobals::printableExcerpt;

namespace {

// The saved astronaut's name, body and identifier: stored beside the roster index and matched on
// load, so a roster edited since the save cannot hand the mission to someone else, not even to
// another of the same name. Files of earlier versions hold the name only, or the name and body.
constexpr std::string_view kAstronautName = "astronautName";
constexpr std::string_view kAstronautId = "astronautId";
constexpr std::string_view kAstronautAge = "astronautAge";
constexpr std::string_view kAstronautSex = "astronautSex";
constexpr std::string_view kAstronautHeight = "astronautHeight";
constexpr std::string_view kAstronautWeight = "astronautWeight";

std::string rosterName(std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) >= globals::astroName.size()) return {};
    return globals::astroName[static_cast<std::size_t>(index)];
}

// What a message quotes of a name: enough to tell it.
constexpr std::size_t kQuotedName = 40;

// The astronaut a saved file names: his name, his body when the file gives it (age, sex,
// height and weight; the rest of the entry is unset) and who he is when the file says.
struct SavedAstronaut {
    std::string name;
    std::optional<roster::Astronaut> body;
    std::string id;
};

// `another`: the roster holds astronauts of the name, each known to be someone else.
enum class AstronautFound { found, missing, unclear, another };

// The file's astronaut on the roster, who then flies: the one of the identifier the file gives,
// whatever name and body he has now (roster::samePerson). Else (a file of an earlier version, or
// a roster an earlier version wrote since, which this run gave new identifiers): of the astronauts
// of his name who may be he, the one whose body the file gives (the file's place first when two
// are alike), or, when the file gives no identifier, the only one of the name. An astronaut whose
// identifier differs from the one the file gives is someone else, unless this run gave it to a
// row that had none (roster::identifierGivenAtRead). Several of the name, none with the body the
// file gives (or the file gives none): unclear, rather than any of them flying another's mission.
AstronautFound findSavedAstronaut(const SavedAstronaut& saved) {
    if (!saved.id.empty()) {
        roster::Astronaut who;
        who.id = saved.id;
        for (std::int32_t k = 1; k <= globals::numAstro && roster::isValidIndex(k); ++k) {
            if (roster::samePerson(*roster::astronaut(k), who)) {
                globals::selectedNumAstro = k;
                return AstronautFound::found;
            }
        }
    }
    if (saved.name.empty()) return AstronautFound::missing;
    std::vector<std::int32_t> namesakes;
    bool someoneElse = false;
    for (std::int32_t k = 1; k <= globals::numAstro && roster::isValidIndex(k); ++k) {
        if (!roster::sameName(rosterName(k), saved.name)) continue;
        const std::string id = roster::astronaut(k)->id;
        if (!saved.id.empty() && !id.empty() && !roster::identifierGivenAtRead(id)) {
            someoneElse = true;
        } else {
            namesakes.push_back(k);
        }
    }
    if (namesakes.empty()) return someoneElse ? AstronautFound::another : AstronautFound::missing;
    if (saved.body) {
        std::vector<std::int32_t> alike;
        for (const std::int32_t k : namesakes) {
            if (roster::sameBody(*roster::astronaut(k), *saved.body)) alike.push_back(k);
        }
        if (!alike.empty()) {
            const bool atPlace =
                std::find(alike.begin(), alike.end(), globals::selectedNumAstro) != alike.end();
            if (!atPlace) globals::selectedNumAstro = alike.front();
            return AstronautFound::found;
        }
    }
    if (namesakes.size() > 1) return AstronautFound::unclear;
    // An astronaut of that name who is known to be someone else is not he.
    if (!saved.id.empty()) return AstronautFound::another;
    globals::selectedNumAstro = namesakes.front();
    return AstronautFound::found;
}

std::shared_ptr<XML2Container> emptyDocument(std::string_view kind) {
    auto document = std::make_shared<XML2Container>();
    document->addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document->addObject(std::make_shared<XML2Comment>("Zenora! AoV " + globals::znoVersion + " " + std::string(kind)));
    return document;
}

// The mission section (`mission`: the mission's properties as they stand when not given) with
// the mission's astronaut (roster::missionAstronaut): the running flight's own until it ends,
// even when another copy retired him meanwhile.
std::shared_ptr<XML2Element> missionElement(std::shared_ptr<XML2Element> mission = writeSection(missionTable())) {
    const std::optional<roster::Astronaut> astronaut = roster::missionAstronaut();
    mission->addObject(std::make_shared<XML2Attribute>(kAstronautName, astronaut ? astronaut->name : std::string()));
    if (astronaut) {
        mission->addObject(std::make_shared<XML2Attribute>(kAstronautAge, astronaut->age));
        mission->addObject(std::make_shared<XML2Attribute>(kAstronautSex, astronaut->sex));
        mission->addObject(std::make_shared<XML2Attribute>(kAstronautHeight, astronaut->heightM));
        mission->addObject(std::make_shared<XML2Attribute>(kAstronautWeight, astronaut->weightKg));
        mission->addObject(std::make_shared<XML2Attribute>(kAstronautId, astronaut->id));
    }
    return mission;
}

std::tm localToday() {
    if (today) return today();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The document's values against the rows Open reads them with, before anything is asked or
// written: a value Open would refuse (a NaN a broken step left) is told by attribute and value,
// and the file is not written, so the program never writes what it then cannot open.
bool valuesWritable(const XML2Container& document, std::string_view title) {
    try {
        if (const auto root = document.getElement(1)) checkWrittenValues(*root);
        return true;
    } catch (const BadValueException& failure) {
        DebugMethods::AddTrace(std::string(title) + ": " + failure.what(), 0);
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        std::string(title) + ": the file is not written.\n" +
                                            zenora::failureCause(std::current_exception()) +
                                            "\nThe program cannot open a file with that value.",
                                        "");
    }
    return false;
}

// Asks for a place and writes the document there whole (through a temporary file). A document
// with a value Open would refuse is told and refused before any place is asked. A read-only file
// is not taken: the user is asked for another name. The saved mission's text is written as one
// line, so it ends with one more line end than the document's text.
SaveOutcome writeChosenFile(const XML2Container& document, std::string_view title, const std::string& suggested,
                            bool asOneLine) {
    if (!valuesWritable(document, title)) return SaveOutcome::Refused;
    const auto file = platform::chooseFileToWrite(title, suggested);
    if (!file) return SaveOutcome::Cancelled;
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    std::string text = document.getXML2String();
    if (asOneLine) text += zenora::xml::XML2ToolkitGlobals::xml2LineBreak();
    zenora::writeFileAtomic(*file, zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(text));
    DebugMethods::AddTrace(std::string(title) + ": " + file->string(), 1);
    return SaveOutcome::Written;
}

// A section of the root: null when there is none. A section written twice (a file edited by
// hand) is refused: which copy the user meant cannot be told.
const XML2Element* child(const XML2Element& root, std::string_view name) {
    if (const std::int32_t copies = root.elementCount(name); copies > 1) {
        throw BadValueException("The file holds " + std::to_string(copies) + " <" + std::string(name) +
                                "> elements in <" + root.getName() + ">, where one belongs");
    }
    return root.getElement(name).get();
}

// A file that is not of the kind its loader reads: what it is instead.
class OtherKindOfFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the user's files are called by their root elements.
std::string kindOfRoot(std::string_view root) {
    static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
        {"savedMission", "a saved mission"}, {"savedProfile", "a mission profile"},
        {"preferences", "a preferences file"}, {"roster", "the astronaut roster"},
        {"panelSet", "a panel set file"}, {"weather", "a weather file"}};
    for (const auto& [name, kind] : kKinds) {
        if (equalsIgnoreCase(root, name)) return std::string(kind);
    }
    return "an XML file of another kind";
}

// The document's root element, or OtherKindOfFile telling what the file is instead.
const XML2Element& requireRoot(const XML2Container& document, std::string_view text, std::string_view rootName) {
    const auto root = document.getElement(1);
    if (!root) {
        const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
        throw OtherKindOfFile(blank ? "The file is empty" : "The file holds no XML element");
    }
    if (!equalsIgnoreCase(root->getName(), rootName)) {
        throw OtherKindOfFile("The file is " + kindOfRoot(root->getName()) + ": its root element is <" +
                              zenora::xml::XML2ToolkitGlobals::printableExcerpt(root->getName(), 40) + ">, not <" +
                              std::string(rootName) + ">");
    }
    return *root;
}

// The message for a file the loader could not use: what failed in which kind of file (named
// with its folder when known), the cause, and that the simulation will not run.
enum class Refusal { syntax, otherKind, badValue, unknown };

std::string loaderMessage(Refusal refusal, std::string_view rootName, const std::filesystem::path& file,
                          std::exception_ptr failure) {
    static constexpr std::string_view kHeadlines[] = {"XML2 Syntax Error in ", "Not a ", "Damaged ",
                                                      "An unknown XML2 Error in "};
    std::string text(kHeadlines[static_cast<int>(refusal)]);
    text += rootName == "savedProfile" ? kProfileFileKind : kMissionFileKind;
    if (!file.empty()) text += ": " + file.string();
    text += ".\n" + zenora::failureCause(failure) + "\nSimulation will not run.";
    return text;
}

// The loaders' common frame: parse strictly, run the steps, report a failure in one message.
template <class Steps>
bool loadGuarded(std::string_view text, std::string_view rootName, const std::filesystem::path& file, Steps steps) {
    try {
        // The user's file: a syntax error is told once, below, with the file and the cause.
        const XML2Container document(text, false, XML2Container::ParsingNotice::byCaller);
        return steps(requireRoot(document, text, rootName));
    } catch (const zenora::xml::XML2ParsingException&) {
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        loaderMessage(Refusal::syntax, rootName, file, std::current_exception()), "");
    } catch (const OtherKindOfFile&) {
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        loaderMessage(Refusal::otherKind, rootName, file, std::current_exception()), "");
    } catch (const BadValueException& failure) {
        // A value the program cannot have written: the mission is not opened on it.
        DebugMethods::AddTrace(std::string("load ") + std::string(rootName) + ": " + failure.what(), 0);
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        loaderMessage(Refusal::badValue, rootName, file, std::current_exception()), "");
    } catch (const zenora::RoutineFailure& required) {
        // A required data file of the mission's mode (ground network, recovery zones): its
        // own message, and the program cannot run on without it.
        platform::dialogs().showMessage(platform::MessageKind::Stop, required.text(), "");
        if (required.quits()) zenora::requestQuit();
    } catch (const zenora::FileException& failure) {
        // A file the mission needs could not be read or written (the weather file in a
        // read-only configuration folder): which one, and why.
        DebugMethods::AddTrace(std::string("load ") + std::string(rootName) + ": " + failure.what(), 0);
        std::string message = loaderMessage(Refusal::unknown, rootName, file, std::current_exception());
        if (auto lines = zenora::fileFailureLines(std::current_exception())) {
            lines->emplace_back("Simulation will not run.");
            message = zenora::FailureMessage{{}, *lines}.text();
        }
        platform::dialogs().showMessage(platform::MessageKind::Stop, message, "");
    } catch (const std::exception& failure) {
        DebugMethods::AddTrace(std::string("load ") + std::string(rootName) + ": " + failure.what(), 0);
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        loaderMessage(Refusal::unknown, rootName, file, std::current_exception()), "");
    } catch (...) {
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        loaderMessage(Refusal::unknown, rootName, file, std::current_exception()), "");
    }
    return false;
}

constexpr std::string_view kLoopTime = "loopTime";
constexpr std::string_view kSecondTimer = "secondTimer";
// Written true for a mission that has ended, or whose end is under way (waiting for the hold
// before it); a file without it is of a mission that goes on.
constexpr std::string_view kMissionEnded = "missionEnded";
// Where the flight's random generator stands ("<seed>:<draws>"), so that the opened flight
// draws the disturbances the saved one would; a file without it keeps the program's own.
constexpr std::string_view kRandomState = "randomState";

std::shared_ptr<XML2Element> currentPropertiesElement(const std::optional<LoopPlace>& loop) {
    auto section = writeSection(currentPropertiesTable());
    const LoopPlace place = loop.value_or(LoopPlace{static_cast<double>(globals::currTime), 0});
    section->addObject(std::make_shared<XML2Attribute>(kLoopTime, place.time));
    section->addObject(std::make_shared<XML2Attribute>(kSecondTimer, place.secondTimer));
    section->addObject(std::make_shared<XML2Attribute>(
        kMissionEnded, equalsIgnoreCase(globals::status, "end") || globals::endMissionPending()));
    section->addObject(std::make_shared<XML2Attribute>(kRandomState, zenora::placeText(zenora::random().place())));
    addRunningTasks(*section);
    return section;
}

// Read after the mission second. A loop time outside that second (a file edited by hand) gives
// way to the second itself.
LoopPlace readLoopPlace(const XML2Element& section) {
    LoopPlace place{readDouble(section, kLoopTime), readInteger(section, kSecondTimer),
                    section.getAttribute(kMissionEnded) && readBoolean(section, kMissionEnded)};
    if (zenora::toInt32(place.time) != globals::currTime) {
        DebugMethods::AddTrace("loopTime " + zenora::formatDouble(place.time) + " lies outside the saved second " +
                                   std::to_string(globals::currTime) + "; the loop starts on the second",
                               0);
        place.time = static_cast<double>(globals::currTime);
    }
    return place;
}

// The mission attributes and the astronaut's name as the file gives them.
SavedAstronaut readMission(const XML2Element& root) {
    const XML2Element* mission = child(root, "mission");
    readSection(mission, missionTable());
    SavedAstronaut saved;
    if (const auto name = mission->getAttribute(kAstronautName)) saved.name = name->getValue();
    if (const auto id = mission->getAttribute(kAstronautId)) saved.id = id->getValue();
    // The body is known only whole: a file of an earlier version gives none of it.
    const auto given = [mission](std::string_view attribute) { return mission->getAttribute(attribute) != nullptr; };
    constexpr std::string_view kBody[] = {kAstronautAge, kAstronautSex, kAstronautHeight, kAstronautWeight};
    if (given(kAstronautAge) || given(kAstronautSex) || given(kAstronautHeight) || given(kAstronautWeight)) {
        // One left out of four is a value the program cannot have left out.
        for (const std::string_view attribute : kBody) {
            if (given(attribute)) continue;
            std::string others;
            for (const std::string_view other : kBody) {
                if (other != attribute && given(other)) others += (others.empty() ? "" : ", ") + std::string(other);
            }
            throw BadValueException("Missing value: " + std::string(attribute) +
                                    " in <mission>, which gives the astronaut's " + others);
        }
        roster::Astronaut body;
        body.age = readDouble(*mission, kAstronautAge);
        body.sex = readText(*mission, kAstronautSex);
        body.heightM = readDouble(*mission, kAstronautHeight);
        body.weightKg = readDouble(*mission, kAstronautWeight);
        saved.body = body;
    }
    return saved;
}

// The message of a file whose astronaut is not on the roster, or cannot be told from others of
// his name; nothing when he is found.
std::optional<std::string> astronautProblem(AstronautFound found, std::string_view rootName,
                                            const std::filesystem::path& file, const SavedAstronaut& saved) {
    if (found == AstronautFound::missing) return astronautMissingMessage(rootName, file, saved.name);
    if (found == AstronautFound::another) return astronautMissingMessage(rootName, file, saved.name, true);
    if (found == AstronautFound::unclear) return astronautUnclearMessage(rootName, file, saved.name, saved.body.has_value());
    return std::nullopt;
}

// A custom weather file must be a bare name of the data folder's xml folder, and a weather file:
// one that is not (a roster named by hand) is refused here, before the 3D world reads it. A name
// kept while the custom weather is off is not read, so not checked.
bool customWeatherPresent() {
    if (!globals::customWeather) return true;
    const auto file = zenora::isBareFileName(globals::customWeatherFile)
                          ? zenora::findDataFile("xml/" + globals::customWeatherFile)
                          : std::nullopt;
    if (!file) {
        const std::string first =
            zenora::isBareFileName(globals::customWeatherFile)
                ? "Missing file: " + weatherMethods::shownCustomWeatherPath(globals::customWeatherFile) + "."
                : weatherMethods::customWeatherNameOutsideLine(globals::customWeatherFile);
        platform::dialogs().showMessage(platform::MessageKind::Stop, first + "\nSimulation will not run.", "");
        return false;
    }
    try {
        weatherMethods::checkWeatherFile(*file);
        return true;
    } catch (...) {
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        "The weather file " + file->string() + " cannot be used.\n" +
                                            zenora::failureCause(std::current_exception()) +
                                            "\nSimulation will not run.",
                                        "");
    }
    return false;
}

void loadSetupSections(const XML2Element& root) {
    loadWeather(child(root, "weather"));
}

// The weather file the 3D world reads its clouds from, written for the opened mission's
// weather (one left by another mission would give that one's clouds). A custom file is the
// user's own and stays as it is.
void writeWeatherFile() {
    if (!globals::customWeather) {
        weatherMethods::createWeatherXML2(weatherMethods::ascentCondition, weatherMethods::descentCondition);
    }
}

// The barometric switches and the parachute task of a file that does not keep its tasks: the
// switches that already acted in the flight, and its landing evaluation, are not made a
// second time.
void restartChuteTasks() {
    const auto& links = eventMethods::links;
    if (links.resumeBarostats) {
        links.resumeBarostats(!reportMethods::landingZone.empty());
    } else if (links.startBarostats) {
        links.startBarostats();
    }
    if (links.startParachutes) links.startParachutes();
}

// The timed tasks of a file written before the tasks under way were kept, as its flight phase
// and marks call for them. Both missions arm their chutes two seconds after the tower goes,
// until touchdown; the fuel dump goes on from the landing bag's deployment.
void restartTasks() {
    const auto& phase = trajectoryMethods::trajectoryState;
    const auto& links = eventMethods::links;
    if (globals::marked(globals::jettTowerTime) && globals::currTime >= globals::jettTowerTime + 2 &&
        !phase.is(globals::FlightPhase::landing)) {
        restartChuteTasks();
    }
    if (globals::marked(globals::landingBagTime) && links.startFuelDump) links.startFuelDump();
    if (equalsIgnoreCase(globals::SimulatorMode, "Orbital") && phase.is(globals::FlightPhase::orbit)) {
        if (links.startBeaconFlash) links.startBeaconFlash();
        if (experimentMethods::BeaconTrackingOn && links.startObjectScan) links.startObjectScan(33);
    }
}

// The looped sounds as the hold leaves them. While the hold still waits for the radio, the
// sounds play on; each flag is then written as the hold will set it: true for a sound playing.
std::shared_ptr<XML2Element> loopedSoundsAtHold() {
    auto section = saveLoopedSounds();
    if (!globals::holdPending()) return section;
    const SectionTable table = loopedSoundsTable();
    for (const globals::LoopingSound& loop : globals::loopingSounds()) {
        if (loop.restoreFlag == nullptr || !platform::sound().isPlaying(loop.name)) continue;
        for (const SectionField& field : table.fields) {
            if (const auto* flag = std::get_if<bool*>(&field.target); flag != nullptr && *flag == loop.restoreFlag) {
                section->setAttribute(field.attribute, true);
            }
        }
    }
    return section;
}

}  // namespace

std::string suggestedFileName(std::string_view kind, std::string_view missionName, const std::tm& date) {
    return std::string(kind) + " " + std::string(missionName) + " " + std::to_string(date.tm_mon + 1) + "-" +
           std::to_string(date.tm_mday) + "-" + std::to_string(date.tm_year + 1900) + ".xml";
}

std::shared_ptr<XML2Container> missionDocument(std::optional<LoopPlace> loop) {
    auto document = emptyDocument("Saved Mission");
    auto root = std::make_shared<XML2Element>("savedMission");
    root->addObject(missionElement());
    root->addObject(saveSpacecraft());
    root->addObject(saveFailures(FailureSeconds::struck));
    root->addObject(currentPropertiesElement(loop));
    root->addObject(saveWeather());
    root->addObject(saveCommunications());
    root->addObject(saveEvents());
    root->addObject(saveAttitudeTests());
    root->addObject(saveTrackingTests());
    root->addObject(saveBloodPressureTests());
    root->addObject(saveDataRecording());
    root->addObject(saveElectrical());
    root->addObject(saveEnvironmental());
    root->addObject(saveMedical());
    root->addObject(saveASCS());
    root->addObject(saveReportData());
    root->addObject(saveTrajectoryState());
    root->addObject(saveRecovery());
    root->addObject(saveSwitchPositions());
    root->addObject(saveIndicatorStatus());
    root->addObject(save3d());
    root->addObject(loopedSoundsAtHold());
    root->addObject(setUpElement());
    document->addObject(root);
    return document;
}

std::shared_ptr<XML2Container> profileDocument() {
    auto document = emptyDocument("Saved Profile");
    auto root = std::make_shared<XML2Element>("savedProfile");
    // The set-up as Run found it, whenever the profile is saved (set_up.hpp).
    auto mission = missionElement(setUpSection("mission"));
    // The preferences' cloud cover when it is one of the words Open takes; none otherwise.
    const ValueRule* cloudCover = valueRuleFor("mission", "globalCloudCover");
    const std::string& clouds = zno3DGlobals::globalCloudCover;
    mission->addObject(
        std::make_shared<XML2Attribute>("globalCloudCover", ruleBroken(*cloudCover, clouds) ? std::string() : clouds));
    root->addObject(mission);
    root->addObject(setUpSection("weather"));
    root->addObject(setUpSection("spacecraft"));
    root->addObject(setUpSection("failures"));
    document->addObject(root);
    return document;
}

SaveOutcome saveCurrentMission(const std::function<std::optional<LoopPlace>()>& loopPlace) {
    // The flight is held, and the document built, the moment the user asks to save: the loop
    // runs on behind a message box (and through the hold's wait for the radio's phrase), so the
    // notice comes after, and the file holds the instant chosen.
    const bool running = !equalsIgnoreCase(globals::status, "end") && !equalsIgnoreCase(globals::status, "pause");
    if (running) globals::hold();
    const auto document = missionDocument(loopPlace ? loopPlace() : std::nullopt);
    if (running) platform::dialogs().showMessage(platform::MessageKind::Note, kHoldForSaveMessage, "");
    return writeChosenFile(*document, "Save Mission",
                           suggestedFileName("Mission", globals::missionName, localToday()), true);
}

void saveProfile() {
    const auto document = profileDocument();
    writeChosenFile(*document, "Save Mission Profile", suggestedFileName("Profile", globals::missionName, localToday()),
                    false);
}

std::string_view rootElementName(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        // The instruction, comments and a document type declaration come before the root.
        const std::string_view closer = rest.starts_with("<?") ? "?>" : rest.starts_with("<!--") ? "-->"
                                        : rest.starts_with("<!")                                  ? ">"
                                                                                                  : "";
        if (closer.empty()) {
            const std::size_t end = rest.find_first_of(" \t\r\n/>", 1);
            return rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        }
        const std::size_t close = text.find(closer, at + 2);
        if (close == std::string_view::npos) return {};
        at = close + closer.size();
    }
    return {};
}

bool isProfileText(std::string_view text) { return equalsIgnoreCase(rootElementName(text), "savedProfile"); }

// What an opened flight takes from the file and what it works out from it. The file carries
// every value the rest of the flight reads: the sections' tables (state_sections.cpp,
// list_sections.cpp, the panels' tables), the scene (scene_section.cpp) and the timed tasks
// under way with their fields (running_tasks.cpp). Open works out, from what the file gives:
// - the difficulty's constants (re-entry heating, the retro rockets' torques), before the
//   sections are read, so the file's own values of the others it sets stand;
// - the astronaut's resting values from the roster (initAstronaut), the flight's own read over
//   them;
// - what the jet flames last showed, from the flames as restored (apply3d);
// - for a file written before the tasks were kept, the tasks its phase and marks call for
//   (restartTasks);
// - for a flight saved in its fireball, why it was destroyed, from the explosion under way
//   (destructionUnderWay), so that nothing of the lost vehicle acts any more.
namespace {

// A flight saved in its fireball: the explosion's reason is why the flight ends, as it was
// when the vehicle was destroyed (the file has the explosion, not the end's reason).
void destructionUnderWay() {
    const auto* explosion = dynamic_cast<const explosionUpdateClass*>(globals::eu.get());
    if (explosion != nullptr && trajectoryMethods::trajectoryState.is(globals::FlightPhase::explosion)) {
        globals::endMissionReason = explosion->Reason;
    }
}

}  // namespace

std::string astronautUnclearMessage(std::string_view rootName, const std::filesystem::path& file,
                                   const std::string& savedName, bool bodySaved) {
    std::string text = rootName == "savedProfile" ? "The astronaut of this saved profile cannot be told on the roster"
                                                  : "The astronaut of this saved mission cannot be told on the roster";
    if (!file.empty()) text += ": " + file.string();
    text += ".\nMore than one astronaut on the roster is named \"" + printableExcerpt(savedName, kQuotedName) + "\", ";
    text += bodySaved ? "and none has the age, sex, height and weight the file gives for him."
                      : "and the file does not give his age, sex, height and weight.";
    text += "\nIn Flight Assignments, give each of them a name of his own, then open the file again.";
    return text + "\n\nThe simulation will be reset.";
}

std::string astronautMissingMessage(std::string_view rootName, const std::filesystem::path& file,
                                    const std::string& savedName, bool namesakeIsAnother) {
    std::string text = rootName == "savedProfile" ? "The astronaut of this saved profile is not on the roster"
                                                  : "The astronaut of this saved mission is not on the roster";
    if (!file.empty()) text += ": " + file.string();
    const std::string quoted = printableExcerpt(savedName, kQuotedName);
    if (savedName.empty()) {
        text += ".\nThe file does not name its astronaut (astronautName).";
    } else if (namesakeIsAnother) {
        text += ".\nThe roster's astronaut named \"" + quoted +
                "\" is another astronaut: the file's own (the astronautId it gives) is no longer on the roster.";
    } else {
        text += ".\nNo astronaut on the roster is named \"" + quoted +
                "\", the astronautName the file gives.";
    }
    return text + "\n\nThe simulation will be reset.";
}

bool loadMission(std::string_view text, LoopPlace* loop, const std::filesystem::path& file) {
    return loadGuarded(text, "savedMission", file, [loop, &file](const XML2Element& root) {
        const SavedAstronaut astronaut = readMission(root);
        globals::updateDifficulty();
        readSection(child(root, "currentProperties"), currentPropertiesTable());
        const LoopPlace place = readLoopPlace(*child(root, "currentProperties"));
        std::optional<zenora::Random::Place> generator;
        if (child(root, "currentProperties")->getAttribute(kRandomState)) {
            generator = zenora::parsePlace(readText(*child(root, "currentProperties"), kRandomState));
        }
        const bool orbital = equalsIgnoreCase(globals::SimulatorMode, "Orbital");
        experimentMethods::initExperiments(orbital ? eventMethods::kOrbitalExperimentsFile
                                                   : eventMethods::kSubOrbitalExperimentsFile);
        globals::eventName = globals::emptyList<std::string>();
        globals::eventStatus = globals::emptyList<std::string>();
        globals::eventTime = globals::emptyList<std::int32_t>();

        loadSetupSections(root);
        if (!customWeatherPresent()) return false;
        writeWeatherFile();
        loadSpacecraft(child(root, "spacecraft"));
        loadFailures(child(root, "failures"), true);
        loadCommunications(child(root, "communication"));
        loadEvents(child(root, "eventList"));
        keepSetSecondsOfOlderFlight(child(root, "failures"));
        loadAttitudeTests(child(root, "attitudeTests"));
        loadTrackingTests(child(root, "trackingTests"));
        loadBloodPressureTests(child(root, "bloodPressureTests"));
        loadVehicleState(child(root, "vehicleState"));
        loadDataRecording(child(root, "recording"));
        loadElectrical(child(root, "electrical"));
        loadEnvironmental(child(root, "environmental"));
        loadASCS(child(root, "ascs"));
        loadReportData(child(root, "reportData"));
        loadRetroOnBooster(child(root, "reportData"));
        loadRetroTurns(child(root, "reportData"));
        loadIndicatorStatus(child(root, "indicators"));
        loadSwitchPositions(child(root, "switches"));
        // The world of the mission's mode, weather and height, with the saved scene over it.
        if (load3d(child(root, "zno3dObjects"), file) == SceneRestore::spacecraftFailed) {
            platform::dialogs().showMessage(platform::MessageKind::Stop, zno3DGlobals::kSpacecraftFailedMessage, "");
            return false;
        }

        roster::setRetiredWhileFlying(std::nullopt);
        const AstronautFound found = findSavedAstronaut(astronaut);
        if (found == AstronautFound::found && !globals::initAstronaut(ecsMethods::cabinTemp)) {
            platform::dialogs().showMessage(platform::MessageKind::Stop,
                                            astronautMissingMessage("savedMission", file, astronaut.name), "");
            return false;
        }
        if (const auto problem = astronautProblem(found, "savedMission", file, astronaut)) {
            platform::dialogs().showMessage(platform::MessageKind::Stop, *problem, "");
            return false;
        }
        // The astronaut's set-up gave resting values; the flight's own come back on top.
        loadMedical(child(root, "medical"));
        missionSetup::loadModeFiles();
        loadRecovery(child(root, "recovery"));
        if (!loadRunningTasks(*child(root, "currentProperties"))) restartTasks();
        destructionUnderWay();
        loadLoopedSounds(child(root, "loopedSounds"));
        loadSetUp(child(root, "setUp"));
        // Last: nothing of the load above may draw in its place.
        if (generator) zenora::random().moveTo(*generator);
        if (loop != nullptr) *loop = place;
        return true;
    });
}

bool loadProfile(std::string_view text, const std::filesystem::path& file) {
    return loadGuarded(text, "savedProfile", file, [&file](const XML2Element& root) {
        const SavedAstronaut astronaut = readMission(root);
        const XML2Element& mission = requireSection(child(root, "mission"), "mission");
        if (mission.getAttribute("globalCloudCover")) {
            // Read as one of the words, so none other is taken.
            const auto cover = globals::wordNamed<globals::CloudCover>(readText(mission, "globalCloudCover"));
            if (cover) zno3DGlobals::globalCloudCover = *cover;
        }
        loadSetupSections(root);
        if (!customWeatherPresent()) return false;
        writeWeatherFile();
        loadSpacecraft(child(root, "spacecraft"));
        loadFailures(child(root, "failures"), false);
        const AstronautFound found = findSavedAstronaut(astronaut);
        if (found == AstronautFound::found && !globals::initAstronaut(ecsMethods::cabinTemp)) {
            platform::dialogs().showMessage(platform::MessageKind::Stop,
                                            astronautMissingMessage("savedProfile", file, astronaut.name), "");
            return false;
        }
        if (const auto problem = astronautProblem(found, "savedProfile", file, astronaut)) {
            platform::dialogs().showMessage(platform::MessageKind::Stop, *problem, "");
            return false;
        }
        missionSetup::loadModeFiles();
        return true;
    });
}

}  // namespace missionSaveMethods
