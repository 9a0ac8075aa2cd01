// The External View through the program's own wiring, under an X server: the Windows menu
// item, the close box, the reset and Quit, the keyboard's camera keys, the loop timer's
// per-firing call, and pictures of a flight at lift-off, staging, in orbit and under the main
// chute (saved in the program's picture folder for a look).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/gl/scene_view_widget.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/ui/app_shell.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/status_window.hpp"
#include "sim/app/wiring.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/data_folder_loader.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/ui/external_view_window.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/init.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/app/window_waits.hpp"
#include "tests/app/shell_windows.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/scene3d/model/fake_part_loader.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace z3 = zno3DGlobals;
namespace ev = externalView;

// The 3D world as a start builds it: the part table from the data folder's models. The
// environment's objects that the per-step update moves stand in hidden, and one sun light
// stands in for the environment's, so that the pictures show the vehicle.
bool buildSpacecraftWorld() {
    if (!z3::init3DSpacecraft()) return false;
    scene3d_testing::addHiddenEnvironmentStandIns();
    scene::View& external = z3::view(z3::ViewId::external);
    if (external.lightCount() == 0) external.addLight({{-3000, 2000, -1500}, 110, 0.0, {1, 1, 1}});
    return true;
}

class ExternalViewWindowTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        delete &app::statusWin();
        delete &app::progressWin();
    }
    void SetUp() override {
        app_testing::ensureTestApplication();
        scene::installAssetLoader(&files_);
        zenora::setProgramFolder(flow::makeProgramFolder(folder_ / "program"));
        std::filesystem::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        globals::mlt.reset();
        app::menu().setChecked("WindowsExternalView", false);
        startupCode::installCoreLinks();
        startupCode::startHooks.build3dWorld = buildSpacecraftWorld;
        window_ = std::make_unique<app::MainWindow>(app::commandHandlers());
        shell_ = std::make_unique<app::QtAppShell>(*window_);
        windows_ = std::make_unique<app_testing::ShellWindows>(*shell_, true);
        startupCode::installHosts(shell_.get(), nullptr);
        startupCode::installAppWindows(windows_.get());
        const startupCode::StartupOutcome outcome = startupCode::open();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        window_->show();
    }

    void TearDown() override {
        globals::cancelPendingWaits();
        shell_->setLoopTimerRunning(false);
        // The mission's timed tasks go with it, as Simulation > Reset takes them before the
        // next: a barostat left from an orbit would deploy the next mission's chutes on the pad.
        globals::clearTaskSlots();
        globals::pu.reset();
        globals::ppu.reset();
        globals::ltu.reset();
        startupCode::startHooks.build3dWorld = nullptr;
        startupCode::installAppWindows(nullptr);
        globals::installHelperHosts({});
        globals::status = "off";
        ev::externalViewWin().dontQuit = true;
        windows_.reset();
        shell_.reset();
        window_.reset();
        globals::mlt.reset();
        inputui::destroyControllerAxisWin();
        scene::installAssetLoader(nullptr);
    }

    QAction* action(const char* item) {
        window_->menus().refresh();
        return window_->menus().action(item);
    }
    void choose(const char* item) {
        QAction* a = action(item);
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    scene3dui::ExternalViewWindow& view() { return shell_->externalViewWindow(); }
    ev::externalViewWindow& camera() { return ev::externalViewWin(); }

    // Lets events run until `done` holds (at most a minute of real time).
    static bool waitUntil(const std::function<bool()>& done) { return window_waits::waitUntil(done); }
    // Waits for `count` more frames of the External View to reach the screen.
    void waitForFrames(int count) {
        int swapped = 0;
        const auto connection =
            QObject::connect(&view().sceneView(), &gl::SceneViewWidget::frameSwapped, [&swapped] { ++swapped; });
        EXPECT_TRUE(waitUntil([&] { return swapped >= count; })) << "frames shown: " << swapped;
        QObject::disconnect(connection);
    }
    // Sub-steps of the loop at a fixed step, as the nominal flights take them. With `astronaut`
    // the attitude is held as a pilot would fly it after separation: rates damped, the retro
    // attitude after the turnaround, the re-entry attitude after the retropack is gone.
    static void fly(double seconds, bool astronaut = false) {
        constexpr double dt = 0.002;
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
            if (astronaut) holdAttitude();
            globals::mlt->step(dt);
        }
    }
    static void holdAttitude() {
        namespace att = attitudeMethods;
        if (!globals::marked(globals::sepCapsuleTime)) return;
        att::pitchRate = att::yawRate = att::rollRate = 0;
        if (globals::currTime < globals::sepCapsuleTime + 5) return;
        att::pitch = !globals::marked(globals::retroJettTime) ? -34 : 40;
        att::yaw = 0;
        att::roll = 0;
        att::gyroPitch = att::scannerPitch = att::pitch;
        att::gyroYaw = att::yaw;
        att::gyroRoll = att::roll;
    }
    // Firings through the loop timer and the frames that follow them; then the picture.
    QImage picture(const std::string& name) {
        shell_->setLoopTimerRunning(true);
        waitForFrames(2);
        shell_->setLoopTimerRunning(false);
        EXPECT_TRUE(waitUntil([this] { return !view().frameDue(); })) << "the last firing's frame";
        QImage image = view().sceneView().grabFramebuffer();
        EXPECT_TRUE(view().sceneView().renderError().isEmpty());
        image.save(QString::fromStdString(
            (testing_support::pictureFolder("external-view") / ("zenora_external_view_" + name + ".png")).string()));
        return image;
    }
    // Share of the pixels in the middle third of the picture that are not the black sky.
    static double drawnInTheMiddle(const QImage& image) {
        int drawn = 0, all = 0;
        for (int y = image.height() / 3; y < 2 * image.height() / 3; ++y) {
            for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                ++all;
                if (c.red() + c.green() + c.blue() > 12) ++drawn;
            }
        }
        return double(drawn) / all;
    }
    void expectCameraAround(int slot, double radius, const std::string& when) {
        const scene::Vector3 centre = z3::requirePart(slot).computeBounds().center();
        const scene::Camera& cam = camera().external3dView().camera;
        EXPECT_NEAR((cam.position - centre).length(), radius, 0.05)
            << when << ": " << trajectoryMethods::trajectoryState << " status " << globals::status << " poi "
            << camera().POI.x << "," << camera().POI.y << "," << camera().POI.z << " centre " << centre.x << ","
            << centre.y << "," << centre.z << " radius " << camera().cameraRadius;
        EXPECT_NEAR(cam.forward().dot((centre - cam.position).normalized()), 1.0, 1e-6) << when;
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    scene::assets::FileAssetLoader files_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<app::QtAppShell> shell_;
    std::unique_ptr<app_testing::ShellWindows> windows_;
};

