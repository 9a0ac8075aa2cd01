#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/loop/tasks/retrofire.hpp"
#include "sim/recording/recorder.hpp"
#include "tests/loop/fixture.hpp"

namespace {

// A task that reports each call to the test.
class ProbeTask final : public zenora::TimedTask {
public:
    explicit ProbeTask(std::function<void(double)> onUpdate) : onUpdate_(std::move(onUpdate)) {}
    void update(double dtS) override { onUpdate_(dtS); }

private:
    std::function<void(double)> onUpdate_;
};

class MainLoopTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        loop.stepProbe = [this](std::string_view name) { steps.emplace_back(name); };
    }

    std::vector<std::string> stepsNamed(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& s : steps) {
            if (s == name) out.push_back(s);
        }
        return out;
    }

    zenora::ManualClock clock;
    MainLoopTimer loop{clock};
    std::vector<std::string> steps;
};

TEST_F(MainLoopTest, SubStepRunsItsWorkInOrderAndTheCapsuleDynamicsOnlyAfterSeparation) {
    const std::vector<std::string> common{"checklist", "attitude",  "trajectory", "scene",
                                          "environment", "astronaut", "tasks",      "radio"};
    globals::currTime = 5;
    loop.internalTime = 5.0;
    loop.step(0.002);
    std::vector<std::string> expected = common;
    expected.emplace_back("meters");
    EXPECT_EQ(steps, expected);

    // After separation the dynamics and control laws; the scanners all along a sub-orbital
    // flight, but on an orbital one only in orbit.
    struct Row {
        const char* mode;
        const char* phase;
        bool scanners;
    };
    const Row rows[] = {{"Sub-Orbital", "reentry", true}, {"Orbital", "ascent", false}, {"ORBITAL", "Orbit", true}};
    for (const Row& row : rows) {
        steps.clear();
        globals::sepCapsuleTime = 304;
        globals::SimulatorMode = row.mode;
        trajectoryMethods::trajectoryState = globals::wordNamed<globals::FlightPhase>(row.phase).value();
        loop.step(0.0);
        std::vector<std::string> afterSeparation = common;
        afterSeparation.emplace_back("capsule dynamics");
        if (row.scanners) afterSeparation.emplace_back("scanners");
        afterSeparation.emplace_back("meters");
        EXPECT_EQ(steps, afterSeparation) << row.mode << " " << row.phase;
    }
}

TEST_F(MainLoopTest, TasksRunInTheirSlotOrderWithTheSubStepTime) {
    std::vector<std::string> order;
    std::vector<double> dts;
    auto probe = [&](const char* name) {
        return std::make_unique<ProbeTask>([&order, &dts, name](double dt) {
            order.emplace_back(name);
            dts.push_back(dt);
        });
    };
    globals::clu = probe("clu");
    globals::ppu = probe("ppu");
    globals::gcu = probe("gcu");
    globals::fdu = probe("fdu");
    globals::eu = probe("eu");
    globals::rfu = probe("rfu");
    globals::pu = probe("pu");
    globals::bfu = probe("bfu");
    globals::ltu = probe("ltu");
    globals::bu = probe("bu");
    globals::rac = probe("rac");
    globals::osu = probe("osu");
    loop.step(0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"clu", "ppu", "gcu", "fdu", "eu", "rfu", "pu", "bfu", "ltu", "bu", "rac"}));
    for (double dt : dts) EXPECT_DOUBLE_EQ(dt, 0.01);

    // The object scan runs in the per-second block, once per new mission second.
    order.clear();
    loop.internalTime = 0.995;
    loop.step(0.01);
    EXPECT_EQ(order.back(), "osu");
    EXPECT_EQ(std::count(order.begin(), order.end(), "osu"), 1);
}

