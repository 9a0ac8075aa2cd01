// The menu commands through the real menu bar and the Qt shell, offscreen: after start-up
// with a mission set up in code, each run state offers its commands and each command moves
// the run state as the menus promise.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QtTest/QTest>
#include <cstdlib>
#include <memory>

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
#include "tests/app/qt_test_application.hpp"
#include "tests/app/shell_windows.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

void application() { app_testing::ensureTestApplication(); }

// Assembles the program much as its own start-up does, with the real main window, shell and
// command handlers. Dialog answers come from services_, and program and configuration files go
// into a temporary folder.
class MenuCommandsTest : public ::testing::Test {
protected:
    // The shell's windows live for the whole run in the program; here they go before the test
    // program's application object is destroyed at exit, which cannot take them along.
    static void TearDownTestSuite() {
        // The accessors return references to windows on the heap, so their addresses can be
        // deleted. This must wait until the last test of the suite, since the tests share these
        // two windows.
        delete &app::statusWin();
        delete &app::progressWin();
    }
    void SetUp() override {
        application();
        zenora::setProgramFolder(flow::makeProgramFolder(folder_ / "program"));
        std::filesystem::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        // Drops a loop left by an earlier test before start-up runs again.
        globals::mlt.reset();
        app::menu().setChecked("SimulationFastFwd", false);
        startupCode::installCoreLinks();
        scene::installAssetLoader(&models_);
        // The order matters: the shell refers to the main window, and the window set refers to the
        // shell.
        window_ = std::make_unique<app::MainWindow>(app::commandHandlers());
        shell_ = std::make_unique<app::QtAppShell>(*window_);
        windows_ = std::make_unique<app_testing::ShellWindows>(*shell_, false);
        // Hosts and windows are installed before open(), so that start-up already finds them in
        // place.
        startupCode::installHosts(shell_.get(), nullptr);
        startupCode::installAppWindows(windows_.get());
        const startupCode::StartupOutcome outcome = startupCode::open();
        // On failure the outcome's message is printed; without a successful start the test body
        // would have nothing to work on.
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }

    void TearDown() override {
        // Waits and the timer are stopped while the shell still exists, so neither can call into
        // it later.
        globals::cancelPendingWaits();
        shell_->setLoopTimerRunning(false);
        startupCode::installAppWindows(nullptr);
        // The global pointers are cleared before the objects behind them go. The objects then
        // follow in the reverse order of their construction.
        globals::installHelperHosts({});
        globals::status = "off";
        windows_.reset();
        shell_.reset();
        window_.reset();
        globals::mlt.reset();
        inputui::destroyControllerAxisWin();
        // The loader belongs to this fixture and would otherwise leave a dangling global pointer.
        scene::installAssetLoader(nullptr);
    }

