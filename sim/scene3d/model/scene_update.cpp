#include "sim/scene3d/model/scene_update.hpp"

#include <array>
#include <string>

#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/part_slots.hpp"

namespace zno3DGlobals {

namespace {

using trajectoryMethods::kEarthRadiusM;

template <typename T>
T& require(const std::shared_ptr<T>& object, const char* name) {
    if (!object) throw zenora::NilObjectException(std::string("The 3D scene has no ") + name);
    return *object;
}

bool shown(const std::shared_ptr<zno3dObject>& object, const char* name) { return require(object, name).visible; }
bool shown(const std::shared_ptr<scene::Group>& group, const char* name) { return require(group, name).visible; }

// The quaternion types of the attitude module and the scene are both Hamilton quaternions
// (w, x, y, z) acting on vectors alike, so the components carry over as they are.
scene::Quaternion toScene(const attitudeMethods::Quaternion& q) { return {q.w, q.x, q.y, q.z}; }
attitudeMethods::Quaternion toAttitude(const scene::Quaternion& q) { return {q.w, q.x, q.y, q.z}; }

std::array<bool, attitudeMethods::sysAJetCount> lastSysA{};
std::array<bool, attitudeMethods::sysBJetCount> lastSysB{};

void moveCloudLayer(scene::Group& layer, double windNS, double windEW, double dt, double altitude) {
    layer.position.x = layer.position.x + windNS * dt;
    layer.position.z = layer.position.z + windEW * dt;
    layer.position.y = -altitude;
}

}  // namespace

void init3d() {
    DebugMethods::AddTrace("init3d()", 0);
    reset3dObjects();
    for (ViewId id : {ViewId::external, ViewId::capsuleWindow, ViewId::periscope, ViewId::epi}) {
        view(id).setObjects(std::make_shared<scene::Group>());
    }
    capsuleCameraOffset = scene::Vector3{};
    capsuleCameraOffset.z = 2.0;
    capsuleCameraOffset.y = -2.0;
    skyDone = false;
}

void updateSpacecraftGroup(zno3dObject& part) {
    const zno3dObject& craft = require(spacecraft, "spacecraft");
    if (!part.offset) throw zenora::NilObjectException("The part has no offset");
    if (!part.ignoreOrientation) part.orientation = craft.orientation;
    part.position = craft.orientation.transform(*part.offset);
}

void jett3dObject(int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate, double rollRate,
                  double yawRate) {
    DebugMethods::AddTrace("jett3dObject()", 1);
    zno3dObject* part = partAt(slot);
    if (part == nullptr || part->jettisoned) return;
    const zno3dObject& craft = require(spacecraft, "spacecraft");
    if (!part->offset || !part->jettAngle) throw zenora::NilObjectException("The part has no offset or release angle");
    part->jettisoned = true;
    *part->jettAngle = craft.orientation;
    part->position = craft.orientation.transform(*part->offset);
    part->pitchRate = pitchRate;
    part->yawRate = yawRate;
    part->rollRate = rollRate;
    part->velX = velX;
    part->velY = velY;
    part->velZ = velZ;
    part->lifeTime = static_cast<double>(lifeTime);
}

void readAttitudeRates(SceneStepInput& input) {
    input.pitchRate = attitudeMethods::pitchRate;
    input.yawRate = attitudeMethods::yawRate;
    input.rollRate = attitudeMethods::rollRate;
}

bool inSunlight(const scene::Vector3& p) {
    return (-6587700.0 < p.z && p.z < 566000.0 && -3300000.0 < p.y && p.y <= 0.0) ||
           (-6587700.0 < p.z && p.z < -322522.0 && 0.0 < p.y && p.y < 579330.0);
}

void update3dObject(int count, double dt, const SceneStepInput& in) {
    // 1. Trace (the numbers are only formatted when the line would be written).
    if (DebugMethods::TraceRecord && DebugMethods::TraceLevel >= 2) {
        DebugMethods::AddTrace("update3dObject() vehicleXLoc:" + zenora::formatDouble(in.vehicleXLoc) +
                                   " vehicleYLoc:" + zenora::formatDouble(in.vehicleYLoc) +
                                   " vehicleZLoc:" + zenora::formatDouble(in.vehicleZLoc),
                               2);
    }
    const double f = vectorScaleFactor;

    // 2. The Earth, placed around the vehicle, turning, and the sun light by the shadow test.
    if (planet && planet->visible) {
        planet->position.x = -in.vehicleXLoc * f;
        planet->position.y = -in.vehicleYLoc * f;
        planet->position.z = -in.vehicleZLoc * f;
        planet->yaw(dt * kEarthTurnRadPerS);
        const int level = inSunlight(planet->position) ? kSunlit : kShadow;
        if (sceneStepHooks.setSunLevel) sceneStepHooks.setSunLevel(dt, level);
    }
    // 3. The cloud shell goes with the Earth.
    if (planetClouds && planetClouds->visible) {
        const zno3dObject& earth = require(planet, "planet");
        planetClouds->position = earth.position;
        planetClouds->yaw(dt * kEarthTurnRadPerS);
    }
    // 4. An explosion on the pad (its task has no reason) stays with the pad.
    if (shown(explosion, "explosion") && in.explosionReason && in.explosionReason->empty() && pad) {
        explosion->position = pad->position;
    }
    // 5. The launch area: below the vehicle by its altitude in the landing phases, else where
    // the pad lies relative to the vehicle.
    const bool landing = zenora::equalsIgnoreCase(in.trajectoryState, "descent") ||
                         zenora::equalsIgnoreCase(in.trajectoryState, "abortDescent") ||
                         zenora::equalsIgnoreCase(in.trajectoryState, "landing");
    // A pad whose scene file is missing is tolerated; the launch area is required.
    for (const auto* group : {&ascentLand, &pad}) {
        if (group == &pad ? !(pad && pad->visible) : !shown(ascentLand, "ascentLand")) continue;
        scene::Group& g = **group;
        if (landing) {
            g.position.y = -in.altitude;
        } else {
            g.position.y = (kEarthRadiusM - in.vehicleYLoc) + padOffset;
            g.position.z = -in.vehicleZLoc;
        }
    }
    // 6. Landing scenery and recovery.
    if (shown(descentSea, "descentSea")) descentSea->position.y = -in.altitude;
    if (shown(descentLand, "descentLand")) descentLand->position.y = -in.altitude;
    if (shown(carrier, "carrier")) carrier->position.y = -in.altitude;
    if (shown(chopper, "chopper") && sceneStepHooks.update3dRecovery) {
        const scene::Vector3 p = chopper->position;
        sceneStepHooks.update3dRecovery(p.x, p.y, p.z, dt);
    }
    if (shown(dyeMarker, "dyeMarker")) dyeMarker->position.y = -in.altitude;
    // 7. Particle systems.
    if (shown(splashParticleGroup, "splashParticleGroup")) {
        splashParticleGroup->position.y = -in.altitude;
        if (sceneStepHooks.update3dParticle) {
            sceneStepHooks.update3dParticle(*splashParticleGroup, splashParticleArray.get(), dt);
        }
    }
    if (shown(smokeParticleGroup, "smokeParticleGroup")) {
        smokeParticleGroup->position = smokePosition(in.vehicleXLoc, in.vehicleYLoc, in.vehicleZLoc, padOffset);
        if (sceneStepHooks.update3dParticle) {
            sceneStepHooks.update3dParticle(*smokeParticleGroup, smokeParticleArray.get(), dt);
        }
    }
    // 8. Cloud layers drift with the wind; the External View's billboards face its camera,
    // whose place is taken into the layer's own frame.
    auto billboardLayer = [&](const std::shared_ptr<scene::Group>& layer, const char* name, double ns, double ew) {
        if (!shown(layer, name)) return;
        if (sceneStepHooks.pointToObject) {
            const scene::Vector3 eye = view(ViewId::external).camera.position - layer->position;
            for (const auto& billboard : layer->items()) sceneStepHooks.pointToObject(*billboard, eye);
        }
        moveCloudLayer(*layer, ns, ew, dt, in.altitude);
    };
    billboardLayer(ascentClouds, "ascentClouds", in.ascentWindNS, in.ascentWindEW);
    if (shown(AscentCloudsCabin, "AscentCloudsCabin")) {
        moveCloudLayer(*AscentCloudsCabin, in.ascentWindNS * 0.1, in.ascentWindEW * 0.1, dt, in.altitude);
    }
    billboardLayer(descentClouds, "descentClouds", in.descentWindNS, in.descentWindEW);
    if (shown(DescentCloudsCabin, "DescentCloudsCabin")) {
        moveCloudLayer(*DescentCloudsCabin, in.descentWindNS * 0.1, in.descentWindEW * 0.1, dt, in.altitude);
    }

    // 9. The vehicle's scaled location, kept for the mission file.
    zno3dObject& craft = require(spacecraft, "spacecraft");
    craft.position.x = in.vehicleXLoc * f;
    craft.position.y = in.vehicleYLoc * f;
    craft.position.z = in.vehicleZLoc * f;

    // 10. The attitude: pitch, yaw (sign reversed), roll, each about the spacecraft's own body
    // axes. The scene's times() composes a body-axis turn on the right, so each increment R
    // gives orientation := orientation * R (Hamilton). Following the local horizon round the
    // orbit is a turn about the orbit's normal, the scene's X axis, whatever the vehicle's own
    // attitude: it composes on the left (turned end first, the vehicle keeps its attitude to the
    // horizon yawed round as well as nose first).
    scene::Quaternion r;
    r.setRotateAboutAxis(1, 0, 0, in.orbitalPitchRate * dt * kDegToRad);
    craft.orientation = r.times(craft.orientation);
    r.setRotateAboutAxis(1, 0, 0, in.pitchRate * dt * kDegToRad);
    craft.orientation = craft.orientation.times(r);
    r.setRotateAboutAxis(0, 0, 1, -in.yawRate * dt * kDegToRad);
    craft.orientation = craft.orientation.times(r);
    r.setRotateAboutAxis(0, 1, 0, in.rollRate * dt * kDegToRad);
    craft.orientation = craft.orientation.times(r);

    // 11. The parts, from the highest slot down: attached ones follow the vehicle whether
    // shown or not; released ones drift while shown.
    if (count > kLastPartSlot) {
        throw zenora::OutOfBoundsException("Part slot " + std::to_string(count) + " is outside the part table");
    }
    // The jet flames are parts too: a walk of no part leaves them as they are.
    if (count >= 1) updateJetFlames();
    for (int n = count; n >= 1; --n) {
        zno3dObject& part = requirePart(n);
        if (!part.jettisoned) {
            updateSpacecraftGroup(part);
        } else if (part.visible) {
            part.update(dt);
        }
    }

    // 12. The Earth path indicator globe.
    if (shown(epiInd, "epiInd") && sceneStepHooks.updateEPIIndicator) sceneStepHooks.updateEPIIndicator();

    // 13, 14. The capsule window and periscope cameras are fixed to the body: the camera's turn
    // relative to the spacecraft, then the spacecraft's (orientation * offset, Hamilton).
    if (in.capsuleWindowVisible) {
        scene::Camera& c = view(ViewId::capsuleWindow).camera;
        c.orientation = craft.orientation.times(WindowOrientationOffset);
        c.position = craft.orientation.transform(capsuleCameraOffset);
    }
    if (in.periscopeVisible) {
        scene::Camera& c = view(ViewId::periscope).camera;
        c.orientation = craft.orientation.times(PeriscopeOrientationOffset);
    }
}

void updateJetFlames() {
    for (int i = 0; i < attitudeMethods::sysAJetCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool firing = attitudeMethods::sysAJetFiring[k];
        if (firing == lastSysA[k]) continue;
        requirePart(attitudeMethods::sysAJets[k].flameSlot).visible = firing;
        lastSysA[k] = firing;
    }
    for (int i = 0; i < attitudeMethods::sysBJetCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool firing = attitudeMethods::sysBJetFiring[k];
        if (firing == lastSysB[k]) continue;
        requirePart(attitudeMethods::sysBJets[k].flameSlot).visible = firing;
        lastSysB[k] = firing;
    }
}

void resetJetFlameMemory() {
    lastSysA.fill(false);
    lastSysB.fill(false);
}

scene::Vector3 smokePosition(double vehicleXLoc, double vehicleYLoc, double vehicleZLoc, double offset) {
    return {-vehicleXLoc, kEarthRadiusM - vehicleYLoc + offset, -vehicleZLoc};
}

void installAttitudeLinks() {
    attitudeMethods::spacecraftOrientation.read = [] { return toAttitude(require(spacecraft, "spacecraft").orientation); };
    attitudeMethods::spacecraftOrientation.write = [](const attitudeMethods::Quaternion& q) {
        require(spacecraft, "spacecraft").orientation = toScene(q);
    };
    attitudeMethods::capsuleWindowCameraOrientation.read = [] {
        return toAttitude(view(ViewId::capsuleWindow).camera.orientation);
    };
    attitudeMethods::capsuleWindowCameraOrientation.write = [](const attitudeMethods::Quaternion& q) {
        view(ViewId::capsuleWindow).camera.orientation = toScene(q);
    };
    attitudeMethods::periscopeCameraOrientation.read = [] {
        return toAttitude(view(ViewId::periscope).camera.orientation);
    };
    attitudeMethods::periscopeCameraOrientation.write = [](const attitudeMethods::Quaternion& q) {
        view(ViewId::periscope).camera.orientation = toScene(q);
    };
}

}  // namespace zno3DGlobals
