// The 3D views as the user sees them: the program's main window full screen, the External View
// and the capsule-window panel over it, the status box over part of the External View, read
// back from the X server's screen (not from the widgets). Once with no window manager and once
// under openbox, which the test starts on its own display.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QToolTip>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/gl/cover_watch.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "platform/qt/floating_windows.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/ui/app_shell.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/status_window.hpp"
#include "sim/app/wiring.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/network/ui/host_windows.hpp"
#include "sim/panels/attitude_panels.hpp"
#include "sim/panels/ui/panel_frame_window.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/panels/ui/scene_panel_window.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/reports/ui/report_window.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/ui/external_view_window.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/app/window_waits.hpp"
#include "tests/app/shell_windows.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace z3 = zno3DGlobals;

// Sky colours no window of the program paints: an empty scene shows only its view's sky.
const QColor kExternalSky(40, 200, 90);
const QColor kCapsuleSky(200, 60, 170);

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

using window_waits::onTheScreen;
using window_waits::screen;
using window_waits::screenUntil;
using window_waits::waitUntil;

// Share of the points of a 16-pixel grid over `area` (global pixels), leaving out `skip`,
// whose screen colour is `colour`.
double shareShowing(const QImage& shot, const QRect& area, const QRect& skip, const QColor& colour) {
    int showing = 0, all = 0;
    for (int y = area.top() + 4; y < area.bottom() - 4; y += 16) {
        for (int x = area.left() + 4; x < area.right() - 4; x += 16) {
            if (skip.contains(x, y) || !shot.rect().contains(x, y)) continue;
            ++all;
            if (near(shot.pixelColor(x, y), colour)) ++showing;
        }
    }
    return all == 0 ? 0.0 : double(showing) / all;
}

class ViewsOnScreen : public ::testing::TestWithParam<bool> {
protected:
    static void TearDownTestSuite() {
        delete &app::statusWin();
        delete &app::progressWin();
    }
    void SetUp() override {
        app_testing::ensureTestApplication();
        if (GetParam()) startWindowManager();
        scene::installAssetLoader(&files_);
        zenora::setProgramFolder(flow::makeProgramFolder(folder_ / "program"));
        std::filesystem::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        app::menu().setChecked("WindowsExternalView", false);
        startupCode::installCoreLinks();
        window_ = std::make_unique<app::MainWindow>(app::commandHandlers());
        platform::qt::setFloatingWindowOwner(window_.get());
        delete &app::statusWin();
        panels_ = std::make_unique<panelsui::QtPanelHost>(window_.get());
        panelsui::registerBuiltPanels(*panels_);
        shell_ = std::make_unique<app::QtAppShell>(*window_);
        windows_ = std::make_unique<app_testing::ShellWindows>(*shell_, true);
        startupCode::installHosts(shell_.get(), panels_.get());
        startupCode::installAppWindows(windows_.get());
        const startupCode::StartupOutcome outcome = startupCode::open();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        // As the program shows it: the whole screen.
        shell_->showMainPanel();
        ASSERT_TRUE(waitUntil([this] { return onTheScreen(*window_, false); }));  // full screen: no frame
    }

    void TearDown() override {
        startupCode::installAppWindows(nullptr);
        globals::installHelperHosts({});
        externalView::externalViewWin().dontQuit = true;
        app::hideStatusWindow();
        windows_.reset();
        shell_.reset();
        panels_.reset();
        platform::qt::setFloatingWindowOwner(nullptr);
        delete &app::statusWin();
        window_.reset();
        inputui::destroyControllerAxisWin();
        scene::installAssetLoader(nullptr);
        if (windowManager_) {
            windowManager_->terminate();
            windowManager_->waitForFinished(window_waits::kLimitMs);
        }
    }

