/*
 * Drives the input module's key table, device set-up and preference owner, then compares returned
 * values and shared variables with the expected ones. The key tests work on keyIn and keyOut, two
 * parallel arrays that keyAssignment searches. The device tests fill the fake service's list and
 * the saved names first, then call initInput, which turns names into InputElement references. The
 * preference test carries the same variables through a captured and re-read document. This state
 * is global, so the fixture resets it before a test starts.
 */
#include <cmath>
#include <limits>
#include <set>

#include "sim/prefs/preferences.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "tests/input/input_fixture.hpp"

using namespace inputMethods;

TEST_F(InputTest, DefaultTableHas37DistinctCommandsAndTheListedPairs) {
    // Building a set drops duplicates, so a command code used by two entries would shrink the
    // count.
    const std::set<int32> codes(keyOut.begin(), keyOut.end());
    EXPECT_EQ(codes.size(), 37u);
    // The two sides differ in many rows: the '.' key gives 'r' while the 'v' key gives '.', so
    // mixing up the arrays fails here.
    struct Row { int entry; int32 in, out; };
    for (const Row& r : {Row{0, 'a', 'a'}, Row{1, 'v', '.'}, Row{2, 'i', 31}, Row{3, 'm', 30}, Row{4, '.', 'r'},
                         Row{9, '-', 'o'}, Row{19, '0', '0'}, Row{20, '`', '`'}, Row{21, '!', '!'}, Row{30, ')', ')'},
                         Row{31, 'j', 28}, Row{32, 'l', 29}, Row{33, 'u', '<'}, Row{34, 'o', '>'}, Row{35, 'k', '/'},
                         Row{36, 'x', 'x'}}) {
        EXPECT_EQ(keyIn[static_cast<std::size_t>(r.entry)], r.in) << "entry " << r.entry;
        EXPECT_EQ(keyOut[static_cast<std::size_t>(r.entry)], r.out) << "entry " << r.entry;
    }
}

