#pragma once

// The File menu's mission-file commands: Save Mission, Save Mission Profile and Open (a
// profile or a saved mission, told apart by the file's third line).

#include <filesystem>
#include <string>
#include <string_view>

namespace startupCode {

// File > Save Mission: the save command, then, with data recording on, the question whether to
// save the recorded data too (asked after a written file and after a cancelled dialog; not after
// a save refused for a value Open would refuse, which has told the user the file is not written).
void saveMissionCommand();
// File > Save Mission Profile.
void saveProfileCommand();
// File > Open Mission Profile/Saved Mission: variables to their defaults, the open dialog, and
// the file loaded. A profile leaves the mission set up ("off"); a saved mission leaves it on hold
// at the saved time, the Hold item reading "Continue". A loader that refuses the file resets the
// simulation; a file that cannot be read or parsed is reported and leaves the mission not set up.
void openMissionCommand();
// The same from a file already chosen (the dialog's answer).
void openMissionFile(const std::filesystem::path& file);

inline constexpr std::string_view kSaveDataQuestion = "Data was being recorded. Do you want to save the mission data?";
inline constexpr std::string_view kRestoreDataQuestion =
    "Data was recorded during this mission. Do you want to restore the mission data?";

}  // namespace startupCode
