#pragma once

// The point-mass trajectory of the vehicle: flight phase, position and speed in the plane of
// flight over a spherical Earth, masses and propulsion, the conic orbit, the ground track and
// the recovery zones. Module state that lives as long as the program; everything runs on the
// simulation's one thread.
//
// What the loop calls, in this order:
//   every sub-step, after the attitude integration of the same sub-step:
//       trajectoryMethods::trajectoryUpdate(dt, attitude)
//   each time the whole-second mission clock advances, after the due events:
//       trajectoryMethods::coordinateUpdate(); trajectoryMethods::orbitalPassUpdate();
//   every 31st second while the phase is "orbit":
//       trajectoryMethods::nextRecoveryZone();
// Events call calcOrbit (sustainer cut-off, "On Orbit" start); the barostat task calls
// evaluateLandingAccuracy; the mission setup and loaders call loadRecoveryZones.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/flight/trajectory/links.hpp"
#include "sim/state/state_words.hpp"
#include "sim/state/time_units.hpp"

namespace trajectoryMethods {

// Earth sphere radius, metres.
inline constexpr double kEarthRadiusM = 6378150.0;
// The lightest a vehicle is, kg: the steps divide by its mass, and the mass steps (the burn,
// the staging) never take it below this. The bare capsule weighs some 1100 kg.
inline constexpr double kLightestVehicleKg = 100.0;
// The most thrust an engine gives, newtons (the Atlas's three give some 1.6 million): its growth
// with the thinning air stops here.
inline constexpr double kStrongestThrustN = 100'000'000.0;
// The heaviest a vehicle or its load of propellant is, kg: a thousand tonnes, eight times the
// Atlas with its capsule. Each part a profile gives may weigh this much, and every sum of parts
// (the vehicle on the pad, the capsule with its tower, the propellant the burn times ask for)
// is held at it where it is made.
inline constexpr double kHeaviestKg = 1'000'000.0;
// The mass of a vehicle summed from its parts and its propellant, kg, held within the lightest
// and the heaviest vehicle (a profile may give propellant far below none).
inline double vehicleMassOf(double summedKg) { return std::clamp(summedKg, kLightestVehicleKg, kHeaviestKg); }
// The deepest altitude, metres: a thousand km under the surface. The motion steps hold the
// altitude above it, and the density and the pressure are taken as there for any lower one, so
// that a figure squared times them stays finite.
inline constexpr double kLowestAltitudeM = -1'000'000.0;
// The fastest the vehicle flies, m/s: ten times the escape speed. The motion steps hold every
// speed within it (only an edited file or a profile far outside any vehicle gives a faster one),
// so the drag's squared speed stays finite and no distance a step adds grows without end.
inline constexpr double kFastestMps = 100'000.0;

// The farthest the vehicle is from the Earth's centre, metres: as far as the fastest speed takes
// it in the clock's whole span. The orbit step holds the radius it works out from the
// conic within it, and at least as far out as the deepest altitude, so the distances that step
// places and sums stay finite however an opened file gave the conic.
inline constexpr double kFarthestRadiusM = kFastestMps * globals::kLatestSecond;

// --- Flight phase and vehicle status ---
using globals::FlightPhase;
inline globals::WordProperty<FlightPhase> trajectoryState = FlightPhase::pad;
inline std::string boosterEngineStatus = "go";
inline bool orbitGo = false;

// --- Point-mass state (SI; Y up, X downrange) ---
inline double altitude = 0;
inline double altitudePrev = 0;
inline double rangeval = 0;
inline double rangePrev = 0;
inline double velocity = 0;
inline double velocityX = 0;
inline double velocityXPrev = 0;
inline double velocityY = 0;
inline double velocityYPrev = 0;
inline double accelerationX = 0;
inline double accelerationXPrev = 0;
inline double accelerationY = 0;
inline double accelerationYPrev = 0;
inline double accelerationTerminal = -9.8;
// Cd x area (m^2) the drag of the parachute descents uses. A canopy does not open in an
// instant: when a deployment raises vehicleCd x vehicleArea this follows it over a few seconds
// (kCanopyFillS); a smaller value (a canopy gone) is taken at once, as is the first fall step's.
inline double fallDragAreaM2 = 0;
inline constexpr double kCanopyFillS = 2.0;
inline double acceleration = 0.1;  // the accelerometer reading; scale depends on the phase
inline double Rho = 0;             // kg/m^3, from the last integrator step

// --- Placement in the 3D scene ---
inline double vehicleXLoc = 0;
inline double vehicleYLoc = 0;
inline double vehicleZLoc = 0;
inline double vehicleYLocPrev = 0;  // carried in saved missions only
inline double vehicleZLocPrev = 0;

// --- Vehicle configuration and propulsion (written by the mission setup) ---
inline std::string capsuleNumber;
inline std::string capsuleName;
inline std::string capsuleConfig;
inline double capsuleMass = 0;
inline double towerMass = 0;
inline double boosterEmptyMass = 0;
inline double sustainerEmptyMass = 0;
inline double vehicleMass = 0;
inline double vehicleFuelMass = 0;
inline double vehicleFuelRate = 0;
inline double BoosterFuelRate = 0;
inline double sustainerFuelRate = 0;
inline double boosterThrust = 0;
inline double sustainerThrust = 0;
inline double boosterThrustIncrease = 0;
inline double sustainerThrustIncrease = 0;
inline std::int32_t boosterCutoffTime = 0;
inline std::int32_t sustainerCutoffTime = 0;
inline double vehicleCd = 0;
inline double vehicleArea = 0;

// --- Orbit ---
inline double apogee = 0;
inline double perigee = 0;
inline double period = 0;
inline double apogeeVelocity = 0;
inline double perigeeVelocity = 0;
inline double orbitalEcc = 0;
inline double orbitalSemiLatus = 0;
inline double orbitalDeltaAngle = 0;
inline double orbitalVelocityFactor = 0;
inline double orbitalPitchRateConstant = 0;
inline double orbitalPitchRate = 0;
inline double currOrbitalAngle = 0;
inline double currOrbitalRadius = 0;
inline double orbitalInclination = 32.5;
inline std::int32_t orbitalPasses = 0;
inline double earthRotationalOffset = 0;  // carried in saved missions only

// --- Ground track, degrees ---
inline double latitude = 28.6;
inline double longitude = -80.6;

// --- Recovery zones: parallel arrays indexed from 1; element 0 holds nothing ---
inline std::vector<std::string> recoID{std::string()};
inline std::vector<double> recoLat{0.0};
inline std::vector<double> recoLon{0.0};
inline std::vector<std::string> recoPass{std::string()};
inline std::vector<std::int32_t> recoTime{0};
inline std::int32_t recoZoneIndex = 3;

// --- Re-entry, sounds and animation ---
inline double reentryAmplitudeFactor = 0.02;
inline double maxReentryAttitudeError = 0;  // carried in saved missions only
inline bool reentryEnd = false;
inline bool reentrySndOn = false;
inline bool boosterLoopSndRestore = false;
inline bool sustainerLoopSndRestore = false;
inline bool reentrySndRestore = false;
inline bool airSndRestore = false;
inline double ignitionUpdateRate = 0;  // s until the next flame or glow frame

// --- Once-per-flight guards ---
// An abort ascent with the tower still on has recorded its ballistic apogee.
inline bool abortApogeeRecorded = false;
// Mission second of the last tower jettison attempt of the abort ascent; retries wait a second.
inline std::int32_t towerJettisonTrySecond = INT32_MIN;
// The highest altitude (m) the vehicle has reached in flight, kept by every trajectory step
// before the landing: whether a stack the abort left on its booster ever rose off the pad.
inline double highestAltitude = 0;
// The vehicle left the launch pad: it rose at least this far (m) above it.
inline constexpr double kLeftThePadM = 1.0;
inline bool leftThePad() { return highestAltitude >= kLeftThePadM; }

// Upper bound of the zone arrays (the number of zones).
std::int32_t recoZoneCount();

// The start-up state reset of the trajectory (program start and before every run). Leaves the
// propulsion and mass properties, the zone arrays, apogee and perigee speeds and the velocity
// factor as they are; clears the shared acceleration extremes.
void resetState();

// --- Dispatch ---
// One sub-step of the current phase's integrator (mission mode chooses the orbital or the
// sub-orbital table). `attitude` holds the attitude of this sub-step; the steps write back
// the programme ends and rate changes they make.
void trajectoryUpdate(double dt, AttitudeIo& attitude);

// --- Ignition and powered ascent ---
void ignitionUpdate(double dt);
void subIgnitionUpdate(double dt);
void towerIgnitionUpdate(int slot, double dt);
void ascentUpdate(double dt, AttitudeIo& attitude);
void subAscentUpdate(double dt, AttitudeIo& attitude);

// --- Orbit ---
// Computes the conic from a horizontal burnout at `altitudeM` and `velocityMs`; true for a "go"
// orbit, after which recoTime holds the retrofire time of every zone from 3 on.
bool calcOrbit(double altitudeM, double velocityMs);
// The recovery-time search on its own (calcOrbit runs it on a "go"): flies the ground track
// forward from the insertion point for at most one simulated day.
void calculateRecoveryTimes();
void orbitUpdate(double dt);

// Ground-track longitude of the orbit for an orbital angle and mission second, kept within
// (-180, 180]. `wrapped` is set when the raw value passed 180 (the angle then drops by 360).
double orbitalLongitude(double angle, double missionSecond, bool& wrapped);

// --- Ground track and passes (once per whole mission second) ---
void coordinateUpdate();
void orbitalPassUpdate();

// --- Recovery zones ---
// Reads the zone file of the mission mode; throws RecoveryZoneFileError with the message lines
// when the file is missing or damaged (the caller shows them and ends the program).
void loadRecoveryZones();
void nextRecoveryZone();
// The rating of a landing at (lon, lat), degrees: the nearest zone, its area text and the
// distance to it (m), or "CNV", "offshore" and the downrange distance for an aborted flight
// that came down within 4 km of the pad. Nothing with an empty zone table.
struct LandingRating {
    std::string zone, area;
    double errorM = 0;
};
std::optional<LandingRating> rateLanding(double lon, double lat);
// Rates the landing at (lon, lat) for the report and places the recovery forces.
void evaluateLandingAccuracy(double lon, double lat);

// --- Re-entry ---
void reentryUpdate(double dt, AttitudeIo& attitude);
double reentryAngleError(double pitch, double yaw, double offset);
void reentryFlameUpdate(double accelerationReading, double dt);

// --- Descent and landing ---
void descentUpdate(double dt);
void landingUpdate(double dt, AttitudeIo& attitude);
void subDescentUpdate(double dt, AttitudeIo& attitude);

// --- Aborts ---
void abortAscentUpdate(double dt, AttitudeIo& attitude);
void abortReentryUpdate(double dt, AttitudeIo& attitude);
void abortDescentUpdate(double dt);

}  // namespace trajectoryMethods
