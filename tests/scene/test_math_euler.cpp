#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/euler.hpp"
#include "platform/scene/math.hpp"

namespace {

constexpr double kRoundTrip = 0.0174533 * 57.29577951;  // 1.0000004285

TEST(Quaternion, RightHandedTurnsAndTransform) {
    scene::Quaternion q;
    q.setRotateAboutAxis(0, 1, 0, M_PI / 2);
    const auto v = q.transform({0, 0, 1});  // +Z turns toward +X about +Y
    EXPECT_NEAR(v.x, 1, 1e-12);
    EXPECT_NEAR(v.y, 0, 1e-12);
    EXPECT_NEAR(v.z, 0, 1e-12);
    q.setRotateAboutAxis(1, 0, 0, -0.3);  // a negative turn about X raises the +Z axis
    EXPECT_GT(q.transform({0, 0, 1}).y, 0.0);
}

TEST(Quaternion, TimesActsAboutTheTurnedAxes) {
    // a followed by b, where b turns about a's axes: yaw 90 degrees, then pitch about the new X.
    const auto a = scene::Quaternion::aboutAxis({0, 1, 0}, M_PI / 2);
    const auto b = scene::Quaternion::aboutAxis({1, 0, 0}, M_PI / 2);
    const auto ab = a.times(b);
    const auto body = b.transform({0, 0, 1});
    const auto expected = a.transform(body);
    const auto got = ab.transform({0, 0, 1});
    EXPECT_NEAR(got.x, expected.x, 1e-12);
    EXPECT_NEAR(got.y, expected.y, 1e-12);
    EXPECT_NEAR(got.z, expected.z, 1e-12);
    auto c = a;
    c.multiplyBy(b);
    EXPECT_EQ(c, ab);
    EXPECT_EQ(scene::Quaternion{}, (scene::Quaternion{1, 0, 0, 0}));
}

// A rotation read from a file is kept to its last bit while it is a unit one to rounding (a turn
// of nothing must not move a saved flight), and made unit once it is longer or shorter than that.
TEST(Quaternion, KeptUnitTouchesOnlyRotationsThatStray) {
    const scene::Quaternion nearlyUnit{1 + 1e-13, 0, 0, 0};
    EXPECT_NE(nearlyUnit.normalized(), nearlyUnit);
    EXPECT_EQ(nearlyUnit.keptUnit(), nearlyUnit);
    for (const scene::Quaternion stray : {scene::Quaternion{1.000001, -1.000001, 1.000001, -1.000001},
                                          scene::Quaternion{0.5, 0, 0, 0}, scene::Quaternion{1 + 1e-8, 0, 0, 0}}) {
        EXPECT_NEAR(stray.keptUnit().norm(), 1.0, 1e-15);
        EXPECT_EQ(stray.keptUnit(), stray.normalized());
    }
    EXPECT_EQ((scene::Quaternion{0, 0, 0, 0}).keptUnit(), scene::Quaternion{});
}

TEST(Matrix, ComposeAndInverse) {
    const auto m = scene::Matrix4::compose({1, 2, 3}, scene::Quaternion::aboutAxis({0, 0, 1}, 0.7), {2, 2, 2});
    const scene::Vector3 p{0.3, -4, 5};
    const auto back = m.inverseAffine().transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
    EXPECT_NEAR(back.z, p.z, 1e-12);
}

TEST(ViewVolume, ABallShowsUnlessWhollyBeyondOneSide) {
    // A part of a 90-degree view: from the centre to the right edge across, the lower half up.
    const scene::ViewVolume part{0.0, 1.0, -1.0, 0.0, 10.0, 1000.0};
    struct Case {
        scene::Vector3 centre;
        double radius;
        bool shows;
    };
    const Case cases[] = {
        {{50, -50, 100}, 1, true},      // inside
        {{-5, -50, 100}, 1, false},     // left of the centre line
        {{-5, -50, 100}, 6, true},      // reaching over it
        {{150, -50, 100}, 30, false},   // beyond the right edge by more than its radius
        {{150, -50, 100}, 40, true},    // by less (the side's distance is 50 / sqrt 2)
        {{50, 5, 100}, 1, false},       // above the top
        {{0, 0, 5}, 4, false},          // short of the near plane
        {{0, 0, 5}, 6, true},
        {{0, 0, 1010}, 9, false},       // past the far plane
        {{0, 0, -100}, 50, false},      // behind the eye
        {{0, 0, 0}, 20, true},          // around the eye
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene::mayShow(part, c.centre, c.radius), c.shows)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " radius " << c.radius;
    }
}