    // Starts openbox on the test's display and waits until it decorates a window.
    void startWindowManager() {
        windowManager_ = std::make_unique<QProcess>();
        windowManager_->setProgram(QStringLiteral("openbox"));
        windowManager_->setProcessChannelMode(QProcess::ForwardedChannels);
        windowManager_->start();
        ASSERT_TRUE(windowManager_->waitForStarted(window_waits::kLimitMs)) << "openbox (tools/install-deps.sh installs it)";
        // Once openbox runs, a window gets its frame (a title bar above it).
        QWidget probe(nullptr, Qt::Window);
        probe.resize(120, 80);
        probe.show();
        const bool managed = waitUntil([&probe] {
            return probe.windowHandle() != nullptr && probe.windowHandle()->frameMargins().top() > 0;
        });
        ASSERT_TRUE(managed) << "openbox took no charge of a window";
    }

    // Waits for `count` more frames of `view` to reach its window (the screen is read after
    // them until it shows what the test looks for).
    static void waitForFrames(gl::SceneViewWidget& view, int count) {
        int swapped = 0;
        const auto connection = QObject::connect(&view, &gl::SceneViewWidget::frameSwapped, [&swapped] { ++swapped; });
        view.redrawNow();
        EXPECT_TRUE(waitUntil([&] { return swapped >= count; })) << "frames shown: " << swapped;
        QObject::disconnect(connection);
    }

    // Under a window manager, the main window raised and given the focus, as at a click on the
    // main panel: waits until the window manager has done it (the main window is the active
    // one). Without one, nothing is raised over the floating windows.
    void activateMainWindow() {
        if (!GetParam()) return;
        window_->activateWindow();
        window_->raise();
        EXPECT_TRUE(waitUntil([this] { return QApplication::activeWindow() == window_.get(); }))
            << "the window manager did not activate the main window";
    }

    static QRect onScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

    // Windows > External View, then the capsule-window panel as its hot spot shows it. False
    // when either is not shown.
    bool showTheViews() {
        window_->menus().refresh();
        window_->menus().action("WindowsExternalView")->trigger();
        external_ = &shell_->externalViewWindow();
        if (!waitUntil([this] { return external_->isVisible(); })) return false;
        panels_->setLeft(globals::PanelWindow::capsuleWindow, 20);
        panels_->setTop(globals::PanelWindow::capsuleWindow, 40);
        panels_->setVisible(globals::PanelWindow::capsuleWindow, true);
        capsule_ = dynamic_cast<panelsui::ScenePanelWindow*>(panels_->window(globals::PanelWindow::capsuleWindow));
        return capsule_ != nullptr;
    }

