/*
 * Drives the second sequence panel through its control table and checks what each click stores,
 * plays, paints and sets off in the flight. Events write to shared globals and also to other
 * panels, so the fixture resets them all around each case and installs a fake sound service and a
 * recorder of lamp repaints. Cases first set the conditions an event needs, such as an armed squib
 * bus, battery status, flight phase or clock, then click and look for the event's mark. The light
 * test is followed through its button position and its task together, and the altimeter through
 * the needle's end points.
 */
#include "sim/panels/sequence2_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/services/services.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/sequence2_dials.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/init.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace zenora::panels;
using globals::PanelWindow;
using zenora::seq2Panel;

// Records which panels were asked to repaint their lamps.
class LampRecorder : public globals::PanelWindowHost {
public:
    // The host has to answer every window call, but these cases need only lamp repaints, so
    // windows report hidden at 0, 0 and the setters do nothing.
    bool isVisible(PanelWindow) const override { return false; }
    std::int32_t top(PanelWindow) const override { return 0; }
    std::int32_t left(PanelWindow) const override { return 0; }
    void setVisible(PanelWindow, bool) override {}
    void setTop(PanelWindow, std::int32_t) override {}
    void setLeft(PanelWindow, std::int32_t) override {}
    void refresh(PanelWindow) override {}
    void updatePanel(PanelWindow) override {}
    // Names are kept in call order and repeats are kept too, so a case can check the exact
    // sequence of repaints.
    void updateIndicators(PanelWindow panel) override { repainted.push_back(std::string(globals::panelWindowName(panel))); }
    void setDragOrigin(PanelWindow, std::int32_t, std::int32_t) override {}

    std::vector<std::string> repainted;
};

class Sequence2Panel : public ::testing::Test {
protected:
    void SetUp() override {
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        // The recorder is a fixture member, so TearDown has to install empty hosts before it is
        // destroyed.
        globals::installHelperHosts({nullptr, &lamps, nullptr, {}});
        globals::clearTaskSlots();
        // A light test left over from another case would override the stored status of the lamps,
        // so it is dropped explicitly.
        globals::ltu.reset();
        globals::resetSharedState();
        trajectoryMethods::resetState();
        attitudeMethods::initVariables();
        eventMethods::resetFlightState();
        zenora::resetAllPanels();
        globals::enableSndFx = true;
        globals::status = "on";
        // Lamps show their status and the light test starts only with main DC power, so cases
        // begin powered and take it away where needed.
        globals::dcStatus = "go";
    }
    void TearDown() override {
        globals::clearTaskSlots();
        globals::ltu.reset();
        zenora::resetAllPanels();
        globals::installHelperHosts({});
        platform::installServices({});
    }

    static std::size_t row(std::string_view name) { return panel_testing::rowIndex(seq2Table(), name); }
    static void click(std::string_view name, int x = 5, int y = 5) { panel_testing::click(seq2Table(), name, x, y); }
    // Armed squib bus, isolated battery up, tower gone, under the drogue's altitude.
    void readyForDescent() {
        // Position 0 of the squib switch on the first sequence panel is the armed one.
        zenora::seq1Panel.squibSwPos = 0;
        globals::isolStatus = "go";
        globals::jettTowerTime = 150;
        trajectoryMethods::trajectoryState = globals::FlightPhase::descent;
        // Altitude is held in metres; by the altimeter's conversion 6000 m is 19,680 ft.
        trajectoryMethods::altitude = 6000;
    }
    std::size_t played(const std::string& name) const {
        // Matches the whole entry, so other sounds played by the same event do not disturb the
        // count.
        return static_cast<std::size_t>(std::count(sound.calls.begin(), sound.calls.end(), "play:" + name));
    }

    testing_support::FakeSound sound;
    LampRecorder lamps;
};

