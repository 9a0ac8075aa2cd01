#include "sim/loop/model_links.hpp"

#include "sim/loop/task_links.hpp"
#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"

namespace loopLinks {

namespace {

namespace z3 = zno3DGlobals;

// The part in a slot, or nullptr for an empty slot or one outside the table.
zno3dObject* part(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= z3::spacecraft3dObjects.size()) return nullptr;
    return z3::partAt(slot);
}

}  // namespace

void installModelLinks() {
    auto& l = timedTasks::links;
    l.partVisible = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr && p->visible;
    };
    l.setPartVisible = [](int slot, bool visible) {
        if (zno3dObject* p = part(slot)) p->visible = visible;
    };
    l.partShape = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr ? p->shapeIndex : 0;
    };
    l.setPartShape = [](int slot, int shape) {
        if (zno3dObject* p = part(slot)) p->shapeIndex = shape;
    };
    l.partOffset = [](int slot) {
        const zno3dObject* p = part(slot);
        if (p == nullptr || !p->offset) return timedTasks::PartOffset{};
        return timedTasks::PartOffset{p->offset->x, p->offset->y, p->offset->z};
    };
    l.setPartOffset = [](int slot, const timedTasks::PartOffset& offset) {
        if (zno3dObject* p = part(slot); p != nullptr && p->offset) *p->offset = {offset.x, offset.y, offset.z};
    };
    l.partJettisoned = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr && p->jettisoned;
    };
    l.jettisonPart = [](int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate,
                        double rollRate, double yawRate) {
        if (part(slot) != nullptr) z3::jett3dObject(slot, lifeTime, velX, velY, velZ, pitchRate, rollRate, yawRate);
    };
    l.explosionScale = [] { return z3::explosion ? z3::explosion->scale.x : 0.0; };
    l.setExplosionScale = [](double scale) {
        if (z3::explosion) z3::explosion->setScale(scale);
    };
    l.setExplosionVisible = [](bool visible) {
        if (z3::explosion) z3::explosion->visible = visible;
    };
    l.setSpacecraftVisible = [](bool visible) {
        if (z3::spacecraft) z3::spacecraft->visible = visible;
    };
    l.sunBrightness = [] {
        const scene::View& window = z3::view(z3::ViewId::capsuleWindow);
        return window.lightCount() > 0 ? window.light(0).brightness : 0.0;
    };
    l.partInCapsuleView = [](int slot) {
        // The part and the camera where the last step left them.
        z3::updatePicture();
        const zno3dObject* p = part(slot);
        return p != nullptr && z3::view(z3::ViewId::capsuleWindow).inFieldOfView(*p);
    };
    l.calculateSkyColor = [](double altitudeM) { z3::CalculateSkyColor(altitudeM); };
    l.setPeriscopeViewVisible = [](bool visible) { z3::view(z3::ViewId::periscope).objects().visible = visible; };
    l.redrawPeriscopeView = [] { z3::view(z3::ViewId::periscope).update(); };
}

}  // namespace loopLinks
