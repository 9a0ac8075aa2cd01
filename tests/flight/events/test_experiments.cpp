// The countdown and experiments files, the cancellation at the retro sequence, the test scores,
// the tracking experiments and the blood-pressure measurement.

#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "sim/flight/events/data_files.hpp"
#include "tests/flight/events/events_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Puts a program folder of its own under each test, laid out the way the loaders look for it, so a
// test can write a small XML file and then load it by its bare name through the real lookup.
class DataFileTest : public EventsTest {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the base one has to be called here;
        // without it these tests would run on whatever the global state held before.
        EventsTest::SetUp();
        std::filesystem::create_directories(folder.path() / "Zenora! Data" / "xml");
        // The loaders get a name such as "count.xml" and no path. This call makes that name lead
        // to the files that write() puts into the temporary folder.
        zenora::setProgramFolder(folder.path());
    }
    void write(const std::string& name, const std::string& text) {
        testing_support::writeText(folder.path() / "Zenora! Data" / "xml" / name, text);
    }
    // The message lines of a loader's failure, joined by '/'.
    template <class Load>
    std::string failure(Load load) {
        // Only DataFileError is turned into text. Another exception type passes through and fails
        // the test, and a load that succeeds gives "no failure", which then shows up as a mismatch
        // against the expected message.
        try {
            load();
        } catch (const ev::DataFileError& e) {
            std::string joined;
            // The separator is left out while nothing has been joined yet, so the lines "A" and
            // "B" give "A/B" with no slash in front.
            for (const auto& line : e.lines()) joined += (joined.empty() ? "" : "/") + line;
            return joined;
        }
        return "no failure";
    }
    // Entry 0 of the event table holds no event, so the names are taken from entry 1 on. The
    // vector must therefore hold at least that one entry, or begin() + 1 would lie past its end.
    std::vector<std::string> names() const {
        return std::vector<std::string>(globals::eventName.begin() + 1, globals::eventName.end());
    }
    testing_support::TempFolder folder;
};

// The closing line of a failure over a missing item. A missing or malformed file closes with the
// short "Please re-install Zenora!" instead, so the two endings can't be swapped in the
// expectations.
const std::string kReinstall =
    "Please re-install Zenora!, making sure the Zenora! Data folder is in the same folder as Zenora!.";

TEST_F(DataFileTest, CountdownFileAppendsItsRowsBehindTheTable) {
    // Tags and attributes are spelled in mixed case on purpose (TIME, time, Time; event, Event):
    // the loader has to match them whatever their case, while the values keep the case they have
    // in the file.
    write("count.xml",
          "<?xml version=\"1.0\"?><COUNTDOWN><CountStartTime TIME=\"-900\"/>"
          "<event name=\"countStartStatus\" time=\"-895\" status=\"go\"/>"
          "<Event Name=\"count2MinStatus\" Time=\"-120\" Status=\"nogo\"/></COUNTDOWN>");
    // A row is in the table before the load, so the expected order shows that the file's rows go
    // behind it and replace nothing: one row here plus two from the file gives the count of 3.
    ev::appendEvent(7, "beco", "go");
    startupCode::initCountdownEvents("count.xml");
    EXPECT_EQ(startupCode::countStartTime, -900);
    EXPECT_EQ(names(), (std::vector<std::string>{"beco", "countStartStatus", "count2MinStatus"}));
    EXPECT_EQ(rows("count2MinStatus"), (std::vector<std::string>{"-120/nogo"}));
    EXPECT_EQ(globals::eventCount, 3);
}

TEST_F(DataFileTest, CountdownFileWithNetworkingOnGivesOnlyTheStartTime) {
    // The event element has no attributes and would count as a missing item if it were read. The
    // load passing without an exception shows that with networking on the events are skipped, not
    // merely left out of the table.
    write("count.xml", "<countdown><countStartTime time=\"-600\"/><event/></countdown>");
    globals::enableNetworking = true;
    ev::appendEvent(7, "beco", "go");
    // Puts the count out of step with the table, which holds one row. The 1 expected after the
    // load shows that the loader brings the count back in line even when it adds no events.
    globals::eventCount = 0;
    startupCode::initCountdownEvents("count.xml");
    // The flag is a global and outlives this test object, so it is switched back as soon as the
    // load is done.
    globals::enableNetworking = false;
    EXPECT_EQ(startupCode::countStartTime, -600);
    EXPECT_EQ(globals::eventCount, 1);
}

