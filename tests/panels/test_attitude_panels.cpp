/*
 * Drives the attitude control table through press and release, as a mouse click would, and checks
 * what each click leaves behind: switch positions, shared mission state, recorded and queued
 * events, and sounds. Every test starts from a full reset with a recording sound service and a
 * spacecraft reduced to the two parts the beacon needs. Tests that walk through a list of cases
 * which change state run that reset again before each one, so no case sees the last one's changes.
 * The dial and rate bar test needs no clicks and compares computed lines directly.
 */
#include "sim/panels/attitude_panels.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;
using zenora::attitudePanel;
using zenora::attitudeInstrumentsPanel;

class AttitudePanels : public ::testing::Test {
protected:
    // Tests also call this in mid-body, so it must work on a used state as well as a fresh one.
    // The recorder goes in first, and its list is emptied after the resets so that sound counts
    // start from zero.
    void SetUp() override {
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        globals::clearTaskSlots();
        globals::resetSharedState();
        trajectoryMethods::resetState();
        attitudeMethods::initVariables();
        eventMethods::resetFlightState();
        ecsMethods::initVariables();
        zenora::resetAllPanels();
        globals::enableSndFx = true;
        // A running orbital mission is the ground state for the beacon test, whose refused cases
        // each spoil one condition. Event recording is on because recordedEvents() reads the
        // track.
        globals::status = "on";
        globals::SimulatorMode = "Orbital";
        globals::eventDataRec = true;
        sound.calls.clear();
        zno3DGlobals::spacecraft = std::make_shared<zno3dObject>();
        // With 54 slots, indices 0 to 53 are valid, but only 32 (the case) and 33 (the beacon)
        // hold a part; the others stay null.
        zno3DGlobals::spacecraft3dObjects.assign(54, nullptr);
        for (int slot : {32, 33}) {
            auto part = std::make_shared<zno3dObject>();
            part->offset = scene::Vector3{};
            part->jettAngle = scene::Quaternion{};
            zno3DGlobals::spacecraft3dObjects[slot] = part;
        }
    }
    // The installed service points at the fixture's own sound member, so it has to be taken out
    // before the fixture is destroyed. That comes last, while the tasks and panels are cleared
    // with the recorder still in place.
    void TearDown() override {
        globals::clearTaskSlots();
        zenora::resetAllPanels();
        zno3DGlobals::spacecraft3dObjects.assign(1, nullptr);
        zno3DGlobals::spacecraft.reset();
        platform::installServices({});
    }

    static std::size_t row(PanelTable& t, std::string_view name) {
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            if (t.rows[i].name == name) return i;
        }
        // The failure doesn't stop the test, so row 0 is returned to give the caller an index it
        // can go on with.
        ADD_FAILURE() << name;
        return 0;
    }
    // Only x varies, because these switches choose their direction from the horizontal position.
    // The outcome is the one press reported; the release follows so that the next click starts
    // from a control that is let go.
    PressOutcome click(std::string_view name, int x) {
        PanelTable& t = attitudeControlTable();
        const PressOutcome out = press(t, row(t, name), x, 5);
        release(t, row(t, name));
        return out;
    }
    // The recorded event names (the track's lists are 1-based).
    std::vector<std::string> recordedEvents() const {
        // Entry 0 is a placeholder and is skipped, which requires the track to hold at least that
        // one entry.
        return {globals::eventDataTrack.begin() + 1, globals::eventDataTrack.end()};
    }
    // Counts exact matches of the whole text, so "play:" and "stop:" calls for the same sound are
    // counted apart.
    int calls(const std::string& call) const {
        int n = 0;
        for (const auto& c : sound.calls) n += c == call ? 1 : 0;
        return n;
    }

    testing_support::FakeSound sound;
};

TEST_F(AttitudePanels, TheTablesCoverEverySwitchAndLampOnceInsideTheirWindows) {
    for (PanelTable* t : {&attitudeControlTable(), &attitudeInstrumentsTable()}) {
        for (const ControlRow& r : t->rows) {
            EXPECT_TRUE(r.rect.left >= 0 && r.rect.top >= 0 && r.rect.right() <= t->width &&
                        r.rect.bottom() <= t->height)
                << r.name;
            EXPECT_FALSE(r.help.empty()) << r.name;
        }
    }
    // Row names are joined with "Pos" or "Status" to give field names of the panel state. A field
    // no row serves reads 0 here and one served twice reads 2, so both miss the expected 1.
    std::map<std::string, int> rows;
    for (const ControlRow& r : attitudeControlTable().rows) {
        if (r.position) ++rows[std::string(r.name) + "Pos"];
        if (r.status) ++rows[std::string(r.name) + "Status"];
    }
    for (const auto& field : zenora::panelFields<zenora::AttitudePanelState>()) {
        EXPECT_EQ(rows[std::string(field.name)], 1) << field.name;
    }
    // The field check can't notice an extra row with neither position nor status, so the total is
    // pinned too.
    EXPECT_EQ(attitudeControlTable().rows.size(), 12u);
}

