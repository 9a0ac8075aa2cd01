// The recovery forces after a water landing: the first calls, the carrier and helicopter, and
// the helicopter's flight to the hover with its calls, spoken through a recording radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/recovery.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "tests/support/fake_services.hpp"

namespace {

namespace z = zno3DGlobals;
namespace tm = trajectoryMethods;

// The recovery code works on global scene objects and speaks through recoveryRadio. The fixture
// supplies bare objects and replaces the three radio functions with ones that write to a single
// list, so the order of calls can be checked. The prefixes "time " and "number " show which
// function spoke.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        z::descentSea = std::make_shared<scene::Group>();
        z::carrier = std::make_shared<zno3dObject>();
        z::chopper = std::make_shared<zno3dObject>();
        z::carrier->visible = false;
        z::chopper->visible = false;
        z::chopperHold = true;  // left by an earlier recovery of this run
        z::chopperStatus.clear();
        z::recoveryRadio.say = [this](const std::string& p) { said.push_back(p); };
        z::recoveryRadio.speakDuration = [this](const std::string& t) { said.push_back("time " + t); };
        z::recoveryRadio.speakNumber = [this](int n) { said.push_back("number " + std::to_string(n)); };
        globals::enableMetric = false;
        globals::enableSndFx = true;
        tm::altitude = 0;
        tm::trajectoryState = globals::FlightPhase::descent;
    }
    void TearDown() override {
        // Puts the real radio back; the recording functions captured this fixture and must not
        // outlive it.
        z::recoveryRadio = z::commRecoveryRadio();
        tm::trajectoryState = globals::FlightPhase::pad;
    }
    // Steps the helicopter as the 3D update does while it is shown.
    void fly(double seconds, double dt = 0.25) {
        // The position is read afresh for each step because update3dRecovery takes it as arguments
        // and moves the helicopter itself. At the default step of 0.25 s, fly(71) makes 284 steps.
        for (double t = 0; t < seconds && z::chopper->visible; t += dt) {
            const scene::Vector3 p = z::chopper->position;
            z::update3dRecovery(p.x, p.y, p.z, dt);
        }
    }
    std::vector<std::string> said;
    testing_support::FakeServices services_;
};

TEST_F(Recovery, ByDistanceTheCallsAndTheForcesInTheScene) {
    struct Row {
        bool sea;
        double distance;
        std::vector<std::string> calls;
        bool inScene;
    };
    // Without a visible sea nothing happens. Farther out come first the identification alone, then
    // the launch calls, and nearer in also the ships in the scene. The time is the distance at 60
    // m/s: 900000 m take 15000 s, or 04:10:00. For 2000 m that would be 33 s, but at least one
    // minute is told.
    const Row rows[] = {
        {false, 1000, {}, false},
        {true, 1800000, {"recoID"}, false},
        {true, 900000, {"recoID", "recoLaunch", "7", "A", "recoEstimate", "time 04:10:00"}, false},
        {true, 150000, {"recoID", "recoLaunch", "7", "A", "recoEstimate", "time 00:41:40"}, true},
        {true, 2000, {"recoID", "recoLaunch", "7", "A", "recoEstimate", "time 00:01:00"}, true},
    };
    for (const Row& r : rows) {
        said.clear();
        z::descentSea->visible = r.sea;
        z::carrier->visible = false;
        z::chopper->visible = false;
        // The name "7A" is spoken character by character, hence the separate "7" and "A" in the
        // expected calls.
        z::init3dRecovery("7A", r.distance);
        EXPECT_EQ(said, r.calls) << r.distance;
        EXPECT_EQ(z::carrier->visible, r.inScene) << r.distance;
        EXPECT_EQ(z::chopper->visible, r.inScene) << r.distance;
    }
    EXPECT_DOUBLE_EQ(z::carrier->position.x, 4000);
    EXPECT_DOUBLE_EQ(z::carrier->position.z, 100);
    EXPECT_DOUBLE_EQ(z::chopper->position.z, 60);
    EXPECT_DOUBLE_EQ(z::chopperOffset, 40);
    EXPECT_EQ(z::chopperStatus, "climb");
    EXPECT_FALSE(z::chopperHold) << "cleared for this recovery";
}

