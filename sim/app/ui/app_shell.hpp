#pragma once

// The Qt side of the application shell as the core reaches it: the shared procedures'
// ShellHost (status window, menus, loop timer, messages) and the start-up's AppWindows
// (main panel, 3D check, pictures, progress, window placing, axis window, documents).

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/clock.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/state/helpers/hosts.hpp"

class LoopTimerQt;

namespace scene3dui {
class ExternalViewWindow;
}

namespace app {

class MainWindow;

class QtAppShell final : public QObject, public globals::ShellHost, public startupCode::AppWindows {
    Q_OBJECT
public:
    explicit QtAppShell(MainWindow& window, QObject* parent = nullptr);
    ~QtAppShell() override;

    // globals::ShellHost
    void showStatusWindow(std::string_view text) override;
    void hideStatusWindow() override;
    void setHoldItemText(std::string_view text) override;
    bool fastForwardChecked() const override;
    void refreshMenus() override;
    void setLoopTimerRunning(bool running) override;
    void postMessage(platform::MessageKind kind, std::string_view text) override;
    void showMissionReport() override;
    void setMainPanelCursor(globals::PanelCursor cursor) override;
    void refreshMainPanel() override;
    std::shared_ptr<zenora::UiObject> openDocumentWindow(std::string_view title, std::int32_t top, std::int32_t left,
                                                         std::int32_t width, std::int32_t height,
                                                         const std::string& text) override;

    // startupCode::AppWindows
    void showMainPanel() override;
    bool graphicsAvailable() override;
    void preloadImages() override;
    void showProgress(std::string_view text) override;
    void hideProgress() override;
    void placeStatusAndAxisWindows() override;
    const zenora::MonotonicClock& loopClock() override { return clock_; }
    void loopTimerCreated(MainLoopTimer& loop) override;
    bool axisWindowVisible() const override;
    void setAxisWindowVisible(bool visible) override;
    bool statusWindowVisible() const override;

    bool loopTimerRunning() const;
    scene3dui::ExternalViewWindow& externalViewWindow() const { return *externalView_; }

    // The loop's display update after each firing that ran (the panel windows repaint what changed).
    std::function<void()> displayUpdate;

private:
    MainWindow& window_;
    zenora::SteadyClock clock_;
    std::unique_ptr<LoopTimerQt> loopTimer_;
    // A window of its own above the main window, not its child (see floatAbove).
    std::unique_ptr<scene3dui::ExternalViewWindow> externalView_;
};

}  // namespace app
