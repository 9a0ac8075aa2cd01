#include <cmath>
#include <string>
#include <vector>

#include "tests/flight/trajectory/fixture.hpp"

namespace {

using OrbitTest = TrajectoryTest;

constexpr double kR = 6378150.0;
constexpr double kGM = 9.81 * kR * kR;

TEST_F(OrbitTest, ElementsFromAHorizontalBurnout) {
    // Burnout at 161147 m and 7840.88 m/s, flying horizontally: the burnout is the perigee, and
    // the energy and angular momentum fix the rest.
    const double r = 161147 + kR;
    const double v = 7840.88;
    const double a = 1.0 / (2.0 / r - v * v / kGM);
    const double ra = 2 * a - r;
    ASSERT_TRUE(traj::calcOrbit(161147, v));
    EXPECT_NEAR(traj::perigee, 161147, 1.0);
    EXPECT_NEAR(traj::apogee, ra - kR, 5.0);
    EXPECT_NEAR(traj::period, 6.2831852 * std::sqrt(a * a * a / kGM), 0.01);
    EXPECT_NEAR(traj::perigeeVelocity, v, 0.01);
    EXPECT_NEAR(traj::apogeeVelocity, v * r / ra, 0.01);
    EXPECT_NEAR(traj::orbitalEcc, (ra - r) / (ra + r), 1e-6);
    EXPECT_NEAR(traj::orbitalSemiLatus, a * (1 - traj::orbitalEcc * traj::orbitalEcc), 1.0);
    EXPECT_DOUBLE_EQ(traj::orbitalDeltaAngle, 360.0 / traj::period);
    EXPECT_DOUBLE_EQ(traj::orbitalPitchRateConstant, traj::orbitalDeltaAngle);
    EXPECT_DOUBLE_EQ(traj::orbitalVelocityFactor, (traj::perigeeVelocity - traj::apogeeVelocity) / 180);
    EXPECT_DOUBLE_EQ(traj::currOrbitalRadius, r);
}

TEST_F(OrbitTest, GoTestEdges) {
    const double lowPerigee = 70.0 / 0.000539 - 10;
    struct Row {
        double altitude, speed;
        bool go;
    };
    const Row rows[] = {
        {200000, 7772, false},       // 7772 x 3.281 is just under 25500 ft/s
        {200000, 7773, true},
        {200000, 7772.6, true},      // rounded to 7773 first
        {lowPerigee, 7900, false},   // perigee below 70 nautical miles
        {161147, 7840.88, true},
        {161147, 12000, false},      // beyond escape speed: no closed orbit
    };
    for (const Row& row : rows) {
        EXPECT_EQ(traj::calcOrbit(row.altitude, row.speed), row.go) << "h=" << row.altitude << " v=" << row.speed;
    }
}

TEST_F(OrbitTest, InsertionReportCopies) {
    double reportedPeriod = 0;
    traj::links.reportInsertion = [&](double, double, double, double, double period) { reportedPeriod = period; };
    traj::calcOrbit(100000, 7000);  // no-go, still reported
    EXPECT_DOUBLE_EQ(reportedPeriod, traj::period);
}

// A cut-off far too slow (an engine out early) leaves a path whose perigee lies deep in the
// Earth: its speed there is never reached, and the figure told is the speed where the path
// meets the surface, below the escape speed there. An orbit above the surface keeps its own.
TEST_F(OrbitTest, APerigeeUnderTheSurfaceTellsTheSpeedAtTheSurface) {
    constexpr double kGM = 9.81 * traj::kEarthRadiusM * traj::kEarthRadiusM;
    for (const double v : {500.0, 2000.0, 4300.0}) {
        EXPECT_FALSE(traj::calcOrbit(120000, v));
        ASSERT_LT(traj::perigee, 0.0) << v;
        const double a = (traj::apogee + traj::perigee) / 2 + traj::kEarthRadiusM;
        EXPECT_NEAR(traj::perigeeVelocity, std::sqrt(kGM * (2 / traj::kEarthRadiusM - 1 / a)), 1e-6) << v;
        EXPECT_LT(traj::perigeeVelocity, std::sqrt(2 * kGM / traj::kEarthRadiusM)) << v;
    }
    ASSERT_TRUE(traj::calcOrbit(161147, 7840.88));
    const double rp = traj::perigee + traj::kEarthRadiusM, ra = traj::apogee + traj::kEarthRadiusM;
    EXPECT_DOUBLE_EQ(traj::perigeeVelocity, std::sqrt(2 * kGM * ra / (rp * (ra + rp))));
}

TEST_F(OrbitTest, OrbitStepSpeedAndAngleWrap) {
    traj::calcOrbit(161147, 7840.88);
    traj::trajectoryState = globals::FlightPhase::orbit;
    globals::SimulatorMode = "Orbital";
    struct Row {
        double angle;
        double phi;
    };
    for (const Row row : {Row{0, 0}, Row{180, 180}, Row{270, 90}, Row{-10, -10}}) {
        traj::currOrbitalAngle = row.angle;
        traj::orbitUpdate(0);
        EXPECT_NEAR(traj::velocity, traj::perigeeVelocity - traj::orbitalVelocityFactor * row.phi, 1e-9)
            << "angle=" << row.angle;
    }
    traj::currOrbitalAngle = 0;
    traj::orbitUpdate(0);
    EXPECT_NEAR(traj::altitude, traj::perigee, 1.0);
    traj::currOrbitalAngle = 180;
    traj::orbitUpdate(0);
    EXPECT_NEAR(traj::altitude, traj::apogee, 1.0);

    traj::currOrbitalAngle = 359.99;
    traj::orbitUpdate(1.0);
    EXPECT_EQ(traj::currOrbitalAngle, 0.0);
}

// An angle or a turn rate of any size a file gives: the step and the ground track fold it at
// once (no loop of whole turns), the longitude stays on the globe, the angle within a turn.
TEST_F(OrbitTest, AnglesAndTurnRatesOfAnySizeFoldInOneStep) {
    traj::calcOrbit(161147, 7840.88);
    const double rate = traj::orbitalDeltaAngle;
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::orbit;
    struct Row {
        double angle;
        double rate;
    };
    for (const Row row : {Row{-1e20, rate}, Row{-1e12, rate}, Row{-1e100, rate}, Row{1e20, rate}, Row{10, -1e20},
                          Row{10, -1e100}, Row{-359.5, -1.0}}) {
        traj::currOrbitalAngle = row.angle;
        traj::orbitalDeltaAngle = row.rate;
        for (globals::currTime = 400; globals::currTime < 460; ++globals::currTime) {
            traj::orbitUpdate(1.0);
            traj::coordinateUpdate();
            ASSERT_GT(traj::longitude, -180.0) << "angle=" << row.angle << " rate=" << row.rate;
            ASSERT_LE(traj::longitude, 180.0) << "angle=" << row.angle << " rate=" << row.rate;
            ASSERT_GT(traj::currOrbitalAngle, -720.0) << "angle=" << row.angle << " rate=" << row.rate;
            ASSERT_LE(traj::currOrbitalAngle, 360.0) << "angle=" << row.angle << " rate=" << row.rate;
        }
    }
}

// A conic of any size an opened file gives (a semi-latus rectum of either sign up to the largest
// figure, an eccentricity near 1): the radius the step works out stays between the deepest
// altitude and the farthest the vehicle goes, and so do the place and the height it gives;
// the range it sums grows by at most twice the farthest radius a step.
TEST_F(OrbitTest, AConicOfAnySizeGivesARadiusBetweenTheDeepestAndTheFarthest) {
    struct Row {
        double semiLatus, ecc;
    };
    for (const Row row : {Row{-1e100, 0.5}, Row{1e100, 0.9}, Row{1e100, 0.0}, Row{-1e100, 0.999}, Row{1e20, 0.99}}) {
        SetUp();
        globals::SimulatorMode = "Orbital";
        traj::trajectoryState = globals::FlightPhase::orbit;
        traj::orbitalSemiLatus = row.semiLatus;
        traj::orbitalEcc = row.ecc;
        traj::orbitalDeltaAngle = 1.0;
        traj::currOrbitalAngle = 170;
        for (int i = 0; i < 40; ++i) {
            const double rangeBefore = traj::rangeval;
            traj::trajectoryUpdate(1.0, attitude);
            const std::string where = "p=" + std::to_string(row.semiLatus) + " e=" + std::to_string(row.ecc) +
                                      " step " + std::to_string(i);
            ASSERT_GE(traj::currOrbitalRadius, kR + traj::kLowestAltitudeM) << where;
            ASSERT_LE(traj::currOrbitalRadius, traj::kFarthestRadiusM) << where;
            ASSERT_LE(traj::altitude, traj::kFarthestRadiusM) << where;
            ASSERT_LE(std::fabs(traj::vehicleYLoc), traj::kFarthestRadiusM) << where;
            ASSERT_LE(std::fabs(traj::vehicleZLoc), traj::kFarthestRadiusM) << where;
            ASSERT_LE(std::fabs(traj::rangeval - rangeBefore), 2 * traj::kFarthestRadiusM) << where;
        }
    }
}

// A cut-off with the vehicle at rest (on the pad) gives a path straight down: every figure of
// the insertion a number, no orbit.
TEST_F(OrbitTest, AVehicleAtRestHasAPathOfNumbersAndNoOrbit) {
    for (const double v : {0.0, 1e-160, 0.5}) {
        EXPECT_FALSE(traj::calcOrbit(0, v)) << v;
        for (const double figure : {traj::apogee, traj::perigee, traj::period, traj::apogeeVelocity,
                                    traj::perigeeVelocity, traj::orbitalEcc, traj::orbitalSemiLatus}) {
            EXPECT_TRUE(std::isfinite(figure)) << "v=" << v;
        }
        EXPECT_LT(traj::orbitalEcc, 1.0) << v;
        EXPECT_NEAR(traj::apogee, 0.0, 1.0) << v;
    }
}

// The orbit step's line (level 2) is made only when the trace log wants that level; a log
// that says nothing of its levels gets every line.
TEST_F(OrbitTest, TheOrbitStepsTraceLineOnlyWhenItsLevelIsWanted) {
    traj::calcOrbit(161147, 7840.88);
    std::vector<std::string> traces;
    traj::links.addTrace = [&](const std::string& t, int) { traces.push_back(t); };
    int highestWanted = 1;
    traj::links.traceWanted = [&](int level) { return level <= highestWanted; };
    traj::orbitUpdate(0.002);
    EXPECT_TRUE(traces.empty());
    highestWanted = 2;
    traj::orbitUpdate(0.002);
    EXPECT_EQ(traces.size(), 1u);
    traj::links.traceWanted = nullptr;
    traj::orbitUpdate(0.002);
    EXPECT_EQ(traces.size(), 2u);
    traj::links.addTrace = nullptr;
}

TEST_F(OrbitTest, OrbitalTrackAcrossTheDateLine) {
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::orbit;
    globals::currTime = 360;
    traj::currOrbitalAngle = 82.1;
    traj::coordinateUpdate();
    EXPECT_NEAR(traj::longitude, 0.0, 1e-6);

    traj::currOrbitalAngle = 30;
    traj::coordinateUpdate();
    EXPECT_NEAR(traj::latitude, 32.5, 1e-6);
    traj::currOrbitalAngle = 120;
    traj::coordinateUpdate();
    EXPECT_NEAR(traj::latitude, 0.0, 1e-9);

    // Just past 180 east: kept within (-180, 180], the angle drops by 360, and the next second
    // continues just above -180.
    traj::currOrbitalAngle = 262.1 + 0.05;
    traj::coordinateUpdate();
    EXPECT_NEAR(traj::longitude, -179.95, 1e-6);
    EXPECT_NEAR(traj::currOrbitalAngle, 262.15 - 360, 1e-9);
    traj::currOrbitalAngle += 0.0677;
    globals::currTime = 361;
    traj::coordinateUpdate();
    EXPECT_GT(traj::longitude, -180.0);
    EXPECT_LT(traj::longitude, -179.8);
}

TEST_F(OrbitTest, LongFlightsKeepTheLongitudeInRange) {
    // Fly the track once a second for two days with the orbit step's own wrap of the angle.
    traj::calcOrbit(161147, 7840.88);
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::orbit;
    traj::currOrbitalAngle = 9.75;
    int wraps = 0;
    double previous = 0;
    for (globals::currTime = 360; globals::currTime < 360 + 2 * 86400; ++globals::currTime) {
        traj::orbitUpdate(1.0);
        traj::coordinateUpdate();
        ASSERT_GT(traj::longitude, -180.0) << "t=" << globals::currTime;
        ASSERT_LE(traj::longitude, 180.0) << "t=" << globals::currTime;
        if (globals::currTime > 360 && traj::longitude < previous - 300) ++wraps;
        previous = traj::longitude;
    }
    // About one eastward pass over the date line per orbit.
    EXPECT_NEAR(wraps, 2 * 86400 / traj::period * (1 - traj::period / 86400), 2);
}

TEST_F(OrbitTest, AscentAndSubOrbitalTrack) {
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::ascent;
    traj::rangeval = 100000;
    traj::coordinateUpdate();
    EXPECT_NEAR(traj::latitude, 28.73, 1e-9);
    EXPECT_NEAR(traj::longitude, -79.97, 1e-9);
    EXPECT_NEAR(traj::currOrbitalAngle, 0.02, 1e-12);

    globals::SimulatorMode = "Sub-Orbital";
    traj::coordinateUpdate();
    EXPECT_NEAR(traj::latitude, 28.47, 1e-9);
    EXPECT_NEAR(traj::longitude, -79.97, 1e-9);

    // Descent: one second's horizontal travel until a chute is out; the re-entry of an orbital
    // flight leaves the track alone.
    traj::trajectoryState = globals::FlightPhase::descent;
    traj::velocityX = 500;
    traj::coordinateUpdate();
    EXPECT_DOUBLE_EQ(traj::rangeval, 100500);
    globals::drogueTime = 400;
    traj::coordinateUpdate();
    EXPECT_DOUBLE_EQ(traj::rangeval, 100500);
    globals::SimulatorMode = "Orbital";
    traj::trajectoryState = globals::FlightPhase::reentry;
    const double lat = traj::latitude;
    traj::coordinateUpdate();
    EXPECT_EQ(traj::latitude, lat);
}

TEST_F(OrbitTest, PassCount) {
    globals::SimulatorMode = "Orbital";
    traj::period = 5318.4;
    globals::currTime = -5;
    traj::orbitalPassUpdate();
    EXPECT_EQ(traj::orbitalPasses, 0);
    globals::currTime = 5317;
    traj::orbitalPassUpdate();
    EXPECT_EQ(traj::orbitalPasses, 1);
    globals::currTime = 5318;
    traj::orbitalPassUpdate();
    EXPECT_EQ(traj::orbitalPasses, 2);
    traj::period = 0;
    traj::orbitalPassUpdate();
    EXPECT_EQ(traj::orbitalPasses, 1);
    globals::SimulatorMode = "Sub-Orbital";
    traj::orbitalPasses = 0;
    traj::orbitalPassUpdate();
    EXPECT_EQ(traj::orbitalPasses, 0);
}

TEST_F(OrbitTest, RecoveryTimesInTrackOrderAndBounded) {
    traj::calcOrbit(161147, 7840.88);
    // Zones 1 and 2 take no part; zone 3 just east of the insertion point; zone 5 is placed
    // where a westward-moving track would have to be, which the search first meets one orbit on;
    // a zone at a positive longitude the search reaches after it.
    traj::recoID = {"", "A", "B", "C", "D", "E"};
    traj::recoLon = {0, -80, -79, -75.7, 20, -100};
    traj::recoLat = {0, 0, 0, 0, 0, 0};
    traj::recoPass = {"", "", "", "", "", ""};
    traj::recoTime = {0, 0, 0, 0, 0, 0};
    traj::calculateRecoveryTimes();
    EXPECT_EQ(traj::recoTime[1], 0);
    EXPECT_EQ(traj::recoTime[2], 0);
    EXPECT_GT(traj::recoTime[3], 302 - 1122);
    EXPECT_LT(traj::recoTime[3], 302 - 1122 + 10);
    EXPECT_GT(traj::recoTime[4], traj::recoTime[3]);
    EXPECT_GT(traj::recoTime[5], traj::recoTime[4]);

    // A zone the track never reaches keeps 0 and the search still ends.
    traj::recoLon = {0, 0, 0, 200, 20, -100};
    traj::recoTime = {0, 0, 0, 0, 0, 0};
    std::vector<std::string> traces;
    traj::links.addTrace = [&](const std::string& t, int) { traces.push_back(t); };
    traj::calculateRecoveryTimes();
    EXPECT_EQ(traj::recoTime, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(traces.size(), 3u);

    // Fewer than three zones: nothing to compute.
    traj::recoID = {"", "A", "B"};
    traj::recoLon = {0, -80, -79};
    traj::recoTime = {0, 0, 0};
    traj::calculateRecoveryTimes();
    EXPECT_EQ(traj::recoTime, (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(OrbitTest, NextZoneMovesOnePerCallAndStopsAtTheLast) {
    traj::recoID = {"", "a", "b", "c", "d", "e"};
    traj::recoTime = {0, 0, 0, 1000, 6000, 11000};
    traj::recoZoneIndex = 3;
    struct Step {
        int time;
        int index;
    };
    for (const Step s : {Step{999, 3}, Step{1000, 3}, Step{1001, 4}, Step{1031, 4}, Step{6001, 5}, Step{20000, 5}}) {
        globals::currTime = s.time;
        traj::nextRecoveryZone();
        EXPECT_EQ(traj::recoZoneIndex, s.index) << "t=" << s.time;
    }
}

}  // namespace
