/*
 * Lets a test drive start-up code through the AppWindows interface while a real Qt shell does most
 * of the work. Calls pass straight to the shell, apart from the two that would need a real
 * display.
 */
#pragma once

#include <string_view>

#include "sim/app/app_windows.hpp"
#include "sim/app/ui/app_shell.hpp"

namespace app_testing {

// The Qt shell's windows, except that the offscreen test neither shows the full-screen
// window nor asks for an OpenGL context.
class OffscreenWindows final : public startupCode::AppWindows {
public:
    // Keeps only a reference, so the shell must outlive this object.
    explicit OffscreenWindows(app::QtAppShell& shell) : shell_(shell) {}
    void showMainPanel() override {}
    // Answers without asking the shell, so callers take the path for working graphics.
    bool graphicsAvailable() override { return true; }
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
};

}  // namespace app_testing
