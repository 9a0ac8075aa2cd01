#pragma once

// The 3D world's per-step update, the attached and released parts, the emptying of the scene
// before a build, and the links of the attitude module to the spacecraft model.

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/scene.hpp"
#include "platform/scene/zno3d_object.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/state_words.hpp"

namespace zno3DGlobals {

// ---- emptying the scene --------------------------------------------------------------------

// Program start, every reset and before a saved mission's scene is restored: empties the part
// table and the scene objects (reset3dObjects), gives the external, capsule window, periscope
// and Earth path indicator views new empty object groups (in that order), sets
// capsuleCameraOffset to (0, -2, 2) and skyDone to false.
void init3d();

// ---- attached and released parts -----------------------------------------------------------

// Places one attached part: unless it ignores orientation it takes the spacecraft's
// orientation; its position is that orientation applied to its offset. Throws
// NilObjectException without spacecraft or offset.
void updateSpacecraftGroup(zno3dObject& part);

// Releases the part in `slot` (0..53): nothing for an empty slot or a part already released;
// else it is marked released, keeps the spacecraft's orientation of this moment as jettAngle,
// takes that orientation itself (unless it ignores orientation) and stands at its attach point
// for it, whenever the last picture was drawn, and drifts with the velocities (scene units/s along the
// body axes of this moment) and turns with the rates (rad/s) for lifeTime whole seconds. Note
// the argument order: pitch, roll, yaw. A slot outside 0..53 throws OutOfBoundsException.
void jett3dObject(int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate, double rollRate,
                  double yawRate);

// ---- per-step update -----------------------------------------------------------------------

// What the update reads of flight dynamics, weather, the explosion task and the panels.
// The loop fills it after attitude and trajectory have been stepped for this sub-step.
struct SceneStepInput {
    double vehicleXLoc = 0.0;  // metres, simulation frame (cross-track)
    double vehicleYLoc = 0.0;  // metres along the launch site's vertical; 6378150 on the pad
    double vehicleZLoc = 0.0;  // metres downrange
    double altitude = 0.0;     // metres above the Earth radius
    globals::WordProperty<globals::FlightPhase> trajectoryState = globals::FlightPhase::pad;
    double orbitalPitchRate = 0.0;  // deg/s
    double pitchRate = 0.0;         // deg/s, the attitude module's body rates
    double yawRate = 0.0;
    double rollRate = 0.0;
    double ascentWindNS = 0.0;  // m/s, north and east positive
    double ascentWindEW = 0.0;
    double descentWindNS = 0.0;
    double descentWindEW = 0.0;
    // The running explosion task's reason; nullopt while no explosion task exists.
    std::optional<std::string> explosionReason;
    bool capsuleWindowVisible = false;  // the capsule window panel is shown
    bool periscopeVisible = false;      // the periscope panel is shown
};

// Copies the attitude module's pitch, yaw and roll rates into the input; the rest is left as
// it is.
void readAttitudeRates(SceneStepInput& input);

// Routines of the environment that the update calls; each is installed by its owner and
// skipped while not installed.
struct SceneStepHooks {
    // Moves the three outside views' sun lights toward `brightness` (110 or 0) for a step of dt.
    std::function<void(double dt, int brightness)> setSunLevel;
    // Flies the recovery helicopter one step from its position.
    std::function<void(double x, double y, double z, double dt)> update3dRecovery;
    // Advances a particle group's particles one step.
    std::function<void(scene::Group& group, zno3dParticleArray* particles, double dt)> update3dParticle;
    // Turns a cloud billboard to face a point.
    std::function<void(scene::Element& billboard, const scene::Vector3& point)> pointToObject;
    // Orients the Earth path indicator globe.
    std::function<void()> updateEPIIndicator;
};
inline SceneStepHooks sceneStepHooks;

// Brightness the sun is steered toward, by the shadow test on the planet's scene position.
inline constexpr int kSunlit = 110;
inline constexpr int kShadow = 0;
bool inSunlight(const scene::Vector3& planetPosition);

// Earth turn, radians per second of simulation time (0.0039 degrees per second).
inline constexpr double kEarthTurnRadPerS = 6.806787e-5;
// The program's degree factor for the attitude rates.
inline constexpr double kDegToRad = 0.0174533;

// One simulation sub-step of the 3D world, dt in seconds, as the loop runs it once per sub-step
// after attitude and trajectory with count 53 (kLastPartSlot): what the flight, the tasks and
// the next step read is updated at once: the Earth's place and the sun light, the scenery
// around the vehicle, the cloud layers' drift, the spacecraft's place and its turn by its rates,
// the jet flames, the released parts (slots count down to 1). What only a picture shows is left
// for updatePicture: the Earth's and its cloud shell's turn (added up), the attached parts
// placed on the spacecraft, the billboards, the globe and the capsule window and periscope
// cameras. The scene and the part table must be built: a missing object throws
// NilObjectException, a count beyond 53 OutOfBoundsException.
void step3dWorld(int count, double dt, const SceneStepInput& input);

// Brings the picture up to what the steps since the last call left it (see step3dWorld); nothing
// when nothing is pending. The display calls it at its own rate before drawing, and every reader
// of the picture's placements (the mission file, the object scan) before reading.
void updatePicture();

// step3dWorld, then updatePicture: the whole update at once. The start calls it once with dt
// 0.25; the set-up and the mission loader place a world built afresh with dt 0.
void update3dObject(int count, double dt, const SceneStepInput& input);

// The launch smoke's place: on the pad below the vehicle, in metres whatever the scene's scale.
// The smoke's build and update3dObject both place it here.
scene::Vector3 smokePosition(double vehicleXLoc, double vehicleYLoc, double vehicleZLoc, double padOffset);

// ---- the attitude module's jets and orientation links --------------------------------------

// Shows each attitude jet's flame (System A slots 20..31, System B slots 41..46) when its
// firing flag has turned on since the last call and hides it when the flag has turned off.
// Parts hidden meanwhile by someone else (the explosion) stay hidden while their flag holds.
// update3dObject calls it before it places the parts.
void updateJetFlames();
// Forgets the flags last applied (all off, as the build leaves the flames); called by the build.
void resetJetFlameMemory();
// Takes the flags last applied from the flames as they are shown: called once an opened
// mission's flames stand as they were saved, so the next step changes those whose jets have
// changed since, as the saved flight's next step would.
void rememberJetFlames();

// Installs attitudeMethods::spacecraftOrientation (the vehicle object's orientation) and the
// capsule window and periscope camera links (their views' cameras). Once at program start.
void installAttitudeLinks();

}  // namespace zno3DGlobals