TEST_F(Recovery, TheHelicopterClimbsDescendsFliesInHoldsApproachesAndHovers) {
    z::init3dRecovery("7A", 2000);
    // Drops the calls made by init3dRecovery, so the indices below count from the helicopter's
    // first own call.
    said.clear();
    fly(71);
    EXPECT_EQ(z::chopperStatus, "descend");
    ASSERT_GE(said.size(), 4u);
    EXPECT_EQ(said[0], "recoID");
    EXPECT_EQ(said[1], "recoInTransit");
    EXPECT_EQ(said[2], "recoEstimate");
    // Compares the start of the text, leaving the seconds open, as they depend on the exact step
    // in which the climb ended.
    EXPECT_EQ(said[3].rfind("time 00:25:", 0), 0u) << said[3] << ": about 3090 m out, 25 minutes";

    fly(80);
    EXPECT_EQ(z::chopperStatus, "level");
    EXPECT_NEAR(z::chopperOffset, 20, 2.0);
    fly(300);
    // The flight time is generous: the helicopter stops in the first step that brings it below 300
    // m and stays there, so extra seconds change nothing.
    EXPECT_EQ(z::chopperStatus, "hold") << "waits until the capsule is down";
    EXPECT_LT(z::chopper->position.x, 300);
    EXPECT_GT(z::chopper->position.x, 296);
    // The list holds one entry although many steps ran close to the capsule: the sound loop is
    // started once, not again in each step.
    EXPECT_EQ(services_.sound.calls, std::vector<std::string>{"loop:chopperSnd"}) << "close and low: its sound";

    said.clear();
    // The change to landing is what releases the helicopter from its hold.
    tm::trajectoryState = globals::FlightPhase::landing;
    // Taken before the approach, because the helicopter sinks to about 10 m in the hover and the
    // height told would no longer match.
    const double hoverHeight = z::chopperOffset;
    fly(60);
    EXPECT_EQ(z::chopperStatus, "hover");
    EXPECT_LT(z::chopper->position.x, 2);
    EXPECT_LT(z::chopper->position.z, 2);
    // The hover call comes at the level-flight height, a little under 20 m: about 64 feet.
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[0], "recoID");
    EXPECT_EQ(said[1], "recoInTransit");
    EXPECT_EQ(said[2], "recoID");
    EXPECT_EQ(said[3], "recoHover");
    // The height is rounded to the nearest whole foot: 19.5 m are 63.98 feet and are told as 64.
    EXPECT_EQ(said[4], "number " + std::to_string(static_cast<int>(std::lround(globals::meters2Feet(hoverHeight)))));
    EXPECT_EQ(said[5], "feet");
    EXPECT_TRUE(z::chopperHold);

    // Bobbing in the hover band, with Y above the capsule.
    double low = 1e9;
    double high = -1e9;
    // Watches 100 s of hovering in single steps to catch the lowest and highest point of the
    // bobbing. The first sample must already be inside the band, so the sinking from level flight
    // has to be over by now.
    for (int i = 0; i < 400; ++i) {
        fly(0.25);
        low = std::min(low, z::chopperOffset);
        high = std::max(high, z::chopperOffset);
    }
    EXPECT_GT(low, 8.5);
    EXPECT_LT(high, 12.5);
    EXPECT_DOUBLE_EQ(z::chopper->position.y, z::chopperOffset);
    EXPECT_EQ(std::count(said.begin(), said.end(), "recoHover"), 1) << "the hover call once";
}

// Heights and distances of any size a saved mission holds are told as whole numbers within
// the 32-bit range: the largest for a larger one, never a wrapped or negative figure.
TEST_F(Recovery, HeightsAndDistancesOfAnySizeAreToldWithinTheWholeNumbers) {
    struct Row {
        bool metric;
        const char* status;
        double offset, x;
        std::string told;
    };
    // Metric heights go through say and carry no prefix, while feet go through speakNumber. In the
    // last row the climb ends and an arrival time is told: 9942:03:14 is 35791394 s, the largest
    // 32-bit number divided by 60, so the limit applies before that division.
    const Row rows[] = {
        {true, "hover", 1e100, 1, "2147483647"},
        {false, "hover", 1e100, 1, "number 2147483647"},
        {true, "hover", 5e9, 1, "2147483647"},
        {false, "climb", 700, 1e100, "time 9942:03:14"},
    };
    for (const Row& row : rows) {
        globals::enableMetric = row.metric;
        z::init3dRecovery("7A", 2000);
        // Set after init3dRecovery, which would otherwise put back its own starting status and
        // height.
        z::chopperStatus = row.status;
        z::chopperHold = false;
        z::chopperOffset = row.offset;
        said.clear();
        z::update3dRecovery(row.x, 0, 1, 0.25);
        // Searches the whole list, as other calls are spoken before and after the figure.
        EXPECT_NE(std::find(said.begin(), said.end(), row.told), said.end())
            << row.status << " offset=" << row.offset << " x=" << row.x << ": " << testing::PrintToString(said);
    }
}

TEST_F(Recovery, MetricHeightsAndNoSoundWithoutSoundEffects) {
    globals::enableMetric = true;
    globals::enableSndFx = false;
    z::init3dRecovery("7A", 2000);
    z::chopperStatus = "hover";
    // 20.4 m is told as "20", rounded to whole metres.
    z::chopperOffset = 20.4;
    said.clear();
    z::update3dRecovery(1, 0, 1, 0.25);
    // The second, identical step must add nothing: the hover call is made once. The helicopter is
    // near and low enough for its sound, so the empty sound list comes from the sound effects
    // being off.
    z::update3dRecovery(1, 0, 1, 0.25);
    EXPECT_EQ(said, (std::vector<std::string>{"recoID", "recoHover", "20", "meters"}));
    EXPECT_TRUE(services_.sound.calls.empty());
}

}  // namespace
