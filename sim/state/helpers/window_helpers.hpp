#pragma once

// Flight documents, the main panel's cursor and redraw, and small panel-window helpers.

#include <string>
#include <string_view>

#include "sim/state/helpers/hosts.hpp"

namespace globals {

// The document file of a menu title: blanks removed, "rbital" shortened to "rb", "-" removed,
// ".txt" appended ("Sub-Orbital Emergency Checklist" -> "SubOrbEmergencyChecklist.txt").
std::string documentFileName(std::string_view title);

// The document window slot of a title: 0 the flight plans, 1 the checklists, 2 anything else
// (letter case ignored, no trimming: a title with a trailing blank goes to 2).
int documentSlot(std::string_view title);

// Opens a flight document from the data folder's "text" folder in a new document window
// titled `title`, placed from saveFlightPlanWin, kept in FlightPlanWindows at its slot; the
// text goes to flightPlanText. A missing file gives the caution "Missing <file> .", one that
// cannot be read "Could not open <file> ."; then nothing changes. Called from the menus.
void loadDocument(std::string_view title);

// Hides the panel window numbered by currPanel (1 fuse, 2 attitude, 3 sequence 2, 4 clock,
// 5 electrical, 6 communications, 7 sequence 1, 8 attitude instruments, 9 environmental,
// 10 warning lights, 11 capsule window, 12 periscope); any other number does nothing.
void closePanel();

// The main panel window's cursor, and a full redraw of that window.
void updateCursor(PanelCursor cursor);
void refreshBackgroundWindow();

// Repaints the lights of the sequence 1, sequence 2, attitude, electrical and warning-lights
// panels, in that order (the electrical power update calls it after every recomputation).
void updateAllIndicators();

}  // namespace globals
