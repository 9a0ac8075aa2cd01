#pragma once

// The communications panel: six fuses (suit fan, environmental control, retro attitude, manual
// retrofire, programmer, blood pressure), the transmitter, voice relay power, UHF power, beacon
// and direction finder toggles, the Morse key, the two blood-pressure buttons and the three
// audio-level thumbwheels. Its state is zenora::communicationsPanel; this is its control table
// and the controls' actions.

#include <cstdint>

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kCommWidth = 510;
inline constexpr int kCommHeight = 342;

// The panel's table over the live zenora::communicationsPanel, built on first use.
PanelTable& commTable();

namespace commDials {
// The position mark of a thumbwheel at position p, in the wheel's own pixels: a level line from
// (3, 3p + 1) to (13, 3p + 1), so y 1 at position 0 and y 31 at position 10.
NeedleLine volumeMark(std::int32_t position) noexcept;
}  // namespace commDials

}  // namespace zenora::panels
