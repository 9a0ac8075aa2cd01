/*
 * Links the flight's trajectory code to the report's per-mission values: the installed callbacks
 * store the insertion orbit and the landing in shared globals, and the reset empties them for the
 * next mission.
 */
#include "sim/reports/report_state.hpp"

#include "sim/flight/trajectory/links.hpp"
#include "sim/flight/trajectory/trajectory.hpp"

namespace reportMethods {

void initReportProperties() {
    resetReportValues();
    initialApogee = initialPerigee = 0;
    initialApogeeVelocity = initialPerigeeVelocity = 0;
    initialPeriod = 0;
    landingZone.clear();
    landingArea.clear();
    landingError = 0;
    // reportBuffer and rating are left alone, so the last report built outlives the reset.
    rosterUpdated = false;
}

void installLinks() {
    auto& l = trajectoryMethods::links;
    l.reportInsertion = [](double apogee, double perigee, double apogeeVelocity, double perigeeVelocity,
                           double period) {
        initialApogee = apogee;
        initialPerigee = perigee;
        initialApogeeVelocity = apogeeVelocity;
        initialPerigeeVelocity = perigeeVelocity;
        initialPeriod = period;
    };
    l.reportLanding = [](const std::string& zone, double errorM, const std::string& area) {
        landingZone = zone;
        landingError = errorM;
        landingArea = area;
    };
    // The two texts decide, not landingError, whose reset value 0 could also be a real distance; a
    // landing reported with an empty area counts as unrated.
    l.landingRated = [] { return !landingZone.empty() && !landingArea.empty(); };
}

}  // namespace reportMethods
