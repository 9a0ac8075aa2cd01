#pragma once

// Where on the Earth a capsule came down, as the mission report tells it: the ocean or sea, or
// the land, at a landing point. The outlines are coarse (a degree or two at the coasts) and
// cover the belt an orbit of the launch site's inclination passes over, 36 degrees either side
// of the equator; beyond it only the oceans are told apart.

#include <string>

namespace reportMethods {

struct LandingWaters {
    std::string name;  // "Atlantic Ocean", "Gulf of Mexico", ... or the land's name ("Africa")
    bool land = false;
};

// Latitude and longitude in degrees (north and east positive); any longitude is taken round
// the Earth.
LandingWaters landingWaters(double latitudeDeg, double longitudeDeg);

}  // namespace reportMethods
