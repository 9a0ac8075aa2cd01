// The simulator's side of the tracking map (its track, the loop's position update and the
// scene the window draws) and the recorder window's channel choice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/recording/map_methods.hpp"
#include "sim/recording/recorder_choice.hpp"
#include "sim/recording/recorder_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/support/fake_services.hpp"

namespace {

namespace rec = dataRecordingMethods;
namespace g = globals;

class FakeRecorderWindows : public rec::RecorderWindows {
public:
    void showDataRecorder() override { calls.push_back("recorder"); }
    void showGraphChooser() override { calls.push_back("chooser"); }
    void closeGraphChooser() override { calls.push_back("close chooser"); }
    bool graphChooserVisible() const override { return false; }
    bool mapVisible() const override { return visible; }
    void setMapVisible(bool v) override { visible = v; }
    void mapInitialised() override { calls.push_back("mapInitialised"); }
    void redrawMap() override { calls.push_back("redraw"); }

    bool visible = false;
    std::vector<std::string> calls;
};

class MapMethodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::resetSharedState();
        rec::installRecorderWindows(&windows);
    }
    void TearDown() override {
        // Taken out first, because the global pointer would otherwise outlive the windows member
        // it points to.
        rec::installRecorderWindows(nullptr);
        g::resetSharedState();
        // The lists shrink back to one blank entry at index 0, the slot that the station tables
        // below leave unused.
        commMethods::stationID = {""};
        commMethods::stationLat = {0.0};
        commMethods::stationLon = {0.0};
        commMethods::stationOnMap = {false};
    }
    testing_support::FakeServices services;  // the lookup's static noise plays through them
    FakeRecorderWindows windows;
};

TEST_F(MapMethodsTest, InitStartsAtTheLaunchSiteAndPositionsDrawOnlyWhileShown) {
    mapMethods::mapInit();
    // Two points from the start, so there is already a pair to join before the first minute is
    // sampled.
    EXPECT_EQ(mapMethods::track().points().size(), 2u);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"mapInitialised"}));

    trajectoryMethods::latitude = 12.0;
    trajectoryMethods::longitude = -40.0;
    for (g::int32 t = -61; t <= 121; ++t) {
        g::currTime = t;
        mapMethods::mapPosition();
    }
    // -60, 0, 60 and 120; hidden, so nothing was drawn.
    EXPECT_EQ(mapMethods::track().points().size(), 6u);
    EXPECT_EQ(windows.calls.size(), 1u);

    windows.visible = true;
    // Second 122 is no whole minute, so this call redraws but adds no point: drawing depends on
    // visibility, sampling on the clock.
    g::currTime = 122;
    mapMethods::mapPosition();
    EXPECT_EQ(windows.calls.back(), "redraw");
    EXPECT_EQ(mapMethods::track().points().size(), 6u);

    // A second initialisation drops the four sampled points, going from six back to two.
    mapMethods::mapInit();
    EXPECT_EQ(mapMethods::track().points().size(), 2u);
}

