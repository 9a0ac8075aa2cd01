#pragma once

// The Qt shell's windows for the tests that drive the shell: everything goes to the shell
// except that the main window is not shown full screen, and the 3D check is the shell's own
// only where the test has an X server (offscreen, no OpenGL context can be made).

#include "sim/app/app_windows.hpp"
#include "sim/app/ui/app_shell.hpp"

namespace app_testing {

class ShellWindows final : public startupCode::AppWindows {
public:
    ShellWindows(app::QtAppShell& shell, bool askGraphics) : shell_(shell), askGraphics_(askGraphics) {}
    void showMainPanel() override {}
    bool graphicsAvailable() override { return !askGraphics_ || shell_.graphicsAvailable(); }
    void preloadImages() override { shell_.preloadImages(); }
    void showProgress(std::string_view text) override { shell_.showProgress(text); }
    void hideProgress() override { shell_.hideProgress(); }
    void placeStatusAndAxisWindows() override { shell_.placeStatusAndAxisWindows(); }
    const zenora::MonotonicClock& loopClock() override { return shell_.loopClock(); }
    void loopTimerCreated(MainLoopTimer& loop) override { shell_.loopTimerCreated(loop); }
    bool axisWindowVisible() const override { return shell_.axisWindowVisible(); }
    void setAxisWindowVisible(bool visible) override { shell_.setAxisWindowVisible(visible); }
    bool statusWindowVisible() const override { return shell_.statusWindowVisible(); }

private:
    app::QtAppShell& shell_;
    bool askGraphics_;
};

}  // namespace app_testing
