// Whole missions flown hands-off through the program's own wiring: start-up, the default
// mission, Simulation > Run (which builds the spacecraft's part table from the data folder's
// models), Fast Fwd once off the pad, and the loop's firings with every task, the attitude
// disturbances and the real System A and B control laws, from the pad to the end of the
// mission. Each flight prints its figures; every one must land intact.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace g = globals;
namespace tm = trajectoryMethods;
using zenora::equalsIgnoreCase;

// What a flight showed, sampled after every firing of the loop.
struct Flown {
    std::vector<std::string> phases;
    std::vector<std::string> messages;  // stop messages the loop left for the shell
    // The attitude control modes as they changed (System A then System B).
    std::vector<std::pair<std::string, std::string>> modes;
    double maxSpeed = 0;
    double cutoffAltitude = 0;
    double cutoffSpeed = 0;
    double perigee = 0;
    double apogee = 0;
    double period = 0;
    bool orbitGo = false;
    int retrofireSecond = 0;
    int orbitsAtRetrofire = 0;
    double splashLat = 0;
    double splashLon = 0;
    double fuelA = 0;  // System A's tank before the fuel dump
    bool dumped = false;
    std::string outcome;
};

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
std::string km(double metres) { return number(metres / 1000.0, 2); }

class WholeMission : public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
    }

    // Sets the mission up, runs it and fires the loop every `dt` of the clock until the mission
    // ends, holds or runs past `limitS` of mission time.
    Flown fly(const std::string& mode, const std::string& difficulty, double dt, double limitS) {
        zenora::random().seed(kSeed);
        // The firings' clock from 0, so every flight sees the very same steps (a clock far from
        // 0 rounds its differences otherwise).
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(mode, "Launch");
        g::difficulty = difficulty;
        g::updateDifficulty();
        // As the data recording window sets it: the control modes and the events recorded.
        g::attitudeControlModeDataRec = true;
        g::eventDataRec = true;
        app::SimulationRun();
        Flown f;
        EXPECT_EQ(g::status, "on") << "the mission did not start";
        EXPECT_FALSE(zno3DGlobals::partTableIncomplete());
        while (equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast")) {
            if (g::currTime > limitS) break;
            windows.clock.advance(dt);
            g::mlt->fire();
            note(f);
            if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(tm::trajectoryState, "pad") &&
                app::menu().item("SimulationFastFwd").enabled) {
                app::SimulationFastFwd();
            }
        }
        for (auto& m : loopMessages::take()) f.messages.push_back(m.text);
        if (g::splashdownTime != 0 && equalsIgnoreCase(g::status, "end") && g::endMissionReason.empty()) {
            f.outcome = "landed";
        } else if (!g::endMissionReason.empty()) {
            f.outcome = g::endMissionReason;
        } else {
            f.outcome = "stopped:" + g::status + ":" + tm::trajectoryState;
        }
        return f;
    }

    static void note(Flown& f) {
        // System A's fuel as the flight left it, before the dump under the main chute.
        if (g::fdu) f.dumped = true;
        if (!f.dumped) f.fuelA = g::autoFuelQuan;
        if (f.phases.empty() || f.phases.back() != tm::trajectoryState) f.phases.push_back(tm::trajectoryState);
        f.maxSpeed = std::max(f.maxSpeed, tm::velocity);
        const std::pair<std::string, std::string> modes{g::attitudeControlSysAMode, g::attitudeControlSysBMode};
        if (f.modes.empty() || f.modes.back() != modes) f.modes.push_back(modes);
        if (f.cutoffAltitude == 0 && g::secoTime != 0) {
            f.cutoffAltitude = tm::altitude;
            f.cutoffSpeed = tm::velocity;
        }
        if (!f.orbitGo && g::currTime >= 400 && tm::orbitGo) {
            f.orbitGo = true;
            f.perigee = tm::perigee;
            f.apogee = tm::apogee;
            f.period = tm::period;
        }
        if (f.retrofireSecond == 0 && g::retro1Time != 0) {
            f.retrofireSecond = g::retro1Time;
            f.orbitsAtRetrofire = tm::orbitalPasses - 1;
        }
        if (f.splashLat == 0 && g::splashdownTime != 0) {
            f.splashLat = tm::latitude;
            f.splashLon = tm::longitude;
        }
    }

    // The flight's lines, as the test prints them.
    static std::string lines(const Flown& f, const std::string& mode, const std::string& difficulty, double dt) {
        std::string text;
        if (equalsIgnoreCase(mode, "Sub-Orbital")) {
            text += "suborbital apogee_km=" + km(g::peakAltitude) + " range_km=" + km(tm::rangeval) +
                    " max_speed_ms=" + number(f.maxSpeed, 1) + " flight_s=" + std::to_string(g::splashdownTime) + "\n";
        } else {
            text += "orbital cutoff_alt_km=" + km(f.cutoffAltitude) + " cutoff_speed_ms=" + number(f.cutoffSpeed, 1) +
                    " perigee_km=" + km(f.perigee) + " apogee_km=" + km(f.apogee) +
                    " period_min=" + number(f.period / 60.0, 1) + " orbit_go=" + (f.orbitGo ? "true" : "false") + "\n";
            text += "orbital orbits=" + std::to_string(f.orbitsAtRetrofire) +
                    " retrofire_met_s=" + std::to_string(f.retrofireSecond) + " splash_lat=" + number(f.splashLat, 2) +
                    " splash_lon=" + number(f.splashLon, 2) + " flight_s=" + std::to_string(g::splashdownTime) + "\n";
        }
        // The largest loads of the flight as the report gives them: the ascent (and an orbital
        // re-entry's) readouts, and those of the descent (an orbital descent reads braking
        // positive, a sub-orbital one negative).
        text += "peak_g ascent=" + number(g::accelerationMax, 2) + " reentry=" + number(g::accelerationMin, 2) +
                " descent_max=" + number(g::accelerationDescentMax, 2) +
                " descent_min=" + number(g::accelerationDescentMin, 2) + "\n";
        text += "control=real difficulty=" + difficulty + " dt=" + zenora::formatDouble(dt) +
                " fuel_a=" + number(f.fuelA, 2) + " outcome=" + f.outcome + "\n";
        return text;
    }
};

