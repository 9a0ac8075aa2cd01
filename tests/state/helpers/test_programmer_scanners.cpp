#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/euler.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/helpers/programmer_scanners.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using helpers_test::HelpersTest;
using ProgrammerTest = HelpersTest;

TEST_F(ProgrammerTest, UnavailableProgrammerDisarmsItsEventsAndReArmsThem) {
    globals::SimulatorMode = "Orbital";
    globals::initFlightEvents(130, 302);
    globals::appendEvent(-10000, "landingBagDeploy");
    globals::appendEvent(50, "ascsFailureEvent");
    const std::vector<std::int32_t> timesBefore = globals::eventTime;

    struct Row {
        int fuse;
        const char* programmer;
        const char* dc;
        const char* check;
    };
    const Row rows[] = {
        {1, "go", "go", "nogo"}, {0, "nogo", "go", "nogo"}, {2, "go", "NOGO", "nogo"}, {0, "go", "go", "go"},
        {2, "GO", "go", "go"},
    };
    for (const Row& row : rows) {
        zenora::communicationsPanel.programrFusePos = row.fuse;
        globals::programmerStatus = row.programmer;
        globals::dcStatus = row.dc;
        globals::programmerStatusUpdate();
        EXPECT_EQ(globals::programmerStatusCheck(), row.check) << row.fuse << row.programmer << row.dc;
        for (std::size_t i = 1; i < globals::eventName.size(); ++i) {
            const std::string& name = globals::eventName[i];
            const bool programmed = name == "jettTower" || name == "sepCapsule" || name == "fiveMinRetroWarning" ||
                                    name == "retroSeq" || name == "landingBagDeploy";
            EXPECT_EQ(globals::eventStatus[i], programmed ? row.check : "go") << name;
        }
    }
    EXPECT_EQ(globals::eventTime, timesBefore);
}

TEST_F(ProgrammerTest, NeitherWordLeavesTheEventsAsTheyAre) {
    globals::appendEvent(100, "retroSeq");
    globals::eventStatus[1] = "nogo";
    zenora::communicationsPanel.programrFusePos = 0;
    globals::programmerStatus = "maybe";
    globals::programmerStatusUpdate();
    EXPECT_EQ(globals::eventStatus[1], "nogo");
    EXPECT_EQ(globals::programmerStatusCheck(), "go");
}

globals::Quaternion aboutX(double degrees) {
    const double half = degrees * M_PI / 360.0;
    return {std::cos(half), std::sin(half), 0.0, 0.0};
}

// The reference angle is the 3D model's first Euler angle of the reference, with a full turn
// added while it is negative and the vehicle's own is not; a new reference is read afresh.
TEST(Scanners, HorizonReferenceAngleFollowsTheReferenceAndTheVehiclesSide) {
    struct Row {
        double reference, vehicle, expected;
    };
    const Row rows[] = {
        {30, 10, 30},     {30, -10, 30},  // a positive reference as it is
        {-30, 10, 330},   {-30, 0, 330},  // negative, the vehicle's angle not: a full turn more
        {-30, -10, -30},  {-150, -170, -150},
        {-150, 170, 210},
    };
    for (const Row& row : rows) {
        const globals::Quaternion reference = aboutX(row.reference);
        double first = 0, second = 0, third = 0;
        zno3DGlobals::quat2Euler({reference.w, reference.x, reference.y, reference.z}, first, second, third);
        EXPECT_NEAR(globals::horizonRefAngle(aboutX(row.vehicle), reference), row.expected, 1e-6)
            << "reference " << row.reference << " vehicle " << row.vehicle;
        globals::ScannerModel m;
        globals::scannerUpdate(m, aboutX(row.vehicle), reference, 0);
        EXPECT_EQ(m.horizonRefAngle, first < 0 && row.vehicle >= 0 ? first + 360 : first);
    }
}

TEST(Scanners, GyroCorrectionTakesTheShorterWayRound) {
    struct Row {
        double yaw, gyroYaw, expected;
    };
    const Row rows[] = {
        {5, 355, 355.5},      // across the seam, upward
        {5, 359.8, 0.3},      // and past 360 to just above 0
        {355, 5, 4.5},        // across the seam, downward
        {170, 190, 189.5},    // toward 170, not the long way through 360
        {190, 170, 170.5},
        {90, 90, 90},
    };
    for (const Row& row : rows) {
        globals::ScannerModel m;
        m.yaw = row.yaw;
        m.gyroYaw = row.gyroYaw;
        m.roll = 10;
        m.gyroRoll = 10;
        m.pitch = -20;
        m.gyroPitch = -20;
        m.gyroError = 0.5;
        m.orbitalPitchRateConstant = 0.0636;
        globals::scannerUpdate(m, aboutX(0), aboutX(0), 0);
        EXPECT_NEAR(m.gyroYaw, row.expected, 1e-9) << "yaw " << row.yaw << " gyro " << row.gyroYaw;
        EXPECT_DOUBLE_EQ(m.orbitalPitchRate, 0.0636);
    }
    globals::ScannerModel roll;
    roll.roll = 40;
    roll.gyroRoll = -179.8;  // the shorter way is down, across -180, then wrapped
    roll.gyroError = 0.5;
    globals::scannerUpdate(roll, aboutX(0), aboutX(0), 0);
    EXPECT_NEAR(roll.gyroRoll, 179.7, 1e-9);
}

