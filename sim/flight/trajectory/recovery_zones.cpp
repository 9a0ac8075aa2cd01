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

std::optional<LandingRating> rateLanding(double lon, double lat) {
    if (rangeval <= 4000.0 && globals::marked(globals::abortTime)) {
        // An aborted flight that came down near the launch site.
        return LandingRating{"CNV", "offshore", rangeval};
    }
    std::optional<LandingRating> best;
    const double metresPerDegree = globals::latlon2m(lat);
    for (std::int32_t i = 1; i <= recoZoneCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double dLon = lon - recoLon[k];
        const double dLat = lat - recoLat[k];
        const double d = std::sqrt(dLon * dLon + dLat * dLat) * metresPerDegree;
        if (!best || d < best->errorM) best = LandingRating{recoID[k], recoPass[k], d};  // ties keep the earlier zone
    }
    return best;
}

void evaluateLandingAccuracy(double lon, double lat) {
    const std::optional<LandingRating> rating = rateLanding(lon, lat);
    if (!rating) {
        // No zone to measure against: nothing is reported and no recovery scene is placed.
        trace("evaluateLandingAccuracy: no recovery zones", 1);
        return;
    }
    if (links.reportLanding) links.reportLanding(rating->zone, rating->errorM, rating->area);
    if (links.init3dRecovery) links.init3dRecovery(rating->zone, rating->errorM);
}

}  // namespace trajectoryMethods
