// The console client's core: mission time text, telemetry decoding per page (from the
// simulator's own telemetry text), the console list and its arrow keys, the preferences file,
// the data files and the link's handling of the host's messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "console/core/connection.hpp"
#include "console/core/console_list.hpp"
#include "console/core/console_state.hpp"
#include "console/core/data_files.hpp"
#include "console/core/instruments.hpp"
#include "console/core/menu.hpp"
#include "console/core/preferences_file.hpp"
#include "console/core/radio.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "sim/network/wire.hpp"
#include "sim/state/state_words.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace g = mcc::globals;
namespace wire = zenora::wire;

TEST(MissionTimeText, Table) {
    const struct {
        std::int32_t seconds;
        const char* text;
    } table[] = {
        {0, "00:00:00"},       {59, "00:00:59"},       {60, "00:01:00"},        {3661, "01:01:01"},
        {86399, "23:59:59"},   {359999, "99:59:59"},   {360000, "100:00:00"},   {-5, "-00:00:05"},
        {-3599, "-00:59:59"},  {-3600, "-01:00:00"},   {-3700, "-01:01:40"},
        {INT32_MAX, "596523:14:07"}, {INT32_MIN, "-596523:14:08"},
    };
    for (const auto& row : table) EXPECT_EQ(mcc::sec2Time(row.seconds), row.text) << row.seconds;
}

// A telemetry message as the simulator's codec writes it.
wire::Telemetry sample() {
    wire::Telemetry t;
    t.mode = "Orbital";
    t.pitch = -34;
    t.yaw = 180.5;
    t.roll = 2;
    t.pitchRate = 0.5;
    t.yawRate = -1;
    t.rollRate = 15;
    t.autoFuel = 14.4;
    t.manualFuel = 10.5;
    t.ascsStatus = "go";
    t.sysAMode = "ASCS-Reentry Rate Damping";
    t.sysBMode = "RSCS-Rate Control";
    t.cabinPress = 5.5;
    t.cabinTemp = 90;
    t.suitPress = 5;
    t.suitTemp = 70;
    t.o2Primary = 1.7;
    t.o2Secondary = 1.8;
    t.coolant = 17;
    t.dcAmps = 21;
    t.dcVolts = 24;
    t.stbyBattVolts = 20;
    t.isolBusVolts = 22;
    t.ascsBusAcVolts = 125;
    t.fansBusAcVolts = 118;
    t.dcStatus = "nogo";
    t.acStatus = "go";
    t.missionTime = 3100;
    t.retroTime = 3000;
    t.pulse = 88;
    t.breathRate = 18;
    t.systolic = 120;
    t.diastolic = 80;
    t.boosterPropellant = 5000;
    t.boosterEngines = "FAIL";
    t.sustainerEngine = "ON";
    t.events[0] = t.events[1] = t.events[11] = t.events[18] = true;
    t.signalLevel = 1;
    t.velocity = 7800;
    t.altitude = 160000;
    t.downrange = 1200000;
    t.acceleration = 0;
    t.latitude = 28.5;
    t.longitude = -80.5;
    t.yawHandle = 1;
    return t;
}

class DecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::initVariables();
        g::SimulatorMode = "Orbital";
        mcc::initIndicators(in);
        g::telemetryString = wire::telemetryMessage(sample());
    }
    void decode(int page) { mcc::updateConsole(in, page, [] { return 0.5; }); }
    mcc::Instruments in;
};

TEST_F(DecodeTest, CommonStepClocksPositionAndPlots) {
    // The plots keep the fourth point they are offered, then every fourth.
    for (int i = 0; i < 3; ++i) decode(7);
    EXPECT_TRUE(in.plots[0].points().empty());
    decode(7);
    EXPECT_EQ(g::currTime, 3100);
    EXPECT_DOUBLE_EQ(g::latitude, 28.5);
    EXPECT_DOUBLE_EQ(g::longitude, -80.5);
    EXPECT_EQ(in.countdown, 0);
    EXPECT_EQ(in.elapsed, 3100);
    EXPECT_EQ(in.retroTime, 3000);
    EXPECT_EQ(in.timeToRetro, -100);
    EXPECT_EQ(in.plots[0].points().front(), (mcc::Point{3100, 7800}));
    EXPECT_EQ(in.plots[1].points().front(), (mcc::Point{1200000, 160000}));
    EXPECT_EQ(in.plots[3].points().front(), (mcc::Point{-80.5, 28.5}));
    EXPECT_EQ(in.groundTrack, (std::vector<mcc::Point>{{-80.5, 28.5}})) << "the first message of minute 51, once";
    // Every fourth point is kept.
    for (int i = 0; i < 4; ++i) decode(7);
    EXPECT_EQ(in.plots[0].points().size(), 2u);

    // The countdown and the placeholder text.
    auto t = sample();
    t.missionTime = -10;
    g::telemetryString = wire::telemetryMessage(t);
    decode(0);
    EXPECT_EQ(in.countdown, 10);
    EXPECT_EQ(in.elapsed, 0);
    EXPECT_EQ(in.timeToRetro, 3000);
    g::telemetryString = g::kBlankTelemetry;
    decode(0);
    EXPECT_EQ(g::currTime, 0);
    EXPECT_EQ(in.groundTrack.size(), 2u) << "minute -1 of a new flight (3100 s went back to -10), and minute 0";
    EXPECT_EQ(in.retroTime, 0);
}

// The map's track: the first message of each minute gives the minute's point, whatever second it
// carries and however often it is decoded; no more points than the limit however long the flight
// (or however many minutes a host makes up).
TEST_F(DecodeTest, TheGroundTrackTakesAPointWhenTheMinuteChangesUpToItsLimit) {
    auto t = sample();
    const auto decodeAt = [&](std::int32_t second, double longitude) {
        t.missionTime = second;
        t.longitude = longitude;
        g::telemetryString = wire::telemetryMessage(t);
        decode(0);
    };
    // Seconds as a host in fast forward or a busy console sees them: whole minutes skipped.
    const struct {
        std::int32_t second;
        bool point;
    } seconds[] = {{-61, true}, {-60, true}, {-1, false}, {0, true}, {0, false}, {59, false}, {61, true},
                   {119, false}, {185, true}, {185, false}, {599, true}, {601, true}, {661, true}};
    std::vector<mcc::Point> expected;
    for (const auto& row : seconds) {
        decodeAt(row.second, row.second);
        if (row.point) expected.push_back({static_cast<double>(row.second), 28.5});
        EXPECT_EQ(in.groundTrack, expected) << "at second " << row.second;
    }
    for (int i = 0; i < 1000; ++i) decodeAt(661, -80.0);
    EXPECT_EQ(in.groundTrack, expected) << "a minute's first message alone";

    const std::size_t limit = mcc::Instruments::kMaxTrackPoints;
    for (std::size_t minute = 1; minute <= limit + 10; ++minute) {
        decodeAt(660 + static_cast<std::int32_t>(minute) * 60, static_cast<double>(minute));
    }
    ASSERT_EQ(in.groundTrack.size(), limit);
    EXPECT_EQ(in.groundTrack.back().x, static_cast<double>(limit + 10)) << "the newest point kept";
    EXPECT_EQ(in.groundTrack.front().x, 11.0) << "the oldest given way";
}

// The host reset and ran again, or opened a mission, and its word of the new flight did not come
// (or not to this console): a message whose mission time is behind the one before starts a new
// track and new plots; the same time again (a hold) or a later one goes on with the flight.
// The console's own blank text after a log-off is no flight's.
TEST_F(DecodeTest, AMissionTimeThatGoesBackStartsANewTrackAndNewPlots) {
    auto t = sample();
    const struct {
        std::int32_t second;
        bool newFlight;
    } seconds[] = {{400, false}, {460, false}, {524, false}, {524, false}, {360, true},  {420, false},
                   {-30, true},  {-29, false}, {0, false},   {-600, true}, {4000, false}, {3999, true}};
    const std::uint64_t setUps = in.plots[0].setUps();
    std::uint64_t flights = 0;
    std::vector<double> flight;  // the seconds of the flight under way
    for (const auto& row : seconds) {
        SCOPED_TRACE(row.second);
        const std::vector<mcc::Point> before = in.groundTrack;
        t.missionTime = row.second;
        t.longitude = row.second;
        g::telemetryString = wire::telemetryMessage(t);
        decode(6);
        if (row.newFlight) {
            ++flights;
            flight.clear();
            EXPECT_EQ(in.groundTrack, (std::vector<mcc::Point>{{static_cast<double>(row.second), 28.5}}));
        } else {
            ASSERT_GE(in.groundTrack.size(), before.size());
            EXPECT_TRUE(std::equal(before.begin(), before.end(), in.groundTrack.begin())) << "the track goes on";
        }
        flight.push_back(row.second);
        EXPECT_EQ(in.plots[0].setUps(), setUps + flights) << "the plots set up afresh for each new flight";
        for (const mcc::Point& p : in.plots[0].points()) {
            EXPECT_NE(std::find(flight.begin(), flight.end(), p.x), flight.end()) << "a point of another flight: " << p.x;
        }
    }

    // Logged off: the page shown again decodes the console's blank text, which is no flight's.
    const std::vector<mcc::Point> kept = in.groundTrack;
    g::telemetryString = g::kBlankTelemetry;
    decode(0);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), in.groundTrack.begin()));
    EXPECT_EQ(in.plots[0].setUps(), setUps + flights);
}

