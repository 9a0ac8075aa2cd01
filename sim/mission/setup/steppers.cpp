/*
 * Applies one arrow click to one launch-vehicle value in trajectoryMethods and reports what else
 * changed. step() looks up the value's fixed range, lets move() change and clamp the shared
 * variable in place, then sums the dependent masses again, propellant before vehicle, because the
 * second sum reads the first. The StepResult flags tell the caller which mass texts to redraw. The
 * two text functions convert for display only; the stored values stay in kilograms and newtons.
 */
#include "sim/mission/setup/steppers.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace missionSetup {

namespace traj = trajectoryMethods;

namespace {

struct Range {
    double lo;
    double hi;
};

// The ends are fixed constants: 0.99 and 1.01 times the default, or the default -+ 10 s.
Range range(Stepper stepper, bool atlas) {
    switch (stepper) {
        case Stepper::sustainWeight: return {2323.53, 2370.47};
        case Stepper::sustainBurnDur: return {292, 312};
        case Stepper::sustainThrust: return {255420, 260580};
        case Stepper::boosterThrust: return atlas ? Range{1357292.97, 1384713.03} : Range{343491.39, 350430.61};
        case Stepper::boosterBurnDur: return atlas ? Range{120, 140} : Range{140, 160};
        case Stepper::boosterWeight: return atlas ? Range{3019.5, 3080.5} : Range{3472.92, 3543.08};
    }
    // Reached only by a value outside the six enumerators.
    return {0, 0};
}

// Moves `value` one step and clamps it at the end it moved toward; true when it was clamped.
template <typename T>
bool move(T& value, T stepSize, StepDirection direction, Range r) {
    if (direction == StepDirection::Up) {
        value = static_cast<T>(value + stepSize);
        // Only a value beyond the end counts as clamped: 139 s stepped up with an end of 140 gives
        // 140 and false, and the next click gives 141, which goes back to 140 and returns true.
        if (value > static_cast<T>(r.hi)) {
            value = static_cast<T>(r.hi);
            return true;
        }
    } else {
        value = static_cast<T>(value - stepSize);
        if (value < static_cast<T>(r.lo)) {
            value = static_cast<T>(r.lo);
            return true;
        }
    }
    return false;
}

}  // namespace

StepResult step(Stepper stepper, StepDirection direction) {
    StepResult result;
    if (tabSetup) return result;
    result.handled = true;
    const bool atlas = zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital");
    const Range r = range(stepper, atlas);
    // 10 lb of mass and 50 lb of thrust, through the shared rounding conversions.
    const double massStep = globals::lbs2kg(10);
    const double thrustStep = globals::lbs2n(50);
    switch (stepper) {
        case Stepper::sustainWeight:
            result.beep = move(traj::sustainerEmptyMass, massStep, direction, r);
            result.vehicleMassSummed = true;
            break;
        case Stepper::sustainBurnDur:
            result.beep = move<std::int32_t>(traj::sustainerCutoffTime, 1, direction, r);
            result.fuelMassSummed = result.vehicleMassSummed = true;
            break;
        case Stepper::sustainThrust:
            // Thrust enters neither mass, so both summed flags stay false.
            result.beep = move(traj::sustainerThrust, thrustStep, direction, r);
            break;
        case Stepper::boosterThrust:
            result.beep = move(traj::boosterThrust, thrustStep, direction, r);
            break;
        case Stepper::boosterBurnDur:
            result.beep = move<std::int32_t>(traj::boosterCutoffTime, 1, direction, r);
            // On the Atlas defaults one second more of booster burn adds 687 kg and takes 135.36
            // kg from the sustainer-only part, so the propellant grows by 551.64 kg, unless
            // sumFuelMass caps it.
            result.fuelMassSummed = result.vehicleMassSummed = true;
            break;
        case Stepper::boosterWeight:
            result.beep = move(traj::boosterEmptyMass, massStep, direction, r);
            result.vehicleMassSummed = true;
            break;
    }
    if (result.fuelMassSummed) sumFuelMass();
    if (result.vehicleMassSummed) sumVehicleMass();
    return result;
}

std::string boosterMassText(double kg) {
    return zenora::formatDouble(globals::enableMetric ? kg : globals::kg2lbs(kg));
}

std::string boosterThrustText(double newtons) {
    return zenora::formatDouble(globals::enableMetric ? newtons : globals::n2lbs(newtons));
}

}  // namespace missionSetup
