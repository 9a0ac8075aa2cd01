#pragma once

// The marks at which the trajectory changes phase or raises an event, each once with its unit.

namespace trajectoryMethods {

// The 0.05 g mark: when the accelerometer reading, in g and negative while the air brakes the
// capsule, falls below -kReentryMarkG, the 0.05 g event comes and the re-entry glow shows.
inline constexpr double kReentryMarkG = 0.05;

// A capsule falling (vertical speed below 0) below this altitude, in metres, begins its
// descent: after a sub-orbital burn-out or a ballistic abort.
inline constexpr double kDescentStartAltitudeM = 135000.0;

// Below this altitude, in metres, the re-entry part of a descent ends (glow, sounds and the
// attitude test stop).
inline constexpr double kReentryEndAltitudeM = 35000.0;

// The pitch-over during the ascent stops once the pitch falls below -kPitchOverLimitDeg (degrees).
inline constexpr double kPitchOverLimitDeg = 80.0;

// Limits on the re-entry attitude error (reentryAngleError: 0 heat shield first, 10 at worst):
// beyond the first the capsule burns up; beyond the second so does a capsule whose landing bag
// is already deployed.
inline constexpr double kReentryAttitudeErrorBurnUp = 0.8;
inline constexpr double kReentryAttitudeErrorLandingBag = 0.2;

// The capsule's barometric switches, in metres: a capsule below one of these heights (strictly)
// has its drogue, its snorkel or its main chute deployed by the Programmer.
inline constexpr double kDrogueSwitchAltitudeM = 6510.0;
inline constexpr double kSnorkelSwitchAltitudeM = 6200.0;
inline constexpr double kMainSwitchAltitudeM = 3100.0;

// The fastest touchdown, in m/s, that the capsule and the astronaut live through: a faster one
// on water sinks the capsule, on land it explodes.
inline constexpr double kSurvivableTouchdownMs = 19.5;

}  // namespace trajectoryMethods
