/*
 * Holds the views and clears and looks up the shared scene objects. Part access comes in two
 * strengths: partAt and requirePart throw on a bad slot, while partOrNull, and the visibility and
 * shape calls built on it, take one quietly. Pointers handed out are borrowed from the table, so a
 * reset can leave them dangling.
 */
#include "sim/scene3d/model/scene_state.hpp"

#include <string>

#include "platform/base/failures.hpp"
#include "sim/state/part_slots.hpp"

namespace zno3DGlobals {

namespace {

// The static array outlives every reset, so a view's address stays valid while init3d swaps only
// its object group.
std::shared_ptr<scene::View>& viewSlot(ViewId id) {
    static std::shared_ptr<scene::View> views[4];
    auto& v = views[static_cast<int>(id)];
    if (!v) v = std::make_shared<scene::View>();
    return v;
}

}  // namespace

scene::View& view(ViewId id) { return *viewSlot(id); }
std::shared_ptr<scene::View> viewPointer(ViewId id) { return viewSlot(id); }

void reset3dObjects() {
    // Shrinking to one entry releases slots 1 and up, and growing again fills them with null;
    // resizing straight to 54 would keep the old parts.
    spacecraft3dObjects.resize(1);
    spacecraft3dObjects[0].reset();
    spacecraft3dObjects.resize(static_cast<std::size_t>(kLastPartSlot) + 1);

    // This drops only the references held here; an object also in a view's group can live until
    // that group is replaced.
    smokeParticleGroup.reset();
    splashParticleGroup.reset();
    smokeParticleArray.reset();
    splashParticleArray.reset();
    spacecraft.reset();
    planet.reset();
    planetClouds.reset();
    pad.reset();
    descentSea.reset();
    descentLand.reset();
    descentClouds.reset();
    ascentClouds.reset();
    DescentCloudsCabin.reset();
    AscentCloudsCabin.reset();
    ascentLand.reset();
    explosion.reset();
    carrier.reset();
    chopper.reset();
    dyeMarker.reset();
    epiInd.reset();
    epiIndBoresight.reset();
}

zno3dObject* partAt(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= spacecraft3dObjects.size()) {
        throw zenora::OutOfBoundsException("Part slot " + std::to_string(slot) + " is outside the part table");
    }
    return spacecraft3dObjects[static_cast<std::size_t>(slot)].get();
}

zno3dObject& requirePart(int slot) {
    // A slot outside the table throws from partAt, before the empty check.
    zno3dObject* p = partAt(slot);
    if (p == nullptr) throw zenora::NilObjectException("Part slot " + std::to_string(slot) + " is empty");
    return *p;
}

zno3dObject* partOrNull(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= spacecraft3dObjects.size()) return nullptr;
    return spacecraft3dObjects[static_cast<std::size_t>(slot)].get();
}

bool partVisible(int slot) {
    const zno3dObject* p = partOrNull(slot);
    return p != nullptr && p->visible;
}

void setPartVisible(int slot, bool visible) {
    if (zno3dObject* p = partOrNull(slot)) p->visible = visible;
}

int partShape(int slot) {
    const zno3dObject* p = partOrNull(slot);
    return p != nullptr ? p->shapeIndex : 0;
}

void setPartShape(int slot, int shape) {
    if (zno3dObject* p = partOrNull(slot)) p->shapeIndex = shape;
}

}  // namespace zno3DGlobals
