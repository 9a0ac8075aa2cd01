#pragma once

// The windows of the application shell that start-up, mission start, reset and the menu
// commands reach beyond the shared procedures' ShellHost: the progress window, the 3D check,
// the picture preloading, the placing of the status and axis windows, the loop timer's Qt
// side and the controller axis window. The Qt shell implements
// it; tests install a recording fake. Everything runs on the GUI thread.

#include <string_view>

#include "platform/base/clock.hpp"

class MainLoopTimer;

namespace startupCode {

class AppWindows {
public:
    virtual ~AppWindows() = default;

    // The main panel window is shown (the first thing start-up does).
    virtual void showMainPanel() = 0;
    // 3D views can be created: false stops start-up with its message.
    virtual bool graphicsAvailable() = 0;
    // Decodes every panel picture once, before the first panel window is shown.
    virtual void preloadImages() = 0;

    // The progress window with one stage text, shown and redrawn at once; and hidden.
    virtual void showProgress(std::string_view text) = 0;
    virtual void hideProgress() = 0;

    // The status window at the top right of the main screen and the controller axis window
    // under it, both hidden.
    virtual void placeStatusAndAxisWindows() = 0;

    // The clock the loop measures its firings with; it lives as long as the program.
    virtual const zenora::MonotonicClock& loopClock() = 0;
    // The loop object exists (globals::mlt): the shell makes the timer that fires it, off.
    virtual void loopTimerCreated(MainLoopTimer& loop) = 0;

    // The controller axis window.
    virtual bool axisWindowVisible() const = 0;
    virtual void setAxisWindowVisible(bool visible) = 0;
    virtual bool statusWindowVisible() const = 0;
};

// The shell's windows, installed once at start-up (null: none, as in most tests).
void installAppWindows(AppWindows* windows);
AppWindows* appWindows();

}  // namespace startupCode
