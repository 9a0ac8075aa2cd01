#pragma once

// Sequence panel 1, launch to retrofire: the squib bus, automatic retropack jettison, launch
// control and retro attitude switches, the JETT TOWER and SEP CAPSULE rings, the RETRO SEQ and
// FIRE RETRO buttons, five telelights, the ABORT light and four needle gauges. Its state is
// zenora::seq1Panel; this is its control table and the switches' actions.

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kSeq1Width = 510;
inline constexpr int kSeq1Height = 342;

// The panel's table over the live zenora::seq1Panel, built on first use.
PanelTable& seq1Table();

}  // namespace zenora::panels
