#pragma once

// Mission start (Simulation > Run) and the default mission that the command line sets up in
// place of the mission setup window (tests and scripted runs).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace startupCode {

// What start asks of parts of the program that may not be there; each empty hook is skipped.
struct StartHooks {
    // Stands in for build3dWorld() when set.
    std::function<bool()> build3dWorld;
    // Resets the external view's camera ('.' command).
    std::function<void()> resetExternalViewCamera;
    // The local time of day, seconds since local midnight (0..86399). Empty: the system clock.
    std::function<std::int32_t()> localTimeOfDay;
};
inline StartHooks startHooks;

enum class StartResult {
    started,  // status "on", the loop timer on
    refused,  // nothing was changed but the mission may be marked as not set up
    failed,   // a step failed: rolled back to "off", the message shown
};

// The start's messages.
inline constexpr std::string_view kEmptyRosterMessage =
    "There are no astronauts on the duty roster.\nYou must add at least one by selecting Edit->Flight "
    "Assignments, then setup a new mission by selecting File->New Mission.";
inline constexpr std::string_view kAstronautMissingMessage =
    "The astronaut chosen for this mission is not on the duty roster.\nPlease setup a new mission by "
    "selecting File->New Mission.";
inline constexpr std::string_view kOrbitSetupErrorMessage = "Orbit Setup Error. Please start from Countdown or Launch.";
inline constexpr std::string_view kNoLoopMessage = "start: the simulation loop does not exist.";

// Starts the mission that is set up, all or nothing: the status becomes "on" and the loop
// timer runs only once every step has succeeded. Refuses with a message for an empty roster
// or an astronaut not on it (the mission is then no longer set up), for a spacecraft that
// fails to load, and abandons an "On Orbit" start whose orbit cannot be set up. A step that
// throws rolls everything back to the idle state of a set-up mission ("off", the pad) and its
// message is shown; when it was a required data file (countdown events, experiments) the
// program is then asked to quit (zenora::requestQuit). Messages go to platform::dialogs().
StartResult start();

// The 3D world of the mission about to start, built afresh for its mode and start point: the
// scene emptied, then the spacecraft's part table from the data folder's models. False when
// the spacecraft failed to load (the loader has shown its message), which refuses the start.
bool build3dWorld();

// The 3D world of the mission that is set up, as Run will start it, so the views show it before
// the mission runs: built afresh for the mode and weather, arranged for the start point (the
// vehicle on the pad, or in orbit for an "On Orbit" start, with the scenery, sky, fog and
// periscope of that place), the parts placed on the spacecraft, the External View's camera
// reset and placed, the open capsule-window and periscope panels redrawn. The flight itself is
// left as it is; Run builds the world again with the flight. A spacecraft that does not load
// (its loader has told) or a failure while building (told in a stop box) leaves the views
// empty, and false.
bool buildSetUpWorld();

// The views emptied and redrawn: no mission is set up, so no world stands in them.
void clearSetUpWorld();

// One scene update over the whole part table with a step of dtS (the start's first step), so the
// parts stand on the spacecraft where the views will show them; nothing without a spacecraft.
void placeEveryPart(double dtS);

// The gyro angles take the attitude angles.
void syncGyros();
// launchTimeOffset := local time of day - currTime, folded into 0 to 86399 seconds.
void initClock();
// The local time of day from the system clock, seconds since local midnight.
std::int32_t systemLocalTimeOfDay();

// Sets a mission up in code as the mission setup window's Done would with its defaults:
// the mission defaults, `mode` ("Orbital" or "Sub-Orbital") and `startPoint`, the vehicle
// and spacecraft of the mode, astronaut 1 of the roster, the ground network and recovery
// zones of the mode, the difficulty constants, the mission marked as set up, menus refreshed.
// Throws the readers' failures (network file, recovery zones).
void setupDefaultMission(std::string_view mode, std::string_view startPoint);

// The mission of the command line ("--mission"): setupDefaultMission, with a failure reported
// in a stop box; a required data file's failure (ground network, recovery zones) then asks the
// program to quit. False after a failure.
bool setupCommandLineMission(std::string_view mode, std::string_view startPoint);

// Sets the last default mission up again (after a reset), when one was set up; false when none was.
// Throws what setupDefaultMission throws.
bool setupLastDefaultMission();

}  // namespace startupCode