TEST_F(DataFileTest, CountdownFileFailures) {
    // The start-time element isn't closed, so the closing tag doesn't match and the parser rejects
    // the file. That is a different failure from the two files below, which are well formed but
    // lack an item.
    write("broken.xml", "<countdown><countStartTime time=\"-600\"></countdown>");
    write("noStart.xml", "<countdown><event name=\"a\" time=\"1\" status=\"go\"/></countdown>");
    // Event "a" is complete and "b" has no status, so the failure comes with one row already
    // appended.
    write("noStatus.xml",
          "<countdown><countStartTime time=\"-600\"/><event name=\"a\" time=\"1\" status=\"go\"/>"
          "<event name=\"b\" time=\"2\"/></countdown>");
    const std::string missing = "initCountdownEvents: Missing file:gone.xml./Simulation will not run./"
                                "Please re-install Zenora!";
    EXPECT_EQ(failure([] { startupCode::initCountdownEvents("gone.xml"); }), missing);
    // The message repeats the name just as the caller gave it, path parts included. No count.xml
    // is written in this test, so the file is missing however the path is resolved.
    EXPECT_EQ(failure([] { startupCode::initCountdownEvents("../xml/count.xml"); }),
              "initCountdownEvents: Missing file:../xml/count.xml./Simulation will not run./"
              "Please re-install Zenora!");
    // This loader's message says "XML2 error" and the one of initExperiments says "XML error". The
    // texts are compared word for word, so the difference has to be kept.
    EXPECT_EQ(failure([] { startupCode::initCountdownEvents("broken.xml"); }),
              "initCountdownEvents: Zenora! found an XML2 error in a file: broken.xml./Simulation will not run./"
              "Please re-install Zenora!");
    EXPECT_EQ(failure([] { startupCode::initCountdownEvents("noStart.xml"); }),
              "initCountdownEvents: Zenora! is missing a needed item./" + kReinstall);
    EXPECT_EQ(failure([] { startupCode::initCountdownEvents("noStatus.xml"); }),
              "initCountdownEvents: Zenora! is missing a needed item./" + kReinstall);
    // The rows read before the failure stay.
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
}

