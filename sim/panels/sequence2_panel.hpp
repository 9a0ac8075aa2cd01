#pragma once

// Sequence panel 2, retrofire to landing: the JETT RETRO, .05 G and DROGUE push buttons, the
// periscope and rate-indicator switches, the SNORKEL, MAIN and RESERVE rings, the LANDING BAG
// switch, the PITCH, YAW, ROLL and MANUAL handles, the light-test button, five telelights,
// three name plates and the altimeter. Its state is zenora::seq2Panel; this is its control
// table and the switches' actions.

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kSeq2Width = 510;
inline constexpr int kSeq2Height = 370;

// The panel's table over the live zenora::seq2Panel, built on first use.
PanelTable& seq2Table();

// The light-test button: with a mission running, a first press asks for the test and, with
// main DC power, starts it (globals::ltu); the next press ends it and has every tested lamp
// drawn from its stored status again. With no mission running a press changes nothing.
void lightTestPressed();

}  // namespace zenora::panels
