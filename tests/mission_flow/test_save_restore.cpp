// Saving and opening a mission through the program's own menu commands: a flight saved in the
// air, the simulator reset, the file opened and continued flies on as the unsaved flight did.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/failure_messages.hpp"
#include "sim/app/mission_files.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/mission/files/scene_section.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "platform/base/failure_messages.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/recording/data_file.hpp"
#include "sim/reports/report.hpp"
#include "sim/panels/attitude_panels.hpp"
#include "sim/panels/clock_panel.hpp"
#include "sim/prefs/preferences.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/panels/comm_panel.hpp"
#include "sim/panels/environmental_panel.hpp"
#include "sim/panels/sequence1_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/warning_lights_panel.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/mission_flow/saved_values.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "xml/container.hpp"
#include "xml/toolkit_globals.hpp"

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
    const double savedLoopTime = g::mlt->internalTime;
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
    EXPECT_DOUBLE_EQ(g::mlt->internalTime, savedLoopTime) << "the loop goes on from the saved instant";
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
    // The random source is not in the file, so the two flights may draw other attitude
    // disturbances after the save; they stay within a few metres over these 100 s (the orbital
    // flight below draws alike in both and lands on the very same point).
    EXPECT_NEAR(restored.altitude, unsaved.altitude, 5.0);
    EXPECT_NEAR(restored.range, unsaved.range, 5.0);
    EXPECT_NEAR(restored.velocity, unsaved.velocity, 0.1);
    EXPECT_NEAR(restored.pitch, unsaved.pitch, 0.1);
    EXPECT_NEAR(restored.latitude, unsaved.latitude, 1e-4);
    EXPECT_NEAR(restored.longitude, unsaved.longitude, 1e-4);

}

// Every panel's switches and lights.
struct Panels {
    zenora::AttitudePanelState attitude = zenora::attitudePanel;
    zenora::AttitudeInstrumentsPanelState instruments = zenora::attitudeInstrumentsPanel;
    zenora::Seq1PanelState seq1 = zenora::seq1Panel;
    zenora::Seq2PanelState seq2 = zenora::seq2Panel;
    zenora::FusePanelState fuses = zenora::fusePanel;
    zenora::ElectricalPanelState electrical = zenora::electricalPanel;
    zenora::CommunicationsPanelState comm = zenora::communicationsPanel;
    zenora::EpiClockPanelState clock = zenora::epiClockPanel;
    zenora::WarningLightsPanelState warning = zenora::warningLightsPanel;
    zenora::EnvironmentalPanelState environmental = zenora::environmentalPanel;

    bool operator==(const Panels&) const = default;
};

// Where the vehicle stands and how it is turned.
struct Place {
    g::int32 second = g::currTime;
    double loopTime = g::mlt->internalTime;
    std::string phase = tm_::trajectoryState;
    double altitude = tm_::altitude, velocity = tm_::velocity, latitude = tm_::latitude, longitude = tm_::longitude;
    double x = tm_::vehicleXLoc, y = tm_::vehicleYLoc, z = tm_::vehicleZLoc;
    double pitch = attitudeMethods::pitch, yaw = attitudeMethods::yaw, roll = attitudeMethods::roll;

    bool operator==(const Place&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Place& p) {
        return out << "second " << p.second << " loop " << zenora::formatDouble(p.loopTime) << " " << p.phase
                   << " alt " << zenora::formatDouble(p.altitude) << " v " << zenora::formatDouble(p.velocity)
                   << " lat " << zenora::formatDouble(p.latitude) << " lon " << zenora::formatDouble(p.longitude)
                   << " pitch " << zenora::formatDouble(p.pitch) << " yaw " << zenora::formatDouble(p.yaw) << " roll "
                   << zenora::formatDouble(p.roll);
    }
};

// How a flight ended: its splashdown, and the recovery forces as the mission's end left them.
struct Landing {
    std::string outcome;
    g::int32 second = g::kNotYet;  // the splashdown's mark
    double latitude = 0, longitude = 0, velocity = 0;
    std::vector<std::string> phases;
    g::int32 endSecond = 0;
    std::string chopperStatus;
    double chopperX = 0, chopperZ = 0, chopperOffset = 0, dyeMarkerScale = 0;
    double descentMax = 0, descentMin = 0;  // the descent's peak loads as the report gives them
    double ascentMax = 0, ascentMin = 0;    // and the flight's others

    void print(const char* name) const {
        std::printf("%-9s %s, splashdown at %d s, %.5f %.5f, %.2f m/s; end at %d s, helicopter %s at %.1f %.1f %.1f, "
                    "dye marker %.3f; descent loads %.2f %.2f\n",
                    name, outcome.c_str(), second, latitude, longitude, velocity, endSecond, chopperStatus.c_str(),
                    chopperX, chopperZ, chopperOffset, dyeMarkerScale, descentMax, descentMin);
    }
};

// Whole flights in firings 50 ms apart with Fast Fwd, as the whole-mission flights fly them,
// saved on the way, reset and opened again.
class SavedWholeFlight : public SaveRestoreFlow {
protected:
    static constexpr double kDt = 0.05;

    static bool flying() {
        return zenora::equalsIgnoreCase(g::status, "on") || zenora::equalsIgnoreCase(g::status, "fast");
    }

    void startMission(const char* mode) {
        openProgram();
        runMission(mode);
    }
    // The failures a flight is set up with: each by its name in the failures table, with its
    // mission second where it has one.
    using Failures = std::vector<std::pair<const char*, g::int32>>;

    // The default mission of `mode` from `start` at `difficulty` with `failures`,
    // Simulation > Run.
    void runMission(const char* mode, const char* difficulty = "Average", const Failures& failures = {},
                    const char* start = "Launch") {
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(mode, start);
        g::difficulty = difficulty;
        g::updateDifficulty();
        for (const auto& [name, second] : failures) {
            const missionSetup::FailureRow* row = missionSetup::failureRow(name);
            ASSERT_NE(row, nullptr) << name;
            *row->flag = true;
            if (row->time != nullptr) *row->time = second;
        }
        ASSERT_TRUE(app::SimulationRun());
        ASSERT_EQ(g::status, "on");
    }

    // Firings until `done` holds or the mission stops flying; Fast Fwd is pressed whenever it
    // is offered off the pad, and the pilot, when there is one, sees every firing.
    template <class Done>
    void fly(Done done) {
        for (int i = 0; i < 2'000'000 && flying() && !done(); ++i) {
            if (zenora::equalsIgnoreCase(g::status, "on") && !zenora::equalsIgnoreCase(tm_::trajectoryState, "pad") &&
                app::menu().item("SimulationFastFwd").enabled) {
                app::SimulationFastFwd();
            }
            windows.clock.advance(kDt);
            g::mlt->fire();
            if (pilot) pilot();
        }
    }

    // What the astronaut does in the flights flown, looking at the flight after each firing.
    std::function<void()> pilot;
    // The mission second at which a flight still flying counts as stopped.
    g::int32 lastSecond = 20000;

    Landing flyToTheEnd() {
        Landing l;
        fly([&l, this] {
            if (l.phases.empty() || l.phases.back() != tm_::trajectoryState) l.phases.push_back(tm_::trajectoryState);
            if (!g::marked(l.second) && g::marked(g::splashdownTime)) {
                l.second = g::splashdownTime;
                l.latitude = tm_::latitude;
                l.longitude = tm_::longitude;
                l.velocity = g::splashdownVelocity;
            }
            return g::currTime > lastSecond;
        });
        if (!g::endMissionReason.empty()) {
            l.outcome = g::endMissionReason;
        } else if (g::marked(g::splashdownTime) && zenora::equalsIgnoreCase(g::status, "end")) {
            l.outcome = "landed";
        } else {
            l.outcome = "stopped:" + g::status + ":" + tm_::trajectoryState.text();
        }
        namespace z3 = zno3DGlobals;
        l.endSecond = g::currTime;
        l.chopperStatus = z3::chopperStatus;
        l.chopperOffset = z3::chopperOffset;
        if (z3::chopper) {
            l.chopperX = z3::chopper->position.x;
            l.chopperZ = z3::chopper->position.z;
        }
        if (z3::dyeMarker) l.dyeMarkerScale = z3::dyeMarker->scale.x;
        l.descentMax = g::accelerationDescentMax;
        l.descentMin = g::accelerationDescentMin;
        l.ascentMax = g::accelerationMax;
        l.ascentMin = g::accelerationMin;
        return l;
    }

    static std::string fileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The mission as a save would write it now.
    static std::string savedNow() {
        namespace x = zenora::xml;
        x::XML2ToolkitGlobals::useXML2Formatting = true;
        const missionSaveMethods::LoopPlace loop{g::mlt->internalTime, g::mlt->SecondTimer};
        return x::XML2ToolkitGlobals::utf8ToLatin1(missionSaveMethods::missionDocument(loop)->getXML2String() +
                                                   x::XML2ToolkitGlobals::xml2LineBreak());
    }

