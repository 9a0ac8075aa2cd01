#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zenora {

// A name that comes from a file or a peer must be a bare name inside its folder: not empty,
// no '/' or '\\', not "." or "..", no NUL byte.
bool isBareFileName(std::string_view name) noexcept;

// Finds `relative` below `folder` ignoring ASCII letter case in each component, the way the
// data folder has always been read ("Sounds-Comm/Go.wav" finds "sounds-comm/go.wav").
// An exact match wins. Components "." and ".." are refused (nullopt).
std::optional<std::filesystem::path> findFileIgnoreCase(const std::filesystem::path& folder,
                                                        std::string_view relative);

// Reads a whole file; throws FileException naming the file when it cannot.
std::string readWholeFile(const std::filesystem::path& file);

// Writes `content` to a temporary file beside `file`, flushes it to disk and renames it over
// `file`, so the old file stays intact if anything fails. Throws FileException on failure and
// leaves no temporary file behind.
void writeFileAtomic(const std::filesystem::path& file, std::string_view content);

}  // namespace zenora
