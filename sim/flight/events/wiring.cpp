/*
 * Fills the trajectory's and the timeline's link tables with lambdas that forward to the
 * communications, power, environmental and 3D code. The lambdas capture nothing and look up the
 * global state at each call, so a part put into the table later is still found. The part handlers
 * share one bounds-checked lookup, and a slot with no part makes a setter do nothing and a query
 * answer false.
 */
#include "sim/flight/events/wiring.hpp"

#include <memory>

#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace eventMethods {

namespace {

// The part in a slot of the spacecraft's part table, or null (an empty or unknown slot).
zno3dObject* part(int slot) {
    const auto& parts = zno3DGlobals::spacecraft3dObjects;
    // With 54 entries slot 53 passes and 54 gives null. The sign is tested before the cast, which
    // would turn -1 into a huge unsigned number.
    if (slot < 0 || static_cast<std::size_t>(slot) >= parts.size()) return nullptr;
    // The table keeps ownership, so the pointer is for use within the call and not for storing.
    return parts[static_cast<std::size_t>(slot)].get();
}

bool groupVisible(const std::shared_ptr<scene::Group>& group) { return group && group->visible; }

}  // namespace

void installLinks() {
    installTrajectoryLinks();
    // Assigned after installTrajectoryLinks(), so this handler stays even if that call sets the
    // same link.
    trajectoryMethods::links.explosionStart = [](const std::string& reason) { globals::explosionStart(reason); };

    Links& l = links;
    // Radio: the phrase queue of the communications subsystem.
    l.recvMsg = [](const std::string& phrase, const std::string& band) { commMethods::recvMsg(phrase, band); };
    l.recvIntercomMsg = [](const std::string& phrase) { commMethods::recvIntercomMsg(phrase); };
    l.commClear = [] { commMethods::commClear(); };
    l.statusReport = [] { commMethods::statusReport(); };
    l.commInRange = [] { return static_cast<int>(commMethods::commInRange); };

    // Electrical and environmental models.
    l.powerUpdate = [] { globals::powerUpdate(); };
    l.setLeakRate = [](double psiPerS) { ecsMethods::leakRate = psiPerS; };

    // The spacecraft's 3D parts and the scenery.
    l.partVisible = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr && p->visible;
    };
    l.setPartVisible = [](int slot, bool visible) {
        if (zno3dObject* p = part(slot)) p->visible = visible;
    };
    l.partJettisoned = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr && p->jettisoned;
    };
    l.jett3dObject = [](int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate,
                        double rollRate, double yawRate) {
        if (part(slot) != nullptr)
            zno3DGlobals::jett3dObject(slot, lifeTime, velX, velY, velZ, pitchRate, rollRate, yawRate);
    };
    l.setPartShape = [](int slot, int shape) {
        if (zno3dObject* p = part(slot)) p->shapeIndex = shape;
    };
    l.setPartOffsetY = [](int slot, double y) {
        zno3dObject* p = part(slot);
        // A part may have no offset, so it is tested apart from the part itself.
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
        // The test also proves the index valid for the table, whose smart pointer is passed on
        // instead of the raw one.
        if (part(slot) != nullptr)
            zno3DGlobals::view(zno3DGlobals::ViewId::capsuleWindow).objects().append(parts[static_cast<std::size_t>(slot)]);
    };
    l.descentSeaVisible = [] { return groupVisible(zno3DGlobals::descentSea); };
    l.ascentLandVisible = [] { return groupVisible(zno3DGlobals::ascentLand); };
    l.showDyeMarker = [](double y) {
        // The height is set before the marker is shown, and x and z keep their values; without a
        // marker nothing happens.
        if (auto& marker = zno3DGlobals::dyeMarker) {
            marker->position.y = y;
            marker->visible = true;
        }
    };
}

}  // namespace eventMethods
