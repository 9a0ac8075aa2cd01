#pragma once

// The simulator without its windows, for the flow tests and the whole-mission benchmark: every
// module linked as the program links them, the shell's windows and hosts replaced by recording
// fakes, and a program folder of its own whose data folder shares the assembled data but has its
// own copy of the "xml" folder (the start-up writes "panels.xml" there) and a preferences folder
// of its own. No GoogleTest here: the benchmarks use it too.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
#include "sim/state/init.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/run_control.hpp"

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

// A program folder under `root` whose data folder links every entry of the assembled data
// folder `assembled`, except "xml", which is copied. Returns `root`.
inline std::filesystem::path makeProgramFolder(const std::filesystem::path& root, const std::filesystem::path& assembled) {
    namespace fs = std::filesystem;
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

// Makes the data folder of a program folder made by makeProgramFolder its own: each link into
// the assembled data folder gives way to the files themselves (hard links where the file system
// allows, copies elsewhere), for a test that acts meanwhile as a user who may not enter the
// build folder.
inline void ownDataFolder(const std::filesystem::path& programFolder, const std::filesystem::path& assembled) {
    namespace fs = std::filesystem;
    const auto linkOrCopy = [](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::create_hard_link(from, to, ec);
        if (ec) fs::copy_file(from, to);
    };
    const fs::path data = programFolder / "Zenora! Data";
    for (const fs::directory_entry& entry : fs::directory_iterator(assembled)) {
        const fs::path target = data / entry.path().filename();
        if (!fs::is_symlink(target)) continue;
        fs::remove(target);
        if (!entry.is_directory()) {
            linkOrCopy(entry.path(), target);
            continue;
        }
        fs::create_directory(target);
        for (const fs::directory_entry& inner : fs::recursive_directory_iterator(entry.path())) {
            const fs::path to = target / fs::relative(inner.path(), entry.path());
            if (inner.is_directory()) {
                fs::create_directory(to);
            } else {
                linkOrCopy(inner.path(), to);
            }
        }
    }
}

// The random source's seed at start-up.
inline constexpr std::uint64_t kSeed = 1962;

// The program as it stands before its start-up: a program folder in `scratch` over the
// assembled data folder `assembled`, a configuration folder of its own, the fakes installed as
// its shell, windows and model loader; `log` receives the start-up's steps.
inline void installProgram(const std::filesystem::path& scratch, const std::filesystem::path& assembled,
                           FakeAppWindows& windows, FakeShell& shell, scene::assets::FileAssetLoader& models,
                           std::vector<std::string>& log) {
    zenora::setProgramFolder(makeProgramFolder(scratch / "program", assembled));
    std::filesystem::create_directories(scratch / "config");
    ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    globals::mlt.reset();
    globals::status = "off";
    startupCode::startHooks = startupCode::StartHooks{};
    // Noon, for the launch time of day.
    startupCode::startHooks.localTimeOfDay = [] { return 12 * 3600; };
    startupCode::randomSeedSource = [] { return kSeed; };
    for (const char* item :
         {"SimulationFastFwd", "WIndowsAxis", "HelpFlightPlan", "HelpChecklist", "HelpEmergencyChecklist"}) {
        app::menu().setChecked(item, false);
    }
    app::menu().setCaption("SimulationHold", "&Hold");
    startupCode::installCoreLinks();
    scene::installAssetLoader(&models);
    startupCode::installHosts(&shell, nullptr);
    startupCode::installAppWindows(&windows);
    log.clear();
    startupCode::stepProbe = [&log](std::string_view step) { log.push_back(std::string(step)); };
}

// Undoes installProgram: no task of one flight goes on into the next one's, and the hosts, the
// loop and the model loader go.
inline void removeProgram() {
    globals::cancelPendingWaits();
    globals::clearTaskSlots();
    globals::pu.reset();
    globals::ppu.reset();
    globals::ltu.reset();
    startupCode::stepProbe = nullptr;
    startupCode::randomSeedSource = nullptr;
    startupCode::startHooks = startupCode::StartHooks{};
    startupCode::installAppWindows(nullptr);
    globals::installHelperHosts({});
    globals::status = "off";
    globals::mlt.reset();
    scene::installAssetLoader(nullptr);
}

}  // namespace flow
