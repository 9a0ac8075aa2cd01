// Through the program's own wiring, offscreen: start-up, File > New Mission with the mouse's
// choices and Done, then Simulation > Run; Edit > Flight Assignments; Alt+P's summary. With
// ZENORA_SCREENSHOTS set to a folder, the windows are also saved there as pictures.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>
#include <optional>

#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/ui/app_shell.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/status_window.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/mission/ui/mission_profile_window.hpp"
#include "sim/mission/ui/new_mission_window.hpp"
#include "sim/mission/ui/roster_windows.hpp"
#include "sim/mission/ui/setup_windows_qt.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/mission/ui/setup_fixture.hpp"
#include "tests/app/shell_windows.hpp"

namespace {

namespace g = globals;
using missionui::NewMissionWindow;

using app_testing::ShellWindows;

// Saves a window's picture when pictures are asked for.
void picture(QWidget* w, const char* name) {
    // The grab and its null check run even with no folder set, so each test that takes a picture
    // also proves the window can be painted. Only the saving depends on the variable. The folder
    // has to exist already, as QPixmap::save creates none.
    const QByteArray folder = qgetenv("ZENORA_SCREENSHOTS");
    const QPixmap pixmap = w->grab();
    EXPECT_FALSE(pixmap.isNull());
    if (!folder.isEmpty()) pixmap.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

class SetupFlowTest : public setup_testing::SetupWindowsTest {
protected:
    // Runs once, after the suite's last test: the status and progress windows are shared by the
    // tests and outlive each one's TearDown. Their accessors return references, hence the delete
    // through the address.
    static void TearDownTestSuite() {
        delete &app::statusWin();
        delete &app::progressWin();
    }
    // Builds the program from the inside out: the shell refers to the main window, ShellWindows to
    // the shell, and the setup windows take the main window as a raw pointer. Everything is
    // installed before open(), so that start-up already finds its hosts and windows. The install
    // calls are handed plain pointers while the fixture keeps ownership, so TearDown has to take
    // them out again.
    void SetUp() override {
        SetupWindowsTest::SetUp();
        globals::mlt.reset();
        startupCode::installCoreLinks();
        scene::installAssetLoader(&models_);
        window_ = std::make_unique<app::MainWindow>(app::commandHandlers());
        shell_ = std::make_unique<app::QtAppShell>(*window_);
        windows_ = std::make_unique<ShellWindows>(*shell_, false);
        setupWindows_ = std::make_unique<missionui::QtSetupWindows>(window_.get());
        startupCode::installHosts(shell_.get(), nullptr);
        startupCode::installAppWindows(windows_.get());
        missionSetup::installSetupWindows(setupWindows_.get());
        const startupCode::StartupOutcome outcome = startupCode::open();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // therefore has to cope with a start-up that did not succeed.
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }
    // The order matters: waits and the loop timer stop while the shell still exists, the installed
    // pointers are cleared before the objects behind them go, and the objects then go in the
    // reverse of the order SetUp made them.
    void TearDown() override {
        globals::cancelPendingWaits();
        shell_->setLoopTimerRunning(false);
        missionSetup::installSetupWindows(nullptr);
        scene::installAssetLoader(nullptr);
        startupCode::installAppWindows(nullptr);
        globals::installHelperHosts({});
        globals::status = "off";
        // Windows a test left open, for instance after a failed assertion, are deleted outright:
        // close() would leave the deletion to the event loop, and the next test could still find
        // the old window.
        if (auto* profile = missionui::MissionProfileWindow::openWindow()) delete profile;
        if (auto* roster = missionui::DutyRosterWindow::instance()) delete roster;
        setupWindows_.reset();
        windows_.reset();
        shell_.reset();
        window_.reset();
        globals::mlt.reset();
        inputui::destroyControllerAxisWin();
    }
    // Refreshes the menus at each lookup, so that isEnabled() tells the program's state now and
    // not that of the last refresh. Look the action up again after a state change instead of
    // keeping the pointer.
    QAction* action(const char* item) {
        window_->menus().refresh();
        return window_->menus().action(item);
    }

    // Declared in the order of dependence: members are destroyed last to first, so each goes
    // before those it refers to.
    scene::assets::FileAssetLoader models_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<app::QtAppShell> shell_;
    std::unique_ptr<ShellWindows> windows_;
    std::unique_ptr<missionui::QtSetupWindows> setupWindows_;
};

TEST_F(SetupFlowTest, NewMissionChosenWithTheMouseThenDoneThenRunFliesIt) {
    EXPECT_FALSE(action("SimulationRun")->isEnabled());
    ASSERT_TRUE(action("FileNewMission")->isEnabled());
    bool shownModal = false;
    // The handler is set before the trigger because the trigger returns only once the modal editor
    // has closed. An ASSERT inside it leaves just the lambda, so shownModal tells the test body
    // that the editor really came up.
    whenModal([&](QWidget* modal) {
        auto* w = qobject_cast<NewMissionWindow*>(modal);
        ASSERT_NE(w, nullptr);
        shownModal = true;
        picture(w, "setup-mission.png");
        auto* mode = w->control<QComboBox>("modeCtl");
        press(mode);
        mode->setCurrentIndex(1);
        w->control<QComboBox>("simStartPointCtl")->setCurrentIndex(1);
        // The list counts from 0 and the roster from 1: row 1 becomes selectedNumAstro 2 below.
        w->control<QComboBox>("rosterListCtl")->setCurrentIndex(1);
        w->control<QComboBox>("difficultyCtl")->setCurrentIndex(1);
        w->control<QComboBox>("ascentWeatherCtl")->setCurrentIndex(1);
        w->control<QLineEdit>("missName")->setText(QStringLiteral("Sunrise"));
        auto* tabs = w->control<QTabWidget>("newMissionTabPanel");
        tabs->setCurrentIndex(1);
        picture(w, "setup-spacecraft.png");
        tabs->setCurrentIndex(2);
        picture(w, "setup-booster.png");
        tabs->setCurrentIndex(3);
        w->control<QCheckBox>("sysAFailureCtl")->setChecked(true);
        // Hours, minutes and seconds, stored as seconds: 00:20:00 is 20 * 60 = 1200, the value
        // expected in sysAFailureSetTime and in the timeline.
        w->control<QLineEdit>("sysAFailureFld")->setText(QStringLiteral("00:20:00"));
        picture(w, "setup-failures.png");
        w->control<QPushButton>("Done")->click();
    });
    action("FileNewMission")->trigger();
    ASSERT_TRUE(shownModal);
    EXPECT_EQ(NewMissionWindow::instance(), nullptr) << "Done closed the window";
    EXPECT_TRUE(g::setupMission);
    EXPECT_EQ(g::SimulatorMode, "Orbital");
    EXPECT_EQ(g::simStartPoint, "Launch");
    EXPECT_EQ(g::selectedNumAstro, 2);
    EXPECT_EQ(g::missionName, "Sunrise");
    EXPECT_EQ(trajectoryMethods::capsuleNumber, "13");
    EXPECT_TRUE(g::sysAFailure);
    EXPECT_EQ(g::sysAFailureSetTime, 1200);

    ASSERT_TRUE(action("SimulationRun")->isEnabled());
    action("SimulationRun")->trigger();
    EXPECT_EQ(g::status, "on");
    EXPECT_TRUE(shell_->loopTimerRunning());
    EXPECT_FALSE(action("FileNewMission")->isEnabled());
    // The failure chosen on the Failures tab is in the mission's timeline at its time.
    bool scheduled = false;
    // Entries run from 1 to eventCount inclusive. The whole timeline is searched, since the
    // failure's place depends on the other events; name and time must match in the same entry.
    for (std::int32_t i = 1; i <= g::eventCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (g::eventName[k] == "sysAFailureEvent" && g::eventTime[k] == 1200) scheduled = true;
    }
    EXPECT_TRUE(scheduled);
}

// The editor's choices reach the globals as they are made, not at Done: the difficulty stays
// changed after a plain close. What Done adds is setupMission, and without it Run stays disabled.
TEST_F(SetupFlowTest, ClosingTheEditorWithoutDoneLeavesTheMissionNotSetUp) {
    whenModal([](QWidget* modal) {
        qobject_cast<NewMissionWindow*>(modal)->control<QComboBox>("difficultyCtl")->setCurrentIndex(2);
        modal->close();
    });
    action("FileNewMission")->trigger();
    EXPECT_FALSE(g::setupMission);
    EXPECT_FALSE(action("SimulationRun")->isEnabled());
    EXPECT_EQ(g::difficulty, "Difficult");
}

TEST_F(SetupFlowTest, FlightAssignmentsOpensTheRosterWindow) {
    action("EditAstronautDutyRoster")->trigger();
    missionui::DutyRosterWindow* w = missionui::DutyRosterWindow::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->rosterList()->topLevelItemCount(), 6);
    picture(w, "duty-roster.png");
    // Set before the dialog is built, because the constructor already reads it: in edit mode it
    // fills the fields from the selected row.
    w->editMode = false;
    {
        missionui::AddAstronautWindow add(*w);
        picture(&add, "add-astronaut.png");
    }
    w->close();
    // The window deletes itself after closing, so events have to run before instance() can be
    // null.
    QApplication::processEvents();
    EXPECT_EQ(missionui::DutyRosterWindow::instance(), nullptr);
}

// On an empty roster Edit > Flight Assignments asks for an astronaut before its own window
// shows: Add/Edit Astronaut opens at the main window's left below the menu bar, not over it.
TEST_F(SetupFlowTest, AddAstronautOnAnEmptyRosterOpensBelowTheMenuBar) {
    writeRoster("");
    // Shown first, so that the menu bar has its laid-out height and the global positions are real.
    window_->show();
    const QMenuBar* bar = window_->menuBar();
    // A bar of height 22 covers rows 0 to 21, so a y equal to its height is the first row below
    // it.
    const QPoint spot(window_->mapToGlobal(QPoint(0, 0)).x(), bar->mapToGlobal(QPoint(0, bar->height())).y());
    // Stays empty if no modal appears, which the ASSERT after the trigger reports. The frame is
    // read inside the handler, while the dialog still exists.
    std::optional<QRect> frame;
    whenModal([&frame](QWidget* modal) {
        ASSERT_NE(qobject_cast<missionui::AddAstronautWindow*>(modal), nullptr);
        frame = modal->frameGeometry();
        modal->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    });
    action("EditAstronautDutyRoster")->trigger();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->topLeft(), spot);
    if (auto* roster = missionui::DutyRosterWindow::instance()) roster->close();
    QApplication::processEvents();
}