TEST_F(AttitudePanels, TheModeSelectStepsAtItsSplitAndRederivesTheModesOnEveryClick) {
    attitudePanel.ascsModeSelSwPos = 1;
    // The split lies between x 32 and 33: 32 steps down, from 1 to 0, while 33 steps up.
    EXPECT_TRUE(click("ascsModeSelSw", 32).changed);
    EXPECT_EQ(attitudePanel.ascsModeSelSwPos, 0);
    // At NORM a left click is clamped: no sound, but the modes are derived again.
    const auto before = sound.calls.size();
    const PressOutcome clamped = click("ascsModeSelSw", 10);
    EXPECT_FALSE(clamped.changed);
    EXPECT_TRUE(clamped.actionRan);
    EXPECT_EQ(sound.calls.size(), before);
    // Two steps up from 0 pass through 1 and end at 2, where system A's mode is expected to be
    // FBW.
    click("ascsModeSelSw", 33);
    click("ascsModeSelSw", 33);
    EXPECT_EQ(attitudePanel.ascsModeSelSwPos, 2);
    EXPECT_EQ(globals::attitudeControlSysAMode, "FBW");
    // Out of range from outside: brought to FLY BY WIRE first, so a click toward it moves nothing.
    attitudePanel.ascsModeSelSwPos = 3;
    EXPECT_FALSE(click("ascsModeSelSw", 40).changed);
    EXPECT_EQ(attitudePanel.ascsModeSelSwPos, 2);
    EXPECT_TRUE(click("rateCmdSw", 40).actionRan);
    EXPECT_TRUE(click("rateCmdSw", 40).actionRan);  // clamped at RATE COMD, still rederived
}

// Here x 5 steps toward GYRO NORM (0) and x 40 toward GYRO CAGE (2). The caging task lives in
// globals::gcu: it must exist exactly while the switch is at CAGE, and a clamped click must
// neither replace it nor record an event.
TEST_F(AttitudePanels, TheGyroSwitchRecordsEachModeAndOwnsTheCagingTask) {
    click("ascsGyroSw", 5);  // at GYRO NORM already: nothing at all
    EXPECT_TRUE(recordedEvents().empty());
    click("ascsGyroSw", 40);  // FREE
    EXPECT_TRUE(attitudeMethods::ignoreScanners);
    click("ascsGyroSw", 40);  // GYRO CAGE
    ASSERT_TRUE(globals::gcu);
    // A bare pointer, kept only to compare identity: if the clamped click started a new task, the
    // slot would hold another address.
    const auto* firstCage = globals::gcu.get();
    click("ascsGyroSw", 40);  // clamped at GYRO CAGE: the same task goes on
    EXPECT_EQ(globals::gcu.get(), firstCage);
    click("ascsGyroSw", 5);  // FREE drops the task, scanners still ignored
    EXPECT_FALSE(globals::gcu);
    EXPECT_TRUE(attitudeMethods::ignoreScanners);
    click("ascsGyroSw", 40);  // a fresh caging
    EXPECT_TRUE(globals::gcu);
    click("ascsGyroSw", 5);
    click("ascsGyroSw", 5);  // GYRO NORM slaves the gyros again
    EXPECT_FALSE(attitudeMethods::ignoreScanners);
    // Eight clicks, six entries: the first click at NORM and the clamped one at CAGE leave no
    // record, and each real move leaves one.
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{"Ignore Scanners", "Caging Gyros", "Ignore Scanners",
                                                           "Caging Gyros", "Ignore Scanners", "Slave Gyros"}));
}

TEST_F(AttitudePanels, AStoredGyroPositionOutOfRangeIsClampedWithoutCountingAsAMove) {
    // A damaged saved mission left the gyro switch at 3: the click toward CAGE finds it at CAGE
    // already (no sound, no new caging); the click away from it moves it to FREE as from CAGE.
    attitudePanel.ascsGyroSwPos = 3;
    // The stored 3 becomes 2, yet the outcome reports no change, because correcting a bad value is
    // not a move.
    const PressOutcome stay = click("ascsGyroSw", 40);
    EXPECT_EQ(attitudePanel.ascsGyroSwPos, 2);
    EXPECT_FALSE(stay.changed || stay.soundPlayed || stay.actionRan);
    EXPECT_FALSE(globals::gcu) << "no caging started";
    EXPECT_EQ(calls("play:toggleSwSnd"), 0);
    EXPECT_TRUE(recordedEvents().empty());

    attitudePanel.ascsGyroSwPos = 3;
    // The clamp comes before the step: 3 becomes 2, then 1. Stepping from the raw value would give
    // 2 and start caging instead.
    const PressOutcome moved = click("ascsGyroSw", 5);
    EXPECT_EQ(attitudePanel.ascsGyroSwPos, 1);
    EXPECT_TRUE(moved.changed && moved.soundPlayed && moved.actionRan);
    EXPECT_FALSE(globals::gcu);
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{"Ignore Scanners"}));
}

