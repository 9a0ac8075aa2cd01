/*
 * Puts raw values into a fake device and calls inputUpdate, one call standing for one tick of
 * polling. An axis value becomes a position as (raw - MinHID) * ScaleHID - 1, changes sign when
 * its axis is reversed, and reaches the axis window as the position plus one. Buttons and the hat
 * end in a command that the recorder logs. Names are resolved during set-up, so a test that
 * changes an assignment has to have it resolved again.
 */
#include "sim/input/input_update.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "tests/input/input_fixture.hpp"

using namespace inputMethods;

// Starts with one stick resolved and chosen. Elements 0 to 2 are the pitch, yaw and roll axes, 3
// to 6 the buttons and 7 the hat; the view reset slot is left without a name.
class PollingTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The device list and the saved names have to be in place before initInput, because a
        // second call would not resolve them again.
        services.gameInput.deviceList = {stick("Flight Stick")};
        HIDDeviceName = "Flight Stick";
        HIDInputAssignments = {"X Axis", "Y Axis", "Z Axis", "Button 1", "Button 2", "Hat 1", "Button 3", "Button 4", ""};
        initInput();
        device = "HID";
        recorder.install();
        setAxisDisplay(&display);
    }
    // Writes to device 0, the single stick in the list and so the one that HIDDevice selects.
    void set(int element, int value) { services.gameInput.values[{0, element}] = value; }
};

TEST_F(PollingTest, OtherDevicesReadNothing) {
    for (const char* other : {"Keyboard", "Mouse"}) {
        device = other;
        set(0, 1023);
        set(3, 1);
        // With this scale raw 1023 would put pitch at 1.0, so the 0.0 below shows that the axis
        // was not read.
        ScaleHID = {2.0 / 1023, 2.0 / 1023, 2.0 / 1023};
        inputUpdate();
        EXPECT_EQ(controllerPitchPos, 0.0) << other;
        EXPECT_TRUE(recorder.calls.empty()) << other;
        EXPECT_EQ(services.gameInput.polls, 0) << other;
    }
    device = "hid";  // any case
    inputUpdate();
    EXPECT_EQ(services.gameInput.polls, 1);
}

TEST_F(PollingTest, CalibratedAxesSpanTheUnitRangeAndReverse) {
    ScaleHID = {2.0 / 1023, 2.0 / 1023, 2.0 / 1023};
    // Raw 0 gives 0 * 2 / 1023 - 1 = -1 and raw 1023 gives 2 - 1 = 1; reversal swaps the two.
    struct Case { int raw; bool reverse; double expected; };
    for (const Case& c : {Case{0, false, -1.0}, Case{1023, false, 1.0}, Case{0, true, 1.0}, Case{1023, true, -1.0}}) {
        globals::reversePitch = globals::reverseYaw = globals::reverseRoll = c.reverse;
        set(0, c.raw);
        set(1, c.raw);
        set(2, c.raw);
        display.gauges.clear();
        inputUpdate();
        EXPECT_NEAR(controllerPitchPos, c.expected, 1e-12) << "raw " << c.raw << " reverse " << c.reverse;
        EXPECT_NEAR(controllerYawPos, c.expected, 1e-12);
        EXPECT_NEAR(controllerRollPos, c.expected, 1e-12);
        // The text has six decimals, so rounding in the position does not show. The marker order
        // roll, pitch, yaw is part of the comparison.
        const std::string g = std::to_string(c.expected + 1.0);
        EXPECT_EQ(display.gauges, (std::vector<std::string>{"roll=" + g, "pitch=" + g, "yaw=" + g}));
    }
}

TEST_F(PollingTest, SignedAxisAtRestReadsTheCentre) {
    // Calibrated over -512..511: the minimum is part of the calibration.
    ScaleHID[PitchSlot] = 2.0 / 1023;
    MinHID[PitchSlot] = -512;
    set(0, 0);
    inputUpdate();
    // (0 + 512) * 2 / 1023 - 1 is 1 / 1023. The range -512..511 has no whole number in its middle,
    // so rest lies slightly off zero.
    EXPECT_NEAR(controllerPitchPos, 1.0 / 1023, 1e-12);
    set(0, -512);
    inputUpdate();
    EXPECT_NEAR(controllerPitchPos, -1.0, 1e-12);
}

// The reset leaves the scale at 0, so the raw value drops out of the product and -1 remains, or 1
// when reversed.
TEST_F(PollingTest, UncalibratedAxisReadsFullDeflection) {
    set(0, 30000);
    inputUpdate();
    EXPECT_EQ(controllerPitchPos, -1.0);
    globals::reversePitch = true;
    inputUpdate();
    EXPECT_EQ(controllerPitchPos, 1.0);
}

TEST_F(PollingTest, UnassignedAxisKeepsItsPositionAndHiddenWindowIsNotWritten) {
    // Without an element the axis is skipped: yaw keeps 0.4 instead of falling to the -1 that a
    // raw value of 0 would give.
    InputElement[YawSlot].reset();
    controllerYawPos = 0.4;
    display.visible = false;
    ScaleHID = {2.0 / 1023, 2.0 / 1023, 2.0 / 1023};
    set(0, 1023);
    inputUpdate();
    EXPECT_EQ(controllerYawPos, 0.4);
    EXPECT_NEAR(controllerPitchPos, 1.0, 1e-12);
    EXPECT_TRUE(display.gauges.empty());
}