TEST(Scanners, WithoutTheHorizonTheRateDropsAndUncagedGyrosDrift) {
    struct Row {
        double roll, pitch;
        bool ignore;
        int gyroSwitch;
        double gyroPitchAfter;
    };
    const Row rows[] = {
        {50, 0, false, 0, -0.01},   // bounds are strict
        {0, -50, false, 0, -50.01},
        {0, 10, true, 1, 9.99},     // ignored, gyro equal to the truth: goes down
        {0, 10, true, 2, 10},       // caged: stays
    };
    for (const Row& row : rows) {
        globals::ScannerModel m;
        m.roll = row.roll;
        m.gyroRoll = row.roll;
        m.pitch = row.pitch;
        m.gyroPitch = row.pitch;
        m.ignoreScanners = row.ignore;
        m.gyroError = 0.01;
        m.orbitalPitchRateConstant = 0.06;
        m.orbitalPitchRate = 0.06;
        globals::scannerUpdate(m, aboutX(0), aboutX(0), row.gyroSwitch);
        EXPECT_DOUBLE_EQ(m.orbitalPitchRate, 0.0);
        EXPECT_NEAR(m.gyroPitch, row.gyroPitchAfter, 1e-12) << row.roll << "/" << row.pitch;
    }
    globals::ScannerModel other;
    other.ignoreScanners = true;
    other.orbitalPitchRate = 0.5;  // not the orbital constant: left alone
    globals::scannerUpdate(other, aboutX(0), aboutX(0), 0);
    EXPECT_DOUBLE_EQ(other.orbitalPitchRate, 0.5);
}

// A gyro drifting away past its fold reads the angle folded, as the attitude step folds it:
// yaw within 0..360, pitch and roll within -180..180.
TEST(Scanners, ADriftingGyroFoldsAsItPassesATurn) {
    globals::ScannerModel m;
    m.ignoreScanners = true;
    m.gyroError = 0.005;
    m.yaw = 10;
    m.gyroYaw = 359.999;
    m.roll = -170;
    m.gyroRoll = 179.999;
    m.pitch = 170;
    m.gyroPitch = -179.999;
    globals::scannerUpdate(m, aboutX(0), aboutX(0), 0);
    EXPECT_NEAR(m.gyroYaw, 0.004, 1e-9);
    EXPECT_NEAR(m.gyroRoll, -179.996, 1e-9);
    EXPECT_NEAR(m.gyroPitch, 179.996, 1e-9);
}

// The scanners read the pitch the attitude holds, the one the gyros follow, whatever the yaw
// and roll and whatever the 3D group's orientation shows (a roll forced during the booster's
// pitch programme leaves that far from the attitude); beyond it only the local horizon's turn
// under a capsule that did not follow it.
TEST(Scanners, ScannerPitchIsTheAttitudesPitchPlusTheHorizonsTurnNotFollowed) {
    struct Row {
        const char* what;
        double pitch, yaw, roll;
        double vehicleAboutX;  // the 3D group's orientation, anything
        double lag, horizonTurn, followTurn;
        double expected;
    };
    const Row rows[] = {
        {"retrofire attitude", -34, 0, 0, 0, 0, 0.0134, 0.0134, -34},
        {"rolled and yawed, the 3D group elsewhere", -34, 2, 30, 160, 0, 0.0134, 0.0134, -34},
        {"before the turnaround", 0, 180, 0, -95, 0, 0, 0, 0},
        {"upside down", -34, 0, 170, 42, 0, 0, 0, -34},
        {"the horizon turned on under a capsule holding still", -34, 0, 0, 0, -4, 0.0134, 0, -38.0134},
        {"following it again keeps the lag", -34, 0, 0, 0, -4, 0.0134, 0.0134, -38},
        {"past the vertical, wrapped", 178, 0, 0, 0, 3, 0, 0, -179},
    };
    for (const Row& row : rows) {
        globals::ScannerModel m;
        m.pitch = m.gyroPitch = row.pitch;
        m.yaw = m.gyroYaw = row.yaw;
        m.roll = m.gyroRoll = row.roll;
        m.horizonLag = row.lag;
        m.horizonTurn = row.horizonTurn;
        m.followTurn = row.followTurn;
        globals::scannerUpdate(m, aboutX(row.vehicleAboutX), aboutX(12), 0);
        EXPECT_NEAR(m.scannerPitch, row.expected, 1e-9) << row.what;
        EXPECT_NEAR(m.horizonLag, row.lag + row.followTurn - row.horizonTurn, 1e-9) << row.what;
    }
}

}  // namespace
