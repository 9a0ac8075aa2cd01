/*
 * Builds the spacecraft from a table of rows, each naming a slot with its models, offset, starting
 * visibility, drawing flags and views. The build needs a part table already at full size; it loads
 * a row's first model, adds the others as frames, applies the row's settings and appends the part
 * to its views. The start point's visibility comes last because it overrides what the rows set. A
 * failed load ends the build halfway, and partTableIncomplete looks for slots still without an
 * object.
 */
#include "sim/scene3d/model/part_assembly.hpp"

#include <algorithm>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"

namespace zno3DGlobals {

namespace {

using V = ViewId;
using namespace part;

// Shared by the retropack, its three flames and the beacon light (-1.1 + 0.15 = -0.95), so these
// move together when it changes. The caps at -1.26 and the straps at -1.125 have their own numbers
// and do not follow.
constexpr double kRetropackY = -1.1;

std::vector<PartRow> makeRows() {
    const std::vector<ViewId> ext{V::external};
    const std::vector<ViewId> extCab{V::external, V::capsuleWindow};
    const std::vector<ViewId> cabExt{V::capsuleWindow, V::external};
    // Two models alternate to give four frames, and three flame slots share the list.
    const std::vector<std::string_view> atlasFlame{"atlasflame2.3dmf", "atlasflame1.3dmf", "atlasflame2.3dmf",
                                                   "atlasflame1.3dmf"};
    std::vector<PartRow> rows;
    // The returned reference lets a caller set the optional fields of the row just added. It must
    // be used before the next call, since push_back may move the rows and leave it dangling.
    auto row = [&rows](int slot, std::vector<std::string_view> models, scene::Vector3 offset, bool visible,
                       std::vector<ViewId> views) -> PartRow& {
        PartRow r;
        r.slot = slot;
        r.models = std::move(models);
        r.offset = offset;
        r.visible = visible;
        r.views = std::move(views);
        rows.push_back(std::move(r));
        return rows.back();
    };

    // The capsule; the cabin model is chosen by mission mode.
    row(capsule, {kOrbitalCabinModel}, {}, true, extCab);

    // Attitude jet flames: System A high and low thrust, then System B. The pitch-down flames
    // can be seen through the capsule window.
    row(sysARollRightHigh, {"thrusterFlameRollRight.3dmf"}, {}, false, ext);
    row(sysARollLeftHigh, {"thrusterFlameRollLeft.3dmf"}, {}, false, ext);
    row(sysAYawRightHigh, {"thrusterFlameYawRight.3dmf"}, {}, false, ext);
    row(sysAYawLeftHigh, {"thrusterFlameYawLeft.3dmf"}, {}, false, ext);
    row(sysAPitchUpHigh, {"thrusterFlamePitchUp.3dmf"}, {}, false, ext);
    row(sysAPitchDownHigh, {"thrusterFlamePitchDown.3dmf"}, {}, false, cabExt);
    row(sysARollRightLow, {"lowThrusterFlameRollRight.3dmf"}, {}, false, ext);
    row(sysARollLeftLow, {"lowThrusterFlameRollLeft.3dmf"}, {}, false, ext);
    row(sysAYawRightLow, {"lowThrusterFlameYawRight.3dmf"}, {}, false, ext);
    row(sysAYawLeftLow, {"lowThrusterFlameYawLeft.3dmf"}, {}, false, ext);
    row(sysAPitchUpLow, {"lowThrusterFlamePitchUp.3dmf"}, {}, false, ext);
    row(sysAPitchDownLow, {"lowThrusterFlamePitchDown.3dmf"}, {}, false, cabExt);
    // System B names the same six models as System A high thrust, but each slot makes its own load
    // call, so the rows stay separate.
    row(sysBRollRight, {"thrusterFlameRollRight.3dmf"}, {}, false, ext);
    row(sysBRollLeft, {"thrusterFlameRollLeft.3dmf"}, {}, false, ext);
    row(sysBYawRight, {"thrusterFlameYawRight.3dmf"}, {}, false, ext);
    row(sysBYawLeft, {"thrusterFlameYawLeft.3dmf"}, {}, false, ext);
    row(sysBPitchUp, {"thrusterFlamePitchUp.3dmf"}, {}, false, ext);
    row(sysBPitchDown, {"thrusterFlamePitchDown.3dmf"}, {}, false, cabExt);

    // Landing and recovery equipment.
    row(recoveryAntenna, {"capsuleRecoAntenna.3dmf"}, {}, false, extCab);
    row(antennaFairing, {"capsuleAntennaFairing.3dmf"}, {0, 1.65, 0}, true, extCab);
    row(destabilizerFlap, {"capsuleDestabilzerFlap.3dmf"}, {0, 1.65, 0}, false, extCab);
    row(landingBag, {"capsuleLandingBag50.3dmf", "capsuleLandingBagFull.3dmf"}, {}, false, ext);
    row(periscope, {"capsulePeriscope.3dmf"}, {}, true, ext);
    // List order is load order: the full door is the part's first model, then 60 and 30 are added.
    // The chutes run the other way, from 0 to full.
    row(periscopeDoor, {"capsulePeriscopeDoorFull.3dmf", "capsulePeriscopeDoor60.3dmf", "capsulePeriscopeDoor30.3dmf"},
        {}, true, ext);
    row(drogueChute,
        {"capsuleDrogue0.3dmf", "capsuleDrogue25.3dmf", "capsuleDrogue50.3dmf", "capsuleDrogueFull.3dmf"},
        {0, -14, 0}, false, extCab)
        .renderBackFaces = true;
    row(mainChute,
        {"capsuleMain0.3dmf", "capsuleMain20.3dmf", "capsuleMain40.3dmf", "capsuleMain60.3dmf", "capsuleMain80.3dmf",
         "capsuleMainFull.3dmf"},
        {0, -14, 0}, false, extCab)
        .renderBackFaces = true;

    // The retropack, its rocket flames, caps and straps.
    auto retroFlame = [&](int slot, std::string_view model) {
        PartRow& r = row(slot, {model}, {0, kRetropackY, 0}, false, ext);
        r.nullShader = true;
        r.renderBackFaces = true;
    };
    row(retropack, {"capsuleRetro.3dmf"}, {0, kRetropackY, 0}, true, extCab);
    retroFlame(retroFlameB, "capsuleRetroFlameB.3dmf");
    row(retroCapB, {"capsuleRetroCapB.3dmf"}, {0, -1.26, 0}, true, extCab);
    row(retroStrapT, {"capsuleRetroStrapT.3dmf"}, {0, -1.125, 0}, true, extCab);
    retroFlame(retroFlameR, "capsuleRetroFlameR.3dmf");
    row(retroStrapR, {"capsuleRetroStrapR.3dmf"}, {0, -1.125, 0}, true, extCab);
    row(retroCapR, {"capsuleRetroCapR.3dmf"}, {0, -1.26, 0}, true, extCab);
    retroFlame(retroFlameL, "capsuleRetroFlameL.3dmf");
    row(retroStrapL, {"capsuleRetroStrapL.3dmf"}, {0, -1.125, 0}, true, extCab);
    row(retroCapL, {"capsuleRetroCapL.3dmf"}, {0, -1.26, 0}, true, extCab);

    // Escape tower, beacon and re-entry glow.
    row(escapeTower, {"capsuleTower.3dmf"}, {0, 3.55, 0}, true, extCab);
    row(towerFlames,
        {"capsuleTowerFlames.3dmf", "capsuleTowerFlames1.3dmf", "capsuleTowerFlames2.3dmf", "capsuleTowerFlames3.3dmf"},
        {0, 3.55, 0}, false, extCab)
        .nullShader = true;
    row(towerJettFlames, {"capsuleTowerJettFlames.3dmf"}, {0, 3.55, 0}, false, extCab).nullShader = true;
    // The beacon light sits 0.15 above the retropack, on the -z side.
    row(beaconLight, {"beaconOff.3dmf", "beaconOn.3dmf"}, {0, kRetropackY + 0.15, -0.75}, false,
        {V::external, V::capsuleWindow, V::periscope})
        .nullShader = true;
    row(beaconCase, {"beaconCase.3dmf"}, {}, true, ext);
    {
        PartRow& r = row(reentryGlow,
                         {"reentryFlame0.3dmf", "reentryFlame1.3dmf", "reentryFlame2.3dmf", "reentryFlame3.3dmf"}, {},
                         false, ext);
        r.nullShader = true;
        r.renderBackFaces = true;
    }
    // The re-entry glow is split by view: the row above is drawn only in the external view, this
    // one only in the capsule window. It is also the only row with a scale.
    row(cabinReentryGlow,
        {"cabinReentryFlame0.3dmf", "cabinReentryFlame1.3dmf", "cabinReentryFlame2.3dmf", "cabinReentryFlame3.3dmf",
         "cabinReentryFlame4.3dmf"},
        {}, false, {V::capsuleWindow})
        .scale = 1.75;

    // The launch vehicles: both are built; the start-point step hides the one not flown.
    // Their flames are lit like the vehicle.
    row(atlasSustainer, {"atlasSustainer.3dmf"}, {0, -11.875, 0}, true, extCab);
    // An explicit false differs from leaving nullShader unset: the build writes false to the part,
    // whereas an unset value keeps what the loaded object came with.
    row(atlasSustainerFlame, atlasFlame, {0, -13.0, 0}, false, ext).nullShader = false;
    row(atlasVernierFlames,
        {"atlasVernierFlames1.3dmf", "atlasVernierFlames2.3dmf", "atlasVernierFlames3.3dmf",
         "atlasVernierFlames4.3dmf"},
        {0, -11.875, 0}, false, ext)
        .nullShader = false;
    row(atlasBooster, {"atlasBooster.3dmf"}, {0, -20.6, 0}, true, extCab);
    row(atlasBoosterFlameA, atlasFlame, {1.5, -13.1, 0}, false, ext).nullShader = false;
    row(atlasBoosterFlameB, atlasFlame, {-1.5, -13.1, 0}, false, ext).nullShader = false;
    row(empty, {}, {}, true, {});
    row(redstone, {"redstone.3dmf"}, {0, -11.25, 0}, true, extCab);
    row(redstoneFlame, {"redstoneFlame1.3dmf", "redstoneFlame2.3dmf"}, {0, -11.25, 0}, false, ext).nullShader = false;
    return rows;
}

}  // namespace

// The table is made on the first call and shared afterwards, so references and the string views in
// it stay usable between calls.
const std::vector<PartRow>& partRows() {
    static const std::vector<PartRow> rows = makeRows();
    return rows;
}

std::vector<std::string_view> allPartModelNames() {
    // The suborbital cabin is put in by hand because no row names it; the capsule row lists only
    // the orbital one.
    std::vector<std::string_view> names{kSubOrbitalCabinModel};
    for (const PartRow& r : partRows()) {
        for (std::string_view m : r.models) {
            // Names repeat between rows and within one, as in the Atlas flames, so a name is added
            // only at its first use: four flame frames give two names.
            if (std::find(names.begin(), names.end(), m) == names.end()) names.push_back(m);
        }
    }
    return names;
}

// Returns false as soon as a part's first model fails to load. Parts built before that stay in
// their slots and views, and the start point is not applied. The views are not cleared here, so a
// build adds to what they already hold.
bool init3DSpacecraft(const PartLoader& loader) {
    if (!loader.load || !loader.addFrame) throw zenora::NilObjectException("The part build has no model loader");
    // Slot numbers index the table directly and nothing below resizes it, so a shorter table would
    // be written past its end.
    if (spacecraft3dObjects.size() != static_cast<std::size_t>(kLastPartSlot) + 1) {
        throw zenora::OutOfBoundsException("The part table has not been emptied for a build");
    }
    spacecraft = std::make_shared<zno3dObject>();
    resetJetFlameMemory();

    const bool orbital = zenora::equalsIgnoreCase(globals::SimulatorMode, "Orbital");
    for (const PartRow& r : partRows()) {
        auto& slot = spacecraft3dObjects[static_cast<std::size_t>(r.slot)];
        // This test must come before front(), which is undefined on an empty list.
        if (r.models.empty()) {
            // The empty slot: an object so that every slot holds one; drawn nowhere.
            slot = std::make_shared<zno3dObject>();
            slot->offset = scene::Vector3{};
            slot->jettAngle = scene::Quaternion{};
            continue;
        }
        // The capsule's own list is bypassed here: any mode other than Orbital, whatever its
        // letter case, gets the suborbital cabin.
        const std::string_view first = r.slot == part::capsule ? (orbital ? kOrbitalCabinModel : kSubOrbitalCabinModel)
                                                               : r.models.front();
        slot = loader.load(first);
        if (!slot) return false;
        zno3dObject& p = *slot;
        // Frame loading reports nothing back to this loop, so only a missing first model can end
        // the build.
        for (std::size_t i = 1; i < r.models.size(); ++i) loader.addFrame(r.models[i], p);
        // The offset needs a vector in it before the lines below write single axes through it;
        // axes that are zero in the row keep this zero.
        p.offset = scene::Vector3{};
        p.jettAngle = scene::Quaternion{};
        if (r.offset.x != 0.0) p.offset->x = r.offset.x;
        if (r.offset.y != 0.0) p.offset->y = r.offset.y;
        if (r.offset.z != 0.0) p.offset->z = r.offset.z;
        if (r.scale) p.setScale(*r.scale);
        // Only false is written, so a part whose row says visible keeps the state the loader gave
        // it.
        if (!r.visible) p.visible = false;
        if (r.nullShader) p.nullShader = *r.nullShader;
        if (r.renderBackFaces) p.renderBackFaces = true;
        for (ViewId v : r.views) view(v).objects().append(slot);
    }
    // Runs after the loop because it reaches parts by slot, and those parts must exist by then.
    applyStartPointVisibility(globals::simStartPoint, globals::SimulatorMode);
    return true;
}

// Changes only the parts it names and relies on the rows for the rest: an Orbital launch hides the
// Redstone and expects the Atlas to be visible already. A start point other than these three
// changes nothing.
void applyStartPointVisibility(std::string_view simStartPoint, std::string_view simulatorMode) {
    auto show = [](int slot, bool visible) { requirePart(slot).visible = visible; };
    if (zenora::equalsIgnoreCase(simStartPoint, "countdown") || zenora::equalsIgnoreCase(simStartPoint, "launch")) {
        if (zenora::equalsIgnoreCase(simulatorMode, "Orbital")) {
            show(part::redstone, false);
        } else {
            show(part::redstone, true);
            show(part::atlasBooster, false);
            show(part::atlasSustainer, false);
            show(part::beaconLight, false);
            show(part::beaconCase, false);
        }
    } else if (zenora::equalsIgnoreCase(simStartPoint, "On Orbit")) {
        // The mode is not consulted here, since the tower and both launch vehicles are hidden in
        // either case.
        show(part::escapeTower, false);
        show(part::atlasBooster, false);
        show(part::redstone, false);
        show(part::atlasSustainer, false);
    }
}

bool partTableIncomplete() {
    // The size is compared first so that the loop cannot index outside the table.
    if (spacecraft3dObjects.size() != static_cast<std::size_t>(kLastPartSlot) + 1 || !spacecraft) return true;
    // Slot 0 is not examined. The placeholder object in the empty slot counts as filled, so that
    // slot does not make a finished build look incomplete.
    for (int s = 1; s <= kLastPartSlot; ++s) {
        if (!spacecraft3dObjects[static_cast<std::size_t>(s)]) return true;
    }
    return false;
}

}  // namespace zno3DGlobals
