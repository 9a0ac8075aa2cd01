#pragma once

// The orbital re-entry step and its abort variant differ in a few fixed points.

#include "sim/flight/trajectory/links.hpp"

namespace trajectoryMethods::detail {

struct ReentryKind {
    double pathAngleDeg;               // fixed flight-path angle
    bool keepMax;                      // keep the largest readout as well as the smallest
    bool keepReadoutInAccelerationYPrev;
    bool blackout;                     // radio blackout at 0.05 g; sky and radio reset at hand-over
    globals::FlightPhase nextPhase;    // phase after the hand-over
};

inline constexpr ReentryKind kOrbitalReentry{90.0, true, true, true, globals::FlightPhase::descent};
inline constexpr ReentryKind kAbortReentry{90.5, false, false, false, globals::FlightPhase::abortDescent};

void capsuleReentryStep(double dt, AttitudeIo& attitude, const ReentryKind& kind);
void reentrySounds();

}  // namespace trajectoryMethods::detail
