#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"

namespace {

namespace traj = trajectoryMethods;

class VehicleDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::resetSharedState();
        traj::capsuleMass = 0;
        traj::towerMass = 0;
        traj::capsuleNumber.clear();
        traj::capsuleName.clear();
        traj::capsuleConfig.clear();
    }
};

TEST_F(VehicleDefaultsTest, AtlasAndRedstoneColumns) {
    traj::capsuleMass = 1000;
    traj::towerMass = 100;
    missionSetup::atlasInitDefaults();
    EXPECT_EQ(traj::boosterCutoffTime, 130);
    EXPECT_EQ(traj::sustainerCutoffTime, 302);
    EXPECT_EQ(traj::boosterThrust, 1371003);
    EXPECT_EQ(traj::sustainerFuelRate, 135.36);
    EXPECT_DOUBLE_EQ(traj::vehicleArea, 1.524 * 1.524 * 3.14149);
    EXPECT_LT(traj::vehicleArea, 1.524 * 1.524 * 3.14159265);
    EXPECT_DOUBLE_EQ(traj::vehicleFuelMass, 130 * 687.0 + 172 * 135.36);
    EXPECT_EQ(traj::vehicleFuelRate, 687);
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3050 + 2347 + 1000 + 100 + traj::vehicleFuelMass);

    missionSetup::redstoneInitDefaults();
    EXPECT_EQ(traj::boosterCutoffTime, 150);
    EXPECT_EQ(traj::sustainerCutoffTime, 0);
    EXPECT_EQ(traj::sustainerThrust, 0);
    EXPECT_EQ(traj::sustainerEmptyMass, 0);
    EXPECT_DOUBLE_EQ(traj::vehicleArea, 0.89 * 0.89 * 3.14149);
    EXPECT_DOUBLE_EQ(traj::vehicleFuelMass, 150 * 163.3);
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3508 + 0 + 1000 + 100 + 150 * 163.3);
}

TEST_F(VehicleDefaultsTest, ModeChoosesVehicleAndSpacecraft) {
    struct Row {
        const char* mode;
        bool orbital;
    };
    for (const Row row : {Row{"Orbital", true}, Row{"ORBITAL", true}, Row{"orbital", true},
                          Row{"Sub-Orbital", false}, Row{"", false}, Row{"orbit", false}}) {
        SetUp();
        globals::SimulatorMode = row.mode;
        traj::boosterEngineStatus = "nogo";
        missionSetup::boosterInitDefaults();
        const int popupRow = missionSetup::capsuleInitDefaults();
        EXPECT_EQ(traj::boosterEngineStatus, "go") << row.mode;
        EXPECT_FALSE(missionSetup::tabSetup);
        EXPECT_EQ(traj::boosterCutoffTime, row.orbital ? 130 : 150) << row.mode;
        EXPECT_EQ(traj::capsuleName, row.orbital ? "Friendship 7" : "Freedom 7") << row.mode;
        EXPECT_EQ(traj::capsuleNumber, row.orbital ? "13" : "7") << row.mode;
        EXPECT_EQ(popupRow, row.orbital ? 2 : 0) << row.mode;
        // Both boosters carry the escape tower.
        EXPECT_EQ(traj::towerMass, 580) << row.mode;
    }
}

TEST_F(VehicleDefaultsTest, MissionDefaultsSumTheVehicleWithTheSpacecraftTheyTake) {
    globals::difficulty = "Difficult";
    globals::SimulatorMode = "Orbital";
    globals::missionName = "Test";
    globals::selectedNumAstro = 4;
    globals::customWeather = true;
    missionSetup::missionDefaults();
    EXPECT_EQ(globals::SimulatorMode, "Sub-Orbital");
    EXPECT_EQ(globals::simStartPoint, "Launch");
    EXPECT_EQ(globals::missionName, "");
    EXPECT_EQ(globals::selectedNumAstro, 1);
    EXPECT_FALSE(globals::customWeather);
    EXPECT_EQ(globals::difficulty, "Difficult");
    // The vehicle is the Redstone with the spacecraft taken and the tower it carries.
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3508 + 1290 + 580 + 150 * 163.3);
    missionSetup::boosterInitDefaults();
    EXPECT_DOUBLE_EQ(traj::vehicleMass, 3508 + 1290 + 580 + 150 * 163.3);
}

