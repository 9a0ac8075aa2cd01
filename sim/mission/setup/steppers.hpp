#pragma once

// The Booster tab's six steppers: each moves one launch-vehicle value of trajectoryMethods by
// a fixed step within a fixed range around its default (masses and thrusts +-1 %, cut-off
// times +-10 s), sums the propellant and vehicle masses again where the value enters them,
// and says whether the click ran into the range's end (the window then beeps).

#include <cstdint>
#include <string>

namespace missionSetup {

enum class Stepper {
    sustainWeight,   // trajectoryMethods::sustainerEmptyMass, kg
    sustainBurnDur,  // trajectoryMethods::sustainerCutoffTime, s after lift-off
    sustainThrust,   // trajectoryMethods::sustainerThrust, N
    boosterThrust,   // trajectoryMethods::boosterThrust, N
    boosterBurnDur,  // trajectoryMethods::boosterCutoffTime, s after lift-off
    boosterWeight,   // trajectoryMethods::boosterEmptyMass, kg
};

enum class StepDirection { Up, Down };

struct StepResult {
    bool handled = false;      // false while the booster defaults load (tabSetup): nothing changed
    bool beep = false;         // the value passed its end and was set to it
    bool fuelMassSummed = false;  // vehicleFuelMass (and so vehicleMass) summed again
    bool vehicleMassSummed = false;
};

// One click on an arrow. An Up click tests only the upper end and a Down click only the lower
// one, strictly: a value that lands on the end stays there without a beep. The ranges of the
// booster depend on globals::SimulatorMode ("orbital" in any case: the Atlas); the sustainer's
// have no mode test.
StepResult step(Stepper stepper, StepDirection direction);

// The Booster tab's texts of a mass and a thrust in the metric preference's units: kilograms
// and newtons as stored, or whole pounds.
std::string boosterMassText(double kg);
std::string boosterThrustText(double newtons);

}  // namespace missionSetup