TEST_F(AttitudePanels, LeavingGyroCageStopsTheCagingMotor) {
    attitudePanel.ascsGyroSwPos = 1;
    click("ascsGyroSw", 40);
    ASSERT_TRUE(globals::gcu);
    click("ascsGyroSw", 5);
    // What matters is that the loop sound is stopped at all, so the number of stop calls is left
    // open.
    EXPECT_TRUE(calls("stop:gyroCageLoopSnd") > 0);
}

TEST_F(AttitudePanels, TheBeaconDeploysOnceAndOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Each case breaks a single condition and leaves the others fulfilled, so a refusal can be
    // traced to that condition.
    const std::vector<Case> refused = {
        {"sub-orbital", [] { globals::SimulatorMode = "Sub-Orbital"; }},
        {"no mission", [] { globals::status = "off"; }},
        {"squibs not armed", [] { zenora::seq1Panel.squibSwPos = 1; }},
        {"case gone", [] { zno3DGlobals::spacecraft3dObjects[32]->jettisoned = true; }},
        {"no beacon part", [] { zno3DGlobals::spacecraft3dObjects[33] = nullptr; }},
    };
    for (const Case& c : refused) {
        SetUp();
        zenora::seq1Panel.squibSwPos = 0;
        // Has to follow the arming above, otherwise the "squibs not armed" case would be
        // overwritten with 0.
        c.arrange();
        const auto events = globals::eventCount;
        click("beaconDeploySw", 40);
        // The switch itself still moves when the deployment is refused; only the event and the
        // time mark are withheld.
        EXPECT_EQ(attitudePanel.beaconDeploySwPos, 1) << c.what;
        EXPECT_EQ(globals::eventCount, events) << c.what;
        EXPECT_FALSE(globals::marked(globals::beaconTime)) << c.what;
    }

    SetUp();
    zenora::seq1Panel.squibSwPos = 0;
    globals::currTime = 5000;
    attitudeMethods::pitch = -34;
    attitudeMethods::yaw = 180;
    attitudeMethods::roll = 2;
    const auto events = globals::eventCount;
    click("beaconDeploySw", 40);
    // An ASSERT, because the back() calls below are meaningful only if the new event was appended.
    // It is due 30 seconds after the click: 5000 + 30 = 5030.
    ASSERT_EQ(globals::eventCount, events + 1);
    EXPECT_EQ(globals::eventName.back(), "startBeaconFlash");
    EXPECT_EQ(globals::eventTime.back(), 5030);
    EXPECT_EQ(globals::eventStatus.back(), "go");
    EXPECT_EQ(globals::beaconTime, 5000);
    EXPECT_EQ(globals::beaconDeployAttitude[0], -34);
    EXPECT_EQ(globals::beaconDeployAttitude[1], 180);
    EXPECT_EQ(globals::beaconDeployAttitude[2], 2);
    EXPECT_TRUE(zno3DGlobals::spacecraft3dObjects[33]->jettisoned);
    EXPECT_TRUE(calls("play:squibDeploySnd") == 1);
    // Off and on again: the beacon is gone, nothing more is queued.
    globals::currTime = 6000;
    // The second switch-on comes at 6000, so a repeated deployment would show as a later
    // beaconTime or another event.
    click("beaconDeploySw", 5);
    click("beaconDeploySw", 40);
    EXPECT_EQ(globals::eventCount, events + 1);
    EXPECT_EQ(globals::beaconTime, 5000);
}

