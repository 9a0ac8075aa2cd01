// Both programs through their own wiring on the loopback interface: the simulator hosting from
// its Simulation menu, the console client logged on from its Connect menu, and a plain socket
// that logs on beside it to read the host's messages in order. Every new flight the simulator
// begins (Run after a set-up or a reset, Continue after File > Open) is told before its first
// telemetry, and the console's World Map track and plots start afresh with it, never joining
// two flights; a Continue after a hold is the same flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "console/core/instruments.hpp"
#include "sim/app/commands.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "tests/console/both_programs.hpp"
#include "tests/network/loopback_console.hpp"

namespace {

namespace g = mcc::globals;
namespace wire = zenora::wire;
using loopback::waitUntil;

class FlightLinkTest : public both_programs::BothProgramsTest {
protected:
    bool command(const char* name) { return app::commandHandlers().at(name)(); }

    // The mission time of the telemetry the plain socket has read after its n-th start message
    // (from 1), or nullopt while none has come. Fails the test when anything but telemetry
    // follows a start.
    std::optional<double> firstTelemetryAfterStart(int n) const {
        int starts = 0;
        for (std::size_t i = 0; i < raw_.lines.size(); ++i) {
            if (!wire::keywordIs(raw_.lines[i], wire::keyword::startSim) || ++starts < n) continue;
            if (i + 1 == raw_.lines.size()) return std::nullopt;
            EXPECT_TRUE(wire::keywordIs(raw_.lines[i + 1], wire::keyword::telemetry)) << raw_.lines[i + 1];
            return wire::TelemetryView(raw_.lines[i + 1]).number(wire::TelemetryField::missionTime);
        }
        return std::nullopt;
    }
    // The mission time of the last telemetry read before the n-th start message.
    std::optional<double> lastTelemetryBeforeStart(int n) const {
        std::optional<double> last;
        int starts = 0;
        for (const std::string& line : raw_.lines) {
            if (wire::keywordIs(line, wire::keyword::startSim) && ++starts == n) return last;
            if (wire::keywordIs(line, wire::keyword::telemetry)) {
                last = wire::TelemetryView(line).number(wire::TelemetryField::missionTime);
            }
        }
        return last;
    }
    // Every console track point is one the current flight flew over: the longitudes of the
    // telemetry since the n-th start message.
    bool trackOnlyOfFlight(int n) const {
        std::vector<double> longitudes;
        int starts = 0;
        for (const std::string& line : raw_.lines) {
            starts += wire::keywordIs(line, wire::keyword::startSim) ? 1 : 0;
            if (starts == n && wire::keywordIs(line, wire::keyword::telemetry)) {
                longitudes.push_back(wire::TelemetryView(line).number(wire::TelemetryField::longitude));
            }
        }
        const auto& track = mcc::instruments().groundTrack;
        return !track.empty() && std::all_of(track.begin(), track.end(), [&](const mcc::Point& p) {
            return std::find(longitudes.begin(), longitudes.end(), p.x) != longitudes.end();
        });
    }