    // Under a window manager the main window takes the focus, as at a click on the main panel;
    // the floating windows stay above it. Then the two views' next frames, and the screen once
    // `shows` holds for it (or the limit ran out), saved in the picture folder as `name`.
    QImage screenOfTheViews(const std::string& name, const std::function<bool(const QImage&)>& shows) {
        activateMainWindow();
        waitForFrames(external_->sceneView(), 1);
        waitForFrames(*capsule_->sceneView(), 1);
        const QImage shot = screenUntil(shows);
        picture_ = (testing_support::pictureFolder("views-on-screen") / name).string();
        shot.save(QString::fromStdString(picture_));
        return shot;
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    scene::assets::FileAssetLoader files_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<panelsui::QtPanelHost> panels_;
    std::unique_ptr<app::QtAppShell> shell_;
    std::unique_ptr<app_testing::ShellWindows> windows_;
    scene3dui::ExternalViewWindow* external_ = nullptr;
    panelsui::ScenePanelWindow* capsule_ = nullptr;
    std::string picture_;  // where the last screen was saved
};

TEST_P(ViewsOnScreen, TheViewsShowTheirScenesOverTheMainWindowAndWherePartlyCovered) {
    z3::view(z3::ViewId::external).skyColor = {kExternalSky.redF(), kExternalSky.greenF(), kExternalSky.blueF()};

    ASSERT_TRUE(showTheViews());
    z3::view(z3::ViewId::capsuleWindow).skyColor = {kCapsuleSky.redF(), kCapsuleSky.greenF(), kCapsuleSky.blueF()};

    // The status box over a corner of the External View.
    app::showStatusWindow("HOLDING");
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(external_->sceneView(), false) && onTheScreen(*capsule_, false); }));
    const QRect view = onScreen(external_->sceneView());
    app::statusWin().move(view.left() + 40, view.top() + 60);
    ASSERT_TRUE(waitUntil([&] {
        return onTheScreen(app::statusWin(), false) && app::statusWin().frameGeometry().intersects(view);
    }));
    const QRect covering = app::statusWin().frameGeometry();
    const QRect capsuleView = onScreen(*capsule_->sceneView());
    const auto uncovered = [&](const QImage& shot) { return shareShowing(shot, view, covering, kExternalSky); };
    const auto underTheBox = [&](const QImage& shot) {
        return shareShowing(shot, covering.intersected(view), QRect(), kExternalSky);
    };
    const auto capsuleShowing = [&](const QImage& shot) { return shareShowing(shot, capsuleView, view, kCapsuleSky); };

    const QImage shot = screenOfTheViews(GetParam() ? "openbox.png" : "no_window_manager.png", [&](const QImage& seen) {
        return uncovered(seen) > 0.95 && underTheBox(seen) < 0.05 && capsuleShowing(seen) > 0.95;
    });
    EXPECT_GT(uncovered(shot), 0.95) << "the External View's uncovered part on the screen (see " << picture_ << ")";
    EXPECT_LT(underTheBox(shot), 0.05) << "the status box stays over the External View";
    EXPECT_GT(capsuleShowing(shot), 0.95) << "the capsule window's view on the screen";

    // Each view draws into a native window of its own: the windows holding them stay raster
    // windows, not composed again through OpenGL at every frame of their view.
    for (const QWidget* holder : {static_cast<const QWidget*>(external_), static_cast<const QWidget*>(capsule_)}) {
        ASSERT_NE(holder->windowHandle(), nullptr);
        EXPECT_EQ(holder->windowHandle()->surfaceType(), QSurface::RasterSurface) << holder->windowTitle().toStdString();
    }
}

TEST_P(ViewsOnScreen, AWhollyCoveredViewDrawsNothingAndCatchesUpOnceUncovered) {
    window_->menus().refresh();
    window_->menus().action("WindowsExternalView")->trigger();
    scene3dui::ExternalViewWindow& external = shell_->externalViewWindow();
    ASSERT_TRUE(waitUntil([&external] { return external.isVisible(); }));
    scene::View& scene = z3::view(z3::ViewId::external);
    scene.skyColor = {kExternalSky.redF(), kExternalSky.greenF(), kExternalSky.blueF()};
    waitForFrames(external.sceneView(), 1);

    // Another window over the whole of it.
    QWidget cover(nullptr, Qt::Window);
    QPalette grey = cover.palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    cover.setPalette(grey);
    cover.setAutoFillBackground(true);
    const QRect view = onScreen(external.sceneView());
    cover.setGeometry(view.adjusted(-30, -60, 30, 30));
    cover.show();
    cover.raise();
    gl::SceneViewWidget& widget = external.sceneView();
    ASSERT_TRUE(waitUntil([&] { return gl::CoverWatch::instance().covered(external.windowHandle()); }))
        << "X did not report the External View covered";

    // A view in a window of its own beside the cover, which nothing covers: the frames it draws
    // tell when the covered view's would have come.
    QWidget besideWindow(nullptr, Qt::Window);
    auto* beside = new gl::SceneViewWidget(&besideWindow);
    beside->setGeometry(0, 0, 160, 120);
    const auto besideScene = std::make_shared<scene::View>();
    beside->setView(besideScene);
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    const QRect covered = cover.frameGeometry();
    const int besideLeft = covered.left() - screenArea.left() >= 220 ? screenArea.left() + 20 : covered.right() + 40;
    besideWindow.setGeometry(besideLeft, screenArea.top() + 80, 160, 120);
    besideWindow.show();
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(*beside, false); }));
    ASSERT_FALSE(besideWindow.frameGeometry().intersects(view)) << "no room beside the covered view";
    waitForFrames(*beside, 1);

    // The scene changes and asks for its picture, as the loop does, in the same turns as the view
    // beside: that one draws each time, the covered one nothing. Then the view beside draws ten
    // frames more, one after the other: a frame of the covered view held back (paced) would be
    // drawn meanwhile.
    const std::uint64_t before = widget.framesDrawn();
    const QColor changed(220, 120, 30);
    scene.skyColor = {changed.redF(), changed.greenF(), changed.blueF()};
    for (int i = 0; i < 10; ++i) {
        besideScene->skyColor = {0.1 * i, 0.5, 0.2};
        const std::uint64_t besideBefore = beside->framesDrawn();
        scene.update();
        besideScene->update();
        ASSERT_TRUE(waitUntil([&] { return beside->framesDrawn() > besideBefore; })) << "no frame beside, turn " << i;
    }
    for (int i = 0; i < 10; ++i) waitForFrames(*beside, 1);
    EXPECT_EQ(widget.framesDrawn(), before) << "frames drawn while wholly covered";
    besideWindow.hide();

    // Uncovered, it draws the scene as it stands without another request.
    cover.hide();
    ASSERT_TRUE(waitUntil([&] { return widget.framesDrawn() > before; })) << "no frame after uncovering";
    const auto showing = [&](const QImage& shot) { return shareShowing(shot, view, QRect(), changed); };
    EXPECT_GT(showing(screenUntil([&](const QImage& shot) { return showing(shot) > 0.95; })), 0.95)
        << "the view shows the changed scene";
}

