#include "sim/app/commands.hpp"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/data_folder.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/flight_documents.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_files.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/recorder_commands.hpp"
#include "sim/app/reset.hpp"
#include "sim/app/startup.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/panels/clock_panel.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/network_windows.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/systems/comm/comm.hpp"

namespace app {

namespace {

using zenora::equalsIgnoreCase;

bool statusIs(std::string_view word) { return equalsIgnoreCase(globals::status, word); }

bool ask(std::string_view question) { return platform::dialogs().askYesNo(question, ""); }

// One flight document item: closes the open window of its kind, or opens the document of
// the mission's mode; then the menus show the new state.
bool flightDocument(int kind) {
    toggleFlightDocument(kind);
    startupCode::refreshMenus();
    return true;
}

// What becomes of the roster changes that the last save at the program's end could not write:
// the flights credited meanwhile stay in their file of pending credits for the next start, when
// one took them; the rest is lost.
std::string unsavedRosterConsequence() {
    const std::filesystem::path kept = roster::heldCreditsFile();
    if (kept.empty()) return "The changes made to the roster since Zenora! started are lost.";
    if (roster::heldCreditsInUsersFolder()) {
        return "The flights credited meanwhile are kept in the file " + kept.string() +
               ", in the configuration folder of the user running Zenora!, and that user's next start of Zenora! "
               "writes them to the roster (a start under another account or with another home folder does not look "
               "there); the other changes made to the roster since Zenora! started are lost.";
    }
    return "The flights credited meanwhile are kept in the file " + kept.string() +
           ", and the next start of Zenora! writes them to the roster; the other changes made to the roster since "
           "Zenora! started are lost.";
}

// Roster changes that an earlier save could not write are tried once more; the user is told
// what is lost when this fails. Flights the roster file did not take (their astronaut kept off it
// for his name) would be lost with the program: the user is asked first, and may stay to rename
// him (false: the program goes on); at an end no one can answer (`askFirst` false) he is told
// that they are lost.
bool saveRosterAtQuit(bool askFirst = true) {
    if (!roster::holdsUnsavedChanges()) return true;
    try {
        reportMethods::saveRoster();
    } catch (...) {
        platform::dialogs().showMessage(
            platform::MessageKind::Caution,
            roster::rosterNotSavedText(std::current_exception(), unsavedRosterConsequence()), "");
        return true;
    }
    const std::optional<roster::CreditsLostAtQuit> lost = roster::creditsLostAtQuit();
    if (!lost) return true;
    if (!askFirst) {
        platform::dialogs().showMessage(platform::MessageKind::Caution, lost->atEnd, lost->atEndDetail);
        return true;
    }
    if (!platform::dialogs().askYesNoWithIcon(platform::MessageKind::Caution, lost->question, lost->detail)) {
        return false;
    }
    roster::keepUnsavedChanges(false);
    return true;
}

}  // namespace

void saveRosterAtSignalEnd() {
    // No one is there to close a box: what the save would show (another copy using the data
    // folder, a roster file kept aside, the failure itself) goes to standard error, and the save
    // goes on to its end.
    platform::StandardErrorDialogs printed("zenora-aov");
    const platform::DialogsReplaced routed(printed);
    saveRosterAtQuit(false);
}

bool FileQuit() {
    std::string question;
    if (statusIs("on") || statusIs("pause") || statusIs("fast")) {
        question = "You are currently running a simulation.\n";
    } else if (statusIs("end")) {
        question = "You have finished a simulation.\n";
    }
    question += "Do you really want to quit\nZenora! The Arcs of Velmar?";
    if (!ask(question)) return true;
    if (!saveRosterAtQuit()) return true;

    globals::SetSoundVolume(globals::sndVolSave);
    // From now on closing the External View closes it for good.
    externalView::externalViewWin().dontQuit = false;
    try {
        startupCode::savePanelSetsAtQuit();
    } catch (...) {
        // The program still ends; the user learns that the panel sets were not kept.
        platform::dialogs().showMessage(platform::MessageKind::Stop,
                                        startupCode::failureText("savePanelPositionSet", std::current_exception()), "");
    }
    // An empty status stops the loop's simulation work before the windows close.
    globals::status.clear();
    startupCode::setLoopTimerRunning(false);
    if (ChecklistUpdateClass* checklist = currentChecklist()) checklist->ChecklistActive = false;
    zno3DGlobals::reset3dObjects();
    inputMethods::releaseInput();
    return false;
}

bool HelpFlightManual() {
    const std::filesystem::path manual = zenora::programFolder() / kManualFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(manual, ec)) {
        platform::dialogs().showMessage(platform::MessageKind::Caution, kManualMissingMessage, manual.string());
    } else {
        platform::openDocumentOrTell(manual, kManualNotOpenedMessage);
    }
    return true;
}

