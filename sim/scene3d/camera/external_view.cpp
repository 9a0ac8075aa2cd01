#include "sim/scene3d/camera/external_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/loaders.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace externalView {

namespace z3 = zno3DGlobals;
using zenora::equalsIgnoreCase;

// ---- camera geometry -----------------------------------------------------------------------

int cameraPOIPart(std::string_view simulatorMode, int secoTime, int becoTime) {
    if (equalsIgnoreCase(simulatorMode, "Orbital") && !globals::marked(secoTime)) return z3::part::atlasSustainer;
    if (equalsIgnoreCase(simulatorMode, "Sub-Orbital") && !globals::marked(becoTime)) return z3::part::redstone;
    return z3::part::capsule;
}

bool onBooster(std::string_view simulatorMode, int secoTime, int becoTime) {
    return cameraPOIPart(simulatorMode, secoTime, becoTime) != z3::part::capsule;
}

namespace {

// The part followed in the mission as it stands. An orbital mission begun in orbit has left its
// booster behind before it starts: the capsule from the first picture on, also before Run. An
// abort on the pad leaves no booster to follow: it never launched and blew up under the capsule.
int followedPart() {
    if (equalsIgnoreCase(globals::SimulatorMode, "Orbital") && equalsIgnoreCase(globals::simStartPoint, "On Orbit")) {
        return z3::part::capsule;
    }
    if (globals::padAbort()) return z3::part::capsule;
    return cameraPOIPart(globals::SimulatorMode, globals::secoTime, globals::becoTime);
}

}  // namespace

scene::Vector3 cameraPOI() {
    const int slot = followedPart();
    const zno3dObject* part = z3::partAt(slot);
    if (part == nullptr) return {};
    // The part lies in the views' root groups, so its own bounds are scene coordinates.
    const scene::Bounds bounds = part->computeBounds();
    if (bounds.empty()) throw zenora::NilObjectException("The followed part has no bounds");
    return bounds.center();
}

std::string selectCameraPOIObjectFailureText(std::exception_ptr failure) {
    return z3::loaderFailureText("selectCameraPOIObject", failure);
}

std::optional<scene::Vector3> selectCameraPOIObject() {
    try {
        return cameraPOI();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        platform::dialogs().showMessage(platform::MessageKind::Stop, selectCameraPOIObjectFailureText(failure), "");
        z3::requestQuit();
        return std::nullopt;
    }
}

scene::Vector3 OrbitSphere(const scene::Vector3& centre, double radius, double rotateAngle, double altitude) {
    scene::Quaternion q;
    q.setRotateAboutAxis(0, 1, 0, rotateAngle);
    scene::Quaternion r;
    r.setRotateAboutAxis(0, 0, 1, altitude);
    r.multiplyBy(q);
    return r.transform({radius, 0.0, 0.0}).plus(centre);
}

void pointObjectAt(scene::Camera& camera, const scene::Vector3& target) {
    const scene::Vector3 p = camera.position;
    const double yaw = std::atan2(target.x - p.x, target.z - p.z);
    camera.orientation.setRotateAboutAxis(0, 1, 0, yaw);
    // The camera looks along its +Z: after the turn, the horizontal direction to the target.
    const scene::Vector3 forward = camera.orientation.transform({0.0, 0.0, 1.0});
    const scene::Vector3 toTarget = (target - p).normalized();
    // Rounding must not leave the range of acos.
    const double cosine = std::min(std::max(forward.dot(toTarget), -1.0), 1.0);
    double tilt = std::acos(cosine);
    // A positive turn about +X lowers the view; a target above needs the negative.
    if (toTarget.y > 0.0) tilt = -tilt;
    camera.orientation.multiplyBy(scene::Quaternion::aboutAxis({1.0, 0.0, 0.0}, tilt));
}

// ---- the window ----------------------------------------------------------------------------

namespace {
WindowHost*& hostSlot() {
    static WindowHost* host = nullptr;
    return host;
}
}  // namespace

void installWindowHost(WindowHost* host) { hostSlot() = host; }
WindowHost* windowHost() { return hostSlot(); }

externalViewWindow::externalViewWindow() {
    // The view as the window lays it out: the whole 640 x 480 window.
    scene::View& view = external3dView();
    view.width = 640;
    view.height = 480;
    view.fieldOfView = kFieldOfView;
    view.hither = 5;
    view.yon = 310000;
    view.fogVisible = false;
    // The fog begins 5000 scene units out; the view keeps it as a share of the far plane.
    view.fogStart = 5000.0 / 310000.0;
    view.skyColor = {0.0, 0.0, 0.0};
    view.ambientLight = 30;
    view.floodLight = 0;
    if (!globals::status.empty()) resetCamera();
}

scene::View& externalViewWindow::external3dView() { return z3::view(z3::ViewId::external); }

bool externalViewWindow::visible() const {
    const WindowHost* host = windowHost();
    return host != nullptr && host->shown();
}

bool externalViewWindow::takePOI() {
    if (failed_) return false;
    const std::optional<scene::Vector3> poi = selectCameraPOIObject();
    if (!poi) {
        failed_ = true;
        return false;
    }
    POI = *poi;
    return true;
}

void externalViewWindow::update() {
    if (!visible()) return;
    // At landing the camera takes the landing defaults once: from above the floating capsule,
    // with the sea whole below it (level with the capsule the near plane cuts the sea).
    const bool landed = trajectoryMethods::trajectoryState.is(globals::FlightPhase::landing);
    if (landed && !sawLanding_) resetCamera();
    sawLanding_ = landed;
    placeCamera();
}

void externalViewWindow::placeCamera() {
    if (!takePOI()) return;
    scene::View& view = external3dView();
    view.camera.position = OrbitSphere(POI, cameraRadius, cameraRotateAngle, cameraAltitude);
    pointObjectAt(view.camera, POI);
    view.update();
}

void externalViewWindow::externalViewCommand(std::string_view command) {
    if (equalsIgnoreCase(command, "u")) {
        cameraAltitude -= cameraAltitudeIncr;
    } else if (equalsIgnoreCase(command, "d")) {
        cameraAltitude += cameraAltitudeIncr;
    } else if (equalsIgnoreCase(command, "l")) {
        cameraRotateAngle += kAngleStep;
    } else if (equalsIgnoreCase(command, "r")) {
        cameraRotateAngle -= kAngleStep;
    } else if (equalsIgnoreCase(command, "i")) {
        cameraRadius = std::max(cameraRadius - kRadiusStep, kMinRadius);
    } else if (equalsIgnoreCase(command, "o")) {
        cameraRadius += kRadiusStep;
    } else if (command == ".") {
        resetCamera();
    }
    update();
}

void externalViewWindow::resetCamera() {
    cameraRotateAngle = kResetRotateAngle;
    cameraAltitude = 0.0;
    external3dView().fieldOfView = kFieldOfView;
    cameraAltitudeIncr = kAngleStep;
    if (followedPart() != z3::part::capsule) {
        cameraRadius = kBoosterRadius;
    } else {
        cameraRadius = kCapsuleRadius;
        // Landed: look down on the capsule.
        if (trajectoryMethods::trajectoryState.is(globals::FlightPhase::landing)) cameraAltitude = kLandingAltitude;
    }
    takePOI();
}

externalViewWindow& externalViewWin() {
    static externalViewWindow window;
    return window;
}

}  // namespace externalView
