// The Earth path indicator globe's orientation from the track angle and the knobs.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/epi_globe.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace {

namespace z = zno3DGlobals;

scene::Quaternion about(double x, double y, double zc, double radians) {
    scene::Quaternion q;
    q.setRotateAboutAxis(x, y, zc, radians);
    return q;
}

void expectSame(const scene::Quaternion& a, const scene::Quaternion& b, const std::string& what) {
    EXPECT_NEAR(a.w, b.w, 1e-12) << what;
    EXPECT_NEAR(a.x, b.x, 1e-12) << what;
    EXPECT_NEAR(a.y, b.y, 1e-12) << what;
    EXPECT_NEAR(a.z, b.z, 1e-12) << what;
}

TEST(EpiGlobe, TurnsAboutZThenYThenXByTheTrackAngle) {
    // Angle 0, time 0, no offsets: A = 9.
    const auto expected = about(0, 0, 1, -1.09083125).times(about(1, 0, 0, -0.1570797));
    expectSame(z::epiOrientation(0, 0, 0, 0, 0), expected, "start");
    // The orbit knob's 2 degrees go into A; epiZ 62.5 makes the Z turn none.
    expectSame(z::epiOrientation(0, 0, 2, 0, 62.5), about(1, 0, 0, -11 * 0.0174533), "knobs");
    // An hour of the Earth's turn takes 15 degrees off A; the countdown adds to it.
    expectSame(z::epiOrientation(24, 3600, 0, 0, 62.5), about(1, 0, 0, -(24 - 15.0000000012 + 9) * 0.0174533), "hour");
    expectSame(z::epiOrientation(0, -60, 0, 0, 62.5), about(1, 0, 0, -(9 + 0.25) * 0.0174533), "countdown");
    expectSame(z::epiOrientation(0, 0, 0, 10, 62.5),
               about(0, 1, 0, 10 * 0.0174533).times(about(1, 0, 0, -9 * 0.0174533)), "inclination");
}

TEST(EpiGlobe, TheUpdateTurnsTheGlobeFromScratchAndNothingWithoutOne) {
    z::epiInd.reset();
    z::updateEPIIndicator();  // no globe yet: nothing happens

    z::epiInd = std::make_shared<zno3dObject>();
    trajectoryMethods::currOrbitalAngle = 30;
    globals::currTime = 100;
    z::epiX = 4;
    z::epiY = 5;
    z::epiZ = 1;
    z::updateEPIIndicator();
    const scene::Quaternion first = z::epiInd->orientation;
    z::updateEPIIndicator();
    expectSame(z::epiInd->orientation, first, "nothing accumulates");
    expectSame(first, z::epiOrientation(30, 100, 4, 5, 1), "present inputs");
    z::epiX = z::epiY = z::epiZ = 0;
    z::epiInd.reset();
    globals::currTime = 0;
    trajectoryMethods::currOrbitalAngle = 0;
}

}  // namespace