bool FileNewMission() {
    startupCode::initVariables();
    startupCode::refreshMenus();
    if (missionSetup::SetupWindows* windows = missionSetup::setupWindows()) windows->showNewMission();
    // Closed without Done: no mission is set up any more, so none stands in the views.
    if (!globals::setupMission) startupCode::clearSetUpWorld();
    return true;
}

bool EditAstronautDutyRoster() {
    if (missionSetup::SetupWindows* windows = missionSetup::setupWindows()) windows->showDutyRoster();
    return true;
}

bool SimulationRun() {
    startupCode::start();
    return true;
}

bool SimulationHold() {
    globals::hold();
    return true;
}

bool SimulationFastFwd() {
    globals::ShellHost* shell = globals::helperHosts().shell;
    if (statusIs("on")) {
        globals::status = "fast";
        if (globals::mlt) globals::mlt->UpdateRate = 10.0;
        menu().setChecked("SimulationFastFwd", true);
        if (shell != nullptr) shell->showStatusWindow("FAST FWD");
    } else if (statusIs("fast")) {
        globals::status = "on";
        if (globals::mlt) globals::mlt->UpdateRate = 1.0;
        menu().setChecked("SimulationFastFwd", false);
        if (shell != nullptr) shell->hideStatusWindow();
    }
    startupCode::refreshMenus();
    return true;
}

bool SimulationEnd() {
    if (statusIs("end")) {
        if (globals::ShellHost* shell = globals::helperHosts().shell) shell->showMissionReport();
        return true;
    }
    if (ask("You are currently running a simulation.\nDo you really want to end the simulation\nand create a "
            "Mission Evaluation Report?")) {
        globals::endMissionIgnore = false;
        globals::endMissionNormally();
    }
    return true;
}

bool SimulationReset() {
    const bool yes = statusIs("end")
                         ? ask("You have ended a simulation.\nWould you like to reset the simulation?")
                         : ask("You are currently running a simulation.\nDo you really want to reset the simulation?");
    if (yes) startupCode::reset();
    return true;
}

bool SimulationHostMCCClients() {
    if (menu().item("SimulationHostMCCClients").checked) {
        MCCModule::stopHosting();
        menu().setChecked("SimulationHostMCCClients", false);
    } else {
        std::string why;
        if (MCCModule::startHosting(why)) {
            menu().setChecked("SimulationHostMCCClients", true);
        } else {
            platform::dialogs().showMessage(
                platform::MessageKind::Stop,
                "Zenora! cannot host MCC clients on port " + std::to_string(globals::hostPort) + ".", why);
        }
    }
    startupCode::refreshMenus();
    return true;
}

bool TransmitAltitudeReportReq() {
    commMethods::altitudeReport(true);
    return true;
}
bool TransmitAttitudeReportReq() {
    commMethods::attitudeReport();
    return true;
}
bool TransmitFuelReportRequest() {
    commMethods::fuelReport();
    return true;
}
bool TransmitECSReportRequest() {
    commMethods::ecsReport();
    return true;
}
bool TransmitPowerReportRequest() {
    commMethods::powerReport();
    return true;
}
bool TransmitRadioCheckRequest() {
    commMethods::radioCheckReport();
    return true;
}
bool TransmitRetroTimeRequest() {
    commMethods::retroTimeReport();
    return true;
}
bool TransmitTimeHackRequest() {
    commMethods::timeHackReport();
    return true;
}
bool TransmitGONOGOStatusRequest() {
    commMethods::statusReport();
    return true;
}
bool TransmitRoger() {
    commMethods::rogerAcknowledge();
    return true;
}

bool WIndowsAxis() {
    startupCode::AppWindows* ui = startupCode::appWindows();
    if (menu().item("WIndowsAxis").checked) {
        menu().setChecked("WIndowsAxis", false);
        if (ui != nullptr) ui->setAxisWindowVisible(false);
    } else {
        menu().setChecked("WIndowsAxis", true);
        if (ui != nullptr) ui->setAxisWindowVisible(true);
    }
    startupCode::refreshMenus();
    return true;
}

bool WindowsExternalView() {
    externalView::WindowHost* window = externalView::windowHost();
    const bool show = !menu().item("WindowsExternalView").checked;
    menu().setChecked("WindowsExternalView", show);
    if (window != nullptr) window->setShown(show);
    startupCode::refreshMenus();
    return true;
}

bool EditPreferences() {
    if (prefs::editorLinks.showWindow) prefs::editorLinks.showWindow();
    // Hosting lives only while networking is on: networking left off in the window closes the
    // port, and the menu item shows hosting off.
    if (!globals::enableNetworking) {
        if (MCCModule::hostingOn()) MCCModule::stopHosting();
        menu().setChecked("SimulationHostMCCClients", false);
    }
    startupCode::refreshMenus();
    return true;
}

