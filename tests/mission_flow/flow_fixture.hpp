#pragma once

// A whole simulator without windows: every module linked as the program links them, the
// shell's windows and hosts replaced by recording fakes, and a program folder of its own
// whose data folder shares the assembled data but has its own copy of the "xml" folder (the
// start-up writes "panels.xml" there) and a preferences folder of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/wiring.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace flow {

// The shell's windows: every call is written to the shared log, in order.
class FakeAppWindows : public startupCode::AppWindows {
public:
    explicit FakeAppWindows(std::vector<std::string>& log) : log_(log) {}

    void showMainPanel() override { log_.push_back("ui:showMainPanel"); }
    bool graphicsAvailable() override {
        log_.push_back("ui:graphicsAvailable");
        return graphics;
    }
    void preloadImages() override { log_.push_back("ui:preloadImages"); }
    void showProgress(std::string_view text) override {
        log_.push_back("ui:progress " + std::string(text));
        progressShown = true;
    }
    void hideProgress() override {
        log_.push_back("ui:hideProgress");
        progressShown = false;
    }
    void placeStatusAndAxisWindows() override { log_.push_back("ui:placeStatusAndAxisWindows"); }
    const zenora::MonotonicClock& loopClock() override { return clock; }
    void loopTimerCreated(MainLoopTimer&) override { log_.push_back("ui:loopTimerCreated"); }
    bool axisWindowVisible() const override { return axisVisible; }
    void setAxisWindowVisible(bool visible) override { axisVisible = visible; }
    bool statusWindowVisible() const override { return statusVisible; }

    bool graphics = true;
    bool progressShown = false;
    bool axisVisible = false;
    bool statusVisible = false;
    zenora::ManualClock clock;

private:
    std::vector<std::string>& log_;
};

// The shared procedures' shell: the loop timer's mode, the status window and the menus.
class FakeShell : public globals::ShellHost {
public:
    void showStatusWindow(std::string_view text) override { statusText = std::string(text); }
    void hideStatusWindow() override { statusText.clear(); }
    void setHoldItemText(std::string_view text) override { app::menu().setCaption("SimulationHold", std::string(text)); }
    bool fastForwardChecked() const override { return app::menu().item("SimulationFastFwd").checked; }
    void refreshMenus() override {
        ++menuRefreshes;
        app::enableMenuItems(app::menu(), app::currentMenuInputs());
    }
    void setLoopTimerRunning(bool running) override {
        timerRunning = running;
        if (running) everRunning = true;
    }
    void postMessage(platform::MessageKind, std::string_view text) override { posted.emplace_back(text); }
    void showMissionReport() override { ++reportRequests; }
    void setMainPanelCursor(globals::PanelCursor) override {}
    void refreshMainPanel() override {}
    std::shared_ptr<zenora::UiObject> openDocumentWindow(std::string_view title, std::int32_t, std::int32_t,
                                                         std::int32_t, std::int32_t, const std::string&) override {
        openedDocuments.emplace_back(title);
        return std::make_shared<zenora::UiObject>();
    }

    bool timerRunning = false;
    bool everRunning = false;
    std::string statusText;
    int menuRefreshes = 0;
    int reportRequests = 0;
    std::vector<std::string> posted;
    std::vector<std::string> openedDocuments;
};

// A program folder with a data folder of its own: every entry of the assembled data folder
// linked, except "xml", which is copied.
inline std::filesystem::path makeProgramFolder(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path assembled = ZENORA_TEST_DATA_DIR;
    const fs::path data = root / "Zenora! Data";
    fs::create_directories(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(assembled)) {
        const fs::path target = data / entry.path().filename();
        if (entry.path().filename() == "xml") {
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
    return root;
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        programFolder_ = makeProgramFolder(folder_ / "program");
        zenora::setProgramFolder(programFolder_);
        std::filesystem::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        globals::mlt.reset();
        globals::status = "off";
        startupCode::startHooks = startupCode::StartHooks{};
        // Noon, for the launch time of day.
        startupCode::startHooks.localTimeOfDay = [] { return 12 * 3600; };
        for (const char* item : {"SimulationFastFwd", "WIndowsAxis", "HelpFlightPlan", "HelpChecklist",
                                 "HelpEmergencyChecklist"}) {
            app::menu().setChecked(item, false);
        }
        app::menu().setCaption("SimulationHold", "&Hold");
        startupCode::installCoreLinks();
        scene::installAssetLoader(&models);
        startupCode::installHosts(&shell, nullptr);
        startupCode::installAppWindows(&windows);
        log.clear();
        startupCode::stepProbe = [this](std::string_view step) { log.push_back(std::string(step)); };
    }

    void TearDown() override {
        globals::cancelPendingWaits();
        startupCode::stepProbe = nullptr;
        startupCode::startHooks = startupCode::StartHooks{};
        startupCode::installAppWindows(nullptr);
        globals::installHelperHosts({});
        scene::installAssetLoader(nullptr);
        globals::status = "off";
        globals::mlt.reset();
    }

    // Start-up as the program runs it; fails the test when it does not complete.
    void openProgram() {
        const startupCode::StartupOutcome outcome = startupCode::open();
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }

    // Firings of the loop 2 ms apart, as the loop timer makes them while it runs.
    void runFor(double seconds) {
        const int firings = static_cast<int>(seconds / 0.002 + 0.5);
        for (int i = 0; i < firings; ++i) {
            windows.clock.advance(0.002);
            if (shell.timerRunning) globals::mlt->fire();
        }
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : services.dialogs.messages) texts.push_back(m.text);
        return texts;
    }

    testing_support::FakeServices services;
    scene::assets::FileAssetLoader models;
    testing_support::TempFolder folder_;
    std::filesystem::path programFolder_;
    std::vector<std::string> log;
    FakeAppWindows windows{log};
    FakeShell shell;
};

}  // namespace flow