TEST_F(DecodeTest, AttitudePageGaugesAndLightTruthTables) {
    decode(1);
    EXPECT_DOUBLE_EQ(in.pitch[0].value, -34);
    EXPECT_DOUBLE_EQ(in.yaw[0].value, 180.5);
    EXPECT_DOUBLE_EQ(in.rollRate[0].value, 15) << "beyond the face, unchanged";
    EXPECT_DOUBLE_EQ(in.autoQuan.value, 14.4);
    EXPECT_DOUBLE_EQ(in.pitch[1].value, 0) << "the booster page's twin is not touched";
    using L = mcc::Lamp;
    const struct {
        const char* status;
        const char* modeA;
        const char* modeB;
        L ascs, auxDamp, rscs, mp;
    } table[] = {
        {"go", "ASCS-Rate Damping", "RSCS-Rate Control", L::off, L::yellow, L::blue, L::off},
        {"GO", "FBW", "MP", L::off, L::off, L::off, L::blue},
        {"go", "ASCS-Reentry Rate Damping", "RSCS-Reentry Rate Damping", L::yellow, L::off, L::blue, L::off},
        {"go", "", "", L::yellow, L::off, L::off, L::off},
        // Not "go": ascs off, auxDamp and rscs keep the previous row's pictures.
        {"nogoPower", "ASCS-Rate Damping", "mp", L::off, L::off, L::off, L::blue},
    };
    for (const auto& row : table) {
        auto t = sample();
        t.ascsStatus = row.status;
        t.sysAMode = row.modeA;
        t.sysBMode = row.modeB;
        g::telemetryString = wire::telemetryMessage(t);
        decode(1);
        EXPECT_EQ(in.ascs, row.ascs) << row.status << " " << row.modeA;
        EXPECT_EQ(in.auxDamp, row.auxDamp) << row.status << " " << row.modeA;
        EXPECT_EQ(in.rscs, row.rscs) << row.status << " " << row.modeB;
        EXPECT_EQ(in.mp, row.mp) << row.status << " " << row.modeB;
    }
    EXPECT_EQ(in.sysAPitch, L::yellow);
    EXPECT_EQ(in.sysAYaw, L::off);
    EXPECT_EQ(in.sysARoll, L::yellow);
    // The blank form: gauges 0, axis lights off.
    g::telemetryString = wire::blankTelemetryMessage("Orbital", 5, 10, 0, 0);
    decode(1);
    EXPECT_DOUBLE_EQ(in.pitch[0].value, 0);
    EXPECT_EQ(in.sysAPitch, L::off);
    EXPECT_EQ(in.ascs, L::off);
}

TEST_F(DecodeTest, EveryAttitudeLawTheSimulatorNamesLightsItsLamps) {
    // Each law as the simulator's own list spells it, and in capitals: System A's word lights
    // ASCS or AUX DAMP, System B's RSCS or MP.
    using L = mcc::Lamp;
    using M = globals::AttitudeMode;
    const struct {
        M mode;
        L ascs, auxDamp, rscs, mp;
    } table[] = {
        {M::none, L::yellow, L::off, L::off, L::off},
        {M::ascsRateDamping, L::off, L::yellow, L::off, L::off},
        {M::ascsReentryAttitudeHold, L::yellow, L::off, L::off, L::off},
        {M::ascsReentryRateDamping, L::yellow, L::off, L::off, L::off},
        {M::ascsRetroAttitudeHold, L::yellow, L::off, L::off, L::off},
        {M::ascsRetroAttitudeHoldHiTorque, L::yellow, L::off, L::off, L::off},
        {M::ascsSubOrbital, L::yellow, L::off, L::off, L::off},
        {M::ascsTurnaround, L::yellow, L::off, L::off, L::off},
        {M::rscsRateControl, L::yellow, L::off, L::blue, L::off},
        {M::rscsReentryRateDamping, L::yellow, L::off, L::blue, L::off},
        {M::fbw, L::off, L::off, L::off, L::off},
        {M::mp, L::yellow, L::off, L::off, L::blue},
    };
    ASSERT_EQ(std::size(table), globals::wordsOf(M{}).size()) << "a law of the list has no row";
    for (const auto& row : table) {
        const std::string text(globals::wordText(row.mode));
        std::string capitals = text;
        for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& spelling : {text, capitals}) {
            auto t = sample();
            t.sysAMode = spelling;
            t.sysBMode = spelling;
            g::telemetryString = wire::telemetryMessage(t);
            decode(1);
            EXPECT_EQ(in.ascs, row.ascs) << spelling;
            EXPECT_EQ(in.auxDamp, row.auxDamp) << spelling;
            EXPECT_EQ(in.rscs, row.rscs) << spelling;
            EXPECT_EQ(in.mp, row.mp) << spelling;
        }
    }
}

TEST_F(DecodeTest, BoosterTables) {
    using L = mcc::Lamp;
    // `before`: the sustainer's status in a message decoded just before (none: straight after
    // the set-up).
    const struct {
        const char* mode;
        bool separated;
        const char* boosters;
        const char* sustainer;
        L sustainerLamp, left, right;
        double sustainerChamber, leftChamber, rightChamber;
        const char* before = nullptr;
    } table[] = {
        {"Orbital", false, "ON", "ON", L::blue, L::blue, L::blue, 97, 97, 97},
        {"Orbital", false, "OFF", "OFF", L::off, L::off, L::off, 1, 1, 1},
        {"Orbital", false, "FAIL", "ON", L::blue, L::blue, L::red, 97, 81, 11},
        {"Orbital", true, "ON", "ON", L::off, L::off, L::off, 0, 0, 0},
        // An orbital sustainer has no failure light: "FAIL" leaves what it showed.
        {"Orbital", false, "ON", "FAIL", L::blue, L::blue, L::blue, 97, 97, 97, "ON"},
        {"Orbital", false, "ON", "FAIL", L::off, L::blue, L::blue, 1, 97, 97, "OFF"},
        {"Sub-Orbital", false, "FAIL", "FAIL", L::red, L::off, L::off, 51, 0, 0},
        {"Sub-Orbital", false, "ON", "ON", L::blue, L::off, L::off, 91, 0, 0},
    };
    for (const auto& row : table) {
        g::SimulatorMode = row.mode;
        mcc::initIndicators(in);
        auto t = sample();
        t.mode = row.mode;
        t.events[4] = row.separated;
        t.boosterEngines = row.boosters;
        if (row.before != nullptr) {
            t.sustainerEngine = row.before;
            g::telemetryString = wire::telemetryMessage(t);
            decode(2);
        }
        t.sustainerEngine = row.sustainer;
        g::telemetryString = wire::telemetryMessage(t);
        decode(2);
        const std::string where = std::string(row.mode) + " " + row.boosters + "/" + row.sustainer;
        EXPECT_EQ(in.sustainerEngine, row.sustainerLamp) << where;
        EXPECT_EQ(in.leftEngine, row.left) << where;
        EXPECT_EQ(in.rightEngine, row.right) << where;
        EXPECT_DOUBLE_EQ(in.sustainerChamber.value, row.sustainerChamber) << where;
        EXPECT_DOUBLE_EQ(in.leftChamber.value, row.leftChamber) << where;
        EXPECT_DOUBLE_EQ(in.rightChamber.value, row.rightChamber) << where;
        EXPECT_DOUBLE_EQ(in.boosterFuel.value, row.separated ? 0 : 5000) << where;
    }
    EXPECT_EQ(in.sustainerLabel, "BOOSTER");
    EXPECT_EQ(in.leftLabel, "");
}