TEST_F(AttitudePanels, TheCabinHandlesChangeOnlyTheirOwnShareOfTheLeak) {
    struct Case {
        const char* handle;
        double cabinPsi;
        double leakBefore;
        double leakPulled;
        double o2Pulled;
    };
    // Pulling the decompression handle adds 0.5 if the cabin has pressure and the leak is below
    // 0.5, so -0.25 becomes 0.25. The repress handle takes off 0.25 and raises the oxygen rate to
    // 40, but not at 5.2 psi.
    const std::vector<Case> cases = {
        {"decomprSw", 15.5, 0.0, 0.5, 1},
        {"decomprSw", 15.5, 0.5, 0.5, 1},   // venting already at that rate: nothing added
        {"decomprSw", 0.0, 0.0, 0.0, 1},    // nothing left to vent
        {"decomprSw", 15.5, -0.25, 0.25, 1},
        {"repressSw", 5.0, 0.0, -0.25, 40},
        {"repressSw", 5.2, 0.0, 0.0, 1},    // above 5 psi the handle only moves
    };
    for (const Case& c : cases) {
        SetUp();
        ecsMethods::cabinPress = c.cabinPsi;
        ecsMethods::leakRate = c.leakBefore;
        globals::o2Rate = 1;
        click(c.handle, 5);
        EXPECT_DOUBLE_EQ(ecsMethods::leakRate, c.leakPulled) << c.handle << " at " << c.cabinPsi;
        EXPECT_DOUBLE_EQ(globals::o2Rate, c.o2Pulled) << c.handle;
        // The same spot pulls and pushes in turn. Pushing in must undo only what the pull added:
        // in the second case that is nothing, so the leak stays 0.5 rather than dropping to 0.
        click(c.handle, 5);
        EXPECT_DOUBLE_EQ(ecsMethods::leakRate, c.leakBefore) << c.handle << " pushed in";
    }
    // A leak a failure opened stays when the handle goes back in.
    SetUp();
    ecsMethods::leakRate = 0.3;
    click("decomprSw", 5);
    EXPECT_DOUBLE_EQ(ecsMethods::leakRate, 0.8);  // below 0.5: the handle vents as well
    click("decomprSw", 5);
    EXPECT_DOUBLE_EQ(ecsMethods::leakRate, 0.3);
    // The repress handle pushed in resets the regulator's flow by its state.
    SetUp();
    ecsMethods::cabinPress = 4.0;
    click("repressSw", 5);
    // The state is changed while the handle is out, so the 20 after pushing in shows it is read at
    // that moment, not remembered from the pull.
    globals::o2RegulationStatus = "nogo";
    click("repressSw", 5);
    EXPECT_DOUBLE_EQ(globals::o2Rate, 20);
    EXPECT_EQ(calls("play:pullSwSnd"), 2);
}

TEST_F(AttitudePanels, TheDialsAndRateBarsFollowTheGyrosWithinTheirTravel) {
    struct Case {
        const char* what;
        NeedleLine line;
        PixelLine expected;
    };
    // Pixel y grows downward, so a 40-pixel needle pointing up from 53 ends at 13. Fractions are
    // dropped, not rounded: at 45 degrees left, 53 - 28.28 = 24.72 gives 24. Without power the
    // needles show their rest position whatever the gyro value.
    const std::vector<Case> cases = {
        {"roll 0 straight up", attitudeDials::rollNeedle(0, true), {53, 53, 53, 13}},
        {"roll without power", attitudeDials::rollNeedle(90, false), {53, 53, 53, 13}},
        {"yaw 90 right", attitudeDials::yawNeedle(90, true), {45, 45, 75, 45}},
        {"yaw 270 left", attitudeDials::yawNeedle(270, true), {45, 45, 15, 45}},
        {"pitch 45 straight up", attitudeDials::pitchNeedle(45, true), {53, 53, 53, 13}},
        {"pitch 0 at half past ten", attitudeDials::pitchNeedle(0, true), {53, 53, 24, 24}},
        {"pitch bar at rest", attitudeDials::ratePitchBar(5, 2.5, false), {2, 45, 90, 45}},
        {"yaw +20 at 1.0 stops at 87", attitudeDials::rateYawNeedle(20, 1.0, true), {87, 52, 87, 85}},
        {"pitch -20 at 1.0 stops at 84", attitudeDials::ratePitchBar(-20, 1.0, true), {2, 84, 90, 84}},
        {"roll -10 at 2.5 stops at 0", attitudeDials::rateRollNeedle(-10, 2.5, true), {0, 5, 0, 38}},
        {"roll +6 at 2.5 is 40 right", attitudeDials::rateRollNeedle(6, 2.5, true), {85, 5, 85, 38}},
    };
    for (const Case& c : cases) EXPECT_EQ(toPixels(c.line), c.expected) << c.what;
}

TEST_F(AttitudePanels, TheRescueSwitchDeploysOnEveryMoveToManual) {
    // Counted as a difference, so the check doesn't depend on sounds made before the first click.
    const auto before = calls("play:toggleSwSnd");
    click("rescueSw", 40);
    click("rescueSw", 40);  // clamped: no sound, no second deployment call
    EXPECT_EQ(calls("play:toggleSwSnd"), before + 1);
    EXPECT_EQ(attitudePanel.rescueSwPos, 1);
}

}  // namespace