TEST_F(DataFileTest, ExperimentsFileAppendsInItsFixedOrder) {
    // The file lists the booster first and the drift test last, to show that its order doesn't
    // decide the order of the rows. It also has a second fbw element, of which nothing may be
    // taken over, and a third pass in capitals, which has to count like the others.
    write("exp.xml",
          "<experiments>"
          "<booster startTime=\"300\" duration=\"120\" minTrackTime=\"30\"/>"
          "<beacon><pass startTime=\"7000\" duration=\"300\"/><pass startTime=\"9000\" duration=\"200\"/>"
          "<PASS startTime=\"12000\" duration=\"100\"/></beacon>"
          "<blood minReports=\"2\"/>"
          "<fbw startTime=\"1500\" ignoreDelay=\"10\" duration=\"60\" tolerance=\"5\" pitch=\"-34\" yaw=\"0\" roll=\"0\"/>"
          "<fbw startTime=\"9999\" ignoreDelay=\"1\" duration=\"1\" tolerance=\"1\" pitch=\"1\" yaw=\"1\" roll=\"1\"/>"
          "<drift startTime=\"6600\" ignoreDelay=\"120\" duration=\"300\" tolerance=\"4.5\" pitch=\"0\" yaw=\"0\" "
          "roll=\"0\"/>"
          "</experiments>");
    ex::attitudeTestUpdate(true);
    ex::initExperiments("exp.xml");
    EXPECT_EQ(names(), (std::vector<std::string>{
                           "startfbwTest", "startdriftTest", "startBeaconTrackingExperiment",
                           "stopBeaconTrackingExperiment", "startBeaconTrackingExperiment",
                           "stopBeaconTrackingExperiment", "startBeaconTrackingExperiment",
                           "stopBeaconTrackingExperiment", "startBoosterTrackingExperiment",
                           "stopBoosterTrackingExperiment"}));
    EXPECT_EQ(rows("startfbwTest"), (std::vector<std::string>{"1500/go"}));
    // A stop row's time is the start plus the duration: 7000 + 300 = 7300, 9000 + 200 = 9200 and
    // 12000 + 100 = 12100. The booster's stop follows the same rule with 300 + 120 = 420.
    EXPECT_EQ(rows("stopBeaconTrackingExperiment"),
              (std::vector<std::string>{"7300/go", "9200/go", "12100/go"}));
    EXPECT_EQ(rows("stopBoosterTrackingExperiment"), (std::vector<std::string>{"420/go"}));
    // These are the values of the first fbw element. Had the second one been read as well, the
    // delay and the duration would both be 1.
    EXPECT_EQ(ex::fbwTestDelay, 10);
    EXPECT_EQ(ex::fbwTestDuration, 60);
    EXPECT_DOUBLE_EQ(ex::fbwTestPitchTarget, -34);
    EXPECT_DOUBLE_EQ(ex::driftTestTolerance, 4.5);
    EXPECT_EQ(ex::bloodPressMinReports, 2);
    EXPECT_EQ(ex::boosterMinTrackTime, 30);
    EXPECT_EQ(globals::objTrackingTimes.size(), 54u);
    EXPECT_EQ(ex::attTestPitch.size(), 1u);
    // Two attitude tests with a start row alone, three beacon passes with two rows each and the
    // booster's two rows: 2 + 6 + 2 = 10. The attitude tests get no stop row in the table.
    EXPECT_EQ(globals::eventCount, 10);
}

TEST_F(DataFileTest, ExperimentsFileFailures) {
    write("empty.xml", "<experiments/>");
    write("strayChild.xml",
          "<experiments><beacon><pass startTime=\"1\" duration=\"2\"/><note/></beacon></experiments>");
    write("driftNoRoll.xml",
          "<experiments><drift startTime=\"1\" ignoreDelay=\"1\" duration=\"1\" tolerance=\"1\" pitch=\"0\" "
          "yaw=\"0\"/></experiments>");
    write("bad.xml", "<experiments><fbw></experiments>");
    // A marker value: a file without experiments isn't a failure, and settings it doesn't mention
    // have to stay as they were, so the 77 must survive the load.
    ex::mpTestDelay = 77;
    ex::initExperiments("empty.xml");
    EXPECT_EQ(globals::eventCount, 0);
    EXPECT_EQ(ex::mpTestDelay, 77);

    const std::string missingItem = "initExperiments: Zenora! is missing a needed item./" + kReinstall;
    EXPECT_EQ(failure([] { ex::initExperiments("strayChild.xml"); }), missingItem);
    EXPECT_EQ(failure([] { ex::initExperiments("driftNoRoll.xml"); }), missingItem);
    EXPECT_EQ(failure([] { ex::initExperiments("bad.xml"); }),
              "initExperiments: Zenora! found an XML error in a file: bad.xml./Simulation will not run./"
              "Please re-install Zenora!");
    EXPECT_EQ(failure([] { ex::initExperiments("none.xml"); }),
              "initExperiments: Missing file:none.xml./Simulation will not run./Please re-install Zenora!");
    // The pass read before the stray child stays in the table.
    EXPECT_EQ(rows("startBeaconTrackingExperiment"), (std::vector<std::string>{"1/go"}));
}

using Experiments = EventsTest;