// A mission set up and not yet run: the External View opened from the menu shows the blue sky
// above the horizon and the vehicle on its pad below it, and the capsule window opened from its
// hot spot shows the same sky.
TEST_P(ViewsOnScreen, TheExternalViewAndTheCapsuleWindowShowThePadBeforeRun) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_EQ(globals::status, "off");
    ASSERT_TRUE(showTheViews());
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(external_->sceneView(), false) && onTheScreen(*capsule_, false); }));

    // The sky on the ground in full sun: the hue and saturation of (167, 206, 239) at full value.
    const QColor sky(178, 220, 255);
    const QRect view = onScreen(external_->sceneView());
    const QRect capsuleView = onScreen(*capsule_->sceneView());
    const int third = view.height() / 3;
    const QRect upper(view.left(), view.top(), view.width(), third);
    const QRect lower(view.left(), view.bottom() - third, view.width(), third);
    // The camera looks at the middle of the Redstone.
    const auto vehicle = [&](const QImage& shot) {
        const QColor centre = shot.pixelColor(view.center());
        return !(near(centre, sky) || near(centre, Qt::black));
    };
    const QImage shot = screenOfTheViews(GetParam() ? "pad_openbox.png" : "pad.png", [&](const QImage& seen) {
        return shareShowing(seen, upper, capsuleView, sky) > 0.6 && shareShowing(seen, lower, capsuleView, sky) < 0.05 &&
               vehicle(seen) && shareShowing(seen, capsuleView, QRect(), sky) > 0.3;
    });
    EXPECT_GT(shareShowing(shot, upper, capsuleView, sky), 0.6) << "the sky above the pad (see " << picture_ << ")";
    EXPECT_LT(shareShowing(shot, lower, capsuleView, sky), 0.05) << "the ground and the pad below the horizon";
    EXPECT_TRUE(vehicle(shot)) << "the vehicle in the middle";
    EXPECT_GT(shareShowing(shot, capsuleView, QRect(), sky), 0.3) << "the capsule window's sky";
}