// The flight's input gate closes once the flight has ended and while the wreck of a destroyed
// vehicle burns out: the axes then hold the positions they had, as the keyboard stick does, and
// the abort button does nothing. Once the gate opens the axes read again.
TEST_F(PollingTest, AxesHoldTheirPositionsWhileTheFlightTakesNoInput) {
    using globals::FlightPhase;
    // The hosts point at this local variable, so they are replaced at the end of the test before
    // it goes out of scope.
    globals::WordProperty<FlightPhase> phase{FlightPhase::ascent};
    globals::HelperHosts hosts;
    hosts.links.trajectoryState = &phase;
    globals::installHelperHosts(hosts);
    const auto flight = [&phase](const char* status, FlightPhase now, const char* endReason) {
        globals::status = status;
        phase = now;
        globals::endMissionReason = endReason;
    };
    const auto hold = [this](int raw) {
        for (int element : {0, 1, 2}) set(element, raw);
    };
    ScaleHID = {2.0 / 1023, 2.0 / 1023, 2.0 / 1023};
    struct Case { const char* name; const char* status; FlightPhase phase; const char* endReason; };
    const Case closed[] = {
        {"ended", "end", FlightPhase::ascent, "Normal"},
        {"destroyed vehicle burning", "on", FlightPhase::explosion, "Incorrect Ascent Flight Path"},
    };
    // A pass drives the axes to 1 with the gate open, closes it and moves the raw values to 0. A
    // position still at 1 was therefore held, since a reading would give -1. In the second case
    // the status stays "on", so the gate has to close on the phase and end reason.
    for (const Case& c : closed) {
        flight("on", FlightPhase::ascent, "");
        hold(1023);
        inputUpdate();
        EXPECT_NEAR(controllerPitchPos, 1.0, 1e-12) << c.name;

        flight(c.status, c.phase, c.endReason);
        hold(0);
        set(3, 1);  // the abort button
        display.gauges.clear();
        recorder.calls.clear();
        inputUpdate();
        EXPECT_NEAR(controllerPitchPos, 1.0, 1e-12) << c.name;
        EXPECT_NEAR(controllerYawPos, 1.0, 1e-12) << c.name;
        EXPECT_NEAR(controllerRollPos, 1.0, 1e-12) << c.name;
        EXPECT_TRUE(display.gauges.empty()) << c.name;
        EXPECT_TRUE(recorder.calls.empty()) << c.name;

        flight("on", FlightPhase::ascent, "");
        set(3, 0);
        inputUpdate();
        EXPECT_NEAR(controllerPitchPos, -1.0, 1e-12) << c.name << ", the gate open again";
    }
    // The fixture does not reset the status, the end reason or the hosts, so later tests depend on
    // these two lines.
    flight("off", FlightPhase::ascent, "");
    globals::installHelperHosts({});
}

TEST_F(PollingTest, OneButtonCommandPerTickByPriority) {
    // A pair in held is an element and its raw value. Hat values run one above the direction: 1 is
    // up, 3 right, 5 down and 7 left, while 2 lies between up and right and gives no command.
    struct Case { std::vector<std::pair<int, int>> held; std::vector<std::string> expected; };
    // Slot elements: abort Button 1 (3), acknowledge Button 2 (4), zoom in Button 3 (5),
    // zoom out Button 4 (6), direction Hat 1 (7).
    const Case real[] = {
        {{{3, 1}, {4, 1}}, {"abort"}},
        {{{4, 1}, {5, 1}}, {"roger"}},
        {{{5, 1}, {6, 1}}, {"view:i"}},
        {{{6, 1}}, {"view:o"}},
        {{{7, 1}}, {"view:u"}},
        {{{7, 3}}, {"view:r"}},
        {{{7, 5}}, {"view:d"}},
        {{{7, 7}}, {"view:l"}},
        {{{7, 2}}, {}},                          // a diagonal
        {{{7, 0}}, {}},                          // centred
        {{{7, 1}, {6, 1}}, {"view:o"}},          // the hat comes last
    };
    for (const Case& c : real) {
        // Values stay set until changed, so a button from the previous case would otherwise still
        // be held.
        services.gameInput.values.clear();
        for (auto [element, value] : c.held) set(element, value);
        recorder.calls.clear();
        inputUpdate();
        EXPECT_EQ(recorder.calls, c.expected) << "first held element " << (c.held.empty() ? -1 : c.held[0].first);
    }
}

TEST_F(PollingTest, HeldButtonRepeatsEveryTick) {
    set(3, 1);
    // The command follows the button's state and not the moment of pressing, so three ticks with
    // it down give three aborts.
    for (int i = 0; i < 3; ++i) inputUpdate();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"abort", "abort", "abort"}));
    EXPECT_EQ(services.gameInput.polls, 3);
}

TEST_F(PollingTest, ViewResetButton) {
    // Button 4 moves from zoom out to view reset. The old slot loses both its name and its
    // resolved element, or the same button would still ask for a zoom.
    HIDInputAssignments[ResetSlot] = "Button 4";
    HIDInputAssignments[ZoomOutSlot] = "";
    InputElement[ZoomOutSlot].reset();
    // initInput has already run and would do nothing now, so the new name is resolved through this
    // call.
    SetHIDControlAssignments();
    set(6, 1);
    set(7, 1);  // hat up at the same time: only the reset
    inputUpdate();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"view:."}));
}
