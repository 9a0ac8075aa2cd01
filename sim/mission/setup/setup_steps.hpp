#pragma once

// What the mission setup window does beyond its model methods: Done, which finishes a setup. Also the windows of the mission setup and the roster
// as the menu commands and the keyboard reach them.

#include <functional>

namespace missionSetup {

// Done: applies the difficulty to the simulation constants, writes the weather file of the two
// weather choices, tells the logged-on consoles that a simulation starts ("clientStartSim," and
// the mode, only with networking on), marks the mission as set up, brings the menus up to date
// and builds the mission's 3D world (showSetUpWorld). A failure to write the weather file
// passes on before the mission is marked.
void finishSetup();

// Builds the 3D world of the mission just set up, so the views show it before Run. Installed by
// the application's wiring; empty (nothing is built) until then.
inline std::function<void()> showSetUpWorld;

// The windows, implemented by the Qt side; every call runs on the GUI thread.
class SetupWindows {
public:
    virtual ~SetupWindows() = default;
    // "Mission Profile Editor", built from the shared state and shown modally; returns when it
    // has closed.
    virtual void showNewMission() = 0;
    // "Astronaut Duty Roster" (Edit > Flight Assignments), shown; returns at once.
    virtual void showDutyRoster() = 0;
    // "Current Mission Profile": the open window brought to the front, or a new one built.
    virtual void showMissionProfile() = 0;
};

// Installed once at start-up (null: none, as in most tests).
void installSetupWindows(SetupWindows* windows);
SetupWindows* setupWindows();

}  // namespace missionSetup