using FlightCase = std::tuple<std::string, std::string, double>;

class EveryMission : public WholeMission, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(EveryMission, FliesFromThePadToALandingHandsOff) {
    const auto& [mode, difficulty, dt] = GetParam();
    const bool orbital = mode == "Orbital";
    const Flown f = fly(mode, difficulty, dt, orbital ? 20000 : 2000);
    std::printf("%s", lines(f, mode, difficulty, dt).c_str());
    std::fflush(stdout);

    EXPECT_EQ(f.outcome, "landed");
    EXPECT_TRUE(f.messages.empty()) << f.messages.front();
    const std::vector<std::string> phases = orbital ? std::vector<std::string>{"pad", "ignition", "ascent", "orbit",
                                                                               "reentry", "descent", "landing"}
                                                    : std::vector<std::string>{"pad", "ignition", "ascent", "descent",
                                                                               "landing"};
    EXPECT_EQ(f.phases, phases);
    EXPECT_GT(f.fuelA, 0.0) << "System A's tank ran dry";
    EXPECT_LT(g::splashdownVelocity, 19.5);
    EXPECT_NE(g::ascs05gTime, 0);
    // The canopies fill over seconds: the opening loads stay those a man survives, below the
    // re-entry's.
    if (orbital) {
        EXPECT_LT(g::accelerationDescentMax, 6.0);
    } else {
        EXPECT_GT(g::accelerationDescentMin, -12.0);
    }
    // The rescue aids at AUTO: on "Easy" the programmer deploys them 10 s after touchdown and
    // the report says so; on the other levels only the switch or the fuse would.
    EXPECT_EQ(g::rescueAidsTime != 0, difficulty == "Easy");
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
        const Flown f = fly("Sub-Orbital", "Difficult", 0.05, 2000);
        flown.push_back(lines(f, "Sub-Orbital", "Difficult", 0.05));
        EXPECT_EQ(f.outcome, "landed");
        // Simulation > Reset, as the user ends one mission before the next.
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }
    std::printf("%s", flown[0].c_str());
    EXPECT_EQ(flown[0], flown[1]);
}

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