// The order inside the task block shows in what the tasks see of each other.
TEST_F(MainLoopTest, RetrofireSeesTheAttitudePermissionOfThePreviousSubStep) {
    globals::SimulatorMode = "Orbital";
    globals::currTime = 1000;
    loop.internalTime = 1000.0;
    globals::retroSeqTime = 990;
    zenora::seq1Panel.squibSwPos = 0;
    zenora::seq1Panel.retroAttSwPos = 0;  // AUTO
    zenora::fusePanel.no1RetroRcktFusePos = 0;
    attitudeMethods::pitch = -34;  // the gyros follow the true attitude
    attitudeMethods::yaw = 0;
    attitudeMethods::roll = 0;
    globals::rfu = std::make_unique<retrofireUpdateClass>();
    globals::rac = std::make_unique<retroAttitudeCheckClass>();
    loop.step(0.002);
    EXPECT_TRUE(currentRetroAttitudeCheck()->attitudeGo);
    EXPECT_FALSE(globals::marked(globals::retro1Time));
    loop.step(0.002);
    EXPECT_EQ(globals::retro1Time, 1000);
}

TEST_F(MainLoopTest, ACanopyTheBarostatsDeployStartsToMoveInTheNextSubStep) {
    linkModel();
    timedTasks::links.drogueDeploy = [] {
        globals::drogueTime = globals::currTime;
        globals::drogueDeployOkay = true;
    };
    parts[17].offset.y = -14;
    globals::currTime = 600;
    loop.internalTime = 600.0;
    trajectoryMethods::altitude = 6000;
    globals::pu = std::make_unique<parachuteUpdateClass>();
    globals::bu = std::make_unique<barostatsUpdateClass>();
    loop.step(0.002);
    EXPECT_EQ(globals::drogueTime, 600);
    EXPECT_FALSE(parts[17].visible);
    loop.step(0.002);
    EXPECT_TRUE(parts[17].visible);
}

TEST_F(MainLoopTest, DueEventsRunFirstInTheirSecondAndBeforeTheSample) {
    globals::enableDataRecording = true;
    globals::eventDataRec = true;
    globals::altitudeDataRec = true;
    // "enableChutes" of second 3 makes the barostat task.
    eventMethods::links.startBarostats = [] { globals::bu = std::make_unique<barostatsUpdateClass>(); };
    globals::eventTime.push_back(3);
    globals::eventName.emplace_back("enableChutes");
    globals::eventStatus.emplace_back("go");
    globals::eventCount = 1;
    globals::currTime = 1;
    loop.internalTime = 1.0;
    std::vector<std::string> order;
    loop.stepProbe = [&](std::string_view name) {
        if (name == "second" || name == "events" || name == "record") order.emplace_back(name);
        if (name == "record" && globals::currTime == 3) {
            EXPECT_NE(globals::bu, nullptr);
        }
    };
    for (int i = 0; i < 8; ++i) loop.step(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "events", "record", "second", "events", "record"}));
    EXPECT_NE(globals::bu, nullptr);
    eventMethods::links.startBarostats = nullptr;
}

TEST_F(MainLoopTest, WholeSecondClockFollowsTheContinuousTimeTruncated) {
    // A start at "Launch": -10.0 gives -9 at the first sub-step, and second 0 lasts from -1 to 1.
    globals::currTime = -10;
    loop.internalTime = -10.0;
    loop.step(0.002);
    EXPECT_EQ(globals::currTime, -9);
    while (loop.internalTime <= -1.0) loop.step(0.002);
    EXPECT_EQ(globals::currTime, 0);
    while (loop.internalTime + 0.002 < 1.0) {
        loop.step(0.002);
        ASSERT_EQ(globals::currTime, 0) << loop.internalTime;
    }
    loop.step(0.002);
    loop.step(0.002);
    EXPECT_EQ(globals::currTime, 1);
}

TEST_F(MainLoopTest, PerSecondBlockRunsOncePerNewSecondAndCatchesUpInOneJump) {
    globals::currTime = 0;
    loop.internalTime = 0.0;
    for (int i = 0; i < 40; ++i) loop.step(0.25);  // ten simulated seconds
    EXPECT_EQ(stepsNamed("second").size(), 10u);
    EXPECT_EQ(globals::currTime, 10);

    // A clock set behind the continuous time jumps back up once, not once per missed second.
    steps.clear();
    globals::currTime = 3;
    loop.step(0.002);
    EXPECT_EQ(stepsNamed("second").size(), 1u);
    EXPECT_EQ(globals::currTime, 10);

    // A clock set ahead waits until the continuous time catches up.
    steps.clear();
    globals::currTime = 12;
    while (stepsNamed("second").empty() && loop.internalTime < 20) loop.step(0.25);
    EXPECT_GE(loop.internalTime, 13.0);
    EXPECT_LT(loop.internalTime, 13.25);
    EXPECT_EQ(globals::currTime, 13);
}

