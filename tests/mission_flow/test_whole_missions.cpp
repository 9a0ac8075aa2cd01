// Whole missions flown hands-off through the program's own wiring: start-up, the default
// mission, Simulation > Run (which builds the spacecraft's part table from the data folder's
// models), Fast Fwd once off the pad, and the loop's firings with every task, the attitude
// disturbances and the real System A and B control laws, from the pad to the end of the
// mission. Each flight prints its figures; every one must land intact.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/panels/attitude_panels.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/mission_flow/saved_values.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "tests/support/hands_off_flight.hpp"

namespace {

namespace g = globals;
using flow::Flown;

class WholeMission : public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
    }

    // Flies the mission until it ends, holds or runs past `limitS` of mission time, and
    // returns what it showed and its printed lines; `afterFiring` sees every firing.
    std::pair<Flown, std::string> fly(const std::string& mode, const std::string& difficulty, double dt, double limitS,
                                      const std::function<void()>& afterFiring = {}) {
        flow::HandsOffFlight flight(windows, mode, difficulty, dt, limitS);
        flight.afterFiring = afterFiring;
        const Flown f = flight.fly();
        EXPECT_TRUE(f.started) << "the mission did not start";
        EXPECT_TRUE(f.partTableComplete);
        return {f, flight.lines(f)};
    }
};

using FlightCase = std::tuple<std::string, std::string, double>;

class EveryMission : public WholeMission, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(EveryMission, FliesFromThePadToALandingHandsOff) {
    const auto& [mode, difficulty, dt] = GetParam();
    const bool orbital = mode == "Orbital";
    flow::SaveWatch saves;
    const auto [f, lines] = fly(mode, difficulty, dt, orbital ? 20000 : 2000, std::ref(saves));
    std::printf("%s", lines.c_str());
    std::fflush(stdout);
    // File > Save Mission writes the flight at every minute and after its end.
    saves.atEnd();
    EXPECT_EQ(saves.firstRefusal(), "") << saves.refusedChecks() << " of " << saves.checks() << " saves refused";

    EXPECT_EQ(f.outcome, "landed");
    EXPECT_TRUE(f.messages.empty()) << f.messages.front();
    const std::vector<std::string> phases = orbital ? std::vector<std::string>{"pad", "ignition", "ascent", "orbit",
                                                                               "reentry", "descent", "landing"}
                                                    : std::vector<std::string>{"pad", "ignition", "ascent", "descent",
                                                                               "landing"};
    EXPECT_EQ(f.phases, phases);
    EXPECT_GT(f.fuelA, 0.0) << "System A's tank ran dry";
    EXPECT_LT(g::splashdownVelocity, 19.5);
    EXPECT_TRUE(g::marked(g::ascs05gTime));
    // The canopies fill over seconds: the opening loads stay those a man survives, below the
    // re-entry's.
    if (orbital) {
        EXPECT_LT(g::accelerationDescentMax, 6.0);
    } else {
        EXPECT_GT(g::accelerationDescentMin, -12.0);
    }
    // The rescue aids at AUTO: on "Easy" the programmer deploys them 10 s after touchdown and
    // the report says so; on the other levels only the switch or the fuse would.
    EXPECT_EQ(g::marked(g::rescueAidsTime), difficulty == "Easy");
    ASSERT_TRUE(reportMethods::createMissionReport("flight.htm", false));
    const std::string report = zenora::readWholeFile(programFolder_ / "Zenora! Reports" / "flight.htm");
    EXPECT_EQ(report.find("Rescue Package was deployed upon impact. ") != std::string::npos, difficulty == "Easy");