// The console host's windows as the Windows menu opens them: after a click on the main panel
// (the main window raised and active) they are still over it on the screen. A window below the
// main window shows the main window's own pixels where it lies.
TEST_P(ViewsOnScreen, TheRadioAndConsoleClientsWindowsStayOverTheMainWindow) {
    network::QtNetworkWindows host;
    host.setRadioVisible(true);
    host.setConsolesWindowOpen(true);
    QWidget* radio = host.radioWindow();
    QWidget* consoles = host.consolesWindow();
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(consoles, nullptr);
    radio->move(200, 150);
    consoles->move(700, 300);
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(*radio, GetParam()) && onTheScreen(*consoles, GetParam()); }));
    activateMainWindow();
    const QImage main = window_->grab().toImage();
    // The share of `w`'s place over the main window that shows the main window's own pixels.
    const auto mainShowing = [&](const QImage& shot, const QWidget& w) {
        const QRect area = onScreen(w).intersected(onScreen(*window_));
        int same = 0, all = 0;
        for (int y = area.top() + 2; y < area.bottom() - 2; y += 8) {
            for (int x = area.left() + 2; x < area.right() - 2; x += 8) {
                const QPoint inMain = window_->mapFromGlobal(QPoint(x, y));
                ++all;
                if (near(shot.pixelColor(x, y), main.pixelColor(inMain))) ++same;
            }
        }
        return all == 0 ? 1.0 : double(same) / all;
    };
    const QImage shot = screenUntil([&](const QImage& seen) {
        return mainShowing(seen, *radio) < 0.5 && mainShowing(seen, *consoles) < 0.5;
    });
    picture_ = (testing_support::pictureFolder("views-on-screen") /
                (GetParam() ? "host_windows_openbox.png" : "host_windows.png"))
                   .string();
    shot.save(QString::fromStdString(picture_));
    for (const QWidget* w : {radio, consoles}) {
        ASSERT_FALSE(onScreen(*w).intersected(onScreen(*window_)).isEmpty());
        EXPECT_LT(mainShowing(shot, *w), 0.5) << w->windowTitle().toStdString() << " lies under the main window (see "
                                              << picture_ << ")";
    }
}

// The Radio window opened from the menu, where nobody has moved it yet, leaves the main window's
// menus free: a window manager with nowhere free beside the full-screen window would otherwise
// open it in the top left corner, over them.
TEST_P(ViewsOnScreen, TheRadioWindowOpensBelowTheMenus) {
    network::QtNetworkWindows host;
    host.setRadioVisible(true);
    QWidget* radio = host.radioWindow();
    ASSERT_NE(radio, nullptr);
    // Placed by the window manager, which places a window before it frames and maps it.
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(*radio, GetParam()); }));
    const QRect menus = onScreen(*window_->menuBar());
    EXPECT_GE(radio->frameGeometry().top(), menus.bottom())
        << "the Radio window's frame at " << radio->frameGeometry().top() << ", the menus end at " << menus.bottom();
}

// Windows > MCC Clients List, placed by nobody, opens below the menus too.
TEST_P(ViewsOnScreen, TheConsoleClientsWindowOpensBelowTheMenus) {
    network::QtNetworkWindows host;
    host.setConsolesWindowOpen(true);
    QWidget* consoles = host.consolesWindow();
    ASSERT_NE(consoles, nullptr);
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(*consoles, GetParam()); }));
    const QRect menus = onScreen(*window_->menuBar());
    EXPECT_GE(consoles->frameGeometry().top(), menus.bottom())
        << "the window's frame at " << consoles->frameGeometry().top() << ", the menus end at " << menus.bottom();
    EXPECT_FALSE(consoles->frameGeometry().intersects(menus));
}