TEST_F(DecodeTest, CommunicatorElectricalEnvironmentalDynamicsProceduresSurgeon) {
    decode(3);
    EXPECT_DOUBLE_EQ(in.uhfLevel, 15);
    EXPECT_DOUBLE_EQ(in.telemetryLevel, 17);
    decode(4);
    EXPECT_DOUBLE_EQ(in.dcAmps.value, 21);
    EXPECT_DOUBLE_EQ(in.fansAC.value, 118);
    EXPECT_DOUBLE_EQ(in.ascsAC.value, 125);
    EXPECT_EQ(in.mainBattFail, mcc::Lamp::red) << "the host's \"nogo\"";
    EXPECT_EQ(in.mainInvFail, mcc::Lamp::off) << "the host's \"go\"";
    decode(5);
    EXPECT_DOUBLE_EQ(in.cabinPress.value, 5.5);
    EXPECT_DOUBLE_EQ(in.coolant.value, 17);
    decode(6);
    EXPECT_EQ(in.radarLock, "green");
    auto t = sample();
    t.velocity.reset();
    g::telemetryString = wire::telemetryMessage(t);
    decode(6);
    EXPECT_EQ(in.radarLock, "off");
    decode(8);
    EXPECT_EQ(in.events[0], "green");
    EXPECT_EQ(in.events[1], "green");
    EXPECT_EQ(in.events[2], "off");
    EXPECT_EQ(in.events[11], "green");
    EXPECT_EQ(in.events[18], "green");
    decode(10);
    EXPECT_DOUBLE_EQ(in.heartRate.value, 88);
    EXPECT_DOUBLE_EQ(in.breathRate.value, 18);
    EXPECT_DOUBLE_EQ(in.bodyTemp.value, 70);
    EXPECT_DOUBLE_EQ(in.systolic.value, 120);
    // A cut message: missing fields read 0.
    g::telemetryString = "telemetry,Orbital,1,2";
    decode(10);
    EXPECT_DOUBLE_EQ(in.heartRate.value, 0);
    EXPECT_DOUBLE_EQ(g::latitude, 0);
}

TEST(ConsoleList, StepsThroughTheOfferedConsolesNeverPastTheEnd) {
    g::initVariables();
    for (bool* flag : g::consoleFlags()) *flag = false;
    mcc::updateConsoleList();
    EXPECT_EQ(g::consoleList, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(mcc::stepConsole(+1), 0);
    EXPECT_EQ(mcc::stepConsole(-1), 0);

    g::consoleCapComEnabled = g::consoleENVEnabled = true;
    mcc::updateConsoleList();
    EXPECT_EQ(g::consoleList, (std::vector<std::int32_t>{0, 3, 5}));
    EXPECT_EQ(mcc::stepConsole(+1), 3);
    EXPECT_EQ(mcc::stepConsole(+1), 5);
    EXPECT_EQ(mcc::stepConsole(+1), 0);
    EXPECT_EQ(mcc::stepConsole(-1), 5);

    // A page chosen from the menu that is not in the list: the keys go on from the last place.
    mcc::selectPage(10);
    EXPECT_EQ(g::currConsole, 10);
    EXPECT_EQ(mcc::stepConsole(-1), 3);
    // A page in the list: the keys go on from it.
    mcc::selectPage(5);
    EXPECT_EQ(mcc::stepConsole(+1), 0);

    // The page on show no longer offered: the world map.
    mcc::selectPage(5);
    g::consoleENVEnabled = false;
    EXPECT_EQ(mcc::updateConsoleList(), 0);
    g::consoleFlightEnabled = true;
    mcc::selectPage(7);
    EXPECT_EQ(mcc::updateConsoleList(), 7) << "still offered";
    for (bool* flag : g::consoleFlags()) *flag = true;
    mcc::updateConsoleList();
    EXPECT_EQ(g::consoleList.size(), 11u);
    for (bool* flag : g::consoleFlags()) *flag = false;
}

TEST(ConsoleMenu, EnablingFollowsConnectionAndConsoles) {
    g::initVariables();
    g::hostConnected = false;
    g::consoleFlightEnabled = true;
    g::consolePROEnabled = false;
    EXPECT_TRUE(mcc::menuItemEnabled("ConnectLogon", false));
    EXPECT_FALSE(mcc::menuItemEnabled("ConnectLogon", true)) << "while connecting";
    EXPECT_FALSE(mcc::menuItemEnabled("ConnectLogoff", false));
    EXPECT_TRUE(mcc::menuItemEnabled("ConsoleFlightDirector", false));
    EXPECT_FALSE(mcc::menuItemEnabled("ConsoleCapsuleProceduresOfficer", false));
    EXPECT_TRUE(mcc::menuItemEnabled("ConsoleWorldMap", false));
    g::hostConnected = true;
    EXPECT_TRUE(mcc::menuItemEnabled("ConnectLogoff", false));
    g::hostConnected = false;
    g::consoleFlightEnabled = false;
    EXPECT_EQ(mcc::consoleMenuItems().size(), 37u);
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::initVariables();
        file_ = folder_ / "Zenora! MCC Preferences";
    }
    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    std::filesystem::path file_;
};

TEST_F(PreferencesTest, RoundTripKeepsEveryValueQuotesIncluded) {
    g::enableMetric = false;
    g::sndVol = 200;
    g::consoleSurgeonEnabled = true;
    g::consoleBoosterEnabled = true;
    g::clientName = "Flight's \"Blue\" ^team";
    g::enableTimeStamp = false;
    g::enableAutoID = false;
    g::hostPort = 6001;
    g::hostAddress = "127.0.0.1";
    ASSERT_TRUE(mcc::savePreferenceFile(file_));
    const std::string text = zenora::readWholeFile(file_);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "carriage-return line breaks";

    g::initVariables();
    g::consoleSurgeonEnabled = g::consoleBoosterEnabled = false;
    g::clientName.clear();
    g::hostPort = 0;
    g::hostAddress.clear();
    mcc::loadPreferenceFile(file_);
    EXPECT_FALSE(g::enableMetric);
    EXPECT_EQ(g::sndVol, 200);
    EXPECT_TRUE(g::consoleSurgeonEnabled);
    EXPECT_TRUE(g::consoleBoosterEnabled);
    EXPECT_FALSE(g::consoleACSEnabled);
    EXPECT_EQ(g::clientName, "Flight's \"Blue\" ^team");
    EXPECT_FALSE(g::enableTimeStamp);
    EXPECT_FALSE(g::enableAutoID);
    EXPECT_EQ(g::hostPort, 6001);
    EXPECT_EQ(g::hostAddress, "127.0.0.1");
    EXPECT_TRUE(services_.dialogs.messages.empty());
    g::consoleSurgeonEnabled = g::consoleBoosterEnabled = false;
}

// A preferences file that became unreadable after the start-up read it: Save writes nothing
// over it and tells that it could not be read (not that it could not be written).
TEST_F(PreferencesTest, AFileUnreadableAtSaveIsToldAsNotRead) {
    ASSERT_TRUE(mcc::savePreferenceFile(file_));
    mcc::loadPreferenceFile(file_);
    const std::string before = zenora::readWholeFile(file_);
    {
        testing_support::UnreadableFile unreadable(folder_, file_);
        if (!unreadable.active()) GTEST_SKIP() << "no way to be refused here";
        EXPECT_FALSE(mcc::savePreferenceFile(file_));
    }
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    const std::string told = services_.dialogs.messages[0].text + "\n" + services_.dialogs.messages[0].detail;
    EXPECT_NE(told.find("could not read the file " + file_.string() + "."), std::string::npos) << told;
    EXPECT_EQ(told.find("could not write"), std::string::npos) << told;
    EXPECT_EQ(zenora::readWholeFile(file_), before);
}

TEST_F(PreferencesTest, DamagedFilesAndOutOfRangeValues) {
    g::hostPort = 0;
    g::hostAddress.clear();
    const std::string good = mcc::preferencesDocument();
    const auto replaced = [&](std::string from, std::string to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        mcc::PreferencesRead expected;
    } table[] = {
        {"<preferences><simulatorPreferences", mcc::PreferencesRead::SyntaxError},
        {replaced("enableMetric=\"true\"", "enableMetric=\"maybe\""), mcc::PreferencesRead::Damaged},
        {replaced("consolePreferences", "consolePrefs"), mcc::PreferencesRead::Damaged},
        {replaced("hostAddress=\"\"", ""), mcc::PreferencesRead::Damaged},
        {replaced("enableMetric", "ENABLEMETRIC"), mcc::PreferencesRead::Complete},
    };
    for (const auto& row : table) {
        EXPECT_EQ(mcc::readPreferences(row.text), row.expected) << row.text.substr(0, 80);
    }
    // Names in other letter case are read; values outside their ranges keep the ones in force.
    std::string loud = replaced("sndVol=\"100\"", "SNDVOL=\"1000\"");
    loud.replace(loud.find("hostPort=\"0\""), 12, "hostPort=\"70000\"");
    g::sndVol = 90;
    EXPECT_EQ(mcc::readPreferences(loud), mcc::PreferencesRead::Damaged);
    EXPECT_EQ(g::sndVol, 90);
    EXPECT_EQ(g::hostPort, 0);

    // A damaged file on disk: reported, kept beside, rewritten.
    services_.dialogs.messages.clear();
    zenora::writeFileAtomic(file_, "<preferences>");
    mcc::loadPreferenceFile(file_);
    // One message naming the file, the cause and the copy kept: none of the toolkit's notices.
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    const std::string& text = services_.dialogs.messages.back().text;
    EXPECT_EQ(text.rfind("XML2 Syntax Error in Zenora! MCC Preferences file: " + file_.string() +
                             ".\nXML parsing error at line 1, position ",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.substr(text.find('\n', text.find('\n') + 1) + 1),
              "The default preferences are used instead.\nThe file that could not be read is kept as " +
                  file_.string() + ".damaged.");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Zenora! MCC Preferences.damaged"));
    EXPECT_EQ(mcc::readPreferences(zenora::readWholeFile(file_)), mcc::PreferencesRead::Complete);
    // A file that cannot be written is reported.
    services_.dialogs.messages.clear();
    zenora::writeFileAtomic(folder_ / "plain", "x");
    EXPECT_FALSE(mcc::savePreferenceFile(folder_ / "plain" / "prefs"));
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text, "Zenora! MCC could not save its preferences.\n"
                                                  "Zenora! could not make the folder " +
                                                      (folder_ / "plain").string() + ".\nFile exists.");
}

