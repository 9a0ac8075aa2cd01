/*
 * Builds the globe instrument in its own view and turns the globe to match the flight.
 * initEPIIndicator loads the globe, the boresight picture and the camera placement;
 * updateEPIIndicator then sets the globe's attitude from epiOrientation. Until the globe is
 * loaded, updates do nothing.
 */
#include "sim/scene3d/environment/epi_globe.hpp"

#include "platform/scene/loaders.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/xml_reading.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace zno3DGlobals {

namespace {

constexpr double kDeg = 0.0174533;
// The Earth's turn under the orbit, degrees per second (as the ground track uses it).
constexpr double kEarthTurnDegPerS = 0.004166666667;

}  // namespace

void initEPIIndicator() {
    epiInd = load3dObject("epi.3DMF");
    if (!epiInd) {
        detail::stopMessage("Could not open file: epi.3DMF, could not be found. Please re-install Zenora!");
        requestQuit();
        return;
    }
    scene::View& epi = view(ViewId::epi);
    epi.objects().append(epiInd);
    epiIndBezel = std::make_shared<scene::Group>();

    const auto picture = get2dImage("epiBoresight.png");
    const auto mask = get2dImage("epiBoresightMask.png");
    // Without both pictures the globe stays in the view, but the boresight and the camera
    // placement below are skipped.
    if (!picture || !mask) return;
    epiIndBoresight = std::make_shared<scene::Object>();
    scene::addShapePictureWithMask(*epiIndBoresight, *picture, *mask, 1.0);
    epiIndBoresight->setScale(0.04);
    // Between the globe's centre at 0 and the camera at 91, so the boresight appears in front of
    // the globe.
    epiIndBoresight->position.y = 60;
    epiIndBoresight->nullShader = true;
    epiIndBoresight->orientation.setRotateAboutAxis(1, 0, 0, -1.570797);
    epiIndBezel->append(epiIndBoresight);
    epi.objects().append(epiIndBezel);

    // On the Y axis above the globe, looking down through the boresight at its centre.
    epi.camera.position.z = 0;
    epi.camera.position.y = 91;
    epi.camera.orientation.setRotateAboutAxis(1, 0, 0, 1.570797);
    epi.camera.orientation = epi.camera.orientation.times(scene::Quaternion::aboutAxis({0, 0, 1}, 3.141594));
}

scene::Quaternion epiOrientation(double currOrbitalAngle, int currTime, double x, double y, double z) {
    // Degrees. At orbital angle 90, time 2400 s and x 0, the Earth has turned 10, so a = 90 - 10 +
    // 9 = 89 and the X turn is -89.
    const double a = currOrbitalAngle - currTime * kEarthTurnDegPerS + 9 + x;
    scene::Quaternion turnZ;
    scene::Quaternion turnY;
    scene::Quaternion turnX;
    turnZ.setRotateAboutAxis(0, 0, 1, (z - 62.5) * kDeg);
    turnY.setRotateAboutAxis(0, 1, 0, y * kDeg);
    turnX.setRotateAboutAxis(1, 0, 0, a * -kDeg);
    scene::Quaternion q;
    // Quaternion products depend on order, so Z, Y, X must stay in this sequence.
    q.multiplyBy(turnZ);
    q.multiplyBy(turnY);
    q.multiplyBy(turnX);
    return q;
}

void updateEPIIndicator() {
    if (!epiInd) return;
    // Computed afresh from the current values, so no rounding error builds up between updates.
    epiInd->orientation =
        epiOrientation(trajectoryMethods::currOrbitalAngle, globals::currTime, epiX, epiY, epiZ);
}

}  // namespace zno3DGlobals