// A panel window never takes the focus; the help tag of a control shows all the same when the
// pointer rests on it, with the main window the active one.
TEST_P(ViewsOnScreen, APanelControlsHelpTagShowsOnHover) {
    panels_->setLeft(globals::PanelWindow::attitude, 40);
    panels_->setTop(globals::PanelWindow::attitude, 60);
    panels_->setVisible(globals::PanelWindow::attitude, true);
    panelsui::PanelFrameWindow* panel = panels_->window(globals::PanelWindow::attitude);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([panel] { return onTheScreen(*panel, false); }));
    activateMainWindow();
    EXPECT_NE(QApplication::activeWindow(), panel);
    const zenora::panels::ControlRow* row = panel->table().find("ascsModeSelSw");
    ASSERT_NE(row, nullptr);
    const QPoint centre = panel->mapToGlobal(QPoint(row->rect.left + row->rect.width / 2, row->rect.top + 12));
    // The pointer comes onto the panel, then rests on the switch. A pointer that already lay
    // there (the row before left it on the same spot) moves no widget, and a busy machine may
    // fold two moves into one: as a user would, the pointer moves a little and rests again
    // until the tag shows, each rest with a wait of its own.
    const QString help = QString::fromUtf8(row->help.data(), static_cast<qsizetype>(row->help.size()));
    const auto tagShown = [&help] { return QToolTip::isVisible() && QToolTip::text() == help; };
    bool shown = false;
    for (int rest = 0; rest < 15 && !shown; ++rest) {
        QCursor::setPos(centre - QPoint(3 + rest % 3, 3));
        ASSERT_TRUE(waitUntil([panel] { return panel->underMouse(); })) << "the pointer did not reach the panel";
        QCursor::setPos(centre);
        shown = waitUntil(tagShown, window_waits::kLimitMs / 15);
    }
    EXPECT_TRUE(shown) << "no help tag over the ASCS MODE switch";
    QToolTip::hideText();
    panels_->setVisible(globals::PanelWindow::attitude, false);
}

// Runs `command` (xdotool, as a user's mouse and keys) while the program's events go on.
void runWhileSpinning(const QString& command, const QStringList& arguments) {
    QProcess process;
    process.start(command, arguments);
    ASSERT_TRUE(process.waitForStarted(window_waits::kLimitMs)) << "xdotool is needed (tools/install-deps.sh)";
    ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
    ASSERT_EQ(process.exitCode(), 0) << command.toStdString() << " " << arguments.join(' ').toStdString();
}