// Cancelling depends on how far an experiment has come. At second 360 the booster tracking is
// running, the MP test's start lies behind and the beacon passes and the fbw test are still ahead,
// so one call to disableExperiments meets all three situations.
TEST_F(Experiments, RetroSequenceCancelsWhatHasNotStarted) {
    ev::appendEvent(300, "startBoosterTrackingExperiment", "go");
    ev::appendEvent(420, "stopBoosterTrackingExperiment", "go");
    ev::appendEvent(7000, "startBeaconTrackingExperiment", "go");
    ev::appendEvent(7300, "stopBeaconTrackingExperiment", "go");
    ev::appendEvent(9000, "startBeaconTrackingExperiment", "go");
    ev::appendEvent(9300, "stopBeaconTrackingExperiment", "go");
    ev::appendEvent(8000, "startfbwTest", "go");
    // Appended last but due before most of the other rows: the rows run by their time, not by
    // their place in the table.
    ev::appendEvent(350, "startmpTest", "go");
    globals::beaconTime = 100;
    // One second before the first row, so that runTo still steps through second 300 and starts the
    // tracking.
    globals::currTime = 299;
    runTo(360);  // booster tracking runs; the MP test has run
    ASSERT_TRUE(ex::boosterTrackingOn);
    ex::disableExperiments();
    // The stop of a running experiment has to keep its time, or nothing would end the scan. Rows
    // that are still ahead aren't removed; they get the time -10000, which the clock has long
    // passed, so they don't come due.
    EXPECT_EQ(rows("stopBoosterTrackingExperiment"), (std::vector<std::string>{"420/go"}));
    EXPECT_EQ(rows("startBeaconTrackingExperiment"), (std::vector<std::string>{"-10000/go", "-10000/go"}));
    EXPECT_EQ(rows("stopBeaconTrackingExperiment"), (std::vector<std::string>{"-10000/go", "-10000/go"}));
    EXPECT_EQ(rows("startfbwTest"), (std::vector<std::string>{"-10000/go"}));
    EXPECT_EQ(rows("startmpTest"), (std::vector<std::string>{"350/go"}));
    // Running on to the kept stop row shows that it still works after the cancellation and isn't
    // just left in the table.
    runTo(420);
    EXPECT_FALSE(ex::boosterTrackingOn);
    EXPECT_EQ(logged.back(), "Booster Tracking Stop");
}

// All beacon passes share the same two event names, so start and stop must be matched pass by
// pass. At 7100 the first pass is running and keeps its stop at 7300, while the second one's stop
// is cancelled.
TEST_F(Experiments, ARunningBeaconPassKeepsItsStop) {
    globals::beaconTime = 100;
    ev::appendEvent(7000, "startBeaconTrackingExperiment", "go");
    ev::appendEvent(7300, "stopBeaconTrackingExperiment", "go");
    ev::appendEvent(9000, "startBeaconTrackingExperiment", "go");
    ev::appendEvent(9300, "stopBeaconTrackingExperiment", "go");
    globals::currTime = 6999;
    runTo(7100);
    ex::disableExperiments();
    EXPECT_EQ(rows("stopBeaconTrackingExperiment"), (std::vector<std::string>{"7300/go", "-10000/go"}));
}

// The test starts at 1000, ignores 10 seconds and scores the next 60, so it ends at 1070. The
// large pitch error is given in the ignored seconds only and must not reach the maxima.
TEST_F(Experiments, ScoredTestSamplesAndDeviations) {
    ex::fbwTestDelay = 10;
    ex::fbwTestDuration = 60;
    ex::fbwTestPitchTarget = -34;
    globals::currTime = 999;
    // Spelled "startFBWTest" here and "startfbwTest" in the rows made from the file: event names
    // are matched without regard to case.
    ev::appendEvent(1000, "startFBWTest", "go");
    globals::attitudeControlSysAMode = globals::AttitudeMode::fbw;
    att::pitch = -20;  // 14 off during the ignored seconds 1000..1009
    runTo(1009);
    att::pitch = -30;
    // With a target of 0, a yaw of 359 counts as 1 degree off, since the deviation is measured the
    // short way round. The pitch of -30 is 4 off its target of -34.
    att::yaw = 359;
    att::roll = 2;
    runTo(1070);
    EXPECT_FALSE(ex::attTestOn);
    EXPECT_TRUE(ex::attTestType.empty());
    EXPECT_DOUBLE_EQ(reportMethods::fbwTestMaxPitch, 4);
    EXPECT_DOUBLE_EQ(reportMethods::fbwTestMaxYaw, 1);
    EXPECT_DOUBLE_EQ(reportMethods::fbwTestMaxRoll, 2);
    EXPECT_EQ(reportMethods::fbwTestCorrectModePct, 100);
    // The end of the test empties its type but leaves the samples in place.
    EXPECT_EQ(ex::attTestPitch.size(), 71u);
    EXPECT_EQ(logged, (std::vector<std::string>{"FBW Check Start", "fbw Test End"}));
    EXPECT_EQ(radio, (std::vector<std::string>{"uhf:fbw check", "uhf:end check"}));
}

