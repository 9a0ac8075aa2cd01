#include <cmath>
#include <utility>

#include "sim/state/time_units.hpp"
#include "tests/flight/trajectory/fixture.hpp"

namespace {

class LandingAccuracyTest : public TrajectoryTest {
protected:
    void SetUp() override {
        TrajectoryTest::SetUp();
        traj::recoID = {"", "P1", "P2", "P3"};
        traj::recoLat = {0, 20, 20, 30};
        traj::recoLon = {0, -70, -68, -50};
        traj::recoPass = {"", "first area", "second area", "third area"};
        traj::recoTime = {0, 0, 0, 0};
        traj::links.reportLanding = [this](const std::string& z, double e, const std::string& a) {
            zone = z;
            error = e;
            area = a;
            ++reports;
        };
        traj::links.init3dRecovery = [this](const std::string&, double d) { sceneDistance = d; };
    }
    std::string zone, area;
    double error = -1, sceneDistance = -1;
    int reports = 0;
};

TEST_F(LandingAccuracyTest, NearestZoneWithTheLandingLatitudesDegree) {
    traj::rangeval = 900000;
    traj::evaluateLandingAccuracy(-67.5, 21.0);
    EXPECT_EQ(zone, "P2");
    EXPECT_EQ(area, "second area");
    // Both differences use the metres per degree of the landing latitude's band.
    EXPECT_NEAR(error, std::hypot(0.5, 1.0) * globals::latlon2m(21.0), 1e-6);
    EXPECT_DOUBLE_EQ(sceneDistance, error);
}

TEST_F(LandingAccuracyTest, ExactlyBetweenTwoZonesTakesTheFirst) {
    traj::rangeval = 900000;
    traj::evaluateLandingAccuracy(-69, 20);
    EXPECT_EQ(zone, "P1");
}

TEST_F(LandingAccuracyTest, AbortNearThePadIsOffshore) {
    traj::rangeval = 3500;
    globals::abortTime = 12;
    traj::evaluateLandingAccuracy(-80.6, 28.6);
    EXPECT_EQ(zone, "CNV");
    EXPECT_EQ(area, "offshore");
    EXPECT_EQ(error, 3500);
    // The same landing without an abort is measured against the table.
    globals::abortTime = globals::kNotYet;
    traj::evaluateLandingAccuracy(-80.6, 28.6);
    EXPECT_EQ(zone, "P1");
}

TEST_F(LandingAccuracyTest, EmptyTableReportsNothing) {
    traj::recoID = {""};
    traj::recoLat = {0};
    traj::recoLon = {0};
    traj::recoPass = {""};
    traj::recoTime = {0};
    traj::rangeval = 900000;
    traj::evaluateLandingAccuracy(-67.5, 21.0);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(sceneDistance, -1);
}

}  // namespace

#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "sim/flight/trajectory/recovery_zone_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

class ZoneFileTest : public TrajectoryTest {
protected:
    void SetUp() override {
        TrajectoryTest::SetUp();
        previous_ = zenora::programFolder();
    }
    void TearDown() override { zenora::setProgramFolder(previous_); }

    void useShippedData() { zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path()); }

    // A data folder of our own holding one orbital zone file with this text.
    void useZoneFile(const std::string& text) {
        std::filesystem::create_directories(temp_ / "Zenora! Data" / "xml");
        testing_support::writeText(temp_ / "Zenora! Data" / "xml" / "orbitalRecoveryZones.xml", text);
        zenora::setProgramFolder(temp_.path());
    }

    std::vector<std::string> failureLines() {
        try {
            traj::loadRecoveryZones();
        } catch (const traj::RecoveryZoneFileError& e) {
            return e.lines();
        }
        return {};
    }

    testing_support::TempFolder temp_;
    std::filesystem::path previous_;
};

// Where the ground track of the current orbit is at mission second t (latitude, longitude),
// flown forward second by second from the recovery-time search's insertion point.
std::pair<double, double> trackAt(int t) {
    double angle = 6.039999;
    for (int s = 302; s <= t; ++s) {
        angle += traj::orbitalDeltaAngle;
        if (angle > 360) angle = 0;
        bool wrapped = false;
        traj::orbitalLongitude(angle, s, wrapped);
        if (wrapped) angle -= 360;
    }
    bool wrapped = false;
    const double lon = traj::orbitalLongitude(angle, t, wrapped);
    return {std::sin((angle - 120) * -0.0174533) * 32.5, lon};
}

// Zones first..last have increasing retrofire times and lie on the track where it reaches them
// (retrofire time + 1122 s).
void expectOnTrack(std::size_t first, std::size_t last, double tolerance) {
    for (std::size_t i = first; i <= last; ++i) {
        if (i > 3) {
            EXPECT_GT(traj::recoTime[i], traj::recoTime[i - 1]) << "zone " << traj::recoID[i];
        }
        const auto [lat, lon] = trackAt(traj::recoTime[i] + 1122);
        EXPECT_NEAR(lon, traj::recoLon[i], tolerance) << "zone " << traj::recoID[i];
        EXPECT_NEAR(lat, traj::recoLat[i], tolerance) << "zone " << traj::recoID[i];
    }
}

