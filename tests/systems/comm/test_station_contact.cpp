// Serving station, coverage, identification, announcement and the radio link status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/base/trace_log.hpp"
#include "sim/state/time_units.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/systems/comm/comm_fixture.hpp"

namespace {

namespace traj = trajectoryMethods;

// Places stations and the capsule, then checks which station serves, how good its coverage is and
// what is announced. The centre is currStationID(longitude, latitude): it picks from the parallel
// station vectors, sets commInRange and currStation, and has the static follow the result. Orbital
// mode compares distances between coordinates; sub-orbital mode compares rangeval with stationLat,
// which then holds metres downrange. Announcements and the link status work on the same shared
// state. Two kinds of tests go further: some run the loaded network along whole flight paths,
// others check the start-up values and the trace lines.
class StationContact : public CommTest {
protected:
    // Puts the capsule at 0, 0 in orbit, so that the latitude of a station due north gives its
    // distance by itself.
    void SetUp() override {
        CommTest::SetUp();
        traj::trajectoryState = globals::FlightPhase::orbit;
        traj::latitude = 0.0;
        traj::longitude = 0.0;
    }
    // A station due north of the capsule (at latitude 0) at `metres` by the lookup's measure.
    static double degreesFor(double metres) { return metres / globals::latlon2m(0.0); }
};

TEST_F(StationContact, OrbitalCoverageRadii) {
    struct Row {
        const char* phase;
        double metres;
        std::int32_t inRange;
        bool served;
    } rows[] = {
        {"orbit", 1699990, 2, true},   {"orbit", 1700000, 1, true},   {"orbit", 1899990, 1, true},
        {"orbit", 1900000, 0, false},  {"ascent", 1000000, 2, true},  {"abortDescent", 1800000, 1, true},
        {"descent", 599990, 2, true},  {"descent", 600000, 1, true},  {"landing", 899990, 1, true},
        {"landing", 900000, 0, false},
    };
    // Coverage is 2 below 1,700 km, 1 from there to below 1,900 km, and 0 beyond. In descent and
    // landing the limits are 600 and 900 km, while abortDescent keeps the wide ones. A distance
    // exactly on a limit falls to the poorer side.
    for (const auto& row : rows) {
        traj::trajectoryState = globals::wordNamed<globals::FlightPhase>(row.phase).value();
        const bool descent = std::string(row.phase) == "descent" || std::string(row.phase) == "landing";
        const std::string id = descent ? "K" : "BDA";
        // The exact radius: place the station at the distance the lookup computes.
        oneStation(id, row.metres / globals::latlon2m(0.0), 0.0);
        // "prev" and 9 are markers the lookup would not produce. They show that commInRange is
        // written in each case, while currStation keeps its old value when no station serves.
        commMethods::currStation = "prev";
        commMethods::commInRange = 9;
        EXPECT_EQ(commMethods::currStationID(0.0, 0.0), row.served ? id : "") << row.phase << " " << row.metres;
        EXPECT_EQ(commMethods::commInRange, row.inRange) << row.phase << " " << row.metres;
        EXPECT_EQ(commMethods::currStation, row.served ? "1" : "prev") << row.phase << " " << row.metres;
    }
}

TEST_F(StationContact, OrbitalCandidatesByIdentifierShape) {
    // Entry 0 is an empty placeholder in the four parallel vectors, so stations count from 1 and
    // the index "3" below means CNV.
    commMethods::stationID = {"", "BD", "BDAX", "CNV", "K", "GBI"};
    commMethods::stationLat = {0, 0, 0, 1, 2, 1};
    commMethods::stationLon = {0, 0, 0, 0, 0, 0};
    commMethods::stationOnMap = {false, true, true, true, true, true};
    // In flight only three letters serve; the 2- and 4-letter stations at the capsule do not,
    // and of two at the same distance the earlier in the file serves.
    EXPECT_EQ(commMethods::currStationID(0, 0), "CNV");
    EXPECT_EQ(commMethods::currStation, "3");
    // Descent without an abort: only one-letter stations, "CNV" ignored.
    ASSERT_TRUE(traj::trajectoryState.setNamed("Descent"));  // as a restored file may spell it
    EXPECT_EQ(commMethods::currStationID(0, 0), "K");
    // After an abort the launch site competes with the recovery ships.
    globals::abortTime = 30;
    EXPECT_EQ(commMethods::currStationID(0, 0), "CNV");
    EXPECT_EQ(commMethods::commInRange, 2);
}

TEST_F(StationContact, NoWrapAroundTheDateLine) {
    oneStation("CTN", 0.0, -179.0);
    // The two points are 2 degrees apart on the globe, but the plain difference of longitudes is
    // 179 - (-179) = 358 degrees, far out of range. From -178 the difference is 1 degree and the
    // station serves.
    EXPECT_EQ(commMethods::currStationID(179.0, 0.0), "");
    EXPECT_EQ(commMethods::commInRange, 0);
    EXPECT_EQ(commMethods::currStation, "");  // never served yet
    EXPECT_EQ(commMethods::currStationID(-178.0, 0.0), "CTN");
}

TEST_F(StationContact, LookupFollowsTheStaticToTheCoverage) {
    // 1,800 km lies in the outer ring, where commInRange is 1 and commStaticSnd is chosen. The
    // second lookup is made right at the station, so coverage rises to 2 and the loops change
    // over.
    oneStation("BDA", degreesFor(1800000), 0.0);
    commMethods::currStationID(0, 0);
    EXPECT_TRUE(sound().isPlaying("commStaticSnd"));
    EXPECT_FALSE(sound().isPlaying("commStaticBackgroundSnd"));
    commMethods::currStationID(0, degreesFor(1800000));
    EXPECT_FALSE(sound().isPlaying("commStaticSnd"));
    EXPECT_TRUE(sound().isPlaying("commStaticBackgroundSnd"));
}

TEST_F(StationContact, SubOrbitalServesTheLastStationPassed) {
    globals::SimulatorMode = "Sub-Orbital";
    commMethods::stationID = {"", "CNV", "GBI", "BDA", "DDA", "DDB"};
    // In this mode the latitude column holds metres downrange. The longitudes keep just their
    // placeholder, as the lookup does not need them.
    commMethods::stationLat = {0, 0, 300000, 600000, 0, 400000};
    commMethods::stationLon = {0};
    commMethods::stationOnMap = {false, true, true, true, false, false};
    struct Row {
        const char* phase;
        double rangeM;
        const char* id;
        const char* index;
    } rows[] = {
        {"ascent", 100, "CNV", "1"},      {"ascent", 450000, "GBI", "2"},   {"abortAscent", 700000, "BDA", "3"},
        {"descent", 100, "DDA", "4"},     {"landing", 450000, "DDB", "5"},  {"abortDescent", 450000, "GBI", "2"},
    };
    // The last candidate already passed serves: at 450 km on the ascent GBI at 300 km is behind
    // and BDA at 600 km still ahead, so GBI it is. Descent and landing choose among the DD
    // entries, while abortDescent stays with the others.
    for (const auto& row : rows) {
        traj::trajectoryState = globals::wordNamed<globals::FlightPhase>(row.phase).value();
        traj::rangeval = row.rangeM;
        // Starts at 0 to show that the lookup itself sets 2. Sub-orbital coverage does not depend
        // on the distance to the station.
        commMethods::commInRange = 0;
        EXPECT_EQ(commMethods::currStationID(12.0, 34.0), row.id) << row.phase << " " << row.rangeM;
        EXPECT_EQ(commMethods::currStation, row.index) << row.phase << " " << row.rangeM;
        EXPECT_EQ(commMethods::commInRange, 2);
    }
    // No candidate for the phase: empty identifier and index, coverage still 2.
    commMethods::stationID = {"", "CNV"};
    commMethods::stationLat = {0, 0};
    traj::trajectoryState = globals::FlightPhase::descent;
    EXPECT_EQ(commMethods::currStationID(0, 0), "");
    // Unlike the orbital lookup, which keeps the former index when no station serves, this one
    // clears it.
    EXPECT_EQ(commMethods::currStation, "");
    EXPECT_EQ(commMethods::commInRange, 2);
}

TEST_F(StationContact, AnOrbitalLookupOnASubOrbitalTableFailsOnceAndGoesOn) {
    commMethods::stationID = {"", "CNV"};
    commMethods::stationLat = {0, 0};
    commMethods::stationLon = {0};  // as a sub-orbital load leaves it
    // Station 1 has no longitude here, so reading it fails. The error is reported once, and the
    // lookup returns an empty identifier instead of throwing.
    EXPECT_EQ(commMethods::currStationID(0, 0), "");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].front(), "currStationID: Zenora! has accessed non-existant data storage.");
    EXPECT_FALSE(commMethods::stationDrawable(1));
}