void clickAt(const QPoint& where) {
    runWhileSpinning(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(where.x()),
                                                 QString::number(where.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The end of a mission as the user meets it: a panel window over the middle of the screen, the
// Radio window the active one with a reply being typed, and the mission ending on its own (as at
// splashdown). The report window, which waits for an answer, opens above every window of the
// program and takes the focus where the user sees it, and stays above them when the program
// shows a panel again meanwhile: on the screen its own pixels show, and the reply typed next
// goes into its File Name field, in sight. Return writes the report under that name with the
// report's extension.
TEST_P(ViewsOnScreen, TheReportWindowOpensAboveEveryWindowAndTakesTheKeys) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    const QPoint middle = onScreen(*window_).center();
    panels_->setVisible(globals::PanelWindow::attitude, true);
    panelsui::PanelFrameWindow* panel = panels_->window(globals::PanelWindow::attitude);
    ASSERT_NE(panel, nullptr);
    panels_->setLeft(globals::PanelWindow::attitude, middle.x() - panel->width() / 2);
    panels_->setTop(globals::PanelWindow::attitude, middle.y() - panel->height() / 2);
    network::QtNetworkWindows host;
    host.setRadioVisible(true);
    network::RadioWindow* radio = host.radioWindow();
    ASSERT_NE(radio, nullptr);
    radio->move(middle.x() - radio->width() / 2, middle.y() + panel->height() / 2 + 40);
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(*panel, false) && onTheScreen(*radio, GetParam()); }));
    window_->menus().refresh();
    window_->menus().action("SimulationRun")->trigger();
    // The user clicks into the Radio window's Transmit field and types. On a busy machine the
    // click can come while the window manager is still settling the windows after Run, and the
    // keys then go elsewhere: as a user would, the field is clicked again and the reply typed
    // again until it reads there.
    bool typed = false;
    for (int attempt = 0; attempt < 5 && !typed; ++attempt) {
        radio->xmitField()->clear();
        clickAt(radio->xmitField()->mapToGlobal(radio->xmitField()->rect().center()));
        if (!waitUntil([&] { return radio->xmitField()->hasFocus(); }, window_waits::kLimitMs / 5)) continue;
        runWhileSpinning(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                     QStringLiteral("40"), QStringLiteral("Roger")});
        typed = waitUntil([&] { return radio->xmitField()->text() == "Roger"; }, window_waits::kLimitMs / 5);
    }
    ASSERT_TRUE(typed) << "typed into the Radio: \"" << radio->xmitField()->text().toStdString() << "\"";

    // Looked at from inside the report window's own wait for an answer.
    bool looked = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        reportui::ReportWindow* report = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<reportui::ReportWindow*>(w); found != nullptr && found->isVisible()) {
                report = found;
            }
        }
        if (report == nullptr || looked) return;
        looked = true;
        poll.stop();
        const QRect area = onScreen(*report);
        const QRect panelArea = onScreen(*panel);
        ASSERT_TRUE(area.intersects(panelArea)) << "the panel window is over the middle of the screen";
        // The share of the report window's place on the screen that shows its own pixels, read
        // once the report window is on the screen and has the keys, and again until its own
        // pixels show (or the limit ran out).
        const auto showing = [&](const char* name) {
            EXPECT_TRUE(waitUntil([&] { return onTheScreen(*report, GetParam()) && QApplication::activeWindow() == report; }))
                << "the report window is not the active one";
            const QImage own = report->grab().toImage();
            const auto share = [&](const QImage& shot) {
                int same = 0, all = 0;
                for (int y = area.top() + 2; y < area.bottom() - 2; y += 6) {
                    for (int x = area.left() + 2; x < area.right() - 2; x += 6) {
                        ++all;
                        if (near(shot.pixelColor(x, y), own.pixelColor(report->mapFromGlobal(QPoint(x, y))))) ++same;
                    }
                }
                return double(same) / all;
            };
            const QImage shot = screenUntil([&](const QImage& seen) { return share(seen) > 0.95; });
            picture_ = (testing_support::pictureFolder("views-on-screen") /
                        ((GetParam() ? "openbox_" : "") + std::string(name) + ".png"))
                           .string();
            shot.save(QString::fromStdString(picture_));
            return share(shot);
        };
        EXPECT_GT(showing("report_window_opened"), 0.95)
            << "the report window opens under another window (see " << picture_ << ")";
        EXPECT_EQ(QApplication::activeWindow(), report) << "the window with the keys";
        EXPECT_TRUE(report->fileNameField()->hasFocus());
        // A click on the panel, then the panel shown again by the program (as a panel set shows
        // its panels), looked at once it is on the screen where the report window leaves any of
        // it: the report window stays above it.
        clickAt(QPoint(panelArea.left() + 12, panelArea.top() + panelArea.height() / 2));
        panels_->setVisible(globals::PanelWindow::attitude, false);
        panels_->setVisible(globals::PanelWindow::attitude, true);
        if (!area.contains(panelArea)) {
            EXPECT_TRUE(waitUntil([&] { return onTheScreen(*panel, false); })) << "the panel shown again";
        }
        EXPECT_GT(showing("report_window_panel_shown"), 0.95)
            << "the report window lies under the panel (see " << picture_ << ")";
        EXPECT_EQ(QApplication::activeWindow(), report) << "the window with the keys";
        // The reply typed on goes where the user sees the keys go; Return writes the report.
        runWhileSpinning(QStringLiteral("xdotool"),
                         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                          QStringLiteral("Astro reply 9, loud and clear, all systems go")});
        const QString reply = QStringLiteral("Astro reply 9, loud and clear, all systems go");
        waitUntil([&] { return report->fileNameField()->text() == reply; });
        EXPECT_EQ(report->fileNameField()->text(), reply);
        runWhileSpinning(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        EXPECT_TRUE(waitUntil([&] { return !report->isVisible(); })) << "Return did not close the report window";
        if (report->isVisible()) report->reject();
    });
    poll.start();
    // The mission ends on its own, from the loop, as at splashdown.
    globals::endMissionNormally();
    EXPECT_TRUE(waitUntil([&] { return looked; })) << "no report window at the end";
    const auto written = reportMethods::reportsFolder() / "Astro reply 9, loud and clear, all systems go.htm";
    EXPECT_TRUE(waitUntil([&] { return std::filesystem::exists(written); })) << written;
    EXPECT_EQ(radio->xmitField()->text(), "Roger");
    panels_->setVisible(globals::PanelWindow::attitude, false);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ViewsOnScreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Openbox" : "NoWindowManager");
                         });

}  // namespace
