#pragma once

// The retrofire's one schedule: when the retro sequence's retrofire begins, when each of the
// three retro rockets' turn to fire comes, and how long each burns. The retrofire task lights the
// rockets by it, the retro sequence holds its retrofire by it, and the mission report tells from
// it whether the rockets kept to it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/state/time_units.hpp"

namespace eventMethods::retroSchedule {

// With the RETRO DELAY switch at NORM the retrofire begins this many clock seconds after the retro
// sequence starts; at INST it begins with it.
inline constexpr std::int32_t kDelayS = 30;

// Clock seconds a retro rocket burns.
inline constexpr std::int32_t kBurnS = 11;

// A rocket's turn comes this many clock seconds after the retrofire began at the soonest ...
inline constexpr std::array<std::int32_t, 3> kTurnAfterStartS = {0, 6, 11};
// ... and no sooner than this many after the rocket before it lit, so that rockets held back by
// the retro attitude never light together once it is reached.
inline constexpr std::int32_t kSpacingS = 5;

// The first second of rocket `rocket`'s turn (0 to 2 for rockets one to three) in a retrofire
// begun at second `start`, the rocket before it having lit at `previousLit`: a mark, kNotYet when
// it did not light (its turn came and it was written off), and then only the start counts. Rocket
// one's turn is the start itself.
constexpr std::int32_t turn(std::size_t rocket, std::int32_t start, std::int32_t previousLit) {
    const std::int32_t fromStart = start + kTurnAfterStartS[rocket];
    if (rocket == 0 || !globals::marked(previousLit)) return fromStart;
    return std::max(fromStart, previousLit + kSpacingS);
}

}  // namespace eventMethods::retroSchedule
