#pragma once

// The application object's start-up: the initialisation methods that start-up and reset run
// in one fixed order, and the start-up sequence itself (`open`), which leaves the simulator
// idle: status "off", no mission set up, the loop object made and its timer off.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace startupCode {

// Every simulation variable of the shared state and the modules back to its start value, the
// hand controller centred; no mission set up. Start-up, Reset, New Mission and Open all start
// a flight from here. Trace "initVariables()".
void initVariables();
// Recording off, every channel and track emptied. Trace "initDataRecording()".
void initDataRecording();
// The flight state on the pad: status "off", flight phase "pad", clock 0, the spacecraft at
// rest at 28.6 N 80.6 W with yaw 180, orbit cleared, thrust sounds rebuilt. Trace "initState()".
void initState();
// Preference defaults, then the preferences file (a damaged one is reported and replaced by
// the defaults). Trace "initPreferences()".
void initPreferences();
// Panel switches and lights to their start positions; the clock panel shows the retro time.
void initSwitches();
void initIndicators();

// The controller axis window's three markers at the centre (nothing without the window).
void centreAxisGauges();

// An item named "Zenora! Data" lies beside the program.
bool isDataFolderInstalled();

// The stop messages of the two checks start-up cannot go on without.
inline constexpr std::string_view kMissingDataFolderMessage =
    "Missing folder: Zenora! Data.\nSimulation will not run.\nPlease re-install Zenora!";
inline constexpr std::string_view kNo3DMessage =
    "Zenora! AoV cannot run because no 3D software libraries are installed. You need to install OpenGL. "
    "See Getting Started - Installation in the Zenora! AoV Manual.";

// The progress window's stage texts, in the order start-up shows them.
inline constexpr std::string_view kStageStarting = "Starting Zenora! AoV";
inline constexpr std::string_view kStageImages = "Images Loaded";
inline constexpr std::string_view kStageSimulatorInfo = "Simulator Info Loaded";
inline constexpr std::string_view kStage3D = "3D Environment Initialized";
inline constexpr std::string_view kStagePanels = "Control Panels Initialized";
inline constexpr std::string_view kStageSounds = "Sounds Loaded";

struct StartupOutcome {
    bool ok = true;
    // When not ok: the stop message to show before the program quits (lines joined by '\n').
    std::string message;
};

// The start-up sequence. Needs the shell's windows (installAppWindows) and the links
// (wiring.hpp) installed. A check that fails, or a stage that throws, ends the sequence there
// with the message to show; the caller shows it and quits, so no half-started program is
// left whose Run would switch on a loop that does not exist.
StartupOutcome open();

// The seed open() gives the program's random source; empty (the program): the system clock's
// time, so each run differs. Tests fix it so a flight can be repeated exactly.
inline std::function<std::uint64_t()> randomSeedSource;

// Test probe: called with the name of each step of open() as it runs. Empty in the program.
inline std::function<void(std::string_view step)> stepProbe;

}  // namespace startupCode

namespace startupCode {

// The menu bar's enabling pass now (through the shell when one is installed, else on the
// model directly).
void refreshMenus();
// The loop timer on (firing every 2 ms) or off, through the shell; nothing without one.
void setLoopTimerRunning(bool running);

}  // namespace startupCode