// The vehicle's columns, given back when the test that changes them ends: the tests after it
// take them as they are.
class KeptColumns {
public:
    KeptColumns() {
        for (const double* column : columns_) kept_.push_back(*column);
    }
    ~KeptColumns() {
        for (std::size_t i = 0; i < kept_.size(); ++i) *columns_[i] = kept_[i];
        std::tie(traj::boosterCutoffTime, traj::sustainerCutoffTime) = cutoffs_;
    }
    KeptColumns(const KeptColumns&) = delete;
    KeptColumns& operator=(const KeptColumns&) = delete;

private:
    double* const columns_[8] = {&traj::boosterEmptyMass, &traj::sustainerEmptyMass, &traj::capsuleMass,
                                 &traj::towerMass,        &traj::BoosterFuelRate,    &traj::sustainerFuelRate,
                                 &traj::vehicleFuelMass,  &traj::vehicleMass};
    std::vector<double> kept_;
    std::pair<std::int32_t, std::int32_t> cutoffs_{traj::boosterCutoffTime, traj::sustainerCutoffTime};
};

// Each part of a profile may weigh the heaviest a vehicle weighs; the sums of them (the
// vehicle, the propellant the burn times ask for) are held at it.
TEST_F(VehicleDefaultsTest, SumsOfPartsAtTheHeaviestStayAtTheHeaviest) {
    const KeptColumns kept;
    traj::boosterEmptyMass = traj::sustainerEmptyMass = traj::capsuleMass = traj::towerMass = traj::kHeaviestKg;
    traj::boosterCutoffTime = traj::sustainerCutoffTime = globals::kLatestSecond;
    traj::BoosterFuelRate = traj::sustainerFuelRate = traj::kHeaviestKg;
    missionSetup::sumFuelMass();
    EXPECT_EQ(traj::vehicleFuelMass, traj::kHeaviestKg);
    missionSetup::sumVehicleMass();
    EXPECT_EQ(traj::vehicleMass, traj::kHeaviestKg);
}

// A profile may give propellant far below none (what is left after a burn past the loaded
// propellant, down to the largest figure a file holds): the vehicle summed with it is still the
// lightest vehicle, never one of no or negative mass.
TEST_F(VehicleDefaultsTest, PropellantFarBelowNoneLeavesTheLightestVehicle) {
    const KeptColumns kept;
    traj::capsuleMass = 1000;
    missionSetup::atlasInitDefaults();
    for (const double fuel : {-1e100, -1e6, -20000.0}) {
        traj::vehicleFuelMass = fuel;
        missionSetup::sumVehicleMass();
        EXPECT_EQ(traj::vehicleMass, traj::kLightestVehicleKg) << fuel;
    }
}

TEST_F(VehicleDefaultsTest, SpacecraftByNumber) {
    globals::enableMetric = false;
    auto shown = missionSetup::capsuleConfigure("16");
    EXPECT_EQ(traj::capsuleMass, 1374);
    EXPECT_EQ(traj::capsuleName, "Sigma 7");
    EXPECT_EQ(traj::capsuleConfig, "Modified Orbital Model");
    EXPECT_EQ(shown.massText, "3023");
    EXPECT_EQ(shown.unitText, "Lbs");
    globals::enableMetric = true;
    shown = missionSetup::capsuleConfigure("16");
    EXPECT_EQ(shown.massText, "1374");
    EXPECT_EQ(shown.unitText, "Kg");

    // A number outside the table keeps the spacecraft.
    traj::towerMass = 580;
    const double vehicle = traj::vehicleMass;
    shown = missionSetup::capsuleConfigure("12");
    EXPECT_EQ(traj::capsuleNumber, "16");
    EXPECT_EQ(traj::capsuleMass, 1374);
    EXPECT_EQ(shown.massText, "1374");
    EXPECT_EQ(traj::towerMass, 580);
    EXPECT_EQ(traj::vehicleMass, vehicle);

    // Each spacecraft taken is in the vehicle's mass at once.
    for (const auto& row : missionSetup::kSpacecraft) {
        missionSetup::capsuleConfigure(row.number);
        EXPECT_EQ(traj::capsuleName, row.name);
        EXPECT_EQ(traj::capsuleMass, row.massKg);
        EXPECT_DOUBLE_EQ(traj::vehicleMass, traj::boosterEmptyMass + traj::sustainerEmptyMass + row.massKg +
                                                traj::towerMass + traj::vehicleFuelMass);
    }
}

}  // namespace