TEST_F(StationContact, IdentificationPhrases) {
    // Case does not matter: "cnv" and "Egl" both find their phrase. K and DDA have none and add
    // nothing to the queue.
    commMethods::recvStationID("cnv");
    commMethods::recvStationID("K");
    commMethods::recvStationID("DDA");
    commMethods::recvStationID("Egl");
    EXPECT_EQ(taken(), (Phrases{"capId", "eglId"}));
    globals::enableNetworking = true;
    commMethods::recvStationID("CNV");
    EXPECT_TRUE(taken().empty());
}

TEST_F(StationContact, AnnouncementOnlyForANewStationInRange) {
    // The announcement is followed by a status report, which reads the cabin; these values keep it
    // at "status go".
    cabin = {5.5, 78.0};
    traj::latitude = 32.0;
    traj::longitude = -64.0;
    oneStation("BDA", 32.35, -64.66);
    // The comparison ignores case: "bda" is already the station in range, so there is nothing new
    // to announce.
    commMethods::stationAcquired = "bda";
    commMethods::announceStationID();
    EXPECT_TRUE(taken().empty());

    // With another station as the last one, BDA is new: its name is spoken, then the status, and
    // stationAcquired takes the spelling of the table.
    commMethods::stationAcquired = "CNV";
    commMethods::announceStationID();
    EXPECT_EQ(taken(), (Phrases{"bermudaId", "status go"}));
    EXPECT_EQ(commMethods::stationAcquired, "BDA");

    // Out of range: nothing, and the last announced station stays.
    commMethods::stationAcquired = "CNV";
    // The capsule is now more than 64 degrees from the station, far beyond the 1,900 km limit.
    traj::longitude = 0.0;
    commMethods::announceStationID();
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(commMethods::stationAcquired, "CNV");
}

