/*
 * Connects the simulator's modules at start-up by storing small callbacks and variable addresses
 * in the link objects those modules expose. installCoreLinks runs the installers defined here
 * along with those the other modules provide, while installHosts passes the shell, the panels, the
 * radio queue and the result of moduleLinks to the shared procedures. Control later flows back
 * through the stored callbacks, which mostly forward to one function or read one variable at the
 * moment of the call. Callbacks that need the shell or the panels look them up through
 * helperHosts() each time, so they notice a host that is absent.
 */
#include "sim/app/wiring.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/text.hpp"
#include "sim/app/failure_messages.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/links.hpp"
#include "sim/app/event_wiring.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/model_links.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/explosion.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace startupCode {

namespace {

namespace g = globals;
namespace z3 = zno3DGlobals;

// May give null. The hooks below that use it test the result, so for a slot without a part a write
// does nothing and a read gives 0.0.
zno3dObject* part(int slot) { return z3::partOrNull(slot); }

// The separator goes in before a line once some text exists, so there is no trailing line break:
// {"A", "B"} gives "A\nB". An empty list gives an empty text, and empty lines at the front leave
// no blank line.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

// A message from a step that may run inside the loop tick: the shell shows it afterwards.
void postStop(const std::string& text) {
    // Without a shell, as in a test, the text goes to the trace at level 0 instead of a box.
    if (g::ShellHost* shell = g::helperHosts().shell) {
        shell->postMessage(platform::MessageKind::Stop, text);
    } else {
        DebugMethods::AddTrace(text, 0);
    }
}

// The power module may ask for this when no panels host is installed; the request is then dropped.
void refreshLights() {
    if (g::helperHosts().panels != nullptr) g::updateAllIndicators();
}

// Works on a reference to the trajectory module's own link object, so the assignments take effect
// at once. The lambdas capture nothing and cannot outlive any data they use; running this again
// stores the same hooks.
void installTrajectoryHooks() {
    auto& l = trajectoryMethods::links;
    l.addTrace = [](const std::string& text, int level) { DebugMethods::AddTrace(text, level); };
    l.traceWanted = [](int level) { return DebugMethods::TraceWanted(level); };
    l.attitudeControlModeUpdate = [] { attitudeMethods::attitudeControlModeUpdate(); };
    l.localVerticalInit = [](std::optional<double> angle, double step) {
        // Puts the alignment back to idle before the new one is set up, so the init call below
        // finds "off" and not a "start" or "done" left by an earlier alignment.
        attitudeMethods::localVerticalEvent = "off";
        if (angle) {
            // With an angle the two-argument form is used; without one the step alone is passed
            // and the attitude module's other overload decides the rest.
            attitudeMethods::localVerticalInit(*angle, step);
        } else {
            attitudeMethods::localVerticalInit(step);
        }
    };
    l.setHorizonRef = [](double angleRad) {
        // A turn about the x axis alone, in radians. The separate horizonRefAngle, which is in
        // degrees, is not changed here.
        attitudeMethods::horizonRef = attitudeMethods::Quaternion::rotation(angleRad, 1.0, 0.0, 0.0);
    };
    l.partVisible = z3::partVisible;
    l.setPartVisible = z3::setPartVisible;
    l.partShape = z3::partShape;
    l.setPartShape = z3::setPartShape;
    l.turnPart = [](int slot, double yawRad, double pitchRad) {
        // Yaw is applied before pitch. Rotations about different axes do not commute, so swapping
        // the two calls would leave the part in another orientation.
        if (zno3dObject* p = part(slot)) {
            p->yaw(yawRad);
            p->pitch(pitchRad);
        }
    };
    l.setPartIgnoreOrientation = [](int slot, bool ignore) {
        if (zno3dObject* p = part(slot)) p->ignoreOrientation = ignore;
    };
    l.partOffsetY = [](int slot) {
        const zno3dObject* p = part(slot);
        // A part may exist without an offset; both cases read as 0.0.
        return p != nullptr && p->offset ? p->offset->y : 0.0;
    };
    l.setPartOffsetY = [](int slot, double y) {
        zno3dObject* p = part(slot);
        // Changes y only, and only in an offset that already exists; none is created for a part
        // that has none.
        if (p != nullptr && p->offset) p->offset->y = y;
    };
    l.partVelY = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr ? p->velY : 0.0;
    };
    // Clears just the flag; nothing is rebuilt inside this call.
    l.resetSky = [] { z3::skyDone = false; };
    // The sea object may not exist yet, which counts as not visible.
    l.descentSeaVisible = [] { return z3::descentSea && z3::descentSea->visible; };
}