// A preferences file with bad values (not of their kind, or outside their ranges) at its start,
// in its middle or at its end: at start-up one message names the file and each bad value by
// element, attribute and value; only those take their defaults, every other value of the file
// (the port, the controller's name) is in force and written back, the file as it was is kept
// beside, and the next start is quiet.
TEST_F(PreferencesTest, BadValuesCostOnlyThemselvesAndAreTold) {
    ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    ASSERT_EQ(mcc::preferencesFile(), file_);
    // Every value unlike the start-up defaults.
    const auto fileValues = [] {
        g::enableMetric = false;
        g::sndVol = 77;
        for (bool* flag : g::consoleFlags()) *flag = false;
        g::consoleRetroEnabled = g::consoleFDOEnabled = true;
        g::clientName = "Retro Desk";
        g::enableTimeStamp = g::enableAutoID = false;
        g::hostPort = 6123;
        g::hostAddress = "10.1.2.3";
    };
    // The start-up defaults: initVariables, and the empty values of a fresh program.
    const auto startUpDefaults = [] {
        g::initVariables();
        for (bool* flag : g::consoleFlags()) *flag = false;
        g::clientName.clear();
        g::hostPort = 0;
        g::hostAddress.clear();
    };
    fileValues();
    const std::string good = mcc::preferencesDocument();
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;  // text replaced in the file
        std::string problems;                                    // the lines that name them
        std::function<void()> defaulted;
    };
    const Row rows[] = {
        {"the first value", {{"enableMetric=\"false\"", "enableMetric=\"yes\""}},
         "Not true or false: enableMetric=\"yes\" in <simulatorPreferences>.", [] { g::enableMetric = true; }},
        {"a console in the middle", {{"consoleFDOEnabled=\"true\"", "consoleFDOEnabled=\"1\""}},
         "Not true or false: consoleFDOEnabled=\"1\" in <consolePreferences>.", [] { g::consoleFDOEnabled = false; }},
        {"the last number", {{"hostPort=\"6123\"", "hostPort=\"6123.0\""}},
         "Not a 32-bit integer: hostPort=\"6123.0\" in <networkingPreferences>.", [] { g::hostPort = 0; }},
        {"values outside their ranges", {{"sndVol=\"77\"", "sndVol=\"1000\""}, {"hostPort=\"6123\"", "hostPort=\"70000\""}},
         "Outside 0 to 255: sndVol=\"1000\" in <simulatorPreferences>.\n"
         "Outside 0 to 65535: hostPort=\"70000\" in <networkingPreferences>.",
         [] {
             g::sndVol = 100;
             g::hostPort = 0;
         }},
        {"values below their ranges", {{"sndVol=\"77\"", "sndVol=\"-5\""}, {"hostPort=\"6123\"", "hostPort=\"-1\""}},
         "Outside 0 to 255: sndVol=\"-5\" in <simulatorPreferences>.\n"
         "Outside 0 to 65535: hostPort=\"-1\" in <networkingPreferences>.",
         [] {
             g::sndVol = 100;
             g::hostPort = 0;
         }},
    };
    const auto kept = folder_ / "Zenora! MCC Preferences.damaged";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string text = good;
        for (const auto& [from, to] : row.edits) {
            ASSERT_NE(text.find(from), std::string::npos) << from;
            text.replace(text.find(from), from.size(), to);
        }
        fileValues();
        row.defaulted();
        const std::string expected = mcc::preferencesDocument();
        zenora::writeFileAtomic(file_, text);
        startUpDefaults();
        services_.dialogs.messages.clear();
        mcc::initPreferences();

        ASSERT_EQ(services_.dialogs.messages.size(), 1u);
        EXPECT_EQ(services_.dialogs.messages[0].text,
                  "Some values in the file " + file_.string() + " cannot be read.\n" +
                      row.problems + "\nEach value named takes its default value; the file's other values are kept." +
                      "\nThe file that could not be read is kept as " + kept.string() + ".");
        EXPECT_EQ(mcc::preferencesDocument(), expected);
        EXPECT_EQ(g::clientName, "Retro Desk");
        EXPECT_EQ(services_.sound.volume(), g::sndVol);
        EXPECT_EQ(zenora::readWholeFile(file_), expected);
        EXPECT_EQ(zenora::readWholeFile(kept), text);
        std::filesystem::remove(kept);

        startUpDefaults();
        services_.dialogs.messages.clear();
        mcc::initPreferences();
        EXPECT_TRUE(services_.dialogs.messages.empty());
        EXPECT_EQ(mcc::preferencesDocument(), expected);
    }
    startUpDefaults();
}

// A second damaged file gets a copy of its own; a damaged file that cannot be moved aside is
// not written over, and a save meanwhile is told by file and cause.
TEST_F(PreferencesTest, DamagedFilesAreKeptAndNeverWrittenOver) {
    for (const char* damaged : {"<preferences>", "<preferences><again"}) {
        zenora::writeFileAtomic(file_, damaged);
        mcc::loadPreferenceFile(file_);
    }
    EXPECT_EQ(zenora::readWholeFile(folder_ / "Zenora! MCC Preferences.damaged"), "<preferences>");
    EXPECT_EQ(zenora::readWholeFile(folder_ / "Zenora! MCC Preferences.damaged-2"), "<preferences><again");
    EXPECT_EQ(mcc::readPreferences(zenora::readWholeFile(file_)), mcc::PreferencesRead::Complete);

    const auto config = folder_ / "config";
    const auto file = config / "Zenora! MCC Preferences";
    std::filesystem::create_directories(config);
    zenora::writeFileAtomic(file, "<preferences>");
    services_.dialogs.messages.clear();
    {
        testing_support::UnwritableFolder readOnly(folder_, config);
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        mcc::loadPreferenceFile(file);
        EXPECT_FALSE(mcc::savePreferenceFile(file));
    }
    EXPECT_EQ(zenora::readWholeFile(file), "<preferences>");
    ASSERT_FALSE(services_.dialogs.messages.empty());
    EXPECT_EQ(services_.dialogs.messages.back().text,
              "Zenora! MCC could not save its preferences.\nZenora! could not move the file " + file.string() +
                  ".\nPermission denied.");
    // Once the folder can be written the save moves the damaged file aside before it writes.
    EXPECT_TRUE(mcc::savePreferenceFile(file));
    EXPECT_EQ(zenora::readWholeFile(config / "Zenora! MCC Preferences.damaged"), "<preferences>");
    EXPECT_EQ(mcc::readPreferences(zenora::readWholeFile(file)), mcc::PreferencesRead::Complete);
}

