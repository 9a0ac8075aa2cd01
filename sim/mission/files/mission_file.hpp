#pragma once

// The saved mission file (root "savedMission") and the mission profile file (root
// "savedProfile"): building each document from the state, the save commands, and the two
// loaders the File > Open command hands a file's text to.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "xml/container.hpp"

namespace missionSaveMethods {

// The messages of the save and open paths.
inline constexpr std::string_view kHoldForSaveMessage =
    "The simulation will be put into Hold \nduring save operations. Please select\nContinue from the Simulator "
    "menu after save operation is complete.";
inline constexpr std::string_view kMissionSyntaxMessage = "XML2 Syntax Error in saved mission file.\nSimulation will not run.";
inline constexpr std::string_view kMissionUnknownMessage =
    "An unknown XML2 Error in saved mission file.\nSimulation will not run.";
inline constexpr std::string_view kMissionAstronautMessage =
    "The astronaut in this saved mission is not in the roster.\n\nThe simulation will be reset.";
inline constexpr std::string_view kProfileAstronautMessage =
    "The astronaut in this saved profile is not in the roster.\n\nThe simulation will be reset.";

// The whole saved mission document: instruction, comment, and the root with its sections in
// file order.
std::shared_ptr<zenora::xml::XML2Container> missionDocument();
// The profile document: mission (with the global cloud cover), weather, spacecraft, failures.
std::shared_ptr<zenora::xml::XML2Container> profileDocument();

// "<kind> <mission name> <month>-<day>-<year>.xml", no leading zeros.
std::string suggestedFileName(std::string_view kind, std::string_view missionName, const std::tm& date);

// File > Save Mission: puts a running simulation on hold (with the hold message first), asks
// where to save and writes the file whole. Cancel writes nothing and shows nothing. A file that
// cannot be written throws zenora::FileException.
void saveCurrentMission();
// File > Save Mission Profile: asks where to save and writes the profile whole; holds nothing.
void saveProfile();

// True when the file's third line (lines end with CR) is "<savedProfile>", letter case ignored.
bool isProfileText(std::string_view text);

// The loaders: the whole file text in (program text), true when the file was read to its end
// and its astronaut is on the roster at the same index and name; false after a message.
bool loadMission(std::string_view text);
bool loadProfile(std::string_view text);

// The local date for file names; tests fix it.
inline std::function<std::tm()> today;

}  // namespace missionSaveMethods