TEST_F(StationContact, AnnouncementWhileHostingConsoles) {
    oneStation("BDA", 0.0, 0.0);
    commMethods::stationAcquired = "CNV";
    // Networking silences the voices, but the new station must still be stored as acquired.
    globals::enableNetworking = true;
    commMethods::announceStationID();
    EXPECT_EQ(commMethods::stationAcquired, "BDA");
    EXPECT_TRUE(taken().empty());  // the status report runs, but the queue ignores voices then
}

TEST_F(StationContact, LinkStatus) {
    struct Row {
        std::int32_t fuse;
        const char* dc;
        std::int32_t audioBus;
        const char* status;
    } rows[] = {
        {2, "go", 1, "go"},   {0, "GO", 1, "go"},   {0, "nogo", 1, "nogo"}, {0, "nogo", 0, "go"},
        {1, "go", 0, "nogo"}, {1, "nogo", 0, "nogo"},
    };
    // The link is down in both rows with the fuse at 1. With the fuse at 0, a failed dcStatus
    // brings it down when audioBusSwPos is 1 but not when it is 0.
    for (const auto& row : rows) {
        zenora::fusePanel.antSwitchFusePos = row.fuse;
        globals::dcStatus = row.dc;
        zenora::electricalPanel.audioBusSwPos = row.audioBus;
        // Starts the row in silence. With coverage set to 2 below, a "go" link picks the
        // background loop, so a sounding loop shows that commStatusUpdate has the noise chosen
        // again by itself.
        sound().stopAll();
        commMethods::commInRange = 2;
        commMethods::commStatusUpdate();
        EXPECT_EQ(commMethods::commStatus, row.status) << row.fuse << row.dc << row.audioBus;
        EXPECT_EQ(sound().isPlaying("commStaticBackgroundSnd"), std::string(row.status) == "go");
    }
}

