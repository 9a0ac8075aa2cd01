// The electrical panel's window under the offscreen platform: it opens from its hot spot, clicks
// reach the switches through the frame, and the meters and lights paint what the loop and the
// power model left, also after a time hidden.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTest>

#include "platform/base/clock.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/panels/electrical_panel.hpp"
#include "sim/panels/hot_spots.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/ui/main_panel_view.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/power/power.hpp"
#include "tests/panels_ui/panel_window_fixture.hpp"

namespace {

namespace zp = zenora::panels;
using globals::PanelWindow;

class ElectricalWindow : public panel_window_testing::PanelWindowTest {
protected:
    void SetUp() override {
        PanelWindowTest::SetUp();
        globals::status = "on";
    }
    void resetModels() override {
        attitudeMethods::initVariables();
        attitudeMethods::initState();
        trajectoryMethods::resetState();
    }

    static const zp::Rect& rectOf(std::string_view name) { return zp::electricalTable().find(name)->rect; }
    static QPoint inside(std::string_view name, int dx, int dy) {
        const zp::Rect& r = rectOf(name);
        return {r.left + dx, r.top + dy};
    }
    // What the window shows over a control: the backdrop there with the picture drawn over it.
    static QImage expected(std::string_view control, std::string_view picture) {
        const zp::Rect& r = rectOf(control);
        QImage image = panelsui::panelPixmap("electricalPanelpict")
                           .copy(r.left, r.top, r.width, r.height)
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
        QPainter p(&image);
        p.drawPixmap(0, 0, panelsui::panelPixmap(picture));
        return image;
    }
    static QImage shown(QWidget* window, std::string_view control) {
        const zp::Rect& r = rectOf(control);
        return window->grab(QRect(r.left, r.top, r.width, r.height)).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ElectricalWindow, TheHotSpotOpensThePanelAndItsClicksWorkTheSwitches) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const zp::HotSpot* spot = nullptr;
    for (const zp::HotSpot& s : zp::hotSpots()) {
        if (s.panel == PanelWindow::electrical) spot = &s;
    }
    ASSERT_NE(spot, nullptr);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(spot->rect.left + spot->rect.width / 2, spot->rect.top + spot->rect.height / 2));
    ASSERT_TRUE(panels.isVisible(PanelWindow::electrical));
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::electrical);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(zp::kElectricalWidth, zp::kElectricalHeight));

    // Ammeter from OFF to ON (right part): main DC comes on. The selector turned back from 0
    // (left part) comes round to 7.
    ASSERT_EQ(globals::dcStatus, "go");  // the shared state's start value, before any power run
    zenora::electricalPanel.ammeterSwPos = 1;
    globals::powerUpdate();
    ASSERT_EQ(globals::dcStatus, "nogo");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("ammeterSw", 45, 12));
    EXPECT_EQ(zenora::electricalPanel.ammeterSwPos, 2);
    EXPECT_EQ(globals::dcStatus, "go");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("dcVoltsSw", 10, 30));
    EXPECT_EQ(zenora::electricalPanel.dcVoltsSwPos, 7);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:toggleSwSnd", "play:rotarySwSnd"}));

    QApplication::processEvents();
    EXPECT_EQ(shown(window, "ammeterSw"), expected("ammeterSw", "Sw32"));
    EXPECT_EQ(shown(window, "dcVoltsSw"), expected("dcVoltsSw", "dcVoltSw7"));
}

TEST_F(ElectricalWindow, AHiddenPanelsMetersReadOnAndShowTheReadingWhenOpenedAgain) {
    panels.setVisible(PanelWindow::electrical, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::electrical);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    panels.setVisible(PanelWindow::electrical, false);

    // With the panel hidden the isolated battery is selected and reads 41 V, beyond the printed
    // 30 V: nothing clamps the needle, which stands horizontal to the right.
    zenora::electricalPanel.dcVoltsSwPos = 7;
    globals::isolBattVolts = 41.0;
    zenora::ManualClock clock;
    MainLoopTimer loop{clock};
    loop.step(0.002);
    EXPECT_EQ(globals::dcVolts, 41.0);

    panels.setVisible(PanelWindow::electrical, true);
    panels.updatePanel(PanelWindow::electrical);
    QApplication::processEvents();
    // 41 V lies horizontal to the right of the pivot: (73, 65) to (103, 65) of the meter.
    const zp::Rect& meter = rectOf("dcVoltsGauge");
    const QImage painted = window->grab().toImage();
    EXPECT_EQ(painted.pixel(meter.left + 88, meter.top + 65), qRgb(250, 250, 250));
}

TEST_F(ElectricalWindow, TheStandbyLightsShowTheirStatesWithMainPower) {
    zenora::electricalPanel.stbyDCStatus = "on";
    zenora::electricalPanel.stbyACStatus = "off";
    globals::dcStatus = "go";
    panels.setVisible(PanelWindow::electrical, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::electrical);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage on = shown(window, "stbyDCWarn");
    const QImage off = shown(window, "stbyACWarn");
    // Left of the caption the lights show their pictures untouched.
    const QImage onFace = panelsui::panelPixmap("indT1On").toImage();
    const QImage offFace = panelsui::panelPixmap("indT1Off").toImage();
    EXPECT_EQ(on.pixel(8, 15), onFace.pixel(8, 15));
    EXPECT_EQ(off.pixel(8, 15), offFace.pixel(8, 15));

    // Without main DC power both go dark at the next refresh.
    globals::dcStatus = "nogo";
    panels.updateIndicators(PanelWindow::electrical);
    QApplication::processEvents();
    EXPECT_EQ(shown(window, "stbyDCWarn").pixel(8, 15), offFace.pixel(8, 15));
}

}  // namespace
