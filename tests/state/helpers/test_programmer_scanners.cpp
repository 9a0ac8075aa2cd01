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

TEST(Scanners, ScannerPitchFromTheHorizonReference) {
    globals::ScannerModel m;
    globals::scannerUpdate(m, aboutX(5), aboutX(-10), 0);
    EXPECT_NEAR(m.horizonRefAngle, 350, 1e-9);
    EXPECT_NEAR(m.scannerPitch, 5 + 95 - 350 + 360, 1e-9);
}

globals::Quaternion times(const globals::Quaternion& a, const globals::Quaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
globals::Quaternion about(double degrees, double x, double y, double z) {
    const double half = degrees * M_PI / 360.0;
    return {std::cos(half), x * std::sin(half), y * std::sin(half), z * std::sin(half)};
}

// The scanners read the pitch to the local horizon that the attitude module holds, whatever the
// yaw and roll: the vehicle's 3D group as the scene turns it (the orbit's horizon, then pitch
// about X, yaw reversed about Z, roll about Y, upright on the pad at pitch 90 and yaw 180).
TEST(Scanners, ScannerPitchIsThePitchToTheLocalHorizonAtAnyYawAndRoll) {
    struct Row {
        const char* what;
        double orbitalAngle, pitch, yaw, roll;
    };
    const Row rows[] = {
        {"on the pad", 0, 90, 180, 0},
        {"in orbit before the turnaround", 6.17, 0, 180, 0},
        {"half way round the turnaround", 9, -10, 135, 0},
        {"the turnaround's other way round", 9, -10, 225, 0},
        {"retrofire attitude after the turnaround", 12.6, -34, 0, 0},
        {"retrofire attitude, a little off in yaw", 203, -34, 358, 0},
        {"retrofire attitude, rolled", 120, -34, 2, 30},
        {"pitched up before the turnaround, rolled", 40, 20, 180, -20},
        {"pitched over the vertical", 300, 120, 0, 0},
        {"upside down", 80, -34, 0, 170},
    };
    for (const Row& row : rows) {
        const globals::Quaternion horizon = aboutX(row.orbitalAngle);
        const globals::Quaternion vehicle =
            times(times(times(horizon, about(row.pitch - 95, 1, 0, 0)), about(-row.yaw, 0, 0, 1)),
                  about(row.roll, 0, 1, 0));
        globals::ScannerModel m;
        m.pitch = row.pitch;
        m.yaw = row.yaw;
        m.roll = row.roll;
        m.gyroPitch = row.pitch;
        m.gyroYaw = row.yaw;
        m.gyroRoll = row.roll;
        globals::scannerUpdate(m, vehicle, horizon, 0);
        EXPECT_NEAR(m.scannerPitch, row.pitch, 1e-9) << row.what;
        EXPECT_NEAR(m.scannerPitch, m.gyroPitch, 1e-9) << row.what << ": undrifted gyro and scanner agree";
    }
}

}  // namespace
