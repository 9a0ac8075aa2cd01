#include "sim/scene3d/model/scene_update.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

// A turn about one fixed body axis, kept with its angle: the rates stay the same over many
// steps (the orbit's pitch rate for the whole orbit), and a turn by the very same angle (bit
// for bit) is the very same quaternion, so its sine and cosine are taken only when it changes.
class AxisTurn {
public:
    AxisTurn(double x, double y, double z) : x_(x), y_(y), z_(z) { turn_.setRotateAboutAxis(x, y, z, 0.0); }
    const scene::Quaternion& by(double radians) {
        if (std::bit_cast<std::uint64_t>(radians) != std::bit_cast<std::uint64_t>(radians_)) {
            turn_.setRotateAboutAxis(x_, y_, z_, radians);
            radians_ = radians;
        }
        return turn_;
    }

private:
    double x_, y_, z_;
    double radians_ = 0.0;
    scene::Quaternion turn_;
};

// What only a picture shows, left by the loop's steps for updatePicture.
struct PendingPicture {
    double earthTurnRad = 0.0;   // the Earth's turn not yet applied
    double shellTurnRad = 0.0;   // its cloud shell's
    bool parts = false;          // the attached parts to be placed on the spacecraft
    int partCount = 0;           // the highest slot of the walk
    bool billboards = false;     // the External View's cloud billboards to face its camera
    bool globe = false;          // the Earth path indicator to be turned
    bool capsuleCamera = false;  // the capsule window's camera to follow the spacecraft
    bool periscopeCamera = false;
};
PendingPicture pending;

// The External View's billboards of a layer face its camera, whose place is taken into the
// layer's own frame.
void faceCamera(const std::shared_ptr<scene::Group>& layer) {
    if (!layer || !layer->visible || !sceneStepHooks.pointToObject) return;
    const scene::Vector3 eye = view(ViewId::external).camera.position - layer->position;
    for (const auto& billboard : layer->items()) sceneStepHooks.pointToObject(*billboard, eye);
}

// The capsule window and periscope cameras are fixed to the body: the camera's turn relative
// to the spacecraft, then the spacecraft's (orientation * offset, Hamilton). Each places its
// camera when a step has left it to the picture.
void placeCapsuleCamera() {
    if (!pending.capsuleCamera || !spacecraft) return;
    pending.capsuleCamera = false;
    scene::Camera& c = view(ViewId::capsuleWindow).camera;
    c.orientation = spacecraft->orientation.times(WindowOrientationOffset);
    c.position = spacecraft->orientation.transform(capsuleCameraOffset);
}

void placePeriscopeCamera() {
    if (!pending.periscopeCamera || !spacecraft) return;
    pending.periscopeCamera = false;
    view(ViewId::periscope).camera.orientation = spacecraft->orientation.times(PeriscopeOrientationOffset);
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
    pending = PendingPicture{};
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
    // Attached parts are placed only when a picture is drawn: the part is turned as the
    // spacecraft is now, not as the last picture left it, and tumbles on from there.
    updateSpacecraftGroup(*part);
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

void step3dWorld(int count, double dt, const SceneStepInput& in) {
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
        pending.earthTurnRad += dt * kEarthTurnRadPerS;
        const int level = inSunlight(planet->position) ? kSunlit : kShadow;
        if (sceneStepHooks.setSunLevel) sceneStepHooks.setSunLevel(dt, level);
    }
    // 3. The cloud shell goes with the Earth.
    if (planetClouds && planetClouds->visible) {
        const zno3dObject& earth = require(planet, "planet");
        planetClouds->position = earth.position;
        pending.shellTurnRad += dt * kEarthTurnRadPerS;
    }
    // 4. An explosion on the pad (its task has no reason) stays with the pad.
    if (shown(explosion, "explosion") && in.explosionReason && in.explosionReason->empty() && pad) {
        explosion->position = pad->position;
    }
    // 5. The launch area: below the vehicle by its altitude in the landing phases, else where
    // the pad lies relative to the vehicle.
    const bool landing = in.trajectoryState.is(globals::FlightPhase::descent) ||
                         in.trajectoryState.is(globals::FlightPhase::abortDescent) ||
                         in.trajectoryState.is(globals::FlightPhase::landing);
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
    // 8. Cloud layers drift with the wind; the External View's billboards face its camera in
    // the picture.
    if (shown(ascentClouds, "ascentClouds")) {
        pending.billboards = true;
        moveCloudLayer(*ascentClouds, in.ascentWindNS, in.ascentWindEW, dt, in.altitude);
    }
    if (shown(AscentCloudsCabin, "AscentCloudsCabin")) {
        moveCloudLayer(*AscentCloudsCabin, in.ascentWindNS * 0.1, in.ascentWindEW * 0.1, dt, in.altitude);
    }
    if (shown(descentClouds, "descentClouds")) {
        pending.billboards = true;
        moveCloudLayer(*descentClouds, in.descentWindNS, in.descentWindEW, dt, in.altitude);
    }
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
    static AxisTurn orbitTurn(1, 0, 0), pitchTurn(1, 0, 0), yawTurn(0, 0, 1), rollTurn(0, 1, 0);
    craft.orientation = orbitTurn.by(in.orbitalPitchRate * dt * kDegToRad).times(craft.orientation);
    craft.orientation = craft.orientation.times(pitchTurn.by(in.pitchRate * dt * kDegToRad));
    craft.orientation = craft.orientation.times(yawTurn.by(-in.yawRate * dt * kDegToRad));
    craft.orientation = craft.orientation.times(rollTurn.by(in.rollRate * dt * kDegToRad));
    // A unit rotation, however an opened file gave it: turns keep a longer one's length and
    // swing it round, so a part could come to more than 1.
    craft.orientation = craft.orientation.keptUnit();

    // 11. The parts, from the highest slot down: released ones drift while shown; attached
    // ones follow the vehicle, shown or not, in the picture.
    if (count > kLastPartSlot) {
        throw zenora::OutOfBoundsException("Part slot " + std::to_string(count) + " is outside the part table");
    }
    // The jet flames are parts too: a walk of no part leaves them as they are, and so does a
    // placement that takes no time (an opened mission's shows the flames as they were saved;
    // a jet that began to fire in the saved step shows its flame in the next).
    if (count >= 1 && dt > 0.0) updateJetFlames();
    if (count >= 1) requirePart(count);  // a table shorter than the walk fails here
    for (int n = count; n >= 1; --n) {
        zno3dObject* part = spacecraft3dObjects[static_cast<std::size_t>(n)].get();
        if (part == nullptr) part = &requirePart(n);  // an empty slot fails
        if (!part->jettisoned) {
            if (!part->offset) throw zenora::NilObjectException("The part has no offset");
        } else if (part->visible) {
            part->update(dt);
        }
    }
    pending.parts = true;
    pending.partCount = std::max(pending.partCount, count);

    // 12. The Earth path indicator globe, in the picture.
    if (shown(epiInd, "epiInd")) pending.globe = true;

    // 13, 14. The capsule window and periscope cameras, in the picture.
    if (in.capsuleWindowVisible) pending.capsuleCamera = true;
    if (in.periscopeVisible) pending.periscopeCamera = true;
}