TEST_F(MainLoopTest, FiveAndThirtyOneSecondWorkFollowTheSecondCounter) {
    globals::currTime = 0;
    loop.internalTime = 0.0;
    std::vector<int> fives;
    std::vector<int> thirtyOnes;
    int counted = 0;
    loop.stepProbe = [&](std::string_view name) {
        if (name == "second") ++counted;
        if (name == "five seconds") fives.push_back(counted);
        if (name == "thirty-one seconds") thirtyOnes.push_back(counted);
    };
    for (int i = 0; i < 62 * 4; ++i) loop.step(0.25);
    EXPECT_EQ(counted, 62);
    // At the counts 5 .. 30 of every 31, so a six-second gap from 30 to the next 5.
    EXPECT_EQ(fives, (std::vector<int>{5, 10, 15, 20, 25, 30, 36, 41, 46, 51, 56, 61}));
    EXPECT_EQ(thirtyOnes, (std::vector<int>{31, 62}));
    EXPECT_EQ(loop.SecondTimer, 0);
}

TEST_F(MainLoopTest, TelemetryGoesOutWhenMoreThanAQuarterSecondHasGathered) {
    int messages = 0;
    loop.telemetryUpdate = [&] { ++messages; };
    for (int i = 0; i < 4; ++i) loop.step(0.25);
    // 0.25 is not more than 0.25, 0.5 is: every second sub-step, and the timer is reset to 0.
    EXPECT_EQ(messages, 2);
    EXPECT_DOUBLE_EQ(loop.telemetryTimer(), 0.0);
    for (int i = 0; i < 126; ++i) loop.step(0.002);  // 0.252 s
    EXPECT_EQ(messages, 3);
}

// A restart (Run, or a mission opened) begins a new flight: the consoles are told once, right
// before its first telemetry message; the telemetry of the same flight, on hold or not, is not
// a new flight.
TEST_F(MainLoopTest, ANewFlightIsToldOnceBeforeItsFirstTelemetry) {
    std::vector<std::string> sent;
    loop.telemetryUpdate = [&] { sent.emplace_back("telemetry"); };
    loop.flightStart = [&] { sent.emplace_back("start"); };
    const auto fly = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.002 + 0.5); ++i) loop.step(0.002);
    };
    fly(0.6);
    EXPECT_EQ(sent, (std::vector<std::string>{"telemetry", "telemetry"})) << "never restarted";
    for (const double second : {-10.0, 360.0, 524.0}) {
        SCOPED_TRACE(second);
        sent.clear();
        globals::currTime = static_cast<globals::int32>(second);
        loop.restart(second);
        EXPECT_TRUE(sent.empty()) << "told with the flight's first message, not before";
        fly(0.6);
        EXPECT_EQ(sent, (std::vector<std::string>{"start", "telemetry", "telemetry"}));
        sent.clear();
        globals::status = "pause";
        clock.advance(0.6);
        loop.fire();
        globals::status = "off";
        fly(0.6);
        EXPECT_EQ(sent, (std::vector<std::string>{"telemetry", "telemetry", "telemetry"})) << "held and going on";
    }
}

// The electrical panel's voltmeters are read every sub-step from the selectors and the buses,
// with the panel never shown: the telemetry of the same sub-step carries the new readings.
TEST_F(MainLoopTest, TheVoltmeterReadingsFollowTheSelectorsEverySubStepWithThePanelHidden) {
    ASSERT_FALSE(panels.isVisible(globals::PanelWindow::electrical));
    double sentDcVolts = 0.0;
    loop.telemetryUpdate = [&] { sentDcVolts = globals::dcVolts; };
    zenora::electricalPanel.dcVoltsSwPos = 6;
    zenora::electricalPanel.acVoltsSwPos = 1;
    globals::stbyBattVolts = 19.25;
    globals::fansBusAcVolts = 115.0;
    loop.step(0.002);
    EXPECT_EQ(globals::dcVolts, 19.25);
    EXPECT_EQ(globals::acVolts, 115.0);

    // A battery that sags, or another selector position, shows in the next sub-step.
    globals::stbyBattVolts = 17.5;
    zenora::electricalPanel.acVoltsSwPos = 0;
    globals::ascsBusAcVolts = 0.0;
    loop.step(0.3);
    EXPECT_EQ(globals::dcVolts, 17.5);
    EXPECT_EQ(globals::acVolts, 0.0);
    EXPECT_EQ(sentDcVolts, 17.5);
}

