#pragma once

// The built-in vehicles, spacecraft and mission settings from which every mission is set up.
// They write the shared properties directly (trajectoryMethods, globals); the mission setup
// window only shows them and calls these when it opens, when the mode or the spacecraft
// changes and from its "Use Defaults" buttons.

#include <array>
#include <string>
#include <string_view>

namespace missionSetup {

// True exactly while boosterInitDefaults runs: the booster steppers ignore their events then.
inline bool tabSetup = false;

struct Spacecraft {
    std::string_view number;
    std::string_view name;
    std::string_view config;
    double massKg;
};

// The rows of the spacecraft number popup, in popup order ("18" before "16").
inline constexpr std::array<Spacecraft, 6> kSpacecraft{{
    {"7", "Freedom 7", "Sub-Orbital Model", 1290},
    {"11", "Liberty Bell 7", "Orbital Model", 1286},
    {"13", "Friendship 7", "Orbital Model", 1355},
    {"18", "Aurora 7", "Orbital Model", 1349},
    {"16", "Sigma 7", "Modified Orbital Model", 1374},
    {"20", "Faith 7", "Modified Orbital Model", 1376},
}};

// Escape-tower mass, kg.
inline constexpr double kTowerMassKg = 580;

// vehicleFuelMass := booster cut-off x booster flow + (sustainer cut-off - booster cut-off) x
// sustainer flow (the difference in whole seconds); vehicleMass := both empty masses +
// spacecraft + tower + propellant, added in that order.
void sumFuelMass();
void sumVehicleMass();

// The Atlas (orbital) and Redstone (sub-orbital) vehicle values, then the propellant load,
// the lift-off flow and the whole vehicle mass with the spacecraft and tower masses held now.
void atlasInitDefaults();
void redstoneInitDefaults();

// The vehicle of the current mission mode ("orbital" in any case: Atlas), engines "go".
void boosterInitDefaults();

// The default spacecraft of the current mode with the escape tower; returns the popup row of
// that spacecraft. The vehicle mass is not summed again here.
int capsuleInitDefaults();

// What the spacecraft mass field and its unit label show.
struct MassDisplay {
    std::string massText;  // kilograms, or whole pounds
    std::string unitText;  // "Kg" or "Lbs"
};

// Takes the spacecraft of that number from the table (a number not in the table keeps the
// current spacecraft) and returns the mass display for the metric preference.
MassDisplay capsuleConfigure(std::string_view number);
// The display of the current spacecraft mass.
MassDisplay capsuleMassDisplay();

// A new mission's settings, then the vehicle and spacecraft defaults of the default mode.
void missionDefaults();

}  // namespace missionSetup