// The first orbit of the standard insertion, flown by the trajectory's own orbit step and ground
// track, against the ground network of the data folder: the stations come into range in the
// order of the track, each is announced once, and between them contact is lost. Grand Bahama
// is nearer than the Cape at insertion; this first pass runs south of Hawaii.
TEST_F(StationContact, FirstOrbitAcquiresTheNetworkInTrackOrder) {
    globals::SimulatorMode = "Orbital";
    commMethods::loadNetworkFile();
    // The orbit must be set up before orbitUpdate can step it, so a failure ends the test here.
    ASSERT_TRUE(traj::calcOrbit(161147, 7843));
    traj::trajectoryState = globals::FlightPhase::orbit;
    traj::currOrbitalAngle = 6.039999;
    // Counts the launch site as already announced, so the first phrase recorded has to belong to
    // another station.
    commMethods::stationAcquired = "CNV";
    Phrases acquired;
    std::vector<std::string> served;
    int losses = 0;
    std::int32_t previousRange = 2;
    // The two ship stations sit on this track: closest approach in degrees.
    const auto shipIndex = [](const std::string& id) {
        const auto it = std::find(commMethods::stationID.begin(), commMethods::stationID.end(), id);
        return static_cast<std::size_t>(it - commMethods::stationID.begin());
    };
    const std::size_t ships[] = {shipIndex("ATS"), shipIndex("IOS")};
    // 999 degrees is more than two points on the map can be apart, so the first step replaces it.
    double closest[] = {999.0, 999.0};
    // Flies 5,400 steps of one second, or 90 minutes. Orbit and clock move on before
    // coordinateUpdate, and the lookup comes after it so that it sees the new position.
    for (std::int32_t t = 302; t < 302 + 5400; ++t) {
        traj::orbitUpdate(1.0);
        globals::currTime = t;
        traj::coordinateUpdate();
        for (int s = 0; s < 2; ++s) {
            closest[s] = std::min(closest[s], std::hypot(traj::longitude - commMethods::stationLon.at(ships[s]),
                                                         traj::latitude - commMethods::stationLat.at(ships[s])));
        }
        const std::string id = commMethods::currStationID(traj::longitude, traj::latitude);
        // Adds an identifier when it differs from the last one listed, so a station that is lost
        // and found again is not entered twice in a row.
        if (!id.empty() && (served.empty() || served.back() != id)) served.push_back(id);
        // Counts the changes to 0, not the seconds without contact.
        if (commMethods::commInRange == 0 && previousRange != 0) ++losses;
        previousRange = commMethods::commInRange;
        // An announcement every 31 steps could miss a short pass. That both lists below name 14
        // stations in the same order shows that none is missed.
        if (t % 31 == 0) {
            commMethods::announceStationID();
            for (const auto& p : taken()) {
                // Drops the "status go" that follows an announcement. Any other phrase, such as a
                // warning, stays in the list and makes the comparison fail.
                if (p != "status go") acquired.push_back(p);
            }
        }
    }
    EXPECT_EQ(served, (std::vector<std::string>{"GBI", "BDA", "ATS", "CYI", "KNO", "ZZB", "IOS", "MUC", "WOM", "CTN",
                                                "CAL", "GYM", "WSH", "TEX"}));
    EXPECT_EQ(acquired, (Phrases{"gbiId", "bermudaId", "atsId", "canaryId", "kanoId", "zanzibarId", "iosId", "mucheaId",
                                 "woomeraId", "cantonId", "calId", "guaymasId", "whiteId", "corpusId"}));
    EXPECT_GE(losses, 3);  // the open ocean gaps of the network
    EXPECT_LT(closest[0], 0.1) << "Atlantic ship off the track";
    EXPECT_LT(closest[1], 0.1) << "Indian Ocean ship off the track";
}

