// The periscope and capsule windows: each lays a real OpenGL view over its window, so these
// run under a display server (xvfb), not the offscreen platform.

#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QTest>

#include "platform/base/data_folder.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/state/init.hpp"
#include "tests/app/qt_test_application.hpp"

namespace {

using globals::PanelWindow;

// Fixture that builds its own main window and panel host for each test, with the shared state and
// the panels reset before either exists.
class ViewWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget, so this must come before the
        // QMainWindow below.
        app_testing::ensureTestApplication();
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        globals::resetSharedState();
        zenora::resetAllPanels();
        owner = std::make_unique<QMainWindow>();
        owner->resize(1024, 768);
        panels = std::make_unique<panelsui::QtPanelHost>(owner.get());
        panelsui::registerBuiltPanels(*panels);
    }
    void TearDown() override {
        // The host was given a plain pointer to the owner window, so it is destroyed first, while
        // that window still exists.
        panels.reset();
        owner.reset();
    }

    std::unique_ptr<QMainWindow> owner;
    std::unique_ptr<panelsui::QtPanelHost> panels;
};

TEST_F(ViewWindows, TheViewWindowsOpenWithTheirFixedViewsAndTheCapsuleWindowDrawsItsTickMarks) {
    for (PanelWindow panel : {PanelWindow::periscope, PanelWindow::capsuleWindow}) {
        panels->setVisible(panel, true);
        ASSERT_TRUE(panels->isVisible(panel)) << globals::panelWindowName(panel);
    }
    // The views are read after both windows have been shown, so the values are those in force with
    // the windows open.
    const scene::View& periscope = zno3DGlobals::view(zno3DGlobals::ViewId::periscope);
    EXPECT_EQ(periscope.fieldOfView, 179);
    EXPECT_EQ(periscope.hither, 10);
    EXPECT_EQ(periscope.yon, 310000);
    const scene::View& window = zno3DGlobals::view(zno3DGlobals::ViewId::capsuleWindow);
    EXPECT_EQ(window.fieldOfView, 45);
    EXPECT_EQ(window.hither, 2);
    EXPECT_EQ(window.width, 260);
    EXPECT_EQ(window.height, 360);

    panelsui::PanelFrameWindow* capsule = panels->window(PanelWindow::capsuleWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(capsule));
    // Only the left strip, 10 pixels wide, is grabbed: the tick marks checked below lie there.
    const QImage painted = capsule->grab(QRect(0, 0, 10, 370)).toImage();
    // The marks are black at heights 45 and 235. Height 140 between them has the frame colour, and
    // so has x = 9 at height 45, which shows that a mark is a short line ending before that
    // column.
    EXPECT_EQ(QColor(painted.pixel(4, 45)), QColor(Qt::black));
    EXPECT_EQ(QColor(painted.pixel(4, 235)), QColor(Qt::black));
    EXPECT_EQ(QColor(painted.pixel(4, 140)), QColor(161, 177, 196));
    EXPECT_EQ(QColor(painted.pixel(9, 45)), QColor(161, 177, 196));
}

}  // namespace