TEST_F(InputTest, KeyAssignmentMapsTypedCodes) {
    // Shift changes the outcome of the search. A double quote with Shift comes back as its own
    // code although no entry holds it, and without Shift it gives 0. A capital letter gives 0
    // whether or not its lower-case form has an entry.
    struct Case { const char* what; int32 ch; bool shift; int32 expected; };
    const Case cases[] = {
        {"plain a", 'a', false, 'a'},
        {"capital A matches nothing", 'A', true, 0},
        {"pitch down key", 'i', false, 31},
        {"shift with ! reaches the save entry", '!', true, '!'},
        {"shift with double quote: no entry", '"', true, '"'},
        {"double quote without shift", '"', false, 0},
        {"shift with a letter no entry holds", 'Q', true, 0},
        {"code 0 matches nothing", 0, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(keyAssignment(c.ch, c.shift), c.expected) << c.what;
}

TEST_F(InputTest, KeyAssignmentAfterReassignment) {
    keyIn[21] = 'q';  // "Save Set 1" moved to q
    // 33 is the code of '!', which keyOut[21] still holds: a change in keyIn moves the key and
    // leaves the command where it was.
    EXPECT_EQ(keyAssignment('q', false), 33);
    EXPECT_EQ(keyAssignment('!', true), 33) << "Shift still reaches the save code";
    keyIn[30] = ',';  // the same character as entry 5: the higher entry wins
    // The result is ')' and not the command of entry 5, so a search that stops at its first match
    // would fail.
    EXPECT_EQ(keyAssignment(',', false), keyOut[30]);
    keyIn[7] = 0;  // an emptied field is no assignment; nothing types code 0
    EXPECT_EQ(keyAssignment(0, false), 0);
}

TEST_F(InputTest, KeyboardScaleClampsToUnitRange) {
    EXPECT_EQ(inputKeyboardScale(1.2), 1.0);
    EXPECT_EQ(inputKeyboardScale(-1.5), -1.0);
    EXPECT_EQ(inputKeyboardScale(0.5), 0.5);
    EXPECT_EQ(inputKeyboardScale(-1.0), -1.0);
}

TEST_F(InputTest, InitInputFindsTheSavedDeviceAndElementsByName) {
    services.gameInput.deviceList = {stick("Pad One"), stick("Flight Stick")};
    // The added button gets index 8, behind the stick's eight elements, so a search that kept the
    // last match would give the abort slot 8 instead of 3.
    services.gameInput.deviceList[1].elements.push_back({Kind::Button, "button 1", 0, 1});  // a second of that name
    // The wanted stick is second in the list and its name is cased differently, so neither a
    // fallback to device 0 nor a case-sensitive comparison would pass.
    HIDDeviceName = "FLIGHT stick";
    HIDInputAssignments = {"y axis", "X Axis", "Z Axis", "Button 1", "", "Hat 1", "Missing", "", ""};
    initInput();
    EXPECT_EQ(mGameInputManager, &services.gameInput);
    EXPECT_EQ(HIDDevice, 1);
    ASSERT_TRUE(InputElement[PitchSlot]);
    EXPECT_EQ(InputElement[PitchSlot]->element, 1);
    EXPECT_EQ(InputElement[PitchSlot]->device, 1);
    EXPECT_EQ(InputElement[YawSlot]->element, 0);
    EXPECT_EQ(InputElement[AbortSlot]->element, 3) << "the first element of a name wins";
    EXPECT_EQ(InputElement[DirectionSlot]->kind, Kind::Hat);
    EXPECT_FALSE(InputElement[AcknowledgeSlot]) << "unassigned slot";
    EXPECT_FALSE(InputElement[ZoomInSlot]) << "name the device lacks";

    // A second call does nothing, even with another device list.
    services.gameInput.deviceList.clear();
    initInput();
    EXPECT_EQ(HIDDevice, 1);
    EXPECT_TRUE(InputElement[PitchSlot]);
}

TEST_F(InputTest, InitInputWithAnUnknownNameTakesTheFirstDevice) {
    services.gameInput.deviceList = {stick("Pad One")};
    HIDDeviceName = "Gone";
    HIDInputAssignments[PitchSlot] = "X Axis";
    initInput();
    // The fallback also resolves slots: the saved axis name is looked up on device 0 even though
    // the saved device name matched nothing.
    EXPECT_EQ(HIDDevice, 0);
    ASSERT_TRUE(InputElement[PitchSlot]);
    EXPECT_EQ(InputElement[PitchSlot]->element, 0);
}

TEST_F(InputTest, InitInputWithoutDevicesResolvesNothing) {
    HIDDeviceName = "Flight Stick";
    HIDInputAssignments[PitchSlot] = "X Axis";
    initInput();
    // HIDDevice is 0 here as well, so that value alone does not show that a device exists; the
    // empty slots do.
    EXPECT_EQ(HIDDevice, 0);
    for (const auto& e : InputElement) EXPECT_FALSE(e);
}

TEST_F(InputTest, AnEmptySlotNameMatchesNoUnnamedElement) {
    platform::GameInputDevice d = stick("Odd");
    // Placed in front, the unnamed button would be the first match for every empty saved name if
    // empty names were compared at all.
    d.elements.insert(d.elements.begin(), {Kind::Button, "", 0, 1});
    services.gameInput.deviceList = {d};
    initInput();
    for (const auto& e : InputElement) EXPECT_FALSE(e) << "an unnamed button must not become the abort";
}

TEST_F(InputTest, HatReadsEighthsFromUpAndMinusOneWhenCentred) {
    services.gameInput.deviceList = {stick("S")};
    initInput();
    const ElementRef hat{0, 7, Kind::Hat, "Hat 1"};
    // Raw 1 to 8 become 0 to 7 by taking one off, so raw 3 gives 2. Raw 0 and the out-of-range 9
    // both give -1.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {3, 2}, {5, 4}, {7, 6}, {8, 7}, {9, -1}};
    for (auto [raw, expected] : cases) {
        services.gameInput.values[{0, 7}] = raw;
        EXPECT_EQ(elementValue(hat), expected) << "service value " << raw;
    }
    services.gameInput.values[{0, 0}] = 40000;
    EXPECT_EQ(elementValue(ElementRef{0, 0, Kind::Axis, "X Axis"}), 40000);
}

TEST_F(InputTest, PreferenceOwnerMovesTheInputValues) {
    // Emptying the list first leaves the input owner as the one that the calls below work on.
    prefs::clearPreferenceOwners();
    installPreferenceOwner();
    device = "HID";
    keyIn[3] = 'z';
    prefs::setPreferenceDefaults();
    EXPECT_EQ(device, "Mouse");
    EXPECT_EQ(deviceNull, 0.01);
    EXPECT_EQ(keyIn[3], 'm');

    device = "Keyboard";
    deviceNull = 0.2;
    keyIn[3] = 'z';
    HIDDeviceName = "Flight Stick";
    ScaleHID = {2.0 / 255, 0.5, 0.25};
    HIDInputAssignments[4] = "Button 2";
    const prefs::PreferenceValues stored = prefs::capturePreferences();
    prefs::PreferenceValues read;
    ASSERT_EQ(prefs::readPreferences(prefs::preferencesDocument(stored), read), prefs::ReadResult::Complete);

    // Start-up values go back in first, so the checks below depend on applyPreferences and not on
    // what was left in the variables.
    resetInputState();
    prefs::applyPreferences(read);
    EXPECT_EQ(device, "Keyboard");
    EXPECT_EQ(deviceNull, 0.2);
    EXPECT_EQ(keyIn[3], 'z');
    EXPECT_EQ(HIDDeviceName, "Flight Stick");
    // 2.0 / 255 has no finite binary form, so exact equality requires the document to keep a
    // double's full precision.
    EXPECT_EQ(ScaleHID[0], 2.0 / 255);
    EXPECT_EQ(HIDInputAssignments[4], "Button 2");

    // Values a damaged file could carry that the control laws cannot use are not taken.
    read.deviceNull = std::nan("");
    // A refused value leaves the current one in place: 0.2 and 0.5 stay, with no return to
    // defaults such as 0.01.
    read.ScaleHID[1] = std::numeric_limits<double>::infinity();
    prefs::applyPreferences(read);
    EXPECT_EQ(deviceNull, 0.2);
    EXPECT_EQ(ScaleHID[1], 0.5);
    prefs::clearPreferenceOwners();
}

TEST_F(InputTest, HandControllerCarriesPositionsAndDeadZone) {
    controllerPitchPos = 0.4;
    controllerRollPos = -0.2;
    controllerYawPos = 1.0;
    deviceNull = 0.05;
    const attitudeMethods::HandController h = handController();
    EXPECT_EQ(h.pitchPos, 0.4);
    EXPECT_EQ(h.rollPos, -0.2);
    EXPECT_EQ(h.yawPos, 1.0);
    EXPECT_EQ(h.deviceNull, 0.05);
}
