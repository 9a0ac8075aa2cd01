/*
 * Turns the 3D world into a "zno3dObjects" element and back. save3d brings the picture up to date
 * and then copies the live scene into attributes. Opening works in stages: read3d parses the whole
 * element into a SceneState without touching the scene, load3d builds the world afresh, and
 * apply3d lays the parsed values over it. A damaged element therefore costs only the saved
 * placement, since the world is built either way. Parts are matched by their position in the list
 * and the other objects by name, so writer and reader must change together.
 */
#include "sim/mission/files/scene_section.hpp"

#include <string>
#include <string_view>

#include "platform/base/failures.hpp"
#include "platform/base/user_files.hpp"
#include "platform/services/services.hpp"
#include "platform/scene/zno3d_object.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/loop/scene_step_input.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "xml/nodes.hpp"

namespace missionSaveMethods {

namespace z3 = zno3DGlobals;
using zenora::xml::Variant;
using zenora::xml::XML2Attribute;
using zenora::xml::XML2Element;

namespace {

// The index of a name is also the case number in sceneElement and the place in SceneState's
// objects. Reordering this list alone would lay one object's saved position on another. The names
// are element names in the file as well.
constexpr std::array<std::string_view, kSceneObjectCount> kObjectNames = {
    "planet",     "pad",        "spacecraft", "ascentLand",    "descentSea",   "carrier",
    "chopper",    "dyeMarker",  "descentLand", "descentClouds", "ascentClouds", "epiInd"};

// Places in the list above whose elements carry extra attributes: the flight of the chopper and
// the scale of the marker. Index 1, the pad, has an extra one too, its padOffset.
constexpr int kChopper = 6;
constexpr int kDyeMarker = 7;

// The element each name stands for: an object (with a model frame) or a group.
scene::Element* sceneElement(int index, bool& isObject) {
    // The flag decides whether callers may cast the result to scene::Object, so a group marked as
    // an object would lead to an invalid cast. The pointer is null when the element is not loaded,
    // and the flag is set even then.
    isObject = true;
    switch (index) {
        case 0: return z3::planet.get();
        case 1: isObject = false; return z3::pad.get();
        case 2: return z3::spacecraft.get();
        case 3: isObject = false; return z3::ascentLand.get();
        case 4: isObject = false; return z3::descentSea.get();
        case 5: return z3::carrier.get();
        case 6: return z3::chopper.get();
        case 7: return z3::dyeMarker.get();
        case 8: isObject = false; return z3::descentLand.get();
        case 9: isObject = false; return z3::descentClouds.get();
        case 10: isObject = false; return z3::ascentClouds.get();
        default: return z3::epiInd.get();
    }
}

// Null for an empty slot and for one outside the table. A negative slot becomes a huge number in
// the cast and fails the same range test.
zno3dObject* part(int slot) {
    if (static_cast<std::size_t>(slot) >= z3::spacecraft3dObjects.size()) return nullptr;
    return z3::spacecraft3dObjects[static_cast<std::size_t>(slot)].get();
}

void add(XML2Element& element, std::string_view name, const Variant& value) {
    element.addObject(std::make_shared<XML2Attribute>(name, value));
}

// The prefix and a letter make the name: "jettAngle" gives "jettAngleW", "jettAngleX",
// "jettAngleY" and "jettAngleZ". getQuaternion builds the same four names to read them back.
void addQuaternion(XML2Element& element, std::string_view prefix, const scene::Quaternion& q) {
    const std::string p(prefix);
    add(element, p + "W", q.w);
    add(element, p + "X", q.x);
    add(element, p + "Y", q.y);
    add(element, p + "Z", q.z);
}

void addVector(XML2Element& element, std::string_view prefix, const scene::Vector3& v) {
    const std::string p(prefix);
    add(element, p + "X", v.x);
    add(element, p + "Y", v.y);
    add(element, p + "Z", v.z);
}

// The values are passed by position, so W must stay first, as scene::Quaternion takes it.
scene::Quaternion getQuaternion(const XML2Element& element, std::string_view prefix) {
    const std::string p(prefix);
    return {readDouble(element, p + "W"), readDouble(element, p + "X"), readDouble(element, p + "Y"),
            readDouble(element, p + "Z")};
}

scene::Vector3 getVector(const XML2Element& element, std::string_view prefix) {
    const std::string p(prefix);
    return {readDouble(element, p + "X"), readDouble(element, p + "Y"), readDouble(element, p + "Z")};
}

// Status, offset and hold are globals that exist without a model, while the velocity belongs to
// the model. With no chopper loaded the velocity is written as zero instead of left out, because
// read3d asks for all three components whenever it reads this element.
void addChopperFlight(XML2Element& element) {
    const zno3dObject* chopper = z3::chopper.get();
    add(element, "chopperStatus", z3::chopperStatus);
    add(element, "chopperOffset", z3::chopperOffset);
    add(element, "chopperHold", z3::chopperHold);
    add(element, "velX", chopper != nullptr ? chopper->velX : 0.0);
    add(element, "velY", chopper != nullptr ? chopper->velY : 0.0);
    add(element, "velZ", chopper != nullptr ? chopper->velZ : 0.0);
}

// The world of an opened mission: built afresh for its mode, its weather and the vehicle's
// height, then placed around the restored flight by a step of no time, so what the file does not
// keep (the Earth's cloud shell, the smoke and the splash, the cabin's cloud layers, the
// billboards) stands where the flight puts it. False when the spacecraft's models did not load.
bool buildOpenedWorld() {
    if (!z3::load3dEnvironment()) return false;
    // A mission without a spacecraft skips this step and still counts as built; only a failed
    // load3dEnvironment gives false.
    if (z3::spacecraft) z3::update3dObject(z3::kLastPartSlot, 0.0, sceneStepInput());
    return true;
}

// A missing part gives a record of default values, so that its slot still takes up one place in
// the file.
PartRecord recordOf(const zno3dObject* p) {
    PartRecord r;
    if (p == nullptr) return r;
    r.visible = p->visible;
    r.lifeTime = p->lifeTime;
    r.shape = p->shapeIndex;
    r.orientation = p->orientation;
    r.position = p->position;
    r.jettisoned = p->jettisoned;
    r.pitchRate = p->pitchRate;
    r.yawRate = p->yawRate;
    r.rollRate = p->rollRate;
    r.velX = p->velX;
    r.velY = p->velY;
    r.velZ = p->velZ;
    // The part may have no jettison angle or offset. The record has no mark for that, so a default
    // value is written and each part record keeps the same attributes.
    r.jettAngle = p->jettAngle.value_or(scene::Quaternion{});
    r.offset = p->offset.value_or(scene::Vector3{});
    r.ignoreOrientation = p->ignoreOrientation;
    return r;
}

}  // namespace

// Changes the scene before reading it: the picture is updated first, because the values written
// below come straight from the live objects and cameras.
std::shared_ptr<XML2Element> save3d() {
    // The parts, the Earth and the cameras where the last step left them.
    z3::updatePicture();
    auto root = std::make_shared<XML2Element>("zno3dObjects");
    add(*root, "vectorScaleFactor", z3::vectorScaleFactor);
    add(*root, "skyDone", z3::skyDone);
    // Gives "epiX", "epiY" and "epiZ". read3d looks for the first of them to decide whether to
    // read the three.
    addVector(*root, "epi", {z3::epiX, z3::epiY, z3::epiZ});

    auto external = std::make_shared<XML2Element>("externalView");
    add(*external, "externalViewCameraDirection", z3::externalViewCameraDirection);
    add(*external, "externalViewCameraOffset", z3::externalViewCameraOffset);
    add(*external, "externalViewCameraXOffset", z3::externalViewCameraXOffset);
    add(*external, "externalViewCameraYOffset", z3::externalViewCameraYOffset);
    add(*external, "externalViewCameraZOffset", z3::externalViewCameraZOffset);
    root->addObject(external);

    const scene::Camera& capsule = z3::view(z3::ViewId::capsuleWindow).camera;
    auto capsuleView = std::make_shared<XML2Element>("capsuleView");
    addVector(*capsuleView, "position", capsule.position);
    addQuaternion(*capsuleView, "orientation", capsule.orientation);
    root->addObject(capsuleView);

    // Only the orientation of this camera is kept, not its position. The two retraction values are
    // globals outside the scene, but they travel here and apply3d sets them again.
    auto periscopeView = std::make_shared<XML2Element>("periscopeView");
    addQuaternion(*periscopeView, "orientation", z3::view(z3::ViewId::periscope).camera.orientation);
    add(*periscopeView, "periscopeRetracted", globals::periscopeRetracted);
    add(*periscopeView, "retractScopeStatus", globals::retractScopeStatus);
    root->addObject(periscopeView);

    auto parts = std::make_shared<XML2Element>("spacecraft3dObjects");
    add(*parts, "count", std::int32_t{z3::kLastPartSlot});
    // Part slots are counted from 1, and slot 0 is not saved. A record does not say which slot it
    // belongs to, so empty slots are written too; leaving one out would shift each later part by
    // one.
    for (int slot = 1; slot <= z3::kLastPartSlot; ++slot) {
        const PartRecord r = recordOf(part(slot));
        auto record = std::make_shared<XML2Element>("spacecraft3dObject");
        add(*record, "visible", r.visible);
        add(*record, "lifetime", r.lifeTime);
        add(*record, "shape", r.shape);
        addQuaternion(*record, "orientation", r.orientation);
        addVector(*record, "position", r.position);
        add(*record, "jettisoned", r.jettisoned);
        add(*record, "pitchRate", r.pitchRate);
        add(*record, "yawRate", r.yawRate);
        add(*record, "rollRate", r.rollRate);
        add(*record, "velX", r.velX);
        add(*record, "velY", r.velY);
        add(*record, "velZ", r.velZ);
        addQuaternion(*record, "jettAngle", r.jettAngle);
        addVector(*record, "offset", r.offset);
        add(*record, "ignoreOrientation", r.ignoreOrientation);
        parts->addObject(record);
    }
    root->addObject(parts);

    for (int i = 0; i < kSceneObjectCount; ++i) {
        bool isObject = true;
        const scene::Element* element = sceneElement(i, isObject);
        auto out = std::make_shared<XML2Element>(kObjectNames[static_cast<std::size_t>(i)]);
        // An element that is not loaded is written as hidden, with default orientation and
        // position, so that read3d finds all the names it requires.
        add(*out, "visible", element != nullptr && element->visible);
        // Only objects have a shape index. Groups get no "shape" attribute, and the reader takes
        // its absence as nothing to set.
        if (isObject) {
            const auto* object = static_cast<const scene::Object*>(element);
            add(*out, "shape", std::int32_t{object != nullptr ? object->shapeIndex : 0});
        }
        addQuaternion(*out, "orientation", element != nullptr ? element->orientation : scene::Quaternion{});
        addVector(*out, "position", element != nullptr ? element->position : scene::Vector3{});
        if (i == 1) add(*out, "padOffset", z3::padOffset);
        if (i == kChopper) addChopperFlight(*out);
        // One number stands for the whole scale, since apply3d gives it to setScale as a single
        // factor. Without a marker the scale is 1.
        if (i == kDyeMarker) add(*out, "scale", z3::dyeMarker ? z3::dyeMarker->scale.x : 1.0);
        root->addObject(out);
    }
    return root;
}

// Writes to no global, so a failure halfway leaves the scene as it was. A missing section is
// thrown like a damaged value, which lets load3d handle both in one place.
SceneState read3d(const XML2Element* element) {
    if (element == nullptr) throw zenora::NilObjectException("missing section \"zno3dObjects\"");
    SceneState s;
    s.vectorScaleFactor = readDouble(*element, "vectorScaleFactor");
    // An attribute that is looked up before it is read may be absent, and the default in
    // SceneState then stands. The same holds for "epiX" below and for "ignoreOrientation" in the
    // part records. If "epiX" is there, its Y and Z are read as well.
    if (element->getAttribute("skyDone")) s.skyDone = readBoolean(*element, "skyDone");
    if (element->getAttribute("epiX")) s.epiTurn = getVector(*element, "epi");
    const auto external = element->requireElement("externalView");
    s.externalViewCameraDirection = readInteger(*external, "externalViewCameraDirection");
    s.externalViewCameraOffset = readInteger(*external, "externalViewCameraOffset");
    s.externalViewCameraXOffset = readDouble(*external, "externalViewCameraXOffset");
    s.externalViewCameraYOffset = readDouble(*external, "externalViewCameraYOffset");
    s.externalViewCameraZOffset = readDouble(*external, "externalViewCameraZOffset");
    const auto capsule = element->requireElement("capsuleView");
    s.capsuleCameraPosition = getVector(*capsule, "position");
    s.capsuleCameraOrientation = getQuaternion(*capsule, "orientation");
    const auto periscope = element->requireElement("periscopeView");
    s.periscopeCameraOrientation = getQuaternion(*periscope, "orientation");
    s.periscopeRetracted = readBoolean(*periscope, "periscopeRetracted");
    s.retractScopeStatus = readText(*periscope, "retractScopeStatus");

    const auto parts = element->requireElement("spacecraft3dObjects");
    s.partCount = readInteger(*parts, "count");
    // Both too few and too many records are refused. A record is known only by its place, so with
    // a wrong number none could be matched to its part with certainty.
    if (parts->elementCount("spacecraft3dObject") != z3::kLastPartSlot) {
        throw zenora::OutOfBoundsException("zno3dObjects: " + std::to_string(parts->elementCount("spacecraft3dObject")) +
                                           " part records, not " + std::to_string(z3::kLastPartSlot));
    }
    for (int slot = 1; slot <= z3::kLastPartSlot; ++slot) {
        // Records are asked for by a number from 1, while the array starts at 0: slot 1 is the
        // first record and goes to parts[0].
        const auto record = parts->requireElement("spacecraft3dObject", slot);
        PartRecord& r = s.parts[static_cast<std::size_t>(slot - 1)];
        r.visible = readBoolean(*record, "visible");
        r.lifeTime = readDouble(*record, "lifetime");
        r.shape = readInteger(*record, "shape");
        r.orientation = getQuaternion(*record, "orientation");
        r.position = getVector(*record, "position");
        r.jettisoned = readBoolean(*record, "jettisoned");
        r.pitchRate = readDouble(*record, "pitchRate");
        r.yawRate = readDouble(*record, "yawRate");
        r.rollRate = readDouble(*record, "rollRate");
        r.velX = readDouble(*record, "velX");
        r.velY = readDouble(*record, "velY");
        r.velZ = readDouble(*record, "velZ");
        r.jettAngle = getQuaternion(*record, "jettAngle");
        r.offset = getVector(*record, "offset");
        if (record->getAttribute("ignoreOrientation")) {
            r.ignoreOrientation = readBoolean(*record, "ignoreOrientation");
        }
    }
    for (int i = 0; i < kSceneObjectCount; ++i) {
        const auto object = element->requireElement(kObjectNames[static_cast<std::size_t>(i)]);
        SceneObjectRecord& r = s.objects[static_cast<std::size_t>(i)];
        r.visible = readBoolean(*object, "visible");
        // The value stays empty for a group, and apply3d then leaves the shape alone.
        if (object->getAttribute("shape")) r.shape = readInteger(*object, "shape");
        r.orientation = getQuaternion(*object, "orientation");
        r.position = getVector(*object, "position");
        if (i == 1) s.padOffset = readDouble(*object, "padOffset");
        if (i == kChopper) {
            s.recovery.chopperStatus = readText(*object, "chopperStatus");
            s.recovery.chopperOffset = readDouble(*object, "chopperOffset");
            s.recovery.chopperHold = readBoolean(*object, "chopperHold");
            s.recovery.velX = readDouble(*object, "velX");
            s.recovery.velY = readDouble(*object, "velY");
            s.recovery.velZ = readDouble(*object, "velZ");
        }
        if (i == kDyeMarker) s.recovery.dyeMarkerScale = readDouble(*object, "scale");
    }
    return s;
}

// Must run after the world is built, since it only sets values on objects that exist and creates
// none. The reading is already done, so no value can turn out to be missing halfway through.
void apply3d(const SceneState& s) {
    z3::vectorScaleFactor = s.vectorScaleFactor;
    z3::skyDone = s.skyDone;
    z3::epiX = s.epiTurn.x;
    z3::epiY = s.epiTurn.y;
    z3::epiZ = s.epiTurn.z;
    z3::externalViewCameraDirection = s.externalViewCameraDirection;
    z3::externalViewCameraOffset = s.externalViewCameraOffset;
    z3::externalViewCameraXOffset = s.externalViewCameraXOffset;
    z3::externalViewCameraYOffset = s.externalViewCameraYOffset;
    z3::externalViewCameraZOffset = s.externalViewCameraZOffset;
    // A reference, so that the assignments reach the camera of the live view and not a copy.
    scene::Camera& capsule = z3::view(z3::ViewId::capsuleWindow).camera;
    capsule.position = s.capsuleCameraPosition;
    capsule.orientation = s.capsuleCameraOrientation;
    z3::view(z3::ViewId::periscope).camera.orientation = s.periscopeCameraOrientation;
    globals::periscopeRetracted = s.periscopeRetracted;
    globals::retractScopeStatus = s.retractScopeStatus;
    z3::padOffset = s.padOffset;

    for (int slot = 1; slot <= s.partCount; ++slot) {
        zno3dObject* p = part(slot);
        // The rebuilt world may have no part in this slot; its record is then passed over.
        if (p == nullptr) continue;
        const PartRecord& r = s.parts[static_cast<std::size_t>(slot - 1)];
        p->visible = r.visible;
        p->lifeTime = r.lifeTime;
        p->shapeIndex = r.shape;
        p->orientation = r.orientation;
        p->position = r.position;
        p->jettisoned = r.jettisoned;
        p->pitchRate = r.pitchRate;
        p->yawRate = r.yawRate;
        p->rollRate = r.rollRate;
        p->velX = r.velX;
        p->velY = r.velY;
        p->velZ = r.velZ;
        p->jettAngle = r.jettAngle;
        p->offset = r.offset;
        p->ignoreOrientation = r.ignoreOrientation;
    }
    for (int i = 0; i < kSceneObjectCount; ++i) {
        bool isObject = true;
        scene::Element* element = sceneElement(i, isObject);
        if (element == nullptr) continue;
        const SceneObjectRecord& r = s.objects[static_cast<std::size_t>(i)];
        element->visible = r.visible;
        // Two separate conditions: isObject makes the cast valid even if the file gives a group a
        // shape, and r.shape keeps the freshly built shape when the file gives none.
        if (isObject && r.shape) static_cast<scene::Object*>(element)->shapeIndex = *r.shape;
        element->orientation = r.orientation;
        element->position = r.position;
    }
    z3::chopperStatus = s.recovery.chopperStatus;
    z3::chopperOffset = s.recovery.chopperOffset;
    z3::chopperHold = s.recovery.chopperHold;
    // The three values above are set even without a model, as addChopperFlight saves them without
    // one. Only the velocity needs the chopper itself.
    if (z3::chopper) {
        z3::chopper->velX = s.recovery.velX;
        z3::chopper->velY = s.recovery.velY;
        z3::chopper->velZ = s.recovery.velZ;
    }
    if (z3::dyeMarker) z3::dyeMarker->setScale(s.recovery.dyeMarkerScale);
    // Comes after the parts have their saved values, so what is remembered belongs to the restored
    // parts and not to the freshly built ones. An incomplete part table skips it.
    if (!z3::partTableIncomplete()) z3::rememberJetFlames();
}

// Without a file the first sentence speaks of "this saved mission"; otherwise it gives the path.
// The cause gets a line of its own only when there is one, so an empty cause leaves no blank line.
std::string scene3dDamagedMessage(const std::filesystem::path& file, std::string_view cause) {
    std::string text = file.empty() ? std::string("The 3D scene of this saved mission is damaged.")
                                    : "The 3D scene of the saved mission " + file.string() + " is damaged.";
    if (!cause.empty()) text += "\n" + std::string(cause);
    return text + "\nThe scene is built afresh for the mission.";
}

SceneRestore load3d(const XML2Element* element, const std::filesystem::path& file) {
    // Stays empty when the element could not be read, and the later steps test this to tell a
    // damaged scene from a usable one.
    std::optional<SceneState> staged;
    std::string cause;
    try {
        staged = read3d(element);
    } catch (const std::exception& failure) {
        DebugMethods::AddTrace(std::string("load3d: ") + failure.what(), 0);
        // Must be called inside the handler, because std::current_exception gives null once the
        // handler is left.
        cause = zenora::failureCause(std::current_exception());
    }
    // Reached for a damaged scene too: the old world is reset whether or not there are values to
    // lay over the new one.
    z3::init3d();
    // The pad and the launch area are placed with the scale of the moment they were saved in.
    if (staged) z3::vectorScaleFactor = staged->vectorScaleFactor;
    // A rebuild3dWorld function that has been set takes the place of the usual build. Its result
    // is used the same way.
    const bool built = rebuild3dWorld ? rebuild3dWorld() : buildOpenedWorld();
    // No message is shown on this path, not even the one about a damaged scene; the caller learns
    // of the failure only from the result.
    if (!built) return SceneRestore::spacecraftFailed;
    if (!staged) {
        // Told only once the new world stands, because the message says that the scene is built
        // afresh. Nothing from the file is applied in this case, not even the parts that could be
        // read.
        platform::dialogs().showMessage(platform::MessageKind::Caution, scene3dDamagedMessage(file, cause), "");
        return SceneRestore::damaged;
    }
    // Last, over the placed world: each value the file holds stands as it was written. The last
    // step before the save may have left one that a step would move now (a released chute its
    // task swung after the step, the scenery and the scale a switch changed after it); the next
    // step of the opened flight moves it, as it would have moved it in the saved one.
    apply3d(*staged);
    return SceneRestore::restored;
}

}  // namespace missionSaveMethods
