// The warning-lights and environmental panel windows under the offscreen platform: their
// pictures, the handle dragged and the knob labels shown through the window, lights and
// needles that the simulation moves reaching the window, and the hot spots that open them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>
#include <thread>

#include "platform/base/data_folder.hpp"
#include "platform/services/services.hpp"
#include "sim/panels/art/panel_pictures.hpp"
#include "sim/panels/environmental_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/ui/main_panel_view.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/panels/ui/warning_lights_window.hpp"
#include "sim/panels/warning_lights_panel.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/panels_ui/panel_window_fixture.hpp"

namespace {

namespace zp = zenora::panels;
using globals::PanelWindow;

// Fixture for both panels. shown() opens a window, displayUpdate() carries changed state to the
// open windows, and at() turns a control's name and an offset into window coordinates.
class WarningEnvWindows : public panel_window_testing::PanelWindowTest {
protected:
    // The environmental model keeps its values in globals that outlast a test, so they are put
    // back to their starting values here; otherwise one test's cabin pressure would leak into the
    // next.
    void resetModels() override { ecsMethods::initVariables(); }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns a pointer. A window that is never exposed is recorded as a failure, and the
    // test goes on.
    panelsui::PanelFrameWindow* shown(PanelWindow panel) {
        panels.setVisible(panel, true);
        panelsui::PanelFrameWindow* window = panels.window(panel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        return window;
    }
    // The loop's display update, past its 60 Hz gate.
    void displayUpdate() {
        // One frame at 60 Hz lasts about 16.7 ms, so after 20 ms the refresh is due. Without the
        // wait, a second update soon after the first could be skipped and the old picture grabbed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        panels.refreshVisible();
        QApplication::processEvents();
    }
    // The name must be in the table given, since the row is used without a null check.
    static QPoint at(const zp::PanelTable& t, std::string_view name, int x, int y) {
        const zp::ControlRow* row = t.find(name);
        return QPoint(row->rect.left + x, row->rect.top + y);
    }
};

TEST_F(WarningEnvWindows, EveryPictureOfBothPanelsExistsAtItsControlsSize) {
    for (const zp::PanelTable* t : {&zp::warningLightsTable(), &zp::environmentalTable()}) {
        // A lambda returning void lets ASSERT be used: a missing picture ends only this check, and
        // the loops go on to the next name, so one run lists all that are missing.
        auto expectPicture = [](std::string_view name, int width, int height) {
            const zenora::art::PanelPicture* picture = zenora::art::findPanelPicture(name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_EQ(picture->width, width) << name;
            EXPECT_EQ(picture->height, height) << name;
            EXPECT_FALSE(panelsui::panelPixmap(name).isNull()) << name;
        };
        expectPicture(t->backdrop, t->width, t->height);
        for (const zp::ControlRow& row : t->rows) {
            for (std::string_view name : row.pictures) {
                // An empty name stands for no picture and is skipped, here and for the lamp faces
                // below.
                if (!name.empty()) expectPicture(name, row.rect.width, row.rect.height);
            }
            if (row.lamp == nullptr) continue;
            for (const zp::LampFace& face : row.lamp->faces) {
                if (!face.picture.empty()) expectPicture(face.picture, row.rect.width, row.rect.height);
            }
        }
    }
}

// Covers the two ways a control is worked: the handle moves only when the pointer is dragged
// across it with the button held, while the tone switch takes a plain click.
TEST_F(WarningEnvWindows, TheHandleIsPulledByADragAndAToneSwitchByAClick) {
    panelsui::PanelFrameWindow* window = shown(PanelWindow::warningLights);
    const zp::PanelTable& t = zp::warningLightsTable();
    zenora::warningLightsPanel.o2EmerSwPos = 0;  // tone ON

    // Press and release without moving: nothing.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(t, "emergO2Sw", 60, 20));
    // The click was on the right part, where the handle already rests at 0, so the position must
    // not change.
    EXPECT_EQ(zenora::warningLightsPanel.emergO2SwPos, 0);
    // Press on the right part, drag to the left part: pulled at the first movement there.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(t, "emergO2Sw", 60, 20));
    // From the press at x = 60 the pointer goes to 50, 30 and 10, crossing to the pulling side on
    // the way.
    for (int x : {50, 30, 10}) {
        // A move event names no button as its cause, hence NoButton, but lists the left button as
        // held; that second value is what makes it a drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(at(t, "emergO2Sw", x, 20)),
                         window->mapToGlobal(QPointF(at(t, "emergO2Sw", x, 20))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // sendEvent delivers the event before it returns and does not take ownership, so an event
        // on the stack is fine here.
        QApplication::sendEvent(window, &drag);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(t, "emergO2Sw", 10, 20));
    EXPECT_EQ(zenora::warningLightsPanel.emergO2SwPos, 1);
    EXPECT_EQ(globals::o2Rate, 10);
    EXPECT_EQ(zenora::warningLightsPanel.o2EmerStatus, "on");
    EXPECT_EQ(globals::alarmCnt, 1);
    // The exact list shows that the three moves pulled the handle once, not once for each move,
    // and that the plain click before them made no sound.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:pullSwSnd", "loop:alarmSnd"}));
    EXPECT_FALSE(window->isHidden()) << "a drag on a control does not move or hide the window";

    // Its tone switch to OFF silences it; the lit light shows on the window.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(t, "o2EmerSw", 50, 12));
    EXPECT_EQ(globals::alarmCnt, 0);
    EXPECT_FALSE(sound.isPlaying("alarmSnd"));
    const QImage painted = window->grab().toImage();
    const QImage lit = panelsui::panelPixmap("indT1On").toImage();
    // The tone is off by now, yet the light must still show its lit picture: the switch silences
    // the alarm without clearing the warning.
    EXPECT_EQ(painted.pixel(at(t, "o2EmerWarn", 4, 3)), lit.pixel(QPoint(4, 3)));
}

TEST_F(WarningEnvWindows, AKnobsLabelShowsOnlyWhileThePointerIsOverTheKnob) {
    // The cast gives access to hoveredKnob(). It is unchecked, so the window registered for this
    // panel must really be a WarningLightsWindow.
    auto* window = static_cast<panelsui::WarningLightsWindow*>(shown(PanelWindow::warningLights));
    const zp::PanelTable& t = zp::warningLightsTable();
    const zp::ControlRow* label = t.find("cabinTempText");
    // Counts the pixels in the label's area that differ from the bare backdrop: 0 means no label
    // is painted, and more than 0 means there is text, without tying the test to a font's exact
    // shapes.
    auto labelInk = [&] {
        const QImage image = window->grab().toImage();
        const QImage backdrop = panelsui::panelPixmap(t.backdrop).toImage();
        int differing = 0;
        // right() and bottom() are used as exclusive bounds here, unlike those of QRect, which
        // name the last pixel inside.
        for (int y = label->rect.top; y < label->rect.bottom(); ++y) {
            for (int x = label->rect.left; x < label->rect.right(); ++x) {
                differing += image.pixel(x, y) != backdrop.pixel(x, y) ? 1 : 0;
            }
        }
        return differing;
    };
    EXPECT_EQ(labelInk(), 0);
    QTest::mouseMove(window, at(t, "cabinTempSw", 20, 20));
    EXPECT_EQ(window->hoveredKnob(), "cabinTempSw");
    EXPECT_GT(labelInk(), 0);
    // A click on the left part steps the knob; the label reads the new position plus one.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(t, "cabinTempSw", 20, 20));
    EXPECT_EQ(zenora::warningLightsPanel.cabinTempSwPos, 6);
    // Positions count from 0 and labels from 1, so position 6 reads "7".
    EXPECT_EQ(zp::knobLabel(zenora::warningLightsPanel.cabinTempSwPos), "7");
    QTest::mouseMove(window, QPoint(250, 200));
    EXPECT_EQ(window->hoveredKnob(), "");
    EXPECT_EQ(labelInk(), 0);
}

// Writes the state directly, as the simulation does, and checks that the periodic update alone
// brings it to both windows. No click or explicit request from the model is involved.
TEST_F(WarningEnvWindows, LightsAndNeedlesTheSimulationMovesReachTheWindows) {
    panelsui::PanelFrameWindow* warnings = shown(PanelWindow::warningLights);
    panelsui::PanelFrameWindow* env = shown(PanelWindow::environmental);
    const zp::PanelTable& wt = zp::warningLightsTable();
    const zp::PanelTable& et = zp::environmentalTable();
    const QImage lit = panelsui::panelPixmap("indT1On").toImage();

    // The environmental model writes the status and asks for nothing: the display update sees it.
    zenora::warningLightsPanel.cabinPressStatus = "on";
    ecsMethods::cabinPress = 12;  // the needle straight up
    displayUpdate();
    EXPECT_EQ(warnings->grab().toImage().pixel(at(wt, "cabinPressWarn", 4, 3)), lit.pixel(QPoint(4, 3)));
    const QImage needleUp = env->grab().toImage();
    const QRgb needleColour = qRgb(250, 250, 250);
    // Both sample points are relative to the gauge: (54, 30) lies on the needle when it points up,
    // and (30, 53) when it points left.
    EXPECT_EQ(needleUp.pixel(at(et, "cabinPressGauge", 54, 30)), needleColour);

    ecsMethods::cabinPress = 6;  // pointing left
    displayUpdate();
    const QImage needleLeft = env->grab().toImage();
    // The old place must have lost the needle's colour, which shows that the gauge was repainted
    // and the new needle not merely drawn over the old one.
    EXPECT_NE(needleLeft.pixel(at(et, "cabinPressGauge", 54, 30)), needleColour);
    EXPECT_EQ(needleLeft.pixel(at(et, "cabinPressGauge", 30, 53)), needleColour);
}

TEST_F(WarningEnvWindows, TheirHotSpotsOpenBothPanels) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const auto& [x, y, panel] : {std::tuple{760, 350, PanelWindow::warningLights},
                                      std::tuple{950, 460, PanelWindow::warningLights},
                                      std::tuple{640, 260, PanelWindow::environmental}}) {
        // Two of the three spots open the warning lights panel. Without hiding it first, the
        // second one would pass on the window that the first had opened.
        panels.setVisible(panel, false);
        QTest::mouseMove(&view, QPoint(x, y));
        // Over a hot spot the view shows a cursor made from a picture, which Qt reports as
        // BitmapCursor.
        EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor) << x << "," << y;
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        EXPECT_TRUE(panels.isVisible(panel)) << x << "," << y;
    }
}

// A cabin leak above 100 km as the environmental model runs it: the CABIN PRESS light comes on
// with its tone, and the pressure needle falls. With ZENORA_SHOTS set to a folder, both windows
// are kept there as pictures.
TEST_F(WarningEnvWindows, ACabinLeakShowsOnBothPanels) {
    panelsui::PanelFrameWindow* warnings = shown(PanelWindow::warningLights);
    panelsui::PanelFrameWindow* env = shown(PanelWindow::environmental);
    // The links are global and outlast the test, so they are kept here and put back once the model
    // has run.
    const ecsMethods::Links savedLinks = ecsMethods::links;
    ecsMethods::links.audioAlarmOn = [] { globals::audioAlarmOn(); };
    ecsMethods::links.audioAlarmOff = [] { globals::audioAlarmOff(); };
    zenora::warningLightsPanel.cabinPressSwPos = 0;
    ecsMethods::cabinPress = 5.5;
    displayUpdate();
    // The needle's line is taken before the leak starts, to be compared with its line at the end.
    const zp::PixelLine before = zp::needleOf(*zp::environmentalTable().find("cabinPressGauge"));

    // What the cabin-pressure failure does: the cabin is no longer tight and leaks.
    globals::cabinPressureStatus = "nogo";
    ecsMethods::leakRate = 0.1;
    // Stops as soon as the light comes on. If it never does, the loop ends after 2000 steps of
    // 0.01, 20 units of model time, and the checks below fail instead of the test hanging.
    for (int i = 0; i < 2000 && zenora::warningLightsPanel.cabinPressStatus != "on"; ++i) {
        ecsMethods::ecsUpdate(0.01, 120000.0);
    }
    // Restored before the first check, so a failing check cannot leave the test's links in place.
    ecsMethods::links = savedLinks;
    EXPECT_EQ(zenora::warningLightsPanel.cabinPressStatus, "on");
    EXPECT_EQ(globals::alarmCnt, 1);
    EXPECT_TRUE(sound.isPlaying("alarmSnd"));
    displayUpdate();
    const QImage lights = warnings->grab().toImage();
    const QImage gauges = env->grab().toImage();
    const QImage lit = panelsui::panelPixmap("indT1On").toImage();
    EXPECT_EQ(lights.pixel(at(zp::warningLightsTable(), "cabinPressWarn", 4, 3)), lit.pixel(QPoint(4, 3)));
    EXPECT_NE(zp::needleOf(*zp::environmentalTable().find("cabinPressGauge")), before);

    // With the variable unset no file is written. The results of save are not checked, so a folder
    // that cannot be written to does not fail the test.
    if (const char* folder = std::getenv("ZENORA_SHOTS")) {
        lights.save(QString::fromLocal8Bit(folder) + QStringLiteral("/warning-lights-cabin-leak.png"));
        gauges.save(QString::fromLocal8Bit(folder) + QStringLiteral("/environmental-cabin-leak.png"));
    }
}

}  // namespace
