/*
 * Holds one program folder for the whole process and derives the data folder from it at each call,
 * so setProgramFolder redirects the lookups that follow.
 */
#include "platform/base/data_folder.hpp"

#include <cstdlib>

#include "platform/base/files.hpp"

namespace zenora {

namespace {
std::filesystem::path& programFolderRef() {
    // Set to the working directory on the first call, whichever function makes it;
    // setProgramFolder overwrites it afterwards.
    static std::filesystem::path folder = std::filesystem::current_path();
    return folder;
}
}  // namespace

void setProgramFolder(const std::filesystem::path& folder) { programFolderRef() = folder; }

const std::filesystem::path& programFolder() { return programFolderRef(); }

std::filesystem::path dataFolder() { return programFolderRef() / std::string(kDataFolderName); }

std::optional<std::filesystem::path> findDataFile(std::string_view relative) {
    return findFileIgnoreCase(dataFolder(), relative);
}

std::filesystem::path userConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
        const std::filesystem::path folder = config;
        // A relative value is passed over and HOME decides.
        if (folder.is_absolute()) return folder;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {};
    return std::filesystem::path(home) / ".config";
}

}  // namespace zenora
