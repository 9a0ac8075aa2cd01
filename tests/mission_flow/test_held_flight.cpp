// A save, a hold and a continue leave the flight exactly as it would have flown: the same mission
// from the same seed, flown straight and flown with File > Save Mission (or Simulation > Hold)
// and Continue on the way, stands in the very same state afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "xml/toolkit_globals.hpp"

namespace {

namespace g = globals;
namespace tm_ = trajectoryMethods;
using zenora::equalsIgnoreCase;

class HeldFlight : public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
    }

    static bool flying() { return equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast"); }

    // The mission as a save would write it now.
    static std::string savedNow() {
        namespace x = zenora::xml;
        x::XML2ToolkitGlobals::useXML2Formatting = true;
        const missionSaveMethods::LoopPlace loop{g::mlt->internalTime, g::mlt->SecondTimer};
        return missionSaveMethods::missionDocument(loop)->getXML2String();
    }

    void start(const char* mode, const char* startPoint, double dtS) {
        dtS_ = dtS;
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(mode, startPoint);
        g::difficulty = "Average";
        g::updateDifficulty();
        ASSERT_TRUE(app::SimulationRun());
        ASSERT_EQ(g::status, "on");
    }

    // One firing dtS after the last; Fast Fwd pressed whenever it is offered off the pad.
    void fireOnce() {
        if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(tm_::trajectoryState, "pad") &&
            app::menu().item("SimulationFastFwd").enabled) {
            app::SimulationFastFwd();
        }
        windows.clock.advance(dtS_);
        g::mlt->fire();
    }

    void flyUntil(g::int32 second) {
        while (flying() && g::currTime < second) fireOnce();
    }

    // Firings while the mission stands on hold or waits for its hold or continue to finish.
    void standFor(double seconds) {
        for (double t = 0; t < seconds || g::holdPending(); t += dtS_) {
            windows.clock.advance(dtS_);
            g::mlt->fire();
        }
    }

    // The first attribute where two saved texts part ("<element attribute=value" of each), or
    // empty when they are equal.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        const auto words = [](const std::string& text) {
            std::vector<std::string> out;
            std::string element;
            std::size_t at = 0;
            while (at < text.size()) {
                const std::size_t end = text.find_first_of(" \r\t", at);
                std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
                if (word.starts_with("<")) element = word;
                // The wall clock's time at lift-off differs between two flights flown one after
                // the other.
                if (!word.empty() && !word.starts_with("launchTime=")) out.push_back(element + " " + word);
                if (end == std::string::npos) break;
                at = end + 1;
            }
            return out;
        };
        const std::vector<std::string> left = words(a), right = words(b);
        for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
            if (left[i] != right[i]) return left[i] + " / " + right[i];
        }
        return left.size() == right.size() ? "" : "lengths differ";
    }

    double dtS_ = 0.002;
};

struct HoldCase {
    const char* name;
    const char* mode;
    const char* startPoint;
    double dtS;
    g::int32 holdAt;  // the mission second of the hold
    bool byTheSave;   // File > Save Mission holds the flight; else Simulation > Hold
    g::int32 until;   // flown to this second, or to the end of the mission
    bool lands;       // the end is the landing
};

TEST_F(HeldFlight, ASaveOrAHoldAndContinueLeaveTheFlightAsItWouldHaveFlown) {
    const HoldCase cases[] = {
        {"a save in the ascent in 2 ms steps", "Sub-Orbital", "Launch", 0.002, 41, true, 70, false},
        {"a save in the ascent, to the landing", "Sub-Orbital", "Launch", 0.05, 41, true, 2000, true},
        {"a hold in the countdown", "Orbital", "Countdown", 0.05, -600, false, 60, false},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        struct End {
            double latitude, longitude;
            g::int32 splashdown;
            std::string document;
        };
        const auto flight = [&](bool held) {
            start(c.mode, c.startPoint, c.dtS);
            if (held) {
                flyUntil(c.holdAt);
                EXPECT_EQ(g::currTime, c.holdAt);
                const auto file = folder_ / "Mission.xml";
                if (c.byTheSave) {
                    services.dialogs.files = {file};
                    app::commandHandlers().at("FileSaveMission")();
                    EXPECT_TRUE(std::filesystem::exists(file));
                } else {
                    app::SimulationHold();
                }
                standFor(g::holdPhraseWaitLimitS + 0.5);
                EXPECT_EQ(g::status, "pause");
                // Continue; at the countdown the count picks up once its sound has played.
                app::SimulationHold();
                standFor(0);
                EXPECT_TRUE(flying()) << g::status;
            }
            flyUntil(c.until);
            const End end{tm_::latitude, tm_::longitude, g::splashdownTime, savedNow()};
            std::printf("%s, %s: second %d, %.9f %.9f, splashdown at %d s\n", c.name, held ? "held" : "straight",
                        g::currTime, end.latitude, end.longitude, end.splashdown);
            services.dialogs.answers = {true};
            app::SimulationReset();
            return end;
        };
        const End straight = flight(false);
        const End held = flight(true);
        EXPECT_EQ(g::marked(straight.splashdown), c.lands);
        EXPECT_EQ(held.splashdown, straight.splashdown);
        EXPECT_EQ(held.latitude, straight.latitude);
        EXPECT_EQ(held.longitude, straight.longitude);
        EXPECT_EQ(firstDifference(straight.document, held.document), "");
    }
}

}  // namespace
