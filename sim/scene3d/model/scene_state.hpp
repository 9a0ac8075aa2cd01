#pragma once

// The shared state of the 3D world (`zno3DGlobals`): the spacecraft's part table and the
// vehicle object, the four 3D views, and the scene objects, cloud layers, recovery forces,
// particle systems and numbers that the per-step update, the loaders and the mission file
// share. Each property's owner sets it; reset3dObjects clears the scene before a rebuild.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/scene/zno3d_object.hpp"
#include "sim/state/state_words.hpp"

// The particle-system class of the launch smoke and the landing splash; defined by the
// particle systems of the environment.
class zno3dParticleArray;

namespace zno3DGlobals {

// ---- the four 3D views ---------------------------------------------------------------------
// Core data: the windows only show them (external view window, capsule window, periscope,
// the clock panel's Earth path indicator).
enum class ViewId : std::uint8_t { external, capsuleWindow, periscope, epi };

// The view, created on first use and kept for the program's life. Its object group is
// replaced by init3d.
scene::View& view(ViewId id);
std::shared_ptr<scene::View> viewPointer(ViewId id);

// ---- the spacecraft ------------------------------------------------------------------------
// Slots 0..53 once reset3dObjects has run (slot 0 never used); one empty entry at program start.
inline std::vector<std::shared_ptr<zno3dObject>> spacecraft3dObjects(1);
// The vehicle's attitude carrier: a part without shape whose orientation turns every part.
inline std::shared_ptr<zno3dObject> spacecraft;

// Scene units per simulation metre for everything outside the vehicle: 1.0 near the ground,
// 0.1 in orbit.
inline double vectorScaleFactor = 0.0;
// The capsule window camera's place in the body frame, (0, -2, 2) after init3d.
inline scene::Vector3 capsuleCameraOffset{};
// Fixed turns of the capsule window and periscope cameras relative to the spacecraft.
inline scene::Quaternion WindowOrientationOffset{};
inline scene::Quaternion PeriscopeOrientationOffset{};
// The one-time switch between ground scenery and orbital view has been made for this phase.
inline bool skyDone = false;

// ---- the world around the vehicle ----------------------------------------------------------
inline std::shared_ptr<zno3dObject> planet;
inline std::shared_ptr<zno3dObject> planetClouds;
inline globals::WordProperty<globals::CloudCover> globalCloudCover = globals::CloudCover::unset;
inline std::shared_ptr<zno3dObject> sun;
inline std::shared_ptr<scene::Group> pad;
inline double padOffset = 0.0;  // metres
inline std::shared_ptr<scene::Group> ascentLand;
inline std::shared_ptr<scene::Group> descentLand;
inline std::shared_ptr<scene::Group> descentSea;
inline std::shared_ptr<scene::Group> ascentClouds;
inline std::shared_ptr<scene::Group> AscentCloudsCabin;
inline std::shared_ptr<scene::Group> descentClouds;
inline std::shared_ptr<scene::Group> DescentCloudsCabin;
inline std::vector<std::shared_ptr<scene::Object>> InitialCumulusClouds;
inline std::vector<std::shared_ptr<scene::Object>> InitialCirrusClouds;
inline std::array<std::int32_t, 256> InversionMap{};

// ---- recovery, effects, Earth path indicator -----------------------------------------------
inline std::shared_ptr<zno3dObject> carrier;
inline std::shared_ptr<zno3dObject> chopper;
inline std::string chopperStatus;
inline double chopperOffset = 0.0;  // metres above the sea
inline bool chopperHold = false;
inline std::shared_ptr<zno3dObject> dyeMarker;
inline std::shared_ptr<zno3dObject> explosion;
inline std::shared_ptr<scene::Group> smokeParticleGroup;
inline std::shared_ptr<zno3dParticleArray> smokeParticleArray;
inline std::shared_ptr<scene::Group> splashParticleGroup;
inline std::shared_ptr<zno3dParticleArray> splashParticleArray;
inline std::shared_ptr<zno3dObject> epiInd;
inline std::shared_ptr<scene::Group> epiIndBezel;
inline std::shared_ptr<scene::Object> epiIndBoresight;
inline double epiX = 0.0;  // degrees
inline double epiY = 0.0;
inline double epiZ = 0.0;

// Kept in the mission file only.
inline std::int32_t externalViewCameraDirection = 0;
inline std::int32_t externalViewCameraOffset = 0;
inline double externalViewCameraXOffset = 0.0;
inline double externalViewCameraYOffset = 0.0;
inline double externalViewCameraZOffset = 0.0;

// Empties the part table to slots 0..53 (all empty) and clears the vehicle and the scene
// objects; the sun, the globe's bezel, the camera offsets, the numbers and the cloud
// billboards keep their values.
void reset3dObjects();

// The part in `slot`, or nullptr when the slot is empty. Throws OutOfBoundsException for a
// slot outside the table.
zno3dObject* partAt(int slot);
// The part in `slot`; throws NilObjectException when the slot is empty.
zno3dObject& requirePart(int slot);

// The parts as the flight's and the timed tasks' link tables reach them: the part in `slot`, or
// nullptr for an empty slot or one outside the table, which reads as hidden and of shape 0 and
// which setting leaves as it is.
zno3dObject* partOrNull(int slot);
bool partVisible(int slot);
void setPartVisible(int slot, bool visible);
int partShape(int slot);
void setPartShape(int slot, int shape);

}  // namespace zno3DGlobals