// The share is cut to a whole percent, not rounded: 2 of 3 gives 66. The case of 29 in 100 guards
// the arithmetic, because 0.29 * 100 in doubles comes out just below 29 and would be cut to 28.
TEST_F(Experiments, ModeShareIsWholePercent) {
    struct Case {
        int inMode, total, pct;
        const char* type;
        const char* aMode;
        const char* bMode;
    } cases[] = {
        {29, 100, 29, "FBW", "FBW", ""},
        {2, 3, 66, "MP", "", "MP"},
        {1, 1, 100, "RSCS", "", "RSCS-Rate Control"},
        {0, 5, 0, "FBW", "FBW", "RSCS-Rate Control"},
    };
    for (const auto& c : cases) {
        SetUp();
        // The share is taken over all collected samples, so those of the case before would change
        // the total.
        ex::clearSamples();
        for (int k = 0; k < c.total; ++k) {
            using globals::AttitudeMode;
            const auto mode = [](const char* text) { return globals::wordNamed<AttitudeMode>(text).value(); };
            // The first inMode samples carry the mode under test. The rest have rate damping on
            // system A and nothing on system B, which counts for none of the three tests.
            globals::attitudeControlSysAMode = k < c.inMode ? mode(c.aMode) : AttitudeMode::ascsRateDamping;
            globals::attitudeControlSysBMode = k < c.inMode ? mode(c.bMode) : AttitudeMode::none;
            ex::attitudeTestUpdate(true);
        }
        ex::attitudeTestEvaluate(c.type);
        const int pct = std::string(c.type) == "FBW"  ? reportMethods::fbwTestCorrectModePct
                        : std::string(c.type) == "MP" ? reportMethods::mpTestCorrectModePct
                                                      : reportMethods::rscsTestCorrectModePct;
        EXPECT_EQ(pct, c.inMode == 0 && c.total == 5 ? 0 : c.pct) << c.type << " " << c.inMode;
    }
}

TEST_F(Experiments, DriftRecoveryTime) {
    ex::driftTestTolerance = 5;
    ex::clearSamples();
    att::roll = 0;
    // Samples 1 to 30 are 26 degrees off in pitch; from sample 31 on pitch is 1 off and yaw 2 off,
    // inside the tolerance of 5. The last of the 120 samples belongs to the second before the
    // evaluation at 5120, so sample 31 falls on 5120 - 120 + 30 = 5030.
    for (int k = 1; k <= 120; ++k) {
        att::pitch = k < 31 ? -60 : -33;
        att::yaw = 358;
        ex::attitudeTestUpdate(true);
    }
    // A marker: when the capsule does come back, the evaluation gives the time alone and must
    // leave the maxima as they are.
    reportMethods::driftTestMaxPitch = 7;
    globals::currTime = 5120;
    ex::attitudeTestEvaluate("drift");
    EXPECT_EQ(reportMethods::driftTestTime, 5030);
    EXPECT_DOUBLE_EQ(reportMethods::driftTestMaxPitch, 7);

    // Never back: the maxima are written, yaw measured the short way round.
    ex::clearSamples();
    att::pitch = -34;
    // 354 and 6 lie on either side of 0, each 6 degrees off and so outside the tolerance of 5. The
    // maximum has to be 6, not 354.
    att::yaw = 354;
    ex::attitudeTestUpdate(true);
    att::yaw = 6;
    ex::attitudeTestUpdate(true);
    ex::attitudeTestEvaluate("Drift");
    // The first evaluation had set this time to 5030, so the second one must actively clear it
    // when no recovery is found.
    EXPECT_FALSE(globals::marked(reportMethods::driftTestTime));
    EXPECT_DOUBLE_EQ(reportMethods::driftTestMaxYaw, 6);
    EXPECT_DOUBLE_EQ(reportMethods::driftTestMaxPitch, 0);
}

