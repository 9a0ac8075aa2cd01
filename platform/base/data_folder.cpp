#include "platform/base/data_folder.hpp"

#include "platform/base/files.hpp"

namespace zenora {

namespace {
std::filesystem::path& programFolderRef() {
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

}  // namespace zenora
