// Whole flights with a failure armed before Run (as the Failures tab arms it: the flag and the
// time of its catalogue row) or an abort given as the ABORT key gives it, flown through the
// program's wiring with Fast Fwd and a picture drawn about 60 times a second, to their end and
// their mission report; and flights whose figures leave a nominal flight's (a start late in the
// evening, a value on a limit Open takes), saved at every minute and after their end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/wire.hpp"
#include "sim/panels/attitude_panels.hpp"
#include "sim/panels/clock_panel.hpp"
#include "sim/panels/fuse_panel.hpp"
#include "sim/panels/sequence1_panel.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/panels/comm_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/mission_flow/saved_values.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "tests/reports/report_joins.hpp"
#include "xml/toolkit_globals.hpp"

namespace {

namespace g = globals;
namespace tm_ = trajectoryMethods;
namespace z3 = zno3DGlobals;
using zenora::equalsIgnoreCase;

class FailureFlight : public flow::FlowTest {
protected:
    static constexpr double kDt = 0.05;

    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
    }

    static bool flying() { return equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast"); }

    // The default mission of `mode` from the launch at "Average", the failures of `armed`
    // (catalogue flag name and mission second; 0 for an untimed one) set as the Failures tab
    // sets them, then Simulation > Run.
    void start(const char* mode, std::initializer_list<std::pair<const char*, int>> armed,
               const char* startPoint = "Launch") {
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(mode, startPoint);
        g::difficulty = "Average";
        g::updateDifficulty();
        for (const auto& [flag, second] : armed) {
            const missionSetup::FailureRow* row = missionSetup::failureRow(flag);
            ASSERT_NE(row, nullptr) << flag;
            *row->flag = true;
            if (row->time != nullptr) *row->time = second;
        }
        ASSERT_TRUE(app::SimulationRun());
        ASSERT_EQ(g::status, "on");
    }

    // Firings 50 ms apart until `done` holds or the mission stops flying, Fast Fwd pressed
    // whenever it is offered off the pad, a picture every 1/60 s of the clock; `afterFiring`
    // sees every firing.
    void fly(const std::function<bool()>& done, const std::function<void()>& afterFiring = {}) {
        double sincePicture = 0.0;
        for (int i = 0; i < 2'000'000 && flying() && !done(); ++i) {
            if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(tm_::trajectoryState, "pad") &&
                app::menu().item("SimulationFastFwd").enabled) {
                app::SimulationFastFwd();
            }
            windows.clock.advance(kDt);
            sincePicture += kDt;
            if (sincePicture >= 1.0 / 60.0) {
                sincePicture = 0.0;
                z3::updatePicture();
            }
            g::mlt->fire();
            if (watch != nullptr) (*watch)();
            if (afterFiring) afterFiring();
        }
    }
    void flyToTheEnd(const std::function<void()>& afterFiring = {}) {
        fly([] { return g::currTime > 30000; }, afterFiring);
    }

    // The document's text with the first `attribute="..."` given `value`.
    static std::string edited(std::string text, const std::string& attribute, const std::string& value) {
        const std::string key = " " + attribute + "=\"";
        const std::size_t at = text.find(key);
        EXPECT_NE(at, std::string::npos) << attribute;
        if (at == std::string::npos) return text;
        const std::size_t from = at + key.size();
        text.replace(from, text.find('"', from) - from, value);
        return text;
    }

    // The default mission of `mode` from the launch, its profile (savedAt 0) or the mission
    // saved at that second edited by hand to `value` for `attribute`, opened with File > Open
    // and running.
    void runEdited(const char* mode, const char* attribute, const char* value, int savedAt) {
        namespace x = zenora::xml;
        const auto file = folder_ / "Edited.xml";
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(mode, "Launch");
        x::XML2ToolkitGlobals::useXML2Formatting = true;
        if (savedAt == 0) {
            const std::string text = missionSaveMethods::profileDocument()->getXML2String();
            testing_support::writeText(file, x::XML2ToolkitGlobals::utf8ToLatin1(edited(text, attribute, value)));
            services.dialogs.files = {file};
            ASSERT_TRUE(app::commandHandlers().at("FileOpenMissionProfile")());
            ASSERT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
            ASSERT_TRUE(app::SimulationRun());
        } else {
            ASSERT_TRUE(app::SimulationRun());
            fly([savedAt] { return g::currTime >= savedAt; });
            app::SimulationHold();
            runFor(g::holdPhraseWaitLimitS + 0.5);
            ASSERT_EQ(g::status, "pause");
            const missionSaveMethods::LoopPlace loop{g::mlt->internalTime, g::mlt->SecondTimer};
            const std::string text = missionSaveMethods::missionDocument(loop)->getXML2String();
            testing_support::writeText(file, x::XML2ToolkitGlobals::utf8ToLatin1(edited(text, attribute, value)));
            services.dialogs.answers = {true};
            app::SimulationReset();
            services.dialogs.files = {file};
            ASSERT_TRUE(app::commandHandlers().at("FileOpenMissionProfile")());
            ASSERT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
            ASSERT_EQ(g::status, "pause");
            app::SimulationHold();
        }
        ASSERT_EQ(g::status, "on");
    }

    // When set, asked after every firing whether a save would write the flight.
    flow::SaveWatch* watch = nullptr;

    std::string outcome() const {
        if (!g::endMissionReason.empty()) return g::endMissionReason;
        if (g::marked(g::splashdownTime) && equalsIgnoreCase(g::status, "end")) return "landed";
        return "stopped:" + g::status + ":" + tm_::trajectoryState.text();
    }

    // The keyboard stick's six step keys, with "Keyboard" the chosen device, each typed once:
    // none of them moves the hand controller.
    static void expectStickKeysIgnored() {
        namespace in = inputMethods;
        for (const char* key : {"i", "m", "j", "l", "u", "o"}) {
            const double pitch = in::controllerPitchPos, roll = in::controllerRollPos, yaw = in::controllerYawPos;
            in::keyboardInputUpdate(key, {});
            EXPECT_EQ(in::controllerPitchPos, pitch) << "key " << key;
            EXPECT_EQ(in::controllerRollPos, roll) << "key " << key;
            EXPECT_EQ(in::controllerYawPos, yaw) << "key " << key;
        }
    }

    // The mission report as the program writes it, in a file of that name.
    std::string report(const std::string& name = "flight.htm") {
        EXPECT_TRUE(reportMethods::createMissionReport(name, false));
        return zenora::readWholeFile(programFolder_ / "Zenora! Reports" / name);
    }
};

// The roll programme fails six seconds after launch: the booster rolls the vehicle all through
// its pitch programme. The scanners read the pitch the gyros show, so the retro rockets brake
// at the retrofire attitude and the capsule comes home.
TEST_F(FailureFlight, ARollProgramFailureStillRetrofiresAtTheAttitudeTheGyrosShowAndLands) {
    start("Orbital", {{"boosterRollProgramFailure", 6}});
    double worstScannerOff = 0.0;
    fly([] { return g::retroCount >= 3; }, [&worstScannerOff] {
        if (equalsIgnoreCase(tm_::trajectoryState, "orbit") && std::fabs(attitudeMethods::pitch) < 50.0) {
            const double off = std::fabs(attitudeMethods::scannerPitch - attitudeMethods::pitch);
            worstScannerOff = std::max(worstScannerOff, off);
        }
    });
    ASSERT_NE(g::boosterRollProgramFailureTime, 0) << "the failure came";
    EXPECT_LT(worstScannerOff, 5.0) << "the scanners read a pitch the attitude does not have";
    EXPECT_LT(g::deltaV, -60.0) << "the three rockets braked";
    flyToTheEnd();
    const std::string text = report();
    std::printf("roll programme failure: %s, splashdown %.2f %.2f at %d s\n  %s\n", outcome().c_str(),
                tm_::latitude, tm_::longitude, g::splashdownTime,
                flow::reportSentenceWith(text, "nautical miles from").c_str());
    EXPECT_EQ(outcome(), "landed");
    EXPECT_EQ(text.find("mis-alignment"), std::string::npos);
    EXPECT_EQ(text.find("stranded"), std::string::npos);
}