    // The first line where two saved texts part, or empty when they are equal.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        const auto lines = [](const std::string& text) {
            std::vector<std::string> out(1);
            for (char c : text) {
                if (c == '\r') {
                    out.emplace_back();
                } else {
                    out.back() += c;
                }
            }
            return out;
        };
        const std::vector<std::string> left = lines(a), right = lines(b);
        for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
            const std::string l = i < left.size() ? left[i] : "(none)", r = i < right.size() ? right[i] : "(none)";
            if (l != r) return "line " + std::to_string(i + 1) + ":\n  saved:  " + l + "\n  opened: " + r;
        }
        return {};
    }

    // File > Save Mission now; the flight that is never saved flies on to its end; Simulation >
    // Reset; File > Open of the file: the mission stands where it was saved (time, place and
    // attitude, every switch and light, the 3D world rebuilt with the saved scene over it,
    // everything the file holds); Continue flies it to its end. Both ends, unsaved first.
    // The opened mission saved again is the very file opened.
    std::pair<Landing, Landing> saveResetOpenAndFlyBoth(const char* fileName) {
        namespace z3 = zno3DGlobals;
        const auto file = folder_ / fileName;
        services.dialogs.files = {file};
        command("FileSaveMission");
        EXPECT_TRUE(std::filesystem::exists(file));
        const Place saved;
        const Panels savedPanels;
        runFor(g::holdPhraseWaitLimitS + 0.5);
        EXPECT_EQ(g::status, "pause");
        EXPECT_EQ(Place{}, saved) << "the mission stands still on hold";

        app::SimulationHold();
        const Landing unsaved = flyToTheEnd();

        services.dialogs.answers = {true};
        app::SimulationReset();
        EXPECT_EQ(g::status, "off");
        EXPECT_NE(Place{}, saved);

        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        EXPECT_EQ(g::status, "pause");
        EXPECT_EQ(shell.statusText, "HOLDING");

        EXPECT_EQ(Place{}, saved);
        EXPECT_TRUE(Panels{} == savedPanels);
        EXPECT_FALSE(z3::partTableIncomplete());
        for (const auto* object : {&z3::planet, &z3::spacecraft, &z3::carrier, &z3::chopper, &z3::dyeMarker, &z3::epiInd}) {
            EXPECT_NE(*object, nullptr);
        }
        for (const auto* group : {&z3::pad, &z3::ascentLand, &z3::descentSea, &z3::descentLand, &z3::descentClouds,
                                  &z3::ascentClouds}) {
            EXPECT_NE(*group, nullptr);
        }
        const auto& shown = z3::view(z3::ViewId::external).objects().items();
        EXPECT_NE(std::find(shown.begin(), shown.end(), z3::planet), shown.end()) << "the Earth is in the external view";
        EXPECT_NE(std::find(shown.begin(), shown.end(), z3::chopper), shown.end());
        EXPECT_EQ(firstDifference(fileText(file), savedNow()), "");

        app::SimulationHold();
        const Landing restored = flyToTheEnd();
        unsaved.print("unsaved:");
        restored.print("restored:");
        return {unsaved, restored};
    }

    static void expectSameEnd(const Landing& restored, const Landing& unsaved) {
        EXPECT_EQ(restored.outcome, unsaved.outcome);
        EXPECT_EQ(restored.second, unsaved.second);
        EXPECT_NEAR(restored.latitude, unsaved.latitude, 1e-6);
        EXPECT_NEAR(restored.longitude, unsaved.longitude, 1e-6);
        EXPECT_NEAR(restored.velocity, unsaved.velocity, 1e-6);
        EXPECT_EQ(restored.endSecond, unsaved.endSecond);
        EXPECT_EQ(restored.chopperStatus, unsaved.chopperStatus);
        EXPECT_NEAR(restored.chopperX, unsaved.chopperX, 1e-6);
        EXPECT_NEAR(restored.chopperZ, unsaved.chopperZ, 1e-6);
        EXPECT_NEAR(restored.chopperOffset, unsaved.chopperOffset, 1e-6);
        EXPECT_NEAR(restored.dyeMarkerScale, unsaved.dyeMarkerScale, 1e-9);
    }
};

TEST_F(SavedWholeFlight, SavedInOrbitResetAndOpenedItResumesWhereItWasAndLandsWhereTheUnsavedFlightLanded) {
    namespace zp = zenora::panels;
    startMission("Orbital");
    fly([] { return zenora::equalsIgnoreCase(tm_::trajectoryState, "orbit") && g::currTime >= 1500; });
    ASSERT_TRUE(flying()) << g::status;
    ASSERT_EQ(tm_::trajectoryState, "orbit");

    // Switches on four panels, clicked as the panel windows click them.
    const Panels before;
    panel_testing::click(zp::warningLightsTable(), "warnLightsSw", zenora::warningLightsPanel.warnLightsSwPos == 0 ? 50 : 10, 12);
    panel_testing::click(zp::environmentalTable(), "suitFanSw", zenora::environmentalPanel.suitFanSwPos == 0 ? 50 : 10, 12);
    panel_testing::click(zp::commTable(), "hfVolSw", 5, 17);
    panel_testing::click(zp::commTable(), "hfVolSw", 5, 17);
    zp::epiKnobPressed("epiTimeSw", 5, 30);
    const Panels clicked;
    ASSERT_NE(clicked.warning, before.warning);
    ASSERT_NE(clicked.environmental, before.environmental);
    ASSERT_NE(clicked.comm, before.comm);
    ASSERT_NE(clicked.clock, before.clock);

    const auto [unsaved, restored] = saveResetOpenAndFlyBoth("Mission in orbit.xml");
    EXPECT_EQ(unsaved.outcome, "landed");
    EXPECT_EQ(restored.phases, unsaved.phases);
    EXPECT_EQ(unsaved.phases, (std::vector<std::string>{"orbit", "reentry", "descent", "landing"}));
    expectSameEnd(restored, unsaved);
}

TEST_F(SavedWholeFlight, SavedDuringTheRecoveryItOpensWithShipAndHelicopterAsTheyWereAndEndsAsTheUnsavedFlight) {
    namespace z3 = zno3DGlobals;
    startMission("Sub-Orbital");
    // Half a minute after splashdown: the ship in sight, the helicopter on its way.
    fly([] { return g::marked(g::splashdownTime) && g::currTime >= g::splashdownTime + 30; });
    ASSERT_TRUE(flying()) << g::status;
    ASSERT_TRUE(z3::descentSea && z3::descentSea->visible) << "a landing at sea";
    ASSERT_TRUE(z3::carrier && z3::carrier->visible);
    ASSERT_TRUE(z3::chopper && z3::chopper->visible);
    ASSERT_FALSE(z3::chopperStatus.empty());
    const scene::Vector3 chopperAt = z3::chopper->position;

    const auto [unsaved, restored] = saveResetOpenAndFlyBoth("Mission at sea.xml");
    EXPECT_EQ(unsaved.outcome, "landed");
    expectSameEnd(restored, unsaved);
    EXPECT_NE(unsaved.chopperX, chopperAt.x) << "the helicopter flew on after the save";
}

// Saved in the seconds a canopy takes to fill, reset and opened: the canopy goes on filling as
// it was, so the flight comes down as the unsaved one with the same loads. A file written
// without the canopy's fill still opens.
TEST_F(SavedWholeFlight, SavedWhileACanopyFillsItOpensWithTheCanopyFillingAndLandsAsTheUnsavedFlight) {
    struct Case {
        const char* mode;
        const char* deployed;  // the canopy saved while it fills
        g::int32* deployTime;
    };
    const Case cases[] = {{"Sub-Orbital", "drogue", &g::drogueTime},
                          {"Sub-Orbital", "main", &g::mainTime},
                          {"Orbital", "main", &g::mainTime}};
    openProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.deployed);
        runMission(c.mode);
        g::int32* deployed = c.deployTime;
        fly([deployed] { return *deployed != 0 && g::currTime >= *deployed + 1; });
        ASSERT_TRUE(flying()) << g::status;
        ASSERT_LT(tm_::fallDragAreaM2, tm_::vehicleCd * tm_::vehicleArea * 0.9) << "the canopy is still filling";

        const std::string file = std::string("Mission ") + c.mode + " " + c.deployed + ".xml";
        const auto [unsaved, restored] = saveResetOpenAndFlyBoth(file.c_str());
        EXPECT_EQ(unsaved.outcome, "landed");
        expectSameEnd(restored, unsaved);
        EXPECT_NEAR(restored.descentMax, unsaved.descentMax, 1e-9);
        EXPECT_NEAR(restored.descentMin, unsaved.descentMin, 1e-9);

        // The same file as a saved mission written before the canopy's fill was kept opens too.
        std::string text = fileText(folder_ / file);
        const std::size_t at = text.find(" fallDragArea=\"");
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find('"', text.find('"', at) + 1) - at + 1);
        const auto older = folder_ / ("Older " + file);
        testing_support::writeText(older, text);
        services.dialogs.answers = {true};
        app::SimulationReset();
        services.dialogs.files = {older};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        EXPECT_EQ(g::status, "pause");
        EXPECT_EQ(tm_::fallDragAreaM2, 0.0) << "no fill in progress is taken from the flight before";
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// Saved at any moment of a flight, opened in a program started afresh and flown on, a mission
// ends as the flight that was never saved ended. Each flight of the table is flown once, saved
// at each of its moments on the way (File > Save Mission, Continue), and flown to its end; each
// file is then opened (File > Open) in a program started afresh, saved again to show that it is
// the very file opened, continued with the random source as the saved flight met it, and flown
// to its end. A flight saved after its end opens ended, as its end left it. Where the table
// asks, the flight is flown once more never saved, and the saved flight, flown on after its
// saves, ends as that one.
class SavedAtAnyMoment : public SavedWholeFlight {
protected:
    struct Moment {
        const char* name;
        std::function<bool()> reached;
    };
    struct Flight {
        const char* name;
        const char* mode;
        const char* difficulty;
        std::vector<std::pair<const char*, int>> failures;  // armed as the Failures tab arms them
        std::function<void()> pilot;
        std::vector<Moment> moments;  // in flight order
        g::int32 lastSecond = 20000;
        const char* start = "Launch";
        bool savedAfterTheEnd = false;   // saved once more when the flight has ended
        bool againstNeverSaved = false;  // flown never saved too, the saved flight compared to it
    };
    // How a flight ended, with the report's verdicts as its sentences give them.
    struct End {
        Landing landing;
        std::string rating, oxygen, coolant, fuel;
    };

