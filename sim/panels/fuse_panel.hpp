#pragma once

// The fuse panel: twenty-four three-position fuses (0 normal, 1 OFF, 2 the emergency or
// alternate fuse) that give the astronaut back-up paths for the tower jettison, capsule
// separation, retro rockets, retro sequence, retropack jettison, .05 G, parachutes, landing bag,
// rescue aids, antennas, command receiver and telemetry. Its state is zenora::fusePanel; this
// is its control table and the fuses' actions.
//
// A fuse acts only when a click moves it. A move to 2 clears the failure of its function (and
// some fire their event); a move to OFF takes away what the fuse feeds, and the move back from
// OFF to normal gives back what the mission had before, never a failure of its own making.

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kFuseWidth = 512;
inline constexpr int kFuseHeight = 342;

// The panel's table over the live zenora::fusePanel, built on first use.
PanelTable& fuseTable();

}  // namespace zenora::panels
