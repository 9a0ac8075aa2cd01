#pragma once

// The 3D scene in the saved mission file ("zno3dObjects"): the scene scale, the external view's
// stored camera values, the capsule window and periscope cameras with the periscope's state,
// one record per part slot 1..53 and the visibility and placement of the scene objects.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/math.hpp"
#include "xml/element.hpp"

namespace missionSaveMethods {

// One part slot as the file keeps it.
struct PartRecord {
    bool visible = false;
    double lifeTime = 0.0;
    std::int32_t shape = 0;
    scene::Quaternion orientation;
    scene::Vector3 position;
    bool jettisoned = false;
    double pitchRate = 0.0, yawRate = 0.0, rollRate = 0.0;
    double velX = 0.0, velY = 0.0, velZ = 0.0;
    scene::Quaternion jettAngle;
    scene::Vector3 offset;
    // The part keeps its own turn rather than the spacecraft's (the re-entry glow); a file
    // written without it opens with none doing so.
    bool ignoreOrientation = false;
};

// One scene object or group.
struct SceneObjectRecord {
    bool visible = false;
    std::optional<std::int32_t> shape;  // objects only, not groups
    scene::Quaternion orientation;
    scene::Vector3 position;
};

inline constexpr int kSceneObjectCount = 12;

// What the recovery after a splashdown changes beyond the objects' records: the helicopter's
// leg of its flight, height above the sea, hold and velocities, and how far the dye marker has
// spread. Kept with the "chopper" and "dyeMarker" elements, so an opened mission's recovery
// goes on as it was.
struct RecoveryRecord {
    std::string chopperStatus;
    double chopperOffset = 0.0;
    bool chopperHold = false;
    double velX = 0.0, velY = 0.0, velZ = 0.0;
    double dyeMarkerScale = 1.0;
};

// The whole section, read before anything of the scene changes.
struct SceneState {
    double vectorScaleFactor = 0.0;
    // The scenery has switched for the phase (the orbital view, or the landing scenery and its
    // impact region), so the next step does not switch it again; a file without it has not.
    bool skyDone = false;
    // What the clock panel's knobs turned the path indicator globe by, in degrees ("epiX" ..
    // "epiZ"); a file without them has the globe unturned.
    scene::Vector3 epiTurn;
    std::int32_t externalViewCameraDirection = 0, externalViewCameraOffset = 0;
    double externalViewCameraXOffset = 0.0, externalViewCameraYOffset = 0.0, externalViewCameraZOffset = 0.0;
    scene::Vector3 capsuleCameraPosition;
    scene::Quaternion capsuleCameraOrientation;
    scene::Quaternion periscopeCameraOrientation;
    bool periscopeRetracted = false;
    std::string retractScopeStatus;
    std::array<PartRecord, 53> parts{};
    // How many parts the file restores, from slot 1 on ("count"); the parts above keep the
    // state the part build gave them.
    std::int32_t partCount = 53;
    std::array<SceneObjectRecord, kSceneObjectCount> objects{};
    double padOffset = 0.0;
    RecoveryRecord recovery;
};

// The section from the scene as it stands. A part slot or scene object the scene does not
// hold is written as an empty, hidden one.
std::shared_ptr<zenora::xml::XML2Element> save3d();
// The whole section into a staging state; a missing element or attribute throws
// zenora::NilObjectException and nothing of the scene has changed.
SceneState read3d(const zenora::xml::XML2Element* element);
// The staged state into the scene: parts and objects the scene holds take their records.
void apply3d(const SceneState& state);

// The opened mission's scene. The section is read whole first; then the 3D module is reset
// and the world built afresh for the mission (its mode, its weather, the vehicle's height: all
// restored before), with the saved scale, and placed around the restored flight; then the saved
// values are laid over it, so the opening moves none of them on and the mission saved again at
// once is the file opened. A damaged section leaves the fresh world as built and placed and
// tells the user with scene3dDamagedMessage, naming `file` (the saved mission's, with its
// folder; none when empty).
enum class SceneRestore { restored, damaged, spacecraftFailed };
SceneRestore load3d(const zenora::xml::XML2Element* element, const std::filesystem::path& file = {});

// Builds the world into the emptied 3D module; false when the spacecraft's models did not
// load. Empty: the environment's own assembly (zno3DGlobals::load3dEnvironment), placed around
// the restored flight by the scene's step of no time. Tests that have no models put a scene of
// their own here.
inline std::function<bool()> rebuild3dWorld;

// The message for a damaged scene section: which file, the first thing wrong in the section
// (`cause`, a sentence: the attribute with its value and element, or what is missing) and what
// the program does instead.
std::string scene3dDamagedMessage(const std::filesystem::path& file, std::string_view cause);

}  // namespace missionSaveMethods