    static std::function<bool()> at(g::int32 second) {
        return [second] { return g::currTime >= second; };
    }
    // `seconds` after the event marked in `mark`.
    static std::function<bool()> after(const g::int32* mark, g::int32 seconds) {
        return [mark, seconds] { return *mark != 0 && g::currTime >= *mark + seconds; };
    }


    End flyToTheEndWithReport() {
        End end{flyToTheEnd(), {}, {}, {}, {}};
        const std::string report = reportMethods::buildMissionReport().text;
        end.rating = flow::reportSentenceWith(report, "performance rating of");
        end.oxygen = flow::reportSentenceWith(report, "an oxygen quantity of");
        end.coolant = flow::reportSentenceWith(report, "left in the coolant tank");
        end.fuel = flow::reportSentenceWith(report, "fuel quantities");
        return end;
    }

    // Both flights meet the same loop clock from their Continue on: one firing on hold at that
    // reading, from which the loop measures its next step.
    void resumeClockAt(double reading) {
        windows.clock.set(reading);
        g::mlt->fire();
    }

    // File > Save Mission to `file`; once the hold has taken effect, the loop clock at
    // `clockReading` and `onHold`; then Continue.
    template <class OnHold>
    void saveAndContinue(const std::filesystem::path& file, double clockReading, OnHold onHold) {
        services.dialogs.files = {file};
        command("FileSaveMission");
        runFor(g::holdPhraseWaitLimitS + 0.5);
        ASSERT_EQ(g::status, "pause");
        resumeClockAt(clockReading);
        onHold();
        continueFlight();
    }

    // Simulation > Continue; on the pad of a countdown the count picks up once its sound has
    // played.
    void continueFlight() {
        app::SimulationHold();
        for (int i = 0; i < 10'000 && g::holdPending(); ++i) {
            windows.clock.advance(0.002);
            g::mlt->fire();
        }
        ASSERT_TRUE(flying()) << g::status;
    }

    // The mission from its start point at its difficulty, with the flight's failures armed as
    // the Failures tab arms them, Simulation > Run; the random source and the loop clock as
    // every flight of the table meets them.
    void startFlight(const Flight& flight) { runMission(flight.mode, flight.difficulty, flight.failures, flight.start); }

    static void expectSameEnd(const End& opened, const End& unsaved) {
        EXPECT_EQ(opened.landing.outcome, unsaved.landing.outcome);
        EXPECT_NEAR(opened.landing.second, unsaved.landing.second, 1);
        EXPECT_NEAR(opened.landing.latitude, unsaved.landing.latitude, 0.01);
        EXPECT_NEAR(opened.landing.longitude, unsaved.landing.longitude, 0.01);
        EXPECT_NEAR(opened.landing.ascentMax, unsaved.landing.ascentMax, 0.01);
        EXPECT_NEAR(opened.landing.ascentMin, unsaved.landing.ascentMin, 0.01);
        EXPECT_NEAR(opened.landing.descentMax, unsaved.landing.descentMax, 0.01);
        EXPECT_NEAR(opened.landing.descentMin, unsaved.landing.descentMin, 0.01);
        EXPECT_EQ(opened.rating, unsaved.rating);
        EXPECT_EQ(opened.oxygen, unsaved.oxygen);
        EXPECT_EQ(opened.coolant, unsaved.coolant);
        EXPECT_EQ(opened.fuel, unsaved.fuel);
    }

    // Opened after its end, the flight stands as its end left it: ended for the same reason at
    // the same second, the menus as after the end (no Hold or Continue, the report offered), the
    // same report; Hold does not fly it on.
    void expectEndedAsLeft(const End& unsaved) {
        EXPECT_EQ(g::status, "end");
        EXPECT_FALSE(app::menu().item("SimulationHold").enabled);
        EXPECT_EQ(app::menu().item("SimulationHold").caption, "Hold");
        EXPECT_TRUE(app::menu().item("SimulationEnd").enabled);
        EXPECT_EQ(app::menu().item("SimulationEnd").caption, "Mission Report");
        EXPECT_FALSE(app::menu().item("SimulationFastFwd").enabled);
        EXPECT_NE(shell.statusText, "HOLDING");
        const g::int32 second = g::currTime;
        app::SimulationHold();
        runFor(2.0);
        EXPECT_EQ(g::status, "end");
        EXPECT_EQ(g::currTime, second) << "an ended flight flies no more";
        End opened = flyToTheEndWithReport();
        // Its splashdown as the flight that ended made it.
        opened.landing.second = g::splashdownTime;
        opened.landing.latitude = unsaved.landing.latitude;
        opened.landing.longitude = unsaved.landing.longitude;
        EXPECT_EQ(opened.landing.endSecond, unsaved.landing.endSecond);
        expectSameEnd(opened, unsaved);
    }

    // The program quit and started again: no sound plays, no task or host of the last one is
    // left, and start-up runs as the program runs it.
    void startAfresh() {
        services.sound.stopAll();
        flow::removeProgram();
        flow::installProgram(folder_ / ("afresh " + std::to_string(++restarts_)), ZENORA_TEST_DATA_DIR, windows, shell,
                       models, log);
        openProgram();
    }

    void flyAndCompare(const Flight& flight) {
        SCOPED_TRACE(flight.name);
        pilot = flight.pilot;
        lastSecond = flight.lastSecond;
        std::optional<End> neverSaved;
        if (flight.againstNeverSaved) {
            startAfresh();
            startFlight(flight);
            neverSaved = flyToTheEndWithReport();
            neverSaved->landing.print("never saved:");
        }
        startAfresh();
        startFlight(flight);

        struct Saved {
            std::filesystem::path file;
            g::int32 second;
            double clock;
            bool ended = false;
        };
        std::vector<Saved> saved;
        for (const Moment& moment : flight.moments) {
            fly(moment.reached);
            ASSERT_TRUE(flying()) << moment.name << ": the flight ended at " << g::currTime << " s, "
                                  << g::endMissionReason;
            const auto file = folder_ / (std::string(flight.name) + " " + moment.name + ".xml");
            const double resumeAt = std::ceil(windows.clock.nowS()) + 1000.0;
            saveAndContinue(file, resumeAt, [&] { saved.push_back({file, g::currTime, resumeAt}); });
        }
        const End unsaved = flyToTheEndWithReport();
        unsaved.landing.print("unsaved:");
        if (neverSaved) {
            SCOPED_TRACE("flown on after its saves, against the flight never saved");
            expectSameEnd(unsaved, *neverSaved);
        }
        if (flight.savedAfterTheEnd) {
            ASSERT_EQ(g::status, "end") << "the flight ended";
            const auto file = folder_ / (std::string(flight.name) + " after the end.xml");
            services.dialogs.files = {file};
            command("FileSaveMission");
            ASSERT_TRUE(std::filesystem::exists(file));
            saved.push_back({file, g::currTime, 0.0, true});
        }

        for (std::size_t i = 0; i < saved.size(); ++i) {
            const std::string name = saved[i].ended ? "after the end" : flight.moments[i].name;
            SCOPED_TRACE(name + ", saved at " + std::to_string(saved[i].second) + " s");
            startAfresh();
            services.dialogs.files = {saved[i].file};
            services.dialogs.messages.clear();
            command("FileOpenMissionProfile");
            ASSERT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
            // Right after Open every value the steps read stands as the flight left it: the
            // opened mission saved again is the very file (no such value lives outside it).
            EXPECT_EQ(firstDifference(fileText(saved[i].file), savedNow()), "") << "saved again after Open";
            if (saved[i].ended) {
                expectEndedAsLeft(unsaved);
                continue;
            }
            ASSERT_EQ(g::status, "pause");
            resumeClockAt(saved[i].clock);
            continueFlight();
            // Saved again at each later moment, as the saved flight was, the opened flight
            // writes the very file the saved flight wrote there.
            for (std::size_t j = i + 1; j < saved.size() && !saved[j].ended; ++j) {
                fly(flight.moments[j].reached);
                if (!flying()) {
                    ADD_FAILURE() << "the opened flight ended before " << flight.moments[j].name << " at "
                                  << g::currTime << " s: " << g::endMissionReason;
                    break;
                }
                const auto again = folder_ / "again.xml";
                saveAndContinue(again, saved[j].clock, [] {});
                EXPECT_EQ(firstDifference(fileText(saved[j].file), fileText(again)), "")
                    << "saved again at " << flight.moments[j].name;
            }
            const End opened = flyToTheEndWithReport();
            std::printf("%-28s ", flight.moments[i].name);
            opened.landing.print("opened:");
            expectSameEnd(opened, unsaved);
        }
        pilot = nullptr;
    }

private:
    int restarts_ = 0;
};