// First of the flights: it flies to the main chute only as the first mission of the process.
TEST_F(ExternalViewWindowTest, ASubOrbitalFlightUnderTheMainChute) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    choose("SimulationRun");
    choose("WindowsExternalView");
    view().resize(1024, 768);
    // Fly until the main chute is out, at most to splashdown.
    double flown = 0;
    while (flown < 900 && !z3::requirePart(z3::part::mainChute).visible) {
        fly(1.0, true);
        flown += 1.0;
    }
    ASSERT_TRUE(z3::requirePart(z3::part::mainChute).visible) << "after " << flown << " s, " << trajectoryMethods::trajectoryState;
    fly(20.0, true);
    ASSERT_TRUE(view().isVisible()) << globals::status << " " << trajectoryMethods::trajectoryState << " " << flown;
    camera().externalViewCommand(".");
    // Farther out and a little below, looking up at the canopy.
    for (int i = 0; i < 12; ++i) camera().externalViewCommand("o");
    for (int i = 0; i < 3; ++i) camera().externalViewCommand("d");
    const QImage chute = picture("main_chute");
    expectCameraAround(z3::part::capsule, 40, "under the main chute");
    EXPECT_GT(drawnInTheMiddle(chute), 0.02);
}

TEST_F(ExternalViewWindowTest, TheMenuItemTheCloseBoxTheKeysAndTheLoop) {
    EXPECT_FALSE(view().isVisible()) << "made hidden at start-up";
    ASSERT_TRUE(action("WindowsExternalView")->isEnabled());
    EXPECT_EQ(action("WindowsExternalView")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));

    startupCode::setupDefaultMission("Orbital", "Launch");
    choose("SimulationRun");
    ASSERT_EQ(globals::status, "on") << (services_.dialogs.messages.empty() ? "" : services_.dialogs.messages[0].text);
    EXPECT_EQ(camera().cameraRadius, 70) << "the start resets the camera around the booster";

    choose("WindowsExternalView");
    EXPECT_TRUE(view().isVisible());
    EXPECT_TRUE(action("WindowsExternalView")->isChecked());
    EXPECT_EQ(view().size(), QSize(640, 480));
    EXPECT_EQ(view().windowTitle(), QStringLiteral("External View"));
    // The loop timer runs: its firings place the camera at the display's frames; the view draws
    // the pictures that differ (on the pad, few do).
    waitForFrames(1);
    expectCameraAround(z3::part::atlasSustainer, 70, "following the sustainer");
    EXPECT_LT(std::abs(globals::currTime + 10), 2);

    // The keyboard's zoom-in key, typed into the External View itself.
    QKeyEvent zoomIn(QEvent::KeyPress, Qt::Key_Equal, Qt::NoModifier, QStringLiteral("="));
    QApplication::sendEvent(&view(), &zoomIn);
    EXPECT_DOUBLE_EQ(camera().cameraRadius, 67.5);
    expectCameraAround(z3::part::atlasSustainer, 67.5, "the command places the camera at once");

    // The close box only hides it; the menu item loses its mark; the camera stays.
    view().close();
    EXPECT_FALSE(view().isVisible());
    EXPECT_FALSE(action("WindowsExternalView")->isChecked());
    choose("WindowsExternalView");
    EXPECT_TRUE(view().isVisible());
    EXPECT_DOUBLE_EQ(camera().cameraRadius, 67.5);
    choose("WindowsExternalView");
    EXPECT_FALSE(view().isVisible());
    EXPECT_FALSE(action("WindowsExternalView")->isChecked());

    // Reset hides the window and clears the mark.
    choose("WindowsExternalView");
    services_.dialogs.answers = {true};
    choose("SimulationReset");
    EXPECT_FALSE(view().isVisible());
    EXPECT_FALSE(action("WindowsExternalView")->isChecked());

    // After Quit is confirmed the close is no longer refused.
    choose("WindowsExternalView");
    services_.dialogs.answers = {true};
    EXPECT_FALSE(app::FileQuit());
    QCloseEvent close;
    QApplication::sendEvent(&view(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_FALSE(action("WindowsExternalView")->isChecked());
}

TEST_F(ExternalViewWindowTest, TheViewKeepsTheWholeWindowWhenResized) {
    choose("WindowsExternalView");
    for (QSize size : {QSize(240, 180), QSize(1024, 768), QSize(100, 50), QSize(2000, 1500), QSize(800, 333)}) {
        view().resize(size);
        const QSize expected = size.boundedTo(QSize(1024, 768)).expandedTo(QSize(240, 180));
        waitUntil([&] {
            return view().size() == expected && view().sceneView().geometry() == QRect(QPoint(0, 0), expected) &&
                   camera().external3dView().width == expected.width();
        });
        EXPECT_EQ(view().size(), expected);
        EXPECT_EQ(view().sceneView().geometry(), QRect(QPoint(0, 0), expected));
        EXPECT_EQ(camera().external3dView().width, expected.width());
    }
}

TEST_F(ExternalViewWindowTest, AnOrbitalFlightFromLiftOffToStaging) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    choose("SimulationRun");
    choose("WindowsExternalView");
    view().resize(1024, 768);
    fly(13.0);
    ASSERT_NE(trajectoryMethods::trajectoryState, "pad") << "lifted off";
    const QImage liftOff = picture("liftoff");
    expectCameraAround(z3::part::atlasSustainer, 70, "lift-off");
    EXPECT_GT(drawnInTheMiddle(liftOff), 0.05);

    for (int s = 0; s < 200 && !globals::marked(globals::becoTime); ++s) fly(1.0);
    ASSERT_TRUE(globals::marked(globals::becoTime)) << "booster engine cut-off";
    fly(3.0);
    const QImage staging = picture("staging");
    expectCameraAround(z3::part::atlasSustainer, 70, "staging");
    EXPECT_GT(drawnInTheMiddle(staging), 0.03);
}

TEST_F(ExternalViewWindowTest, OnOrbitTheCameraCirclesTheCapsule) {
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    choose("SimulationRun");
    ASSERT_EQ(globals::status, "on");
    choose("WindowsExternalView");
    view().resize(1024, 768);
    EXPECT_EQ(camera().cameraRadius, 10);
    fly(5.0);
    for (int i = 0; i < 6; ++i) camera().externalViewCommand("l");
    camera().externalViewCommand("u");
    const QImage orbit = picture("orbit");
    expectCameraAround(z3::part::capsule, 10, "in orbit");
    EXPECT_GT(drawnInTheMiddle(orbit), 0.1);
}

}  // namespace
