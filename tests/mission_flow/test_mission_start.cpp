// Mission start, the run through the menu commands, and reset, through the whole linked core:
// a default mission set up in code, started, flown by the loop, held, continued, fast
// forwarded, ended and reset; the start points; and the all-or-nothing start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <stdexcept>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/random.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/input/input_links.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/systems/power/power.hpp"
#include "sim/panels/electrical_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "tests/panels/panel_clicks.hpp"

#include "sim/app/commands.hpp"
#include "sim/app/failure_messages.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/flight/events/data_files.hpp"
#include "sim/app/reset.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/loop/tasks/gyro_cage.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/periscope.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace g = globals;
namespace tm = trajectoryMethods;
using flow::FlowTest;
using startupCode::StartResult;

bool enabled(const char* item) { return app::menu().item(item).enabled; }

std::vector<std::string> queued() { return {commMethods::commText.begin(), commMethods::commText.end()}; }

// Every sound played so far comes to its end.
void finishSounds(testing_support::FakeSound& sound) {
    const std::vector<std::string> calls = sound.calls;
    for (const std::string& call : calls) {
        if (call.rfind("play:", 0) == 0) sound.finish(call.substr(5));
    }
}

int rowsNamed(const std::string& name) {
    int n = 0;
    for (std::size_t i = 1; i < g::eventName.size(); ++i) n += g::eventName[i] == name ? 1 : 0;
    return n;
}

// The controller axis window, counting how often its gauges were centred.
struct CentredCount final : inputMethods::AxisDisplay {
    int centred = 0;
    bool isVisible() const override { return false; }
    void setGauge(inputMethods::Axis, double) override {}
    void centreGauges() override { ++centred; }
};

class MissionFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
    }
};

// The electrical meters read the selected bus whenever they are shown: after start-up with the
// ammeter at OFF (the DC system disconnected), when a switch moves before Run, and on hold.
TEST_F(MissionFlowTest, TheElectricalMetersShowTheSelectedBusBeforeRunAndOnHold) {
    using zenora::electricalPanel;
    zenora::panels::PanelTable& panel = zenora::panels::electricalTable();
    const auto expectSelected = [](const char* when) {
        EXPECT_EQ(g::dcVolts, *powerMethods::dcVoltmeterSource(electricalPanel.dcVoltsSwPos)) << when;
        EXPECT_EQ(g::acVolts, powerMethods::acVoltmeterSource(electricalPanel.acVoltsSwPos)) << when;
    };
    ASSERT_EQ(electricalPanel.ammeterSwPos, 1);
    EXPECT_EQ(g::dcVolts, 0.0) << "the ammeter at OFF leaves the DC bus dead";
    EXPECT_EQ(g::acVolts, 0.0);
    expectSelected("after start-up");

    panel_testing::click(panel, "ammeterSw", 40);  // ON
    EXPECT_GT(g::dcVolts, 20.0);
    EXPECT_GT(g::acVolts, 100.0);
    expectSelected("ammeter ON before Run");
    panel_testing::click(panel, "dcVoltsSw", 40);  // the standby bus, then on to the batteries
    panel_testing::click(panel, "dcVoltsSw", 40);
    expectSelected("DC selector turned before Run");

    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runFor(1.0);
    app::SimulationHold();
    runFor(g::holdPhraseWaitLimitS + 0.5);
    ASSERT_EQ(g::status, "pause");
    electricalPanel.ammeterSwPos = 2;
    panel_testing::click(panel, "ammeterSw", 5);  // OFF on hold
    EXPECT_EQ(g::dcVolts, 0.0);
    EXPECT_EQ(g::acVolts, 0.0);
    panel_testing::click(panel, "ammeterSw", 40);  // ON again
    panel_testing::click(panel, "acVoltsSw", 40);  // the fans bus
    EXPECT_GT(g::acVolts, 100.0);
    expectSelected("on hold");
}

