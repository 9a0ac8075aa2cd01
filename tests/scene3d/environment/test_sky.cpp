// The sun ramp of the three outside views and the sky colour by altitude and sun.
#include <gtest/gtest.h>

#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace {

namespace z = zno3DGlobals;
using z::ViewId;

// The views that SetSunLevel and CalculateSkyColor change together; the loops below check each of
// them.
constexpr ViewId kOutside[] = {ViewId::capsuleWindow, ViewId::external, ViewId::periscope};

class Sky : public ::testing::Test {
protected:
    // The views are globals that last from test to test, so a light is added only where there is
    // none. The helpers below read and write light 0 and need it to exist.
    void SetUp() override {
        for (ViewId id : kOutside) {
            if (z::view(id).lightCount() == 0) z::view(id).addLight({});
        }
        globals::periscopeRetracted = false;
    }
    void TearDown() override { globals::periscopeRetracted = false; }
    static void setAll(double b) {
        for (ViewId id : kOutside) z::view(id).light(0).brightness = b;
    }
    static double sun(ViewId id) { return z::view(id).light(0).brightness; }
};

// A step moves the brightness by 10 times dt toward the level: from 100 with dt 0.25 it reaches
// 102.5. From 109 the same step would give 111.5 and is cut to 110. A negative dt jumps to the
// level at once.
TEST_F(Sky, TheSunRampsTenUnitsPerSecondTowardItsTargetAndStopsThere) {
    struct Row {
        double from;
        double dt;
        double level;
        double expected;
    };
    const Row rows[] = {
        {50, -1, 110, 110},     {50, -5, 0, 0},       // at once, whatever the value
        {100, 0.05, 110, 100.5}, {100, 0.25, 110, 102.5},
        {110, 0.05, 0, 109.5},  {110, 0.25, 0, 107.5},
        {109, 0.25, 110, 110},  {1, 0.25, 0, 0},        // never past the target
        {0.5, 0.002, 0, 0.48},  {100, 0, 110, 100},
        {110, 0.1, 50, 109},    {20, 0.1, 50, 21},    // toward any level, from either side
        {300, 0.1, 110, 110},   {-20, 0.1, 0, 0},     // never outside 0..110
    };
    for (const Row& r : rows) {
        // Every view is set again for each row, since the call before left them at the last row's
        // result.
        setAll(r.from);
        z::SetSunLevel(r.dt, r.level);
        for (ViewId id : kOutside) {
            EXPECT_NEAR(sun(id), r.expected, 1e-9) << "from " << r.from << " dt " << r.dt << " to " << r.level;
            EXPECT_EQ(z::view(id).ambientLight, 30);
        }
    }
}

TEST_F(Sky, AtEveryLoopRateTheSkyBrightensAgainAfterTheShadow) {
    for (double dt : {0.002, 0.02, 0.25}) {
        setAll(0);
        // A full ramp of 110 units at 10 per second takes 11 seconds: 5500 steps of 0.002 or 44 of
        // 0.25. Adding 0.5 rounds the quotient, because the cast alone would drop a step if the
        // division fell just short.
        const int steps = static_cast<int>(11.0 / dt + 0.5);
        for (int i = 0; i < steps; ++i) z::SetSunLevel(dt, z::kFullSun);
        EXPECT_NEAR(sun(ViewId::capsuleWindow), 110, 1e-9) << "dt " << dt;
        for (int i = 0; i < steps; ++i) z::SetSunLevel(dt, z::kNight);
        EXPECT_NEAR(sun(ViewId::periscope), 0, 1e-9) << "dt " << dt;
    }
}

TEST_F(Sky, TheSkyIsPaleBlueLowDarkensToBlackAt34kmAndWithTheSun) {
    double h = 0;
    double s = 0;
    // Fills h and s through references; the expected colours below reuse them, so only the
    // brightness value differs between rows.
    z::hueSaturation(z::kBaseSkyColor, h, s);
    EXPECT_NEAR(h, 0.57639, 1e-4);
    EXPECT_NEAR(s, 0.30126, 1e-4);

    struct Row {
        double altitude;
        double sun;
        double value;
    };
    // The values fit (34000 - altitude) / 9000 times sun / 110, held to 0..1. At 28000 m with sun
    // 55 that is 0.667 times 0.5, or 0.333. At sea level the first factor is 3.78, so half the sun
    // still gives full brightness.
    const Row rows[] = {{0, 110, 1.0}, {29500, 110, 0.5}, {34000, 110, 0.0}, {0, 55, 1.0},
                        {0, 0, 0.0},   {50000, 110, 0.0}, {28000, 55, 0.33333333}};
    for (const Row& r : rows) {
        setAll(r.sun);
        z::CalculateSkyColor(r.altitude);
        const scene::Color expected = z::hsvColor(h, s, r.value);
        for (ViewId id : kOutside) {
            EXPECT_NEAR(z::view(id).skyColor.b, expected.b, 1e-6) << r.altitude << " " << r.sun;
            EXPECT_NEAR(z::view(id).skyColor.r, expected.r, 1e-6) << r.altitude << " " << r.sun;
        }
    }
    setAll(110);
    z::CalculateSkyColor(0);
    EXPECT_NEAR(z::view(ViewId::external).skyColor.r * 255, 178, 1.0);
    EXPECT_NEAR(z::view(ViewId::external).skyColor.g * 255, 220, 1.0);
    EXPECT_NEAR(z::view(ViewId::external).skyColor.b * 255, 255, 1.0);
}

// Altitude 0 and full sun would give the brightest sky, so the black can come only from the
// retracted flag, and the capsule window must stay blue.
TEST_F(Sky, ARetractedPeriscopeSeesBlack) {
    setAll(110);
    globals::periscopeRetracted = true;
    z::CalculateSkyColor(0);
    EXPECT_EQ(z::view(ViewId::periscope).skyColor, (scene::Color{0, 0, 0}));
    EXPECT_GT(z::view(ViewId::capsuleWindow).skyColor.b, 0.9);
}

}  // namespace
