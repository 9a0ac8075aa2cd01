// Sequence panel 2's and the fuse panel's windows under the offscreen platform: they open from
// their hot spots, clicks reach the core through the frame, and lamps, name plates, fuses and
// the altimeter paint from state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include "platform/base/data_folder.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/panels/fuse_panel.hpp"
#include "sim/panels/hot_spots.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/sequence2_dials.hpp"
#include "sim/panels/sequence2_panel.hpp"
#include "sim/panels/ui/main_panel_view.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/panels_ui/panel_window_fixture.hpp"

namespace {

namespace zp = zenora::panels;
using globals::PanelWindow;

// Fixture for the sequence panel 2 and fuse window tests. Its helpers turn a table row's name into
// window coordinates, so a test gives only offsets from a control's top left corner and keeps
// working if the layout moves.
class Sequence2Window : public panel_window_testing::PanelWindowTest {
protected:
    // The base set-up runs first, so the status written here is the one each test starts from.
    void SetUp() override {
        PanelWindowTest::SetUp();
        globals::dcStatus = "go";
    }

    // The name must be in the table, because the result of find is dereferenced directly.
    static const zp::ControlRow& rowNamed(std::string_view name) { return *zp::seq2Table().find(name); }
    // Adds the offset to the row's corner: a row at left 100, top 200 with dx 40 and dy 12 gives
    // the point (140, 212).
    static QPoint inside(std::string_view name, int dx = 5, int dy = 5) {
        const zp::Rect& r = rowNamed(name).rect;
        return {r.left + dx, r.top + dy};
    }
    // The window's pixel at (dx, dy) inside a row equals the picture's pixel there.
    static void expectShows(const QImage& painted, std::string_view row, std::string_view picture, int dx = 5,
                            int dy = 3) {
        const QImage face = panelsui::panelPixmap(picture).toImage();
        // The same offset is used on both sides, so a single pixel decides. Choose an offset where
        // the expected picture differs from the control's other pictures, or the check cannot tell
        // them apart.
        EXPECT_EQ(painted.pixel(inside(row, dx, dy)), face.pixel(dx, dy)) << row << " " << picture;
    }
};

TEST_F(Sequence2Window, TheHotSpotOpensThePanelAndItsClicksWorkTheSwitches) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The hot spot is looked up before the click on the same point, so a wrong hot spot map fails
    // here and not as a window that stays closed.
    const zp::HotSpot* spot = zp::hotSpotAt(280, 460);
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->panel, PanelWindow::seq2);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(280, 460));
    ASSERT_TRUE(panels.isVisible(PanelWindow::seq2));
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::seq2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The clicks and pixel checks below use table coordinates unscaled, which only works while the
    // window has exactly the panel's size.
    EXPECT_EQ(window->size(), QSize(zp::kSeq2Width, zp::kSeq2Height));

    // Landing bag from OFF to MAN (right part), the MANUAL handle out, the snorkel ring pulled.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("landingBagSw", 40, 12));
    EXPECT_EQ(zenora::seq2Panel.landingBagSwPos, 2);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("manualSw", 30, 40));
    EXPECT_EQ(zenora::seq2Panel.manualSwPos, 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("snorkelSw", 18, 30));
    EXPECT_EQ(zenora::seq2Panel.snorkelSwPos, 1);
    // Only the first recorded call is compared, the one from the landing bag switch; what the
    // later clicks add is left open.
    EXPECT_EQ(sound.calls.front(), "play:toggleSwSnd");

    // grab() renders the widget into a pixmap at once, so the new positions are painted without
    // waiting for a paint event.
    const QImage painted = window->grab().toImage();
    expectShows(painted, "landingBagSw", "Sw32", 30, 12);
    expectShows(painted, "manualSw", "manualSwOut", 34, 40);
    expectShows(painted, "snorkelSw", "ringSwOut", 18, 30);
    expectShows(painted, "DroguePlate", "droguePlatePict", 49, 15);
    expectShows(painted, "ReservePlate", "reservePlatePict", 49, 15);
}

