#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace app {

// Help > Zenora! AoV Help: the manual beside the program, and what the user is told when it
// cannot be shown (the detail names the file).
inline constexpr std::string_view kManualFileName = "Zenora! AoV Manual.pdf";
inline constexpr std::string_view kManualMissingMessage =
    "The Zenora! AoV Manual is missing.\nPlease re-install Zenora!";
inline constexpr std::string_view kManualNotOpenedMessage =
    "The Zenora! AoV Manual could not be opened.\nA PDF viewer is needed to read it.";

// The menu commands of the application, named after their items. Each answers whether it
// handled the command itself; false lets the framework's own action follow (for Quit: the
// program ends). Questions and messages go through platform::dialogs(); the windows through
// the shell's hosts (globals::helperHosts(), startupCode::appWindows()).

// Asks whether to quit, with the question that fits the run state. On Yes: the roster changes an
// earlier save could not write are saved; flights the roster file still does not take (their
// astronaut kept off it for his name) are lost with the program, so the user is asked once more
// and may stay (No: true, nothing else changed). Then the output volume
// found at the last preferences read is given back, the panel-position sets are written, the
// status emptied (the loop's work stops), the spoken checklist silenced, the 3D objects
// dropped and the input devices released; it answers false so the application ends. On No it
// answers true and changes nothing.
bool FileQuit();

// At an end by a termination signal (a log-out, Ctrl+C), from the main thread once the event
// loops have ended: the roster changes that an earlier save could not write are written as the
// quit writes them. Nothing is shown and nothing waits for an answer: every message of the save
// (a caution, the failure with what is kept: the flights credited meanwhile stay in their file
// of pending credits for the next start) is written to standard error instead.
void saveRosterAtSignalEnd();

// Opens "Zenora! AoV Manual.pdf" beside the program with the desktop's PDF viewer; a missing
// manual is ignored.
bool HelpFlightManual();

// File > New Mission: every simulation variable to its start value, then the mission setup
// window, modally; returns when it has closed. Edit > Flight Assignments: the duty roster
// window. Without the windows (tests) only the variables are reset.
bool FileNewMission();
bool EditAstronautDutyRoster();

// Simulation menu.
bool SimulationRun();       // mission start
bool SimulationHold();      // hold, or continue from a hold
bool SimulationFastFwd();   // "on" <-> "fast" (ten sub-steps per firing), nothing otherwise
bool SimulationEnd();       // asks, then ends the mission; after the end: the mission report
bool SimulationReset();     // asks, then resets
// Hosting of console clients on and off, with its check mark; a port that cannot be had is
// told in a message and leaves hosting off.
bool SimulationHostMCCClients();

// Transmit submenu: the astronaut's requests and roger on the radio.
bool TransmitAltitudeReportReq();
bool TransmitAttitudeReportReq();
bool TransmitFuelReportRequest();
bool TransmitECSReportRequest();
bool TransmitPowerReportRequest();
bool TransmitRadioCheckRequest();
bool TransmitRetroTimeRequest();
bool TransmitTimeHackRequest();
bool TransmitGONOGOStatusRequest();
bool TransmitRoger();

// Windows menu.
bool WIndowsAxis();             // the controller axis window on and off, with its check mark
bool WindowsExternalView();     // the External View window on and off, with its check mark
bool EditPreferences();         // the preferences window, modal
bool WindowsDefaultPanelSet();  // asks, then the default panel sets replace the user's
bool WindowsRadio();            // the radio window shown and hidden (its text kept)
bool WindowsConsole();          // the connected-consoles window opened and closed
bool HelpFlightPlan();          // flight document windows on and off
bool HelpChecklist();
bool HelpEmergencyChecklist();

// Every command above by item name, for the main window (the About box is the shell's). The
// commands that act on the flight (Transmit, Change Retro Time) pass globals::flightTakesInput
// here, so an ended flight ignores them; Hold and Fast Fwd change nothing once it has ended, and
// the others show the flight, save it or start a new one.
std::map<std::string, std::function<bool()>> commandHandlers();

}  // namespace app
