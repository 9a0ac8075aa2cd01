#pragma once

// The warning-lights panel: eight warning lights ("off" or "on", dark without main DC power),
// each with an alarm-tone switch beside it, the DIM/BRIGHT switch of the lights, the emergency
// oxygen handle and the suit and cabin temperature knobs with their position labels. Its state
// is zenora::warningLightsPanel; this is its control table and the controls' actions.
//
// Alarm bookkeeping: a light that is "on" with its tone switch at ON (0) holds one audio-alarm
// request. Moving a tone switch while its light is on raises (to ON) or drops (to OFF) that
// request; whoever lights or puts out a light raises or drops it by the same rule
// (globals::alarmOnLightChange / alarmOffLightChange).

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kWarningLightsWidth = 510;
inline constexpr int kWarningLightsHeight = 342;

// The temperature knobs: twelve positions, up on the left part (x < 40), four knurl pictures
// repeated along them; and the emergency oxygen handle, pulled out on the left part by a drag.
namespace kinds {
inline constexpr SwitchKind coolantKnob{
    "coolant knob", {Axis::x, 40, 0, 11, StepMode::towardSideReversed}, "coolantSwSnd", SoundWhen::onChange,
    {"coolantSw0", "coolantSw1", "coolantSw2", "coolantSw3"}, true, "", false};
inline constexpr SwitchKind emergO2Handle{
    "emergency oxygen handle", {Axis::x, 40, 0, 1, StepMode::towardSideReversed}, "pullSwSnd",
    SoundWhen::onChange, {"emergO2SwIn", "emergO2SwOut"}, false, "", true};
}  // namespace kinds

// The knobs' suit differential and cooling rate change by one step's worth per click.
inline constexpr double kSuitDifferentialPerKnobStep = 1.5;

// The panel's table over the live zenora::warningLightsPanel, built on first use.
PanelTable& warningLightsTable();

// The text of a knob's position label: the position plus one ("1" to "12").
std::string knobLabel(std::int32_t position);

}  // namespace zenora::panels