TEST_F(Sequence2Panel, TheTableHoldsTheTwentyThreeControlsInOrderAndEveryPropertyOnce) {
    const PanelTable& t = seq2Table();
    EXPECT_EQ(t.width, kSeq2Width);
    EXPECT_EQ(t.height, kSeq2Height);
    EXPECT_EQ(t.backdrop, "seq2PanelPict");
    const std::vector<std::string_view> order = {
        "landingBagSw", "rateIndSw",    "landingBagInd", "mainInd",      "o5GInd",       "jettRetroInd",
        "reserveSw",    "mainSw",       "jettRetroSw",   "o5GSw",        "liteTestSw",   "altitudeGauge",
        "pitchSw",      "yawSw",        "rollSw",        "manualSw",     "DroguePlate",  "SnorkelPlate",
        "ReservePlate", "drogueSw",     "retractScopeSw", "retractScopeInd", "snorkelSw"};
    ASSERT_EQ(t.rows.size(), order.size());
    // Counting by member address and not by name is needed because some rows, such as o5GSw, are
    // bound to a member with a different name.
    std::map<const void*, int> rowsPerMember;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const ControlRow& r = t.rows[i];
        EXPECT_EQ(r.name, order[i]);
        EXPECT_TRUE(r.rect.left >= 0 && r.rect.top >= 0 && r.rect.right() <= t.width && r.rect.bottom() <= t.height)
            << r.name;
        // Plates are pure pictures: they carry no help text but must have a picture, while all
        // other rows need help text.
        const bool plate = r.type == RowType::view;
        EXPECT_EQ(r.help.empty(), plate) << r.name;
        if (plate) {
            EXPECT_FALSE(r.pictures[0].empty()) << r.name;
        }
        if (r.position) ++rowsPerMember[r.position];
        if (r.status) ++rowsPerMember[r.status];
    }
    for (const zenora::PanelProperty& property : zenora::allPanelProperties()) {
        if (property.panel != "seq2Panel") continue;
        // The properties hold pointers to different types; turning each into a plain address lets
        // it be looked up among the rows' pointers.
        const void* member = std::visit([](auto* p) -> const void* { return p; }, property.value);
        // A property missing from the table reads as 0 and one bound to two rows as 2.
        EXPECT_EQ(rowsPerMember[member], 1) << property.name;
    }
    // The two buttons whose counts are named apart.
    EXPECT_EQ(t.rows[row("jettRetroSw")].position, &seq2Panel.retroJettSwPos);
    EXPECT_EQ(t.rows[row("o5GSw")].position, &seq2Panel.ascs05GSwPos);
}

TEST_F(Sequence2Panel, RingsPullOnceAndRepaintWithTheirNeighbours) {
    const PanelTable& t = seq2Table();
    // Each ring's pull repaints its neighbour with it: the rings overlap, and every row that
    // meets the repainted area is painted again in table order.
    const std::map<std::string_view, std::string_view> neighbour = {
        {"snorkelSw", "mainSw"}, {"mainSw", "reserveSw"}, {"reserveSw", "mainSw"}};
    for (const auto& [ring, next] : neighbour) {
        EXPECT_TRUE(t.rows[row(ring)].rect.intersects(t.rows[row(next)].rect)) << ring;
    }
    // The outer two rings do not touch, which is why mainSw is the neighbour of both.
    EXPECT_FALSE(t.rows[row("snorkelSw")].rect.intersects(t.rows[row("reserveSw")].rect));
    // The topmost ring takes a click in the shared rows: snorkel over main, main over reserve.
    EXPECT_EQ(t.switchAt(180, 213), row("snorkelSw"));
    // Later rows lie on top: reserveSw comes before mainSw in the table and snorkelSw after it. At
    // y 272 main still covers reserve, and four pixels lower it no longer does.
    EXPECT_EQ(t.switchAt(180, 272), row("mainSw"));
    EXPECT_EQ(t.switchAt(180, 276), row("reserveSw"));

    // No mission running: the ring is pulled with its sound, the event does nothing, and a
    // second pull neither sounds nor retries.
    globals::status = "off";
    // All other conditions for the parachute are met here, so the stopped mission alone explains
    // why nothing deploys.
    readyForDescent();
    click("mainSw");
    EXPECT_EQ(seq2Panel.mainSwPos, 1);
    EXPECT_EQ(played("pullSwSnd"), 1u);
    EXPECT_FALSE(globals::marked(globals::mainTime));
    EXPECT_EQ(switchPicture(t, row("mainSw")), "ringSwOut");
    // The ring is already at its pulled end, so starting the mission and clicking again must not
    // deploy late.
    globals::status = "on";
    click("mainSw");
    EXPECT_EQ(seq2Panel.mainSwPos, 1);
    EXPECT_EQ(played("pullSwSnd"), 1u);
    EXPECT_FALSE(globals::marked(globals::mainTime));

    // A position only another writer stores: no picture; a click brings it to the pulled end
    // without counting as a pull, so it neither pulls nor sounds.
    seq2Panel.reserveSwPos = 5;
    // An empty picture name means there is nothing to draw for that position.
    EXPECT_EQ(switchPicture(t, row("reserveSw")), "");
    click("reserveSw");
    EXPECT_EQ(seq2Panel.reserveSwPos, 1);
    EXPECT_EQ(played("pullSwSnd"), 1u);
    EXPECT_FALSE(globals::marked(globals::reserveTime));
}

