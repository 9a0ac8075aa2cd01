// The switch between ground scenery and the orbital view at 34,000 m, and the choice of the
// landing scenery by range and longitude.
#include <gtest/gtest.h>

#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/scenery_switch.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace {

namespace z = zno3DGlobals;
namespace tm = trajectoryMethods;

// Makes a new group on every call, so changing one layer's visible flag cannot change another's.
std::shared_ptr<scene::Group> group(bool visible) {
    auto g = std::make_shared<scene::Group>();
    g->visible = visible;
    return g;
}

class ScenerySwitch : public ::testing::Test {
protected:
    // Puts the globals in the state before launch: ground and ascent layers shown, planet and
    // descent layers hidden, fog on. The pitch rate constant starts at a nonzero value so that a
    // test can see it being set to 0.
    void SetUp() override {
        z::reset3dObjects();
        z::planet = std::make_shared<zno3dObject>();
        z::planet->visible = false;
        z::pad = group(true);
        z::ascentLand = group(true);
        z::ascentClouds = group(true);
        z::AscentCloudsCabin = group(true);
        z::descentClouds = group(false);
        z::DescentCloudsCabin = group(false);
        z::descentLand = group(false);
        z::descentSea = group(false);
        z::skyDone = false;
        z::vectorScaleFactor = 1.0;
        external().fogVisible = true;
        external().yon = 150000;
        tm::orbitalPitchRateConstant = 0.07;
        reportMethods::impact.clear();
    }
    // The phase is a global that outlives the test and that SetUp does not set, so it goes back to
    // pad here.
    void TearDown() override { tm::trajectoryState = globals::FlightPhase::pad; }
    // Returns the shared view itself, so a test can both prepare its fog and yon and read what the
    // switch made of them.
    static scene::View& external() { return z::view(z::ViewId::external); }
};

TEST_F(ScenerySwitch, TheClimbSwitchesToTheOrbitalViewJustAbove34km) {
    ASSERT_TRUE(tm::trajectoryState.setNamed("ASCENT"));  // as a restored file may spell it
    // The two calls bracket the limit: the climb needs an altitude strictly above 34000.
    z::skyUpdate(34000);
    EXPECT_FALSE(z::skyDone) << "not at 34000 m exactly";
    z::skyUpdate(34000.01);
    EXPECT_TRUE(z::skyDone);
    EXPECT_TRUE(z::planet->visible);
    EXPECT_FALSE(z::pad->visible);
    EXPECT_FALSE(z::ascentLand->visible);
    EXPECT_FALSE(z::ascentClouds->visible);
    EXPECT_DOUBLE_EQ(z::vectorScaleFactor, 0.1);
    EXPECT_FALSE(external().fogVisible);
    EXPECT_DOUBLE_EQ(external().yon, 310000);

    // Once switched, nothing more until the flag is cleared.
    z::pad->visible = true;
    // The pad is shown by hand as a telltale: a second switch would hide it again.
    z::skyUpdate(50000);
    EXPECT_TRUE(z::pad->visible);
}

// Each phase is tried on both sides of 34000 m, so neither the climb's nor the fall's switch may
// fire. The pad stays null for the abort at the end, where the switch does run and would otherwise
// hide it.
TEST_F(ScenerySwitch, OtherPhasesOnlyColourTheSkyAndAMissingPadIsTolerated) {
    z::pad.reset();
    for (const char* phase : {"orbit", "reentry", "pad", "ignition"}) {
        // value() throws on an empty optional, so a phase word that is not known fails the test
        // instead of passing unnoticed.
        tm::trajectoryState = globals::wordNamed<globals::FlightPhase>(phase).value();
        z::skyUpdate(20000);
        z::skyUpdate(50000);
        EXPECT_FALSE(z::skyDone) << phase;
    }
    // An aborted ascent switches like a normal one. This relies on skyDone still being false after
    // the loop.
    tm::trajectoryState = globals::FlightPhase::abortAscent;
    z::skyUpdate(40000);
    EXPECT_TRUE(z::skyDone);
}

