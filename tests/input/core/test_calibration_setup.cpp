/*
 * Checks how raw joystick readings become a scale and minimum for each axis, and how the setup
 * session changes, cancels or confirms the choice of device and controls. The fixture lists two
 * devices and selects the second by name, so raw values are stored under device index 1. Sampling
 * widens the ranges held in an AxisCalibration, and finalCalibration then turns them into the
 * global ScaleHID and MinHID. The session tests work on the global device and assignment
 * variables, which the session edits directly.
 */
#include "sim/input/calibration.hpp"
#include "sim/input/hid_setup.hpp"
#include "tests/input/input_fixture.hpp"

using namespace inputMethods;

class CalibrationTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The list and the saved name must be in place before initInput, which looks the name up
        // to find the device.
        services.gameInput.deviceList = {stick("Pad One"), stick("Flight Stick")};
        HIDDeviceName = "Flight Stick";
        initInput();
    }
    void sweep(int element, std::initializer_list<int> values, AxisCalibration& cal) {
        for (int v : values) {
            // The value stays stored after the sweep, so later sweeps of other axes sample it
            // again.
            services.gameInput.values[{1, element}] = v;
            calibrationSample(names, cal);
        }
    }
    // The spelling differs from the device's "X Axis" on purpose: names are matched without regard
    // to case.
    std::array<std::string, axisCount> names{"x axis", "Y Axis", "Z Axis"};
};

TEST_F(CalibrationTest, SweptRangesBecomeScaleAndMinimum) {
    AxisCalibration cal;
    sweep(0, {128, 0, 255, 128}, cal);     // pitch: 0..255
    sweep(1, {0, -512, 511, 0}, cal);      // yaw: signed
    sweep(2, {300}, cal);                  // roll: resting above 0, never moved
    EXPECT_EQ(cal.MaxVal, (std::array<double, 3>{255, 511, 300}));
    EXPECT_EQ(cal.MinVal, (std::array<double, 3>{0, -512, 0}));
    const auto applied = finalCalibration(cal);
    EXPECT_EQ(applied, (std::array<bool, 3>{true, true, true}));
    // The scale is 2 divided by the swept range, so a full sweep spans two units: 511 - (-512) =
    // 1023 for yaw. Roll only ever read 300, but its minimum starts at 0, so it still gets a range
    // of 300.
    EXPECT_DOUBLE_EQ(ScaleHID[0], 2.0 / 255);
    EXPECT_DOUBLE_EQ(ScaleHID[1], 2.0 / 1023);
    EXPECT_DOUBLE_EQ(ScaleHID[2], 2.0 / 300);
    EXPECT_EQ(MinHID, (std::array<double, 3>{0, -512, 0}));

    // A new calibration starts from 0 again and gives the same scale for the same sweep.
    cal.restart();
    sweep(0, {0, 255}, cal);
    finalCalibration(cal);
    EXPECT_DOUBLE_EQ(ScaleHID[0], 2.0 / 255);
}

TEST_F(CalibrationTest, AnAxisWithoutRangeKeepsItsPreviousScale) {
    ScaleHID = {0.5, 0.25, 0.125};
    MinHID = {-1, -2, -3};
    AxisCalibration cal;
    names[1] = "";  // blank popup: not sampled
    sweep(0, {0, 1000}, cal);
    sweep(2, {0}, cal);  // never left 0
    const auto applied = finalCalibration(cal);
    // An axis is applied only if its range is not empty. Yaw was not sampled and roll stayed at 0,
    // so both keep the old scale and minimum.
    EXPECT_EQ(applied, (std::array<bool, 3>{true, false, false}));
    EXPECT_DOUBLE_EQ(ScaleHID[0], 2.0 / 1000);
    EXPECT_EQ(ScaleHID[1], 0.25);
    EXPECT_EQ(ScaleHID[2], 0.125);
    EXPECT_EQ(MinHID[1], -2);
    EXPECT_EQ(MinHID[2], -3);
}