TEST_F(MainLoopTest, FiringCapsTheStepAndRunsOnlyWhileOnOrFast) {
    clock.set(1000.0);
    globals::currTime = 10;
    loop.internalTime = 10.0;
    // The first firing sees a LastFrameTime from long ago: a step of exactly 0.25 s.
    EXPECT_TRUE(loop.fire());
    EXPECT_DOUBLE_EQ(loop.internalTime, 10.25);
    EXPECT_DOUBLE_EQ(loop.LastFrameTime, 1000.0);

    clock.advance(0.002);
    EXPECT_TRUE(loop.fire());
    EXPECT_NEAR(loop.internalTime, 10.252, 1e-9);

    // On hold (or off, or ended) a firing moves nothing but keeps its clock reading fresh,
    // so the time spent on hold is never simulated.
    for (const char* word : {"pause", "off", "end"}) {
        globals::status = word;
        steps.clear();
        clock.advance(5.0);
        EXPECT_FALSE(loop.fire()) << word;
        EXPECT_TRUE(steps.empty()) << word;
        EXPECT_DOUBLE_EQ(loop.LastFrameTime, clock.nowS()) << word;
    }
    globals::status = "ON";  // words ignore letter case
    clock.advance(0.002);
    EXPECT_TRUE(loop.fire());
    EXPECT_NEAR(loop.internalTime, 10.254, 1e-9);
}

// A timer that wakes every few milliseconds runs the 2 ms firings due since the last one, each
// with the 2 ms step a firing every 2 ms would take, and keeps the part of a period left over. A
// wake-up however late runs only such firings; one whose firings cost more of the clock than
// they step stops within its budget, and the next wake-up goes on from there.
TEST_F(MainLoopTest, AWakeUpRunsTheDueFiringsOfOnePeriodEach) {
    std::vector<double> dts;
    double costS = 0.0;  // clock time each sub-step takes
    globals::fdu = std::make_unique<ProbeTask>([&](double dtS) {
        dts.push_back(dtS);
        clock.advance(costS);
    });
    clock.set(100.0);
    loop.restart(0.0);
    const auto periods = [](int count) {
        return std::vector<double>(static_cast<std::size_t>(count), MainLoopTimer::kPeriodS);
    };
    struct Row {
        const char* what;
        const char* status;
        double updateRate;
        double costS;
        double wakeAfterS;
        int firings;                // due at the wake-up, as firingsDue tells
        std::vector<double> steps;  // the sub-steps it ran
        double leftOverS;           // clock time not yet stepped after the wake-up
    };
    const std::vector<Row> rows = {
        {"nothing due yet", "on", 1, 0, 0.0015, 0, {}, 0.0015},
        {"the left-over and a wake-up's worth", "on", 1, 0, 0.0085, 5, periods(5), 0.0},
        {"a wake-up a little late", "on", 1, 0, 0.0091, 4, periods(4), 0.0011},
        {"fast forward: ten sub-steps a firing", "fast", 10, 0, 0.0049, 3, periods(30), 0.0},
        {"on hold: the firings keep the clock, nothing steps", "pause", 1, 0, 0.008, 4, {}, 0.0},
        {"0.1 s behind: a firing of one period for each period", "on", 1, 0, 0.1, 50, periods(50), 0.0},
        {"a stall of 5 s: the periods of the largest step", "on", 1, 0, 5.0, MainLoopTimer::kMaxFiringsPerWake,
         periods(MainLoopTimer::kMaxFiringsPerWake), 0.0},
        {"fast forward 0.25 s late: ten period sub-steps a firing", "fast", 10, 0, 0.25,
         MainLoopTimer::kMaxFiringsPerWake, periods(10 * MainLoopTimer::kMaxFiringsPerWake), 0.0},
        // Each firing costs 3 ms: the sixth ends 18 ms after the wake-up, past the 16 ms budget,
        // and the other 44 due are dropped.
        {"firings dearer than their period: stopped within the budget", "on", 1, 0.003, 0.1, 50, periods(6), 0.0},
        // The next wake-up measures from where that one stopped: two periods due, both run, and the
        // 6 ms they took are due at the wake-up after.
        {"the next wake-up goes on from there", "on", 1, 0.003, 0.004, 2, periods(2), 0.006},
    };
    for (const Row& row : rows) {
        globals::status = row.status;
        loop.UpdateRate = row.updateRate;
        costS = row.costS;
        dts.clear();
        const double before = loop.internalTime;
        clock.advance(row.wakeAfterS);
        const double wake = clock.nowS();
        EXPECT_EQ(loop.firingsDue(), row.firings) << row.what;
        EXPECT_EQ(loop.fireDue(), !row.steps.empty()) << row.what;
        ASSERT_EQ(dts.size(), row.steps.size()) << row.what;
        double stepped = 0;
        for (std::size_t i = 0; i < dts.size(); ++i) {
            EXPECT_NEAR(dts[i], row.steps[i], 1e-9) << row.what << ", sub-step " << i;
            stepped += dts[i];
        }
        EXPECT_NEAR(loop.internalTime - before, stepped, 1e-9) << row.what;
        EXPECT_NEAR(clock.nowS() - loop.LastFrameTime, row.leftOverS, 1e-9) << row.what;
        EXPECT_LT(clock.nowS() - wake, MainLoopTimer::kCatchUpBudgetS + 2 * row.costS + 1e-9) << row.what;
    }
    globals::fdu.reset();
}

