#pragma once

#include <string_view>

namespace zenora {

// The support web site named at the end of the "unknown error" messages.
inline constexpr std::string_view supportWebSite = "https://zenora.example.org/support";

}  // namespace zenora
