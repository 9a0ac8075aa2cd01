/*
 * Checks the up and down steppers of the vehicle set-up. A step changes one trajectory value,
 * clamps it at the end of its range for the current mode, sums the fuel and vehicle masses again
 * where the value enters them, and reports what it did in a StepResult. The values are globals, so
 * a test first loads a vehicle's defaults and then clicks from there. Most checks follow the value
 * click by click, since the beep depends on whether a step would pass the end.
 */
#include <gtest/gtest.h>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/steppers.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"

namespace {

namespace traj = trajectoryMethods;
using missionSetup::Stepper;
using missionSetup::StepDirection;

class SteppersTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::resetSharedState();
        // While this is set the steppers do nothing, so it must be off before a test clicks.
        missionSetup::tabSetup = false;
        // Known capsule and tower masses, which the vehicle's total is checked against.
        traj::capsuleMass = 1290;
        traj::towerMass = 580;
    }
    void vehicle(const char* mode) {
        globals::SimulatorMode = mode;
        // Compares the exact spelling: anything but "Orbital" loads the Redstone.
        if (std::string_view(mode) == "Orbital") missionSetup::atlasInitDefaults();
        else missionSetup::redstoneInitDefaults();
    }
    static missionSetup::StepResult up(Stepper s) { return missionSetup::step(s, StepDirection::Up); }
    static missionSetup::StepResult down(Stepper s) { return missionSetup::step(s, StepDirection::Down); }
};

TEST_F(SteppersTest, RedstoneThrustReachesItsEndOnTheSixteenthClick) {
    vehicle("Sub-Orbital");
    for (int i = 1; i <= 15; ++i) {
        EXPECT_FALSE(up(Stepper::boosterThrust).beep) << i;
        // After 15 clicks the thrust is 346961 + 3300 = 350261. One more would give 350481, past
        // the end of 350430.61, so the next click is cut short and beeps.
        EXPECT_DOUBLE_EQ(traj::boosterThrust, 346961 + 220.0 * i);
    }
    EXPECT_TRUE(up(Stepper::boosterThrust).beep);
    EXPECT_DOUBLE_EQ(traj::boosterThrust, 350430.61);
    EXPECT_TRUE(up(Stepper::boosterThrust).beep);
    EXPECT_DOUBLE_EQ(traj::boosterThrust, 350430.61);
}

// Each stepper's ends by mode: from one step inside the end, one click lands on the end (or
// on it plus nothing) and the next is clamped with a beep.
TEST_F(SteppersTest, RangeEndsByModeAndDirection) {
    struct Row {
        const char* mode;
        Stepper stepper;
        StepDirection direction;
        double end;
    };
    // The ends lie evenly about a middle value: 1% of it either way for thrusts and masses, so
    // 2347 gives 2370.47 and 2323.53, and 10 seconds for burn times, so 302 gives 312 and 292.
    const Row rows[] = {
        {"Orbital", Stepper::boosterThrust, StepDirection::Up, 1384713.03},
        {"Orbital", Stepper::boosterThrust, StepDirection::Down, 1357292.97},
        {"Sub-Orbital", Stepper::boosterThrust, StepDirection::Down, 343491.39},
        {"orbital", Stepper::boosterBurnDur, StepDirection::Up, 140},
        {"Orbital", Stepper::boosterBurnDur, StepDirection::Down, 120},
        {"Sub-Orbital", Stepper::boosterBurnDur, StepDirection::Up, 160},
        {"Sub-Orbital", Stepper::boosterBurnDur, StepDirection::Down, 140},
        {"ORBITAL", Stepper::boosterWeight, StepDirection::Up, 3080.5},
        {"Orbital", Stepper::boosterWeight, StepDirection::Down, 3019.5},
        {"Sub-Orbital", Stepper::boosterWeight, StepDirection::Up, 3543.08},
        {"Sub-Orbital", Stepper::boosterWeight, StepDirection::Down, 3472.92},
        {"Orbital", Stepper::sustainWeight, StepDirection::Up, 2370.47},
        {"Orbital", Stepper::sustainWeight, StepDirection::Down, 2323.53},
        {"Orbital", Stepper::sustainBurnDur, StepDirection::Up, 312},
        {"Orbital", Stepper::sustainBurnDur, StepDirection::Down, 292},
        {"Orbital", Stepper::sustainThrust, StepDirection::Up, 260580},
        {"Orbital", Stepper::sustainThrust, StepDirection::Down, 255420},
    };
    // Gives the trajectory value that a stepper changes. The burn durations are kept as cut-off
    // times.
    auto value = [](Stepper s) -> double {
        switch (s) {
            case Stepper::sustainWeight: return traj::sustainerEmptyMass;
            case Stepper::sustainBurnDur: return traj::sustainerCutoffTime;
            case Stepper::sustainThrust: return traj::sustainerThrust;
            case Stepper::boosterThrust: return traj::boosterThrust;
            case Stepper::boosterBurnDur: return traj::boosterCutoffTime;
            case Stepper::boosterWeight: return traj::boosterEmptyMass;
        }
        return 0;
    };
    for (const Row& r : rows) {
        // The vehicle is loaded under the exact spelling, which the helper needs; the row's own
        // spelling is set afterwards, so the stepper alone has to cope with "orbital" or
        // "ORBITAL".
        vehicle(std::string_view(r.mode) == "Sub-Orbital" ? "Sub-Orbital" : "Orbital");
        globals::SimulatorMode = r.mode;
        if (std::string_view(r.mode) == "Sub-Orbital" &&
            (r.stepper == Stepper::sustainWeight || r.stepper == Stepper::sustainBurnDur ||
             r.stepper == Stepper::sustainThrust)) {
            continue;
        }
        int clicks = 0;
        bool beeped = false;
        // The bound of 100 ends the loop for a stepper that never beeps, and the assertion after
        // it then fails.
        while (!beeped && clicks < 100) {
            beeped = missionSetup::step(r.stepper, r.direction).beep;
            ++clicks;
        }
        ASSERT_TRUE(beeped) << r.mode << " stepper " << static_cast<int>(r.stepper);
        EXPECT_DOUBLE_EQ(value(r.stepper), r.end) << r.mode << " stepper " << static_cast<int>(r.stepper);
        // Clicking away from the end never beeps.
        const StepDirection back = r.direction == StepDirection::Up ? StepDirection::Down : StepDirection::Up;
        EXPECT_FALSE(missionSetup::step(r.stepper, back).beep);
    }
}