void updatePicture() {
    if (pending.earthTurnRad != 0.0 && planet) planet->yaw(pending.earthTurnRad);
    if (pending.shellTurnRad != 0.0 && planetClouds) planetClouds->yaw(pending.shellTurnRad);
    pending.earthTurnRad = pending.shellTurnRad = 0.0;
    if (pending.billboards) {
        faceCamera(ascentClouds);
        faceCamera(descentClouds);
    }
    pending.billboards = false;
    if (pending.parts && spacecraft) {
        for (int n = pending.partCount; n >= 1; --n) {
            zno3dObject* part = partAt(n);
            if (part != nullptr && !part->jettisoned && part->offset) updateSpacecraftGroup(*part);
        }
    }
    pending.parts = false;
    pending.partCount = 0;
    if (pending.globe && epiInd && sceneStepHooks.updateEPIIndicator) sceneStepHooks.updateEPIIndicator();
    pending.globe = false;
    placeCapsuleCamera();
    placePeriscopeCamera();
}

void update3dObject(int count, double dt, const SceneStepInput& in) {
    step3dWorld(count, dt, in);
    updatePicture();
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

void rememberJetFlames() {
    for (std::size_t k = 0; k < attitudeMethods::sysAJets.size(); ++k) {
        lastSysA[k] = requirePart(attitudeMethods::sysAJets[k].flameSlot).visible;
    }
    for (std::size_t k = 0; k < attitudeMethods::sysBJets.size(); ++k) {
        lastSysB[k] = requirePart(attitudeMethods::sysBJets[k].flameSlot).visible;
    }
}

scene::Vector3 smokePosition(double vehicleXLoc, double vehicleYLoc, double vehicleZLoc, double offset) {
    return {-vehicleXLoc, kEarthRadiusM - vehicleYLoc + offset, -vehicleZLoc};
}

void installAttitudeLinks() {
    attitudeMethods::spacecraftOrientation.read = [] { return toAttitude(require(spacecraft, "spacecraft").orientation); };
    attitudeMethods::spacecraftOrientation.write = [](const attitudeMethods::Quaternion& q) {
        require(spacecraft, "spacecraft").orientation = toScene(q);
    };
    // The alignment reads a camera as the last step placed it, and what it writes stands
    // until the next step moves the camera again.
    attitudeMethods::capsuleWindowCameraOrientation.read = [] {
        placeCapsuleCamera();
        return toAttitude(view(ViewId::capsuleWindow).camera.orientation);
    };
    attitudeMethods::capsuleWindowCameraOrientation.write = [](const attitudeMethods::Quaternion& q) {
        pending.capsuleCamera = false;
        view(ViewId::capsuleWindow).camera.orientation = toScene(q);
    };
    attitudeMethods::periscopeCameraOrientation.read = [] {
        placePeriscopeCamera();
        return toAttitude(view(ViewId::periscope).camera.orientation);
    };
    attitudeMethods::periscopeCameraOrientation.write = [](const attitudeMethods::Quaternion& q) {
        pending.periscopeCamera = false;
        view(ViewId::periscope).camera.orientation = toScene(q);
    };
}

}  // namespace zno3DGlobals
