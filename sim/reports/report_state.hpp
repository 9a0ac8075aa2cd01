#pragma once

// What the mission report reads besides the shared simulation state: the values the flight
// records for it while a mission runs (orbit at insertion, landing against the recovery
// zones), the result of the last report, and the flag that the flown astronaut has been
// credited in the roster for this mission. The booster-failure and attitude-test values, the
// booster and the landing region live in report_values.hpp.

#include <cstdint>
#include <string>

#include "sim/flight/events/report_values.hpp"

namespace reportMethods {

// The orbit computed at sustainer cut-off (or for a start on orbit): heights above the Earth's
// surface (m), velocities (m/s) and period (s); 0 when no orbit was computed.
inline double initialApogee = 0, initialPerigee = 0;
inline double initialApogeeVelocity = 0, initialPerigeeVelocity = 0;
inline double initialPeriod = 0;

// Set together when the main-parachute barostat fires: the nearest recovery zone, its area text
// and the distance to it (m); "CNV", "offshore" and the downrange distance after a pad abort.
inline std::string landingZone, landingArea;
inline double landingError = 0;

// The flown astronaut has been credited in the roster (missions, hours, rating) for the
// mission that is set up; cleared when a mission is set up or opened.
inline bool rosterUpdated = false;

// The text and final rating of the last report built.
inline std::string reportBuffer;
inline std::int32_t rating = 0;

// Clears every per-mission value the report reads: the values above, the booster-failure and
// attitude-test values, the landing region and the roster credit (not the booster). The shared flight marks
// are cleared by the shared state's own mission reset. Run at start-up, for every mission
// set up or opened, and by Simulation > Reset.
void initReportProperties();

// Installs the trajectory's report links: the orbit at insertion and the landing rating.
void installLinks();

}  // namespace reportMethods
