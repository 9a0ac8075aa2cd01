// Following the recovery zones in orbit, and rating the landing against them.

#include <cmath>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace trajectoryMethods {

void nextRecoveryZone() {
    trace("nextRecoveryZone()", 1);
    if (recoZoneIndex < 0 || recoZoneIndex >= recoZoneCount()) return;
    if (recoTime[static_cast<std::size_t>(recoZoneIndex)] < globals::currTime) ++recoZoneIndex;
}

void evaluateLandingAccuracy(double lon, double lat) {
    double best = 999999999.0;
    std::string zone;
    std::string area;
    bool found = false;
    const double metresPerDegree = globals::latlon2m(lat);
    for (std::int32_t i = 1; i <= recoZoneCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double dLon = lon - recoLon[k];
        const double dLat = lat - recoLat[k];
        const double d = std::sqrt(dLon * dLon + dLat * dLat) * metresPerDegree;
        if (d < best) {  // ties keep the earlier zone
            best = d;
            zone = recoID[k];
            area = recoPass[k];
            found = true;
        }
    }
    std::string landingZone;
    std::string landingArea;
    double landingError = 0;
    if (rangeval <= 4000.0 && globals::abortTime != 0) {
        // An aborted flight that came down near the launch site.
        landingZone = "CNV";
        landingError = rangeval;
        landingArea = "offshore";
    } else if (found) {
        landingZone = zone;
        landingError = best;
        landingArea = area;
    } else {
        // No zone to measure against: nothing is reported and no recovery scene is placed.
        trace("evaluateLandingAccuracy: no recovery zones", 1);
        return;
    }
    if (links.reportLanding) links.reportLanding(landingZone, landingError, landingArea);
    if (links.init3dRecovery) links.init3dRecovery(landingZone, landingError);
}

}  // namespace trajectoryMethods
