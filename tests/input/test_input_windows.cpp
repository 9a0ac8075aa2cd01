/*
 * Drives the axis gauges, the joystick setup dialog and the calibration window through real Qt
 * widgets, with a fake device supplying raw values. Windows and tests meet in shared globals:
 * saved control names, resolved InputElement entries, scales and stick positions. The windows read
 * and change these, and the tests compare globals, widgets and drawn pixels. One QApplication
 * serves the whole run and must outlive the widgets. The axis window is a shared instance, so it
 * is destroyed before and after each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "platform/base/trace_log.hpp"
#include "sim/input/input_update.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/input/ui/calibration_window.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/input/ui/hid_setup_window.hpp"
#include "sim/input/ui/key_forwarding.hpp"
#include "tests/input/input_fixture.hpp"

namespace {

class QtApp : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps references to argc and argv for as long as it lives, so these are
        // static rather than locals that would end with SetUp.
        static int argc = 1;
        static char name[] = "test_input";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        // The axis window goes first, because a widget must not outlive the QApplication.
        inputui::destroyControllerAxisWin();
        app_.reset();
    }

private:
    std::unique_ptr<QApplication> app_;
};
// Registers during static initialisation, before the tests run. Google Test takes ownership of the
// QtApp and deletes it, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtApp);

using namespace inputMethods;
using inputui::CalibrationWindow;
using inputui::ControllerAxisWindow;
using inputui::HIDSetupWindow;

// Offers two devices, with the second one saved as the choice. The saved names include one that
// differs from the device's in case, empty slots, and one the device does not have.
class WindowsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        inputui::destroyControllerAxisWin();
        services.gameInput.deviceList = {stick("Pad One"), stick("Flight Stick")};
        HIDDeviceName = "Flight Stick";
        HIDInputAssignments = {"x AXIS", "Y Axis", "Z Axis", "Button 1", "", "Hat 1", "", "", "Gone"};
        initInput();
    }
    void TearDown() override {
        inputui::destroyControllerAxisWin();
        InputTest::TearDown();
    }
    // Red marker pixels of a gauge as drawn: their x (horizontal) or y (vertical) positions.
    static std::vector<int> markerAt(inputui::StripGauge* gauge, bool horizontal) {
        // grab() renders the widget even while its window is hidden. The scan follows a single
        // line, pixel 7, through the middle of the 14 pixel thickness; an empty result means the
        // marker lies off the strip.
        const QImage image = gauge->grab().toImage();
        std::vector<int> at;
        const int length = horizontal ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            const QColor c = horizontal ? image.pixelColor(i, 7) : image.pixelColor(7, i);
            if (c.red() == 250 && c.green() == 0) at.push_back(i);
        }
        return at;
    }
    // Device 1 is the index of Flight Stick in the list above; its elements count from 0, the X
    // Axis.
    void setRaw(int element, int value) { services.gameInput.values[{1, element}] = value; }
};

TEST_F(WindowsTest, AxisWindowLayoutAndMarkers) {
    ControllerAxisWindow& w = inputui::controllerAxisWin();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(axisDisplay(), &w);
    EXPECT_EQ(w.windowTitle(), "Axis");
    EXPECT_EQ(w.size(), QSize(80, 56));
    EXPECT_EQ(w.pitchAxis()->geometry(), QRect(12, 3, 14, 51));
    EXPECT_EQ(w.rollAxis()->geometry(), QRect(27, 13, 51, 14));
    EXPECT_EQ(w.yawAxis()->geometry(), QRect(27, 30, 51, 14));

    struct Case { double position; int pixel; };
    // A gauge stores position + 1, from 0 to 2, and a strip 51 pixels long puts the marker at 25
    // times that value: position 0.2 gives 1.2 * 25 = 30, and -0.2 gives 0.8 * 25 = 20.
    for (const Case& c : {Case{-1.0, 0}, Case{0.0, 25}, Case{1.0, 50}, Case{0.2, 30}, Case{-0.2, 20}}) {
        w.setGauge(Axis::Roll, c.position + 1.0);
        w.setGauge(Axis::Pitch, c.position + 1.0);
        EXPECT_EQ(markerAt(w.rollAxis(), true), std::vector<int>{c.pixel}) << "position " << c.position;
        // The pitch marker is two pixels high; at +1 its second row falls past the strip's end.
        std::vector<int> pitchRows{c.pixel};
        if (c.pixel < 50) pitchRows.push_back(c.pixel + 1);
        EXPECT_EQ(markerAt(w.pitchAxis(), false), pitchRows) << "position " << c.position;
    }
    w.setGauge(Axis::Yaw, 2.4);  // outside the strip: not seen, not clamped
    EXPECT_TRUE(markerAt(w.yawAxis(), true).empty());
    w.setGauge(Axis::Yaw, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(markerAt(w.yawAxis(), true).empty());

    w.centreGauges();
    EXPECT_EQ(w.pitchAxis()->dataValue, 1.0);
    EXPECT_EQ(w.rollAxis()->dataValue, 1.0);
    EXPECT_EQ(w.yawAxis()->dataValue, 1.0);
}

TEST_F(WindowsTest, AxisWindowFollowsInputOnlyWhileVisible) {
    ControllerAxisWindow& w = inputui::controllerAxisWin();
    w.centreGauges();
    device = "Keyboard";
    // Moves roll to 0.2 without writing the gauge. The second press brings it to 0.4, hence 1.4:
    // the hidden press still counted.
    keyboardInputUpdate("o", {});
    EXPECT_EQ(w.rollAxis()->dataValue, 1.0) << "hidden: not written";

    w.show();
    keyboardInputUpdate("o", {});
    EXPECT_DOUBLE_EQ(w.rollAxis()->dataValue, 1.4);

    device = "HID";
    // Maps raw 0 to 65535 onto the gauge range 0 to 2. The product is rounded, so the check below
    // allows a tolerance.
    ScaleHID = {2.0 / 65535, 2.0 / 65535, 2.0 / 65535};
    setRaw(1, 65535);  // yaw full right
    inputUpdate();
    EXPECT_NEAR(w.yawAxis()->dataValue, 2.0, 1e-12);
    EXPECT_EQ(markerAt(w.yawAxis(), true), std::vector<int>{50});

    bool closed = false;
    QObject::connect(&w, &ControllerAxisWindow::closed, [&closed] { closed = true; });
    w.close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w.isVisible());
}

// Keys typed while the window is closed move the stick, not the hidden markers: the window
// opened again draws each marker where its axis stands, and the next key steps on from there.
TEST_F(WindowsTest, AxisWindowOpensWhereTheStickStands) {
    ControllerAxisWindow& w = inputui::controllerAxisWin();
    device = "Keyboard";
    w.show();
    w.hide();
    // At 0.2 a press, two i give pitch 0.4 (pixel 1.4 * 25 = 35), one j gives yaw -0.2 (pixel 20)
    // and three u give roll -0.6 (pixel 10). The last u further down goes on to -0.8, pixel 5.
    for (const char* key : {"i", "i", "j", "u", "u", "u"}) keyboardInputUpdate(key, {});
    w.show();
    const struct {
        inputui::StripGauge* gauge;
        bool horizontal;
        double position;
        int pixel;
    } rows[] = {{w.pitchAxis(), false, controllerPitchPos, 35},
                {w.yawAxis(), true, controllerYawPos, 20},
                {w.rollAxis(), true, controllerRollPos, 10}};
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(row.gauge->dataValue, row.position + 1.0) << "pixel " << row.pixel;
        EXPECT_EQ(markerAt(row.gauge, row.horizontal).front(), row.pixel);
    }
    keyboardInputUpdate("u", {});
    EXPECT_EQ(markerAt(w.rollAxis(), true), std::vector<int>{5}) << "one step on from where it stood";
}

TEST_F(WindowsTest, SetupWindowOpensWithTheSavedChoices) {
    HIDSetupWindow w;
    EXPECT_EQ(w.windowTitle(), "3D Joystick Setup");
    EXPECT_EQ(w.size(), QSize(702, 442));
    EXPECT_EQ(w.donePushButton()->pos(), QPoint(613, 402));
    EXPECT_EQ(w.cancelPushButton()->pos(), QPoint(524, 402));
    EXPECT_EQ(w.deviceSelectListBox()->count(), 2);
    EXPECT_EQ(w.deviceSelectListBox()->currentRow(), 1);
    const QString info = w.hidControllerInfo()->toPlainText();
    EXPECT_TRUE(info.startsWith("Flight Stick\n8 Controls\nX Axis\n")) << info.toStdString();
    // Eight controls plus a blank row at index 0, so a control's element number is its popup index
    // less one: row 2, Y Axis, is element 1.
    EXPECT_EQ(w.controlPopupMenu(0)->count(), 9);
    EXPECT_EQ(w.controlPopupMenu(0)->currentText(), "X Axis");
    EXPECT_EQ(w.controlPopupMenu(5)->currentText(), "Hat 1");
    // No selection is -1, which differs from the blank row at 0. An empty saved name and a name
    // the device lacks both end up here.
    EXPECT_EQ(w.controlPopupMenu(4)->currentIndex(), -1);
    EXPECT_EQ(w.controlPopupMenu(8)->currentIndex(), -1);
    EXPECT_EQ(HIDInputAssignments[0], "X Axis") << "the device's spelling";
    EXPECT_EQ(HIDInputAssignments[8], "Gone") << "a name the device lacks survives";
}

TEST_F(WindowsTest, SetupWindowDeviceClickPopupChoiceAndDone) {
    HIDSetupWindow w;
    w.deviceSelectListBoxCellClick(0);
    EXPECT_EQ(HIDDevice, 0);
    EXPECT_EQ(HIDDeviceName, "Pad One");
    for (const auto& n : HIDInputAssignments) EXPECT_EQ(n, "");
    for (int s = 0; s < slotCount; ++s) EXPECT_EQ(w.controlPopupMenu(s)->currentIndex(), -1);

    w.controlPopupMenu(PitchSlot)->setCurrentIndex(2);  // "Y Axis"
    w.controlPopupMenu(AbortSlot)->setCurrentIndex(5);  // "Button 2"
    w.controlPopupMenu(RollSlot)->setCurrentIndex(0);   // the blank row
    EXPECT_EQ(HIDInputAssignments[PitchSlot], "Y Axis");
    EXPECT_EQ(HIDInputAssignments[AbortSlot], "Button 2");
    EXPECT_EQ(HIDInputAssignments[RollSlot], "");
    w.donePushButton()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Stops the test before an empty entry is dereferenced; Done has resolved the names by now.
    ASSERT_TRUE(InputElement[PitchSlot]);
    EXPECT_EQ(InputElement[PitchSlot]->device, 0);
    EXPECT_EQ(InputElement[PitchSlot]->element, 1);
    EXPECT_EQ(InputElement[AbortSlot]->element, 4);
    EXPECT_FALSE(InputElement[RollSlot]);
    EXPECT_FALSE(InputElement[YawSlot]) << "a popup without a selection leaves its slot empty";
}

TEST_F(WindowsTest, SetupWindowCancelAndCloseBoxRestore) {
    for (bool closeBox : {false, true}) {
        HIDInputAssignments = {"x AXIS", "Y Axis", "Z Axis", "Button 1", "", "Hat 1", "", "", "Gone"};
        HIDDevice = 1;
        HIDDeviceName = "Flight Stick";
        HIDSetupWindow w;
        const auto resolved = InputElement;
        // QDialog treats a close as a rejection only while it is visible, so the window has to be
        // shown for the close box pass.
        w.show();
        w.deviceSelectListBoxCellClick(0);
        w.controlPopupMenu(PitchSlot)->setCurrentIndex(3);
        if (closeBox) w.close();
        else w.cancelPushButton()->click();
        EXPECT_EQ(HIDDevice, 1) << "close box " << closeBox;
        EXPECT_EQ(HIDDeviceName, "Flight Stick") << "close box " << closeBox;
        EXPECT_EQ(HIDInputAssignments[PitchSlot], "x AXIS") << "as saved before the opening resolved it";
        EXPECT_EQ(HIDInputAssignments[8], "Gone");
        EXPECT_EQ(InputElement, resolved);
    }
}

TEST_F(WindowsTest, CalibrateNeedsPitchYawAndRoll) {
    HIDInputAssignments[RollSlot] = "";
    HIDSetupWindow w;
    // The 7s are markers: they would be gone if calibration had reset its extremes before the
    // check for the three names refused it.
    w.session().calibration.MaxVal = {7, 7, 7};
    w.calibratePushButton()->click();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "You must select Pitch, Yaw and Roll controls before you can calibrate.");
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(w.session().calibration.MaxVal[0], 7) << "extremes untouched";
}

TEST_F(WindowsTest, NoDeviceLeavesTheWindowEmpty) {
    services.gameInput.deviceList.clear();
    HIDSetupWindow w;
    EXPECT_EQ(w.deviceSelectListBox()->count(), 0);
    EXPECT_TRUE(w.hidControllerInfo()->toPlainText().isEmpty());
    EXPECT_EQ(w.controlPopupMenu(0)->count(), 0);
    w.calibratePushButton()->click();
    EXPECT_EQ(services.dialogs.messages.size(), 1u);
    w.donePushButton()->click();  // must not fail
    for (const auto& e : InputElement) EXPECT_FALSE(e);
}

TEST_F(WindowsTest, CalibrateRunsTheCalibrationWindowModally) {
    ScaleHID = {0.5, 0.5, 0.5};
    HIDSetupWindow w;
    setRaw(0, 40000);
    setRaw(1, 65535);
    setRaw(2, 0);  // roll never moves
    bool sawWindow = false;
    // The click further down blocks in the modal window's own event loop, so the checks are queued
    // beforehand and run inside it. The 60 ms give the 10 ms sampling timer time to record values.
    // The callback must press Done, or the click would not return.
    QTimer::singleShot(60, &w, [&] {
        auto* cal = w.findChild<CalibrationWindow*>();
        ASSERT_NE(cal, nullptr);
        sawWindow = cal->isVisible() && cal->windowTitle() == "Calibration";
        EXPECT_TRUE(cal->inputElementTestTimer()->isActive());
        EXPECT_EQ(cal->valueEditField(0)->text(), "40000");
        setRaw(0, 100);  // the field shows the latest value, not the extreme
        cal->sample();
        EXPECT_EQ(cal->valueEditField(0)->text(), "100");
        cal->donePushButton()->click();
    });
    w.calibratePushButton()->click();
    EXPECT_TRUE(sawWindow);
    // Raw 0 counts towards the range, so pitch spans 0 to 40000 although its last reading was 100,
    // and the scale fits that span onto 2. Roll stayed at 0, with no span to divide by.
    EXPECT_DOUBLE_EQ(ScaleHID[0], 2.0 / 40000);
    EXPECT_DOUBLE_EQ(ScaleHID[1], 2.0 / 65535);
    EXPECT_EQ(ScaleHID[2], 0.5) << "an axis that did not move keeps its scale";
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "The Roll axis did not move during calibration; its previous calibration is kept.");
}

TEST_F(WindowsTest, CalibrationCloseBoxAppliesLikeDone) {
    AxisCalibration cal;
    std::array<std::string, axisCount> names{"X Axis", "", "Z Axis"};
    CalibrationWindow w(cal, [&names] { return names; });
    EXPECT_EQ(w.size(), QSize(408, 210));
    EXPECT_FALSE(w.inputElementTestTimer()->isActive());
    EXPECT_EQ(w.inputElementTestTimer()->interval(), 10);
    w.startSampling();
    w.show();
    setRaw(0, 255);
    setRaw(2, -512);
    // Samples by hand, so the result does not depend on the timer getting a chance to fire.
    w.sample();
    EXPECT_EQ(w.valueEditField(2)->text(), "-512");
    EXPECT_TRUE(w.valueEditField(1)->text().isEmpty());
    w.close();
    EXPECT_FALSE(w.inputElementTestTimer()->isActive());
    EXPECT_DOUBLE_EQ(ScaleHID[0], 2.0 / 255);
    // Readings from 0 down to -512 span 512, so the scale stays positive. The axis without a name
    // is the one reported unusable.
    EXPECT_DOUBLE_EQ(ScaleHID[2], 2.0 / 512);
    EXPECT_EQ(MinHID[2], -512);
    EXPECT_EQ(w.unusableAxes(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(WindowsTest, KeyEventsReachTheKeyboardCommands) {
    // The trace switch is global, so it is reset before and after to keep the Alt+T press from
    // reaching other tests.
    DebugMethods::resetTrace();
    device = "Keyboard";
    inputui::forwardKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, "i"));
    EXPECT_DOUBLE_EQ(controllerPitchPos, 0.2);
    // The text is empty here, so the chord has to be recognised from the key code and the Alt
    // modifier.
    inputui::forwardKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_T, Qt::AltModifier, ""));
    EXPECT_TRUE(DebugMethods::TraceRecord);
    inputui::forwardKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_I, Qt::AltModifier, "i"));
    EXPECT_DOUBLE_EQ(controllerPitchPos, 0.2) << "an Alt chord is no stick key";
    recorder.install();
    inputui::forwardKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"defineSet:1"}));
    DebugMethods::resetTrace();
}

}  // namespace