// A healthy file the user may not read (mode 000, another user's), or a folder in its place, is
// told by name and cause and left exactly as it is: the defaults serve. A later save reads it
// again. While it still cannot be read, or once it reads but is damaged, the save does not write
// over it: it moves it aside whole first and says where, and writes the values in force. Once it
// reads whole as sound preferences (the rights given back, the file put back) the save keeps the
// user's settings: the one changed meanwhile (the name) takes the new value, every other one the
// file's, in force and in the file written, with no copy and no word of damage.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsToldAndLeftUntouched) {
    g::clientName = "Retro";
    g::enableMetric = false;
    g::sndVol = 77;
    g::consoleRetroEnabled = true;
    g::hostPort = 6123;
    ASSERT_TRUE(mcc::savePreferenceFile(file_));
    const std::string sound = zenora::readWholeFile(file_);
    const std::string damaged = sound.substr(0, sound.find("<networkingPreferences")) + "</preferences>";
    ASSERT_EQ(mcc::readPreferences(damaged), mcc::PreferencesRead::Damaged);
    std::filesystem::remove(file_);
    const auto kept = folder_ / "Zenora! MCC Preferences.damaged";
    ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    ASSERT_EQ(mcc::preferencesFile(), file_);
    for (const testing_support::RefusedRead& row : testing_support::refusedReads) {
        for (const testing_support::SaveAfterRefusal& save : testing_support::savesAfterRefusal) {
            SCOPED_TRACE(std::string(row.what) + ", " + save.what);
            const std::string& content = save.damagedByThen ? damaged : sound;
            g::initVariables();
            g::clientName.clear();
            g::consoleRetroEnabled = false;
            g::hostPort = 6000;
            services_.dialogs.messages.clear();
            {
                testing_support::RefusedFile refused(folder_, file_, content, row);
                if (!refused.active()) GTEST_SKIP() << "no way to be refused here";
                mcc::initPreferences();
                EXPECT_FALSE(std::filesystem::exists(kept));
                EXPECT_EQ(g::clientName, "");
                // The user's Preferences are saved.
                g::clientName = "Surgeon";
                if (save.stillRefused) {
                    EXPECT_TRUE(mcc::savePreferenceFile(mcc::preferencesFile()));
                }
            }
            if (!save.stillRefused) {
                testing_support::putBack(file_, content, row);
                EXPECT_TRUE(mcc::savePreferenceFile(mcc::preferencesFile()));
            }
            const bool replaced = !save.stillRefused && !save.damagedByThen;
            EXPECT_EQ(g::clientName, "Surgeon") << "the setting changed meanwhile";
            // The file's own settings where it was read at last, else the values in force.
            EXPECT_EQ(g::enableMetric, !replaced);
            EXPECT_EQ(g::sndVol, replaced ? 77 : 100);
            EXPECT_EQ(g::consoleRetroEnabled, replaced);
            EXPECT_EQ(g::hostPort, replaced ? 6123 : 6000);
            ASSERT_EQ(services_.dialogs.messages.size(), replaced ? 1u : 2u);
            EXPECT_EQ(services_.dialogs.messages[0].text,
                      "Zenora! could not read the file " + file_.string() + ".\n" + row.cause +
                          "\nThe default preferences are used instead.\nThe file is left as it is.\nNothing is saved "
                          "over it unread: a save reads it again first, or moves it aside and says where.");
            if (replaced) {
                EXPECT_FALSE(std::filesystem::exists(kept));
            } else {
                EXPECT_EQ(services_.dialogs.messages[1].kind, platform::MessageKind::Caution);
                EXPECT_EQ(services_.dialogs.messages[1].text,
                          "The file " + file_.string() + " could not be read earlier, so this save does not write "
                          "over it.\nThe file that could not be read is kept as " + kept.string() + ".");
                EXPECT_EQ(testing_support::movedAside(kept),
                          row.folderInItsPlace && save.stillRefused ? "a folder" : content);
            }
            g::initVariables();
            g::clientName.clear();
            mcc::loadPreferenceFile(file_);
            EXPECT_EQ(g::clientName, "Surgeon");
            EXPECT_EQ(g::sndVol, replaced ? 77 : 100);
            EXPECT_EQ(g::consoleRetroEnabled, replaced);
            std::filesystem::remove_all(kept);
            std::filesystem::remove(file_);
        }
    }
}

// The preferences window stores the owner's name when it opens on no name: saved once the file
// unreadable at start-up reads again, the file's name stays, beside the volume the user moved.
TEST_F(PreferencesTest, TheOwnersNameTheWindowFillsInIsNoChangeOfTheUsers) {
    g::clientName = "Retro Desk";
    ASSERT_TRUE(mcc::savePreferenceFile(file_));
    const std::string sound = zenora::readWholeFile(file_);
    std::filesystem::remove(file_);
    ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    g::initVariables();
    g::clientName.clear();
    {
        testing_support::RefusedFile refused(folder_, file_, sound, testing_support::refusedReads[0]);
        mcc::initPreferences();
    }
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    g::clientName = mcc::ownerName();
    g::sndVol = 50;
    testing_support::putBack(file_, sound, testing_support::refusedReads[0]);
    EXPECT_TRUE(mcc::savePreferenceFile(file_));
    EXPECT_EQ(g::clientName, "Retro Desk");
    EXPECT_EQ(g::sndVol, 50);
    g::initVariables();
    mcc::loadPreferenceFile(file_);
    EXPECT_EQ(g::clientName, "Retro Desk");
    EXPECT_EQ(g::sndVol, 50);
}

TEST(ConsoleDataFiles, StationsZonesDocumentsAndTheLookUp) {
    testing_support::FakeServices services;
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
    g::SimulatorMode = "ORBITAL";
    ASSERT_TRUE(mcc::loadNetworkFile());
    ASSERT_TRUE(mcc::loadRecoveryZones());
    EXPECT_GT(g::stationID.size(), 1u);
    EXPECT_EQ(g::stationID.size(), g::stationLon.size());
    EXPECT_GT(g::recoID.size(), 1u);
    mcc::loadNetworkFile();
    EXPECT_EQ(g::stationID.size(), g::stationLat.size()) << "a second load doubles nothing";

    g::SimulatorMode = "Sub-Orbital";
    ASSERT_TRUE(mcc::loadNetworkFile());
    EXPECT_EQ(g::stationLon.size(), 1u);
    mcc::LoadFlightDocuments();
    EXPECT_FALSE(g::FlightPlanText.empty());
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_EQ(mcc::documentKind("Sub-Orbital Emergency Checklist"), 2);
    EXPECT_EQ(mcc::documentKind("Orbital Flight Plan"), 0);
    EXPECT_EQ(mcc::documentKind("Orbital Checklist"), 1);

    // The look-up: first box holding the position, across the 180th meridian too.
    g::stationID = {"", "AAA", "BBB", "DAT"};
    g::stationLat = {0, 10, 10, 0};
    g::stationLon = {0, 20, 21, -179};
    EXPECT_EQ(mcc::currStationID(25, 12), "AAA");
    EXPECT_EQ(g::currStation, "1");
    EXPECT_EQ(mcc::currStationID(30, 10), "BBB");
    EXPECT_EQ(mcc::currStationID(31, 10), "") << "exactly 10 degrees away";
    EXPECT_EQ(mcc::currStationID(179, 1), "DAT");

    // A missing file is reported and the console goes on.
    zenora::setProgramFolder("/nonexistent-zenora");
    EXPECT_FALSE(mcc::loadNetworkFile());
    EXPECT_EQ(g::stationID.size(), 1u);
    EXPECT_FALSE(services.dialogs.messages.empty());
}