// Each flight of the table is a test of its own: they are long, and run side by side.
class SavedAtAnyMomentFlight : public SavedAtAnyMoment, public ::testing::WithParamInterface<std::size_t> {
public:
    static std::vector<Flight> table() {
        namespace zp = zenora::panels;
        const auto abortAt200 = [] {
            if (g::currTime >= 200 && !g::marked(g::abortTime)) inputMethods::keyboardInputUpdate("a", {});
        };
        const auto fireRetroDuringTheBurn = [] {
            if (g::marked(g::retro1Time) && g::currTime >= g::retro1Time + 14 && zenora::seq1Panel.fireRetroSwPos == 0) {
                panel_testing::click(zp::seq1Table(), "fireRetroSw", 20, 20);
            }
        };
        // An O2 regulation failure in orbit: a blood-pressure measurement taken at 400 s, the
        // DECOMPRESS handle pulled at 700 s and pushed at 800 s.
        const auto measureAndDecompress = [] {
            if (g::currTime >= 400 && g::currTime < 401 && experimentMethods::bloodTimer <= 0) {
                panel_testing::click(zp::commTable(), "bloodPressStartSw");
            }
            const bool pulled = zenora::attitudePanel.decomprSwPos == 1;
            if ((g::currTime >= 700 && g::currTime < 800 && !pulled) || (g::currTime >= 800 && pulled)) {
                panel_testing::click(zp::attitudeControlTable(), "decomprSw");
            }
        };
        return {
            {"Orbital", "Orbital", "Average", {}, {},
             {{"ascent before the tower", at(100)},
              {"ascent after the tower", after(&g::jettTowerTime, 3)},
              {"ascent before insertion", at(295)},
              {"orbit", at(6000)},
              {"retro sequence", after(&g::retroSeqTime, 1)},
              {"first retro burning", after(&g::retro1Time, 2)},
              {"third retro burning", after(&g::retro3Time, 4)},
              {"re-entry", after(&g::ascs05gTime, 20)},
              {"drogue", after(&g::drogueTime, 1)},
              {"after the snorkel", after(&g::snorkelTime, 1)},
              {"fuel dump", after(&g::landingBagTime, 5)},
              {"landed", after(&g::splashdownTime, 10)}}},
            {"Sub-Orbital", "Sub-Orbital", "Average", {}, {},
             {{"ascent before the tower", at(100)},
              {"ascent after the tower", after(&g::jettTowerTime, 3)},
              {"retro burning", after(&g::retro1Time, 2)},
              {"after the snorkel", after(&g::snorkelTime, 1)},
              {"fuel dump", after(&g::landingBagTime, 5)},
              {"landed", after(&g::splashdownTime, 10)}},
             20000, "Launch", true},
            {"Orbital abort", "Orbital", "Average", {}, abortAt200,
             {{"abort after staging", at(205)}, {"abort descent", at(250)}}},
            {"Orbital third retro failed", "Orbital", "Average", {{"retro3Failure", 0}}, fireRetroDuringTheBurn,
             {{"first retro burning", after(&g::retro1Time, 5)}, {"FIRE RETRO pressed", after(&g::retro1Time, 14)}}},
            {"Orbital Easy retro sequence failed", "Orbital", "Easy", {{"retroSeqFailure", 0}}, {},
             {{"orbit", at(6000)}}, 40000},
            // The booster crashes at 147 s; the tower's and the chutes' seconds come in its fireball.
            {"Orbital pitch program failed", "Orbital", "Average", {{"boosterPitchProgramFailure", 51}}, {},
             {{"in the fireball", [] { return tm_::trajectoryState == "explosion"; }}}, 20000, "Launch", true},
            {"Orbital O2 regulation failed", "Orbital", "Average", {{"o2RegulationFailure", 300}}, measureAndDecompress,
             {{"measurement under way", [] { return experimentMethods::bloodTimer > 0 && g::currTime >= 405; }},
              {"DECOMPRESS pulled", [] { return zenora::attitudePanel.decomprSwPos == 1 && g::currTime >= 750; }}}},
            {"Orbital countdown", "Orbital", "Average", {}, {}, {{"countdown", at(-8)}}, 20000, "Countdown", false, true},
        };
    }
    // "Orbital third retro failed" as a test's name: OrbitalThirdRetroFailed.
    static std::string nameOf(const ::testing::TestParamInfo<std::size_t>& info) {
        std::string out;
        bool capital = true;
        for (const char c : std::string(table().at(info.param).name)) {
            const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (alnum) out += capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            capital = !alnum;
        }
        return out;
    }
};

TEST_P(SavedAtAnyMomentFlight, ASavedMissionOpensIntoTheSameFlight) { flyAndCompare(table().at(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Flights, SavedAtAnyMomentFlight,
                         ::testing::Range<std::size_t>(0, SavedAtAnyMomentFlight::table().size()),
                         SavedAtAnyMomentFlight::nameOf);

// Opened and saved again on the spot, a saved mission writes the very file it was opened from:
// nothing the file holds is moved on by the opening. Each flight is flown with Fast Fwd and held
// (File > Save Mission) at its moments, each reached one 50 ms step a firing (Fast Fwd off) where
// the flight has just changed the scene after the world's own step: the orbital view and the
// landing scenery shown with their scales, a released chute swung by its task. Then it is saved
// once more after its end. Each file is opened (File > Open) and saved again at once, and the
// flight goes on from the opened file.
TEST_F(SavedWholeFlight, AnOpenedMissionSavedAgainIsTheVeryFileItWasOpenedFrom) {
    namespace z3 = zno3DGlobals;
    struct Moment {
        const char* name;
        std::function<bool()> near;     // flown with Fast Fwd until this holds
        std::function<bool()> reached;  // then one step a firing until this holds
    };
    struct Flight {
        const char* name;
        Failures failures;
        g::int32 abortAt;  // the ABORT key pressed once at this second; 0 for none
        std::vector<Moment> moments;
    };
    const auto descending = [] {
        return tm_::trajectoryState == "descent" || tm_::trajectoryState == "abortDescent";
    };
    const Moment orbitalView{"the orbital view shown at a tenth of the scale", [] { return tm_::altitude > 30000; },
                             [] { return z3::vectorScaleFactor < 1.0; }};
    const auto below = [descending](double altitudeM) {
        return [descending, altitudeM] { return descending() && tm_::altitude < altitudeM; };
    };
    const Moment landingScenery{"the landing scenery shown at full scale", below(40000),
                                [] { return z3::descentClouds && z3::descentClouds->visible; }};
    // The main chute let go at the splashdown drifts off; the chute task swings it back in the
    // same step.
    const Moment splashdown{"the splashdown, the main chute let go", below(300),
                            [] { return g::marked(g::splashdownTime); }};
    const auto inTheFireball = [] { return tm_::trajectoryState == "explosion" && g::currTime >= 153; };
    const Flight flights[] = {
        {"Sub-Orbital", {}, 0, {orbitalView, landingScenery}},
        {"Sub-Orbital, ABORT at 130 s", {}, 130, {splashdown}},
        // Pressed too late, the ABORT key does nothing: the capsule burns up on its booster.
        {"Sub-Orbital, pitch program failed at 60 s, ABORT at 150 s", {{"boosterPitchProgramFailure", 60}}, 150,
         {{"in the fireball", inTheFireball, inTheFireball}}},
    };
    // Open of `file`, then File > Save Mission at once: the same text.
    const auto openAndSaveAgain = [this](const std::filesystem::path& file, const std::string& moment) {
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        ASSERT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        const auto again = folder_ / "saved again.xml";
        services.dialogs.files = {again};
        command("FileSaveMission");
        EXPECT_EQ(firstDifference(fileText(file), fileText(again)), "") << moment << ", saved again after Open";
    };
    openProgram();
    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.name);
        runMission("Sub-Orbital", "Average", flight.failures);
        pilot = [abortAt = flight.abortAt, pressed = false]() mutable {
            if (abortAt != 0 && !pressed && g::currTime >= abortAt) {
                pressed = true;
                inputMethods::keyboardInputUpdate("a", {});
            }
        };
        for (const Moment& moment : flight.moments) {
            fly(moment.near);
            if (zenora::equalsIgnoreCase(g::status, "fast")) app::SimulationFastFwd();
            for (int i = 0; i < 100'000 && flying() && !moment.reached(); ++i) {
                windows.clock.advance(kDt);
                g::mlt->fire();
                pilot();
            }
            ASSERT_TRUE(flying() && moment.reached()) << moment.name << ": the flight is " << g::status << " at "
                                                      << g::currTime << " s";
            const auto file = folder_ / (std::string(flight.name) + ", " + moment.name + ".xml");
            services.dialogs.files = {file};
            command("FileSaveMission");
            runFor(g::holdPhraseWaitLimitS + 0.5);
            ASSERT_EQ(g::status, "pause");
            openAndSaveAgain(file, moment.name);
            ASSERT_EQ(g::status, "pause");
            app::SimulationHold();
            ASSERT_TRUE(flying()) << g::status;
        }
        fly([] { return false; });
        ASSERT_EQ(g::status, "end") << "the flight ended";
        const auto file = folder_ / (std::string(flight.name) + ", after the end.xml");
        services.dialogs.files = {file};
        command("FileSaveMission");
        openAndSaveAgain(file, "after the end");
        pilot = nullptr;
        services.dialogs.answers = {true};
        app::SimulationReset();
    }
}

// The attributes of a saved mission's elements, each under its element's path with the
// element's place among its like-named siblings ("savedMission#1/recovery#1/recoveryZoneTimes#2
// recoTime"), its value with the character references read.
std::map<std::string, std::string> attributesOf(const std::string& text) {
    const auto unescape = [](std::string_view value) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::size_t end = value[i] == '&' ? value.find(';', i) : std::string_view::npos;
            if (end == std::string_view::npos) {
                out += value[i];
                continue;
            }
            const std::string name(value.substr(i + 1, end - i - 1));
            static const std::map<std::string, char> named = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            if (named.count(name) != 0) {
                out += named.at(name);
            } else if (name.size() > 1 && name[0] == '#') {
                out += static_cast<char>(std::stoi(name.substr(1)));
            } else {
                out += value.substr(i, end - i + 1);
            }
            i = end;
        }
        return out;
    };
    std::map<std::string, std::string> out;
    std::vector<std::string> path;
    std::vector<std::map<std::string, int>> siblings(1);
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
        if (text.compare(at, 2, "<?") == 0 || text.compare(at, 4, "<!--") == 0 || text.compare(at, 2, "</") == 0) {
            if (text.compare(at, 2, "</") == 0) {
                path.pop_back();
                siblings.pop_back();
            }
            at = text.find('>', at);
            continue;
        }
        const std::size_t nameEnd = text.find_first_of(" \t/>", at);
        const std::string name = text.substr(at + 1, nameEnd - at - 1);
        std::string element;
        for (const std::string& outer : path) element += outer + "/";
        element += name + "#" + std::to_string(++siblings.back()[name]);
        std::size_t cursor = text.find_first_not_of(" \t", nameEnd);
        while (text[cursor] != '>' && text[cursor] != '/') {
            const std::size_t eq = text.find('=', cursor);
            const std::size_t close = text.find('"', eq + 2);
            out[element + " " + text.substr(cursor, eq - cursor)] =
                unescape(std::string_view(text).substr(eq + 2, close - eq - 2));
            cursor = text.find_first_not_of(" \t", close + 1);
        }
        if (text[cursor] == '>') {
            path.push_back(element);
            siblings.emplace_back();
        }
        at = cursor;
    }
    return out;
}