TEST_F(MissionFlowTest, AMissionStartsRunsHoldsFastForwardsEndsAndResets) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    EXPECT_TRUE(enabled("SimulationRun"));

    ASSERT_TRUE(app::SimulationRun());
    EXPECT_EQ(g::status, "on");
    EXPECT_TRUE(shell.timerRunning);
    EXPECT_EQ(g::currTime, -10);
    EXPECT_DOUBLE_EQ(g::mlt->internalTime, -10.0);
    EXPECT_EQ(g::launchTimeOffset, 12 * 3600 + 10);
    EXPECT_GT(g::eventCount, 0);
    EXPECT_EQ(attitudeMethods::gyroPitch, 90.0);
    EXPECT_EQ(attitudeMethods::gyroRoll, 30.0);
    EXPECT_FALSE(enabled("SimulationRun"));
    EXPECT_TRUE(enabled("SimulationHold"));
    EXPECT_FALSE(enabled("SimulationFastFwd")) << "no fast forward on the pad";
    EXPECT_TRUE(services.dialogs.messages.empty());

    // The loop runs the mission clock on the pad.
    runFor(5.0);
    EXPECT_NEAR(g::currTime, -5, 1);
    EXPECT_TRUE(loopMessages::empty());

    // Hold: the status changes once the radio's queue has had its time.
    app::SimulationHold();
    runFor(g::holdPhraseWaitLimitS + 0.5);
    EXPECT_EQ(g::status, "pause");
    EXPECT_EQ(app::menu().item("SimulationHold").caption, "Continue");
    const g::int32 heldAt = g::currTime;
    runFor(2.0);
    EXPECT_EQ(g::currTime, heldAt) << "no time passes on hold";
    EXPECT_FALSE(enabled("SimulationFastFwd"));
    app::SimulationFastFwd();
    EXPECT_EQ(g::status, "pause") << "fast forward does nothing on hold";
    app::SimulationHold();
    runFor(0.1);
    EXPECT_EQ(g::status, "on");
    EXPECT_EQ(app::menu().item("SimulationHold").caption, "Hold");

    // Fast forward and back (the menu offers it only off the pad; the command is the same).
    app::SimulationFastFwd();
    EXPECT_EQ(g::status, "fast");
    EXPECT_DOUBLE_EQ(g::mlt->UpdateRate, 10.0);
    EXPECT_TRUE(app::menu().item("SimulationFastFwd").checked);
    EXPECT_EQ(shell.statusText, "FAST FWD");
    const g::int32 before = g::currTime;
    runFor(0.5);
    EXPECT_GE(g::currTime - before, 4) << "ten sub-steps per firing";
    app::SimulationFastFwd();
    EXPECT_EQ(g::status, "on");
    EXPECT_DOUBLE_EQ(g::mlt->UpdateRate, 1.0);
    EXPECT_FALSE(app::menu().item("SimulationFastFwd").checked);
    EXPECT_TRUE(shell.statusText.empty());

    // End, after the question; then End shows the report.
    services.dialogs.answers = {true};
    app::SimulationEnd();
    EXPECT_EQ(g::status, "end");
    EXPECT_EQ(app::menu().item("SimulationEnd").caption, "Mission Report");
    app::SimulationEnd();
    EXPECT_EQ(shell.reportRequests, 2) << "once at the end, once from the menu";

    // Reset, after the question: back to idle, the mission flown still set up for the next run.
    g::ltu = std::make_unique<lightTestUpdateClass>();
    services.dialogs.answers = {true};
    app::SimulationReset();
    EXPECT_EQ(services.dialogs.questions.back(),
              "You have ended a simulation.\nWould you like to reset the simulation?");
    EXPECT_EQ(g::status, "off");
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_TRUE(g::setupMission);
    EXPECT_TRUE(enabled("SimulationRun"));
    EXPECT_EQ(g::currTime, 0);
    EXPECT_EQ(g::eventCount, 0);
    EXPECT_EQ(tm::trajectoryState, "pad");
    EXPECT_EQ(attitudeMethods::yaw, 180.0);
    EXPECT_EQ(tm::latitude, 28.6);
    EXPECT_EQ(tm::longitude, -80.6);
}