    // Every change of the control modes the flight went through is in the recorder's track,
    // in order.
    std::vector<std::pair<std::string, std::string>> recorded;
    for (std::size_t i = 0; i < g::attitudeControlSysAModeDataTrack.size(); ++i) {
        const std::pair<std::string, std::string> modes{g::attitudeControlSysAModeDataTrack[i],
                                                        g::attitudeControlSysBModeDataTrack[i]};
        if (recorded.empty() || recorded.back() != modes) recorded.push_back(modes);
    }
    std::size_t next = 0;
    for (const auto& seen : f.modes) {
        if (seen.first.empty() && seen.second.empty()) continue;  // before any mode is chosen
        while (next < recorded.size() && recorded[next] != seen) ++next;
        ASSERT_LT(next, recorded.size()) << "not recorded: " << seen.first << " / " << seen.second;
    }
}

TEST_F(WholeMission, ASecondMissionInTheSameRunFliesExactlyAsTheFirst) {
    std::vector<std::string> flown;
    for (int run = 0; run < 2; ++run) {
        const auto [f, lines] = fly("Sub-Orbital", "Difficult", 0.05, 2000);
        flown.push_back(lines);
        EXPECT_EQ(f.outcome, "landed");
        // Simulation > Reset, as the user ends one mission before the next.
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
    std::printf("%s", flown[0].c_str());
    EXPECT_EQ(flown[0], flown[1]);
}

TEST_F(WholeMission, FlyByWireChosenDuringTheAscentFliesTheCapsuleAfterSeparation) {
    // A pilot flying by hand: Run, the mode switch clicked to FLY BY WIRE during the ascent,
    // the keyboard as the hand controller; the flight goes on through the separation and its
    // rate damping into the coast.
    flow::HandsOffFlight flight(windows, "Sub-Orbital", "Average", 0.01, 2000);
    flight.start();
    ASSERT_EQ(g::status, "on");
    inputMethods::device = "Keyboard";
    const auto fireFor = [this](double seconds) {
        const double until = g::currTime + seconds;
        while ((g::status == "on" || g::status == "fast") && g::currTime < until) {
            windows.clock.advance(0.01);
            g::mlt->fire();
        }
    };
    fireFor(20);
    ASSERT_EQ(trajectoryMethods::trajectoryState, "ascent");
    auto& table = zenora::panels::attitudeControlTable();
    panel_testing::click(table, "ascsModeSelSw", 40);
    panel_testing::click(table, "ascsModeSelSw", 40);
    ASSERT_EQ(zenora::attitudePanel.ascsModeSelSwPos, 2);
    EXPECT_EQ(g::attitudeControlSysAMode, "FBW");

    while (g::status == "on" && !g::marked(g::sepCapsuleTime) && g::currTime < 400) fireFor(1);
    ASSERT_TRUE(g::marked(g::sepCapsuleTime)) << "no separation by second " << g::currTime;
    EXPECT_EQ(g::attitudeControlSysAMode, "ASCS-Rate Damping");
    fireFor(g::sepCapsuleTime + 7 - g::currTime);
    EXPECT_EQ(zenora::attitudePanel.ascsModeSelSwPos, 2);
    ASSERT_EQ(g::attitudeControlSysAMode, "FBW") << "the panel shows FLY BY WIRE";

    // Pitch up by key: the stick moves and the pitch rate follows it, on the automatic tank.
    const double fuelBefore = g::autoFuelQuan;
    for (int i = 0; i < 5; ++i) inputMethods::keyboardInputUpdate("m", {});
    EXPECT_DOUBLE_EQ(inputMethods::controllerPitchPos, -1.0);
    const double rateBefore = attitudeMethods::pitchRate;
    fireFor(2);
    EXPECT_LT(attitudeMethods::pitchRate, rateBefore - 2.0);
    EXPECT_LT(g::autoFuelQuan, fuelBefore);

    // Centred, then the other way: the capsule answers again.
    inputMethods::keyboardInputUpdate("k", {});
    EXPECT_DOUBLE_EQ(inputMethods::controllerPitchPos, 0.0);
    for (int i = 0; i < 5; ++i) inputMethods::keyboardInputUpdate("i", {});
    const double rateUp = attitudeMethods::pitchRate;
    fireFor(2);
    EXPECT_GT(attitudeMethods::pitchRate, rateUp + 2.0);
}

// The hottest astronaut the roster takes (the largest weight and height, the youngest age, no
// flight hours: the most resting heat) flies either mission hands-off to a landing: the cabin's
// cooling at its start setting takes his heat out with the loads' and the re-entry's.
class LargestAstronaut : public flow::FlowTest {
protected:
    // The roster's only astronaut, of `attributes`, flies either mission hands-off to a landing
    // with the resting heat `heat`; the cabin's hottest is printed and returned.
    std::vector<double> fliesEveryMissionToALanding(const std::string& attributes, double heat) {
        zenora::writeFileAtomic(roster::rosterFilePath(), flow::oneAstronautRoster(attributes));
        openProgram();
        EXPECT_EQ(g::numAstro, 1) << "the roster takes him";
        EXPECT_TRUE(services.dialogs.messages.empty());
        std::vector<double> hottest;
        for (const char* mode : {"Sub-Orbital", "Orbital"}) {
            SCOPED_TRACE(mode);
            flow::HandsOffFlight flight(windows, mode, "Difficult", 0.05, 20000);
            const Flown f = flight.fly();
            std::printf("%s", flight.lines(f).c_str());
            std::printf("cabin at most %g F at second %d\n", g::cabinTempHi, static_cast<int>(g::cabinTempHiTime));
            EXPECT_TRUE(f.started);
            EXPECT_DOUBLE_EQ(g::astroHeatInput, heat);
            EXPECT_EQ(f.outcome, "landed");
            hottest.push_back(g::cabinTempHi);
            services.dialogs.answers = {true};
            app::SimulationReset();
            EXPECT_EQ(g::status, "off");
        }
        return hottest;
    }
};

TEST_F(LargestAstronaut, FliesEveryMissionToALandingWithoutOverheatingTheCabin) {
    const std::vector<double> hottest = fliesEveryMissionToALanding(
        "name=\"Brannoc Velde\" age=\"0\" sex=\"M\" height=\"" + zenora::formatDouble(roster::kMostHeightM) +
            "\" weight=\"" + zenora::formatDouble(roster::kMostWeightKg) +
            "\" flighthours=\"0\" missions=\"0\" rating=\"0\" status=\"In Training\"",
        g::heatInputOf(g::restingMetabolicRate(0, roster::kMostHeightM, roster::kMostWeightKg, 0, true)));
    for (const double f : hottest) EXPECT_LT(f, 100.0);
}

// The hottest body a roster file an earlier version wrote may hold (its resting heat at the
// most the cabin's cooling leaves for it: a newborn, unflown man of some 1700 kg) is read, and
// flies either mission hands-off to a landing: the roster refuses only bodies that cannot.
TEST_F(LargestAstronaut, TheHottestBodyTheRosterFileTakesFliesEveryMissionToALanding) {
    const auto heat = [](double weightKg) { return g::heatInputOf(g::restingMetabolicRate(0, 1.8, weightKg, 0, true)); };
    // The heaviest whole kilogram within the heat the roster takes.
    double weightKg = roster::kMostWeightKg;
    while (heat(weightKg + 1) <= roster::kMostBodyHeat) weightKg += 1;
    ASSERT_GT(weightKg, 1500);
    fliesEveryMissionToALanding("name=\"Orrin Gast\" age=\"0\" sex=\"M\" height=\"1.8\" weight=\"" +
                                    zenora::formatDouble(weightKg) +
                                    "\" flighthours=\"0\" missions=\"0\" rating=\"0\" status=\"In Training\"",
                                heat(weightKg));
}

// The same mission flown as the program's timer drives the loop, woken on time, late, and with
// stalls now and then (a desktop drawing the External View in software, a compile beside it, a
// laptop saving power): every wake-up runs the 2 ms firings that came due, so the flight is the
// very flight however the timer wakes. Each comes down where the flight woken every 8 ms came
// down (its figures below, printed by every run), at the same second and with the same rating.
struct WakePattern {
    const char* name;
    std::vector<double> intervalsS;
};
const std::vector<WakePattern>& wakePatterns() {
    static const std::vector<WakePattern> patterns = {
        {"Every8ms", {0.008}},
        {"Every250ms", {0.25}},
        {"Stalls", {0.008, 0.008, 0.008, 0.12, 0.008, 0.008, 0.008, 0.3}},
    };
    return patterns;
}

// The default mission of each kind at "Average", woken every 8 ms.
struct WakeReference {
    const char* mode;
    int splashdownSecond;
    double splashLat, splashLon;
    double splashdownVelocity;
    std::int32_t rating;
};
constexpr WakeReference kWakeReferences[] = {
    {"Sub-Orbital", 796, 27.7064, -76.2695, 9.42, 96},
    {"Orbital", 18384, 21.4845, -74.5099, 9.654, 80},
};

using WakeCase = std::tuple<std::string, std::size_t>;

class WakeUps : public WholeMission, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeUps, FlyTheSameFlightHoweverTheTimerWakes) {
    const auto& [mode, patternIndex] = GetParam();
    const WakePattern& pattern = wakePatterns().at(patternIndex);
    const bool orbital = mode == "Orbital";
    flow::HandsOffFlight flight(windows, mode, "Average", 0.002, orbital ? 20000 : 2000);
    flight.wakeIntervalsS = pattern.intervalsS;
    const Flown f = flight.fly();
    const std::int32_t rating = reportMethods::buildMissionReport().finalRating();
    std::printf("%swoken %s: splashdown_s=%d splash_lat=%.4f splash_lon=%.4f splash_velocity=%.3f rating=%d\n",
                flight.lines(f).c_str(), pattern.name, static_cast<int>(g::splashdownTime), f.splashLat, f.splashLon,
                g::splashdownVelocity, rating);
    std::fflush(stdout);
    const WakeReference& ref = *std::find_if(std::begin(kWakeReferences), std::end(kWakeReferences),
                                             [&](const WakeReference& r) { return mode == r.mode; });
    EXPECT_EQ(f.outcome, "landed");
    EXPECT_EQ(g::splashdownTime, ref.splashdownSecond);
    EXPECT_NEAR(f.splashLat, ref.splashLat, 1e-3);
    EXPECT_NEAR(f.splashLon, ref.splashLon, 1e-3);
    EXPECT_NEAR(g::splashdownVelocity, ref.splashdownVelocity, 1e-2);
    EXPECT_EQ(rating, ref.rating);
}

INSTANTIATE_TEST_SUITE_P(Wakes, WakeUps,
                         ::testing::Combine(::testing::Values("Sub-Orbital", "Orbital"),
                                            ::testing::Range<std::size_t>(0, 3)),
                         [](const ::testing::TestParamInfo<WakeCase>& info) {
                             const std::string mode = std::get<0>(info.param) == "Orbital" ? "Orbital" : "SubOrbital";
                             return mode + "_" + wakePatterns().at(std::get<1>(info.param)).name;
                         });

std::string caseName(const ::testing::TestParamInfo<FlightCase>& info) {
    std::string mode = std::get<0>(info.param) == "Orbital" ? "Orbital" : "SubOrbital";
    std::string dt = std::get<2>(info.param) < 0.01 ? "Dt2ms" : "Dt50ms";
    return mode + "_" + std::get<1>(info.param) + "_" + dt;
}

INSTANTIATE_TEST_SUITE_P(Flights, EveryMission,
                         ::testing::Combine(::testing::Values("Sub-Orbital", "Orbital"),
                                            ::testing::Values("Easy", "Average", "Difficult"),
                                            ::testing::Values(0.002, 0.05)),
                         caseName);

}  // namespace
