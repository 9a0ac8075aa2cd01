#include <cmath>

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
        traj::links.init3dRecovery = [this](double d) { sceneDistance = d; };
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
    globals::abortTime = 0;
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
