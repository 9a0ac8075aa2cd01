/*
 * Writes the built-in vehicle, spacecraft and mission values into the shared state and keeps the
 * derived masses in step with them. Each vehicle function sets its burn times, flows and empty
 * masses first, then the propellant, then the vehicle mass, since each sum reads what was stored
 * before it. missionDefaults sets the mode ahead of the vehicle and spacecraft defaults, which
 * both choose by it. Taking a spacecraft sums the vehicle mass again, so the total follows either
 * change.
 */
#include "sim/mission/setup/vehicle_defaults.hpp"

#include <algorithm>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/state/weather_choice.hpp"

namespace missionSetup {

namespace traj = trajectoryMethods;

namespace {

// The stored value used for pi in every drag area.
constexpr double kPi = 3.14149;

// The spacecraft of the row, and the vehicle's mass summed again with it: the setup window and
// a saved profile show the mass of the vehicle they describe.
void takeSpacecraft(const Spacecraft& row) {
    traj::capsuleMass = row.massKg;
    traj::capsuleName = std::string(row.name);
    traj::capsuleConfig = std::string(row.config);
    traj::capsuleNumber = std::string(row.number);
    sumVehicleMass();
}

}  // namespace

void sumFuelMass() {
    // The time difference in whole seconds, then each factor as a real.
    const std::int32_t sustainerOnlyS = traj::sustainerCutoffTime - traj::boosterCutoffTime;
    // For the Atlas defaults: 130 x 687 = 89310 kg, plus (302 - 130) x 135.36 = 23281.92 kg,
    // together 112591.92 kg before the cap. With a sustainer flow of 0 the second product vanishes
    // even when the time difference is negative.
    traj::vehicleFuelMass = std::min(static_cast<double>(traj::boosterCutoffTime) * traj::BoosterFuelRate +
                                         static_cast<double>(sustainerOnlyS) * traj::sustainerFuelRate,
                                     traj::kHeaviestKg);
}

void sumVehicleMass() {
    traj::vehicleMass = traj::vehicleMassOf(traj::boosterEmptyMass + traj::sustainerEmptyMass + traj::capsuleMass +
                                            traj::towerMass + traj::vehicleFuelMass);
}

void atlasInitDefaults() {
    traj::boosterCutoffTime = 130;
    traj::boosterEmptyMass = 3050;
    traj::boosterThrust = 1371003;
    traj::boosterThrustIncrease = 2216;
    traj::BoosterFuelRate = 687;
    traj::sustainerCutoffTime = 302;
    traj::sustainerThrust = 258000;
    traj::sustainerThrustIncrease = 785;
    traj::sustainerFuelRate = 135.36;
    traj::sustainerEmptyMass = 2347;
    traj::vehicleCd = 0.8;
    traj::vehicleArea = 1.524 * 1.524 * kPi;
    sumFuelMass();
    traj::vehicleFuelRate = traj::BoosterFuelRate;
    sumVehicleMass();
}

void redstoneInitDefaults() {
    traj::boosterCutoffTime = 150;
    traj::boosterEmptyMass = 3508;
    traj::boosterThrust = 346961;
    traj::boosterThrustIncrease = 285;
    traj::BoosterFuelRate = 163.3;
    traj::sustainerCutoffTime = 0;
    traj::sustainerThrust = 0;
    traj::sustainerThrustIncrease = 0;
    traj::sustainerFuelRate = 0;
    traj::sustainerEmptyMass = 0;
    traj::vehicleCd = 0.8;
    traj::vehicleArea = 0.89 * 0.89 * kPi;
    traj::vehicleFuelMass =
        std::min(static_cast<double>(traj::boosterCutoffTime) * traj::BoosterFuelRate, traj::kHeaviestKg);
    traj::vehicleFuelRate = traj::BoosterFuelRate;
    sumVehicleMass();
}

void boosterInitDefaults() {
    tabSetup = true;
    if (zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital")) atlasInitDefaults();
    else redstoneInitDefaults();
    // Set here alone: the two vehicle functions, called directly, leave the engine status as it
    // was.
    traj::boosterEngineStatus = "go";
    tabSetup = false;
}

int capsuleInitDefaults() {
    // Both boosters carry the same escape tower.
    traj::towerMass = kTowerMassKg;
    // The row indexes kSpacecraft, so 2 is number 13 (1355 kg) and 0 is number 7 (1290 kg). The
    // tower mass must be stored by now, because takeSpacecraft sums the vehicle mass.
    const int row = zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital") ? 2 : 0;
    takeSpacecraft(kSpacecraft[static_cast<std::size_t>(row)]);
    return row;
}

MassDisplay capsuleConfigure(std::string_view number) {
    for (const Spacecraft& row : kSpacecraft) {
        if (row.number == number) {
            takeSpacecraft(row);
            break;
        }
    }
    return capsuleMassDisplay();
}

MassDisplay capsuleMassDisplay() {
    if (globals::enableMetric) return {zenora::formatDouble(traj::capsuleMass), "Kg"};
    return {zenora::formatDouble(globals::kg2lbs(traj::capsuleMass)), "Lbs"};
}

void missionDefaults() {
    globals::missionName.clear();
    globals::autoFailure = false;
    globals::autoFailureHide = false;
    globals::SimulatorMode = "Sub-Orbital";
    globals::simStartPoint = "Launch";
    globals::selectedNumAstro = 1;
    weatherMethods::ascentCondition = 0;
    weatherMethods::descentCondition = 0;
    globals::customWeather = false;
    globals::customWeatherFile.clear();
    // With the mode set above, these two calls load the Redstone and spacecraft 7: 3508 + 0 + 1290
    // + 580 + 24495 = 29873 kg goes into vehicleMassOf.
    boosterInitDefaults();
    capsuleInitDefaults();
}

}  // namespace missionSetup
