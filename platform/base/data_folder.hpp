#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zenora {

// The data folder "Zenora! Data" sits beside the program. The application sets the program's
// folder at start-up; tests point it at the assembled folder of the build.
inline constexpr std::string_view kDataFolderName = "Zenora! Data";

void setProgramFolder(const std::filesystem::path& folder);
const std::filesystem::path& programFolder();
std::filesystem::path dataFolder();

// A file of the data folder by its relative name ("xml/roster.xml"), letter case ignored.
std::optional<std::filesystem::path> findDataFile(std::string_view relative);

// The user's configuration folder, where each program keeps its preferences: $XDG_CONFIG_HOME
// when it is an absolute path, else $HOME/.config. Empty when neither names a folder.
std::filesystem::path userConfigFolder();

}  // namespace zenora