TEST(Euler, ZeroIsIdentityAndSecondComesBackAsNegativeZero) {
    const auto q = zno3DGlobals::euler2Quat(0, 0, 0);
    EXPECT_EQ(q, (scene::Quaternion{1, 0, 0, 0}));
    double a = 1, b = 1, c = 1;
    zno3DGlobals::quat2Euler(q, a, b, c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_TRUE(std::signbit(b));
    EXPECT_EQ(c, 0.0);
}

TEST(Euler, RoundTripsAndSingularities) {
    struct Row {
        double in[3];
        double out[3];
        double tol;
    };
    const Row rows[] = {
        {{10, 20, 30}, {10 * kRoundTrip, 20 * kRoundTrip, 30 * kRoundTrip}, 1e-9},
        {{-45, 30, 120}, {-45 * kRoundTrip, 30 * kRoundTrip, 120 * kRoundTrip}, 1e-9},
        {{90, 0, 180}, {90, 0, -180}, 1e-3},
        {{0, 180, 0}, {180, 0, 180}, 1e-3},
        {{0, 90, 30}, {0, 89.99999989, 30}, 1e-3},
        {{20, 90, 30}, {0, 89.99999989, 10}, 1e-3},
        {{20, -90, 30}, {0, -89.99999989, 50}, 1e-3},
    };
    for (const Row& r : rows) {
        double a = 0, b = 0, c = 0;
        zno3DGlobals::quat2Euler(zno3DGlobals::euler2Quat(r.in[0], r.in[1], r.in[2]), a, b, c);
        const double got[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            // +-180 are the same turn; compare on the circle for the ordinary rows.
            double d = got[k] - r.out[k];
            if (std::fabs(std::fabs(d) - 360.0) < 1e-2) d = 0;
            EXPECT_NEAR(d, 0.0, r.tol) << "in=(" << r.in[0] << ", " << r.in[1] << ", " << r.in[2] << ") angle " << k;
        }
    }
    // The 180-degree turn falls just short, so the third angle lies just above -180.
    double a = 0, b = 0, c = 0;
    zno3DGlobals::quat2Euler(zno3DGlobals::euler2Quat(90, 0, 180), a, b, c);
    EXPECT_GT(c, -180.0);
    EXPECT_LT(c, -179.99);
    // The singular branch gives the factor-scaled 90 degrees exactly.
    zno3DGlobals::quat2Euler(zno3DGlobals::euler2Quat(0, 90, 30), a, b, c);
    EXPECT_NEAR(b, 1.570796325 * 57.29577951, 1e-12);
}

TEST(Euler, ComposesXThenYThenZInFixedAxes) {
    const auto q = zno3DGlobals::euler2Quat(30, 40, 50);
    const double k = zno3DGlobals::kDegreesToRadians;
    const auto qx = scene::Quaternion::aboutAxis({1, 0, 0}, 30 * k);
    const auto qy = scene::Quaternion::aboutAxis({0, 1, 0}, 40 * k);
    const auto qz = scene::Quaternion::aboutAxis({0, 0, 1}, 50 * k);
    const auto expected = qz.times(qy).times(qx);
    EXPECT_NEAR(q.w, expected.w, 1e-12);
    EXPECT_NEAR(q.x, expected.x, 1e-12);
    EXPECT_NEAR(q.y, expected.y, 1e-12);
    EXPECT_NEAR(q.z, expected.z, 1e-12);
}

TEST(Euler, ExactlyAtTheThresholdTakesTheOrdinaryBranch) {
    // s = 2(xz - wy) = -0.999999 exactly with x = z = 0.
    scene::Quaternion q{1.0, 0.0, 0.4999995, 0.0};
    double a = 7, b = 0, c = 7;
    zno3DGlobals::quat2Euler(q, a, b, c);
    const double w = q.w, y = q.y;
    EXPECT_DOUBLE_EQ(b, std::asin(0.999999) * 57.29577951);
    EXPECT_DOUBLE_EQ(a, std::atan2(0.0, w * w - y * y) * 57.29577951);
}

}  // namespace
