// The Transmit reports, the roger and the go/no-go status report.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/systems/comm/comm_fixture.hpp"

namespace {

namespace traj = trajectoryMethods;
using globals::FlightPhase;

// Runs the spoken reports of commMethods and compares the phrases they leave in the queue with the
// expected chain. Most go through say(), which clears the sound record, runs the report, drains
// the queue and marks a static click, the answer of a report that cannot transmit. Set-up puts the
// capsule in orbit, where reports need a working transmitter; the pad cases show the intercom
// doing without it. The reports read shared globals, panel switches and the station table, so a
// value set for one check stays for the next within a test unless it is set again.
class Reports : public CommTest {
protected:
    void SetUp() override {
        CommTest::SetUp();
        traj::trajectoryState = FlightPhase::orbit;
    }
    // Matches the whole call, so the background loop, recorded as "play:commStaticBackgroundSnd",
    // does not count as a click.
    bool clicked() const {
        return std::count(services.sound.calls.begin(), services.sound.calls.end(), "play:commStaticSnd") > 0;
    }
    // Phrases of a report, with the static click (if any) as "<click>".
    template <typename Report>
    Phrases say(Report report) {
        // Without this a click from an earlier report would be counted again.
        sound().calls.clear();
        report();
        Phrases out = taken();
        // The marker goes to the front whenever the click sounded, so it tells nothing about
        // order. A result of just "<click>" means that the report queued no phrase.
        if (clicked()) out.insert(out.begin(), "<click>");
        return out;
    }
};

TEST_F(Reports, TransmitterTest) {
    struct Row {
        const char* link;
        std::int32_t relay;
        std::int32_t transmitter;
        std::int32_t power;
        double stationM;  // distance of the one station
        bool can;
    } rows[] = {
        {"go", 1, 2, 0, 0, true},          {"go", 1, 0, 0, 0, true},          {"go", 1, 1, 1, 0, false},
        {"go", 0, 2, 1, 0, false},         {"nogo", 1, 2, 1, 0, false},       {"go", 1, 2, 0, 1800000, false},
        {"go", 1, 2, 1, 1800000, true},    {"go", 1, 0, 1, 1800000, true},    {"go", 1, 2, 1, 2000000, false},
    };
    traj::latitude = 0;
    traj::longitude = 0;
    // Transmitting needs the link up, vorPwrSwPos at 1 and transmitSwPos at a position other than
    // 1. uhfSelSwPos then sets the reach: at 1,800 km position 0 fails and position 1 succeeds,
    // and at 2,000 km position 1 fails as well.
    for (const auto& row : rows) {
        commMethods::commStatus = row.link;
        zenora::communicationsPanel.vorPwrSwPos = row.relay;
        zenora::communicationsPanel.transmitSwPos = row.transmitter;
        zenora::communicationsPanel.uhfSelSwPos = row.power;
        // Turns metres into degrees north of the capsule at 0, 0. No lookup is run here first, so
        // xmitStatus has to judge from the station table as it now stands.
        oneStation("BDA", row.stationM / globals::latlon2m(0), 0);
        EXPECT_EQ(commMethods::xmitStatus(), row.can) << row.link << row.relay << row.transmitter << row.power << " "
                                                      << row.stationM;
    }
}

TEST_F(Reports, Roger) {
    // Phrases waiting: the roger is ignored.
    commMethods::recvIntercomMsg("copy");
    commMethods::rogerAcknowledge();
    EXPECT_FALSE(commMethods::rogerFlag);
    // Empties the queue, since the waiting phrase would make the next roger be ignored as well.
    commMethods::commClear();
    // On the pad the intercom needs no transmitter.
    traj::trajectoryState = FlightPhase::pad;
    // Position 1 blocks the transmitter in flight. It stays set for the orbit case further down,
    // where it causes the click.
    zenora::communicationsPanel.transmitSwPos = 1;
    commMethods::rogerAcknowledge();
    EXPECT_TRUE(commMethods::rogerFlag);
    // In flight without a transmitter: the static click only.
    commMethods::rogerFlag = false;
    traj::trajectoryState = FlightPhase::orbit;
    EXPECT_EQ(say([] { commMethods::rogerAcknowledge(); }), Phrases{"<click>"});
    EXPECT_FALSE(commMethods::rogerFlag);
    zenora::communicationsPanel.transmitSwPos = 2;
    commMethods::rogerAcknowledge();
    EXPECT_TRUE(commMethods::rogerFlag);
}

TEST_F(Reports, TelemetryReports) {
    // Angles are cut toward zero, not rounded: -34.7 is spoken as 34 after the minus sign, and 0.4
    // as 0. Yaw 181 is spoken as it stands, not turned into a negative angle.
    attitudeMethods::pitch = -34.7;
    attitudeMethods::yaw = 181;
    attitudeMethods::roll = 0.4;
    EXPECT_EQ(say(commMethods::attitudeReport), (Phrases{"pitch at", "-", "30", "4", "degrees", "yaw at", "100", "80",
                                                         "1", "degrees", "roll at", "0", "degrees"}));
    // Speaks the start-up fuel quantities, since the test sets none of its own.
    EXPECT_EQ(say(commMethods::fuelReport),
              (Phrases{"auto fuel", "100", "percent", "man fuel", "90", "9", "percent"}));
    // Cabin values are rounded, unlike the angles: 5.46 gives 5 and 78.5 gives 79.
    cabin = {5.46, 78.5};
    globals::o2PriQuan = 1.8;   // 99.99 %
    globals::o2SecQuan = 0.9;   // 49.995 %
    globals::coolantQuan = 17.7;  // 100.005 %
    EXPECT_EQ(say(commMethods::ecsReport),
              (Phrases{"cabin pressure", "5", "psi", "primary o2", "100", "percent", "secondary o2", "50", "percent",
                       "cabin temp", "70", "9", "degrees", "coolant level", "100", "percent"}));
    // Halves go up here: 24.5 volts is spoken as 25 and 21.5 amps as 22, while 22.4 volts falls to
    // 22.
    globals::dcBusVolts = 24.5;
    globals::isolBusVolts = 22.4;
    globals::ascsBusAcVolts = 115;
    globals::fansBusAcVolts = 118;
    globals::dcAmps = 21.5;
    EXPECT_EQ(say(commMethods::powerReport),
              (Phrases{"main dc", "20", "5", "volts", "isolated dc", "20", "2", "volts", "ascs ac", "100", "15", "volts",
                       "fans ac", "100", "18", "volts", "20", "2", "amps"}));
    // Without telemetry "tlm fail"; without a transmitter the click.
    globals::telemetryStatus = "nogo";
    for (auto report : {commMethods::attitudeReport, commMethods::ecsReport, commMethods::fuelReport,
                        commMethods::powerReport}) {
        EXPECT_EQ(say(report), Phrases{"tlm fail"});
    }
    // Telemetry is still "nogo" here, so getting the click instead of "tlm fail" shows that the
    // transmitter is tested before the telemetry.
    zenora::communicationsPanel.vorPwrSwPos = 0;
    for (auto report : {commMethods::attitudeReport, commMethods::ecsReport, commMethods::fuelReport,
                        commMethods::powerReport, commMethods::radioCheckReport}) {
        EXPECT_EQ(say(report), Phrases{"<click>"});
    }
}

TEST_F(Reports, RadioCheck) {
    // The band is spoken in lower case whichever spelling commFreq holds. "capId" is the
    // identification phrase of station CNV.
    commMethods::commFreq = "UHF";
    EXPECT_EQ(say(commMethods::radioCheckReport), (Phrases{"confirm xmit", "uhf", "capId"}));
    commMethods::commFreq = "HF";
    EXPECT_EQ(say(commMethods::radioCheckReport), (Phrases{"confirm xmit", "hf", "capId"}));
}

TEST_F(Reports, TimeHack) {
    traj::trajectoryState = FlightPhase::pad;
    zenora::communicationsPanel.transmitSwPos = 1;
    // -90 s is spoken as 1 minute 30 seconds after "tMinus". The blocked transmitter does not
    // matter on the pad.
    globals::currTime = -90;
    EXPECT_EQ(say(commMethods::timeHackReport), (Phrases{"tMinus", "1", "minute", "30", "seconds"}));
    traj::trajectoryState = FlightPhase::ascent;
    zenora::communicationsPanel.transmitSwPos = 2;
    // In flight the spoken time is 3 seconds ahead of the clock: 100 + 3 = 103 s, or 1 minute 43
    // seconds. The pad call adds nothing.
    globals::currTime = 100;
    EXPECT_EQ(say(commMethods::timeHackReport), (Phrases{"mission time", "1", "minute", "40", "3", "seconds"}));
    zenora::communicationsPanel.transmitSwPos = 1;
    EXPECT_EQ(say(commMethods::timeHackReport), Phrases{"<click>"});
}

TEST_F(Reports, AltitudeReport) {
    // Imperial heights change unit on the way up: 15,240 m is still spoken as 50 thousand feet,
    // but 30,480 m, which is 100,000 ft, as 16 nautical miles (30,480 / 1,852 = 16.46). A range of
    // 100 m comes to 0 and is left out. In metric, 25,600 m becomes 26 kilometers and 1,600 m
    // becomes 2.
    struct Row {
        const char* mode;
        const char* phase;
        bool metric;
        bool request;
        double altitudeM;
        double rangeM;
        Phrases phrases;
    } rows[] = {
        // Imperial ascent at 50,000 ft and 30 nautical miles downrange, then the status report.
        {"Orbital", "ascent", false, false, 15240, 55596, {"altitude", "50", "thousand", "feet", "30", "nauticalMiles",
                                                           "downrange", "status go"}},
        {"Orbital", "ascent", false, false, 60000, 100, {"altitude", "30", "2", "nauticalMiles", "status go"}},
        {"Orbital", "ascent", false, false, 30480, 100, {"altitude", "16", "nauticalMiles", "status go"}},
        // Orbital descent: no downrange; sub-orbital descent: with downrange.
        {"Orbital", "descent", false, false, 3048, 555960, {"altitude", "10", "thousand", "feet", "status go"}},
        {"Sub-Orbital", "descent", false, false, 3048, 555960, {"altitude", "10", "thousand", "feet", "300",
                                                                 "nauticalMiles", "downrange", "status go"}},
        // Imperial below 1000 ft: the status report alone; metric below 1000 m: nothing.
        {"Orbital", "abortAscent", false, false, 300, 100, {"status go"}},
        {"Orbital", "ascent", true, false, 1000, 100, {}},
        {"Orbital", "ascent", true, false, 1400, 1600, {"altitude", "1", "kilometer", "2", "kilometers", "downrange",
                                                        "status go"}},
        {"Orbital", "abortDescent", true, false, 25600, 50000, {"altitude", "20", "6", "kilometers", "status go"}},
        // Other phases: only on request, no status report.
        {"Orbital", "orbit", false, false, 160000, 100, {}},
        {"Orbital", "orbit", false, true, 160000, 100, {"altitude", "80", "6", "nauticalMiles"}},
        {"Orbital", "orbit", true, true, 160000, 100, {"altitude", "100", "60", "kilometers"}},
        {"Orbital", "pad", false, true, 0, 0, {}},
    };
    for (const auto& row : rows) {
        globals::SimulatorMode = row.mode;
        traj::trajectoryState = globals::wordNamed<globals::FlightPhase>(row.phase).value();
        globals::enableMetric = row.metric;
        traj::altitude = row.altitudeM;
        traj::rangeval = row.rangeM;
        // The report needs the transmitter, so a station that can serve in this phase is put in
        // reach: a one-letter one for the orbital descent, "DDA" for the sub-orbital one, and a
        // three-letter one otherwise, abortDescent included.
        if (std::string(row.phase) == "descent") {
            oneStation("K", traj::latitude, traj::longitude);
            if (std::string(row.mode) == "Sub-Orbital") oneStation("DDA", 0, 0);
        } else {
            oneStation("CNV", traj::latitude, traj::longitude);
        }
        EXPECT_EQ(say([&] { commMethods::altitudeReport(row.request); }), row.phrases)
            << row.mode << " " << row.phase << " metric=" << row.metric << " alt=" << row.altitudeM;
    }
    // Automatic call in orbit without a transmitter: the click.
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = FlightPhase::orbit;
    // With a working transmitter the same call says nothing in orbit, as a row above shows. The
    // click therefore means that the transmitter is tested before the phase and the request.
    zenora::communicationsPanel.transmitSwPos = 1;
    EXPECT_EQ(say([] { commMethods::altitudeReport(false); }), Phrases{"<click>"});
}

TEST_F(Reports, RetroTimes) {
    // Zones as the trajectory lays them out: 1 and 2 on the ascent, F/G/H contingency areas.
    traj::recoID = {"", "A", "B", "F", "G", "H", "1W", "1A", "2W", "2M", "2H", "2P", "2C", "2A", "3W", "3A"};
    traj::recoTime = {0, 0, 0, 600, 700, 800, 2000, 5000, 5400, 6000, 6500, 7000, 7400, 10400, 11000, 16200};
    // Index 3 is zone F on pass 0, for which no zone or orbit time is spoken. What remains is the
    // end of the mission, taken from the last entry: 16,200 s = 4 hours 30 minutes.
    traj::recoZoneIndex = 3;
    traj::orbitalPasses = 0;
    EXPECT_EQ(say(commMethods::retroTimeReport), (Phrases{"standby", "new retro mis", "4", "hours", "30", "minutes"}));
    // Index 7 is zone "1A", whose name is spoken character by character. The orbit time comes from
    // the same entry, so both read 5,000 s = 1 hour 23 minutes 20 seconds.
    traj::recoZoneIndex = 7;
    traj::orbitalPasses = 1;
    EXPECT_EQ(say(commMethods::retroTimeReport),
              (Phrases{"standby", "new retro", "1", "A", "1", "hour", "20", "3", "minutes", "20", "seconds",
                       "new retro orb", "1", "hour", "20", "3", "minutes", "20", "seconds", "new retro mis", "4", "hours", "30", "minutes"}));
    // Fewer zones than the passes name: only those that exist are read.
    traj::recoID = {"", "A", "B", "F", "G", "1W"};
    traj::recoTime = {0, 0, 0, 600, 700, 3600};
    // Index 9 lies beyond the six entries, and no zone of pass 2 exists here. The last entry still
    // serves as the end of the mission: 3,600 s = 1 hour.
    traj::recoZoneIndex = 9;
    traj::orbitalPasses = 2;
    EXPECT_EQ(say(commMethods::retroTimeReport), (Phrases{"standby", "new retro mis", "1", "hour"}));
    // Outside orbit nothing; after retrofire or before the times are known the click.
    traj::trajectoryState = FlightPhase::reentry;
    EXPECT_TRUE(say(commMethods::retroTimeReport).empty());
    traj::trajectoryState = FlightPhase::orbit;
    globals::retro2Time = 9000;
    EXPECT_EQ(say(commMethods::retroTimeReport), Phrases{"<click>"});
    globals::retro2Time = globals::kNotYet;
    // A last entry of 0 counts as times not yet worked out, even though earlier entries are
    // filled.
    traj::recoTime.back() = 0;
    EXPECT_EQ(say(commMethods::retroTimeReport), Phrases{"<click>"});
    traj::recoID = {""};
    traj::recoTime = {0};
    EXPECT_EQ(say(commMethods::retroTimeReport), Phrases{"<click>"});
}

TEST_F(Reports, StatusReport) {
    // Sets the state in which the report says "status go", so a row's phrases come from what that
    // row changes. Time 1000 keeps clear of the moment around T+435 that gives "orbit go".
    const auto nominal = [this] {
        traj::trajectoryState = FlightPhase::orbit;
        globals::SimulatorMode = "Orbital";
        globals::currTime = 1000;
        attitudeMethods::pitch = -34;
        attitudeMethods::yaw = 0;
        attitudeMethods::roll = 0;
        cabin = {5.5, 78.0};
        globals::manFuelQuan = 10.5;
        globals::telemetryStatus = "go";
        zenora::attitudePanel.hiTlmSwPos = 0;
    };
    // Several rows come in pairs that enclose a limit: "orbit go" at T+435 but no longer at T+440,
    // manual fuel accepted at 57 % and warned of at 47.5 %. The cabin limit depends on the phase:
    // 120 F passes in descent while 95 F warns in orbit. An empty list is a result of its own:
    // with warnings off, or with a fault that has no phrase in that state, the report withholds
    // "status go" and says nothing.
    struct Row {
        const char* what;
        std::function<void()> change;
        Phrases phrases;
    } rows[] = {
        {"nominal", [] {}, {"status go"}},
        {"T+435 orbital", [] { globals::currTime = 435; }, {"orbit go"}},
        {"T+440 orbital", [] { globals::currTime = 440; }, {"status go"}},
        {"T+435 sub-orbital", [] { globals::currTime = 435; globals::SimulatorMode = "Sub-Orbital"; }, {"status go"}},
        {"yaw 200", [] { attitudeMethods::yaw = 200; }, {"att warn", "silence"}},
        {"manual fuel 57 %", [] { globals::manFuelQuan = 6; }, {"status go"}},
        {"manual fuel 47.5 %", [] { globals::manFuelQuan = 5; }, {"fuel warn", "silence"}},
        {"descent, hot cabin", [this] { traj::trajectoryState = FlightPhase::descent; cabin.cabinTempF = 120; }, {"status go"}},
        {"orbit, hot cabin", [this] { cabin.cabinTempF = 95; }, {"env warn", "silence"}},
        {"telemetry switch off", [] { zenora::attitudePanel.hiTlmSwPos = 1; }, {"tlmFail"}},
        {"telemetry nogo", [] { globals::telemetryStatus = "nogo"; }, {"tlmFail"}},
        {"warnings off", [] { globals::enableWarnings = false; }, {}},
        {"ascs nogo in ascent", [] { traj::trajectoryState = FlightPhase::ascent; globals::ascsStatus = "nogo"; }, {}},
        {"bus at 100 V", [] { globals::fansBusAcVolts = 100; }, {}},
        {"several",
         [] {
             // Several faults are spoken one after another, with "silence" after each warning.
             // "NOGO" and "nogoPower" count as faults just as "nogo" does.
             globals::dcStatus = "nogo";
             globals::programmerStatus = "NOGO";
             globals::retro2Failure = true;
             globals::ascsStatus = "nogoPower";
             attitudeMethods::pitch = 60;
         },
         {"elect warn", "silence", "programmer warn", "silence", "retro seq warn", "silence", "ascs warn", "silence",
          "att warn", "silence"}},
        {"launch sequence in ascent", [] { traj::trajectoryState = FlightPhase::abortAscent; globals::jettTowerFailure = true; },
         {"launch seq warn", "silence"}},
        {"landing sequence in descent", [] { traj::trajectoryState = FlightPhase::descent; globals::mainFailure = true; },
         {"land seq warn", "silence"}},
        {"all retros failed in descent",
         [] {
             traj::trajectoryState = FlightPhase::descent;
             // With these three flags set together in descent the report gives neither a warning
             // nor "status go".
             globals::retroSeqFailure = globals::retro2Failure = globals::retro3Failure = true;
         },
         {}},
    };
    for (const auto& row : rows) {
        // Undoes what the previous row changed outside nominal(), such as failure flags and
        // enableWarnings; otherwise one row's fault would show in the next. nominal() must follow
        // the reset so that its values stand, and change() must come last.
        globals::resetSharedState();
        globals::status = "on";
        nominal();
        row.change();
        EXPECT_EQ(say(commMethods::statusReport), row.phrases) << row.what;
    }
}

TEST_F(Reports, CabinReportsNeedTheCabinModel) {
    // Both reports read the cabin through this link. When it is unset they throw instead of
    // leaving the cabin out of the report.
    commMethods::links.cabinReadings = nullptr;
    EXPECT_THROW(commMethods::ecsReport(), zenora::NilObjectException);
    EXPECT_THROW(commMethods::statusReport(), zenora::NilObjectException);
}

}  // namespace
