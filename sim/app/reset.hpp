#pragma once

// Mission reset: ends whatever mission is loaded or running and rebuilds the start-up state
// without restarting the program.

namespace startupCode {

// Stops the loop (timer off, one sub-step per firing, Fast Fwd unchecked), drops every timed
// task (the parachute, periscope and light-test tasks too) and any pending hold or end,
// hides and cascades the panel windows, hides the status and controller axis windows and
// closes the flight documents, reruns initVariables, initDataRecording, initState,
// initPreferences, initSwitches and initIndicators, reloads the roster, empties the 3D views,
// recomputes the power, stops the looping sounds and refreshes the menus. Afterwards a mission
// must be set up again before Run is offered.
void reset();

}  // namespace startupCode