TEST_F(MapMethodsTest, TheSceneHoldsTheNetworkTheZonesAndTheStationInContact) {
    g::SimulatorMode = "Orbital";
    // Index 0 is a blank placeholder that the scene leaves out, so four entries give three
    // stations and BDA moves from index 2 here to index 1 in the scene. The recovery zones shift
    // in the same way.
    commMethods::stationID = {"", "CNV", "BDA", "CYI"};
    commMethods::stationLat = {0.0, 28.5, 32.3, 27.7};
    commMethods::stationLon = {0.0, -80.6, -64.7, -15.4};
    commMethods::stationOnMap = {false, true, true, false};
    trajectoryMethods::recoID = {"", "A", "1B"};
    trajectoryMethods::recoLat = {0.0, 30.0, 20.0};
    trajectoryMethods::recoLon = {0.0, -70.0, -60.0};
    // The capsule sits exactly on BDA's coordinates, so contact with that station is not a
    // borderline case.
    trajectoryMethods::latitude = 32.3;
    trajectoryMethods::longitude = -64.7;

    g::currTime = 10;
    mapMethods::MapScene scene = mapMethods::currentScene();
    ASSERT_EQ(scene.stations.size(), 3u);
    EXPECT_EQ(scene.stations[1].id, "BDA");
    EXPECT_TRUE(scene.stations[1].onMap);
    // CYI stays in the scene with its flag off; stations off the map are dropped later, when
    // labels are placed.
    EXPECT_FALSE(scene.stations[2].onMap);
    ASSERT_EQ(scene.zones.size(), 2u);
    EXPECT_EQ(scene.zones[1].id, "1B");
    EXPECT_EQ(scene.capsule, (trackingMap::MapPoint{32.3, -64.7}));
    // The contact is an index into scene.stations, not into commMethods::stationID, where BDA is
    // number 2.
    EXPECT_EQ(scene.contactStation, 1);
    EXPECT_TRUE(scene.contactLit);
    // Just the clock moves between the two scenes, so the blink comes from the current second: lit
    // at 10, dark at 11.
    g::currTime = 11;
    EXPECT_FALSE(mapMethods::currentScene().contactLit);

    // Far from every station: nobody blinks, whatever the last serving station was.
    trajectoryMethods::latitude = -40.0;
    trajectoryMethods::longitude = 100.0;
    EXPECT_EQ(mapMethods::currentScene().contactStation, -1);

    // The sub-orbital network has no longitudes: nothing is placed on the map.
    g::SimulatorMode = "Sub-Orbital";
    // One longitude remains against four station IDs, so the scene has to be built without a
    // longitude for stations 1 to 3.
    commMethods::stationLon = {0.0};
    scene = mapMethods::currentScene();
    for (const auto& station : scene.stations) EXPECT_FALSE(station.onMap) << station.id;
}

class RecorderChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { g::resetSharedState(); }
    void TearDown() override { g::resetSharedState(); }

    // Captions come out in the order of the box table, not in the order they were switched on, so
    // the expected lists below follow the table.
    std::vector<std::string> chosen() const {
        std::vector<std::string> out;
        for (const rec::RecorderBox& box : rec::recorderBoxes()) {
            if (*box.flag) out.emplace_back(box.caption);
        }
        return out;
    }
};

TEST_F(RecorderChoiceTest, GroupsOnlySwitchOnAndDoneSetsTheMasterSwitch) {
    ASSERT_EQ(rec::recorderBoxes().size(), 31u);
    // An empty group name is refused with false and leaves the flags as they were.
    EXPECT_FALSE(rec::applyRecorderGroup(""));
    EXPECT_TRUE(chosen().empty());

    EXPECT_TRUE(rec::applyRecorderGroup("Clear All"));
    // Lower case on purpose: the group name matches whatever its capitals.
    EXPECT_TRUE(rec::applyRecorderGroup("biomedical"));
    EXPECT_EQ(chosen(), (std::vector<std::string>{"Pulse Rate", "Breath Rate", "Blood Pressure"}));
    EXPECT_TRUE(rec::applyRecorderGroup("Attitude Control System"));
    // The second group adds to the first, 3 + 3 = 6, and its captions come first because their
    // boxes stand earlier in the table.
    EXPECT_EQ(chosen(), (std::vector<std::string>{"Manual Fuel Quantity", "Automatic Fuel Quantity",
                                                  "Attitude Control Mode", "Pulse Rate", "Breath Rate",
                                                  "Blood Pressure"}));

    g::pitchDataRec = false;
    rec::applyRecorderGroup("Vehicle Dynamics");
    EXPECT_TRUE(g::pitchDataRec);
    EXPECT_TRUE(g::longitudeDataRec);
    EXPECT_FALSE(g::eventDataRec) << "Sequenced Events belongs to no group";
    // Six channels were on already and the group brings twelve more, 6 + 12 = 18.
    EXPECT_EQ(chosen().size(), 18u);

    rec::applyRecorderGroup("Set All");
    EXPECT_EQ(chosen().size(), 31u);
    EXPECT_TRUE(rec::recorderDone());
    EXPECT_TRUE(g::enableDataRecording);

    rec::applyRecorderGroup("Clear All");
    // The master switch is worked out again at each call, so finishing with no channel chosen
    // turns it back off.
    EXPECT_FALSE(rec::recorderDone());
    EXPECT_FALSE(g::enableDataRecording);

    g::eventDataRec = true;
    EXPECT_TRUE(rec::recorderDone()) << "the event log alone counts";
}

}  // namespace
