/*
 * Swaps scenery between ground and orbital views as the vehicle crosses the switch altitude.
 * skyUpdate recolours the sky on each call, then uses the flight phase to decide which crossing
 * counts. Going down, it calls initDescent3DEnvironment, which picks land or sea and records the
 * landing region for the report. The shared flag skyDone blocks further switches once one is made,
 * and must be cleared elsewhere before the next.
 */
#include "sim/scene3d/environment/scenery_switch.hpp"

#include <string>

#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/model/scene_state.hpp"

namespace zno3DGlobals {

namespace {

template <typename T>
void setVisible(const std::shared_ptr<T>& element, bool visible) {
    // Scenery that was not loaded is a null pointer and is passed over.
    if (element) element->visible = visible;
}

}  // namespace

// The border values belong to the sea regions: 36.5 gives the Indian Ocean, 36.4 Africa.
// Longitudes that match no range, such as -82, reach the last line and count as land.
LandingRegion landingRegion(double lon) {
    if (lon > -12.75 && lon < 36.5) return {"Continent of Africa", false};
    if (lon >= 36.5 && lon <= 112) return {"Indian Ocean", true};
    if (lon > 112 && lon < 152) return {"Continent of Australia", false};
    if ((lon >= -180 && lon <= -115) || (lon >= 152 && lon <= 180)) return {"Pacific Ocean", true};
    if (lon > -115 && lon < -100) return {"Central Americas", false};
    if (lon >= -100 && lon <= -85) return {"Gulf of Mexico", true};
    if (lon >= -80 && lon <= -12.75) return {"Atlantic Ocean", true};
    return {"Cape Canaveral area", false};
}

void initDescent3DEnvironment() {
    DebugMethods::AddTrace("initDescent3dEnvironment()", 0);
    setVisible(planet, false);
    setVisible(planetClouds, false);
    vectorScaleFactor = 1.0;
    trajectoryMethods::orbitalPitchRateConstant = 0;
    setVisible(ascentClouds, false);
    setVisible(AscentCloudsCabin, false);
    setVisible(descentClouds, true);
    setVisible(DescentCloudsCabin, true);
    // Near the launch site the range decides and longitude is not consulted; the return leaves the
    // land and sea landing scenes untouched.
    if (trajectoryMethods::rangeval <= 30000.0) {
        setVisible(ascentLand, true);
        reportMethods::impact = "Cape Canaveral area";
        DebugMethods::AddTrace("landing scenery: launch area", 0);
        return;
    }
    setVisible(ascentLand, false);
    const LandingRegion region = landingRegion(trajectoryMethods::longitude);
    reportMethods::impact = std::string(region.impact);
    // Only the chosen scene is shown; the other is not hidden here.
    setVisible(region.sea ? descentSea : descentLand, true);
    DebugMethods::AddTrace(std::string("landing scenery: ") + (region.sea ? "sea, " : "land, ") +
                               reportMethods::impact,
                           0);
}

void skyUpdate(double altitude) {
    CalculateSkyColor(altitude);
    if (skyDone) return;
    const auto& phase = trajectoryMethods::trajectoryState;
    scene::View& external = view(ViewId::external);
    // The phase test keeps a climb through low altitude from setting off the landing switch. Both
    // comparisons are strict, so exactly 34000 m switches nothing.
    if ((phase.is(globals::FlightPhase::ascent) || phase.is(globals::FlightPhase::abortAscent)) &&
        altitude > kScenerySwitchAltitudeM) {
        DebugMethods::AddTrace("skyUpdate() to the orbital view", 0);
        external.yon = 310000;
        external.fogVisible = false;
        setVisible(planet, true);
        setVisible(planetClouds, true);
        setVisible(pad, false);
        setVisible(ascentLand, false);
        setVisible(ascentClouds, false);
        // Brings the scene to the orbital scale; initDescent3DEnvironment sets it back to 1.
        vectorScaleFactor = 0.1;
        skyDone = true;
    } else if ((phase.is(globals::FlightPhase::descent) || phase.is(globals::FlightPhase::abortDescent)) &&
               altitude < kScenerySwitchAltitudeM) {
        DebugMethods::AddTrace("skyUpdate() to the landing scenery", 0);
        external.fogVisible = true;
        external.yon = 150000;
        initDescent3DEnvironment();
        skyDone = true;
    }
}

}  // namespace zno3DGlobals