// Every recovery zone of the orbital mission has a recovery ship within the descent radius.
TEST_F(StationContact, OrbitalRecoveryZonesAreCoveredInDescent) {
    globals::SimulatorMode = "Orbital";
    commMethods::loadNetworkFile();
    traj::loadRecoveryZones();
    traj::trajectoryState = globals::FlightPhase::descent;
    ASSERT_GT(traj::recoZoneCount(), 10);
    // Zones count from 1, because entry 0 is a placeholder as in the station table.
    for (std::int32_t i = 1; i <= traj::recoZoneCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string id = commMethods::currStationID(traj::recoLon[k], traj::recoLat[k]);
        // A one-letter identifier marks a recovery ship. In descent commInRange 2 means that it is
        // less than 600 km away.
        EXPECT_EQ(id.size(), 1u) << "zone " << traj::recoID[k];
        EXPECT_EQ(commMethods::commInRange, 2) << "zone " << traj::recoID[k];
    }
}

// Every sub-orbital landing point has a recovery ship behind it within the descent radius.
TEST_F(StationContact, SubOrbitalDescentAlwaysHasAShipNearby) {
    globals::SimulatorMode = "Sub-Orbital";
    commMethods::loadNetworkFile();
    traj::trajectoryState = globals::FlightPhase::descent;
    // Tries landing points from 0 to 1,400 km in steps of 10 km. The lookup goes by rangeval here,
    // so the coordinates passed to it are plain zeros.
    for (double range = 0; range <= 1400000; range += 10000) {
        traj::rangeval = range;
        const std::string id = commMethods::currStationID(0, 0);
        // Must hold before the next step: with no ship found currStation would be empty, and
        // std::stoi would throw on it.
        ASSERT_EQ(id.substr(0, 2), "DD") << range;
        // The distance is worked out here because commInRange is 2 in this mode however far away
        // the ship is. currStation holds the table index as text.
        const double shipM = commMethods::stationLat[static_cast<std::size_t>(std::stoi(commMethods::currStation))];
        EXPECT_LT(std::fabs(range - shipM), 600000.0) << range << " served by " << id;
    }
}

}  // namespace

