// Orbit insertion, the retrofire times of the recovery zones and the motion on the conic.

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.hpp"
#include "sim/flight/trajectory/internal.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace trajectoryMethods {

namespace {

constexpr double kGM = 9.81 * kEarthRadiusM * kEarthRadiusM;  // m^3/s^2
constexpr double kFullTurn = 6.2831852;
constexpr double kEarthTurnDegPerS = 0.004166666667;
// The slowest speed the insertion's conic is worked out for, m/s.
constexpr double kSlowestConicMps = 1.0;

// The insertion point from which the recovery-time search flies the track forward.
constexpr std::int32_t kInsertionSecond = 302;
constexpr double kInsertionAngle = 6.039999;
// Retrofire comes this long before the track reaches a zone, seconds.
constexpr std::int32_t kRetroLeadS = 1122;
// The search gives up after one simulated day.
constexpr std::int32_t kSearchSpanS = 86400;

}  // namespace

namespace detail {

void keepOrbitalAngle() {
    if (currOrbitalAngle > 360.0) {
        currOrbitalAngle = 0;
    } else if (currOrbitalAngle <= -360.0) {
        // An angle that runs backwards (a negative turn rate) or one an opened file gave many
        // turns back: whole turns back are dropped at once, so the angle never grows without end.
        currOrbitalAngle = std::fmod(currOrbitalAngle, 360.0);
    }
}

}  // namespace detail

double orbitalLongitude(double angle, double missionSecond, bool& wrapped) {
    double lon = (angle - 80.6) - missionSecond * kEarthTurnDegPerS;
    wrapped = lon > 180.0;
    // Keep the longitude within (-180, 180] for flights of any length and angles of any size:
    // one remainder, however many turns the sum holds.
    lon = std::fmod(lon, 360.0);
    if (lon > 180.0) lon -= 360.0;
    if (lon <= -180.0) lon += 360.0;
    return lon;
}

bool calcOrbit(double h, double v) {
    const double s = std::sin(90.0 * detail::kDegToRad);
    const double s2 = s * s;
    const double r = h + kEarthRadiusM;
    currOrbitalRadius = r;
    // A vehicle at rest (a cut-off on the pad) falls straight down: its path is the conic of
    // the slowest speed taken here, whose terms squared stay finite.
    const double speed = std::max(v, kSlowestConicMps);
    const double c = 2.0 * kGM / (r * speed * speed);
    if (!(c > 1.0)) {
        // At or above escape speed there is no closed orbit to fly and no period: no-go.
        trace("calcOrbit: speed at or above escape speed, no closed orbit", 1);
        return false;
    }
    const double root = std::sqrt(c * c + 4.0 * (1.0 - c) * s2);
    const double rp = r * (-c + root) / (2.0 * (1.0 - c));
    const double ra = r * (-c - root) / (2.0 * (1.0 - c));
    perigee = rp - kEarthRadiusM;
    apogee = ra - kEarthRadiusM;
    const double a = (ra + rp) / 2.0;
    period = kFullTurn * std::sqrt(a * a * a / kGM);
    apogeeVelocity = std::sqrt(2.0 * kGM * rp / (ra * (ra + rp)));
    // A perigee under the surface (a booster that fell short) is never reached: the fastest the
    // path flies is where it meets the surface, and that is the speed it tells.
    perigeeVelocity = rp >= kEarthRadiusM ? std::sqrt(2.0 * kGM * ra / (rp * (ra + rp)))
                                          : std::sqrt(std::max(0.0, kGM * (2.0 / kEarthRadiusM - 1.0 / a)));
    orbitalEcc = (ra - rp) / (ra + rp);
    orbitalSemiLatus = a * (1.0 - orbitalEcc * orbitalEcc);
    orbitalDeltaAngle = 360.0 / period;
    orbitalPitchRateConstant = orbitalDeltaAngle;
    orbitalVelocityFactor = (perigeeVelocity - apogeeVelocity) / 180.0;
    if (links.reportInsertion) links.reportInsertion(apogee, perigee, apogeeVelocity, perigeeVelocity, period);

    // Go test: perigee at least 70 nautical miles, speed at least 25500 ft/s.
    if (perigee * 0.000539 < 70.0) return false;
    if (std::round(v) * 3.281 < 25500.0) return false;

    calculateRecoveryTimes();
    return true;
}