bool WindowsDefaultPanelSet() {
    if (platform::dialogs().askOkCancel("Use Default Panel Set?\nThis will erase your current Panel Set.", "")) {
        startupCode::applyDefaultPanelSet();
    }
    return true;
}

bool SimulationChangeRetroTime() {
    zenora::panels::openRetroTimeDialog();
    return true;
}

bool WindowsRadio() {
    const bool show = !menu().item("WindowsRadio").checked;
    menu().setChecked("WindowsRadio", show);
    if (MCCModule::NetworkWindows* windows = MCCModule::networkWindows()) windows->setRadioVisible(show);
    startupCode::refreshMenus();
    return true;
}

bool WindowsConsole() {
    const bool open = !menu().item("WindowsConsole").checked;
    menu().setChecked("WindowsConsole", open);
    if (MCCModule::NetworkWindows* windows = MCCModule::networkWindows()) windows->setConsolesWindowOpen(open);
    startupCode::refreshMenus();
    return true;
}

bool HelpFlightPlan() { return flightDocument(0); }
bool HelpChecklist() { return flightDocument(1); }
bool HelpEmergencyChecklist() { return flightDocument(2); }

namespace {

// The menu commands that act on the flight.
constexpr std::string_view kFlightCommands[] = {
    "SimulationChangeRetroTime",   "TransmitAltitudeReportReq", "TransmitAttitudeReportReq",
    "TransmitFuelReportRequest",   "TransmitECSReportRequest",  "TransmitPowerReportRequest",
    "TransmitRadioCheckRequest",   "TransmitRetroTimeRequest",  "TransmitTimeHackRequest",
    "TransmitGONOGOStatusRequest", "TransmitRoger"};

}  // namespace

std::map<std::string, std::function<bool()>> commandHandlers() {
    std::map<std::string, std::function<bool()>> handlers{
        {"FileQuit", &FileQuit},
        {"FileSaveMission", [] { startupCode::saveMissionCommand(); return true; }},
        {"FileSaveMissionProfile", [] { startupCode::saveProfileCommand(); return true; }},
        {"FileOpenMissionProfile", [] { startupCode::openMissionCommand(); return true; }},
        {"HelpFlightManual", &HelpFlightManual},
        {"FileNewMission", &FileNewMission},
        {"EditAstronautDutyRoster", &EditAstronautDutyRoster},
        {"SimulationRun", &SimulationRun},
        {"SimulationHold", &SimulationHold},
        {"SimulationFastFwd", &SimulationFastFwd},
        {"SimulationEnd", &SimulationEnd},
        {"SimulationReset", &SimulationReset},
        {"SimulationChangeRetroTime", &SimulationChangeRetroTime},
        {"SimulationHostMCCClients", &SimulationHostMCCClients},
        {"TransmitAltitudeReportReq", &TransmitAltitudeReportReq},
        {"TransmitAttitudeReportReq", &TransmitAttitudeReportReq},
        {"TransmitFuelReportRequest", &TransmitFuelReportRequest},
        {"TransmitECSReportRequest", &TransmitECSReportRequest},
        {"TransmitPowerReportRequest", &TransmitPowerReportRequest},
        {"TransmitRadioCheckRequest", &TransmitRadioCheckRequest},
        {"TransmitRetroTimeRequest", &TransmitRetroTimeRequest},
        {"TransmitTimeHackRequest", &TransmitTimeHackRequest},
        {"TransmitGONOGOStatusRequest", &TransmitGONOGOStatusRequest},
        {"TransmitRoger", &TransmitRoger},
        {"WIndowsAxis", &WIndowsAxis},
        {"WindowsExternalView", &WindowsExternalView},
        {"EditPreferences", &EditPreferences},
        {"WindowsDefaultPanelSet", &WindowsDefaultPanelSet},
        {"WindowsRadio", &WindowsRadio},
        {"WindowsConsole", &WindowsConsole},
        {"HelpFlightPlan", &HelpFlightPlan},
        {"HelpChecklist", &HelpChecklist},
        {"HelpEmergencyChecklist", &HelpEmergencyChecklist},
        {"FileSaveMissionData", &FileSaveMissionData},
        {"DataRecording", &DataRecording},
        {"DataGraph", &DataGraph},
        {"WindowsMap", &WindowsMap},
    };
    // Each passes the flight's input gate: once the flight takes no input it is handled by
    // doing nothing.
    for (std::string_view item : kFlightCommands) {
        std::function<bool()>& command = handlers.at(std::string(item));
        command = [item, act = std::move(command)] { return !globals::flightTakesInput(item) || act(); };
    }
    return handlers;
}

}  // namespace app