// The capsule drifts in seconds 100 to 104 and the recovery is sampled from 105 until the
// evaluation at 115. The type "drift" and the initial pitch of 40 are already there once second
// 105 has run.
TEST_F(Experiments, DriftTestTakesTheSamplesOfTheRecoveryOnly) {
    ex::driftTestDelay = 5;
    ex::driftTestDuration = 10;
    ex::driftTestTolerance = 5;
    globals::currTime = 99;
    ev::appendEvent(100, "startDriftTest", "go");
    att::pitch = 40;
    runTo(105);
    EXPECT_EQ(ex::attTestType, "drift");
    EXPECT_DOUBLE_EQ(reportMethods::driftInitialPitch, 40);
    att::pitch = -34;
    att::yaw = 0;
    runTo(115);
    // The first recovery sample (second 105) still had the drifted attitude.
    EXPECT_EQ(reportMethods::driftTestTime, 106);
}

// The tested orbits land in the entry for the orbit minus one, held within 0 to 3: orbit 0 shares
// entry 0 with orbit 1, and orbit 7 goes to entry 3.
TEST_F(Experiments, BeaconPassesFillTheirOrbitsEntries) {
    struct Case {
        int orbit;
        std::size_t entry;
    } cases[] = {{2, 1}, {3, 2}, {1, 0}, {7, 3}, {0, 0}};
    for (const auto& c : cases) {
        SetUp();
        globals::beaconTime = 50;
        globals::objTrackingTimes.assign(54, 0);
        ev::startBeaconTrackingExperiment();
        ASSERT_TRUE(ex::BeaconTrackingOn);
        // Stands in for the seconds the scan would count for the beacon in slot 33. It is set
        // while the pass is on; the stop must move it to the orbit's entry and zero the slot, so
        // that the next pass counts from nothing.
        globals::objTrackingTimes[33] = 42;
        traj::orbitalPasses = c.orbit;
        ev::stopBeaconTrackingExperiment();
        EXPECT_EQ(globals::beaconTrackingTimes[c.entry], 42) << "orbit " << c.orbit;
        EXPECT_EQ(globals::objTrackingTimes[33], 0);
        EXPECT_FALSE(ex::BeaconTrackingOn);
    }
}

TEST_F(Experiments, TrackingWithoutItsSubject) {
    // Before the beacon is out a pass does nothing at either end.
    ev::startBeaconTrackingExperiment();
    ev::stopBeaconTrackingExperiment();
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(logged.empty());
    // A stop without a scan says nothing.
    ev::stopBoosterTrackingExperiment();
    EXPECT_TRUE(radio.empty());
    // A booster start scans slot 15 in a sub-orbital flight.
    globals::SimulatorMode = "Sub-Orbital";
    ev::startBoosterTrackingExperiment();
    EXPECT_EQ(tasks, (std::vector<std::string>{"scan 15"}));
    EXPECT_EQ(radio, (std::vector<std::string>{"uhf:boosterTrackStart"}));
}

