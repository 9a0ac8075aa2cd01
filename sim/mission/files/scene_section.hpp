#pragma once

// The 3D scene in the saved mission file ("zno3dObjects"): the scene scale, the external view's
// stored camera values, the capsule window and periscope cameras with the periscope's state,
// one record per part slot 1..53 and the visibility and placement of the scene objects.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
};

// One scene object or group.
struct SceneObjectRecord {
    bool visible = false;
    std::optional<std::int32_t> shape;  // objects only, not groups
    scene::Quaternion orientation;
    scene::Vector3 position;
};

inline constexpr int kSceneObjectCount = 12;

// The whole section, read before anything of the scene changes.
struct SceneState {
    double vectorScaleFactor = 0.0;
    std::int32_t externalViewCameraDirection = 0, externalViewCameraOffset = 0;
    double externalViewCameraXOffset = 0.0, externalViewCameraYOffset = 0.0, externalViewCameraZOffset = 0.0;
    scene::Vector3 capsuleCameraPosition;
    scene::Quaternion capsuleCameraOrientation;
    scene::Quaternion periscopeCameraOrientation;
    bool periscopeRetracted = false;
    std::string retractScopeStatus;
    std::array<PartRecord, 53> parts{};
    std::array<SceneObjectRecord, kSceneObjectCount> objects{};
    double padOffset = 0.0;
};

// The section from the scene as it stands. A part slot or scene object the scene does not
// hold is written as an empty, hidden one.
std::shared_ptr<zenora::xml::XML2Element> save3d();
// The whole section into a staging state; a missing element or attribute throws
// zenora::NilObjectException and nothing of the scene has changed.
SceneState read3d(const zenora::xml::XML2Element* element);
// The staged state into the scene: parts and objects the scene holds take their records.
void apply3d(const SceneState& state);
// read3d then apply3d. A damaged section leaves the scene as it was and tells the user with
// kScene3dDamagedMessage; false then.
bool load3d(const zenora::xml::XML2Element* element);

inline constexpr std::string_view kScene3dDamagedMessage =
    "The 3D scene of this saved mission is damaged.\nThe scene is shown as it stands.";

}  // namespace missionSaveMethods
