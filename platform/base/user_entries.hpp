#pragma once

// What a user may type where either program asks for a file name or the host's port.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zenora {

// The longest file name, in bytes, the programs let a user give a file they write (the length
// the usual Linux file systems take).
inline constexpr std::size_t kLongestFileNameBytes = 255;

// The host's TCP port as a user types it in either program's preferences: a whole decimal
// number from 1 to 65535 and nothing else, else nothing (told with kPortRangeMessage).
std::optional<std::int32_t> portFromText(std::string_view text) noexcept;
inline constexpr std::string_view kPortRangeMessage = "The host port must be a whole number from 1 to 65535.";

}  // namespace zenora
