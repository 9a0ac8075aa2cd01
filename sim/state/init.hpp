#pragma once

// Start-up and reset values of the shared state. The application runs them at program start
// and again on Simulation > Reset, in this order, before the switch and light defaults:
//
//     initVariables();        // with the other modules' own start-up values beside it
//     initDataRecording();
//     initState();            // with the flight-dynamics modules' pad state beside it
//     prefs::initPreferences(...);   // defaults, then the preferences file (sim/prefs)
//
// and reset clears the task slots first (clearTaskSlots). resetSharedState() runs the parts
// of that sequence that belong to this module, for callers that need nothing else.

namespace globals {

// Run state, mission set-up, failures, event table, the choice of astronaut (the roster itself
// is the user's and stays), systems quantities, flight records and document window places. Ends with initFlightRecords and initFlightPlanWindows.
void initVariables();

// Event marks, conditions at events, extremes, retro and beacon records and wall-clock marks
// of the last mission (the mission report's statistics).
void initFlightRecords();

// Document windows: none open; window i at top and left 100 + 40 i, 300 x 300.
void initFlightPlanWindows();

// Recording off, every channel flag false, every track emptied.
void initDataRecording();

// Run status "off", clock 0, acceleration extremes and deltaV 0.
void initState();

// The preference values before the preferences file is read.
void initPreferenceDefaults();

// Drops the running tasks a reset ends: bfu, rfu, bu, gcu, fdu, eu, rac, crt, osu, clu, in
// that order. The parachute (pu), periscope (ppu) and light-test (ltu) tasks keep their objects,
// since the next start of each replaces it; the loop (mlt) stays.
void clearTaskSlots();

// clearTaskSlots, initVariables, initDataRecording, initState, initPreferenceDefaults.
// Keeps what reset keeps: mlt, pu, ppu, ltu, the stored panel sets, sndVolSave and the roster.
void resetSharedState();

}  // namespace globals