// The same firings step alike wherever the clock stands: from a clock far from zero, and after
// a hold that moved the clock on, every 2 ms firing steps exactly 2 ms, as a flight never held
// does, so the flight goes on as it would have flown. Alike for single firings and for the
// program's timer, whose wake-ups run the firings due.
TEST_F(MainLoopTest, FiringsStepTheSameWhereverTheClockStandsAndAfterAHold) {
    std::vector<double> dts;
    globals::fdu = std::make_unique<ProbeTask>([&](double dtS) { dts.push_back(dtS); });
    struct Row {
        const char* what;
        double startReading;
        double holdS;
        bool wakeUps;  // fireDue, as the program's timer runs the loop; else fire()
    };
    const Row rows[] = {
        {"from zero, never held", 0.0, 0.0, false},
        {"from a clock far from zero", 86'400.0 * 12 + 0.3, 0.0, false},
        {"held for a save", 41.7, 6.5, false},
        {"held for minutes far from zero", 3'600.0 * 100 + 0.123, 437.011, false},
        {"wake-ups far from zero", 86'400.0 * 12 + 0.3, 0.0, true},
        {"wake-ups held for a save", 41.7, 6.5, true},
    };
    double neverHeldEnd = 0.0;
    for (const Row& row : rows) {
        const auto firing = [&] {
            clock.advance(0.002);
            if (row.wakeUps) {
                loop.fireDue();
            } else {
                loop.fire();
            }
        };
        dts.clear();
        clock.set(row.startReading);
        globals::status = "on";
        loop.restart(0.0);
        for (int i = 0; i < 500; ++i) firing();
        globals::status = "pause";
        for (double held = 0.0; held < row.holdS; held += 0.002) firing();
        globals::status = "on";
        for (int i = 0; i < 500; ++i) firing();
        ASSERT_EQ(dts.size(), 1000u) << row.what;
        EXPECT_EQ(std::count(dts.begin(), dts.end(), 0.002), 1000) << row.what;
        if (row.startReading == 0.0) neverHeldEnd = loop.internalTime;
        EXPECT_EQ(loop.internalTime, neverHeldEnd) << row.what;
    }
    // A stall still gives at most the largest step, and a clock read backwards no step.
    EXPECT_EQ(MainLoopTimer::stepFor(7.0), MainLoopTimer::kMaxStepS);
    EXPECT_EQ(MainLoopTimer::stepFor(-0.001), 0.0);
    globals::fdu.reset();
}

TEST_F(MainLoopTest, FastForwardRunsTenSubStepsAndAtMostOneSecondBlockEach) {
    globals::status = "fast";
    loop.UpdateRate = 10.0;
    globals::currTime = 0;
    loop.internalTime = 0.0;
    clock.set(50.0);
    EXPECT_TRUE(loop.fire());
    EXPECT_DOUBLE_EQ(loop.internalTime, 2.5);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "checklist"), 10);
    EXPECT_EQ(stepsNamed("second").size(), 2u);
    EXPECT_EQ(globals::currTime, 2);
}

TEST_F(MainLoopTest, AFailureInATickIsReportedOnceAndHoldsTheMission) {
    int calls = 0;
    services.sound.loop("fanLoopSnd");
    globals::fdu = std::make_unique<ProbeTask>([&](double) {
        ++calls;
        throw std::out_of_range("index 54 past the part table");
    });
    globals::bu = std::make_unique<ProbeTask>([&](double) { ADD_FAILURE() << "the rest of the tick ran"; });
    clock.set(10.0);
    EXPECT_FALSE(loop.fire());
    EXPECT_EQ(globals::status, "pause");
    EXPECT_TRUE(globals::fanLoopSndRestore) << "held the usual way: looping sounds stopped for continue";
    const auto messages = loopMessages::take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, app::unhandledFailureMessage(app::ErrorKind::OutOfBounds).text());
    EXPECT_NE(messages[0].detail.find("index 54"), std::string::npos);

    // Held: later firings do nothing and report nothing more.
    for (int i = 0; i < 5; ++i) {
        clock.advance(0.002);
        loop.fire();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loopMessages::empty());

    // Continue resumes the loop.
    globals::fdu.reset();
    globals::bu.reset();
    globals::hold();
    ASSERT_EQ(globals::status, "on");
    const double before = loop.internalTime;
    clock.advance(0.002);
    EXPECT_TRUE(loop.fire());
    EXPECT_GT(loop.internalTime, before);
}