TEST_F(SetupFlowTest, AltPShowsTheCurrentMissionAlsoWhenPressedAgainWhileOpen) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    window_->show();
    // The second of the three flags is Alt; the {} at the end of this test leaves it off.
    inputMethods::keyboardInputUpdate("p", {false, true, false});
    missionui::MissionProfileWindow* w = missionui::MissionProfileWindow::openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    const QMenuBar* bar = window_->menuBar();
    EXPECT_GE(w->frameGeometry().top(), bar->mapToGlobal(QPoint(0, bar->height())).y()) << "below the menu bar";
    const QString text = w->missionProfileFld()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("MISSION\nDifficulty: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mode: Orbital\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sustainer Thrust: 258000\n")));
    picture(w, "mission-profile.png");

    // Asked again while open: the same window, rebuilt from the mission set up since.
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::missionName = "Changed";
    // A marker: were the open window merely raised, this line would survive; a rebuild drops it.
    w->missionProfileFld()->appendPlainText(QStringLiteral("typed"));
    // The Greek letter pi is what Option+P types on a Mac's US keyboard, so the shortcut has to
    // answer to that character as well as to "p".
    inputMethods::keyboardInputUpdate("\u03C0", {false, true, false});
    EXPECT_EQ(missionui::MissionProfileWindow::openWindow(), w);
    const QString again = w->missionProfileFld()->toPlainText();
    EXPECT_TRUE(again.contains(QStringLiteral("Mission Name: Changed\n")));
    EXPECT_TRUE(again.contains(QStringLiteral("Mode: Sub-Orbital\n")));
    EXPECT_FALSE(again.contains(QStringLiteral("typed")));

    w->close();
    QApplication::processEvents();
    EXPECT_EQ(missionui::MissionProfileWindow::openWindow(), nullptr);
    // With the old window gone this builds a new one, and it still shows the changed name because
    // the text comes from the mission globals, not from the closed window.
    inputMethods::keyboardInputUpdate("p", {false, true, false});
    ASSERT_NE(missionui::MissionProfileWindow::openWindow(), nullptr);
    EXPECT_TRUE(missionui::MissionProfileWindow::openWindow()->missionProfileFld()->toPlainText().contains(
        QStringLiteral("Mission Name: Changed\n")));
    // Without Alt the key is the key table's.
    missionui::MissionProfileWindow::openWindow()->close();
    // The Alt+P window has to be gone before the plain key is sent, or the null check would meet
    // the old window.
    QApplication::processEvents();
    inputMethods::keyboardInputUpdate("p", {});
    EXPECT_EQ(missionui::MissionProfileWindow::openWindow(), nullptr);
}

}  // namespace
