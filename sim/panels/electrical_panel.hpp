#pragma once

// The electrical panel: the ammeter, standby inverter, standby battery, isolated battery, ASCS
// power, audio bus and AC voltmeter switches, the eight-position DC voltmeter selector, the DC
// voltmeter, AC voltmeter and ammeter, and the STBY DC and STBY AC lights. Its state is
// zenora::electricalPanel; this is its control table and the switches' actions.
//
// Six switches feed the power model and rerun it when moved; the AC voltmeter switch and the DC
// selector pick what their meters read and show it at once. The two readings themselves are
// kept current by the loop and by every run of the power model (powerMethods::voltmeterUpdate),
// whether or not the panel is shown: the meters here only draw them.

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kElectricalWidth = 510;
inline constexpr int kElectricalHeight = 342;

// The panel's table over the live zenora::electricalPanel, built on first use.
PanelTable& electricalTable();

}  // namespace zenora::panels
