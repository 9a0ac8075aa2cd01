#pragma once

namespace globals {

// Puts the panel switches, fuses and knobs in their flight-ready positions for the start
// point (globals::simStartPoint) when a mission starts with Simulation > Run; the shell then
// recomputes the electrical power. Does nothing for an orbital mission while the
// automatic-switch preference is off; a sub-orbital mission is always set up.
//
// Writes the common positions of nine panels, then the start point's changes ("Launch",
// "On Orbit", "Final Descent"; any other start point, "Countdown" included, changes nothing
// more), sets the cabin cooling quantities from the cabin temperature knob (through the
// environmental module's links), starts the cabin fan loop when it is silent and sound
// effects are on, and redraws the nine panel windows. The knob labels show the position plus
// one and follow the position by themselves.
void setupSwitches();

}  // namespace globals
