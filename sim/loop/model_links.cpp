/*
 * Fills the model and view entries of timedTasks::links with calls into zno3DGlobals; the mission
 * event handlers in the same table are left as they were. Four part links go straight to scene
 * functions, and the lambdas capture nothing, so no scene pointer is kept between calls.
 */
#include "sim/loop/model_links.hpp"

#include "sim/loop/task_links.hpp"
#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"

namespace loopLinks {

namespace {

namespace z3 = zno3DGlobals;

zno3dObject* part(int slot) { return z3::partOrNull(slot); }

}  // namespace

void installModelLinks() {
    auto& l = timedTasks::links;
    l.partVisible = z3::partVisible;
    l.setPartVisible = z3::setPartVisible;
    l.partShape = z3::partShape;
    l.setPartShape = z3::setPartShape;
    // A missing part and a part without an offset both read as (0, 0, 0), which a caller cannot
    // tell from a real zero offset.
    l.partOffset = [](int slot) {
        const zno3dObject* p = part(slot);
        if (p == nullptr || !p->offset) return timedTasks::PartOffset{};
        return timedTasks::PartOffset{p->offset->x, p->offset->y, p->offset->z};
    };
    // A part without an offset stays without one: the write is dropped, not stored for later.
    l.setPartOffset = [](int slot, const timedTasks::PartOffset& offset) {
        if (zno3dObject* p = part(slot); p != nullptr && p->offset) *p->offset = {offset.x, offset.y, offset.z};
    };
    l.partJettisoned = [](int slot) {
        const zno3dObject* p = part(slot);
        return p != nullptr && p->jettisoned;
    };
    l.jettisonPart = [](int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate,
                        double rollRate, double yawRate) {
        // The rates pass in the order pitch, roll, yaw; all are doubles, so a swap would compile
        // unnoticed.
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
    // The count is tested before light 0 is read. A window without lights gives 0.0, which the
    // beacon task treats as darkness.
    l.sunBrightness = [] {
        const scene::View& window = z3::view(z3::ViewId::capsuleWindow);
        return window.lightCount() > 0 ? window.light(0).brightness : 0.0;
    };
    // The loop timer refreshes the picture only at redraws, so between them it can lag several
    // steps behind; without the refresh here the test would use old positions.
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