    // The action as the menu bar shows it now: the model copied, no enabling pass of our own.
    QAction* action(const char* item) {
        // sync() only copies the model. A command or loop step that forgot to update the enabling
        // would therefore be caught here, while a full refresh would hide it.
        window_->menus().sync();
        return window_->menus().action(item);
    }
    bool enabled(const char* item) { return action(item)->isEnabled(); }
    void choose(const char* item) {
        QAction* a = action(item);
        // The assertion leaves only this helper, not the calling test: a disabled item is reported
        // and not triggered, and the test goes on.
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    // Loop sub-steps at a fixed dt, the hold's and the continue's waits let run out.
    void run(double seconds) {
        // Steps the loop directly, without the shell's timer, so the result does not depend on
        // real time. A call with 0.5 makes 0.5 / 0.002 = 250 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.002); ++i) globals::mlt->step(0.002);
    }
    // Goes one second past the longest phrase wait, so a pending hold or continue is completed
    // whether or not its phrase has ended.
    void settle() { globals::tickPendingWaits(globals::holdPhraseWaitLimitS + 1.0); }

    testing_support::FakeServices services_;
    scene::assets::FileAssetLoader models_;
    testing_support::TempFolder folder_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<app::QtAppShell> shell_;
    std::unique_ptr<app_testing::ShellWindows> windows_;
};

TEST_F(MenuCommandsTest, EachRunStateOffersItsCommandsAndTheCommandsMoveTheRunState) {
    // Idle, nothing set up.
    EXPECT_FALSE(enabled("SimulationRun"));
    EXPECT_FALSE(enabled("SimulationReset"));
    EXPECT_FALSE(shell_->loopTimerRunning());

    // Setting up a mission is what makes Run available; the idle program above did not offer it.
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(enabled("SimulationRun"));
    choose("SimulationRun");
    EXPECT_EQ(globals::status, "on");
    EXPECT_TRUE(shell_->loopTimerRunning());
    EXPECT_FALSE(enabled("SimulationRun"));
    EXPECT_TRUE(enabled("SimulationHold"));
    EXPECT_TRUE(enabled("SimulationReset"));
    EXPECT_TRUE(enabled("TransmitRoger"));
    EXPECT_FALSE(enabled("SimulationFastFwd")) << "on the pad";

    run(2.0);
    // The countdown starts at about -10, so two seconds of steps bring it to about -8. The
    // tolerance leaves room for the exact start.
    EXPECT_NEAR(globals::currTime, -8, 1);
    EXPECT_FALSE(enabled("SimulationFastFwd")) << "still on the pad";
    // The loop flies off the pad: the menus follow the flight phase by themselves.
    while (globals::currTime < 3) run(0.5);
    // Checked before the menu item, so that an enabled fast forward can be put down to the phase
    // having changed.
    EXPECT_NE(trajectoryMethods::trajectoryState, "pad");
    EXPECT_TRUE(enabled("SimulationFastFwd")) << "after lift-off";
    choose("SimulationFastFwd");
    EXPECT_EQ(globals::status, "fast");
    EXPECT_TRUE(action("SimulationFastFwd")->isChecked());
    EXPECT_TRUE(shell_->statusWindowVisible());

    choose("SimulationHold");
    // Hold does not take effect at once: the pause comes only when its wait is over.
    settle();
    EXPECT_EQ(globals::status, "pause");
    EXPECT_EQ(action("SimulationHold")->text(), QStringLiteral("Continue"));
    EXPECT_FALSE(enabled("SimulationFastFwd"));
    // The mark is kept through the pause because the continue has to return to "fast" and not to
    // "on".
    EXPECT_TRUE(action("SimulationFastFwd")->isChecked()) << "the mark waits for the continue";
    // The same item again, now labelled Continue; its name in the model does not change with its
    // text.
    choose("SimulationHold");
    settle();
    EXPECT_EQ(globals::status, "fast") << "continue resumes fast forward";

    // Chosen a second time, the item switches fast forward off, which also brings the update rate
    // back to 1 and hides the status window.
    choose("SimulationFastFwd");
    EXPECT_EQ(globals::status, "on");
    EXPECT_DOUBLE_EQ(globals::mlt->UpdateRate, 1.0);
    EXPECT_FALSE(shell_->statusWindowVisible());

    // Ending asks for confirmation, so a yes has to be ready before the item is chosen.
    services_.dialogs.answers = {true};
    choose("SimulationEnd");
    EXPECT_EQ(globals::status, "end");
    // After the end this item keeps its name but offers the report, so it has to stay enabled.
    EXPECT_EQ(action("SimulationEnd")->text(), QStringLiteral("Mission Report"));
    EXPECT_FALSE(enabled("SimulationHold"));
    EXPECT_TRUE(enabled("SimulationReset"));

    // The answers are set again for the reset, which has a question of its own.
    services_.dialogs.answers = {true};
    choose("SimulationReset");
    EXPECT_EQ(globals::status, "off");
    EXPECT_FALSE(shell_->loopTimerRunning());
    EXPECT_TRUE(enabled("SimulationRun")) << "the mission flown stays set up";
    EXPECT_FALSE(enabled("SimulationReset"));
    EXPECT_FALSE(action("SimulationFastFwd")->isChecked());
    EXPECT_EQ(action("SimulationHold")->text(), QStringLiteral("Hold"));
    EXPECT_FALSE(shell_->statusWindowVisible());
}

// The ABORT key typed into the main window and Transmit > Roger chosen after the flight ended
// in its ascent: the flight stays as it ended, and the report is still offered.
TEST_F(MenuCommandsTest, AFlightThatHasEndedTakesNeitherTheAbortKeyNorARoger) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    choose("SimulationRun");
    while (globals::currTime < 20) run(0.5);
    services_.dialogs.answers = {true};
    choose("SimulationEnd");
    ASSERT_EQ(globals::status, "end");
    // Makes sure the flight stopped in its ascent. Had it ended in another phase, the unchanged
    // state below would say little about the abort key.
    ASSERT_EQ(trajectoryMethods::trajectoryState, "ascent");