TEST_F(Sequence2Panel, RingsAndTheDrogueButtonDeployInDescent) {
    readyForDescent();
    globals::currTime = 600;
    // Three presses check two separate things: the button's counter follows each press, while the
    // event acts on the first alone.
    click("drogueSw");
    click("drogueSw");
    click("drogueSw");
    EXPECT_EQ(seq2Panel.drogueSwPos, 3);
    EXPECT_EQ(globals::drogueTime, 600);
    EXPECT_TRUE(globals::drogueDeployOkay);
    // The clock stands at 600 for all three presses, so the stored time cannot reveal a repeat;
    // the single squib sound does.
    EXPECT_EQ(played("squibLongSnd"), 1u);  // the event acts once; the button makes no sound

    globals::currTime = 620;
    click("mainSw");
    EXPECT_EQ(globals::mainTime, 620);
    // One pull sets two lamps, MAIN and LANDING BAG, both red at this moment.
    EXPECT_EQ(seq2Panel.mainIndStatus, "red");
    EXPECT_EQ(seq2Panel.landingBagIndStatus, "red");

    click("reserveSw");
    EXPECT_EQ(seq2Panel.reserveSwPos, 1);
    EXPECT_EQ(globals::reserveTime, 620);

    globals::currTime = 630;
    click("snorkelSw");
    EXPECT_EQ(globals::snorkelTime, 630);
    // The snorkel reaches into another panel: it moves the emergency oxygen switch and turns its
    // status on, as well as storing its own time.
    EXPECT_EQ(zenora::warningLightsPanel.emergO2SwPos, 1);
    EXPECT_EQ(zenora::warningLightsPanel.o2EmerStatus, "on");
}