// Reset drops every task, the parachute, periscope and light-test tasks too, and stops fast
// forward.
TEST_F(MissionFlowTest, ResetInFastForwardStopsTheLoopAndDropsEveryTask) {
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    app::SimulationFastFwd();
    ASSERT_EQ(g::status, "fast");
    ASSERT_TRUE(g::pu);
    g::ppu = std::make_unique<periscopePositionUpdateClass>("retract");
    g::ltu = std::make_unique<lightTestUpdateClass>();
    windows.axisVisible = true;
    app::menu().setChecked("WIndowsAxis", true);
    app::HelpChecklist();
    ASSERT_EQ(shell.openedDocuments, std::vector<std::string>{"Orbital Checklist"});
    EXPECT_TRUE(app::menu().item("HelpChecklist").checked);

    services.dialogs.answers = {true};
    app::SimulationReset();
    EXPECT_EQ(services.dialogs.questions.back(),
              "You are currently running a simulation.\nDo you really want to reset the simulation?");
    EXPECT_FALSE(app::menu().item("SimulationFastFwd").checked);
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_DOUBLE_EQ(g::mlt->UpdateRate, 1.0);
    for (const auto* slot : {&g::clu, &g::ppu, &g::gcu, &g::fdu, &g::eu, &g::rfu, &g::pu, &g::bfu, &g::ltu, &g::bu,
                             &g::rac, &g::osu, &g::crt}) {
        EXPECT_FALSE(*slot);
    }
    EXPECT_FALSE(windows.axisVisible);
    EXPECT_FALSE(app::menu().item("WIndowsAxis").checked);
    EXPECT_FALSE(g::FlightPlanWindows[1]);
    EXPECT_FALSE(app::menu().item("HelpChecklist").checked);
    EXPECT_EQ(g::status, "off");
}

TEST_F(MissionFlowTest, ResetAnsweredNoChangesNothing) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    services.dialogs.answers = {false};
    app::SimulationReset();
    EXPECT_EQ(g::status, "on");
    EXPECT_TRUE(shell.timerRunning);
}

// The start point sets the clock, the attitude and the call-outs; words in any letter case.
TEST_F(MissionFlowTest, StartPointsSetTheClockAttitudeAndCallOuts) {
    struct Case {
        const char* mode;
        const char* startPoint;
        g::int32 clock;  // 0: the countdown file's start time
        double pitch;
        double roll;
        bool periscopeRetracted;
    };
    const Case cases[] = {
        {"Orbital", "Countdown", 0, 90.0, 30.0, false},
        {"ORBITAL", "launch", -10, 90.0, 30.0, true},
        {"orbital", "on orbit", 360, -34.0, 0.0, false},
        {"Sub-Orbital", "On Orbit", -10, 90.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.startPoint);
        startupCode::reset();
        startupCode::setupDefaultMission(c.mode, c.startPoint);
        ASSERT_EQ(startupCode::start(), StartResult::started) << (messageTexts().empty() ? "" : messageTexts().back());
        const g::int32 clock = c.clock == 0 ? startupCode::countStartTime : c.clock;
        EXPECT_EQ(g::currTime, clock);
        EXPECT_DOUBLE_EQ(g::mlt->internalTime, clock);
        EXPECT_EQ(attitudeMethods::pitch, c.pitch);
        EXPECT_EQ(attitudeMethods::roll, c.roll);
        EXPECT_EQ(attitudeMethods::gyroPitch, c.pitch);
        EXPECT_EQ(g::periscopeRetracted, c.periscopeRetracted);
        EXPECT_EQ(g::launchTimeOffset, 12 * 3600 - clock);
        EXPECT_EQ(rowsNamed("launch"), 1) << "the events are in the table once";
    }
}

TEST_F(MissionFlowTest, ACountdownStartQueuesThePickUpCall) {
    startupCode::setupDefaultMission("Orbital", "Countdown");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    ASSERT_LT(startupCode::countStartTime, 0);
    const std::vector<std::string> q = queued();
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q.front(), "pickupCount");
    EXPECT_EQ(q.back(), "andCounting");
    EXPECT_TRUE(g::clu);
}

TEST_F(MissionFlowTest, AnOnOrbitStartSetsTheSkippedAscentMarksAndTheCapsuleMass) {
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    EXPECT_EQ(g::currStartTime, 360);
    EXPECT_EQ(tm::trajectoryState, "orbit");
    EXPECT_EQ(g::becoTime, 130);
    EXPECT_EQ(g::jettTowerTime, 150);
    EXPECT_EQ(g::secoTime, 302);
    EXPECT_EQ(g::sepCapsuleTime, 304);
    EXPECT_EQ(tm::vehicleMass, tm::capsuleMass);
    EXPECT_TRUE(tm::orbitGo);
    EXPECT_GT(tm::period, 0.0);
    EXPECT_TRUE(g::bu);
    EXPECT_TRUE(g::pu);
}

TEST_F(MissionFlowTest, ASubOrbitalStartShowsTheFixedRetroTime) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    EXPECT_EQ(g::currRetroTime, 285);
    EXPECT_EQ(zenora::epiClockPanel.retroTimeInd, "00:04:45");
}

