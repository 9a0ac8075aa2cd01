// File > Save Mission Profile at any moment of a mission, through the program's own commands:
// before Run, at seconds of the ascent, in orbit, after the end, and from a saved mission
// opened again. Every profile is the set-up the user chose (the one saved before Run, to the
// byte), and each, opened and run, flies as that one does: the same failures strike at the
// same seconds and the flight ends the same way at the same second.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/timed_failures.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace g = globals;
namespace tm_ = trajectoryMethods;
using zenora::equalsIgnoreCase;

// After the end: the flight has stopped flying.
constexpr g::int32 kAfterTheEnd = 1'000'000;

// When the profile is saved: at the mission second, or from the mission saved then
// (File > Save Mission), opened after the flight (File > Open) and saved as a profile.
struct Moment {
    g::int32 second;
    bool fromSavedMission = false;
};

struct Case {
    const char* name;
    const char* mode;
    std::vector<std::pair<const char*, g::int32>> failures;  // catalogue flag and set second
    std::vector<Moment> moments;                             // in the order of the flight
};

// The ascent's seconds: just off the pad, the climb, the cut-offs' neighbourhood; then the
// orbit or the fall, and after the end.
const std::vector<Case> kCases = {
    {"Orbital", "Orbital", {},
     {{1}, {100}, {131}, {250}, {303}, {1000}, {1000, true}, {kAfterTheEnd}, {kAfterTheEnd, true}}},
    {"OrbitalTimedFailures", "Orbital", {{"telemetryFailure", 120}, {"cabinPressureFailure", 4800}},
     {{1}, {100}, {131}, {250}, {1000}, {5000}, {5000, true}, {kAfterTheEnd}}},
    {"SubOrbital", "Sub-Orbital", {},
     {{1}, {60}, {140}, {200}, {400}, {400, true}, {kAfterTheEnd}, {kAfterTheEnd, true}}},
    {"SubOrbitalTimedFailures", "Sub-Orbital", {{"telemetryFailure", 90}, {"cabinPressureFailure", 200}},
     {{1}, {60}, {140}, {250}, {250, true}, {kAfterTheEnd}}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string momentName(const Moment& moment) {
    const std::string when = moment.second == kAfterTheEnd ? "after the end" : "T+" + std::to_string(moment.second);
    return when + (moment.fromSavedMission ? " (saved mission opened)" : "");
}

bool flying() { return equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast"); }

// How a flight went, from its own record: each timed failure's struck second, the end and its
// second.
struct End {
    std::vector<g::int32> struck;
    std::string outcome;
    g::int32 splashdown = g::kNotYet;
    g::int32 second = 0;
    bool operator==(const End&) const = default;

    static End now() {
        End end;
        for (const g::TimedFailure& failure : g::timedFailures()) end.struck.push_back(*failure.struckTime);
        end.outcome = !g::endMissionReason.empty()                                       ? g::endMissionReason
                      : g::marked(g::splashdownTime) && equalsIgnoreCase(g::status, "end") ? "landed"
                                                                                           : "stopped:" + g::status;
        end.splashdown = g::splashdownTime;
        end.second = g::currTime;
        return end;
    }
    std::string text() const {
        std::string out = outcome + " at " + std::to_string(second) + ", splashdown " + std::to_string(splashdown);
        for (std::size_t i = 0; i < struck.size(); ++i) {
            if (g::marked(struck[i])) out += ", " + std::string(g::timedFailures()[i].name) + " " + std::to_string(struck[i]);
        }
        return out;
    }
};

class ProfileSaves : public flow::FlowTest, public ::testing::WithParamInterface<Case> {
protected:
    static constexpr double kDt = 0.05;
    static constexpr g::int32 kLastSecond = 20000;

    bool command(const char* name) { return app::commandHandlers().at(name)(); }

    void saveProfile(const std::filesystem::path& file) {
        services.dialogs.files = {file};
        command("FileSaveMissionProfile");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
    }

    // File > Save Mission: the flight holds once the radio is done, and goes on (Continue).
    void saveMission(const std::filesystem::path& file) {
        services.dialogs.files = {file};
        command("FileSaveMission");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        if (equalsIgnoreCase(g::status, "end")) return;
        runFor(g::holdPhraseWaitLimitS + 0.5);
        ASSERT_EQ(g::status, "pause");
        app::SimulationHold();
    }

    void reset() {
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
    }

    void open(const std::filesystem::path& file) {
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        ASSERT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
    }

    // Simulation > Run as every flight of this test starts it: the same random draws.
    void run() {
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        ASSERT_TRUE(app::SimulationRun());
        ASSERT_EQ(g::status, "on");
    }

    // Firings 50 ms apart with Fast Fwd pressed whenever it is offered off the pad, until the
    // mission second or the end.
    void flyUntil(g::int32 second) {
        for (int i = 0; i < 2'000'000 && flying() && g::currTime < second && g::currTime <= kLastSecond; ++i) {
            if (equalsIgnoreCase(g::status, "on") && !tm_::trajectoryState.is(g::FlightPhase::pad) &&
                app::menu().item("SimulationFastFwd").enabled) {
                app::SimulationFastFwd();
            }
            windows.clock.advance(kDt);
            g::mlt->fire();
        }
    }

    End flyProfile(const std::filesystem::path& file) {
        reset();
        open(file);
        run();
        flyUntil(kAfterTheEnd);
        return End::now();
    }
};

TEST_P(ProfileSaves, AProfileSavedAtAnyMomentIsTheSetUpAndFliesAsTheOneSavedBeforeRun) {
    const Case& c = GetParam();
    openProgram();
    startupCode::setupDefaultMission(c.mode, "Launch");
    for (const auto& [flag, second] : c.failures) {
        const missionSetup::FailureRow* row = missionSetup::failureRow(flag);
        ASSERT_NE(row, nullptr) << flag;
        *row->flag = true;
        *row->time = second;
    }
    const std::filesystem::path beforeRun = folder_ / "before Run.xml";
    saveProfile(beforeRun);
    const std::string setUp = zenora::readWholeFile(beforeRun);
    run();

    // The moments of one flight: a profile saved at each, or the mission saved then.
    std::vector<std::filesystem::path> profiles, missions;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.moments.size(); ++i) {
        const Moment& moment = c.moments[i];
        flyUntil(moment.second);
        if (moment.second != kAfterTheEnd) {
            ASSERT_TRUE(flying()) << momentName(moment) << ": ended at " << g::currTime;
        }
        const std::filesystem::path file = folder_ / ("moment " + std::to_string(i) + ".xml");
        if (moment.fromSavedMission) {
            saveMission(file);
            missions.push_back(file);
        } else {
            saveProfile(file);
            profiles.push_back(file);
            names.push_back(momentName(moment));
        }
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        reset();
        open(missions[i]);
        const std::filesystem::path file = folder_ / ("from mission " + std::to_string(i) + ".xml");
        saveProfile(file);
        profiles.push_back(file);
        names.push_back("from the mission saved at " + std::to_string(g::currTime));
    }

    for (std::size_t i = 0; i < profiles.size(); ++i) {
        EXPECT_EQ(zenora::readWholeFile(profiles[i]), setUp) << names[i];
    }

    const End expected = flyProfile(beforeRun);
    std::printf("%s, before Run: %s\n", c.name, expected.text().c_str());
    EXPECT_NE(expected.outcome.rfind("stopped:", 0), 0u) << "the flight comes to an end: " << expected.text();
    for (const auto& [flag, second] : c.failures) {
        const missionSetup::FailureRow* row = missionSetup::failureRow(flag);
        for (const g::TimedFailure& failure : g::timedFailures()) {
            if (failure.flag == row->flag) {
                EXPECT_EQ(*failure.struckTime, second) << flag << " strikes at its second";
            }
        }
    }
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const End end = flyProfile(profiles[i]);
        EXPECT_EQ(end, expected) << names[i] << ": " << end.text() << "\n  before Run: " << expected.text();
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, ProfileSaves, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
