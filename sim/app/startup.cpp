#include "sim/app/startup.hpp"

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>

#include "platform/base/data_folder.hpp"
#include "platform/base/random.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/menu_model.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/network/console_host.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/recording/map_methods.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"
#include "xml/toolkit_globals.hpp"

namespace startupCode {

namespace {

AppWindows* installedWindows = nullptr;

void probe(std::string_view step) {
    if (stepProbe) stepProbe(step);
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void stage(AppWindows& ui, std::string_view text) {
    probe(text);
    ui.showProgress(text);
}

}  // namespace

void installAppWindows(AppWindows* windows) { installedWindows = windows; }
AppWindows* appWindows() { return installedWindows; }

void initVariables() {
    DebugMethods::AddTrace("initVariables()", 0);
    probe("initVariables");
    globals::initVariables();
    attitudeMethods::initVariables();
    ecsMethods::initVariables();
    powerMethods::initVariables();
    commMethods::initVariables();
    eventMethods::resetFlightState();
    experimentMethods::initBloodPressure();
    experimentMethods::clearSamples();
    reportMethods::initReportProperties();
    // The stick is the user's hand, not the flight's: a flight saved with it deflected opens
    // with it centred, as it would in a freshly started program.
    inputMethods::centreController();
}

void initDataRecording() {
    DebugMethods::AddTrace("initDataRecording()", 0);
    probe("initDataRecording");
    globals::initDataRecording();
}

void initState() {
    DebugMethods::AddTrace("initState()", 0);
    probe("initState");
    globals::initState();
    trajectoryMethods::resetState();
    // attitudeMethods::initState ends with the thruster sound tables.
    attitudeMethods::initState();
}

void initPreferences() {
    DebugMethods::AddTrace("initPreferences()", 0);
    probe("initPreferences");
    prefs::initPreferences();
}

void initSwitches() {
    DebugMethods::AddTrace("initSwitches()", 0);
    probe("initSwitches");
    zenora::resetPanelSwitches();
}

void initIndicators() {
    DebugMethods::AddTrace("initIndicators()", 0);
    probe("initIndicators");
    zenora::resetPanelIndicators();
    zenora::epiClockPanel.retroTimeInd = globals::sec2Time(globals::currRetroTime);
}

void centreAxisGauges() {
    if (inputMethods::AxisDisplay* display = inputMethods::axisDisplay()) display->centreGauges();
}

bool isDataFolderInstalled() {
    std::error_code ec;
    return std::filesystem::exists(zenora::programFolder() / "Zenora! Data", ec);
}

StartupOutcome open() {
    AppWindows* windows = appWindows();
    if (windows == nullptr) return {false, "open: the application windows are not installed."};
    AppWindows& ui = *windows;
    DebugMethods::AddTrace("open()", 0);
    try {
        probe("showMainPanel");
        ui.showMainPanel();

        probe("dataFolderCheck");
        if (!isDataFolderInstalled()) return {false, std::string(kMissingDataFolderMessage)};

        // From here on Quit has its key.
        app::menu().setShortcut("FileQuit", "Q");

        probe("graphicsCheck");
        if (!ui.graphicsAvailable()) return {false, std::string(kNo3DMessage)};

        globals::refreshBackgroundWindow();
        stage(ui, kStageStarting);

        DebugMethods::AddTrace("preloadImages()", 0);
        probe("preloadImages");
        ui.preloadImages();
        globals::refreshBackgroundWindow();
        stage(ui, kStageImages);

        // Before any XML file is read or written.
        zenora::xml::XML2ToolkitGlobals::setXML2LineBreakMac();

        const std::uint64_t seed = randomSeedSource ? randomSeedSource() : clockSeed();
        zenora::random().seed(seed);
        // The 3D view's looks draw from a sequence of their own.
        zenora::sceneRandom().seed(~seed);
        initVariables();
        initDataRecording();
        initState();
        initPreferences();
        DebugMethods::AddTrace("initInput()", 0);
        probe("initInput");
        inputMethods::initInput();
        initSwitches();
        initIndicators();
        stage(ui, kStageSimulatorInfo);

        // An unreadable roster is reported by the roster; the roster stays empty and no
        // mission can start until an astronaut is added.
        probe("loadAstroRoster");
        roster::joinDataFolderUsers();
        // Flights that a copy no longer running could not write reach the roster now.
        if (globals::loadAstroRoster()) roster::takeInLeftCredits();
        probe("init3d");
        zno3DGlobals::init3d();
        // The Earth stands in the outside views from start-up on, before any mission.
        probe("loadPlanet");
        zno3DGlobals::loadPlanet();
        // The External View is made now, hidden, with its view laid out and its camera reset.
        externalView::externalViewWin();
        stage(ui, kStage3D);

        probe("resetPanelSet");
        globals::resetPanelSet();
        probe("loadPanelPositionSet");
        loadPanelPositionSet("panels.xml");
        stage(ui, kStagePanels);

        probe("powerUpdate");
        globals::powerUpdate();
        globals::dcAmpsHi = globals::dcAmps;
        globals::dcAmpsLo = globals::dcAmps;

        probe("initSounds");
        globals::initSounds();
        stage(ui, kStageSounds);

        probe("placeStatusAndAxisWindows");
        ui.placeStatusAndAxisWindows();
        centreAxisGauges();
        probe("mapInit");
        mapMethods::mapInit();
        probe("hideProgress");
        ui.hideProgress();

        // The loop exists from here on, switched off until a mission starts.
        probe("createLoopTimer");
        globals::mlt = std::make_shared<MainLoopTimer>(ui.loopClock());
        ui.loopTimerCreated(*globals::mlt);
        globals::mlt->telemetryUpdate = &MCCModule::telemetryUpdate;
        globals::mlt->flightStart = &MCCModule::sendStartSim;
        app::enableMenuItems(app::menu(), app::currentMenuInputs());
        DebugMethods::AddTrace("open() complete", 0);
        probe("complete");
        return {};
    } catch (...) {
        ui.hideProgress();
        return {false, failureText("open", std::current_exception())};
    }
}

}  // namespace startupCode

namespace startupCode {

void refreshMenus() {
    if (globals::ShellHost* shell = globals::helperHosts().shell) {
        shell->refreshMenus();
    } else {
        app::enableMenuItems(app::menu(), app::currentMenuInputs());
    }
}

void setLoopTimerRunning(bool running) {
    if (globals::ShellHost* shell = globals::helperHosts().shell) shell->setLoopTimerRunning(running);
}

}  // namespace startupCode