// A mission that release 0.1 saved in orbit, kept as it was written and never made again: the
// golden file of the mission files' test follows the code, this one is what a user has on disk.
// File > Open opens it, and every value it holds comes back: the mission a save would write
// now carries each of its attributes with the value the file gave. Its event marks of 0 meant
// "not yet" (that release had no mark at lift-off's second): they come back as marks not made,
// which a save now writes as its own "not yet".
TEST_F(SaveRestoreFlow, AMissionThatRelease01SavedOpensWithEveryValue) {
    openProgram();
    const auto file = std::filesystem::path(ZENORA_SOURCE_DIR) / "tests/mission_flow/mission_saved_by_0.1.xml";
    services.dialogs.files = {file};
    command("FileOpenMissionProfile");
    EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
    EXPECT_EQ(g::status, "pause");
    EXPECT_TRUE(g::setupMission);
    EXPECT_EQ(g::missionName, "Faith & \"Seven\"");
    EXPECT_EQ(g::currTime, 1500);
    EXPECT_EQ(tm_::trajectoryState, "orbit");
    EXPECT_EQ(zenora::electricalPanel.acVoltsSwPos, 1);

    namespace x = zenora::xml;
    const auto saved = attributesOf(x::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file)));
    const missionSaveMethods::LoopPlace loop{g::mlt->internalTime, g::mlt->SecondTimer};
    const auto opened = attributesOf(missionSaveMethods::missionDocument(loop)->getXML2String());
    EXPECT_GT(saved.size(), 1000u);
    const std::set<std::string> marks = {
        "abortTime",     "becoTime",    "beaconTime",     "secoTime",       "jettTowerTime", "sepCapsuleTime",
        "retroSeqTime",  "retro1Time",  "retro2Time",     "retro3Time",     "retroJettTime", "ascs05GTime",
        "drogueTime",    "snorkelTime", "mainTime",       "landingBagTime", "rescueAidsTime", "reserveTime",
        "peakTime",      "splashdownTime"};
    const std::string notYet = std::to_string(g::kNotYet);
    const std::string reportData = "savedMission#1/reportData#1 ";
    // The timed values that release held 0 for "none" in: the seconds of the extremes, the drift
    // test's, and the failure times (none of its failures armed, none struck).
    std::set<std::string> timed = {"savedMission#1/electrical#1 dcAmpsHiTime",
                                   "savedMission#1/electrical#1 dcAmpsLoTime",
                                   "savedMission#1/environmental#1 cabinTempHiTime",
                                   "savedMission#1/environmental#1 cabinTempLoTime",
                                   "savedMission#1/environmental#1 humidityHiTime",
                                   "savedMission#1/environmental#1 humidityLoTime",
                                   reportData + "driftTestTime"};
    for (const char* failure : {"ascsFailureTime", "programmerFailureTime", "mainDCFailureTime",
                                "isolatedDCFailureTime", "mainACInverterFailureTime", "stbyACInverterFailureTime",
                                "cabinPressureFailureTime", "o2RegulationFailureTime", "sysAFailureTime",
                                "sysBFailureTime", "telemetryFailureTime", "boosterRollProgramFailureTime",
                                "boosterPitchProgramFailureTime", "singleEngineBoosterFailureTime"}) {
        timed.insert(std::string("savedMission#1/failures#1 ") + failure);
    }
    int marksNotYet = 0;
    int timedNotYet = 0;
    for (const auto& [attribute, value] : saved) {
        const auto found = opened.find(attribute);
        const bool isMark = attribute.starts_with(reportData) && marks.count(attribute.substr(reportData.size())) != 0;
        if (found == opened.end()) {
            ADD_FAILURE() << attribute << " does not come back";
        } else if (isMark && value == "0") {
            ++marksNotYet;
            EXPECT_EQ(zenora::parseDouble(found->second), g::kNotYet) << attribute << " reads as not yet";
        } else if (timed.count(attribute) != 0 && value == "0") {
            ++timedNotYet;
            EXPECT_EQ(zenora::parseDouble(found->second), g::kNotYet) << attribute << " reads as none";
        } else {
            EXPECT_EQ(found->second, value) << attribute;
        }
    }
    EXPECT_EQ(marksNotYet, 16) << "the file's marks of 0, all but the four staging marks";
    EXPECT_EQ(timedNotYet, 19) << "every failure time, five extremes' seconds and the drift test's";
    EXPECT_EQ(opened.at(reportData + "notYetMark"), notYet);
    EXPECT_EQ(opened.at("savedMission#1/failures#1 notYetMark"), notYet);
    EXPECT_FALSE(g::marked(g::abortTime));
    EXPECT_FALSE(g::marked(g::splashdownTime));
    EXPECT_FALSE(g::marked(g::peakTime));
    EXPECT_EQ(g::becoTime, 130);
}

// Every attribute of a saved text, element by element, against the rule Open reads it with.
std::vector<std::string> attributesOutsideTheirRules(const std::string& text) {
    namespace x = zenora::xml;
    const x::XML2Container document(x::XML2ToolkitGlobals::latin1ToUtf8(text), false,
                                    x::XML2Container::ParsingNotice::byCaller);
    return flow::attributesOpenRefuses(*document.getElement(1));
}

// Every attribute the program writes has a rule, and every value it writes keeps it: the
// mission release 0.1 saved, and nominal and failed flights saved every 60 s from the pad to the
// end of the recovery or the flight's end.
TEST_F(SavedWholeFlight, EveryAttributeTheProgramSavesHasItsRuleAndKeepsIt) {
    const auto fixture = std::filesystem::path(ZENORA_SOURCE_DIR) / "tests/mission_flow/mission_saved_by_0.1.xml";
    EXPECT_EQ(attributesOutsideTheirRules(zenora::readWholeFile(fixture)), std::vector<std::string>{});
    const auto abortAt60 = [] {
        if (g::currTime >= 60 && !g::marked(g::abortTime)) inputMethods::keyboardInputUpdate("a", {});
    };
    struct Flight {
        const char* name;
        const char* mode;
        Failures failures;
        std::function<void()> pilot;
        std::size_t phases;  // at least, from the pad to the end
    };
    const Flight flights[] = {
        {"Sub-Orbital", "Sub-Orbital", {}, {}, 4},
        {"Orbital", "Orbital", {}, {}, 4},
        // The booster crashes at 147 s: the flight ends in its fireball.
        {"Orbital pitch program failed", "Orbital", {{"boosterPitchProgramFailure", 51}}, {}, 3},
        {"Sub-Orbital abort at 60 s", "Sub-Orbital", {}, abortAt60, 3},
        {"Sub-Orbital main chute, oxygen regulation and main DC failed", "Sub-Orbital",
         {{"mainFailure", 0}, {"o2RegulationFailure", 100}, {"mainDCFailure", 200}}, {}, 3},
        {"Orbital third retro failed", "Orbital", {{"retro3Failure", 0}}, {}, 4},
    };
    openProgram();
    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.name);
        runMission(flight.mode, "Average", flight.failures);
        pilot = flight.pilot;
        int saves = 0;
        g::int32 next = g::currTime;
        std::vector<std::string> phases;
        fly([&] {
            if (g::currTime >= next) {
                EXPECT_EQ(attributesOutsideTheirRules(savedNow()), std::vector<std::string>{})
                    << "second " << g::currTime << " " << tm_::trajectoryState;
                ++saves;
                next = g::currTime + 60;
            }
            if (phases.empty() || phases.back() != tm_::trajectoryState) phases.push_back(tm_::trajectoryState);
            return g::currTime > 40000;
        });
        pilot = nullptr;
        EXPECT_EQ(attributesOutsideTheirRules(savedNow()), std::vector<std::string>{}) << "at the end";
        EXPECT_GE(saves, 3);
        EXPECT_GE(phases.size(), flight.phases) << "pad to the end";
        services.dialogs.answers = {true};
        app::SimulationReset();
    }
}