void calculateRecoveryTimes() {
    const std::int32_t n = recoZoneCount();
    std::int32_t i = 3;
    double angle = kInsertionAngle;
    for (std::int32_t t = kInsertionSecond; i <= n && t < kInsertionSecond + kSearchSpanS; ++t) {
        angle += orbitalDeltaAngle;
        if (angle > 360.0) angle = 0;
        bool wrapped = false;
        const double lon = orbitalLongitude(angle, t, wrapped);
        if (wrapped) angle -= 360.0;
        const double zoneLon = recoLon[static_cast<std::size_t>(i)];
        const bool reached = zoneLon > 0 ? lon > zoneLon : (zoneLon < lon && lon < 0);
        if (reached) {
            recoTime[static_cast<std::size_t>(i)] = t - kRetroLeadS;
            ++i;
        }
    }
    for (; i <= n; ++i) {
        trace("calculateRecoveryTimes: zone " + recoID[static_cast<std::size_t>(i)] +
                  " not reached within a day; no retrofire time",
              1);
    }
}

void orbitUpdate(double dt) {
    rangePrev = rangeval;
    const double theta = currOrbitalAngle * detail::kDegToRad;
    if (links.setHorizonRef) links.setHorizonRef(theta);
    currOrbitalRadius = std::clamp(orbitalSemiLatus / (1.0 + orbitalEcc * std::cos(theta)),
                                   kEarthRadiusM + kLowestAltitudeM, kFarthestRadiusM);
    altitude = currOrbitalRadius - kEarthRadiusM;
    currOrbitalAngle += dt * orbitalDeltaAngle;
    detail::keepOrbitalAngle();
    vehicleYLoc = currOrbitalRadius * std::cos(theta);
    vehicleZLoc = currOrbitalRadius * std::sin(theta);
    rangeval += std::fabs(vehicleZLoc - vehicleZLocPrev);
    vehicleZLocPrev = vehicleZLoc;
    rangePrev = rangeval;
    // Speed falls linearly from perigee (angle 0) to apogee (180); a negative angle left by the
    // ground track's wrap is used as it is.
    const double phi = currOrbitalAngle <= 180.0 ? currOrbitalAngle : 360.0 - currOrbitalAngle;
    velocity = perigeeVelocity - orbitalVelocityFactor * phi;
    if (tracing(2)) trace(zenora::formatDouble(currOrbitalAngle) + "," + zenora::formatDouble(altitude), 2);
}

void coordinateUpdate() {
    using detail::phaseIs;
    if (detail::orbitalMode()) {
        if (phaseIs(FlightPhase::ascent) || phaseIs(FlightPhase::abortAscent)) {
            latitude = 28.6 + rangeval * 1.3e-06;
            longitude = -80.6 + rangeval * 6.3e-06;
            currOrbitalAngle += 0.02;
        } else if (phaseIs(FlightPhase::orbit)) {
            bool wrapped = false;
            longitude = orbitalLongitude(currOrbitalAngle, globals::currTime, wrapped);
            if (wrapped) currOrbitalAngle -= 360.0;
            latitude = std::sin((currOrbitalAngle - 120.0) * -detail::kDegToRad) * orbitalInclination;
        }
        return;
    }
    bool moved = false;
    if (phaseIs(FlightPhase::ascent) || phaseIs(FlightPhase::abortAscent)) {
        orbitalDeltaAngle = ((velocityX + 0.1) / 7850.0) * 0.0675239;
        currOrbitalAngle += orbitalDeltaAngle;
        detail::keepOrbitalAngle();
        moved = true;
    } else if (phaseIs(FlightPhase::descent) || phaseIs(FlightPhase::abortDescent)) {
        // One second of horizontal travel until a parachute is out.
        if (!globals::marked(globals::drogueTime) && !globals::marked(globals::mainTime)) rangeval += velocityX;
        moved = true;
    }
    if (moved) {
        latitude = 28.6 - rangeval * 1.3e-06;
        longitude = -80.6 + rangeval * 6.3e-06;
    }
}

void orbitalPassUpdate() {
    trace("orbitalPassUpdate()", 1);
    if (!detail::orbitalMode() || globals::currTime <= 0) return;
    const std::int32_t p = zenora::toInt32(period);
    orbitalPasses = (p == 0 ? 0 : globals::currTime / p) + 1;
}

}  // namespace trajectoryMethods