TEST_F(ZoneFileTest, ShippedOrbitalZonesLieOnTheTrackInOrder) {
    useShippedData();
    globals::SimulatorMode = "Orbital";
    traj::loadRecoveryZones();
    ASSERT_GE(traj::recoZoneCount(), 14);
    ASSERT_EQ(traj::recoTime.size(), traj::recoID.size());
    const auto last = static_cast<std::size_t>(traj::recoZoneCount());

    // The standard insertion orbit (the "On Orbit" start): every zone but the last on its track,
    // in order; the planned landings after one and two orbits one period apart.
    ASSERT_TRUE(traj::calcOrbit(161147, 7840.88));
    expectOnTrack(3, last - 1, 0.1);
    EXPECT_GT(traj::recoTime[last], traj::recoTime[last - 1]);
    EXPECT_NEAR(traj::recoTime[13] - traj::recoTime[7], traj::period, 2);

    // The orbit the launch reaches (sustainer cut-off at 161.4 km, 7852.2 m/s): still in order,
    // and the end-of-mission zone on its track where a retrofire at the flight-plan time of
    // 04:31:56 brings the capsule down: the track leaves the orbit about 1090 s after retrofire,
    // a little before the search's 1122 s lead.
    ASSERT_TRUE(traj::calcOrbit(161400, 7852.2));
    for (std::size_t i = 4; i <= last; ++i) EXPECT_GT(traj::recoTime[i], traj::recoTime[i - 1]) << traj::recoID[i];
    expectOnTrack(last, last, 0.05);
    EXPECT_NEAR(traj::recoTime[last], 16316 - 32, 2);
}

TEST_F(ZoneFileTest, ShippedSubOrbitalZones) {
    useShippedData();
    globals::SimulatorMode = "Sub-Orbital";
    traj::loadRecoveryZones();
    ASSERT_GE(traj::recoZoneCount(), 3);
    for (std::size_t i = 1; i < traj::recoID.size(); ++i) {
        // On the sub-orbital track: latitude and longitude from one downrange distance.
        const double range = (traj::recoLon[i] + 80.6) / 6.3e-06;
        EXPECT_NEAR(traj::recoLat[i], 28.6 - range * 1.3e-06, 0.01) << traj::recoID[i];
    }
}

TEST_F(ZoneFileTest, ReadsZonesInDocumentOrder) {
    useZoneFile(R"(<?xml version="1.0"?>
<RecoveryZones><zone id="Q1" LATITUDE="1.5" longitude="-2.25" area="one"/><other/>
<zone ID="Q2" latitude="3" longitude="4" area="two &amp; more"/></RecoveryZones>)");
    globals::SimulatorMode = "ORBITAL";
    traj::loadRecoveryZones();
    EXPECT_EQ(traj::recoID, (std::vector<std::string>{"", "Q1", "Q2"}));
    EXPECT_EQ(traj::recoLat, (std::vector<double>{0, 1.5, 3}));
    EXPECT_EQ(traj::recoLon, (std::vector<double>{0, -2.25, 4}));
    EXPECT_EQ(traj::recoPass, (std::vector<std::string>{"", "one", "two & more"}));
    EXPECT_EQ(traj::recoTime, (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(ZoneFileTest, FailuresEndInTheirMessages) {
    globals::SimulatorMode = "Orbital";
    struct Row {
        const char* text;
        std::string firstLine;
    };
    const Row rows[] = {
        {"<recoveryZones></recoveryZones>", ""},
        {"<recoveryZones><zone ID=\"A\" latitude=\"1\" longitude=\"2\"/></recoveryZones>",
         "loadRecoveryZones: Zenora! is missing a needed item."},
        {"<zones/>", "loadRecoveryZones: Zenora! is missing a needed item."},
        {"<recoveryZones><zone ID=\"A\"", "loadRecoveryZones: Zenora! found an XML2 error in a file: "
                                          "orbitalRecoveryZones.xml."},
    };
    for (const Row& row : rows) {
        useZoneFile(row.text);
        const auto lines = failureLines();
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), row.firstLine) << row.text;
    }
    // Zones read before a damaged one stay in the table.
    useZoneFile("<recoveryZones><zone ID=\"A\" latitude=\"1\" longitude=\"2\" area=\"x\"/><zone ID=\"B\"/>"
                "</recoveryZones>");
    failureLines();
    EXPECT_EQ(traj::recoZoneCount(), 1);

    std::filesystem::remove(temp_ / "Zenora! Data" / "xml" / "orbitalRecoveryZones.xml");
    EXPECT_EQ(failureLines(), (std::vector<std::string>{"Missing orbitalRecoveryZones.xml file.",
                                                        "Simulation will not run.", "Please re-install Zenora!"}));
    globals::SimulatorMode = "Sub-Orbital";
    EXPECT_EQ(failureLines().front(), "Missing suborbitalRecoveryZones.xml file.");
}

}  // namespace