TEST_F(Sequence2Panel, TheLandingBagSwitchDeploysOnEveryEntryIntoMan) {
    // A row gives the starting position, the click's x and the results expected. From 1, x 33
    // steps to 2, sounds and deploys; from 2 the same click has nowhere to go, so it neither
    // sounds nor deploys again.
    struct Case {
        std::int32_t from;
        int x;
        std::int32_t to;
        bool sounds;
        bool deploys;
    };
    // x 32 steps toward AUTO, x 33 toward MAN; y plays no part.
    const Case cases[] = {
        {0, 32, 0, false, false}, {0, 33, 1, true, false},  {1, 32, 0, true, false},
        {1, 33, 2, true, true},   {2, 33, 2, false, false}, {2, 32, 1, true, false},
    };
    // With the bus armed and the battery up throughout, whether the bag deploys depends on the
    // switch movement alone.
    zenora::seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    for (const Case& c : cases) {
        sound.calls.clear();
        // The time must be unmarked for each row, or a deployment from an earlier row would pass
        // for a new one.
        globals::landingBagTime = globals::kNotYet;
        globals::currTime = 900;
        seq2Panel.landingBagSwPos = c.from;
        click("landingBagSw", c.x, 20);
        EXPECT_EQ(seq2Panel.landingBagSwPos, c.to) << c.from << " x " << c.x;
        EXPECT_EQ(played("toggleSwSnd"), c.sounds ? 1u : 0u) << c.from << " x " << c.x;
        EXPECT_EQ(globals::marked(globals::landingBagTime), c.deploys) << c.from << " x " << c.x;
        // The picture's last digit follows the position: position 2 shows Sw32.
        EXPECT_EQ(switchPicture(seq2Table(), row("landingBagSw")),
                  (std::array<std::string_view, 3>{"Sw30", "Sw31", "Sw32"}[static_cast<std::size_t>(c.to)]));
    }
    // The green light comes from the row that deployed; the later step back from 2 to 1 does not
    // clear it.
    EXPECT_EQ(seq2Panel.landingBagIndStatus, "green");

    // In silence the switch moves and deploys all the same.
    globals::enableSndFx = false;
    // Entries left by the table above would make the final check for silence fail.
    sound.calls.clear();
    globals::landingBagTime = globals::kNotYet;
    seq2Panel.landingBagSwPos = 1;
    click("landingBagSw", 40);
    EXPECT_EQ(seq2Panel.landingBagSwPos, 2);
    EXPECT_TRUE(globals::marked(globals::landingBagTime));
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(Sequence2Panel, RateIndicatorScaleByPositionAndTheRoll) {
    // A reference, so each check below reads the current value on the attitude instruments panel,
    // which this switch changes from afar.
    auto& scale = zenora::attitudeInstrumentsPanel.rateGaugeScale;
    click("rateIndSw", 32);  // AUTO already: nothing
    EXPECT_DOUBLE_EQ(scale, 2.5);
    EXPECT_EQ(played("toggleSwSnd"), 0u);
    click("rateIndSw", 33);
    // The larger scale 2.5 belongs to AUTO before the roll, and position 1 selects 1.0.
    EXPECT_EQ(seq2Panel.rateIndSwPos, 1);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    click("rateIndSw", 0);
    EXPECT_DOUBLE_EQ(scale, 2.5);
    // Any marked time counts as the roll having happened; AUTO must then no longer bring back 2.5.
    globals::ascs05gTime = 700;
    click("rateIndSw", 50);
    click("rateIndSw", 0);
    EXPECT_DOUBLE_EQ(scale, 1.0);  // after the roll AUTO is the re-entry scale too
    // Four of the five clicks moved the switch: x 33, 0, 50 and 0. The first found it at AUTO
    // already and stayed silent.
    EXPECT_EQ(played("toggleSwSnd"), 4u);
}

TEST_F(Sequence2Panel, ThePeriscopeSwitchCallsThePeriscopeOnlyWhenItMoves) {
    globals::retractScopeStatus = "nogo";  // every call the event acts on lights RETRACT SCOPE red
    // The switch is already on this side, so the lamp must stay dark; a red light would reveal a
    // call.
    click("retractScopeSw", 10);
    EXPECT_EQ(seq2Panel.retractScopeIndStatus, "off");
    click("retractScopeSw", 40);
    EXPECT_EQ(seq2Panel.retractScopeSwPos, 1);
    EXPECT_EQ(seq2Panel.retractScopeIndStatus, "red");
    // Putting the lamp out by hand means that a later red can come only from a new call.
    seq2Panel.retractScopeIndStatus = "off";
    click("retractScopeSw", 40);
    EXPECT_EQ(seq2Panel.retractScopeIndStatus, "off");
    // Turning sound off must not suppress the periscope call along with the click.
    globals::enableSndFx = false;
    click("retractScopeSw", 0);
    EXPECT_EQ(seq2Panel.retractScopeSwPos, 0);
    EXPECT_EQ(seq2Panel.retractScopeIndStatus, "red");
}

TEST_F(Sequence2Panel, AxisHandlesStopTheirJetsWhenPulledDuringAMission) {
    globals::sysAStatus = "go";
    globals::autoFuelQuan = 10;
    // Both axes are thrusting, in opposite directions, so it shows when a handle stops the wrong
    // jet.
    attitudeMethods::pitchThrust = 6;
    attitudeMethods::yawThrust = -6;
    // Without a mission the handle still moves in and out, but the thrust of 6 is left as it was.
    globals::status = "off";
    click("pitchSw");
    EXPECT_EQ(seq2Panel.pitchSwPos, 1);
    EXPECT_EQ(attitudeMethods::pitchThrust, 6) << "no mission running: nothing called";
    click("pitchSw");
    EXPECT_EQ(seq2Panel.pitchSwPos, 0);
    // A paused mission counts as running for the handles: pulling one cuts its own axis and leaves
    // the other.
    globals::status = "pause";
    click("pitchSw");
    EXPECT_EQ(attitudeMethods::pitchThrust, 0);
    EXPECT_EQ(attitudeMethods::yawThrust, -6);
    click("yawSw");
    EXPECT_EQ(attitudeMethods::yawThrust, 0);
    EXPECT_EQ(switchPicture(seq2Table(), row("yawSw")), "yawSwOut");
    // Pushed in: nothing called; every click sounds.
    attitudeMethods::yawThrust = 6;
    // Thrust is set again first, so that a call made on pushing the handle in would show as 0.
    click("yawSw");
    EXPECT_EQ(attitudeMethods::yawThrust, 6);
    EXPECT_EQ(switchPicture(seq2Table(), row("yawSw")), "yawSwIn");
    // Three clicks on pitch and two on yaw, each with its sound, including those made while no
    // mission was running.
    EXPECT_EQ(played("pullSwSnd"), 5u);
    // A stored position out of range goes to 0 with the sound and calls nothing.
    seq2Panel.rollSwPos = 3;
    EXPECT_EQ(switchPicture(seq2Table(), row("rollSw")), "");
    click("rollSw");
    EXPECT_EQ(seq2Panel.rollSwPos, 0);
    EXPECT_EQ(played("pullSwSnd"), 6u);
}

TEST_F(Sequence2Panel, TheManualHandleChoosesSystemBOnEveryClick) {
    // With this switch at 1 the pushed-in handle selects rate control, and pulling the handle
    // overrides it with MP.
    zenora::attitudePanel.rateCmdSwPos = 1;
    click("manualSw");
    EXPECT_EQ(globals::attitudeControlSysBMode, "MP");
    click("manualSw");
    EXPECT_EQ(globals::attitudeControlSysBMode, "RSCS-Rate Control");
    // Once the .05 G time is marked, the pushed-in handle gives re-entry damping in place of rate
    // control.
    globals::ascs05gTime = 800;
    seq2Panel.manualSwPos = 7;  // out of range: pushed in by the click, modes chosen again
    click("manualSw");
    EXPECT_EQ(seq2Panel.manualSwPos, 0);
    EXPECT_EQ(globals::attitudeControlSysBMode, "RSCS-Reentry Rate Damping");
}

TEST_F(Sequence2Panel, JettRetroCountsOnlyWithTheSquibBusArmed) {
    seq2Panel.jettRetroIndStatus = "off";
    // With the bus off the press leaves no trace: neither the counter nor the jettison time
    // changes.
    click("jettRetroSw");
    EXPECT_EQ(seq2Panel.retroJettSwPos, 0);
    EXPECT_FALSE(globals::marked(globals::retroJettTime));

    zenora::seq1Panel.squibSwPos = 0;
    globals::isolStatus = "go";
    globals::currTime = 16500;
    // The later presses are still counted, though the pack has already gone.
    click("jettRetroSw");
    click("jettRetroSw");
    click("jettRetroSw");
    EXPECT_EQ(seq2Panel.retroJettSwPos, 3);
    // The count stands in for the automatic jettison switch (left at OFF): the pack goes once.
    EXPECT_EQ(zenora::seq1Panel.autoRetroJettSwPos, 1);
    EXPECT_EQ(globals::retroJettTime, 16500);
    EXPECT_EQ(seq2Panel.jettRetroIndStatus, "green");
    // All presses happen at 16500, so the single squib sound is what proves that the event acted
    // once.
    EXPECT_EQ(played("squibDeploySnd"), 1u);
}

TEST_F(Sequence2Panel, PointZeroFiveGCountsEveryPressAndASecondPressKeepsTheGreenLight) {
    globals::currTime = 17000;
    // The squib switch is left unarmed here: unlike JETT RETRO, this button works without it.
    click("o5GSw");
    EXPECT_EQ(seq2Panel.ascs05GSwPos, 1);
    EXPECT_EQ(globals::ascs05gTime, 17000);
    EXPECT_EQ(seq2Panel.o5GIndStatus, "green");
    // The stress after the first press is the baseline: a repeat must leave it unchanged, and a
    // failure must raise it.
    const double stress = globals::astroStressFactor;
    click("o5GSw");
    EXPECT_EQ(seq2Panel.ascs05GSwPos, 2);
    EXPECT_EQ(seq2Panel.o5GIndStatus, "green");
    EXPECT_DOUBLE_EQ(globals::astroStressFactor, stress);
    // A real failure shows red.
    globals::ascs05gTime = globals::kNotYet;
    // The time was unmarked first because a press after a successful start keeps the green light
    // and would hide the failure.
    globals::ascs05gFailure = true;
    click("o5GSw");
    EXPECT_EQ(seq2Panel.o5GIndStatus, "red");
    EXPECT_GT(globals::astroStressFactor, stress);
}

TEST_F(Sequence2Panel, PushButtonsShowPressedOnlyWhileHeld) {
    // The reference is not const because pressing and releasing change which button the table
    // shows as held.
    PanelTable& t = seq2Table();
    // With no mission running the light test button starts no test, so the loop looks at pictures
    // alone.
    globals::status = "off";
    for (std::string_view button : {"drogueSw", "o5GSw", "jettRetroSw", "liteTestSw"}) {
        const bool small = button == "liteTestSw";
        press(t, row(button), 3, 3);
        EXPECT_EQ(switchPicture(t, row(button)), small ? "pushSw2In" : "pushSwIn") << button;
        // Each button is released before the next is tried, which also leaves none held when the
        // case ends.
        release(t, row(button));
        EXPECT_EQ(switchPicture(t, row(button)), small ? "pushSw2Out" : "pushSwOut") << button;
    }
    EXPECT_TRUE(sound.calls.empty()) << "push buttons make no sound";
}

// ---- Light test --------------------------------------------------------------------------

TEST_F(Sequence2Panel, TheLightTestStartsWithDcPowerAndEndsOnTheSecondPress) {
    const PanelTable& t = seq2Table();
    // The row is only a description; its picture is worked out anew at every call, so one
    // reference serves the whole case.
    const ControlRow& mainInd = t.rows[row("mainInd")];
    seq2Panel.mainIndStatus = "green";

    // No mission running: only the button moves.
    globals::status = "off";
    click("liteTestSw");
    EXPECT_EQ(seq2Panel.liteTestSwPos, 0);
    EXPECT_EQ(globals::ltu, nullptr);

    // Idle -> Testing: the lamps show red until the loop steps the test, then "test".
    globals::status = "pause";
    // A paused mission is enough to start the test; it does not have to be running.
    click("liteTestSw");
    EXPECT_EQ(seq2Panel.liteTestSwPos, 1);
    // Stops the case here if no task was created, since the next steps call into it.
    ASSERT_NE(globals::ltu, nullptr);
    EXPECT_EQ(lampPictureOf(mainInd), "telelightRed");
    globals::ltu->update(0.002);
    EXPECT_EQ(lampPictureOf(mainInd), "telelightTest");
    EXPECT_EQ(seq2Panel.mainIndStatus, "green") << "the test stores no status";

    // Testing -> Idle: the task goes and the five panels repaint their lamps.
    lamps.repainted.clear();
    // The record was emptied just before, so it holds only the repaints caused by ending the test.
    // The press itself removes the task, with no further step of the loop.
    click("liteTestSw");
    EXPECT_EQ(seq2Panel.liteTestSwPos, 0);
    EXPECT_EQ(globals::ltu, nullptr);
    EXPECT_EQ(lampPictureOf(mainInd), "telelightGreen");
    EXPECT_EQ(lamps.repainted,
              (std::vector<std::string>{"seq1Panel", "seq2Panel", "attitudePanel", "electricalPanel",
                                        "warningLightsPanel"}));
}

TEST_F(Sequence2Panel, WithoutDcPowerTheLightTestIsOnlyRequested) {
    const ControlRow& jettRetroInd = seq2Table().rows[row("jettRetroInd")];
    // Position 1 with no task is the requested state: the button remembers the press but nothing
    // is being tested.
    globals::dcStatus = "nogo";
    click("liteTestSw");  // Idle -> Requested without power
    EXPECT_EQ(seq2Panel.liteTestSwPos, 1);
    EXPECT_EQ(globals::ltu, nullptr);
    click("liteTestSw");  // -> Idle, nothing repainted
    EXPECT_EQ(seq2Panel.liteTestSwPos, 0);
    // No lamp was under test, so cancelling the request has nothing to restore on the panels.
    EXPECT_TRUE(lamps.repainted.empty());
    globals::dcStatus = "go";
    // A fresh press after power returns creates the task, because the earlier request was already
    // cancelled.
    click("liteTestSw");
    ASSERT_NE(globals::ltu, nullptr);

    // Power lost during the test: the lamps go dark, the test waits for its second press.
    globals::ltu->update(0.002);
    globals::dcStatus = "nogo";
    EXPECT_EQ(lampPictureOf(jettRetroInd), "telelightOff");
    globals::dcStatus = "go";
    // The same task carries on when power comes back, without another press or step.
    EXPECT_EQ(lampPictureOf(jettRetroInd), "telelightTest");

    // A restored request without a task: the next press only clears it.
    globals::ltu.reset();
    // This builds by hand a button at 1 with no task. One press brings it back to 0, and only the
    // next starts a test.
    seq2Panel.liteTestSwPos = 1;
    click("liteTestSw");
    EXPECT_EQ(globals::ltu, nullptr);
    click("liteTestSw");
    EXPECT_NE(globals::ltu, nullptr);
}

TEST_F(Sequence2Panel, TelelightsFollowTheirStatusWordsAndDcPower) {
    const PanelTable& t = seq2Table();
    const char* lampNames[] = {"jettRetroInd", "retractScopeInd", "o5GInd", "mainInd", "landingBagInd"};
    const std::map<std::string_view, std::string_view> captions = {
        {"jettRetroInd", "JETT RETRO"}, {"retractScopeInd", "RETRACT SCOPE"}, {"o5GInd", ".05 G"},
        {"mainInd", "MAIN"}, {"landingBagInd", "LANDING BAG"}};
    for (const char* name : lampNames) {
        // The row is const but its status points at the live panel state, so writing through it
        // changes what the lamp reads.
        const ControlRow& lamp = t.rows[row(name)];
        EXPECT_EQ(lamp.caption, captions.at(name));
        EXPECT_EQ(lamp.baseline, 19);
        EXPECT_EQ(lamp.rect.width, 98);
        EXPECT_EQ(lamp.rect.height, 30);
        *lamp.status = "GREEN";
        // Status words are matched without regard to case: GREEN and Off work like green and off.
        EXPECT_EQ(lampPictureOf(lamp), "telelightGreen") << name;
        *lamp.status = "Off";
        EXPECT_EQ(lampPictureOf(lamp), "telelightOff") << name;
        *lamp.status = "on";
        // A word that telelights do not know gives an empty picture name, which differs from the
        // dark picture.
        EXPECT_EQ(lampPictureOf(lamp), "") << name;
        *lamp.status = "red";
        // Power goes while the status stays red, and its return brings the red picture back
        // without a new status.
        globals::dcStatus = "nogo";
        EXPECT_EQ(lampPictureOf(lamp), "telelightOff") << name;
        globals::dcStatus = "go";
        EXPECT_EQ(lampPictureOf(lamp), "telelightRed") << name;
    }
}

// ---- Altimeter ---------------------------------------------------------------------------

TEST_F(Sequence2Panel, TheAltimeterReadsTheAltitudeInFeet) {
    struct Case {
        double altitudeM;
        PixelLine needle;  // fractions dropped
    };
    // The end points fit a needle 50 pixels long and 327 degrees spread evenly over 100,000 ft.
    // For 10,000 m that is 32,800 ft, and 0.328 times 327 less 160 gives about -53 degrees. The
    // tip lies 39.8 left of and 30.3 above the pivot at 68, 68, which becomes 28, 37 once
    // fractions are dropped.
    const Case cases[] = {
        {0, {68, 68, 50, 114}},          // 160 degrees anticlockwise from straight up
        {10000, {68, 68, 28, 37}},       // about -53 degrees
        {30500, {68, 68, 79, 116}},      // 100,000 ft, 167 degrees
        {200000, {68, 68, 79, 116}},     // held at the top of the scale
        {-100, {68, 68, 51, 115}},       // below zero the needle turns on anticlockwise
    };
    const ControlRow& gauge = seq2Table().rows[row("altitudeGauge")];
    EXPECT_EQ(gauge.pen.width, 3);
    for (const Case& c : cases) {
        trajectoryMethods::altitude = c.altitudeM;
        EXPECT_EQ(needleOf(gauge), c.needle) << "altitude " << c.altitudeM;
    }
    EXPECT_DOUBLE_EQ(seq2Dials::altimeterFeet(1000), 3280);
    // Unlimited, 40,000 m would be 131,200 ft; the reading is held at 100,000.
    EXPECT_DOUBLE_EQ(seq2Dials::altimeterFeet(40000), 100000);
    // The lower end is not held, so a negative altitude gives negative feet and turns the needle
    // past its zero mark.
    EXPECT_LT(seq2Dials::altimeterFeet(-100), 0);
}

}  // namespace
