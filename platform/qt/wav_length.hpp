#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::qt {

// The playing time of a RIFF WAVE sound in seconds, from its format and data chunks; nullopt
// for anything that is not a readable WAVE file.
std::optional<double> wavLengthS(std::string_view bytes);
std::optional<double> wavFileLengthS(const std::filesystem::path& file);

}  // namespace platform::qt
