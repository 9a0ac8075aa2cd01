#pragma once

// Small tests every report section shares.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/text.hpp"
#include "sim/state/globals.hpp"

namespace reportMethods::detail {

inline bool is(std::string_view word, std::string_view wanted) { return zenora::equalsIgnoreCase(word, wanted); }

// The mission counts as orbital when its mode is "orbital" in any letter case.
inline bool orbital() { return is(globals::SimulatorMode, "orbital"); }

// A scheduled system failure counts only when it came due before the mission ended: its time
// is set (not 0) and not later than the mission time at the end.
inline bool fired(std::int32_t failureTime) { return failureTime != 0 && failureTime <= globals::currTime; }

inline std::string intText(std::int32_t n) { return std::to_string(n); }

}  // namespace reportMethods::detail