    QTest::keyClick(window_.get(), Qt::Key_A);
    EXPECT_EQ(trajectoryMethods::trajectoryState, "ascent");
    // An abort would leave its time behind, so unmarked times show that none was started, not even
    // one whose phase change was held back.
    EXPECT_FALSE(globals::marked(globals::abortTime));
    EXPECT_FALSE(globals::marked(globals::sepCapsuleTime));
    EXPECT_EQ(zenora::seq1Panel.abortIndStatus, "off");

    // The item itself remains enabled after the end, so it is the command that has to ignore the
    // roger.
    ASSERT_TRUE(enabled("TransmitRoger"));
    choose("TransmitRoger");
    EXPECT_FALSE(commMethods::rogerFlag);
    EXPECT_EQ(globals::status, "end");
    EXPECT_TRUE(enabled("SimulationEnd")) << "the mission report";
}

TEST_F(MenuCommandsTest, ControllerPositionTogglesTheAxisWindowWithItsMark) {
    choose("WIndowsAxis");
    EXPECT_TRUE(inputui::controllerAxisWin().isVisible());
    EXPECT_TRUE(action("WIndowsAxis")->isChecked());
    choose("WIndowsAxis");
    EXPECT_FALSE(inputui::controllerAxisWin().isVisible());
    EXPECT_FALSE(action("WIndowsAxis")->isChecked());
}

TEST_F(MenuCommandsTest, QuitAnsweredNoKeepsTheRunGoing) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    choose("SimulationRun");
    services_.dialogs.answers = {false};
    // The result is true although the answer was no, so it does not tell a caller whether the
    // program is quitting.
    EXPECT_TRUE(app::FileQuit());
    EXPECT_EQ(services_.dialogs.questions.back(),
              "You are currently running a simulation.\nDo you really want to quit\nZenora! The Arcs of Velmar?");
    EXPECT_EQ(globals::status, "on");
    EXPECT_TRUE(shell_->loopTimerRunning());
}

TEST_F(MenuCommandsTest, TheFastFwdMarkIsClearedAtEndAndAtReset) {
    // Each pass flies until it has left the pad, turns fast forward on and then leaves the flight
    // by one of the two ways.
    for (const char* last : {"SimulationEnd", "SimulationReset"}) {
        startupCode::setupDefaultMission("Orbital", "Launch");
        choose("SimulationRun");
        while (trajectoryMethods::trajectoryState == "pad") run(0.5);
        choose("SimulationFastFwd");
        ASSERT_TRUE(action("SimulationFastFwd")->isChecked()) << last;
        services_.dialogs.answers = {true};
        choose(last);
        EXPECT_FALSE(action("SimulationFastFwd")->isChecked()) << "after " << last;
        // After an end the mission still has to be reset so that the next pass can start from
        // idle. After a reset the status is already "off" and the item is disabled, so choosing it
        // again would fail.
        if (globals::status != "off") {
            services_.dialogs.answers = {true};
            choose("SimulationReset");
        }
        EXPECT_FALSE(action("SimulationFastFwd")->isChecked());
    }
}

TEST_F(MenuCommandsTest, ClosingTheMainWindowDuringAFlightIsQuitWithItsQuestionAndItsSaving) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    choose("SimulationRun");
    window_->show();
    const std::filesystem::path panels = zenora::dataFolder() / "xml" / "panels.xml";
    // Removed first, so that finding the file later proves it was written by the quit.
    std::filesystem::remove(panels);

    // Start-up and the run may have asked something already; the counts below are to cover only
    // the closing.
    services_.dialogs.questions.clear();
    services_.dialogs.questionIcons.clear();
    services_.dialogs.answers = {false};
    // close() returns false when the window refuses the close event, which is how the no shows
    // itself here.
    EXPECT_FALSE(window_->close()) << "a no keeps the window";
    ASSERT_EQ(services_.dialogs.questions.size(), 1u) << "the close button asks as File > Quit does";
    EXPECT_EQ(services_.dialogs.questions.back(),
              "You are currently running a simulation.\nDo you really want to quit\nZenora! The Arcs of Velmar?");
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(globals::status, "on");
    // A refused quit must save nothing either.
    EXPECT_FALSE(std::filesystem::exists(panels));

    services_.dialogs.answers = {true};
    EXPECT_TRUE(window_->close());
    // One more question for the second attempt, two in all; the same number after the event loop
    // has ended shows that the quit does not ask again.
    EXPECT_EQ(services_.dialogs.questions.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(panels)) << "the panel sets are saved as by File > Quit";
    EXPECT_EQ(globals::status, "") << "the flight is stopped before the windows go";
    // The program's end follows once this event is over: the event loop ends without a second question.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(services_.dialogs.questions.size(), 2u);
}

}  // namespace
