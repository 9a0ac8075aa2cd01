// The timed failures.

#include "platform/base/random.hpp"
#include "tests/flight/events/events_fixture.hpp"

namespace {

using Failures = EventsTest;

// "Average" loses the main battery altogether. "Easy" and "Difficult" keep 8 V, and "Difficult"
// also queues the standby battery's failure 300 seconds later, at 1000 + 300 = 1300.
TEST_F(Failures, BatteryFailuresByDifficulty) {
    struct Case {
        const char* difficulty;
        double volts;
        std::vector<std::string> followUp;
    } cases[] = {
        {"Average", 0, {}},
        {"Easy", 8, {}},
        {"Difficult", 8, {"1300/go"}},
    };
    for (const auto& c : cases) {
        // Puts the fixture's state back for each case, so neither the stress factor nor the rows
        // and radio calls add up over the loop.
        SetUp();
        globals::difficulty = c.difficulty;
        globals::currTime = 1000;
        ev::mainDCFailureEvent();
        EXPECT_DOUBLE_EQ(globals::mainBattVolts, c.volts) << c.difficulty;
        EXPECT_EQ(rows("stbyDCFailureEvent"), c.followUp) << c.difficulty;
        EXPECT_EQ(power, 1);
        EXPECT_EQ(radio, (std::vector<std::string>{"uhf:elect warn"}));
        EXPECT_NEAR(globals::astroStressFactor, 1.02, 1e-12);
    }
    // The follow-up on "Difficult" leaves the standby battery at 9 V.
    runTo(1300);
    EXPECT_DOUBLE_EQ(globals::stbyBattVolts, 9);
}

// The stress factor starts at 1 and a failure adds its own share. The last five handlers add
// nothing but still have to log their line, and that line must be the only one.
TEST_F(Failures, StressRaisedByEachFailure) {
    struct Case {
        void (*handler)();
        double stress;
        const char* log;
    } cases[] = {
        {ev::isolatedDCFailureEvent, 0.01, "Isolated DC Battery Failure"},
        {ev::stbyDCFailureEvent, 0.02, "Standby DC Battery Failure"},
        {ev::mainACInverterFailureEvent, 0.02, "ASCS AC Inverter Failure"},
        {ev::stbyACInverterFailureEvent, 0.02, "Standby AC Inverter Failure"},
        {ev::fansACInverterFailureEvent, 0.02, "Fans AC Inverter Failure"},
        {ev::o2RegulationFailureEvent, 0.01, "Oxygen Regulation Failure"},
        {ev::cabinPressureFailureEvent, 0.01, "Cabin Leak Failure"},
        {ev::telemetryFailureEvent, 0, "Telemetry Failure"},
        {ev::sysAFailureEvent, 0, "System A Thruster Failure"},
        {ev::sysBFailureEvent, 0, "System B Thruster Failure"},
        {ev::ascsFailureEvent, 0, "ASCS Failure"},
        {ev::programmerFailureEvent, 0, "Programmer Failure"},
    };
    for (const auto& c : cases) {
        SetUp();
        c.handler();
        EXPECT_NEAR(globals::astroStressFactor, 1 + c.stress, 1e-12) << c.log;
        EXPECT_EQ(logged, (std::vector<std::string>{c.log}));
    }
}

TEST_F(Failures, StatusesSetToNoGo) {
    // The programmer's failure works on a row that is already in the table: the retro sequence
    // keeps its time of 16316 and only its status turns to "nogo".
    ev::appendEvent(16316, "retroSeq", "go");
    ev::programmerFailureEvent();
    EXPECT_EQ(rows("retroSeq"), (std::vector<std::string>{"16316/nogo"}));
    ev::o2RegulationFailureEvent();
    EXPECT_DOUBLE_EQ(globals::o2Rate, 20);
    ev::ascsFailureEvent();
    EXPECT_EQ(globals::ascsStatus, "nogo");
    ev::telemetryFailureEvent();
    EXPECT_EQ(globals::telemetryStatus, "nogo");
}

TEST_F(Failures, BoosterProgramFailuresWarnAtOnce) {
    // Booster failures act only while there is thrust to steer, so without this line both handlers
    // would leave everything unchanged.
    traj::boosterThrust = 1371003;
    traj::altitude = 12000;
    globals::currTime = 45;
    // Something waiting in the queue shows the order of the calls: the queue is cleared first and
    // the warning comes after it. The fixture notes "clear" as an entry of its own, which is why
    // the waiting phrase is still in the list.
    radio.push_back("waiting phrase");
    // The flight-path warning is given even with voice warnings off, unlike the warning of the
    // single-engine failure below.
    globals::enableWarnings = false;
    ev::boosterPitchProgramFailureEvent();
    EXPECT_DOUBLE_EQ(att::pitchRate, -2);
    EXPECT_EQ(globals::boosterPitchProgramFailureTime, 45);
    EXPECT_DOUBLE_EQ(reportMethods::boosterPitchFailurePitchRate, -2);
    EXPECT_DOUBLE_EQ(reportMethods::boosterPitchFailureAltitude, 12000);
    EXPECT_EQ(radio, (std::vector<std::string>{"waiting phrase", "clear", "UHF:flightpathWarn"}));
    ev::boosterRollProgramFailureEvent();
    EXPECT_DOUBLE_EQ(att::rollRate, -4);
    EXPECT_DOUBLE_EQ(reportMethods::boosterRollFailureRollRate, -4);
}

// The pitch failure's angle follows the booster while the failure's rate turns it, and stays as
// it was once that rate stops (past the pitch-over limit, or at the engine's cut-off).
TEST_F(Failures, ThePitchFailureKeepsTheAngleItTurnedTheBoosterTo) {
    traj::boosterThrust = 1371003;
    // The angle is followed during the powered climb, so the phase is set before the failure
    // strikes.
    traj::trajectoryState = globals::FlightPhase::ascent;
    att::pitch = 52.2;
    ev::boosterPitchProgramFailureEvent();
    EXPECT_DOUBLE_EQ(reportMethods::boosterPitchFailurePitch, 52.2);
    att::pitch = -80.05;
    ev::followBoosterPitchFailure();
    EXPECT_DOUBLE_EQ(reportMethods::boosterPitchFailurePitch, -80.05);
    // A rate of zero means the failure no longer turns the booster. The new pitch of 0 must then
    // be ignored and the last angle of -80.05 kept for the report.
    att::pitchRate = 0;
    att::pitch = 0;
    ev::followBoosterPitchFailure();
    EXPECT_DOUBLE_EQ(reportMethods::boosterPitchFailurePitch, -80.05);
}

TEST_F(Failures, SingleEngineFailure) {
    // Sub-orbital: no flame hidden; voice warnings off leave the queue alone.
    globals::SimulatorMode = "Sub-Orbital";
    globals::enableWarnings = false;
    traj::boosterThrust = 346961;
    // Both flames are lit first, or a flame that was hidden from the start would look like the
    // work of the failure.
    parts[14].visible = parts[40].visible = true;
    traj::altitude = 30000;
    globals::currTime = 80;
    ev::singleEngineBoosterFailureEvent();
    EXPECT_EQ(traj::boosterEngineStatus, "nogo");
    EXPECT_TRUE(parts[14].visible && parts[40].visible);
    EXPECT_TRUE(radio.empty());
    EXPECT_EQ(globals::singleEngineBoosterFailureTime, 80);
    EXPECT_DOUBLE_EQ(reportMethods::singleEngineBoosterFailureAltitude, 30000);

    // Orbital: exactly one of the two flames goes out.
    int hidden14 = 0;
    // The flame that goes out is drawn at random. Twenty seeds, counted in hidden14, have to give
    // a result strictly between 0 and 20, which shows that either flame can be the one.
    for (int seed = 1; seed <= 20; ++seed) {
        SetUp();
        // Seeded in each round, so the draw is the same on every run of the test and a failure can
        // be repeated.
        zenora::random().seed(static_cast<std::uint64_t>(seed));
        traj::boosterThrust = 1371003;
        parts[14].visible = parts[40].visible = true;
        ev::singleEngineBoosterFailureEvent();
        EXPECT_NE(parts[14].visible, parts[40].visible);
        hidden14 += parts[14].visible ? 0 : 1;
        EXPECT_EQ(radio, (std::vector<std::string>{"clear", "UHF:insufficientThrustWarn"}));
    }
    EXPECT_GT(hidden14, 0);
    EXPECT_LT(hidden14, 20);
}

// A booster failure whose time comes after its booster's cut-off finds nothing to fail: it
// changes nothing, says nothing and leaves nothing for the report. The Atlas's guidance still
// steers the sustainer after the booster engines have gone.
TEST_F(Failures, BoosterFailuresAfterTheCutOffFindNothingToFail) {
    // A row strikes when the engine its failure needs is still burning. The pitch and roll
    // failures can act on the sustainer alone, as in the rows with 258000 N, while the
    // single-engine failure needs booster thrust and finds none in any row.
    struct Case {
        const char* mode;
        double boosterN;
        double sustainerN;
        void (*handler)();
        const char* log;
        bool strikes;
    } cases[] = {
        {"Sub-Orbital", 0, 0, ev::boosterPitchProgramFailureEvent, "Excessive Booster Pitch Rate", false},
        {"Sub-Orbital", 0, 0, ev::boosterRollProgramFailureEvent, "Excessive Booster Roll Rate", false},
        {"Sub-Orbital", 0, 0, ev::singleEngineBoosterFailureEvent, "Single Booster Engine Failure", false},
        {"Orbital", 0, 258000, ev::boosterPitchProgramFailureEvent, "Excessive Booster Pitch Rate", true},
        {"Orbital", 0, 258000, ev::boosterRollProgramFailureEvent, "Excessive Booster Roll Rate", true},
        {"Orbital", 0, 258000, ev::singleEngineBoosterFailureEvent, "Single Booster Engine Failure", false},
        {"Orbital", 0, 0, ev::boosterPitchProgramFailureEvent, "Excessive Booster Pitch Rate", false},
        {"Orbital", 0, 0, ev::boosterRollProgramFailureEvent, "Excessive Booster Roll Rate", false},
        {"Orbital", 0, 0, ev::singleEngineBoosterFailureEvent, "Single Booster Engine Failure", false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The checks below are the same for all cases; the trace adds mode, failure and thrusts to
        // a message, which tells which row failed.
        SCOPED_TRACE(std::string(c.mode) + " " + c.log + " booster " + std::to_string(c.boosterN) + " N, sustainer " +
                     std::to_string(c.sustainerN) + " N");
        globals::SimulatorMode = c.mode;
        traj::boosterThrust = c.boosterN;
        traj::sustainerThrust = c.sustainerN;
        traj::boosterEngineStatus = "go";
        traj::altitude = 180000;
        globals::currTime = 400;
        // Neither rate is 0 or a value the failures set (-2 for pitch, -4 for roll), so a handler
        // that wrote to them would be noticed.
        att::pitchRate = 1.5;
        att::rollRate = 0.5;
        parts[14].visible = parts[40].visible = true;
        c.handler();
        // For a failure that strikes, the log line is enough here; its effects have their own
        // tests above. The checks after this block describe a failure that did nothing at all.
        if (c.strikes) {
            EXPECT_EQ(logged, (std::vector<std::string>{c.log}));
            continue;
        }
        EXPECT_TRUE(logged.empty());
        EXPECT_TRUE(radio.empty());
        EXPECT_DOUBLE_EQ(att::pitchRate, 1.5);
        EXPECT_DOUBLE_EQ(att::rollRate, 0.5);
        EXPECT_EQ(traj::boosterEngineStatus, "go");
        EXPECT_TRUE(parts[14].visible && parts[40].visible);
        EXPECT_DOUBLE_EQ(globals::astroStressFactor, 1);
        // These times have no value until their failure happens, and marked() tells the two apart.
        // Together with the flags and the report's altitudes they show that nothing is left to be
        // reported.
        EXPECT_FALSE(globals::marked(globals::boosterPitchProgramFailureTime));
        EXPECT_FALSE(globals::marked(globals::boosterRollProgramFailureTime));
        EXPECT_FALSE(globals::marked(globals::singleEngineBoosterFailureTime));
        EXPECT_FALSE(globals::boosterPitchProgramFailureHappened || globals::boosterRollProgramFailureHappened ||
                     globals::singleEngineBoosterFailureHappened);
        EXPECT_DOUBLE_EQ(reportMethods::boosterPitchFailureAltitude, 0);
        EXPECT_DOUBLE_EQ(reportMethods::boosterRollFailureAltitude, 0);
        EXPECT_DOUBLE_EQ(reportMethods::singleEngineBoosterFailureAltitude, 0);
    }
}

}  // namespace