// A roster that cannot give the astronaut refuses the start with its message; the mission is
// no longer set up and nothing was loaded.
TEST_F(MissionFlowTest, ARosterWithoutTheAstronautRefusesTheStart) {
    struct Case {
        const char* name;
        bool emptyRoster;
        std::string_view message;
    };
    const Case cases[] = {
        {"astronaut not on the roster", false, startupCode::kAstronautMissingMessage},
        {"empty roster", true, startupCode::kEmptyRosterMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startupCode::reset();
        startupCode::setupDefaultMission("Orbital", "Launch");
        if (c.emptyRoster) {
            // Every astronaut retired and the roster saved: Run reads the roster again.
            roster::clear();
            reportMethods::saveRoster();
        } else {
            g::selectedNumAstro = g::numAstro + 1;
        }
        services.dialogs.messages.clear();
        EXPECT_EQ(startupCode::start(), StartResult::refused);
        ASSERT_EQ(messageTexts().size(), 1u);
        EXPECT_EQ(messageTexts()[0], c.message);
        EXPECT_EQ(g::status, "off");
        EXPECT_FALSE(g::setupMission);
        EXPECT_FALSE(enabled("SimulationRun"));
        EXPECT_EQ(g::eventCount, 0);
        EXPECT_FALSE(shell.everRunning);
        EXPECT_FALSE(windows.progressShown);
    }
}

// All or nothing: a step that fails late rolls everything back to the idle pad; the status
// is never "on" and the loop never runs; a later start works and fills the table once.
TEST_F(MissionFlowTest, AFailingStepRollsTheStartBack) {
    startupCode::setupDefaultMission("Orbital", "Countdown");
    bool fail = true;
    std::string statusDuringStep;
    startupCode::startHooks.resetExternalViewCamera = [&] {
        statusDuringStep = g::status;
        if (fail) throw std::runtime_error("camera gone");
    };

    EXPECT_EQ(startupCode::start(), StartResult::failed);
    EXPECT_EQ(statusDuringStep, "off");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], app::unhandledFailureMessage(app::ErrorKind::Other).text());
    EXPECT_EQ(g::status, "off");
    EXPECT_FALSE(shell.everRunning);
    EXPECT_FALSE(windows.progressShown);
    EXPECT_EQ(g::eventCount, 0);
    EXPECT_FALSE(g::clu);
    EXPECT_EQ(g::currTime, 0);
    EXPECT_EQ(tm::trajectoryState, "pad");
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(g::setupMission) << "the mission stays set up";
    EXPECT_TRUE(enabled("SimulationRun"));

    fail = false;
    ASSERT_EQ(startupCode::start(), StartResult::started);
    EXPECT_EQ(rowsNamed("launch"), 1);
    EXPECT_TRUE(shell.timerRunning);
}

TEST_F(MissionFlowTest, TheStartBuildsThePartTableFromTheModelsAndAMissingModelRefusesIt) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    EXPECT_FALSE(zno3DGlobals::partTableIncomplete());
    EXPECT_TRUE(zno3DGlobals::spacecraft);
    // The capsule's own shape is the orbital cabin's model file.
    EXPECT_EQ(std::filesystem::path(zno3DGlobals::requirePart(zno3DGlobals::part::capsule).shapes()[0]->source)
                  .filename(),
              "capsuleCabin.obj");
    services.dialogs.answers = {true};
    app::SimulationReset();

    // The data folder's models without the escape tower's.
    namespace fs = std::filesystem;
    const fs::path models = zenora::dataFolder() / "models";
    const fs::path assembled = fs::read_symlink(models);
    fs::remove(models);
    fs::create_directories(models);
    for (const fs::directory_entry& entry : fs::directory_iterator(assembled)) {
        if (entry.path().stem() != "capsuleTower") fs::create_symlink(entry.path(), models / entry.path().filename());
    }
    ASSERT_EQ(startupCode::start(), StartResult::refused);
    ASSERT_FALSE(messageTexts().empty());
    EXPECT_EQ(messageTexts().back(), "spacecraft failed to load");
    EXPECT_EQ(g::status, "off");
    EXPECT_FALSE(shell.timerRunning);
}