// What the timeline reaches outside its own wiring (event_wiring.cpp): the application's
// menus, and the recorder's log of each attitude control mode change.
void installApplicationEventLinks() {
    eventMethods::links.refreshMenus = [] { refreshMenus(); };
    attitudeMethods::modeChangeRecorder = [] { dataRecordingMethods::attitudeControlModeRecorder(); };
}

void installSystemsLinks() {
    ecsMethods::links.audioAlarmOn = [] { g::audioAlarmOn(); };
    ecsMethods::links.audioAlarmOff = [] { g::audioAlarmOff(); };
    ecsMethods::links.endMission = [](g::EndReason reason) { g::endMission(reason); };

    powerMethods::links.endMission = [](g::EndReason reason) { g::endMission(reason); };
    // Goes through refreshLights, not straight to updateAllIndicators, so that power changes also
    // work without panels.
    powerMethods::links.updateAllIndicators = [] { refreshLights(); };
    powerMethods::links.programmerStatusUpdate = [] { g::programmerStatusUpdate(); };
    powerMethods::links.commStatusUpdate = [] { commMethods::commStatusUpdate(); };
    // The measurement counts as running while its timer is above zero; at exactly 0.0 it is over.
    dataRecordingMethods::bloodMeasurementRunning = [] { return experimentMethods::bloodTimer > 0.0; };

    commMethods::links.cabinReadings = [] {
        // Builds a fresh pair of pressure and temperature from the current cabin values at each
        // call.
        return commMethods::CabinReadings{ecsMethods::cabinPress, ecsMethods::cabinTemp};
    };
    // All lines of one failure become a single message, posted rather than shown directly.
    commMethods::links.showFailure = [](const std::vector<std::string>& lines) { postStop(joinedLines(lines)); };
}

void installInputLinks() {
    auto& l = inputMethods::links();
    // eventCount is read when the abort command is given, not when the link is installed.
    l.abortInitiate = [] { eventMethods::abortInitiate(g::eventCount); };
    l.rogerAcknowledge = [] { commMethods::rogerAcknowledge(); };
    l.externalViewCommand = [](char letter) {
        // The view covers the lambda's own parameter, one character with no terminator, and is
        // valid only until this call returns.
        externalView::externalViewWin().externalViewCommand(std::string_view(&letter, 1));
    };
    l.defineCurrentPanelSet = [] { g::defineCurrentPanelSet(); };
    l.restoreCurrentPanelSet = [] { g::restoreCurrentPanelSet(); };
    l.resetPanelSet = [] { g::resetPanelSet(); };
    l.updateCursor = [](bool controller) {
        g::updateCursor(controller ? g::PanelCursor::controller : g::PanelCursor::standard);
    };
    l.showMissionProfile = [] {
        // While there are no setup windows the command does nothing.
        if (missionSetup::SetupWindows* windows = missionSetup::setupWindows()) windows->showMissionProfile();
    };
}

}  // namespace

bool CommRadioQueue::empty() const { return commMethods::commDone(); }

// All four conditions must hold. With the radio enabled, networking off, status "on" and
// commInRange 1 the answer is true; status "FAST" in any letter case, or commInRange 0, makes it
// false.
bool CommRadioQueue::canTakePhrases() const {
    return g::enableRadio && !g::enableNetworking && !zenora::equalsIgnoreCase(g::status, "fast") &&
           commMethods::commInRange > 0;
}

void CommRadioQueue::clear() { commMethods::commClear(); }

// Makes an owned string from the view, so the communications module does not depend on the
// caller's buffer.
void CommRadioQueue::queueIntercom(std::string_view phrase) { commMethods::recvIntercomMsg(std::string(phrase)); }