// What Open would refuse is never written. A value a broken step left in the held flight (not a
// number, past its limits, a phase the program does not know) refuses File > Save Mission in one
// message naming the attribute and its value: no place is asked, no file written, and, with data
// recording on, no question about the recorded data follows the refusal, as it follows a
// cancelled dialog. Once the value is one a flight has the same command saves a file that
// opens. A cloud cover outside the words Open takes is not taken from the preferences, nor
// written into a profile.
TEST_F(SaveRestoreFlow, AValueOpenWouldRefuseIsNeverWritten) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runUntil(20);
    app::SimulationHold();
    runFor(g::holdPhraseWaitLimitS + 0.5);
    ASSERT_EQ(g::status, "pause");
    struct Row {
        const char* what;
        std::function<void()> spoil, mend;
        std::string cause;
    };
    const double cabinTemp = ecsMethods::cabinTemp, eccentricity = tm_::orbitalEcc;
    const std::vector<Row> rows = {
        {"cabin temperature not a number", [] { ecsMethods::cabinTemp = std::nan(""); },
         [cabinTemp] { ecsMethods::cabinTemp = cabinTemp; }, "Not a finite number: cabinTemp=\"NaN\" in <environmental>."},
        {"an orbit that does not close", [] { tm_::orbitalEcc = 1.5; },
         [eccentricity] { tm_::orbitalEcc = eccentricity; },
         "Outside 0 to 0.9999999999999999: orbitalEcc=\"1.5\" in <vehicleState>."},
    };
    const auto file = folder_ / "Mission held.xml";
    g::enableDataRecording = true;
    const std::vector<std::string> dataQuestion = {std::string(startupCode::kSaveDataQuestion)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.spoil();
        services.dialogs.files = {file};
        services.dialogs.answers = {true};  // Yes, were the recorded data offered
        services.dialogs.messages.clear();
        services.dialogs.questions.clear();
        command("FileSaveMission");
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
        EXPECT_EQ(services.dialogs.messages[0].text, "Save Mission: the file is not written.\n" + row.cause +
                                                         "\nThe program cannot open a file with that value.");
        EXPECT_EQ(services.dialogs.files.size(), 1u) << "no place asked";
        EXPECT_TRUE(services.dialogs.questions.empty()) << "a refused save asks nothing after its message";
        EXPECT_FALSE(std::filesystem::exists(file));
        row.mend();
    }
    // A cancelled dialog is no failure: the recorded data is offered after it, as after a file
    // written.
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "written");
        services.dialogs.files.clear();
        if (!cancelled) services.dialogs.files.push_back(file);
        services.dialogs.answers = {false};  // the recorded data not saved
        services.dialogs.messages.clear();
        services.dialogs.questions.clear();
        command("FileSaveMission");
        EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        EXPECT_EQ(services.dialogs.questions, dataQuestion);
        EXPECT_EQ(std::filesystem::exists(file), !cancelled);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    services.dialogs.answers = {true};
    app::SimulationReset();
    services.dialogs.files = {file};
    services.dialogs.answers = {false};  // no recorded data restored
    command("FileOpenMissionProfile");
    EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
    EXPECT_EQ(g::status, "pause");

    // The cloud cover: the preferences' word when Open takes it; any other is not taken, and a
    // profile keeps the word in force, or none while the preferences have set none.
    namespace z3 = zno3DGlobals;
    services.dialogs.answers = {true};
    app::SimulationReset();
    startupCode::setupDefaultMission("Orbital", "Launch");
    prefs::PreferenceValues values = prefs::capturePreferences();
    for (const char* word : {"1", "2", "yes", "0"}) {
        values.globalCloudCover = word;
        prefs::applyPreferences(values);
    }
    EXPECT_EQ(z3::globalCloudCover, "0");
    values.globalCloudCover = "1";
    prefs::applyPreferences(values);
    EXPECT_EQ(z3::globalCloudCover, "1");
    const auto profile = folder_ / "Profile clouds.xml";
    for (const globals::CloudCover cover : {globals::CloudCover::on, globals::CloudCover::unset}) {
        const std::string text(globals::wordText(cover));
        SCOPED_TRACE(text);
        z3::globalCloudCover = cover;
        services.dialogs.files = {profile};
        services.dialogs.messages.clear();
        command("FileSaveMissionProfile");
        ASSERT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        const std::string written = zenora::readWholeFile(profile);
        EXPECT_NE(written.find(" globalCloudCover=\"" + text + "\""), std::string::npos);
        services.dialogs.files = {profile};
        command("FileOpenMissionProfile");
        EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        EXPECT_TRUE(g::setupMission);
    }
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

// Save Mission holds the flight the moment it is chosen: the loop runs on while the notice is up
// (a real box runs the program's events until OK), at normal speed and in fast forward, and
// the flight opened from the file stands at the second, and the loop's instant, of the choice.
TEST_F(SaveRestoreFlow, SaveMissionKeepsTheMomentItWasChosenWhileTheNoticeIsUp) {
    openProgram();
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast forward" : "normal speed");
        startupCode::setupDefaultMission("Sub-Orbital", "Launch");
        ASSERT_TRUE(app::SimulationRun());
        runUntil(40);
        if (fast) {
            ASSERT_TRUE(command("SimulationFastFwd"));
        }
        runFor(1.0);
        ASSERT_EQ(g::status, fast ? "fast" : "on");
        const g::int32 chosenAt = g::currTime;
        const double chosenLoopTime = g::mlt->internalTime;
        g::int32 behindTheNotice = -1;
        services.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message& m) {
            if (m.text != missionSaveMethods::kHoldForSaveMessage) return;
            runFor(g::holdPhraseWaitLimitS + 2.0);
            behindTheNotice = g::currTime;
        };
        const auto file = folder_ / (fast ? "Mission fast.xml" : "Mission normal.xml");
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileSaveMission");
        services.dialogs.whileShown = nullptr;
        ASSERT_TRUE(std::filesystem::exists(file));
        ASSERT_FALSE(messageTexts().empty());
        EXPECT_EQ(messageTexts().front(), missionSaveMethods::kHoldForSaveMessage);
        EXPECT_NE(messageTexts().front().find("Continue from the Simulation menu"), std::string::npos)
            << "the notice names the menu the program has";
        EXPECT_EQ(g::status, "pause") << "held by the time the notice is answered";
        ASSERT_GE(behindTheNotice, chosenAt);

        services.dialogs.answers = {true};
        app::SimulationReset();
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        EXPECT_EQ(g::currTime, chosenAt) << "the file holds the second Save was chosen at";
        EXPECT_DOUBLE_EQ(g::mlt->internalTime, chosenLoopTime);
        services.dialogs.answers = {true};
        app::SimulationReset();
    }
}

// A file the user protects (mode 0444), chosen in any save the user names, is not replaced,
// though the rename of a save needs only the folder's rights, and the superuser could write it:
// one message names it and says it is read-only, and the dialog comes back for another name,
// which is written; Cancel then writes nothing.
TEST_F(SaveRestoreFlow, AReadOnlyFileIsNotReplacedByASaveTheUserNames) {
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::missionName = "Aurora";
    g::enableDataRecording = true;
    const auto kept = folder_ / "Kept by the user.xml";
    const auto other = folder_ / "Another name.xml";
    const std::filesystem::perms readOnly =
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    for (const char* save : {"FileSaveMission", "FileSaveMissionProfile", "FileSaveMissionData"}) {
        for (const bool cancelled : {false, true}) {
            SCOPED_TRACE(std::string(save) + (cancelled ? ", then cancelled" : ", then another name"));
            std::filesystem::remove(kept);
            std::filesystem::remove(other);
            testing_support::writeText(kept, "the user's own");
            std::filesystem::permissions(kept, readOnly);
            services.dialogs.files = {kept};
            if (!cancelled) services.dialogs.files.push_back(other);
            services.dialogs.answers = {false};  // no data file saved with the mission
            services.dialogs.messages.clear();
            services.dialogs.suggestedNames.clear();
            command(save);
            // Save Mission's notice of the hold comes first, as at every save.
            std::erase_if(services.dialogs.messages, [](const auto& m) {
                return m.text == missionSaveMethods::kHoldForSaveMessage;
            });
            std::string told;
            for (const std::string& text : messageTexts()) told += text + "\n";
            EXPECT_EQ(zenora::readWholeFile(kept), "the user's own");
            EXPECT_EQ(std::filesystem::status(kept).permissions(), readOnly);
            ASSERT_EQ(services.dialogs.messages.size(), 1u) << told;
            EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
            EXPECT_EQ(services.dialogs.messages[0].text,
                      "The file " + kept.string() + " is read-only, so Zenora! does not replace it.");
            EXPECT_EQ(services.dialogs.messages[0].detail, "Choose another name for the file.");
            EXPECT_TRUE(services.dialogs.files.empty()) << "the dialog came back";
            ASSERT_EQ(services.dialogs.suggestedNames.size(), 2u);
            EXPECT_EQ(services.dialogs.suggestedNames[1], kept.string()) << "at the file refused";
            EXPECT_EQ(std::filesystem::exists(other), !cancelled);
        }
    }
}