// One message, the console's alone, naming the file and its kind of damage.
TEST(ConsoleDataFiles, ADamagedRecoveryZoneFileIsToldByItsKindOfDamage) {
    testing_support::FakeServices services;
    g::SimulatorMode = "Orbital";
    const struct {
        const char* text;
        const char* firstLine;
    } table[] = {
        {"<recoveryZones><zone ID=\"1\" latitude=\"1\"", "XML2 Syntax Error in file: orbitalRecoveryZones.xml."},
        {"<recoveryZones></zones>", "XML2 Syntax Error in file: orbitalRecoveryZones.xml."},
        {"<zones/>", "An unknown XML2 Error in file: orbitalRecoveryZones.xml."},
        {"<recoveryZones><zone ID=\"1\" latitude=\"1\" longitude=\"2\"/></recoveryZones>",
         "An unknown XML2 Error in file: orbitalRecoveryZones.xml."},
    };
    for (const auto& row : table) {
        // A data folder of its own: a message told about a file is not told again about it.
        testing_support::TempFolder program;
        std::filesystem::create_directories(program / "Zenora! Data" / "xml");
        zenora::setProgramFolder(program.path());
        testing_support::writeText(program / "Zenora! Data" / "xml" / "orbitalRecoveryZones.xml", row.text);
        services.dialogs.messages.clear();
        EXPECT_FALSE(mcc::loadRecoveryZones()) << row.text;
        ASSERT_EQ(services.dialogs.messages.size(), 1u) << row.text;
        EXPECT_EQ(services.dialogs.messages.back().kind, platform::MessageKind::Stop);
        EXPECT_EQ(services.dialogs.messages.back().text, std::string(row.firstLine) + "\nThe console goes on without it.")
            << row.text;
        EXPECT_EQ(g::recoID.size(), 1u) << "no zone kept from a damaged file";
    }
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

// A file or folder missing from the data folder, or a file cut short (not well-formed), met at
// start-up (the documents of the default mode), then by the set-ups of both modes and of the
// first again: each message names what is missing or damaged and says what the console does,
// the XML reader tells nothing of its own, and each cause is told once, however many documents,
// modes and set-ups meet it.
TEST(ConsoleDataFiles, AMissingOrDamagedFileOrFolderIsNamedAndToldOncePerCause) {
    using platform::MessageKind;
    const std::string goesOn = "\nThe console goes on without it.";
    struct Told {
        MessageKind kind;
        std::string text;
        bool operator==(const Told&) const = default;
    };
    enum class Fault { missing, cutShort };
    const struct {
        const char* path;  // inside the data folder; "" for the data folder itself
        Fault fault;
        std::vector<Told> told;
    } table[] = {
        {"xml/suborbitalNetwork.xml", Fault::missing, {{MessageKind::Stop, "Missing suborbitalNetwork.xml file." + goesOn}}},
        {"xml/orbitalNetwork.xml", Fault::missing, {{MessageKind::Stop, "Missing orbitalNetwork.xml file." + goesOn}}},
        {"xml/orbitalNetwork.xml", Fault::cutShort,
         {{MessageKind::Stop, "XML2 Syntax Error in file: orbitalNetwork.xml." + goesOn}}},
        {"xml/suborbitalRecoveryZones.xml", Fault::cutShort,
         {{MessageKind::Stop, "XML2 Syntax Error in file: suborbitalRecoveryZones.xml." + goesOn}}},
        {"xml",
         Fault::missing,
         {{MessageKind::Stop,
           "Missing folder: xml, in the Zenora! Data folder.\nThe console goes on without its ground stations and "
           "recovery zones."}}},
        {"text",
         Fault::missing,
         {{MessageKind::Caution,
           "Missing folder: text, in the Zenora! Data folder.\nThe console goes on without its flight plan and "
           "checklists."}}},
        {"text/OrbFlightPlan.txt",
         Fault::missing,
         {{MessageKind::Caution,
           "Missing file: OrbFlightPlan.txt, in the text folder.\nThe console goes on without its flight plan."}}},
        {"text/OrbChecklist.txt",
         Fault::missing,
         {{MessageKind::Caution,
           "Missing file: OrbChecklist.txt, in the text folder.\nThe console goes on without its checklist."}}},
        {"",
         Fault::missing,
         {{MessageKind::Stop,
           "Missing folder: Zenora! Data.\nThe console goes on without its ground stations, recovery zones, flight "
           "plan and checklists."}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        testing_support::FakeServices services;
        testing_support::TempFolder program;
        const auto data = testing_support::copyDataFolder(program, ZENORA_TEST_DATA_DIR, {"xml", "text"});
        if (row.fault == Fault::missing) {
            std::filesystem::remove_all(data / row.path);
        } else {
            // Cut inside a tag half way through: the file ends where no markup may end.
            const std::string whole = zenora::readWholeFile(data / row.path);
            testing_support::writeText(data / row.path, whole.substr(0, whole.rfind('<', whole.size() / 2) + 3));
        }
        zenora::setProgramFolder(program.path());
        g::SimulatorMode = "Sub-Orbital";
        mcc::LoadFlightDocuments();
        for (const char* mode : {"Orbital", "Sub-Orbital", "Orbital"}) mcc::setUpForMode(mode);
        std::vector<Told> told;
        for (const auto& message : services.dialogs.messages) told.push_back({message.kind, message.text});
        EXPECT_EQ(told, row.told);
    }
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

// The link against a recording socket.
class FakeSocket final : public mcc::LinkTransport {
public:
    void connectTo(const std::string& h, int p) override {
        host = h;
        port = p;
        ++connects;
    }
    void write(const std::string& bytes) override { written.push_back(bytes); }
    void closeGracefully() override { ++graceful; }
    void abort() override { ++aborts; }
    void hangUp() override { ++hangUps; }
    std::size_t unsentBytes() const override { return unsent; }
    int count(const std::string& bytes) const { return static_cast<int>(std::count(written.begin(), written.end(), bytes)); }
    std::string host;
    int port = 0;
    int connects = 0, graceful = 0, aborts = 0, hangUps = 0;
    std::size_t unsent = 0;
    std::vector<std::string> written;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::initVariables();
        g::hostAddress = "127.0.0.1";
        g::hostPort = 6000;
        g::clientName = "FIDO";
        g::hostConnected = false;
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        link.hooks.watchdog = [this](bool run) { watchdog = run; };
        link.hooks.connectTimer = [this](bool run) { timer = run; };
        link.hooks.closeConnecting = [this] { ++closes; };
        link.random = [] { return 0.0; };
        link.resetConnection();
    }
    void TearDown() override { g::hostConnected = false; }
    void logOn() {
        link.logon();
        link.connected();
        link.received("logonOkay,Orbital\n");
    }
    testing_support::FakeServices services;
    FakeSocket socket;
    mcc::ConsoleLink link{socket};
    bool watchdog = false, timer = false;
    int closes = 0;
};

TEST_F(LinkTest, LogOnTelemetryAndLogOff) {
    // Unsolicited replies and early telemetry change nothing.
    link.received("logonOkay,Orbital\ntelemetry,Orbital,1,\n");
    EXPECT_FALSE(g::hostConnected);
    EXPECT_EQ(g::telemetryString, g::kBlankTelemetry);

    link.logon();
    EXPECT_EQ(socket.host, "127.0.0.1");
    EXPECT_TRUE(timer);
    link.connected();
    EXPECT_EQ(socket.written.back(), "clientLogon,FIDO,\n");
    // The reply split over two reads.
    link.received("logonOk");
    EXPECT_FALSE(g::hostConnected);
    link.received("ay,Orbital\n");
    EXPECT_TRUE(g::hostConnected);
    EXPECT_EQ(g::SimulatorMode, "Orbital");
    EXPECT_FALSE(timer);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(services.dialogs.messages.empty()) << "auto-reconnect on: no success message";

    g::currConsole = 4;
    link.received(wire::telemetryMessage(sample()) + "\n");
    EXPECT_EQ(socket.written.back(), "clientAck,\n");
    EXPECT_EQ(g::currTime, 3100);
    EXPECT_EQ(mcc::instruments().mainBattFail, mcc::Lamp::red);
    EXPECT_TRUE(watchdog);

    link.received("telemetryOff\n");
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(g::telemetryString, g::kBlankTelemetry);

    link.logoff();
    EXPECT_EQ(socket.written.back(), "clientLogoff,\n");
    EXPECT_EQ(socket.graceful, 1);
    EXPECT_FALSE(g::hostConnected);
    link.sendCommand(wire::holdMessage);
    EXPECT_EQ(socket.written.back(), "clientLogoff,\n") << "nothing sent while logged off";
    g::currConsole = 0;
}

TEST_F(LinkTest, TimeOutCancelWatchdogAndResetConsoles) {
    link.logon();
    link.connectTimedOut();
    EXPECT_FALSE(link.connecting());
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Problem connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000");

    link.logon();
    link.cancelConnecting();
    EXPECT_FALSE(link.connecting());
    EXPECT_EQ(services.dialogs.messages.size(), 1u) << "Cancel says nothing";

    // Lost telemetry with auto-reconnect: a new attempt at once.
    logOn();
    const int connects = socket.connects;
    link.watchdogExpired();
    EXPECT_EQ(socket.connects, connects + 1);
    EXPECT_TRUE(link.connecting());
    // Without it: asked; No leaves the console logged off.
    link.received("logonOkay,Orbital\n");
    g::enableAutoReConnect = false;
    services.dialogs.answers = {false};
    link.watchdogExpired();
    EXPECT_EQ(services.dialogs.questions.back(), "Lost Connection to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000\nRe-connect?");
    EXPECT_EQ(services.dialogs.questionIcons.back(), platform::MessageKind::Stop);
    EXPECT_FALSE(g::hostConnected);
    EXPECT_FALSE(link.connecting());

    // Reset Consoles releases a hold in force.
    logOn();
    EXPECT_EQ(services.dialogs.messages.back().text, "Successful connection to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000");
    g::hold = 2;
    link.resetConsoles();
    EXPECT_EQ(g::hold, 0);
    EXPECT_EQ(socket.written.back(), "clientContinue,\n");
    const std::size_t writes = socket.written.size();
    link.resetConsoles();
    EXPECT_EQ(socket.written.size(), writes) << "no hold, nothing sent";

    // A mission start names the mode without logging on anew.
    link.received("clientStartSim,Sub-Orbital\n");
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
    EXPECT_EQ(mcc::instruments().sustainerLabel, "BOOSTER");
}

TEST_F(LinkTest, AConnectionTheHostEndsIsALostLinkAtOnce) {
    int changes = 0;
    link.hooks.changed = [&] { ++changes; };
    // Logged on, telemetry flowing; then the host closes the connection.
    logOn();
    link.received(wire::telemetryMessage(sample()) + "\n");
    EXPECT_FALSE(g::linkLost);
    g::enableAutoReConnect = false;
    services.dialogs.answers = {false};
    changes = 0;
    link.connectionEnded();
    EXPECT_TRUE(g::linkLost) << "the instruments no longer pass for current";
    EXPECT_GE(changes, 1) << "the window is told";
    EXPECT_FALSE(g::hostConnected);
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(g::telemetryString, g::kBlankTelemetry);
    ASSERT_EQ(services.dialogs.questions.size(), 1u);
    EXPECT_EQ(services.dialogs.questions.back(), "Lost Connection to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000\nRe-connect?");
    EXPECT_EQ(services.dialogs.questionIcons.back(), platform::MessageKind::Stop);
    // A second report of the same end, or one while logged off, changes nothing.
    link.connectionEnded();
    EXPECT_EQ(services.dialogs.questions.size(), 1u);

    // Yes: a new attempt; the link stays shown as lost until telemetry comes again.
    logOn();
    services.dialogs.answers = {true};
    const int connects = socket.connects;
    link.connectionEnded();
    EXPECT_EQ(socket.connects, connects + 1);
    EXPECT_TRUE(link.connecting());
    link.connected();
    link.received("logonOkay,Orbital\n");
    EXPECT_TRUE(g::linkLost) << "logged on again, nothing current yet";
    link.received(wire::telemetryMessage(sample()) + "\n");
    EXPECT_FALSE(g::linkLost);

    // Automatic re-connection asks nothing.
    g::enableAutoReConnect = true;
    link.connectionEnded();
    EXPECT_EQ(services.dialogs.questions.size(), 2u);
    EXPECT_TRUE(link.connecting());
    EXPECT_TRUE(g::linkLost);

    // The host closes the connection before its log-on reply: the attempt fails at once.
    services.dialogs.messages.clear();
    link.connected();
    link.connectionEnded();
    EXPECT_FALSE(link.connecting());
    EXPECT_FALSE(timer);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Problem connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000");
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
    g::linkLost = false;
}

// A host that sends telemetry faster than the console shows it: of each run of messages read
// together only the newest is decoded and acknowledged, and other messages keep their order.
TEST_F(LinkTest, OfATelemetryFloodOnlyTheNewestIsShown) {
    int radios = 0;
    link.hooks.radio = [&] { ++radios; };
    mcc::radioModel().clear();
    mcc::radioChannels().press(mcc::RadioChannels::recvUHF);
    mcc::radioChannels().press(mcc::RadioChannels::monUHF);
    g::enableTimeStamp = true;
    logOn();
    auto t = sample();
    std::string flood;
    for (int second = 4000; second < 4500; ++second) {
        t.missionTime = second;
        flood += wire::frame(wire::telemetryMessage(t));
        if (second == 4199) flood += "radio,UHF,ASTRO-Roger, all systems go\n";
    }
    const int acks = socket.count("clientAck,\n");
    link.received(flood);
    EXPECT_EQ(g::currTime, 4499);
    EXPECT_EQ(socket.count("clientAck,\n"), acks + 2) << "one for the message before the radio text, one for the last";
    EXPECT_EQ(radios, 1);
    ASSERT_EQ(mcc::radioModel().lines().size(), 1u);
    EXPECT_EQ(mcc::radioModel().lines().back(), mcc::sec2Time(4199) + "-ASTRO-Roger, all systems go")
        << "the radio text after the telemetry sent before it";
    mcc::radioModel().clear();
    mcc::radioChannels().releaseAll();
    EXPECT_TRUE(watchdog);

    // A host that reads nothing: the acknowledgements stop before they pile up.
    socket.unsent = mcc::ConsoleLink::kAckBacklogBytes + 1;
    t.missionTime = 4500;
    link.received(wire::frame(wire::telemetryMessage(t)));
    EXPECT_EQ(g::currTime, 4500) << "still shown";
    EXPECT_EQ(socket.count("clientAck,\n"), acks + 2);
    socket.unsent = 0;
    link.received(wire::frame(wire::telemetryMessage(t)));
    EXPECT_EQ(socket.count("clientAck,\n"), acks + 3);
}

// Messages 599, 600 and 601 read together (fast forward, a busy console): the gauges show 601,
// but minute 10 has its point at 600 and every plot is offered all three; the host's start of a
// new flight starts a new track.
TEST_F(LinkTest, TelemetryReadTogetherAllReachesTheTrackAndPlotsAndANewFlightANewTrack) {
    logOn();
    mcc::Instruments& in = mcc::instruments();
    mcc::startTrack(in);
    in.plots = {};  // fresh one-in-four counters
    mcc::initPlotters(in);
    auto t = sample();
    std::string read;
    for (const std::int32_t second : {540, 599, 600, 601}) {
        t.missionTime = second;
        t.longitude = second;
        read += wire::frame(wire::telemetryMessage(t));
        if (second == 540) {
            link.received(read);
            read.clear();
        }
    }
    const int acks = socket.count("clientAck,\n");
    link.received(read);
    EXPECT_EQ(g::currTime, 601);
    EXPECT_EQ(socket.count("clientAck,\n"), acks + 1) << "the shown message alone is answered";
    EXPECT_EQ(in.groundTrack, (std::vector<mcc::Point>{{540, 28.5}, {600, 28.5}}));
    // The plots keep every fourth point offered: the fourth offer was 601.
    ASSERT_EQ(in.plots[3].points().size(), 1u);
    EXPECT_EQ(in.plots[3].points().front(), (mcc::Point{601, 28.5}));

    const std::uint64_t drawn = in.trackRevision;
    link.received("clientStartSim,Orbital\n");
    EXPECT_TRUE(in.groundTrack.empty()) << "a new flight";
    EXPECT_NE(in.trackRevision, drawn) << "the map draws the track again";
    const std::uint64_t emptied = in.trackRevision;
    link.received("clientStartSim,Orbital\n");
    EXPECT_EQ(in.trackRevision, emptied) << "an empty track stays as drawn";
    t.missionTime = 30;
    t.longitude = -80.5;
    link.received(wire::frame(wire::telemetryMessage(t)));
    EXPECT_EQ(in.groundTrack, (std::vector<mcc::Point>{{-80.5, 28.5}}));
}

// A line longer than any message, from a host logged on to or one still answering the log-on:
// the link hangs up and, when the end is reported, goes the way of a lost link or a failed
// log-on.
TEST_F(LinkTest, AnOverlongLineDropsTheLinkLikeAnyLostLink) {
    logOn();
    g::enableAutoReConnect = false;
    link.received(wire::frame(wire::telemetryMessage(sample())));
    const std::string endless(wire::kMaxLineBytes + 1, '9');
    link.received("telemetry," + endless.substr(0, 1000));
    link.received(endless);
    EXPECT_EQ(socket.hangUps, 1);
    services.dialogs.answers = {false};
    link.connectionEnded();
    EXPECT_TRUE(g::linkLost);
    EXPECT_FALSE(g::hostConnected);
    ASSERT_EQ(services.dialogs.questions.size(), 1u);
    EXPECT_EQ(services.dialogs.questions.back(), "Lost Connection to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000\nRe-connect?");

    // While logging on: the attempt fails with the problem message.
    link.logon();
    link.connected();
    link.received(endless);
    EXPECT_EQ(socket.hangUps, 2);
    link.connectionEnded();
    EXPECT_FALSE(link.connecting());
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Problem connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000");
    g::linkLost = false;
}

// A host that announces missions over and over: a run of starts with nothing between is set
// up once, a mode's files are read at its first set-up only (so a flood costs no file reading,
// and a missing file is told once), and a start after telemetry is set up before the next
// telemetry message is shown.
TEST_F(LinkTest, AFloodOfMissionStartsIsSetUpOnceAndReadsNoFileAgain) {
    testing_support::TempFolder program;
    const auto data = testing_support::copyDataFolder(program, ZENORA_TEST_DATA_DIR, {"xml", "text"});
    zenora::setProgramFolder(program.path());
    int changes = 0;
    link.hooks.changed = [&] { ++changes; };
    logOn();
    const std::vector<std::string> stations = g::stationID;
    const std::vector<std::string> zones = g::recoID;
    const std::string plan = g::FlightPlanText;
    ASSERT_GT(stations.size(), 1u);
    ASSERT_GT(zones.size(), 1u);
    ASSERT_FALSE(plan.empty());

    // The files go; the mode's set-up keeps what was read at the log-on.
    std::filesystem::remove_all(data / "xml");
    std::filesystem::remove_all(data / "text");
    mcc::Instruments& in = mcc::instruments();
    in.groundTrack = {{1, 2}};
    changes = 0;
    std::string flood;
    for (int i = 0; i < 5000; ++i) flood += "clientStartSim,Orbital\n";
    EXPECT_FALSE(link.received(flood));
    EXPECT_EQ(changes, 1) << "one start";
    EXPECT_TRUE(in.groundTrack.empty()) << "a new flight";
    EXPECT_EQ(g::stationID, stations);
    EXPECT_EQ(g::recoID, zones);
    EXPECT_EQ(g::FlightPlanText, plan);
    EXPECT_TRUE(services.dialogs.messages.empty()) << "no file read, none missed";

    // The newest start of a run names the mode; a start after telemetry is a new flight again.
    changes = 0;
    auto t = sample();
    t.missionTime = 60;
    link.received("clientStartSim,Orbital\nclientStartSim,Sub-Orbital\n" + wire::frame(wire::telemetryMessage(t)) +
                  "clientStartSim,Orbital\n");
    EXPECT_EQ(changes, 1) << "the windows follow the mode once, at the end of the turn";
    EXPECT_EQ(g::SimulatorMode, "Orbital");
    EXPECT_EQ(g::currTime, 60) << "the telemetry between was shown";
    EXPECT_TRUE(in.groundTrack.empty()) << "its point went with the flight the last start ended";
    EXPECT_EQ(g::stationID, stations);
    // The mode never read before: its missing files told once, however often it is announced.
    EXPECT_EQ(services.dialogs.messages.size(), 2u) << "the folder of its network and zones, that of its documents";
    for (int i = 0; i < 3; ++i) link.received("clientStartSim,Sub-Orbital\n" + wire::frame(wire::telemetryMessage(t)));
    EXPECT_EQ(services.dialogs.messages.size(), 2u);
    EXPECT_EQ(g::stationID.size(), 1u);
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

// A host that alternates the two modes' starts with other lines between, flat out: each turn
// sets the mode up once (the newest start's), and the windows follow once; a telemetry message
// between starts is shown in the mode of the start before it.
TEST_F(LinkTest, StartsWithOtherLinesBetweenAreSetUpOncePerTurn) {
    int changes = 0;
    link.hooks.changed = [&] { ++changes; };
    logOn();
    std::string flood;
    for (int i = 0; i < 2000; ++i) {
        flood += i % 2 == 0 ? "clientStartSim,Orbital\n" : "clientStartSim,Sub-Orbital\n";
        flood += "someLineOfAnotherKind," + std::to_string(i) + "\n";
    }
    int turns = 0;
    changes = 0;
    for (bool more = link.received(flood); more; more = link.serve()) ++turns;
    ++turns;
    EXPECT_LE(changes, turns) << "the windows follow the mode at most once a turn";
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital") << "the newest start's mode";
    EXPECT_EQ(mcc::instruments().sustainerLabel, "BOOSTER");
    EXPECT_EQ(g::stationLon.size(), 1u) << "the sub-orbital network places no station";

    // Telemetry after a start is of that start's flight.
    changes = 0;
    auto t = sample();
    t.missionTime = 75;
    link.received("clientStartSim,Orbital\nnoise,\n" + wire::frame(wire::telemetryMessage(t)) +
                  "clientStartSim,Sub-Orbital\nnoise,\n");
    EXPECT_EQ(g::currTime, 75);
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(mcc::instruments().groundTrack.empty()) << "the last start began a new track";
}

// A mission start and the telemetry of its flight in one read, and the same messages a read
// each: the mode the start names is set up before its telemetry is taken, so the plots keep
// the same points whichever way the messages came, every one of them the new flight's.
TEST_F(LinkTest, TheTelemetryAfterAStartIsTakenInTheStartsMode) {
    struct Way {
        const char* name;
        bool together;
    };
    for (const Way way : {Way{"one read", true}, Way{"a read each", false}}) {
        SCOPED_TRACE(way.name);
        logOn();
        mcc::Instruments& in = mcc::instruments();
        in.plots = {};  // fresh one-in-four counters
        mcc::initPlotters(in);
        std::vector<std::string> messages = {"clientStartSim,Sub-Orbital\n"};
        auto t = sample();
        t.mode = "Sub-Orbital";
        for (std::int32_t second = 1; second <= 8; ++second) {
            t.missionTime = second;
            t.longitude = second;
            messages.push_back(wire::frame(wire::telemetryMessage(t)));
        }
        if (way.together) {
            std::string read;
            for (const std::string& m : messages) read += m;
            link.received(read);
        } else {
            for (const std::string& m : messages) link.received(m);
        }
        EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
        EXPECT_EQ(g::currTime, 8);
        for (const mcc::Plotter& plot : in.plots) {
            EXPECT_EQ(plot.points().size(), 2u) << "the fourth and the eighth message";
        }
        EXPECT_EQ(in.plots[0].points(), (std::vector<mcc::PlotPoint>{{4, *t.velocity}, {8, *t.velocity}}));
        link.resetConnection();
    }
}

// A mode whose files could not be read is read again at its next set-up, so files put back are
// found; while they stay missing, their absence is told once.
TEST_F(LinkTest, AModeWhoseFilesFailedIsReadAgainAtItsNextStart) {
    testing_support::TempFolder program;
    const auto data = testing_support::copyDataFolder(program, ZENORA_TEST_DATA_DIR, {"xml", "text"});
    zenora::setProgramFolder(program.path());
    const auto network = data / "xml" / "suborbitalNetwork.xml";
    const auto kept = program / "suborbitalNetwork.xml";
    std::filesystem::rename(network, kept);
    logOn();
    ASSERT_TRUE(services.dialogs.messages.empty());

    link.received("clientStartSim,Sub-Orbital\n");
    EXPECT_EQ(g::stationID.size(), 1u);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    link.received("clientStartSim,Orbital\n");
    link.received("clientStartSim,Sub-Orbital\n");
    EXPECT_EQ(g::stationID.size(), 1u);
    EXPECT_EQ(services.dialogs.messages.size(), 1u) << "still missing: not told again";

    std::filesystem::rename(kept, network);
    link.received("clientStartSim,Orbital\n");
    link.received("clientStartSim,Sub-Orbital\n");
    EXPECT_GT(g::stationID.size(), 1u) << "the file put back is read";
    EXPECT_EQ(services.dialogs.messages.size(), 1u);
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

// However much the host sends at once, a turn handles a bounded number of messages and leaves
// the rest, in order, for the next turns; a run of superseded messages, and radio text, costs no
// turn, and the radio window draws a turn's radio text once.
TEST_F(LinkTest, EachTurnHandlesABoundedNumberOfMessages) {
    int shown = 0, radioDraws = 0;
    link.hooks.decoded = [&] { ++shown; };
    link.hooks.radio = [&] { ++radioDraws; };
    mcc::radioModel().clear();
    g::enableTimeStamp = false;
    const std::deque<std::string>& heard = mcc::radioModel().lines();
    logOn();
    auto t = sample();
    std::string read;
    for (std::size_t i = 0; i < 3 * mcc::ConsoleLink::kMessagesPerTurn; ++i) {
        read += "radio,Intercom," + std::to_string(i) + "\n";
        // Telemetry and starts in runs, between the radio lines: the newest of each run counts.
        for (int k = 0; k < 50; ++k) {
            t.missionTime = static_cast<std::int32_t>(100 * i + k);
            read += wire::frame(wire::telemetryMessage(t));
        }
    }
    shown = 0;
    EXPECT_TRUE(link.received(read));
    EXPECT_LE(shown, static_cast<int>(mcc::ConsoleLink::kMessagesPerTurn));
    EXPECT_LE(heard.size(), mcc::ConsoleLink::kMessagesPerTurn + 1);
    EXPECT_EQ(radioDraws, 1);
    EXPECT_TRUE(link.linesWaiting());
    std::size_t turns = 1;
    while (link.serve()) ++turns;
    ++turns;
    EXPECT_GE(turns, 3u) << "a telemetry message to show after each radio line";
    EXPECT_EQ(radioDraws, static_cast<int>(turns)) << "once a turn";
    ASSERT_EQ(heard.size(), 3 * mcc::ConsoleLink::kMessagesPerTurn);
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], std::to_string(i));
    EXPECT_EQ(g::currTime, static_cast<std::int32_t>(100 * (heard.size() - 1) + 49));
    EXPECT_FALSE(link.linesWaiting());
    mcc::radioModel().clear();
}

TEST_F(LinkTest, ARefusedConnectIsToldAtOnce) {
    link.logon();
    link.connectFailed();
    EXPECT_FALSE(link.connecting());
    EXPECT_FALSE(timer) << "the time-out has nothing left to do";
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Problem connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: 6000");
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
    link.connectFailed();
    EXPECT_EQ(services.dialogs.messages.size(), 1u) << "a late second report says nothing";
}

TEST(ConsoleHelp, ThePagesOpenOrTheUserIsToldWhy) {
    testing_support::FakeServices services;
    const std::filesystem::path data = std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path();
    zenora::setProgramFolder(data);
    mcc::openHelpPages();
    ASSERT_EQ(services.desktop.opened.size(), 1u);
    EXPECT_EQ(services.desktop.opened[0].filename(), "index.html");
    EXPECT_TRUE(services.dialogs.messages.empty());

    // No browser on this desktop.
    services.desktop.openSucceeds = false;
    mcc::openHelpPages();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, mcc::kHelpNotOpenedMessage);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services.dialogs.messages[0].detail, services.desktop.opened[0].string());

    // No help pages.
    testing_support::TempFolder empty;
    zenora::setProgramFolder(empty.path());
    mcc::openHelpPages();
    ASSERT_EQ(services.dialogs.messages.size(), 2u);
    EXPECT_EQ(services.dialogs.messages[1].text, mcc::kHelpMissingMessage);
    EXPECT_NE(services.dialogs.messages[1].detail.find("index.html"), std::string::npos);
    EXPECT_EQ(services.desktop.opened.size(), 2u);
    zenora::setProgramFolder(data);
}

}  // namespace