void CommRadioQueue::speakTime(bool omitSeconds, std::string_view clockText) {
    commMethods::time2Speech(omitSeconds, clockText);
}

g::ModuleLinks moduleLinks() {
    g::ModuleLinks l;
    // These are addresses, not copies: a write through the link changes the owning module's
    // variable, and a read sees its current value.
    l.trajectoryState = &trajectoryMethods::trajectoryState;
    l.sustainerLoopSndRestore = &trajectoryMethods::sustainerLoopSndRestore;
    l.boosterLoopSndRestore = &trajectoryMethods::boosterLoopSndRestore;
    l.airSndRestore = &trajectoryMethods::airSndRestore;
    l.reentrySndRestore = &trajectoryMethods::reentrySndRestore;
    l.reentryAmplitudeFactor = &trajectoryMethods::reentryAmplitudeFactor;
    l.capsuleSank = &eventMethods::capsuleSank;
    l.gyroError = &attitudeMethods::gyroError;
    l.stopThrusterSounds = [] { attitudeMethods::InitThrustSounds(); };
    l.coolingRate = &ecsMethods::coolingRate;
    l.coolantRate = &ecsMethods::coolantRate;
    l.prevCoolantRate = &ecsMethods::prevCoolantRate;
    l.placeExplosionAtOrigin = [] {
        if (z3::explosion) z3::explosion->position = scene::Vector3{};
    };
    // Each call makes a new task and passes its ownership to the caller. The optional end reason
    // is handed on unchanged, including when it is empty.
    l.newExplosionTask = [](std::optional<globals::EndReason> reason) -> std::unique_ptr<zenora::TimedTask> {
        return std::make_unique<explosionUpdateClass>(reason);
    };
    return l;
}

void installCoreLinks() {
    static bool ownersInstalled = false;
    if (!ownersInstalled) {
        // The preferences learn of every owner before the first read of the file.
        inputMethods::installPreferenceOwner();
        // Set after the install call, so an exception there leaves it false and a later call tries
        // again. The flag guards the preference owner only; the installers below run on every
        // call.
        ownersInstalled = true;
    }
    installSystemsLinks();
    // The communications module's trajectory hooks, then the timeline's (its hooks and its
    // links to the radio, power, cabin and 3D model), then what the loop's tasks offer.
    commMethods::installTrajectoryLinks();
    eventMethods::installLinks();
    installApplicationEventLinks();
    loopLinks::installTaskLinks();
    loopLinks::installModelLinks();
    // A failure caught in the loop tick is told in the last-chance handler's family.
    loopLinks::tickFailureMessage = [](std::exception_ptr failure) -> std::optional<std::string> {
        // An empty result means there is no message to tell for this failure.
        if (const auto message = app::takeUnhandledFailure(failure)) return message->text();
        return std::nullopt;
    };
    installTrajectoryHooks();
    z3::installAttitudeLinks();
    z3::installEnvironmentLinks();
    // Another Earth detail chosen in the preferences while no mission runs.
    prefs::editorLinks.reloadEarth = [] { z3::reloadEarth(); };
    installInputLinks();
    startHooks.resetExternalViewCamera = [] {
        externalView::externalViewWindow& camera = externalView::externalViewWin();
        camera.externalViewCommand(".");
        // A hidden window is shown later as its camera stands now; before Run no loop step
        // places it.
        if (!camera.visible()) camera.placeCamera();
    };
    missionSetup::showSetUpWorld = [] { buildSetUpWorld(); };
    reportMethods::installLinks();
}

void installHosts(g::ShellHost* shell, g::PanelWindowHost* panels) {
    // Static because its address is stored in the hosts and used after this function returns. The
    // shell and panels are plain pointers too, so their owners must keep them alive as long as the
    // hosts are in use.
    static CommRadioQueue radio;
    g::HelperHosts hosts;
    hosts.shell = shell;
    hosts.panels = panels;
    hosts.radio = &radio;
    hosts.links = moduleLinks();
    g::installHelperHosts(hosts);
}

}  // namespace startupCode
