// Every phrase name the communications code can queue has its sound file in the assembled data
// folder. The names are gathered by running the speaking code paths through their branches and
// collecting what reaches the queue.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/systems/comm/comm_fixture.hpp"

namespace {

namespace traj = trajectoryMethods;

class PhraseFiles : public CommTest {
protected:
    void collect() {
        for (const auto& phrase : taken()) names.insert(phrase);
    }
    template <typename Call>
    void run(Call call) {
        call();
        collect();
    }
    std::set<std::string> names;
};

TEST_F(PhraseFiles, EveryQueuedPhraseHasItsFile) {
    // Numbers, durations and the countdown.
    for (std::int32_t n = -999; n <= 999; ++n) run([n] { commMethods::digits2Speech(n); });
    run([] { commMethods::digits2Speech(123456); });
    for (const char* t : {"01:01:01", "02:02:02"}) {
        run([t] { commMethods::time2Speech(false, t); });
    }
    for (std::int32_t t = -600; t <= 5; ++t) run([t] { commMethods::countdownUpdate(t); });

    // Station identification for every station of both networks.
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        globals::SimulatorMode = mode;
        commMethods::loadNetworkFile();
        for (const auto& id : commMethods::stationID) run([&id] { commMethods::recvStationID(id); });
    }
    globals::SimulatorMode = "Orbital";
    oneStation("CNV", traj::latitude, traj::longitude);

    // Reports on the pad and in flight, every branch.
    traj::trajectoryState = globals::FlightPhase::pad;
    globals::currTime = -90;
    run(commMethods::timeHackReport);
    for (const char* phase : {"ascent", "orbit", "descent"}) {
        traj::trajectoryState = globals::wordNamed<globals::FlightPhase>(phase).value();
        oneStation(std::string(phase) == "descent" ? "K" : "CNV", traj::latitude, traj::longitude);
        for (const bool metric : {false, true}) {
            globals::enableMetric = metric;
            for (const double altitudeM : {300.0, 1400.0, 2600.0, 15000.0, 40000.0, 160000.0}) {
                traj::altitude = altitudeM;
                traj::rangeval = altitudeM * 4;
                run([] { commMethods::altitudeReport(true); });
            }
        }
        for (const char* band : {"uhf", "hf"}) {
            commMethods::commFreq = band;
            run(commMethods::radioCheckReport);
        }
        commMethods::commFreq = "uhf";
        for (auto report : {commMethods::attitudeReport, commMethods::ecsReport, commMethods::fuelReport,
                            commMethods::powerReport, commMethods::timeHackReport, commMethods::statusReport}) {
            run(report);
        }
    }
    globals::telemetryStatus = "nogo";
    run(commMethods::attitudeReport);
    run(commMethods::statusReport);
    globals::telemetryStatus = "go";

    // The retrofire times over the mission's own recovery zones, at each zone and pass.
    traj::trajectoryState = globals::FlightPhase::orbit;
    oneStation("CNV", traj::latitude, traj::longitude);
    traj::loadRecoveryZones();
    ASSERT_TRUE(traj::calcOrbit(161147, 7843));
    for (std::int32_t zone = 1; zone <= traj::recoZoneCount(); ++zone) {
        traj::recoZoneIndex = zone;
        traj::orbitalPasses = zone % 3;
        run(commMethods::retroTimeReport);
    }

    // The status report's go words and every warning.
    globals::currTime = 435;
    run(commMethods::statusReport);
    globals::dcStatus = "nogo";
    globals::programmerStatus = "nogo";
    globals::retro1Failure = true;
    globals::ascsStatus = "nogo";
    globals::manFuelQuan = 1;
    attitudeMethods::yaw = 180;
    cabin.cabinTempF = 120;
    run(commMethods::statusReport);
    globals::jettTowerFailure = true;
    traj::trajectoryState = globals::FlightPhase::ascent;
    run(commMethods::statusReport);
    globals::drogueFailure = true;
    traj::trajectoryState = globals::FlightPhase::descent;
    run(commMethods::statusReport);

    EXPECT_GT(names.size(), 100u);
    const std::filesystem::path folder = std::filesystem::path(ZENORA_TEST_DATA_DIR) / "sounds-comm";
    for (const auto& name : names) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".wav"))) << "no sound file for \"" << name << "\"";
    }
}

}  // namespace