TEST_F(ScenerySwitch, TheFallBelow34kmChoosesTheLandingScenery) {
    tm::trajectoryState = globals::FlightPhase::descent;
    tm::rangeval = 900000;
    tm::longitude = -75.0;
    // Sets the values the climb leaves behind, so that the checks below see the switch putting
    // them back.
    z::planet->visible = true;
    z::vectorScaleFactor = 0.1;
    external().fogVisible = false;
    // The fall needs an altitude strictly below 34000, so exactly 34000 switches in neither
    // direction.
    z::skyUpdate(34000);
    EXPECT_FALSE(z::skyDone);
    z::skyUpdate(33999.9);
    EXPECT_TRUE(z::skyDone);
    EXPECT_FALSE(z::planet->visible);
    EXPECT_TRUE(external().fogVisible);
    EXPECT_DOUBLE_EQ(external().yon, 150000);
    EXPECT_DOUBLE_EQ(z::vectorScaleFactor, 1.0);
    EXPECT_DOUBLE_EQ(tm::orbitalPitchRateConstant, 0.0);
    // The ascent clouds were shown and the descent clouds hidden by SetUp; the switch swaps them
    // for both the outside and the cabin layers.
    EXPECT_FALSE(z::ascentClouds->visible);
    EXPECT_FALSE(z::AscentCloudsCabin->visible);
    EXPECT_TRUE(z::descentClouds->visible);
    EXPECT_TRUE(z::DescentCloudsCabin->visible);
    EXPECT_TRUE(z::descentSea->visible) << "a water landing";
    EXPECT_FALSE(z::descentLand->visible);
    EXPECT_FALSE(z::ascentLand->visible);
    EXPECT_EQ(reportMethods::impact, "Atlantic Ocean");
}

TEST_F(ScenerySwitch, NearTheLaunchSiteTheLaunchAreaStays) {
    tm::trajectoryState = globals::FlightPhase::abortDescent;
    // The short range decides here, and the test sets no longitude. At the 900000 of the test
    // above, longitude chose the sea instead.
    tm::rangeval = 30000;
    // Hidden first, so the check proves that the switch shows the launch area and does not merely
    // leave it alone.
    z::ascentLand->visible = false;
    z::skyUpdate(2000);
    EXPECT_TRUE(z::ascentLand->visible);
    EXPECT_FALSE(z::descentLand->visible);
    EXPECT_FALSE(z::descentSea->visible);
    EXPECT_EQ(reportMethods::impact, "Cape Canaveral area");
}

TEST(LandingRegion, EachLongitudeFallsToExactlyOneRegion) {
    struct Row {
        double longitude;
        const char* impact;
        bool sea;
    };
    // Several rows sit close to either side of a border: -100 is still the Gulf and -100.5 is not,
    // -12.75 is sea and -12.7 Africa, 112 is sea and 112.1 Australia. The value 181 lies outside
    // the range of longitudes and gets the Cape Canaveral answer.
    const Row rows[] = {
        {-80.6, "Cape Canaveral area", false}, {-75.0, "Atlantic Ocean", true}, {-80.0, "Atlantic Ocean", true},
        {-84.0, "Cape Canaveral area", false}, {-85.0, "Gulf of Mexico", true}, {-100.0, "Gulf of Mexico", true},
        {-100.5, "Central Americas", false},   {-115.0, "Pacific Ocean", true}, {-180.0, "Pacific Ocean", true},
        {-12.75, "Atlantic Ocean", true},      {-12.7, "Continent of Africa", false},
        {36.5, "Indian Ocean", true},          {112.0, "Indian Ocean", true},  {112.1, "Continent of Australia", false},
        {152.0, "Pacific Ocean", true},        {180.0, "Pacific Ocean", true}, {181.0, "Cape Canaveral area", false},
    };
    for (const Row& r : rows) {
        const z::LandingRegion region = z::landingRegion(r.longitude);
        EXPECT_EQ(region.impact, r.impact) << r.longitude;
        EXPECT_EQ(region.sea, r.sea) << r.longitude;
    }
}

}  // namespace