TEST_F(MainLoopTest, MessagesAskedForInsideATickWaitForTheShell) {
    globals::fdu = std::make_unique<ProbeTask>([](double) {
        platform::dialogs().showMessage(platform::MessageKind::Caution, "An error occurred", "");
        EXPECT_FALSE(platform::dialogs().askYesNo("Really?", ""));
    });
    loop.step(0.002);
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_TRUE(services.dialogs.questions.empty());
    const auto waiting = loopMessages::take();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].text, "An error occurred");
    // After the tick the real service is back.
    EXPECT_EQ(platform::installedServices().dialogs, &services.dialogs);
}

TEST_F(MainLoopTest, ATickIsNeverReentered) {
    int inner = 0;
    globals::fdu = std::make_unique<ProbeTask>([&](double) {
        ++inner;
        EXPECT_FALSE(loop.fire());
        loop.step(0.1);
    });
    loop.internalTime = 0.0;
    loop.step(0.002);
    EXPECT_EQ(inner, 1);
    EXPECT_DOUBLE_EQ(loop.internalTime, 0.002);
}

TEST_F(MainLoopTest, RecordsOneSampleEachNewSecondFromSecondZero) {
    globals::enableDataRecording = true;
    globals::altitudeDataRec = true;
    globals::currTime = -3;
    loop.internalTime = -3.0;
    for (int i = 0; i < 5 * 4; ++i) loop.step(0.25);  // internalTime 2.0: seconds -2 .. 2
    // Samples at 0, 1 and 2 only: none before the clock reaches 0.
    EXPECT_EQ(globals::altitudeDataTrack.size(), 4u);
}

TEST_F(MainLoopTest, TrajectoryQuestionsAboutTheTasksAreAnsweredOnceLinked) {
    loopLinks::installTaskLinks();
    ASSERT_TRUE(trajectoryMethods::links.retrofireBurning);
    EXPECT_FALSE(trajectoryMethods::links.retrofireBurning());
    ASSERT_TRUE(trajectoryMethods::links.stopParachuteTask);
    globals::pu = std::make_unique<ProbeTask>([](double) {});
    trajectoryMethods::links.stopParachuteTask();
    EXPECT_EQ(globals::pu, nullptr);
    globals::eventDataRec = true;
    trajectoryMethods::links.eventDataRecorder("Ballistic Apogee");
    EXPECT_EQ(globals::eventDataTrack.back(), "Ballistic Apogee");
}

}  // namespace