    loopback::Console raw_;
};

TEST_F(FlightLinkTest, EveryNewFlightIsToldAndStartsANewTrackOnTheConsole) {
    hostFromTheMenu();
    if (HasFatalFailure()) return;
    // Networking on and the port, saved as Edit > Preferences saves them: a reset reads them again.
    ASSERT_TRUE(globals::savePreferenceFile(globals::GetPreferencesFolder()));

    console_ = std::make_unique<console::ConsoleApp>(5000, 100000);
    console_->open();
    g::hostAddress = "127.0.0.1";
    g::hostPort = globals::hostPort;
    g::clientName = "FIDO";
    console_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    ASSERT_TRUE(raw_.connectTo(globals::hostPort));
    ASSERT_TRUE(raw_.logOn("RAW"));
    const auto starts = [this] { return raw_.count(wire::keyword::startSim); };
    const auto& track = mcc::instruments().groundTrack;

    // A mission set up and run: told before its first telemetry, from T-10 s.
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    ASSERT_EQ(globals::status, "on");
    flyUntil(3);
    ASSERT_TRUE(waitUntil([&] { return firstTelemetryAfterStart(1).has_value(); }));
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(*raw_.last(wire::keyword::startSim), "clientStartSim,Orbital");
    EXPECT_NEAR(*firstTelemetryAfterStart(1), -10.0, 1.0) << "in the flight's first second";
    ASSERT_TRUE(waitUntil([&] { return track.size() == 2; })) << "minutes -1 and 0: " << track.size();

    // Saved in the air (held for the save), then continued: the same flight.
    const auto file = folder_ / "Mission at T+3.xml";
    services.dialogs.files = {file};
    command("FileSaveMission");
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(globals::status, "pause");
    const globals::int32 savedAt = globals::currTime;
    fly(0.6);
    app::SimulationHold();
    ASSERT_EQ(globals::status, "on");
    flyUntil(savedAt + 2);
    ASSERT_TRUE(waitUntil([&] { return g::currTime >= savedAt + 1; }));
    EXPECT_EQ(starts(), 1) << "a Continue after a hold is no new flight";
    EXPECT_EQ(track.size(), 2u);

    // Reset and Run: a new flight from T-10 s again; the console's track is that flight's alone.
    services.dialogs.answers = {true};
    app::SimulationReset();
    ASSERT_EQ(globals::status, "off");
    ASSERT_TRUE(app::SimulationRun());
    fly(1.0);
    ASSERT_TRUE(waitUntil([&] { return firstTelemetryAfterStart(2).has_value(); }));
    EXPECT_EQ(starts(), 2);
    EXPECT_GE(*lastTelemetryBeforeStart(2), savedAt) << "the old flight's telemetry before the start";
    EXPECT_NEAR(*firstTelemetryAfterStart(2), -10.0, 1.0) << "in the flight's first second";
    ASSERT_TRUE(waitUntil([&] { return g::currTime < 0; }));
    EXPECT_EQ(track.size(), 1u) << "minute -1 of the new flight only";
    EXPECT_TRUE(trackOnlyOfFlight(2));

    // File > Open of the flight saved at T+3, later than this one's clock, then Continue: the
    // loop stands still until Continue, which begins the opened flight.
    const int linesBeforeOpen = static_cast<int>(raw_.lines.size());
    services.dialogs.files = {file};
    command("FileOpenMissionProfile");
    ASSERT_EQ(globals::status, "pause") << (messageTexts().empty() ? "" : messageTexts().back());
    fly(1.0);
    // Lines the host sent before the Open may still be on their way on a busy machine: what
    // arrives now may be the old flight's, never a start or the opened flight's telemetry.
    for (std::size_t i = static_cast<std::size_t>(linesBeforeOpen); i < raw_.lines.size(); ++i) {
        const std::string& line = raw_.lines[i];
        EXPECT_FALSE(wire::keywordIs(line, wire::keyword::startSim)) << "sent before Continue: " << line;
        if (wire::keywordIs(line, wire::keyword::telemetry)) {
            EXPECT_LT(wire::TelemetryView(line).number(wire::TelemetryField::missionTime), 0.0)
                << "the opened flight's telemetry before Continue: " << line;
        }
    }
    app::SimulationHold();
    ASSERT_EQ(globals::status, "on");
    fly(1.0);
    ASSERT_TRUE(waitUntil([&] { return firstTelemetryAfterStart(3).has_value(); }));
    EXPECT_EQ(starts(), 3);
    EXPECT_EQ(*firstTelemetryAfterStart(3), savedAt);
    ASSERT_TRUE(waitUntil([&] { return g::currTime >= savedAt; }));
    EXPECT_EQ(track.size(), 1u) << "minute 0 of the opened flight only, though its clock went forward";
    EXPECT_TRUE(trackOnlyOfFlight(3));
    for (const std::size_t timePlot : {std::size_t{0}, std::size_t{2}}) {
        for (const mcc::PlotPoint& p : mcc::instruments().plots[timePlot].points()) {
            EXPECT_GE(p.x, savedAt) << "plot " << timePlot << " keeps a point of an earlier flight";
        }
    }
}

}  // namespace
