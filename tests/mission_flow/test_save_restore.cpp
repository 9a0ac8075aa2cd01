// Saving and opening a mission through the program's own menu commands: a flight saved in the
// air, the simulator reset, the file opened and continued flies on as the unsaved flight did.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/app/commands.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/panels/panel_state.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace g = globals;
namespace tm_ = trajectoryMethods;

namespace {

class SaveRestoreFlow : public flow::FlowTest {
protected:
    bool command(const char* name) { return app::commandHandlers().at(name)(); }

    // Firings until the mission clock shows `second`.
    void runUntil(g::int32 second) {
        for (int i = 0; i < 2'000'000 && g::currTime < second && shell.timerRunning; ++i) {
            windows.clock.advance(0.002);
            g::mlt->fire();
        }
    }

    struct Flight {
        double altitude, range, velocity, pitch, latitude, longitude;
        std::string phase;
    };
    static Flight now() {
        return {tm_::altitude, tm_::rangeval, tm_::velocity, attitudeMethods::pitch, tm_::latitude, tm_::longitude,
                tm_::trajectoryState};
    }
};

TEST_F(SaveRestoreFlow, ASavedFlightOpenedAgainFliesOnAsTheUnsavedOne) {
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runUntil(40);
    ASSERT_EQ(g::status, "on");
    zenora::electricalPanel.acVoltsSwPos = 1;
    zenora::warningLightsPanel.fuelQuanSwPos = 1;
    const g::int32 savedAt = g::currTime;
    std::vector<std::string> playing;
    for (const g::LoopingSound& loop : g::loopingSounds()) {
        if (loop.restoreFlag != nullptr && services.sound.isPlaying(loop.name)) playing.emplace_back(loop.name);
    }
    ASSERT_FALSE(playing.empty()) << "the engines and the fan sound in flight";

    const auto file = folder_ / "Mission flight.xml";
    services.dialogs.files = {file};
    command("FileSaveMission");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(messageTexts().front(), missionSaveMethods::kHoldForSaveMessage);
    // The hold lets the radio finish its phrase first; the flight then stands on hold.
    runFor(g::holdPhraseWaitLimitS + 0.5);
    EXPECT_EQ(g::status, "pause");

    // The unsaved flight goes on.
    app::SimulationHold();
    runUntil(savedAt + 100);
    ASSERT_EQ(g::status, "on");
    const Flight unsaved = now();
    ASSERT_GT(unsaved.range, 0.0);
    services.dialogs.answers = {true};
    app::SimulationReset();
    EXPECT_EQ(g::status, "off");
    EXPECT_EQ(zenora::electricalPanel.acVoltsSwPos, 0);

    services.dialogs.files = {file};
    services.dialogs.messages.clear();
    command("FileOpenMissionProfile");
    EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
    EXPECT_EQ(g::status, "pause");
    EXPECT_EQ(g::currTime, savedAt);
    EXPECT_DOUBLE_EQ(g::mlt->internalTime, savedAt);
    EXPECT_TRUE(g::setupMission);
    EXPECT_EQ(app::menu().item("SimulationHold").caption, "Continue");
    EXPECT_EQ(shell.statusText, "HOLDING");
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_EQ(zenora::electricalPanel.acVoltsSwPos, 1);
    EXPECT_EQ(zenora::warningLightsPanel.fuelQuanSwPos, 1);

    services.sound.calls.clear();
    app::SimulationHold();
    for (const std::string& name : playing) {
        EXPECT_TRUE(services.sound.isPlaying(name)) << name << " sounded at the save and sounds again on Continue";
    }
    runUntil(savedAt + 100);
    ASSERT_EQ(g::status, "on");
    const Flight restored = now();
    EXPECT_EQ(restored.phase, unsaved.phase);
    // The restored clock starts on the saved whole second, at most one 2 ms step of flight
    // (some 5 m at this speed) from where the saved flight stood.
    EXPECT_NEAR(restored.altitude, unsaved.altitude, 5.0);
    EXPECT_NEAR(restored.range, unsaved.range, 5.0);
    EXPECT_NEAR(restored.velocity, unsaved.velocity, 0.1);
    EXPECT_NEAR(restored.pitch, unsaved.pitch, 0.1);
    EXPECT_NEAR(restored.latitude, unsaved.latitude, 1e-4);
    EXPECT_NEAR(restored.longitude, unsaved.longitude, 1e-4);

}

TEST_F(SaveRestoreFlow, AProfileOpenedLeavesTheMissionSetUpAndCancelledOpenLeavesNoneSetUp) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    g::missionName = "Aurora";
    const auto file = folder_ / "Profile Aurora.xml";
    services.dialogs.files = {file};
    command("FileSaveMissionProfile");
    ASSERT_TRUE(std::filesystem::exists(file));

    // Cancelled open: every variable back to its start value, nothing set up.
    command("FileOpenMissionProfile");
    EXPECT_FALSE(g::setupMission);
    EXPECT_FALSE(app::menu().item("SimulationRun").enabled);

    services.dialogs.files = {file};
    command("FileOpenMissionProfile");
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_EQ(g::status, "off");
    EXPECT_TRUE(g::setupMission);
    EXPECT_EQ(g::missionName, "Aurora");
    EXPECT_EQ(g::SimulatorMode, "Orbital");
    EXPECT_TRUE(app::menu().item("SimulationRun").enabled);
}

TEST_F(SaveRestoreFlow, AFileThatIsNoMissionIsReportedAndResets) {
    openProgram();
    const auto file = folder_ / "notes.xml";
    testing_support::writeText(file, "just some text");
    services.dialogs.files = {file};
    command("FileOpenMissionProfile");
    ASSERT_FALSE(services.dialogs.messages.empty());
    EXPECT_FALSE(g::setupMission);
    EXPECT_EQ(g::status, "off");
}

}  // namespace