TEST_F(Experiments, BloodPressureReading) {
    globals::astroBloodPressSystole = 128.9;
    globals::astroBloodPressDiastole = 84.9;
    ex::bloodTimer = 30;
    globals::currTime = 1000;
    // 30 seconds in steps of 0.002 are 15000 steps. The bound on the step count ends the loop even
    // if the timer fails to run out.
    for (int step = 0; step < 15000 && ex::bloodTimer > 0; ++step) {
        globals::currTime = 1000 + static_cast<int>(step * 0.002);
        ex::bloodPressureUpdate(0.002);
    }
    // Entry 0 is the 0 the lists start with, so a single reading makes two entries. The last
    // second covers about 500 steps, yet it may give only one reading and one call.
    ASSERT_EQ(ex::bloodPressReportSys.size(), 2u);
    // Both pressures are cut to whole numbers, 128.9 to 128 and 84.9 to 84. The time of 1029 shows
    // that the reading comes when the last of the 30 seconds begins.
    EXPECT_EQ(ex::bloodPressReportSys[1], 128);
    EXPECT_EQ(ex::bloodPressReportDia[1], 84);
    EXPECT_EQ(ex::bloodPressReportTime[1], 1029);
    EXPECT_EQ(radio, (std::vector<std::string>{"UHF:blood Press"}));
    EXPECT_EQ(power, 1);

    // No station: the count stops at 0 and nothing is read; a station coming into range before
    // the next start finds nothing to read.
    SetUp();
    inRange = 0;
    ex::bloodTimer = 2;
    // The step is longer than the time left, 2 - 2.5 = -0.5, and the timer has to stop at exactly
    // 0.
    ex::bloodPressureUpdate(2.5);
    EXPECT_EQ(ex::bloodTimer, 0.0);
    inRange = 1;
    ex::bloodPressureUpdate(0.1);
    EXPECT_EQ(ex::bloodPressReportSys.size(), 1u);

    // A station arriving while the last second runs takes the reading then.
    SetUp();
    inRange = 0;
    ex::bloodTimer = 1.5;
    // Leaves 0.5 seconds on the timer with no station in range. The reading isn't tied to the step
    // in which the last second begins, so the station found by the next step still gets it.
    ex::bloodPressureUpdate(1.0);
    inRange = 2;
    ex::bloodPressureUpdate(0.1);
    EXPECT_EQ(ex::bloodPressReportSys.size(), 2u);
}

}  // namespace

namespace {

using ModuleReset = EventsTest;

TEST_F(ModuleReset, ResetsGiveTheStartValues) {
    ev::capsuleSank = true;
    ev::ascs05gRefusalStressed = true;
    ex::boosterTrackingOn = true;
    ex::bloodTimer = 12;
    ex::bloodPressReportSys.push_back(120);
    ex::bloodPressReportDia.push_back(80);
    ex::bloodPressReportTime.push_back(1000);
    reportMethods::fbwTestMaxYaw = 3;
    reportMethods::driftTestSysAMode = "FBW";
    reportMethods::singleEngineBoosterFailureAltitude = 9000;

    // The state under test is spread over three modules, so it takes all three calls to bring back
    // the start values.
    ev::resetFlightState();
    ex::initBloodPressure();
    reportMethods::resetReportValues();

    EXPECT_FALSE(ev::capsuleSank);
    EXPECT_FALSE(ev::ascs05gRefusalStressed);
    EXPECT_FALSE(ex::boosterTrackingOn);
    EXPECT_DOUBLE_EQ(ex::bloodTimer, 0);
    // The lists go back to a single 0 and not to empty, because readings are expected from index 1
    // on.
    EXPECT_EQ(ex::bloodPressReportSys, std::vector<int>{0});
    EXPECT_EQ(ex::bloodPressReportDia, std::vector<int>{0});
    EXPECT_EQ(ex::bloodPressReportTime, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(reportMethods::fbwTestMaxYaw, 0);
    EXPECT_TRUE(reportMethods::driftTestSysAMode.empty());
    EXPECT_DOUBLE_EQ(reportMethods::singleEngineBoosterFailureAltitude, 0);
}

TEST_F(ModuleReset, BeaconFlashSlowsTheBeaconAndStartsTheFlasher) {
    ev::startBeaconFlash();
    EXPECT_DOUBLE_EQ(parts[33].velZ, -0.01);
    EXPECT_EQ(tasks, (std::vector<std::string>{"beaconFlash"}));
}

}  // namespace
