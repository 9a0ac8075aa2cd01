#pragma once

// The two small windows that say what the simulator is doing, as the core sees them: the
// progress window naming the stage of a long operation, and the placement of the status
// window ("HOLDING", "FAST FWD") at the top right of the main screen. The Qt windows are in
// ui/status_window.hpp and ui/progress_window.hpp.

#include <string_view>

namespace app {

// The stage texts of the long operations, in the order each operation shows them.
namespace progressStage {
// Program start.
inline constexpr std::string_view startingProgram = "Starting Zenora! AoV";
inline constexpr std::string_view imagesLoaded = "Images Loaded";
inline constexpr std::string_view simulatorInfoLoaded = "Simulator Info Loaded";
inline constexpr std::string_view environment3dInitialized = "3D Environment Initialized";
inline constexpr std::string_view controlPanelsInitialized = "Control Panels Initialized";
inline constexpr std::string_view soundsLoaded = "Sounds Loaded";
// Mission start.
inline constexpr std::string_view startingMission = "Starting Mission";
inline constexpr std::string_view starting3dEngine = "Starting 3D Engine";
inline constexpr std::string_view missionDataLoaded = "Mission Specific Data Loaded";
// Opening a saved mission or a mission profile.
inline constexpr std::string_view loadingMission = "Loading Mission";
inline constexpr std::string_view loadingData = "Loading Data";
inline constexpr std::string_view loadingProfile = "Loading Mission Profile";
// A new Earth model chosen in the preferences.
inline constexpr std::string_view loadingEarthModel = "Loading new Earth model";
}  // namespace progressStage

// The progress window as the core reaches it; the Qt progress window implements it.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Shows the window with this one line, drawn before the call returns.
    virtual void showStage(std::string_view text) = 0;
    virtual void hideProgress() = 0;
};

// Installs the progress window (nullptr removes it). Without one the calls below do nothing:
// the operations run the same, only nobody sees the stages.
void installProgressDisplay(ProgressDisplay* display);
ProgressDisplay* progressDisplay();

// Show a stage of a long operation; a later stage replaces the text.
void showProgressStage(std::string_view text);
// The operation has ended.
void hideProgress();

// The status window's size, and where program start puts it: 34 pixels from the top, its
// right edge 6 pixels from the right edge of a screen `screenWidth` pixels wide. The axis
// window is placed 20 pixels below its bottom edge.
inline constexpr int kStatusWindowWidth = 74;
inline constexpr int kStatusWindowHeight = 24;
struct WindowPlace {
    int top = 0;
    int left = 0;
    bool operator==(const WindowPlace&) const = default;
};
WindowPlace statusWindowPlace(int screenWidth);

}  // namespace app