// The button works as a toggle: the first click leaves globals::ltu set, the second sets it back
// to null. The main lamp starts green so that the test can see its own colour come back
// afterwards.
TEST_F(Sequence2Window, TheLightTestButtonLightsTheLampsAndRestoresThem) {
    globals::status = "on";
    zenora::seq2Panel.mainIndStatus = "green";
    panels.setVisible(PanelWindow::seq2, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::seq2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("liteTestSw", 13, 13));
    ASSERT_NE(globals::ltu, nullptr);
    // No simulation loop runs in this test, so the light test is stepped by hand, then the events
    // are processed before the window is grabbed.
    globals::ltu->update(0.002);  // the loop's step
    QApplication::processEvents();
    QImage painted = window->grab().toImage();
    // Each lamp must show the test face whatever its own status is; mainInd is green underneath
    // and still has to match telelightTest here.
    for (const char* lamp : {"jettRetroInd", "retractScopeInd", "o5GInd", "mainInd", "landingBagInd"}) {
        expectShows(painted, lamp, "telelightTest");
    }

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inside("liteTestSw", 13, 13));
    EXPECT_EQ(globals::ltu, nullptr);
    QApplication::processEvents();
    painted = window->grab().toImage();
    // Green again shows that the light test did not overwrite the lamp's status, while o5GInd,
    // which this test never lit, goes back to off.
    expectShows(painted, "mainInd", "telelightGreen");
    expectShows(painted, "o5GInd", "telelightOff");
}

// The sample point comes from the same altimeterNeedle function that the core offers, so this
// checks that the window paints the needle along that line, not that the line's angle is right for
// the altitude.
TEST_F(Sequence2Window, TheAltimeterNeedleFollowsTheAltitude) {
    panels.setVisible(PanelWindow::seq2, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::seq2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const zp::Rect& gauge = rowNamed("altitudeGauge").rect;
    const QRgb needleColour = qRgb(250, 250, 250);
    auto needlePixel = [&](double altitudeM) {
        trajectoryMethods::altitude = altitudeM;
        // Writing the altitude global tells the window nothing, so it is asked to read the state
        // again before it is grabbed.
        window->refreshFromState();
        QApplication::processEvents();
        const QImage painted = window->grab().toImage();
        // A point two thirds of the way out along the needle.
        const zp::NeedleLine line = zp::seq2Dials::altimeterNeedle(altitudeM);
        // With from.x 50 and to.x 80 the sample lies at 50 + 30 * 2 / 3 = 70. The line is relative
        // to the gauge, so the gauge's corner is added to reach window coordinates.
        const QPoint at(gauge.left + zp::wholePixel(line.from.x + (line.to.x - line.from.x) * 2 / 3),
                        gauge.top + zp::wholePixel(line.from.y + (line.to.y - line.from.y) * 2 / 3));
        return painted.pixel(at);
    };
    EXPECT_EQ(needlePixel(3000), needleColour);
    // The second altitude moves the sample point along with the needle, so a needle painted once
    // and then left standing would be found out.
    EXPECT_EQ(needlePixel(25000), needleColour);
}

TEST_F(Sequence2Window, TheFuseHotSpotOpensTheFusePanelAndAClickStepsAFuse) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const zp::HotSpot* spot = zp::hotSpotAt(50, 400);
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->panel, PanelWindow::fuse);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 400));
    ASSERT_TRUE(panels.isVisible(PanelWindow::fuse));
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::fuse);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(zp::kFuseWidth, zp::kFuseHeight));

    // The telemetry fuse from OFF to the alternate fuse (lower part): telemetry "go".
    globals::telemetryStatus = "nogo";
    const zp::Rect& fuse = zp::fuseTable().find("tlmHiFreqFuse")->rect;
    // The height of the click selects the part of the fuse: 20 pixels down is the lower part,
    // which takes it from 0 straight to 2.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(fuse.left + 14, fuse.top + 20));
    EXPECT_EQ(zenora::fusePanel.tlmHiFreqFusePos, 2);
    // The status was set to "nogo" just before the click, so "go" can only come from the fuse
    // change.
    EXPECT_EQ(globals::telemetryStatus, "go");
    // The whole list is compared, so opening the panel through its hot spot must not have recorded
    // a sound either.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play:fuseSwSnd"}));
    const QImage painted = window->grab().toImage();
    const QImage face = panelsui::panelPixmap("fuse2").toImage();
    EXPECT_EQ(painted.pixel(fuse.left + 14, fuse.top + 14), face.pixel(14, 14));
}

}  // namespace