// A name typed with a folder that is not there: each save the user names is told by that folder
// (never as an unknown error to re-install for), writes nothing, and a flight under way stays on
// hold, as the save left it.
TEST_F(SaveRestoreFlow, ASaveIntoAFolderThatDoesNotExistSaysSoAndTheFlightStaysHeld) {
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runUntil(5);
    ASSERT_EQ(g::status, "on");
    const auto missing = folder_ / "nosuchdir";
    const auto file = missing / "x.xml";
    for (const char* save : {"FileSaveMission", "FileSaveMissionProfile"}) {
        SCOPED_TRACE(save);
        services.dialogs.files = {file};
        services.dialogs.answers = {false};
        std::exception_ptr failure;
        try {
            command(save);
        } catch (...) {
            failure = std::current_exception();
        }
        ASSERT_TRUE(failure) << "the write's failure goes to the program's handler";
        app::forgetShownFailures();
        const auto told = app::takeUnhandledFailure(failure);
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(told->text(), "Zenora! could not write the file " + file.string() + ".\nThe folder " +
                                    missing.string() + " does not exist.");
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
    // The hold the save began finishes on later firings; nothing resumes the flight.
    for (int i = 0; i < 1'000'000 && g::holdPending(); ++i) {
        windows.clock.advance(0.002);
        g::mlt->fire();
    }
    EXPECT_EQ(g::status, "pause");
}

// File > Open, Yes to restoring the recorded data, and a data file that cannot be used: one
// message naming the file and the cause, and the mission just opened stays open on hold.
TEST_F(SaveRestoreFlow, ADataFileThatCannotBeUsedIsToldAndTheOpenedMissionStaysOpen) {
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::enableDataRecording = true;
    g::altitudeDataRec = true;
    ASSERT_TRUE(app::SimulationRun());
    runUntil(5);
    const auto file = folder_ / "Mission recorded.xml";
    services.dialogs.files = {file};
    services.dialogs.answers = {false};  // no data file saved with it
    command("FileSaveMission");
    runFor(g::holdPhraseWaitLimitS + 0.5);
    ASSERT_EQ(g::status, "pause");
    const g::int32 savedAt = g::currTime;

    const auto data = folder_ / "Mission recorded data.txt";
    struct Row {
        const char* what;
        std::string content;  // empty with folder: a folder in the file's place
        bool folder;
        std::string cause;
    };
    const std::vector<Row> rows = {
        {"empty", "", false, std::string(dataRecordingMethods::kEmptyDataFileCause)},
        {"garbage", std::string("\x7f\x01PK\x03\x04 \xff\xfe binary"), false,
         std::string(dataRecordingMethods::kNotADataFileCause)},
        {"header-less", "1,120.5,\n2,240,\nEOF\n", false, std::string(dataRecordingMethods::kNotADataFileCause)},
        {"other channels", "Zenora! Saved Data\nTime,Velocity,\n1,7000,\nEOF\n", false,
         std::string(dataRecordingMethods::kOtherChannelsCause)},
        {"a folder in its place", "", true, "Is a directory."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        services.dialogs.answers = {true};
        app::SimulationReset();
        std::filesystem::remove_all(data);
        if (row.folder) {
            std::filesystem::create_directories(data);
        } else {
            testing_support::writeText(data, row.content);
        }
        services.dialogs.files = {file, data};
        services.dialogs.answers = {true};  // restore the mission data: Yes
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
        EXPECT_EQ(services.dialogs.messages[0].text, "Zenora! could not restore the mission data from the file " +
                                                         data.string() + ".\n" + row.cause + "\n" +
                                                         std::string(dataRecordingMethods::kMissionStaysOpen));
        EXPECT_EQ(g::status, "pause");
        EXPECT_TRUE(g::setupMission);
        EXPECT_EQ(g::currTime, savedAt);
        EXPECT_EQ(app::menu().item("SimulationHold").caption, "Continue");
        // Nothing read: the seconds up to the save hold no sample, the next goes after them.
        EXPECT_EQ(g::altitudeDataTrack.size(), static_cast<std::size_t>(savedAt) + 2);
        EXPECT_TRUE(std::all_of(g::altitudeDataTrack.begin() + 1, g::altitudeDataTrack.end(),
                                [](double v) { return std::isnan(v); }))
            << "nothing read";
    }
}

// File > Open of a mission saved at T+28 with its data recorded, and the data restored, declined
// or refused (cut in mid-row, another flight's 200 000 rows): a file that does not match is
// told, and whatever the answer the data recorded after Continue stands at the mission's own
// second, the seconds not restored left without samples.
TEST_F(SaveRestoreFlow, AfterTheDataIsRestoredDeclinedOrRefusedRecordingGoesOnAtTheMissionsOwnSecond) {
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    g::enableDataRecording = true;
    g::altitudeDataRec = true;
    ASSERT_TRUE(app::SimulationRun());
    runUntil(28);
    const auto file = folder_ / "Mission recorded.xml";
    const auto data = folder_ / "Mission recorded data.txt";
    services.dialogs.files = {file, data};
    services.dialogs.answers = {true};  // the recorded data saved with it
    command("FileSaveMission");
    runFor(g::holdPhraseWaitLimitS + 0.5);
    ASSERT_EQ(g::status, "pause");
    const g::int32 savedAt = g::currTime;
    const std::string recorded = zenora::readWholeFile(data);
    ASSERT_NE(recorded.find("\n28,"), std::string::npos) << recorded;
    std::string otherFlight = recorded.substr(0, recorded.find("\n1,") + 1);
    for (int i = 1; i <= 200000; ++i) otherFlight += std::to_string(i) + ",100,\n";
    otherFlight += "EOF\n";

    struct Row {
        const char* what;
        bool restore;
        std::string content;
        std::string cause;     // empty: no message
        bool samplesBefore;    // the seconds before the save hold the restored samples
    };
    const std::vector<Row> rows = {
        {"restored", true, recorded, "", true},
        {"declined", false, recorded, "", false},
        {"cut in mid-row", true, recorded.substr(0, recorded.find("\n11,") + 5), dataRecordingMethods::cutShortCause(11),
         false},
        {"another flight's rows", true, otherFlight, dataRecordingMethods::pastMissionCause(200000, savedAt + 1), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        services.dialogs.answers = {true};
        app::SimulationReset();
        testing_support::writeText(data, row.content);
        services.dialogs.files = {file, data};
        services.dialogs.answers = {row.restore};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        ASSERT_EQ(g::status, "pause");
        if (row.cause.empty()) {
            EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
        } else {
            ASSERT_EQ(services.dialogs.messages.size(), 1u);
            EXPECT_EQ(services.dialogs.messages[0].text, "Zenora! could not restore the mission data from the file " +
                                                             data.string() + ".\n" + row.cause + "\n" +
                                                             std::string(dataRecordingMethods::kMissionStaysOpen));
        }
        app::SimulationHold();
        runUntil(savedAt + 5);
        ASSERT_EQ(g::status, "on");
        // Seconds 0 .. T+5 recorded from the pad: the last sample is this second's altitude.
        const auto& track = g::altitudeDataTrack;
        ASSERT_EQ(track.size(), static_cast<std::size_t>(g::currTime) + 2);
        EXPECT_DOUBLE_EQ(track.back(), tm_::altitude);
        EXPECT_EQ(std::isnan(track[10]), !row.samplesBefore);
        EXPECT_FALSE(std::isnan(track[static_cast<std::size_t>(savedAt) + 3]));
        // The file saved now has the second after the save in its own row.
        const std::string text = dataRecordingMethods::formatDataFile();
        EXPECT_NE(text.find("\n" + std::to_string(savedAt + 3) + "," + zenora::formatDouble(track[savedAt + 3]) + ","),
                  std::string::npos)
            << text.substr(0, 400);
        app::SimulationHold();
        runFor(g::holdPhraseWaitLimitS + 0.5);
    }
}

// A damaged profile opened is called a mission profile file, named with its folder and the
// cause, in one message.
TEST_F(SaveRestoreFlow, ADamagedProfileIsToldAsAProfileByNameAndCause) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    const auto file = folder_ / "Profile damaged.xml";
    services.dialogs.files = {file};
    command("FileSaveMissionProfile");
    std::string text = zenora::readWholeFile(file);
    text.resize(text.size() * 2 / 3);
    testing_support::writeText(file, text);
    services.dialogs.files = {file};
    services.dialogs.messages.clear();
    command("FileOpenMissionProfile");
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    const std::string& message = services.dialogs.messages[0].text;
    EXPECT_EQ(message.rfind("XML2 Syntax Error in mission profile file: " + file.string() +
                                ".\nXML parsing error at line ",
                            0),
              0u)
        << message;
    EXPECT_EQ(message.substr(message.rfind('\n') + 1), "Simulation will not run.");
    EXPECT_FALSE(g::setupMission);
}

// A table of damaged files opened with File > Open, each made from a mission or a profile the
// program saved: bad values, files of other kinds, changed line ends, a weather file that is no
// weather file. A file that cannot be used is refused in one message that says which file, what
// is wrong and where, with every byte of it printable; nothing is set up and the program goes
// on. A file whose line ends alone were changed opens as the file it is.
TEST_F(SaveRestoreFlow, DamagedFilesOpenedAreRefusedWithWhatAndWhereAndChangedLineEndsStillOpen) {
    int quits = 0;
    zenora::setQuitRequest([&quits] { ++quits; });
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runUntil(40);
    const auto missionFile = folder_ / "Mission saved.xml";
    const auto profileFile = folder_ / "Profile saved.xml";
    services.dialogs.files = {missionFile};
    command("FileSaveMission");
    runFor(g::holdPhraseWaitLimitS + 0.5);
    services.dialogs.files = {profileFile};
    command("FileSaveMissionProfile");
    const std::string mission = zenora::readWholeFile(missionFile);
    const std::string profile = zenora::readWholeFile(profileFile);
    services.dialogs.answers = {true};
    app::SimulationReset();

    const auto set = [](const std::string& text, const std::string& attribute, const std::string& value) {
        const auto at = text.find(" " + attribute + "=\"");
        if (at == std::string::npos) return std::string("(no " + attribute + ")");
        const auto start = at + attribute.size() + 3;
        return std::string(text).replace(start, text.find('"', start) - start, value);
    };
    const auto lineEnds = [](const std::string& text, const std::string& end) {
        std::string out;
        for (char c : text) out += c == '\r' ? end : std::string(1, c);
        return out;
    };
    const std::string roster = zenora::readWholeFile(roster::rosterFilePath());
    struct Row {
        const char* what;
        std::string content;
        std::string first;  // the message's first line before ": <file>."; empty: the file opens
        std::string cause;  // the line after it, when given
        bool namesFileOpened = true;  // false: the file at fault is another, named instead
    };
    const std::string damaged = "Damaged saved mission file", notMission = "Not a saved mission file";
    const std::vector<Row> rows = {
        {"mass NaN", set(set(mission, "capsuleMass", "NaN"), "VehicleMass", "nan"), damaged,
         "Not a finite number: capsuleMass=\"NaN\" in <spacecraft>."},
        {"clock in words", set(mission, "currTime", "abc"), damaged,
         "Not a 32-bit integer: currTime=\"abc\" in <currentProperties>."},
        {"thrust in words", set(mission, "boosterThrust", "lots"), damaged,
         "Not a number: boosterThrust=\"lots\" in <spacecraft>."},
        {"clock past 32 bits", set(mission, "currTime", "99999999999999"), damaged,
         "Not a 32-bit integer: currTime=\"99999999999999\" in <currentProperties>."},
        {"clock long before the countdown", set(mission, "currTime", "-50000"), damaged,
         "Outside -3600 to 1000000000: currTime=\"-50000\" in <currentProperties>."},
        {"mass beyond any vehicle", set(mission, "capsuleMass", "1e308"), damaged,
         "Outside 100 to 1000000: capsuleMass=\"1e308\" in <spacecraft>."},
        {"start point on Mars", set(mission, "simStartPoint", "Mars"), damaged,
         "Not one of Countdown, Launch, On Orbit: simStartPoint=\"Mars\" in <mission>."},
        // No mission is set up or started there: its flight would sit on the pad.
        {"start point in the final descent", set(mission, "simStartPoint", "Final Descent"), damaged,
         "Not one of Countdown, Launch, On Orbit: simStartPoint=\"Final Descent\" in <mission>."},
        {"profile start point in the final descent", set(profile, "simStartPoint", "final descent"),
         "Damaged mission profile file",
         "Not one of Countdown, Launch, On Orbit: simStartPoint=\"final descent\" in <mission>."},
        {"zone before the first", set(mission, "recoZoneIndex", "-7"), damaged,
         "Outside 0 to 2147483647: recoZoneIndex=\"-7\" in <recovery>."},
        {"no such panel", set(mission, "currPanel", "9999"), damaged,
         "Outside 0 to 12: currPanel=\"9999\" in <currentProperties>."},
        {"profile thrust NaN", set(profile, "boosterThrust", "nan"), "Damaged mission profile file",
         "Not a finite number: boosterThrust=\"nan\" in <spacecraft>."},
        {"profile thrust beyond any engine", set(profile, "sustainerThrustIncrease", "1e300"),
         "Damaged mission profile file", "Outside 0 to 100000000: sustainerThrustIncrease=\"1e300\" in <spacecraft>."},
        {"profile mass below nothing", set(profile, "capsuleMass", "-5"), "Damaged mission profile file",
         "Outside 100 to 1000000: capsuleMass=\"-5\" in <spacecraft>."},
        {"vehicle mass NaN", set(mission, "VehicleMass", "nan"), damaged,
         "Not a finite number: VehicleMass=\"nan\" in <spacecraft>."},
        {"mass below nothing", set(mission, "capsuleMass", "-5"), damaged,
         "Outside 100 to 1000000: capsuleMass=\"-5\" in <spacecraft>."},
        {"thrust beyond any engine", set(mission, "sustainerThrust", "1e300"), damaged,
         "Outside 0 to 100000000: sustainerThrust=\"1e300\" in <spacecraft>."},
        {"clock with a fraction", set(mission, "currTime", "40.5"), damaged,
         "Not a 32-bit integer: currTime=\"40.5\" in <currentProperties>."},
        {"mode misspelt", set(mission, "mode", "Suborbital"), damaged,
         "Not one of Orbital, Sub-Orbital: mode=\"Suborbital\" in <mission>."},
        {"truth in numbers", set(mission, "autoFailure", "1"), damaged,
         "Not true or false: autoFailure=\"1\" in <mission>."},
        {"control bytes quoted escaped", set(mission, "capsuleMass", "12&#1;&#255;"), damaged,
         "Not a number: capsuleMass=\"12\\x01\\xFF\" in <spacecraft>."},
        // Values the program cannot fly with (a figure whose square overflows, a height where the
        // air's density does), and words the program does not know.
        {"altitude far below the sea", set(mission, "altitude", "-1e300"), damaged,
         "Outside -1000000 to 1e+100: altitude=\"-1e300\" in <vehicleState>."},
        {"speed whose square overflows", set(mission, "velocity", "1.7e308"), damaged,
         "Outside -1e+100 to 1e+100: velocity=\"1.7e308\" in <vehicleState>."},
        {"pulse whose square overflows", set(mission, "astroPulse", "1e300"), damaged,
         "Outside -1e+100 to 1e+100: astroPulse=\"1e300\" in <medical>."},
        {"bus volts whose square overflows", set(mission, "dcBusVolts", "1e308"), damaged,
         "Outside -1e+100 to 1e+100: dcBusVolts=\"1e308\" in <electrical>."},
        // As earlier releases saved a measurement out of range and a drifting gyro: open.
        {"blood pressure count a step below its end", set(mission, "bloodTimer", "-0.002"), "", ""},
        {"gyro a drift step past its fold", set(mission, "gyroYaw", "360.004"), "", ""},
        {"generator run past any flight", set(mission, "randomState", "7:100000001"), damaged,
         "Not a seed and a count of draws (up to 100000000): randomState=\"7:100000001\" in <currentProperties>."},
        {"generator without its count", set(mission, "randomState", "7"), damaged,
         "Not a seed and a count of draws (up to 100000000): randomState=\"7\" in <currentProperties>."},
        {"vehicle without mass", set(mission, "VehicleMass", "0"), damaged,
         "Outside 100 to 1000000: VehicleMass=\"0\" in <spacecraft>."},
        {"vehicle without drag", set(mission, "VehicleCd", "0"), damaged,
         "Outside 0.1 to 10: VehicleCd=\"0\" in <spacecraft>."},
        {"phase in numbers", set(mission, "trajectoryState", "42"), damaged,
         "Not one of pad, ignition, ascent, orbit, reentry, descent, landing, abortAscent, abortReentry, "
         "abortDescent, explosion: trajectoryState=\"42\" in <vehicleState>."},
        {"phase named as the mode", set(mission, "trajectoryState", "Orbital"), damaged,
         "Not one of pad, ignition, ascent, orbit, reentry, descent, landing, abortAscent, abortReentry, "
         "abortDescent, explosion: trajectoryState=\"Orbital\" in <vehicleState>."},
        {"light of no colour", set(mission, "jettTowerIndStatus", "purple"), damaged,
         "Not one of off, on, green, red, test: jettTowerIndStatus=\"purple\" in <indicators>."},
        {"radio in no state", set(mission, "commStatus", "maybe"), damaged,
         "Not one of go, nogo, nogoPower: commStatus=\"maybe\" in <communication>."},
        {"band unknown", set(mission, "commFreq", "vhf"), damaged,
         "Not one of uhf, hf, \"\": commFreq=\"vhf\" in <communication>."},
        {"switch turned below its stops", set(mission, "squibSwPos", "-3"), damaged,
         "Outside 0 to 2147483647: squibSwPos=\"-3\" in <switches>."},
        {"raw < in a name", set(mission, "missionName", "a<b"), "XML2 Syntax Error in saved mission file",
         "the value of attribute missionName holds a \"<\"."},
        {"profile cloud cover unknown", set(profile, "globalCloudCover", "2"), "Damaged mission profile file",
         "Not one of 0, 1, \"\": globalCloudCover=\"2\" in <mission>."},
        {"profile vehicle without mass", set(profile, "VehicleMass", "0"), "Damaged mission profile file",
         "Outside 100 to 1000000: VehicleMass=\"0\" in <spacecraft>."},
        {"mode changed by hand", set(mission, "mode", "Sub-Orbital"), damaged,
         "The recovery section holds 17 zone times and zone 3 next, but the Sub-Orbital recovery-zone file has 5 "
         "zones: the mission's mode (mode=\"Sub-Orbital\" in <mission>) is not the mode of the flight saved."},
        {"empty", "", notMission, "The file is empty."},
        {"the roster", roster, notMission, "The file is the astronaut roster: its root element is <roster>, not <savedMission>."},
        {"preferences", "<?xml version=\"1.0\"?>\n<preferences>\n</preferences>\n", notMission,
         "The file is a preferences file: its root element is <preferences>, not <savedMission>."},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<\x01\x02\xff\xfe>", 23), "XML2 Syntax Error in saved mission file", ""},
        // A launch late in the evening, as an earlier release saved its clock's offset: opens.
        {"time of day offset past a day", set(mission, "launchTimeOffset", "86709"), "", ""},
        {"profile with line feeds", lineEnds(profile, "\n"), "", ""},
        {"profile with CR LF", lineEnds(profile, "\r\n"), "", ""},
        {"mission with CR LF", lineEnds(mission, "\r\n"), "", ""},
        {"profile weather file the roster",
         set(set(profile, "customWeather", "true"), "customWeatherFile", "roster.xml"), "The weather file",
         "It is not a weather file: its root element is <roster>, not <weather>.", false},
    };
    const auto file = folder_ / "damaged.xml";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing_support::writeText(file, row.content);
        services.dialogs.files = {file};
        services.dialogs.answers = {false};  // no recorded data restored
        services.dialogs.messages.clear();
        quits = 0;
        command("FileOpenMissionProfile");
        EXPECT_EQ(quits, 0) << "the program goes on";
        EXPECT_EQ(zenora::readWholeFile(file), row.content) << "the file opened is left as it is";
        if (row.first.empty()) {
            EXPECT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
            EXPECT_TRUE(g::setupMission);
            EXPECT_EQ(g::SimulatorMode, "Orbital");
        } else {
            ASSERT_EQ(services.dialogs.messages.size(), 1u);
            const std::string& text = services.dialogs.messages[0].text;
            EXPECT_EQ(text.rfind(row.first, 0), 0u) << text;
            EXPECT_NE(text.find(row.namesFileOpened ? file.string() : "/roster.xml cannot be used."), std::string::npos)
                << text;
            // The cause ends its line; a syntax error's begins with where the parser stopped.
            if (!row.cause.empty()) {
                EXPECT_NE(text.find(row.cause + "\n"), std::string::npos) << text;
            }
            EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Simulation will not run.");
            for (const char c : text) {
                EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << text;
            }
            EXPECT_FALSE(g::setupMission);
            EXPECT_EQ(g::status, "off");
        }
        services.dialogs.answers = {true};
        app::SimulationReset();
    }
    zenora::setQuitRequest(nullptr);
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