TEST_F(CalibrationTest, ReadingsShowTheLatestRawValue) {
    AxisCalibration cal;
    names[2] = "Stale Name";
    services.gameInput.values[{1, 0}] = 65535;
    calibrationSample(names, cal);
    services.gameInput.values[{1, 0}] = 32768;
    const auto readings = calibrationSample(names, cal);
    EXPECT_EQ(readings[0], 32768);
    EXPECT_EQ(readings[1], 0);
    EXPECT_FALSE(readings[2]);
    EXPECT_EQ(cal.MaxVal[0], 65535);
    // One poll for each sample call, not one for each axis.
    EXPECT_EQ(services.gameInput.polls, 2);

    HIDDevice = 5;  // no such device: nothing read
    const auto none = calibrationSample(names, cal);
    for (const auto& r : none) EXPECT_FALSE(r);
}

TEST_F(CalibrationTest, SetupSessionOpensChoosesAndCancels) {
    HIDInputAssignments = {"x AXIS", "Y Axis", "", "Gone", "", "", "", "", ""};
    HidSetupSession session;
    EXPECT_EQ(session.deviceNames(), (std::vector<std::string>{"Pad One", "Flight Stick"}));
    const std::string info = *session.infoText();
    // The first 24 characters are the 13 of the name line and the 11 of the count line, line
    // breaks included.
    EXPECT_EQ(info.substr(0, 24), "Flight Stick\n8 Controls\n");
    EXPECT_EQ(info.substr(info.size() - 6), "Hat 1\n");
    const auto shown = session.resolveSavedAssignments();
    EXPECT_EQ(shown[0], "X Axis") << "the device's own spelling is shown";
    EXPECT_FALSE(shown[3]);
    EXPECT_EQ(HIDInputAssignments[0], "X Axis");
    EXPECT_EQ(HIDInputAssignments[3], "Gone") << "a name the device lacks is kept";
    // Copied after the saved names are resolved and before any choice, to compare with the slots
    // after Cancel.
    const auto resolved = InputElement;

    session.chooseDevice(0);
    EXPECT_EQ(HIDDevice, 0);
    EXPECT_EQ(HIDDeviceName, "Pad One");
    for (const auto& n : HIDInputAssignments) EXPECT_EQ(n, "");
    session.chooseElement(PitchSlot, "Z Axis");
    session.cancel();
    EXPECT_EQ(HIDDevice, 1);
    EXPECT_EQ(HIDDeviceName, "Flight Stick");
    // Cancel brings back the names as they were when the session was created, so the old spelling
    // returns in place of the corrected one.
    EXPECT_EQ(HIDInputAssignments[0], "x AXIS");
    EXPECT_EQ(HIDInputAssignments[3], "Gone");
    EXPECT_EQ(InputElement, resolved) << "Cancel leaves the slots as the opening resolved them";
}

TEST_F(CalibrationTest, SetupSessionDoneResolvesThePopups) {
    HidSetupSession session;
    session.chooseDevice(1);  // the device already chosen still counts as a choice
    std::array<std::string, slotCount> popups{"Y Axis", "x axis", "", "Button 2", "", "Hat 1", "", "", ""};
    for (int s = 0; s < slotCount; ++s) session.chooseElement(s, popups[static_cast<std::size_t>(s)]);
    session.done(popups);
    // Stops the test here if the slot is empty, since the next line reads through it.
    ASSERT_TRUE(InputElement[PitchSlot]);
    EXPECT_EQ(InputElement[PitchSlot]->element, 1);
    EXPECT_EQ(InputElement[YawSlot]->element, 0);
    EXPECT_FALSE(InputElement[RollSlot]) << "blank popup";
    EXPECT_EQ(InputElement[AbortSlot]->element, 4);
    EXPECT_EQ(InputElement[DirectionSlot]->kind, Kind::Hat);

    HIDDevice = 7;  // Done without a device leaves every slot empty and does not fail
    HidSetupSession none;
    EXPECT_FALSE(none.infoText());
    EXPECT_TRUE(none.elementNames().empty());
    // The popups still hold names and the earlier Done had filled slots, so this shows that they
    // are emptied, not merely left alone.
    none.done(popups);
    for (const auto& e : InputElement) EXPECT_FALSE(e);
}
