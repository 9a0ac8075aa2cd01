#include "sim/app/event_wiring.hpp"

#include <memory>

#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/beacon_flash.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/loop/tasks/fuel_dump.hpp"
#include "sim/loop/tasks/object_scan.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace eventMethods {

namespace {

// The part in a slot of the spacecraft's part table, or null (an empty or unknown slot).
zno3dObject* part(int slot) { return zno3DGlobals::partOrNull(slot); }

bool groupVisible(const std::shared_ptr<scene::Group>& group) { return group && group->visible; }

}  // namespace

void installLinks() {
    installTrajectoryLinks();
    trajectoryMethods::links.explosionStart = [](globals::EndReason reason) { globals::explosionStart(reason); };

    Links& l = links;
    // Radio: the phrase queue of the communications subsystem.
    l.recvMsg = [](const std::string& phrase, const std::string& band) { commMethods::recvMsg(phrase, band); };
    l.recvIntercomMsg = [](const std::string& phrase) { commMethods::recvIntercomMsg(phrase); };
    l.commClear = [] { commMethods::commClear(); };
    l.statusReport = [] { commMethods::statusReport(); };
    l.commInRange = [] { return static_cast<int>(commMethods::commInRange); };

    // The recorder's event and mode logs.
    l.eventDataRecorder = [](const std::string& name) { dataRecordingMethods::eventDataRecorder(name); };
    l.attitudeControlModeRecorder = [] { dataRecordingMethods::attitudeControlModeRecorder(); };
    // A light the timeline set is repainted on every panel that shows indicators.
    l.lightsChanged = [] { globals::updateAllIndicators(); };
    // The menus are the application's: it installs refreshMenus itself.

    // The loop's timed tasks: each start replaces the task held in its slot.
    l.startBarostats = [] { globals::bu = std::make_unique<barostatsUpdateClass>(); };
    l.resumeBarostats = [](bool landingEvaluated) {
        auto task = std::make_unique<barostatsUpdateClass>();
        task->resumeFlight(landingEvaluated);
        globals::bu = std::move(task);
    };
    l.startParachutes = [] { globals::pu = std::make_unique<parachuteUpdateClass>(); };
    l.startRetroAttitudeCheck = [] { globals::rac = std::make_unique<retroAttitudeCheckClass>(); };
    l.stopRetroAttitudeCheck = [] {
        if (retroAttitudeCheckClass* check = currentRetroAttitudeCheck()) check->stop = true;
    };
    l.startRetrofire = [] { globals::rfu = std::make_unique<retrofireUpdateClass>(); };
    l.stopRetrofire = [] {
        if (retrofireUpdateClass* retrofire = currentRetrofire()) retrofire->Stop = true;
    };
    l.cutRetrofire = [](bool judge) {
        if (retrofireUpdateClass* retrofire = currentRetrofire()) retrofire->cutByJettison(judge);
    };
    l.startPeriscope = [](const std::string& position) {
        globals::ppu = std::make_unique<periscopePositionUpdateClass>(position);
    };
    l.startFuelDump = [] { globals::fdu = std::make_unique<fuelDumpUpdateClass>(); };
    l.startObjectScan = [](int slot) { globals::osu = std::make_unique<objectScanUpdateClass>(slot); };
    l.startBeaconFlash = [] { globals::bfu = std::make_unique<beaconFlashUpdate>(); };
    // Only a mission started at the countdown has the spoken checklist (mission start makes it),
    // and the timeline loads a list only while globals::clu holds it: no list makes a checklist.
    l.loadChecklist = [](const std::string& fileName) {
        if (ChecklistUpdateClass* checklist = currentChecklist()) checklist->LoadCheckList(fileName);
    };
    l.silenceChecklist = [] {
        if (ChecklistUpdateClass* checklist = currentChecklist()) checklist->ChecklistActive = false;
    };
    // ... and the handlers the barostats call.
    timedTasks::links.drogueDeploy = drogueDeploy;
    timedTasks::links.snorkelDeploy = snorkelDeploy;
    timedTasks::links.mainReefedDeploy = mainReefedDeploy;
    timedTasks::links.periscopePosition = periscopePosition;

    // Electrical and environmental models.
    l.powerUpdate = [] { globals::powerUpdate(); };
    // The electrical model counts the measuring equipment while a blood-pressure reading runs.
    powerMethods::links.bloodTimer = [] { return experimentMethods::bloodTimer; };
    l.setLeakRate = [](double psiPerS) { ecsMethods::leakRate = psiPerS; };

    // The spacecraft's 3D parts and the scenery.
    l.partVisible = zno3DGlobals::partVisible;
    l.setPartVisible = zno3DGlobals::setPartVisible;
    l.partJettisoned = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr && p->jettisoned;
    };
    l.jett3dObject = [](int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate,
                        double rollRate, double yawRate) {
        if (part(slot) != nullptr)
            zno3DGlobals::jett3dObject(slot, lifeTime, velX, velY, velZ, pitchRate, rollRate, yawRate);
    };
    l.setPartShape = zno3DGlobals::setPartShape;
    l.setPartOffsetY = [](int slot, double y) {
        zno3dObject* p = part(slot);
        if (p != nullptr && p->offset) p->offset->y = y;
    };
    l.setPartVelY = [](int slot, double velY) {
        if (zno3dObject* p = part(slot)) p->velY = velY;
    };
    l.setPartVelZ = [](int slot, double velZ) {
        if (zno3dObject* p = part(slot)) p->velZ = velZ;
    };
    l.addPartToCapsuleWindow = [](int slot) {
        const auto& parts = zno3DGlobals::spacecraft3dObjects;
        if (part(slot) != nullptr)
            zno3DGlobals::view(zno3DGlobals::ViewId::capsuleWindow).objects().append(parts[static_cast<std::size_t>(slot)]);
    };
    l.descentSeaVisible = [] { return groupVisible(zno3DGlobals::descentSea); };
    l.ascentLandVisible = [] { return groupVisible(zno3DGlobals::ascentLand); };
    l.showDyeMarker = [](double y) {
        if (auto& marker = zno3DGlobals::dyeMarker) {
            marker->position.y = y;
            marker->visible = true;
        }
    };
}

}  // namespace eventMethods
