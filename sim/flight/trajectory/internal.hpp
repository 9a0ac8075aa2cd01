#pragma once

// Helpers shared by the trajectory's step files.

#include <optional>
#include <string>
#include <string_view>

#include "sim/state/state_words.hpp"

namespace trajectoryMethods::detail {

// The sounds the trajectory plays, by their names in the data folder (without ".wav").
inline constexpr const char* kReentryFadeInSnd = "reentryFadeInSnd";
inline constexpr const char* kReentrySnd = "reentrySnd";
inline constexpr const char* kReentryFadeOutSnd = "reentryFadeOutSnd";
inline constexpr const char* kAirSnd = "airSnd";
inline constexpr const char* kLandingSnd = "landingSnd";

inline constexpr double kDegToRad = 0.0174533;
inline constexpr double kReentryDegToRad = 0.01745;
inline constexpr double kGravity = 9.8;

bool orbitalMode();
bool phaseIs(globals::FlightPhase phase);
void noteAccelerationExtremes(double reading, bool keepMax, bool keepMin);
void noteDescentExtremes(double reading);
void requestAscs05g();
void localVertical(std::optional<double> angle, double step);
void attitudeControlModeUpdate();
void landingEvent();
void resetSky();
// The vehicle is destroyed: phase "explosion" (no step runs in it), then the shared state's
// explosion start with the reason. The rest of the current step still runs.
void explosionStart(globals::EndReason reason);

// Folds the orbital angle after a step has moved it: past a whole turn it starts again at 0,
// and whole turns backwards are dropped.
void keepOrbitalAngle();

// The air's density at the vehicle's altitude, kg/m^3, from its value at sea level.
double airDensity(double seaLevel);
// A speed held within the fastest the vehicle flies, m/s.
double heldSpeed(double speedMps);
// Holds the vehicle's speeds within the fastest it flies and its altitude above the deepest the
// air's steps reach; run before and after each motion step.
void keepMotion();

// Sign of x for the drag factors; a speed of exactly 0 gives no drag.
inline double signOf(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

}  // namespace trajectoryMethods::detail