TEST_F(MissionFlowTest, HoldStopsTheClockAtOnceWhileTheRadioFinishesItsPhrases) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runFor(1.0);
    commMethods::recvIntercomMsg("andCounting");
    runFor(0.1);
    ASSERT_FALSE(commMethods::commDone()) << "the phrase plays";
    const double heldAt = g::mlt->internalTime;
    app::SimulationHold();
    runFor(1.0);
    EXPECT_EQ(g::mlt->internalTime, heldAt) << "no mission time passes once Hold is chosen";
    EXPECT_EQ(g::status, "on") << "the hold waits for the phrase";
    // The radio plays on to the end of its queue, then the hold takes effect.
    for (int i = 0; i < 20 && g::status == "on"; ++i) {
        finishSounds(services.sound);
        runFor(0.1);
    }
    EXPECT_EQ(g::status, "pause");
    EXPECT_EQ(g::mlt->internalTime, heldAt);

    // A fatal end while flying stops the clock at once too.
    app::SimulationHold();
    runFor(0.1);
    ASSERT_EQ(g::status, "on");
    commMethods::recvIntercomMsg("andCounting");
    runFor(0.1);
    const double endAt = g::mlt->internalTime;
    g::endMission(globals::EndReason::capsuleSank);
    runFor(1.0);
    EXPECT_EQ(g::mlt->internalTime, endAt);
    for (int i = 0; i < 20 && g::status == "on"; ++i) {
        finishSounds(services.sound);
        runFor(0.1);
    }
    EXPECT_EQ(g::status, "end");
    EXPECT_EQ(g::mlt->internalTime, endAt);
}

TEST_F(MissionFlowTest, EndAndResetLeaveNothingStaleAndRunFliesTheMissionAgain) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runFor(12.0);
    ASSERT_TRUE(enabled("SimulationFastFwd")) << "off the pad the loop offers Fast Fwd by itself";
    app::SimulationFastFwd();
    app::SimulationHold();
    runFor(g::holdPhraseWaitLimitS + 0.5);
    ASSERT_EQ(g::status, "pause");
    EXPECT_EQ(shell.statusText, "HOLDING");
    g::endMission(globals::EndReason::capsuleSank);
    EXPECT_EQ(g::status, "end");
    EXPECT_TRUE(shell.statusText.empty()) << "an ended mission is not holding";
    EXPECT_EQ(app::menu().item("SimulationHold").caption, "Hold");

    services.dialogs.answers = {true};
    app::SimulationReset();
    EXPECT_FALSE(app::menu().item("SimulationFastFwd").checked);
    EXPECT_TRUE(shell.statusText.empty());
    EXPECT_EQ(app::menu().item("SimulationHold").caption, "Hold");
    EXPECT_TRUE(enabled("SimulationRun"));
    ASSERT_TRUE(app::SimulationRun());
    EXPECT_EQ(g::status, "on");
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
    runFor(12.0);
    EXPECT_NE(tm::trajectoryState, "pad");
}

TEST_F(MissionFlowTest, ResetForgetsTheFailuresAlreadyShownAndCentresTheAxisGauges) {
    const auto failure = std::make_exception_ptr(std::runtime_error("once"));
    ASSERT_TRUE(app::takeUnhandledFailure(failure));
    EXPECT_FALSE(app::takeUnhandledFailure(failure)) << "told once a mission";

    CentredCount axis;
    inputMethods::setAxisDisplay(&axis);
    services.dialogs.answers = {true};
    app::SimulationReset();
    inputMethods::setAxisDisplay(nullptr);
    EXPECT_TRUE(app::takeUnhandledFailure(failure)) << "the next mission tells its own";
    EXPECT_EQ(axis.centred, 1);
}

// A configuration folder that cannot be written when a mission is set up (a read-only home):
// the weather file goes to a folder of the user's own among the temporary files, and the
// mission is set up without a word (the preferences told the folder at start-up).
TEST_F(FlowTest, AReadOnlyConfigurationFolderAtMissionSetUpKeepsTheWeatherFileInTheTemporaryFolder) {
    // The user the test may act as reads the data folder: its files, not links into the build.
    flow::ownDataFolder(programFolder_, ZENORA_TEST_DATA_DIR);
    openProgram();
    const auto config = folder_ / "config";
    std::filesystem::remove_all(config / "Zenora! AoV");
    const auto runtime = folder_ / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::all);
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> savedRuntime =
        oldRuntime != nullptr ? std::optional<std::string>(oldRuntime) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::exception_ptr done;
    std::filesystem::path weather;
    {
        testing_support::UnwritableFolder readOnly(folder_, config, {programFolder_ / "Zenora! Data"});
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        // The command line's mission, and the set-up window's Done as the event loop meets it.
        services.dialogs.messages.clear();
        EXPECT_TRUE(startupCode::setupCommandLineMission("Orbital", "Launch"));
        g::setupMission = false;
        try {
            missionSetup::finishSetup();
        } catch (...) {
            done = std::current_exception();
        }
        weather = weatherMethods::weatherFilePath();
    }
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
    EXPECT_FALSE(done) << zenora::failureText(done);
    EXPECT_TRUE(g::setupMission) << "Run is offered";
    EXPECT_EQ(weather.parent_path().parent_path(), runtime);
    EXPECT_TRUE(std::filesystem::is_regular_file(weather));
    EXPECT_FALSE(std::filesystem::exists(config / "Zenora! AoV"));
    if (savedRuntime) {
        ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    // Writable again (the superuser once more): the next set-up writes it there.
    weatherMethods::createWeatherXML2(0, 0);
    EXPECT_EQ(weatherMethods::weatherFilePath(), config / "Zenora! AoV" / "weather.xml");
}

