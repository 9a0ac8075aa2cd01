#include "sim/app/reset.hpp"

#include <exception>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/failure_messages.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/flight_documents.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/recording/map_methods.hpp"
#include "sim/recording/recorder_windows.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/power/power.hpp"

namespace startupCode {

void reset() {
    DebugMethods::AddTrace("reset()", 0);
    DebugMethods::AddTrace("kill threads", 0);
    const bool missionWasSetUp = globals::setupMission || !zenora::equalsIgnoreCase(globals::status, "off");

    // The loop stops before anything it reads is rebuilt.
    app::menu().setChecked("SimulationFastFwd", false);
    setLoopTimerRunning(false);
    if (globals::mlt) globals::mlt->UpdateRate = 1.0;
    globals::cancelPendingWaits();

    // Every task goes: a parachute, periscope or light-test task left over from the last
    // mission would otherwise go on animating parts of the next one.
    globals::clearTaskSlots();
    // The caging motor's loop is not one of the held looping sounds: it goes with its task.
    timedTasks::stopSound("gyroCageLoopSnd");
    globals::pu.reset();
    globals::ppu.reset();
    globals::ltu.reset();

    DebugMethods::AddTrace("close panels & windows", 0);
    if (globals::currPanel != 0) globals::closePanel();
    globals::resetPanelSet();

    AppWindows* ui = appWindows();
    globals::ShellHost* shell = globals::helperHosts().shell;
    if (shell != nullptr && (ui == nullptr || ui->statusWindowVisible())) shell->hideStatusWindow();
    if (shell != nullptr) shell->setHoldItemText("Hold");
    if (ui != nullptr && ui->axisWindowVisible()) ui->setAxisWindowVisible(false);
    centreAxisGauges();
    app::menu().setChecked("WIndowsAxis", false);
    if (app::menu().item("WindowsExternalView").checked) {
        if (externalView::WindowHost* view = externalView::windowHost()) view->setShown(false);
        app::menu().setChecked("WindowsExternalView", false);
    }
    // The graph windows close as initVariables empties their list; the map window stays.
    if (auto* recorder = dataRecordingMethods::recorderWindows()) {
        if (recorder->graphChooserVisible()) recorder->closeGraphChooser();
        if (recorder->mapVisible()) recorder->setMapVisible(false);
    }
    app::menu().setChecked("DataGraph", false);
    app::menu().setChecked("WindowsMap", false);
    // Each document window keeps its rectangle and clears its mark as it closes.
    app::closeAllDocumentWindows();
    for (int kind = 0; kind < app::kDocumentKinds; ++kind) {
        globals::FlightPlanWindows[static_cast<std::size_t>(kind)].reset();
        app::menu().setChecked(app::documentMenuItem(kind), false);
    }

    // The panel set is "none" now, so the panel windows stay hidden.
    DebugMethods::AddTrace("restoreCurrentPanelSet", 0);
    globals::restoreCurrentPanelSet();

    initVariables();
    initDataRecording();
    initState();
    initPreferences();
    initSwitches();
    initIndicators();

    globals::loadAstroRoster();
    zno3DGlobals::init3d();

    DebugMethods::AddTrace("powerUpdate", 0);
    globals::powerUpdate();
    globals::dcAmpsHi = globals::dcAmps;
    globals::dcAmpsLo = globals::dcAmps;

    globals::initSounds();
    // The next mission tells its own failures.
    app::forgetShownFailures();

    // The mission that was flown stays set up, so Run flies it again.
    if (missionWasSetUp) {
        try {
            setupLastDefaultMission();
        } catch (...) {
            if (platform::installedServices().dialogs != nullptr) {
                platform::dialogs().showMessage(platform::MessageKind::Stop,
                                                failureText("setupDefaultMission", std::current_exception()), "");
            }
        }
    }

    DebugMethods::AddTrace("mapInit", 0);
    mapMethods::mapInit();

    DebugMethods::AddTrace("EnableMenuItems", 0);
    refreshMenus();
}

}  // namespace startupCode