namespace {

// Adds nothing to CommTest, so these tests start without the orbit and the 0, 0 position that
// StationContact sets.
class CommReset : public CommTest {};

// Every property changed, then the start-up values again: equal to the initialisers' values.
TEST_F(CommReset, InitVariablesRestoresEveryStartValue) {
    commMethods::stationID = {"", "CNV"};
    commMethods::stationLat = {0, 1};
    commMethods::stationLon = {0, 2};
    commMethods::stationOnMap = {false, true};
    commMethods::commInRange = 0;
    commMethods::currStation = "1";
    commMethods::stationAcquired = "CNV";
    commMethods::commStatus = "nogo";
    commMethods::commText = {"copy"};
    commMethods::currCommSnd = "sounds-comm/copy";
    commMethods::commFreq = "hf";
    commMethods::currCommSndVolume = commMethods::commStaticSndVolume = commMethods::commStaticBackgroundSndVolume = 0;
    commMethods::rogerFlag = true;
    commMethods::initVariables();
    // The start table is not quite empty: one placeholder entry stays in the four vectors, so that
    // the first station loaded gets index 1.
    EXPECT_EQ(commMethods::stationID, std::vector<std::string>{""});
    EXPECT_EQ(commMethods::stationLat, std::vector<double>{0.0});
    EXPECT_EQ(commMethods::stationLon, std::vector<double>{0.0});
    EXPECT_EQ(commMethods::stationOnMap, std::vector<bool>{false});
    EXPECT_EQ(commMethods::commInRange, 2);
    EXPECT_EQ(commMethods::currStation, "");
    EXPECT_EQ(commMethods::stationAcquired, "");
    EXPECT_EQ(commMethods::commStatus, "go");
    EXPECT_TRUE(commMethods::commText.empty());
    EXPECT_EQ(commMethods::currCommSnd, "");
    EXPECT_EQ(commMethods::commFreq, "uhf");
    EXPECT_EQ(commMethods::currCommSndVolume, 100);
    EXPECT_EQ(commMethods::commStaticSndVolume, 100);
    EXPECT_EQ(commMethods::commStaticBackgroundSndVolume, 100);
    EXPECT_FALSE(commMethods::rogerFlag);
}

TEST_F(CommReset, TheTrajectorySetsAndRecomputesTheLinkStatus) {
    // Must come first, as it fills the function links through which the trajectory reaches the
    // link status. A status set that way lasts until the next commStatusUpdate works it out again
    // from the switches and the power state.
    commMethods::installTrajectoryLinks();
    trajectoryMethods::links.setCommStatus("nogo");
    EXPECT_EQ(commMethods::commStatus, "nogo");
    trajectoryMethods::links.commStatusUpdate();
    EXPECT_EQ(commMethods::commStatus, "go");
}

// The lookup's trace lines: the call at level 1, its details (in flight only) and the static's
// choice at level 2; nothing with recording off.
TEST_F(StationContact, LookupTraceLinesFollowTheLevel) {
    testing_support::TempFolder folder;
    // Trace files are written below the program folder, so it is pointed at the temporary one
    // before recording starts.
    zenora::setProgramFolder(folder.path());
    oneStation("KNO", 12.05, 8.52);
    traj::latitude = -1.25;
    traj::longitude = 30.0;
    // Runs one lookup and returns the text it traced. The trace is reset before and after, so
    // recording and level do not carry over to the next call. An empty file name means that
    // nothing was written, and the result is then empty as well.
    const auto traced = [](int level, bool record) {
        DebugMethods::resetTrace();
        if (record) {
            DebugMethods::StartRecording();
            DebugMethods::TraceLevel = level;
        }
        commMethods::currStationID(traj::longitude, traj::latitude);
        std::string text;
        if (!DebugMethods::TraceFileName.empty()) {
            std::ifstream in(zenora::programFolder() / std::string(DebugMethods::kLogFolderName) /
                             DebugMethods::TraceFileName);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
            std::filesystem::remove(zenora::programFolder() / std::string(DebugMethods::kLogFolderName) /
                                    DebugMethods::TraceFileName);
        }
        DebugMethods::resetTrace();
        return text;
    };
    EXPECT_EQ(traced(2, false), "");
    EXPECT_EQ(traced(0, true), "");
    // Coordinates are written with at most one decimal: -1.25 becomes -1.3, and 30.0 appears as
    // 30.
    EXPECT_EQ(traced(1, true), "  currStationID(30,-1.3)\n");
    // The station is about 25 degrees from the capsule, so the lookup ends out of range and the
    // last line shows commInRange 0.
    EXPECT_EQ(traced(2, true),
              "  currStationID(30,-1.3)\n"
              "currStationID(): Orbital iEnd:1\n"
              "StationID(1): KNO\n"
              "Station: KNO loop end\n"
              "Station index: 1Not in range\n"
              "backgroundNoise() commInRange:0, commStatus: go\n");
    traj::trajectoryState = globals::FlightPhase::descent;
    EXPECT_EQ(traced(2, true), "  currStationID(30,-1.3)\nbackgroundNoise() commInRange:0, commStatus: go\n");
    globals::SimulatorMode = "Sub-Orbital";
    commMethods::stationID = {"", "CNV"};
    commMethods::stationLat = {0.0, 0.0};
    traj::trajectoryState = globals::FlightPhase::ascent;
    // The sub-orbital lookup sets coverage to 2 for the same position, and it traces its end index
    // but no single stations.
    EXPECT_EQ(traced(2, true),
              "  currStationID(30,-1.3)\n"
              "currStationID(): SubOrbital iEnd:1\n"
              "backgroundNoise() commInRange:2, commStatus: go\n");
}

}  // namespace