TEST_F(FlowTest, StartUpCentresTheAxisGaugesAndSeedsTheRandomSourceFromTheClock) {
    CentredCount axis;
    inputMethods::setAxisDisplay(&axis);
    openProgram();
    inputMethods::setAxisDisplay(nullptr);
    EXPECT_EQ(axis.centred, 1);

    // A fixed seed gives the same draws at every start-up; the program's clock seed does not.
    const double fixedDraw = zenora::random().uniform();
    zenora::Random fixed(kSeed);
    EXPECT_EQ(fixedDraw, fixed.uniform());
    startupCode::randomSeedSource = nullptr;
    std::vector<double> draws;
    for (int i = 0; i < 3; ++i) {
        openProgram();
        draws.push_back(zenora::random().uniform());
    }
    EXPECT_FALSE(draws[0] == draws[1] && draws[1] == draws[2]);
}

TEST_F(MissionFlowTest, TheLoopGivesBackTheLoadOfAMeasurementThatHasEnded) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    experimentMethods::bloodTimer = 0.001;
    g::powerUpdate();
    ASSERT_TRUE(powerMethods::countsMeasurementLoad());
    runFor(0.01);
    EXPECT_LE(experimentMethods::bloodTimer, 0.0);
    EXPECT_FALSE(powerMethods::countsMeasurementLoad());
}

TEST_F(MissionFlowTest, HelpTellsWhenTheManualIsMissingOrCannotBeOpened) {
    const auto manual = programFolder_ / std::string(app::kManualFileName);
    app::HelpFlightManual();
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], app::kManualMissingMessage);
    EXPECT_TRUE(services.desktop.opened.empty());

    testing_support::writeText(manual, "%PDF-1.4");
    services.desktop.openSucceeds = false;
    app::HelpFlightManual();
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[1], app::kManualNotOpenedMessage);

    services.desktop.openSucceeds = true;
    app::HelpFlightManual();
    EXPECT_EQ(messageTexts().size(), 2u) << "opened: nothing to tell";
    EXPECT_EQ(services.desktop.opened.back(), manual);
}

// The offset is a time of day (0 to 86399 s): a start late in the evening, its count still before
// lift-off, and one just after midnight keep it within the day.
TEST(LaunchTimeOfDay, TheOffsetTurnsTheMissionClockIntoTheLocalTime) {
    struct Case {
        std::int32_t localS;
        std::int32_t clock;
        std::int32_t offset;
    };
    const Case cases[] = {{30 * 60, -10, 1810}, {12 * 3600 + 30 * 60, -10, 45010}, {0, 360, 86040},
                          {86399, -10, 9},      {0, -10, 10},                      {85800, -900, 300}};
    for (const Case& c : cases) {
        startupCode::startHooks.localTimeOfDay = [&] { return c.localS; };
        globals::currTime = c.clock;
        startupCode::initClock();
        EXPECT_EQ(globals::launchTimeOffset, c.offset) << c.localS;
    }
    startupCode::startHooks = startupCode::StartHooks{};
    globals::currTime = 0;
    globals::launchTimeOffset = 0;
}

}  // namespace

// A reset in the middle of gyro caging releases the task and silences the caging motor.
TEST_F(MissionFlowTest, AResetDuringGyroCagingStopsItsSound) {
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_EQ(startupCode::start(), StartResult::started);
    g::gcu = std::make_unique<gyroCageUpdateClass>();
    g::gcu->update(0.002);
    services.sound.calls.clear();
    startupCode::reset();
    EXPECT_EQ(g::gcu, nullptr);
    const auto& calls = services.sound.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stop:gyroCageLoopSnd"), calls.end());
}