// Neither the main nor the reserve canopy opens: the report still names the zone nearest to
// where the main should have come out, and its distance.
TEST_F(FailureFlight, AFlightWithNoMainCanopyStillGetsItsLandingZone) {
    for (const char* mode : {"Sub-Orbital", "Orbital"}) {
        SCOPED_TRACE(mode);
        start(mode, {{"mainFailure", 0}, {"reserveFailure", 0}});
        flyToTheEnd();
        EXPECT_FALSE(g::marked(g::mainTime));
        EXPECT_FALSE(reportMethods::landingZone.empty());
        EXPECT_GT(reportMethods::landingError, 0.0);
        const std::string text = report(std::string(mode) + ".htm");
        const std::string sentence = flow::reportSentenceWith(text, " from landing zone ");
        std::printf("%s with no main canopy: %s\n  %s\n", mode, outcome().c_str(), sentence.c_str());
        EXPECT_EQ(text.find("landing zone ,"), std::string::npos);
        EXPECT_NE(sentence.find("landing zone " + reportMethods::landingZone + ","), std::string::npos) << sentence;
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// No drogue, so the main chute comes out (taking the antenna fairing off the rescue aids) but
// never opens, and the capsule hits the sea too fast to be lived through: it sinks, and the two
// minutes until the mission ends take no input. The RESCUE switch set to MAN, the ABORT key, the
// keyboard stick's keys and a console's reserve command change nothing, and the report tells a
// death at impact, with no deployment by the astronaut after it.
TEST_F(FailureFlight, ACapsuleThatSankTakesNoInputFromItsDeadAstronaut) {
    start("Sub-Orbital", {{"drogueFailure", 0}, {"reserveFailure", 0}});
    fly([] { return g::marked(g::splashdownTime); });
    ASSERT_TRUE(g::marked(g::mainTime));
    ASSERT_FALSE(g::mainDeployOkay);
    ASSERT_TRUE(flying());
    ASSERT_GT(g::splashdownVelocity, tm_::kSurvivableTouchdownMs);
    ASSERT_TRUE(eventMethods::capsuleSank);

    panel_testing::click(zenora::panels::attitudeControlTable(), "rescueSw", 40);
    inputMethods::device = "Keyboard";
    inputMethods::keyboardInputUpdate("a", {});
    MCCModule::obeyCommand(std::string(zenora::wire::keyword::reserveDeploy));
    expectStickKeysIgnored();
    EXPECT_EQ(zenora::attitudePanel.rescueSwPos, 0) << "the switch stays at AUTO";
    EXPECT_FALSE(g::marked(g::rescueAidsTime));
    EXPECT_FALSE(g::marked(g::reserveTime));

    flyToTheEnd();
    EXPECT_EQ(outcome(), "Capsule Sank");
    const std::string text = report();
    EXPECT_NE(text.find(" destroyed the capsule upon impact. "), std::string::npos);
    EXPECT_EQ(text.find("triggered manually by the astronaut"), std::string::npos);
    EXPECT_EQ(text.find("Rescue Package was deployed"), std::string::npos);
}

// Starts late in the evening and at midnight, from the launch and from the countdown: the
// clock's offset stays a time of day, and the flight is saved at every minute and after its end.
TEST_F(FailureFlight, AFlightStartedLateInTheEveningIsSavedToItsEnd) {
    struct Start {
        const char* startPoint;
        std::int32_t timeOfDayS;
    };
    for (const Start& at : {Start{"Launch", 86399}, Start{"Launch", 0}, Start{"Countdown", 85800}}) {
        SCOPED_TRACE(std::string(at.startPoint) + " at " + g::sec2Time(at.timeOfDayS));
        startupCode::startHooks.localTimeOfDay = [&at] { return at.timeOfDayS; };
        start("Sub-Orbital", {}, at.startPoint);
        EXPECT_EQ((g::currTime + g::launchTimeOffset - at.timeOfDayS) % 86400, 0) << "the clock shows the time of day";
        flow::SaveWatch saves;
        watch = &saves;
        saves();
        flyToTheEnd();
        saves.atEnd();
        watch = nullptr;
        EXPECT_EQ(saves.firstRefusal(), "") << saves.refusedChecks() << " of " << saves.checks() << " saves refused";
        EXPECT_GT(saves.checks(), 10);
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// An abort after the booster engines' cut-off and before the tower goes: the cut-off is not
// made again; the staging table keeps its second and the booster's mass goes once.
TEST_F(FailureFlight, AnAbortBetweenBoosterCutOffAndTowerJettisonKeepsTheCutOff) {
    start("Orbital", {});
    fly([] { return g::currTime >= 140; });
    ASSERT_TRUE(g::marked(g::becoTime));
    ASSERT_FALSE(g::marked(g::jettTowerTime));
    const int becoTime = g::becoTime;
    const double becoAltitude = g::becoAltitude, becoVelocity = g::becoVelocity;
    inputMethods::keyboardInputUpdate("a", {});
    EXPECT_EQ(g::abortTime, 140);
    EXPECT_EQ(g::becoTime, becoTime);
    EXPECT_EQ(g::becoAltitude, becoAltitude);
    EXPECT_EQ(g::becoVelocity, becoVelocity);
    EXPECT_EQ(tm_::trajectoryState, "abortAscent");
    flyToTheEnd();
    const std::string text = report();
    std::printf("abort at 140 s: %s, BECO at %d s\n  %s\n", outcome().c_str(), g::becoTime,
                flow::reportSentenceWith(text, "nautical miles from").c_str());
    EXPECT_EQ(g::becoTime, becoTime);
    EXPECT_NE(text.find("00:02:10"), std::string::npos) << "BECO in the staging table";
}

// The ABORT key in the second before the Programmer jettisons the tower, in its second, and in
// the two after it while the chutes' arming it queued is still to come: before, the escape rocket
// carries the capsule off and the tower goes at the top; after, the capsule separates with its
// tower already gone. Every one is armed, comes down under its drogue and main, and is told so.
TEST_F(FailureFlight, AnAbortAroundTheTowerJettisonComesHomeUnderTheChutes) {
    start("Orbital", {});
    const int towerRow = eventMethods::findEvent("jettTower");
    ASSERT_GT(towerRow, 0);
    const int towerAt = g::eventTime[static_cast<std::size_t>(towerRow)];
    services.dialogs.answers = {true};
    app::SimulationReset();
    for (int second : {towerAt - 1, towerAt, towerAt + 1, towerAt + 2}) {
        SCOPED_TRACE("ABORT at " + reportMethods::dispMET(second));
        start("Orbital", {});
        fly([second] { return g::currTime >= second; });
        inputMethods::keyboardInputUpdate("a", {});
        ASSERT_EQ(g::abortTime, second);
        EXPECT_EQ(g::postStagingAbort, second >= towerAt);
        flyToTheEnd();
        const std::string text = report("abort " + std::to_string(second) + ".htm");
        std::printf("ABORT at %d s, tower at %d s: %s, splashdown at %d s, %.1f m/s\n  %s\n", second, g::jettTowerTime,
                    outcome().c_str(), g::splashdownTime, g::splashdownVelocity,
                    flow::reportSentenceWith(text, "Main parachute").c_str());
        EXPECT_EQ(outcome(), "landed");
        EXPECT_TRUE(g::marked(g::drogueTime));
        EXPECT_TRUE(g::mainDeployOkay);
        EXPECT_LE(g::splashdownVelocity, tm_::kSurvivableTouchdownMs);
        EXPECT_NE(text.find("Drogue parachute deployment was triggered, on schedule, by the event Programmer. "),
                  std::string::npos);
        EXPECT_NE(text.find("The Main parachute was deployed, on schedule, by the event Programmer. "),
                  std::string::npos);
        EXPECT_EQ(text.find("destroyed the capsule upon impact"), std::string::npos);
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// The JETT TOWER ring pulled by hand in the Redstone's climb, then the ABORT key in that second
// or in the two after it, while the chutes' arming the jettison queued is still to come: the
// abort cuts the Redstone's engine as the capsule leaves it (the cut-off of the abort, not of
// the climb), so the capsule coasts over its apogee, comes down and the mission ends, within an
// hour of mission time. From a minute up it comes home under its drogue and main. From 130 s it
// coasts to some 90 km; the automatic tank runs dry on the way, the capsule falls tumbling, the
// drogue fails, and it strikes the sea too fast: still an end, told as the abort it was.
TEST_F(FailureFlight, ARedstoneAbortAfterTheTowerWentByHandComesDownAndEnds) {
    struct Press {
        int ringAt, abortAt;
        const char* outcome;
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    const std::string drogue = "Drogue parachute deployment was triggered, on schedule, by the event Programmer. ";
    const std::string mainOut = "The Main parachute was deployed, on schedule, by the event Programmer. ";
    const std::string noMain = "There was an anomaly with Main parachute deployment. ";
    const Press presses[] = {
        {60, 60, "landed", {"initiated a successful abort sequence at 00:01:00 MET", drogue, mainOut},
         {"destroyed the capsule", noMain}},
        {60, 62, "landed", {"initiated a successful abort sequence at 00:01:02 MET", drogue, mainOut},
         {"destroyed the capsule", noMain}},
        {130, 130, "Capsule Sank",
         {"initiated an abort sequence at 00:02:10 MET", drogue, noMain, "destroyed the capsule upon impact"},
         {"successful abort", mainOut}},
        {130, 132, "Capsule Sank",
         {"initiated an abort sequence at 00:02:12 MET", drogue, noMain, "destroyed the capsule upon impact"},
         {"successful abort", mainOut}},
    };
    for (const Press& at : presses) {
        SCOPED_TRACE("JETT TOWER at " + reportMethods::dispMET(at.ringAt) + ", ABORT at " +
                     reportMethods::dispMET(at.abortAt));
        start("Sub-Orbital", {});
        fly([&at] { return g::currTime >= at.ringAt; });
        panel_testing::click(zenora::panels::seq1Table(), "jettTowerSw");
        ASSERT_EQ(g::jettTowerTime, at.ringAt);
        fly([&at] { return g::currTime >= at.abortAt; });
        inputMethods::keyboardInputUpdate("a", {});
        ASSERT_EQ(g::abortTime, at.abortAt);
        ASSERT_TRUE(g::postStagingAbort);
        double highestM = 0.0;
        fly([] { return g::currTime > 3600; }, [&highestM] { highestM = std::max(highestM, tm_::altitude); });
        const std::string text = report("abort " + std::to_string(at.abortAt) + ".htm");
        std::printf("ring at %d s, ABORT at %d s: %s at %d s, highest %.0f m, splashdown at %d s, %.1f m/s\n  %s\n",
                    at.ringAt, at.abortAt, outcome().c_str(), g::currTime, highestM, g::splashdownTime,
                    g::splashdownVelocity, flow::reportSentenceWith(text, "abort sequence at").c_str());
        EXPECT_EQ(g::status, "end");
        EXPECT_TRUE(g::marked(g::splashdownTime)) << "the capsule came down";
        EXPECT_EQ(outcome(), at.outcome);
        EXPECT_EQ(g::becoTime, at.abortAt) << "the abort cut the engine";
        EXPECT_EQ(text.find("Booster Engine Cut Off was nominal."), std::string::npos);
        for (const std::string& words : at.said) EXPECT_NE(text.find(words), std::string::npos) << words;
        for (const std::string& words : at.unsaid) {
            EXPECT_EQ(text.find(words), std::string::npos) << flow::reportSentenceWith(text, words);
        }
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// A part released between two pictures (the escape tower, which turns no further once free)
// stands turned as the spacecraft was at its release, not as the last picture left it.
TEST_F(FailureFlight, TheEscapeTowerReleasedBetweenTwoPicturesKeepsTheSpacecraftsTurnAtRelease) {
    start("Orbital", {});
    const zno3dObject& tower = z3::requirePart(z3::part::escapeTower);
    fly([&tower] { return tower.jettisoned; });
    ASSERT_TRUE(tower.jettisoned);
    ASSERT_TRUE(tower.jettAngle.has_value());
    EXPECT_EQ(tower.orientation, *tower.jettAngle);
}

// Every kind of input that acts on a flight, given after the flight ended in its ascent (the
// pitch programme fails at 51 s, the wreck comes down at 156 s): the keys, the panels' controls,
// the Earth path indicator's knob, the retrofire-time dialog, a console's commands and the
// Transmit and Change Retro Time commands. The flight stays as it ended: the same saved file, the
// same report.
TEST_F(FailureFlight, AFlightThatHasEndedTakesNoInputAndSavesAndReportsAsItEnded) {
    start("Orbital", {{"boosterPitchProgramFailure", 51}});
    flyToTheEnd();
    ASSERT_EQ(g::status, "end");
    ASSERT_EQ(outcome(), "Incorrect Ascent Flight Path");
    ASSERT_EQ(tm_::trajectoryState, "explosion");
    const auto saved = [this](const char* name) {
        services.dialogs.files = {folder_ / name};
        EXPECT_TRUE(app::commandHandlers().at("FileSaveMission")());
        return zenora::readWholeFile(folder_ / name);
    };
    // The report first: it credits the roster, which the saved file tells.
    const std::string reportAtTheEnd = report("ended.htm");
    const std::string savedAtTheEnd = saved("ended.xml");
    const double massAtTheEnd = tm_::vehicleMass;

    inputMethods::device = "Keyboard";
    expectStickKeysIgnored();
    for (const char* key : {"a", "x", "m", "k"}) inputMethods::keyboardInputUpdate(key, {});
    namespace zp = zenora::panels;
    for (const char* control : {"sepCapsuleSw", "jettTowerSw", "squibSw", "fireRetroSw", "retroSeqSw"}) {
        panel_testing::click(zp::seq1Table(), control);
    }
    panel_testing::click(zp::fuseTable(), "emerCapSepContlFuse");
    EXPECT_FALSE(zp::epiKnobPressed("epiOrbitSw", 20, 5));
    EXPECT_FALSE(zp::changeRetroTime("09:00:00").accepted);
    for (std::string_view command : {zenora::wire::keyword::abort, zenora::wire::keyword::retroSeqStart,
                                     zenora::wire::keyword::reserveDeploy}) {
        MCCModule::obeyCommand(std::string(command));
    }
    for (const char* item : {"TransmitRoger", "TransmitAltitudeReportReq", "SimulationChangeRetroTime"}) {
        EXPECT_TRUE(app::commandHandlers().at(item)()) << item;
    }

    EXPECT_EQ(tm_::trajectoryState, "explosion");
    EXPECT_FALSE(g::marked(g::abortTime));
    EXPECT_EQ(tm_::vehicleMass, massAtTheEnd);
    EXPECT_EQ(saved("after the inputs.xml"), savedAtTheEnd);
    EXPECT_EQ(report("after the inputs.htm"), reportAtTheEnd);
    EXPECT_EQ(g::status, "end");
}

// The ABORT key while the wreck of the failed booster burns out: the vehicle is gone, and the
// flight ends for what destroyed it, with no abort in its report. The pilot's game controller,
// at rest through the ascent, moves its three axes to their stops and presses its abort button
// meanwhile: the hand controller stays where it was, and the button does nothing either.
TEST_F(FailureFlight, TheWreckOfADestroyedVehicleTakesNoAbort) {
    namespace in = inputMethods;
    using Kind = platform::GameInputElement::Kind;
    services.gameInput.deviceList = {{"Flight Stick",
                                      {{Kind::Axis, "X Axis", 0, 65535},
                                       {Kind::Axis, "Y Axis", 0, 65535},
                                       {Kind::Axis, "Z Axis", 0, 65535},
                                       {Kind::Button, "Button 1", 0, 1}}}};
    const auto hold = [this](int raw) {
        for (int axis : {0, 1, 2}) services.gameInput.values[{0, axis}] = raw;
    };
    hold(32768);
    // Chosen in Preferences > Attitude Controller and calibrated over the axes' whole travel.
    in::HIDDeviceName = "Flight Stick";
    in::HIDInputAssignments = {"X Axis", "Y Axis", "Z Axis", "Button 1", "", "", "", "", ""};
    in::ScaleHID = {2.0 / 65535, 2.0 / 65535, 2.0 / 65535};
    in::MinHID = {};
    in::releaseInput();
    in::initInput();
    in::device = "HID";
    struct InputBack {
        ~InputBack() {
            in::releaseInput();
            in::device = "Mouse";
        }
    } inputBack;

    start("Orbital", {{"boosterPitchProgramFailure", 51}});
    fly([] { return tm_::trajectoryState == "explosion"; });
    ASSERT_EQ(tm_::trajectoryState, "explosion");
    ASSERT_TRUE(flying());
    const attitudeMethods::HandController atRest = in::handController();
    ASSERT_LT(std::abs(atRest.pitchPos), atRest.deviceNull) << "the stick at rest through the ascent";
    hold(65535);
    services.gameInput.values[{0, 3}] = 1;
    const int pollsBefore = services.gameInput.polls;
    int firings = 0;
    fly([&firings] { return ++firings > 20; });
    ASSERT_GT(services.gameInput.polls, pollsBefore) << "the loop polled the controller";
    EXPECT_EQ(in::controllerPitchPos, atRest.pitchPos);
    EXPECT_EQ(in::controllerRollPos, atRest.rollPos);
    EXPECT_EQ(in::controllerYawPos, atRest.yawPos);
    EXPECT_FALSE(g::marked(g::abortTime));
    services.gameInput.values[{0, 3}] = 0;
    inputMethods::keyboardInputUpdate("a", {});
    EXPECT_EQ(tm_::trajectoryState, "explosion");
    EXPECT_FALSE(g::marked(g::abortTime));
    flyToTheEnd();
    EXPECT_EQ(outcome(), "Incorrect Ascent Flight Path");
    EXPECT_EQ(report().find("Mission Abort"), std::string::npos);
}

// The ABORT key in the last seconds of the countdown with the capsule held to its booster: the
// escape rocket cannot lift it, and the flight is told as the pad abort it was, not as a
// capsule stranded in orbit.
TEST_F(FailureFlight, APadAbortWithTheCapsuleHeldToItsBoosterIsToldAsAPadAbort) {
    for (int second : {-9, -7, -5, -1}) {
        SCOPED_TRACE(second);
        start("Orbital", {{"sepCapsuleFailure", 0}});
        fly([second] { return g::currTime >= second; });
        inputMethods::keyboardInputUpdate("a", {});
        ASSERT_EQ(g::abortTime, second);
        flyToTheEnd();
        const std::string text = report("pad abort " + std::to_string(-second) + ".htm");
        std::printf("pad abort at %d s: %s at %d s\n", second, outcome().c_str(), g::currTime);
        EXPECT_NE(outcome(), "Early Retro Jett");
        EXPECT_EQ(text.find("stranded in Earth orbit"), std::string::npos);
        const std::string abortTold = flow::reportSentenceWith(text, " initiated a");
        std::printf("  %s\n", abortTold.c_str());
        EXPECT_NE(abortTold.find(" at " + reportMethods::dispMET(second)), std::string::npos) << abortTold;
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// The ABORT key from T-10 to 30 s after lift-off, every second around lift-off and every few
// beside, both missions, with the capsule free or held to its booster by a separation failure:
// the report tells the abort at its second and what the stack did as the flight flew it,
// watched here firing by firing: a held stack that never rose is told as never leaving the pad,
// one that rose is told coming down; an abort on the pad launches no booster, one in the climb
// shuts its engines (no nominal cut-off); a held capsule is no successful abort and never
// re-enters.
class AbortSweep : public FailureFlight {
protected:
    void sweep(const char* mode, bool held, std::initializer_list<int> seconds) {
        for (int second : seconds) {
            const std::string name =
                std::string(mode) + (held ? " held" : " free") + " ABORT at " + std::to_string(second);
            SCOPED_TRACE(name);
            if (held) {
                start(mode, {{"sepCapsuleFailure", 0}});
            } else {
                start(mode, {});
            }
            ASSERT_FALSE(HasFatalFailure());
            fly([second] { return g::currTime >= second; });
            inputMethods::keyboardInputUpdate("a", {});
            ASSERT_EQ(g::abortTime, second);
            double highestM = tm_::altitude;
            // In flight: come down, a capsule bobs a metre on the water.
            flyToTheEnd([&highestM] {
                if (!tm_::trajectoryState.is(g::FlightPhase::landing)) highestM = std::max(highestM, tm_::altitude);
            });
            const std::string text = report(name + ".htm");
            const bool roseOffThePad = highestM >= 1.0;
            std::printf("%s: %s at %d s, highest %.2f m, splashdown at %d s\n", name.c_str(), outcome().c_str(),
                        g::currTime, highestM, g::splashdownTime);
            std::fflush(stdout);
            const auto told = [&text](const char* words) { return text.find(words) != std::string::npos; };
            const std::string abortTold = flow::reportSentenceWith(text, " initiated a");
            EXPECT_NE(abortTold.find(" at " + reportMethods::dispMET(second)), std::string::npos) << abortTold;
            EXPECT_FALSE(told("Booster Engine Cut Off was nominal")) << "the abort came before the cut-off";
            EXPECT_FALSE(told("The boost phase of the flight was nominal"));
            EXPECT_EQ(told("booster was not launched: the abort came on the launch pad") ||
                          told("never left the launch pad"),
                      second <= 0 && g::currTime >= 1)
                << "an abort on the pad";
            if (held) {
                EXPECT_FALSE(told("successful abort"));
                EXPECT_FALSE(told("reentered")) << flow::reportSentenceWith(text, "reentered");
                EXPECT_FALSE(told("during reentry"));
                EXPECT_EQ(told("never left the launch pad"), !roseOffThePad && g::currTime >= 1);
                EXPECT_EQ(told("The abort shut down the"), second > 0);
                if (roseOffThePad && g::marked(g::splashdownTime)) {
                    EXPECT_TRUE(told("DESCENT AND LANDING PHASE")) << "it came down";
                }
                if (!roseOffThePad) {
                    EXPECT_FALSE(told("DESCENT AND LANDING PHASE"));
                    EXPECT_FALSE(told("landing bag")) << flow::reportSentenceWith(text, "landing bag");
                }
            } else if (g::currTime >= 1) {
                EXPECT_TRUE(told("initiated a successful abort sequence")) << abortTold;
                EXPECT_FALSE(told("never left the launch pad"));
            }
            for (const char* notANumber : {" NaN", " INF", " -INF"}) EXPECT_FALSE(told(notANumber)) << notANumber;
            EXPECT_EQ(reporttest::badJoin(text), "");
            services.dialogs.answers = {true};
            app::SimulationReset();
            ASSERT_EQ(g::status, "off");
        }
    }
};

// Held: every second from T-3 to 3 s, every few seconds beside (a held flight is short).
TEST_F(AbortSweep, AnOrbitalStackHeldToItsBoosterIsToldAsItFlew) {
    sweep("Orbital", true, {-10, -7, -4, -3, -2, -1, 0, 1, 2, 3, 6, 10, 14, 18, 22, 26, 30});
}
TEST_F(AbortSweep, ASubOrbitalStackHeldToItsBoosterIsToldAsItFlew) {
    sweep("Sub-Orbital", true, {-10, -7, -4, -3, -2, -1, 0, 1, 2, 3, 6, 10, 14, 18, 22, 26, 30});
}
// Free: the capsule escapes and comes down on its parachutes, a longer flight.
TEST_F(AbortSweep, AnEscapedCapsuleIsToldAsItFlew) {
    sweep("Orbital", false, {-5, -1, 0, 1, 12, 30});
    sweep("Sub-Orbital", false, {-5, -1, 0, 1, 12, 30});
}

// The same orbital flight flown twice, Simulation > Reset between: the second goes as far
// downrange as the first, whatever the first left behind.
TEST_F(FailureFlight, AnOrbitalFlightAfterAResetGoesAsFarDownrangeAsTheFirst) {
    double rangeM[2] = {};
    for (double& range : rangeM) {
        start("Orbital", {});
        fly([] { return g::currTime >= 2400; });
        ASSERT_EQ(tm_::trajectoryState, "orbit");
        range = tm_::rangeval;
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
    EXPECT_DOUBLE_EQ(rangeM[1], rangeM[0]);
}

// RETRO ATT at BYPASS and FIRE RETRO in the Atlas's ascent, flown at the 50 ms step and at the
// 2 ms step: the rockets burn on the booster at both, the booster keeps its path ("Pitch Program
// End" once), and the flight ends alike, at the separation, for the pack spent in the ascent.
TEST_F(FailureFlight, ABypassedFireRetroOnTheAtlasEndsAlikeAtBothSteps) {
    for (const int pressAt : {243, 281}) {
        std::vector<std::string> ends;
        for (const double dt : {0.05, 0.002}) {
            start("Orbital", {});
            g::eventDataRec = true;
            const auto flyFor = [this, dt](const std::function<bool()>& done) {
                for (int i = 0; i < 20'000'000 && flying() && !done(); ++i) {
                    if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(tm_::trajectoryState, "pad") &&
                        app::menu().item("SimulationFastFwd").enabled) {
                        app::SimulationFastFwd();
                    }
                    windows.clock.advance(dt);
                    g::mlt->fire();
                }
            };
            flyFor([pressAt] { return g::currTime >= pressAt - 1; });
            panel_testing::click(zenora::panels::seq1Table(), "retroAttSw", 40, 5);
            flyFor([pressAt] { return g::currTime >= pressAt; });
            panel_testing::click(zenora::panels::seq1Table(), "fireRetroSw");
            flyFor([] { return g::currTime > 30000; });
            const auto pitchEnds = std::count(g::eventDataTrack.begin(), g::eventDataTrack.end(), "Pitch Program End");
            std::printf("FIRE RETRO at %d, dt %.3f: %s at %d s, SECO at %d s %.0f m/s, separation at %d s\n", pressAt,
                        dt, outcome().c_str(), g::currTime, g::secoTime, g::secoVelocity, g::sepCapsuleTime);
            EXPECT_EQ(pitchEnds, 1) << "dt " << dt;
            EXPECT_GT(g::secoVelocity, 7800.0) << "the booster kept its path, dt " << dt;
            EXPECT_TRUE(g::retroOnBooster[0] && g::retroOnBooster[1] && g::retroOnBooster[2]) << "dt " << dt;
            EXPECT_LE(g::currTime - g::sepCapsuleTime, 1) << "ended at the separation, dt " << dt;
            ends.push_back(outcome());
            services.dialogs.answers = {true};
            app::SimulationReset();
        }
        EXPECT_EQ(ends[0], "Early Retro Jett") << "press at " << pressAt;
        EXPECT_EQ(ends[1], ends[0]) << "press at " << pressAt;
    }
}

// FIRE RETRO a few seconds before the retro sequence, the RETRO ATT switch in AUTO: the press's
// own attitude check lets the rockets fire, in turn, from the press, and the capsule comes home.
TEST_F(FailureFlight, FireRetroJustBeforeTheSequenceFiresTheRocketsInTurnFromThePress) {
    start("Orbital", {});
    fly([] { return g::currTime >= 16306; });
    ASSERT_FALSE(g::marked(g::retroSeqTime));
    ASSERT_EQ(zenora::seq1Panel.retroAttSwPos, 0);
    panel_testing::click(zenora::panels::seq1Table(), "fireRetroSw");
    fly([] { return g::marked(g::retroJettTime); });
    std::printf("FIRE RETRO at 16306: rockets at %d, %d, %d; sequence at %d; jettison at %d\n", g::retro1Time,
                g::retro2Time, g::retro3Time, g::retroSeqTime, g::retroJettTime);
    ASSERT_TRUE(g::marked(g::retro1Time));
    EXPECT_LE(g::retro1Time, 16307) << "the first rocket fires from the press";
    EXPECT_GE(g::retro2Time - g::retro1Time, 5);
    EXPECT_GE(g::retro3Time - g::retro2Time, 5);
    flyToTheEnd();
    EXPECT_EQ(outcome(), "landed");
}

// FIRE RETRO well before the retro sequence's time: the rockets fire, the pack goes a minute
// later, and when the sequence's time comes the Programmer starts no sequence for a capsule
// already on its way down: no RETRO SEQ light, no RETRO WARN, no alarm.
TEST_F(FailureFlight, AfterAManualRetrofireAndJettisonTheProgrammersSequenceDoesNotStart) {
    start("Orbital", {});
    fly([] { return g::currTime >= 16200; });
    panel_testing::click(zenora::panels::seq1Table(), "fireRetroSw");
    fly([] { return g::marked(g::retroJettTime); });
    ASSERT_EQ(g::retroCount, 3);
    ASSERT_LT(g::retroJettTime, g::currRetroTime);
    fly([] { return g::currTime >= g::currRetroTime + 40; });
    ASSERT_TRUE(flying());
    EXPECT_FALSE(g::marked(g::retroSeqTime));
    EXPECT_EQ(zenora::seq1Panel.retroSeqIndStatus, "off");
    EXPECT_EQ(zenora::warningLightsPanel.retroWarnStatus, "off");
    flyToTheEnd();
    EXPECT_EQ(outcome(), "landed");
}

// ---- the table of failure flights ----------------------------------------------------------
// Each row is one whole flight: the mode and difficulty taken in the setup window, the
// failures armed there, the ABORT key, BLOOD PRESS START, File > Save Mission (then Reset,
// File > Open and Continue), buttons of sequence panel 1 or Simulation > End at a mission
// second, and what the end and the report must (and must not) say. Every flight that comes down
// is rated against its nearest zone, and a capsule that sank lies where it crossed the surface,
// not deeper for a faster impact. At every minute of the flight and after its end, a save writes
// the flight: Open takes every value of the document it would write.

struct FlightRow {
    const char* name = "";
    const char* mode = "Orbital";
    const char* difficulty = "Average";
    std::vector<std::pair<const char*, int>> armed{};
    std::optional<int> abortAt{};  // the ABORT key at this mission second (lift-off's 0 among them)
    // BLOOD PRESS START at the first second from this one with no station in range; 0: never.
    int bloodPressureOutOfRangeFrom = 0;
    int savedAt = 0;  // saved at this second, reset, opened and continued; 0: never
    std::vector<std::pair<int, const char*>> pressed{};  // sequence panel 1's controls clicked at these seconds
    int retroAttBypassAt = 0;  // RETRO ATT moved to BYPASS at this second, before the presses; 0: never
    double pitchOffDeg = 0;    // the capsule turned this far in pitch just before the first press
    int endAt = 0;    // Simulation > End at this mission second; 0: flown to its end
    std::string reason{};               // the end reason; "" when the flight lands or is ended
    std::vector<std::string> said{};    // the report holds each of these
    std::vector<std::string> unsaid{};  // and none of these
};

void PrintTo(const FlightRow& row, std::ostream* os) { *os << row.name; }

// The staging table's row of `event` with "n/a" for its time: the event never came.
std::string neverStaged(const char* event) { return std::string(event) + "</td><td width=\"25%\" align=\"center\">n/a"; }

class FailureFlightTable : public FailureFlight, public ::testing::WithParamInterface<FlightRow> {
protected:
    void saveResetAndOpen() {
        const auto file = folder_ / "Saved flight.xml";
        services.dialogs.files = {file};
        ASSERT_TRUE(app::commandHandlers().at("FileSaveMission")());
        runFor(g::holdPhraseWaitLimitS + 0.5);
        ASSERT_EQ(g::status, "pause");
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
        services.dialogs.files = {file};
        ASSERT_TRUE(app::commandHandlers().at("FileOpenMissionProfile")());
        ASSERT_EQ(g::status, "pause");
        app::SimulationHold();
        ASSERT_EQ(g::status, "on");
    }
};

TEST_P(FailureFlightTable, EndsAndReportsAsTheFlightWent) {
    const FlightRow& row = GetParam();
    zenora::random().seed(kSeed);
    windows.clock.set(0.0);
    flow::SaveWatch saves;
    watch = &saves;
    startupCode::setupDefaultMission(row.mode, "Launch");
    g::difficulty = row.difficulty;
    g::updateDifficulty();
    for (const auto& [flag, second] : row.armed) {
        const missionSetup::FailureRow* failure = missionSetup::failureRow(flag);
        ASSERT_NE(failure, nullptr) << flag;
        *failure->flag = true;
        if (failure->time != nullptr) *failure->time = second;
    }
    ASSERT_TRUE(app::SimulationRun());
    saves();
    if (row.abortAt) {
        fly([&row] { return g::currTime >= *row.abortAt; });
        inputMethods::keyboardInputUpdate("a", {});
    }
    std::size_t readings = 0;
    if (row.bloodPressureOutOfRangeFrom != 0) {
        fly([&row] { return g::currTime >= row.bloodPressureOutOfRangeFrom && commMethods::commInRange == 0; });
        ASSERT_EQ(commMethods::commInRange, 0);
        readings = experimentMethods::bloodPressReportTime.size();
        panel_testing::click(zenora::panels::commTable(), "bloodPressStartSw");
        ASSERT_EQ(experimentMethods::bloodTimer, 30.0) << "the measurement started";
        const int started = g::currTime;
        fly([started] { return g::currTime >= started + 40; });
        EXPECT_EQ(experimentMethods::bloodTimer, 0.0) << "the count stops at 0";
        EXPECT_EQ(experimentMethods::bloodPressReportTime.size(), readings) << "no reading out of range";
    }
    if (row.savedAt != 0) {
        fly([&row] { return g::currTime >= row.savedAt; });
        saveResetAndOpen();
    }
    if (row.retroAttBypassAt != 0) {
        fly([&row] { return g::currTime >= row.retroAttBypassAt; });
        panel_testing::click(zenora::panels::seq1Table(), "retroAttSw", 40, 5);
        ASSERT_EQ(zenora::seq1Panel.retroAttSwPos, 1);
    }
    bool turned = false;
    for (const auto& [second, control] : row.pressed) {
        fly([second = second] { return g::currTime >= second; });
        if (!turned) attitudeMethods::pitch += row.pitchOffDeg;
        turned = true;
        panel_testing::click(zenora::panels::seq1Table(), control);
    }
    if (row.endAt != 0) {
        fly([&row] { return g::currTime >= row.endAt; });
        services.dialogs.answers = {true};
        app::SimulationEnd();
    }
    flyToTheEnd();
    ASSERT_EQ(g::status, "end");
    saves.atEnd();
    watch = nullptr;
    EXPECT_EQ(saves.firstRefusal(), "") << saves.refusedChecks() << " of " << saves.checks() << " saves refused";
    const std::string text = report(std::string(row.name) + ".htm");
    std::printf("%s: %s at %d s, splashdown at %d s %.0f m from the surface\n  %s\n", row.name, outcome().c_str(),
                g::currTime, g::splashdownTime, tm_::altitude, flow::reportSentenceWith(text, " from landing zone ").c_str());

    if (!row.reason.empty()) {
        EXPECT_EQ(outcome(), row.reason);
    }
    for (const std::string& words : row.said) EXPECT_NE(text.find(words), std::string::npos) << words;
    for (const std::string& words : row.unsaid) {
        EXPECT_EQ(text.find(words), std::string::npos) << flow::reportSentenceWith(text, words);
    }
    EXPECT_EQ(reporttest::badJoin(text), "") << row.name;
    // No report names an empty zone or area.
    EXPECT_EQ(text.find("landing zone ,"), std::string::npos) << flow::reportSentenceWith(text, "landing zone ,");
    EXPECT_EQ(text.find("designated for  "), std::string::npos) << flow::reportSentenceWith(text, "designated for  ");
    if (g::marked(g::splashdownTime)) {
        EXPECT_FALSE(reportMethods::landingZone.empty());
        EXPECT_FALSE(reportMethods::landingArea.empty());
        EXPECT_GT(reportMethods::landingError, 0.0);
        EXPECT_GE(tm_::altitude, -300.0) << "a capsule lies no deeper than it sank from the surface";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FailureFlightTable,
    ::testing::Values(
        // A crash in the ascent: the tower, the chutes and the rest of the timeline stay still
        // over the wreck, and the crash is the end.
        FlightRow{.name = "PitchProgramAt45",
                  .armed = {{"boosterPitchProgramFailure", 45}},
                  .reason = "Incorrect Ascent Flight Path",
                  .said = {"erratic flight path that resulted in a crash", neverStaged("JETT TOWER")},
                  .unsaid = {"The boost phase of the flight was nominal.", "ORBITAL PHASE"}},
        FlightRow{.name = "PitchProgramAt51",
                  .armed = {{"boosterPitchProgramFailure", 51}},
                  .reason = "Incorrect Ascent Flight Path",
                  .said = {"erratic flight path that resulted in a crash", neverStaged("JETT TOWER")},
                  .unsaid = {"The boost phase of the flight was nominal.", "ORBITAL PHASE", "parachute deployed",
                             "RETROGRADE AND REENTRY PHASE"}},
        FlightRow{.name = "PitchProgramAt55",
                  .armed = {{"boosterPitchProgramFailure", 55}},
                  .reason = "Incorrect Ascent Flight Path",
                  .said = {"erratic flight path that resulted in a crash"},
                  .unsaid = {"The boost phase of the flight was nominal.", "ORBITAL PHASE", "parachute deployed",
                             "RETROGRADE AND REENTRY PHASE"}},
        // A booster failure armed at lift-off, as the Failures tab arms it until its time is
        // edited: it happens at 0 s, and the report tells it.
        FlightRow{.name = "PitchProgramAt0",
                  .armed = {{"boosterPitchProgramFailure", 0}},
                  .said = {"developed an excessive pitch rate"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        FlightRow{.name = "RollProgramAt0",
                  .armed = {{"boosterRollProgramFailure", 0}},
                  .said = {"developed an excessive roll rate"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        FlightRow{.name = "SingleEngineAt0",
                  .armed = {{"singleEngineBoosterFailure", 0}},
                  .said = {"the Atlas booster's right engine shut down"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        FlightRow{.name = "SubOrbitalPitchProgramAt0",
                  .mode = "Sub-Orbital",
                  .armed = {{"boosterPitchProgramFailure", 0}},
                  .said = {"developed an excessive pitch rate"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        FlightRow{.name = "SubOrbitalRollProgramAt0",
                  .mode = "Sub-Orbital",
                  .armed = {{"boosterRollProgramFailure", 0}},
                  .said = {"developed an excessive roll rate"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        FlightRow{.name = "SubOrbitalSingleEngineAt0",
                  .mode = "Sub-Orbital",
                  .armed = {{"singleEngineBoosterFailure", 0}},
                  .said = {"the Redstone's engine started to develop insufficent thrust"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        // Saved after it came, the failure at lift-off is still told by the opened flight.
        FlightRow{.name = "PitchProgramAt0Saved",
                  .armed = {{"boosterPitchProgramFailure", 0}},
                  .savedAt = 5,
                  .said = {"developed an excessive pitch rate"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        FlightRow{.name = "SingleEngineAt104",
                  .difficulty = "Easy",
                  .armed = {{"singleEngineBoosterFailure", 104}},
                  .said = {"the Atlas booster's right engine shut down"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        // No chute is armed without the tower gone: the capsule comes down unrated by the
        // barostat, whatever the ABORT key does so late.
        FlightRow{.name = "TowerJettisonFailureAbortKeyAt367",
                  .mode = "Sub-Orbital",
                  .difficulty = "Difficult",
                  .armed = {{"jettTowerFailure", 0}},
                  .abortAt = 367,
                  .said = {"destroyed the capsule upon impact", "from landing zone "}},
        // The tower fails to go: the report tells whether the astronaut tried to jettison it.
        FlightRow{.name = "TowerJettisonFailureNothingPressed",
                  .mode = "Sub-Orbital",
                  .armed = {{"jettTowerFailure", 0}},
                  .said = {"It appears that the astronaut did not attempt to initiate Escape Tower jettison"},
                  .unsaid = {"The astronaut did initiate Escape Tower jettison"}},
        FlightRow{.name = "TowerJettisonFailureRingPulled",
                  .mode = "Sub-Orbital",
                  .armed = {{"jettTowerFailure", 0}},
                  .pressed = {{200, "jettTowerSw"}},
                  .said = {"The astronaut did initiate Escape Tower jettison"},
                  .unsaid = {"did not attempt to initiate Escape Tower jettison"}},
        // The ring pulled only after the capsule came down: no attempt in flight.
        FlightRow{.name = "TowerJettisonFailureRingPulledAfterSplashdown",
                  .mode = "Sub-Orbital",
                  .armed = {{"jettTowerFailure", 0}},
                  .pressed = {{560, "jettTowerSw"}},
                  .said = {"It appears that the astronaut did not attempt to initiate Escape Tower jettison"},
                  .unsaid = {"The astronaut did initiate Escape Tower jettison"}},
        // Saved after the barostats were armed: the opened flight comes down rated all the same.
        FlightRow{.name = "SavedInTheAscentAfterTheTower", .savedAt = 200, .said = {"from landing zone "}},
        FlightRow{.name = "EndAt6", .endAt = 6, .unsaid = {"ORBITAL PHASE", "apogee of"}},
        FlightRow{.name = "AbortAt65",
                  .abortAt = 65,
                  .reason = "",
                  .said = {"initiated a successful abort sequence at 00:01:05 MET", neverStaged("SECO"),
                           neverStaged("BECO")},
                  .unsaid = {"Sustainer Engine Cut Off was also nominal.", "Booster Engine Cut Off was nominal.",
                             "ORBITAL PHASE"}},
        // Too late after the pitch programme failed, the abort's capsule strikes the sea too fast
        // to be lived through and sinks; Simulation > End before the mission's own end two
        // minutes later ends the flight as that end would: lost at sea, told as the late abort it
        // was. Nor is an abort whose capsule sank ever told as a success.
        FlightRow{.name = "SubOrbitalLateAbortSankThenEnded",
                  .mode = "Sub-Orbital",
                  .armed = {{"boosterPitchProgramFailure", 20}},
                  .abortAt = 90,
                  .endAt = 100,
                  .reason = "Capsule Sank",
                  .said = {"had tried to initiate the abort sequence at the time of the explosion",
                           "destroyed the capsule upon impact"},
                  .unsaid = {"successful abort", "initiated an abort sequence"}},
        FlightRow{.name = "SubOrbitalAbortWithNoChuteSankThenEnded",
                  .mode = "Sub-Orbital",
                  .armed = {{"drogueFailure", 0}, {"mainFailure", 0}, {"reserveFailure", 0}},
                  .abortAt = 60,
                  .endAt = 200,
                  .reason = "Capsule Sank",
                  .said = {"initiated an abort sequence at 00:01:00 MET", "destroyed the capsule upon impact"},
                  .unsaid = {"successful abort", "is very satisfied"}},
        // The tower goes with the abort and the flight is ended a second before the chutes are
        // armed: no device's moment came, so none is told missing or charged.
        FlightRow{.name = "SubOrbitalEndedBeforeTheChutesWereArmed",
                  .mode = "Sub-Orbital",
                  .armed = {{"boosterPitchProgramFailure", 40}},
                  .abortAt = 130,
                  .endAt = 131,
                  .said = {"initiated an abort sequence at 00:02:10 MET"},
                  .unsaid = {"Drogue parachute was not deployed", "Snorkel was not deployed",
                             "Main parachute was never deployed", "Landing Bag was not deployed"}},
        // A system failure set for after an abort: the abort stopped the timeline, and it never
        // struck.
        FlightRow{.name = "MainDCFailureAfterTheAbort",
                  .mode = "Sub-Orbital",
                  .armed = {{"mainDCFailure", 200}},
                  .abortAt = 60,
                  .said = {"The spacecraft's Electrical Systems operated perfectly. "},
                  .unsaid = {"undervolt condition"}},
        // A system failure armed at lift-off, as the Failures tab arms it until its time is
        // edited: the main DC bus is dead from second 0, and the report tells it.
        FlightRow{.name = "MainDCFailureAt0",
                  .mode = "Sub-Orbital",
                  .armed = {{"mainDCFailure", 0}},
                  .said = {"An undervolt condition was detected on the Main DC Batteries at 00:00:00 MET."},
                  .unsaid = {"The spacecraft's Electrical Systems operated perfectly. "}},
        // ABORT in the lift-off second: the abort is flown and told as one, from the pad, with the
        // capsule free or held to its booster.
        FlightRow{.name = "AbortAt0",
                  .abortAt = 0,
                  .said = {"initiated a successful abort sequence at 00:00:00 MET", " from the launch pad. "},
                  .unsaid = {"The boost phase of the flight was nominal.", "ORBITAL PHASE"}},
        // Saved after it, reset and opened: the abort at 0 comes back from the file and is told.
        FlightRow{.name = "AbortAt0Saved",
                  .abortAt = 0,
                  .savedAt = 5,
                  .said = {"initiated a successful abort sequence at 00:00:00 MET", " from the launch pad. "},
                  .unsaid = {"The boost phase of the flight was nominal.", "ORBITAL PHASE"}},
        FlightRow{.name = "AbortAt0CapsuleHeld",
                  .armed = {{"sepCapsuleFailure", 0}},
                  .abortAt = 0,
                  .said = {"abort sequence at 00:00:00 MET", "never left the launch pad"},
                  .unsaid = {"The boost phase of the flight was nominal.", "stranded in Earth orbit", "ORBITAL PHASE",
                             "reentered", "after engine shutdown", "successful abort", "landing bag", "Landing Bag",
                             "peroxide", "DESCENT AND LANDING PHASE"}},
        // ABORT in the climb with the capsule held: the abort shuts the Atlas's engines, the escape
        // rocket cannot pull the capsule free, and the stack falls back.
        FlightRow{.name = "AbortAt12CapsuleHeld",
                  .armed = {{"sepCapsuleFailure", 0}},
                  .abortAt = 12,
                  .said = {"initiated an abort sequence at 00:00:12 MET", "The abort shut down the Atlas's engines",
                           "fell back with the capsule still attached", neverStaged("BECO")},
                  .unsaid = {"Booster Engine Cut Off was nominal.", "reentered", "successful abort",
                             "never left the launch pad", "ORBITAL PHASE"}},
        FlightRow{.name = "SubOrbitalAbortAt0",
                  .mode = "Sub-Orbital",
                  .abortAt = 0,
                  .said = {"initiated a successful abort sequence at 00:00:00 MET", "landing zone CNV"},
                  .unsaid = {"The boost phase of the flight was nominal."}},
        // The Redstone lit, held, ABORT a second before lift-off: the escape rocket lifts the whole
        // stack off the pad, and it comes down on its parachutes.
        FlightRow{.name = "SubOrbitalPadAbortHeldLiftsTheStack",
                  .mode = "Sub-Orbital",
                  .armed = {{"sepCapsuleFailure", 0}},
                  .abortAt = -1,
                  .said = {"abort sequence at T-00:00:01", "lifted the whole stack off the launch pad",
                           "booster was not launched", "DESCENT AND LANDING PHASE"},
                  .unsaid = {"never left the launch pad", "reentered", "successful abort"}},
        FlightRow{.name = "SubOrbitalAbortAt0CapsuleHeld",
                  .mode = "Sub-Orbital",
                  .armed = {{"sepCapsuleFailure", 0}},
                  .abortAt = 0,
                  .said = {"abort sequence at 00:00:00 MET", "landing zone CNV"},
                  .unsaid = {"The boost phase of the flight was nominal.", "incinerated", "burned up"}},
        // The main comes out with no drogue before it and never opens.
        FlightRow{.name = "DrogueFailure",
                  .difficulty = "Difficult",
                  .armed = {{"drogueFailure", 0}},
                  .reason = "Excessive Descent Velocity",
                  .said = {"There was an anomaly with Main parachute deployment. ",
                           "destroyed the capsule upon impact"},
                  .unsaid = {"The Main parachute was deployed, on schedule"}},
        // The retro buttons pressed after the Programmer fired every rocket fire nothing: the
        // firing stays the Programmer's.
        FlightRow{.name = "RetroButtonsAfterTheProgrammerFired",
                  .pressed = {{16813, "fireRetroSw"}, {16814, "retroSeqSw"}},
                  .said = {"The retro rockets were fired, on schedule, by the event Programmer. "},
                  .unsaid = {"fired manually"}},
        // FIRE RETRO pressed between the Programmer's first and third rocket: the retrofire and
        // the retropack jettison keep the Programmer's seconds.
        FlightRow{.name = "FireRetroDuringTheProgrammersRetrofire",
                  .mode = "Sub-Orbital",
                  .pressed = {{323, "fireRetroSw"}},
                  .said = {"The retro rockets were fired, on schedule, by the event Programmer. ",
                           "Retrograde package jettison ocurred at 00:06:15 MET. "},
                  .unsaid = {"fired manually"}},
        // FIRE RETRO before the retro sequence, RETRO ATT in AUTO: the press's attitude check
        // lets the rockets fire, and the jettison a minute later is timed from the press.
        FlightRow{.name = "FireRetroBeforeTheSequence",
                  .pressed = {{16200, "fireRetroSw"}},
                  .said = {"The retro rockets were fired manually by Astronaut ",
                           "timed from Astronaut ", "from landing zone "},
                  .unsaid = {"stranded", "This event was triggered, on schedule", "fired, on schedule"}},
        // The emergency checklist after a retro sequence that failed: RETRO SEQ, then FIRE RETRO.
        FlightRow{.name = "FireRetroAfterTheSequenceFailed",
                  .armed = {{"retroSeqFailure", 0}},
                  .pressed = {{16290, "retroSeqSw"}, {16320, "fireRetroSw"}},
                  .said = {"The retro rockets were fired manually by Astronaut ", "from landing zone "},
                  .unsaid = {"stranded", "This event was triggered, on schedule"}},
        // RETRO SEQ pressed before the Programmer's time starts the sequence that fires them (at
        // once, RETRO DELAY at INST): fired by the sequence the astronaut started, not by hand,
        // and the jettison is timed from that sequence.
        FlightRow{.name = "RetroSeqPressedEarly",
                  .pressed = {{16200, "retroSeqSw"}},
                  .said = {"The retro rockets were fired by the retrograde sequence Astronaut ",
                           "timed from the retrograde sequence Astronaut "},
                  .unsaid = {"fired, on schedule, by the event Programmer", "fired manually", "manual retrofire"}},
        // FIRE RETRO with the capsule far off the retro attitude: the rockets wait for the attitude,
        // the Programmer jettisons the pack a minute after the press in the middle of the burn, and
        // the burn is judged on what burnt by then: enough to come home, or a shallow reentry.
        FlightRow{.name = "FireRetroOffAttitudeCutByTheJettison",
                  .pressed = {{16200, "fireRetroSw"}},
                  .pitchOffDeg = 44,
                  .said = {"Retrograde rockets one, two and three all ignited properly. ",
                           "jettisoned while retrograde rocket three was firing", "from landing zone "},
                  .unsaid = {"stranded", "0.0&deg; pitch<br>0.0&deg; yaw<br>0.0&deg; roll"}},
        FlightRow{.name = "FireRetroFurtherOffAttitudeCutByTheJettison",
                  .pressed = {{16200, "fireRetroSw"}},
                  .pitchOffDeg = 48,
                  .reason = "Shallow Reentry Due To Incorrect Retrofire Attitude",
                  .said = {"Retrograde rockets one and two ignited properly. ",
                           "before retrograde rocket three was due to fire. ",
                           "jettisoned while retrograde rocket one was firing, 9 seconds after its ignition",
                           "jettisoned while retrograde rocket two was firing, 4 seconds after its ignition",
                           "at a very shallow angle"},
                  .unsaid = {"all ignited properly", "stranded", "Only retrograde rocket"}},
        // FIRE RETRO or RETRO SEQ in the ascent: the rockets wait for an attitude the capsule on its
        // booster never has, the Programmer jettisons the pack a minute later, and the flight ends
        // for the pack lost in the ascent, with no separation failure that was never armed.
        FlightRow{.name = "FireRetroInTheAscent",
                  .pressed = {{220, "fireRetroSw"}},
                  .reason = "Early Retro Jett",
                  .said = {"No retrograde rockets were ignited. ", "Retrograde package jettison ocurred at 00:04:40 MET. ",
                           "jettisoned during the ascent", "the capsule was stranded in Earth orbit. ",
                           "died 10 hours later due to lack of oxygen."},
                  .unsaid = {"did not separate from the booster", "anomaly with Capsule Separation",
                             "This event was triggered, on schedule"}},
        FlightRow{.name = "RetroSeqInTheAscent",
                  .pressed = {{220, "retroSeqSw"}},
                  .reason = "Early Retro Jett",
                  .said = {"No retrograde rockets were ignited. ", "jettisoned during the ascent",
                           "the capsule was stranded in Earth orbit. "},
                  .unsaid = {"did not separate from the booster", "anomaly with Capsule Separation",
                             "This event was triggered, on schedule"}},
        // RETRO ATT at BYPASS: the rockets fire on the burning Atlas, or on the pad.
        FlightRow{.name = "FireRetroOnTheAtlasBypassed",
                  .pressed = {{220, "fireRetroSw"}},
                  .retroAttBypassAt = 200,
                  .said = {"The retro rockets were fired manually by Astronaut ", "did not slow the capsule",
                           "jettisoned during the ascent"},
                  .unsaid = {"did not separate from the booster", "anomaly with Capsule Separation",
                             "This event was triggered, on schedule"}},
        FlightRow{.name = "FireRetroOnThePadBypassed",
                  .pressed = {{-6, "fireRetroSw"}},
                  .retroAttBypassAt = -10,
                  .said = {"The retro rockets were fired manually by Astronaut ", "did not slow the capsule",
                           "jettisoned during the ascent"},
                  .unsaid = {"did not separate from the booster", "anomaly with Capsule Separation",
                             "This event was triggered, on schedule"}},
        // RETRO ATT at BYPASS and FIRE RETRO late in the Atlas's ascent: each rocket lit before the
        // separation burns on the booster, whatever part of its burn comes after the sustainer
        // cut-off; with two or more of them spent that way the capsule reaches orbit with no way
        // home, and the flight ends at the separation, told as the pack spent in the ascent.
        FlightRow{.name = "BypassedFireRetroAcrossTheSustainerCutOff",
                  .pressed = {{281, "fireRetroSw"}},
                  .retroAttBypassAt = 280,
                  .reason = "Early Retro Jett",
                  .said = {"The retrograde rockets were fired with the capsule still on its booster",
                           "spent during the ascent", "The boost phase of the flight was nominal.",
                           "Sustainer Engine Cut Off was also nominal.", "Capsule Separation was triggered, on schedule"},
                  .unsaid = {"mis-alignment", "at a very shallow angle", "did not separate from the booster",
                             "anomaly with Capsule Separation"}},
        FlightRow{.name = "BypassedFireRetroSpentBeforeTheSustainerCutOff",
                  .pressed = {{243, "fireRetroSw"}},
                  .retroAttBypassAt = 240,
                  .reason = "Early Retro Jett",
                  .said = {"The retrograde rockets were fired with the capsule still on its booster",
                           "spent during the ascent", "The boost phase of the flight was nominal.",
                           "Sustainer Engine Cut Off was also nominal.", "Capsule Separation was triggered, on schedule"},
                  .unsaid = {"mis-alignment", "severe attitude angles", "did not separate from the booster",
                             "anomaly with Capsule Separation", "excessive cabin temperature"}},
        // Two rockets lit on the Atlas, the third's turn after the separation: the flight ends at
        // the separation all the same.
        FlightRow{.name = "BypassedFireRetroTwoRocketsOnTheAtlas",
                  .pressed = {{295, "fireRetroSw"}},
                  .retroAttBypassAt = 290,
                  .reason = "Early Retro Jett",
                  .said = {"Retrograde rockets one and two ignited properly. ",
                           "before retrograde rocket three was due to fire. ",
                           "The retrograde rockets were fired with the capsule still on its booster",
                           "spent during the ascent"},
                  .unsaid = {"mis-alignment", "all ignited properly", "Only retrograde rocket"}},
        // ABORT in the countdown with the capsule held to its booster: told as the pad abort it
        // was, with no engine shutdown, reentry or scheduled jettison, and no landing-bag injury
        // or leaking fuel the capsule never had.
        FlightRow{.name = "PadAbortHeldToTheBooster",
                  .armed = {{"sepCapsuleFailure", 0}},
                  .abortAt = -5,
                  .said = {"abort sequence at T-00:00:05", "never left the launch pad",
                           "This event was triggered by the abort sequence. "},
                  .unsaid = {"on schedule, by the event Programmer", "after engine shutdown", "reentered",
                             "landing bag", "Landing Bag", "peroxide", "stranded", "DESCENT AND LANDING PHASE"}},
        // Never separated: it rides its booster through the reentry into the sea.
        FlightRow{.name = "NoSeparationIntoTheSea",
                  .mode = "Sub-Orbital",
                  .armed = {{"isolatedDCFailure", 113}, {"retroJettFailure", 0}, {"mainFailure", 0}},
                  .reason = "Capsule Sank",
                  .said = {"The capsule did not separate from the booster", "destroyed the capsule upon impact",
                           "from landing zone "},
                  .unsaid = {"incinerated", "burned up"}},
        // Flights whose figures leave what a nominal flight shows: each is saved, at every
        // minute and after its end, all the same.
        // A measurement started with no station in range: its count stops at 0.
        FlightRow{.name = "BloodPressureOutOfRange", .bloodPressureOutOfRangeFrom = 4000},
        // One booster engine out early: the path the cut-off leaves has its perigee far under
        // the surface, and the report's figures are those of a path that meets the ground.
        FlightRow{.name = "SingleEngineAt50",
                  .armed = {{"singleEngineBoosterFailure", 50}},
                  .said = {"did not reach minimal orbit parameters"}},
        // Booster failures drawn for after their booster's cut-off find nothing to fail: the
        // flight goes as a nominal one, and the report tells no malfunction of the ascent.
        FlightRow{.name = "SubOrbitalPitchProgramAfterTheRedstone",
                  .mode = "Sub-Orbital",
                  .armed = {{"boosterPitchProgramFailure", 400}},
                  .said = {"The boost phase of the flight was nominal.", "from landing zone "},
                  .unsaid = {"excessive pitch rate", "Abort Sensing and Implemention System failed"}},
        FlightRow{.name = "SubOrbitalEngineAndRollAfterTheRedstone",
                  .mode = "Sub-Orbital",
                  .armed = {{"singleEngineBoosterFailure", 200}, {"boosterRollProgramFailure", 160}},
                  .said = {"The boost phase of the flight was nominal.", "from landing zone "},
                  .unsaid = {"excessive roll rate", "insufficent thrust",
                             "Abort Sensing and Implemention System failed"}},
        FlightRow{.name = "EngineAfterTheAtlasBoosterCutOff",
                  .armed = {{"singleEngineBoosterFailure", 200}},
                  .said = {"The boost phase of the flight was nominal.", "from landing zone "},
                  .unsaid = {"right engine shut down", "Abort Sensing and Implemention System failed",
                             "did not reach minimal orbit parameters"}},
        FlightRow{.name = "PitchProgramAfterTheAtlasSustainerCutOff",
                  .armed = {{"boosterPitchProgramFailure", 400}},
                  .said = {"The boost phase of the flight was nominal.", "from landing zone "},
                  .unsaid = {"excessive pitch rate", "Abort Sensing and Implemention System failed"}},
        // The gyros drift with no control to hold the capsule; they fold as they pass a turn.
        FlightRow{.name = "GyrosDriftingWithSystemAFailedAt176",
                  .mode = "Sub-Orbital",
                  .difficulty = "Difficult",
                  .armed = {{"sysAFailure", 176}}}),
    [](const ::testing::TestParamInfo<FlightRow>& info) { return std::string(info.param.name); });

// ---- values on the limits Open takes ------------------------------------------------------
// A profile, or a mission saved in flight, edited by hand to a value on the limit of its rule,
// opened with File > Open and flown to its end: every value Open takes is one the program flies
// and saves, at every minute of the flight and after its end.

struct OnLimitRow {
    const char* name = "";
    const char* mode = "Sub-Orbital";
    const char* attribute = "";
    const char* value = "";
    int savedAt = 0;  // 0: the profile; else the mission saved at this second, edited and opened
};

TEST_F(FailureFlight, AValueOnTheLimitOpenTakesFliesAndSavesToItsEnd) {
    const OnLimitRow rows[] = {
        {"the lightest capsule", "Sub-Orbital", "capsuleMass", "100"},
        {"no sustainer thrust", "Orbital", "sustainerThrust", "0"},
        {"the most drag", "Sub-Orbital", "VehicleCd", "10"},
        {"the largest drag area", "Sub-Orbital", "VehicleArea", "10000"},
        {"the lightest vehicle in the ascent", "Orbital", "VehicleMass", "100", 60},
    };
    for (const OnLimitRow& row : rows) {
        SCOPED_TRACE(row.name);
        runEdited(row.mode, row.attribute, row.value, row.savedAt);
        ASSERT_FALSE(HasFatalFailure());
        flow::SaveWatch saves;
        watch = &saves;
        saves();
        flyToTheEnd();
        saves.atEnd();
        watch = nullptr;
        std::printf("%s: %s at %d s, %d saves\n", row.name, outcome().c_str(), g::currTime, saves.checks());
        EXPECT_EQ(saves.firstRefusal(), "") << saves.refusedChecks() << " of " << saves.checks() << " saves refused";
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

// A mission saved in flight and edited by hand to a figure far past any a flight shows, on
// the limit Open takes or inside it: the flight is flown to its end and its report is written,
// with the figure in the report's plain digits where the report shows it.
TEST_F(FailureFlight, AFigureFarPastAFlightsIsReportedInItsDigits) {
    struct HugeFigure {
        const char* mode;
        const char* attribute;
        const char* value;
        int savedAt;
        const char* shownIn;  // the report's sentence that holds the figure; null: the flight holds it
    };
    const HugeFigure rows[] = {
        {"Sub-Orbital", "manFuelQuan", "-1e100", 60, "left in the Manual fuel tank"},
        {"Sub-Orbital", "autoFuelQuan", "1e17", 60, "left in the Automatic fuel tank"},
        {"Sub-Orbital", "o2PriQuan", "1e100", 60, "left in the primary tank"},
        {"Sub-Orbital", "coolantQuan", "-1e100", 60, "left in the coolant tank"},
        // The cabin's own step holds its temperature within 55 to 250 degrees F.
        {"Sub-Orbital", "cabinTemp", "1e100", 60, nullptr},
        {"Sub-Orbital", "dcAmpsHi", "1e100", 60, "average power consumption"},
        {"Sub-Orbital", "accelerationMax", "1e100", 60, "maximum longitudinal acceleration"},
        {"Sub-Orbital", "becoAltitude", "1e100", 200, "booster shut down at an altitude of"},
        {"Orbital", "secoVelocity", "-1e100", 400, "and a velocity of"},
    };
    for (const HugeFigure& row : rows) {
        SCOPED_TRACE(std::string(row.attribute) + "=" + row.value);
        runEdited(row.mode, row.attribute, row.value, row.savedAt);
        ASSERT_FALSE(HasFatalFailure());
        flyToTheEnd();
        ASSERT_EQ(g::status, "end");
        const std::string text = report(std::string(row.attribute) + ".htm");
        EXPECT_NE(text.find("RESULTS OF THE"), std::string::npos);
        if (row.shownIn != nullptr) {
            const std::string sentence = flow::reportSentenceWith(text, row.shownIn);
            std::printf("%s=%s: %s at %d s\n  %s\n", row.attribute, row.value, outcome().c_str(), g::currTime,
                        sentence.c_str());
            // The figure: its longest run of digits, with the value's sign before it and one
            // or two decimals after it.
            std::size_t runEnd = 0;
            std::size_t longestRun = 0;
            for (std::size_t at = 0, run = 0; at < sentence.size(); ++at) {
                run = std::isdigit(static_cast<unsigned char>(sentence[at])) ? run + 1 : 0;
                if (run > longestRun) {
                    longestRun = run;
                    runEnd = at + 1;
                }
            }
            EXPECT_GE(longestRun, 17U) << "the figure in its digits: " << sentence;
            const std::string sign = row.value[0] == '-' ? " -" : " ";
            const std::size_t runStart = runEnd - longestRun;
            EXPECT_GE(runStart, sign.size()) << sentence;
            if (runStart >= sign.size()) {
                EXPECT_EQ(sentence.substr(runStart - sign.size(), sign.size() + 1), sign + sentence[runStart])
                    << sentence;
            }
            const std::size_t decimalsEnd = sentence.find(' ', runEnd);
            const std::string decimals = sentence.substr(runEnd, decimalsEnd - runEnd);
            EXPECT_TRUE((decimals.size() == 2 || decimals.size() == 3) && decimals[0] == '.' &&
                        decimals.find_first_not_of("0123456789", 1) == std::string::npos)
                << sentence;
        }
        for (const char* notANumber : {" NaN", " INF", " -INF"}) {
            EXPECT_EQ(text.find(notANumber), std::string::npos) << flow::reportSentenceWith(text, notANumber);
        }
        EXPECT_EQ(reporttest::badJoin(text), "");
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
}

}  // namespace
