#pragma once

// The saved mission file (root "savedMission") and the mission profile file (root
// "savedProfile"): building each document from the state, the save commands, and the two
// loaders the File > Open command hands a file's text to.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xml/container.hpp"

namespace missionSaveMethods {

// The messages of the save and open paths.
inline constexpr std::string_view kHoldForSaveMessage =
    "The simulation will be put into Hold \nduring save operations. Please select\nContinue from the Simulation "
    "menu after save operation is complete.";
// What the loaders' messages call each kind of file: "XML2 Syntax Error in <kind>: <file>.",
// "Not a <kind>: <file>." (an empty file, or one of another kind: which), "Damaged <kind>:
// <file>." (a value the program cannot have written: which, where) or "An unknown XML2 Error
// in <kind>: <file>.", then the cause, then "Simulation will not run."
inline constexpr std::string_view kMissionFileKind = "saved mission file";
inline constexpr std::string_view kProfileFileKind = "mission profile file";
// The message of a saved mission (rootName "savedMission") or profile ("savedProfile") whose
// astronaut no astronaut of the roster is: that sentence with the file when it is known, then
// that none has the name it gives, or, `namesakeIsAnother`, that the roster's astronauts of the
// name are others (the file's identifier is none of theirs), then that the simulation will be
// reset.
std::string astronautMissingMessage(std::string_view rootName, const std::filesystem::path& file,
                                    const std::string& savedName, bool namesakeIsAnother = false);
// The message of a saved mission or profile whose astronaut cannot be told from the others of
// his name on the roster: none of them has the body the file gives (age, sex, height and
// weight), or the file, of an earlier version, gives none (`bodySaved` false). The file when it
// is known, the name, how to tell them apart, and that the simulation will be reset.
std::string astronautUnclearMessage(std::string_view rootName, const std::filesystem::path& file,
                                    const std::string& savedName, bool bodySaved);

// Where the simulation loop stands in the mission: its continuous time (globals::currTime is
// the whole second of it) and its count of whole seconds, which paces the work of every fifth
// and thirty-first second. Both travel in "currentProperties", so an opened flight steps
// through the same instants, and meets that work at the same seconds, as the saved one.
// `ended` is read from the file, which the writer marks for a mission over or ending: its loop
// runs no more, and the mission opens as it was left at its end.
struct LoopPlace {
    double time = 0.0;
    std::int32_t secondTimer = 0;
    bool ended = false;
};

// The whole saved mission document: instruction, comment, and the root with its sections in
// file order. Without a loop the loop place written is the mission second and a count of 0.
std::shared_ptr<zenora::xml::XML2Container> missionDocument(std::optional<LoopPlace> loop = std::nullopt);
// The profile document: mission (with the global cloud cover), weather, spacecraft, failures.
std::shared_ptr<zenora::xml::XML2Container> profileDocument();

// "<kind> <mission name> <month>-<day>-<year>.xml", no leading zeros.
std::string suggestedFileName(std::string_view kind, std::string_view missionName, const std::tm& date);

// How a save to a file the user names ended.
enum class SaveOutcome {
    Written,    // the file is written
    Cancelled,  // the user cancelled the file dialog: nothing written, nothing shown
    Refused,    // a value Open would refuse: told in a stop message, no place asked, nothing written
};

// File > Save Mission: puts a running simulation on hold and builds the document at once (the
// file holds the moment the save was asked for), then shows the hold message, asks where to
// save and writes the file whole. A value Open would refuse stops the save before any
// place is asked: one stop message names it and says the file is not written. A read-only file
// chosen is told and the dialog comes back for another name (platform::chooseFileToWrite).
// Cancel writes nothing and shows nothing. A file that cannot be written throws
// zenora::FileException. `loopPlace` is asked with the document, before the message (the loop
// runs on while the message is up, and while the hold waits for the radio's phrase); empty, or
// giving nothing: no loop.
SaveOutcome saveCurrentMission(const std::function<std::optional<LoopPlace>()>& loopPlace = {});
// File > Save Mission Profile: asks where to save (as Save Mission does) and writes the profile
// whole; holds nothing.
void saveProfile();

// The name of the text's root element: the first start tag after the XML instruction, comments
// and a document type declaration, whatever the line ends; empty when there is none.
std::string_view rootElementName(std::string_view text);
// True when the root element is "savedProfile", letter case ignored: a profile whose line ends
// an editor changed is still one.
bool isProfileText(std::string_view text);

// The loaders: the whole file text in (program text), true when the file was read to its end
// and its astronaut is on the roster (by his name and body, findSavedAstronaut); false after a
// message. A mission's 3D world is built afresh with the saved scene laid over it (scene_section.hpp);
// `loop`, when given, receives the saved loop place. `file`, when given, is named in the
// message about a file that could not be used.
bool loadMission(std::string_view text, LoopPlace* loop = nullptr, const std::filesystem::path& file = {});
bool loadProfile(std::string_view text, const std::filesystem::path& file = {});

// The local date for file names; tests fix it.
inline std::function<std::tm()> today;

}  // namespace missionSaveMethods
