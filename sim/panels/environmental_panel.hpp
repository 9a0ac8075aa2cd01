#pragma once

// The environmental control panel: the O2 flow, suit fan and cabin fan switches and seven
// needle gauges (cabin pressure, cabin and suit temperature, humidity, coolant, primary and
// secondary oxygen) that follow the environmental model. Its state is
// zenora::environmentalPanel; this is its control table and the switches' actions.

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kEnvironmentalWidth = 510;
inline constexpr int kEnvironmentalHeight = 342;

// The panel's table over the live zenora::environmentalPanel, built on first use.
PanelTable& environmentalTable();

}  // namespace zenora::panels