TEST_F(SteppersTest, CutOffTimeLandsOnTheEndWithoutBeepThenBeeps) {
    vehicle("Orbital");
    // One second below the end: reaching 140 exactly is a full step and stays silent. The beep
    // comes when a step would go past it.
    traj::boosterCutoffTime = 139;
    EXPECT_FALSE(up(Stepper::boosterBurnDur).beep);
    EXPECT_EQ(traj::boosterCutoffTime, 140);
    EXPECT_TRUE(up(Stepper::boosterBurnDur).beep);
    EXPECT_EQ(traj::boosterCutoffTime, 140);
}

TEST_F(SteppersTest, BurnTimesChangeThePropellantAndTheVehicleMass) {
    vehicle("Orbital");
    const double fuel = traj::vehicleFuelMass;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(down(Stepper::boosterBurnDur).fuelMassSummed);
    // Fuel is 687 for each second up to booster cut-off and 135.36 for each second from there to
    // sustainer cut-off: 687 * 130 + 135.36 * 172 = 112591.92. A booster second less is a
    // sustainer second more, so each click takes off 551.64.
    EXPECT_NEAR(traj::vehicleFuelMass, fuel - 10 * (687 - 135.36), 1e-6);
    EXPECT_DOUBLE_EQ(traj::vehicleMass,
                     traj::boosterEmptyMass + traj::sustainerEmptyMass + 1290 + 580 + traj::vehicleFuelMass);

    // Loads the defaults again, so the fuel is back at the starting amount that the next check
    // adds to.
    vehicle("Orbital");
    for (int i = 0; i < 10; ++i) up(Stepper::sustainBurnDur);
    EXPECT_NEAR(traj::vehicleFuelMass, fuel + 10 * 135.36, 1e-6);

    vehicle("Sub-Orbital");
    for (int i = 0; i < 10; ++i) up(Stepper::boosterBurnDur);
    EXPECT_EQ(traj::boosterCutoffTime, 160);
    // The Redstone has one rate for the whole burn: 160 * 163.3 = 26128.
    EXPECT_NEAR(traj::vehicleFuelMass, 160 * 163.3, 1e-6);

    // Thrust enters no mass.
    const double mass = traj::vehicleMass;
    const auto thrust = up(Stepper::boosterThrust);
    EXPECT_FALSE(thrust.fuelMassSummed);
    EXPECT_FALSE(thrust.vehicleMassSummed);
    EXPECT_EQ(traj::vehicleMass, mass);
    // A mass step sums the vehicle again.
    EXPECT_TRUE(up(Stepper::boosterWeight).vehicleMassSummed);
    // One click is ten pounds, turned into kilograms as the masses are stored.
    EXPECT_DOUBLE_EQ(traj::vehicleMass, mass + globals::lbs2kg(10));
}

TEST_F(SteppersTest, AnOutOfRangeValueIsClampedOnlyTowardItsOwnEnd) {
    vehicle("Orbital");
    // Above the upper end of 3080.5. A step down is checked against the lower end alone, so it
    // moves one plain step without a beep; a step up is pulled back to 3080.5, which here lowers
    // the value.
    traj::boosterEmptyMass = 3200;
    EXPECT_FALSE(down(Stepper::boosterWeight).beep);
    EXPECT_DOUBLE_EQ(traj::boosterEmptyMass, 3200 - globals::lbs2kg(10));
    EXPECT_TRUE(up(Stepper::boosterWeight).beep);
    EXPECT_DOUBLE_EQ(traj::boosterEmptyMass, 3080.5);
}

TEST_F(SteppersTest, NothingChangesWhileTheDefaultsLoad) {
    vehicle("Orbital");
    missionSetup::tabSetup = true;
    const double thrust = traj::boosterThrust;
    // An unhandled step tells the caller that the click was ignored, not clamped.
    EXPECT_FALSE(up(Stepper::boosterThrust).handled);
    EXPECT_EQ(traj::boosterThrust, thrust);
    missionSetup::tabSetup = false;
}

TEST_F(SteppersTest, FieldTextsFollowTheMetricPreference) {
    globals::enableMetric = false;
    // Without metric display the texts are whole numbers in pounds: 2370.47 * 2.2 = 5215.03 shows
    // as 5215. With it the stored value appears unconverted and keeps its decimals.
    EXPECT_EQ(missionSetup::boosterThrustText(346961), "77997");
    EXPECT_EQ(missionSetup::boosterMassText(2370.47), "5215");
    EXPECT_EQ(missionSetup::boosterMassText(112591.92), "247702");
    globals::enableMetric = true;
    EXPECT_EQ(missionSetup::boosterThrustText(346961), "346961");
    EXPECT_EQ(missionSetup::boosterMassText(112591.92), "112591.92");
    globals::enableMetric = false;
}

}  // namespace
