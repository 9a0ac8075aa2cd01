#pragma once

// The one switch per flight phase between the ground scenery (full scale, fog, near far plane)
// and the orbital view (the Earth at a tenth of the scale, no fog), at 34,000 m: upward while
// climbing, downward while falling. The downward switch chooses the landing scenery, land or
// sea, from the landing point.

#include <string_view>

namespace zno3DGlobals {

inline constexpr double kScenerySwitchAltitudeM = 34000.0;

// Every simulation sub-step, after the 3D update: the sky colour, then the switch when due.
void skyUpdate(double altitude);

// The downward switch's scenery: the Earth hidden, full scale, descent clouds, and the launch
// area (range of 30 km or less) or the land or sea scenery by longitude.
void initDescent3DEnvironment();

// The landing region the report names and whether it is at sea, by longitude (degrees east),
// for a landing more than 30 km from the launch site.
struct LandingRegion {
    std::string_view impact;
    bool sea = false;
};
LandingRegion landingRegion(double longitude);

}  // namespace zno3DGlobals
