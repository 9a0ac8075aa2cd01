// Start of re-entry and the 0.05 g roll.

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"

namespace eventMethods {

using namespace detail;
namespace traj = trajectoryMethods;
using zenora::seq1Panel;
using zenora::seq2Panel;

void reentryStart() {
    traj::altitudePrev = traj::altitude;
    traj::trajectoryState = globals::FlightPhase::reentry;
    globals::astroStressFactor += 0.1;
    trace("reentryStart()");
}

void ascs05GManeuver() {
    // Once the roll sequence has started, asking again (the .05 G button) changes nothing.
    if (globals::marked(globals::ascs05gTime)) return;
    if (globals::ascs05gFailure) {
        // The flight dynamics ask again on every step beyond 0.05 g: the light shows red each
        // time, the astronaut's stress rises once.
        setLight(seq2Panel.o5GIndStatus, "red");
        if (!ascs05gRefusalStressed) {
            ascs05gRefusalStressed = true;
            globals::astroStressFactor += 0.5;
        }
        return;
    }
    setLight(seq2Panel.o5GIndStatus, "green");
    setLight(seq1Panel.retroSeqIndStatus, "off");
    if (links.stopRetroAttitudeCheck) links.stopRetroAttitudeCheck();
    setLight(seq1Panel.retroAttIndStatus, "off");
    setLight(seq1Panel.fireRetroIndStatus, "off");
    setLight(seq2Panel.jettRetroIndStatus, "off");
    setLight(seq2Panel.retractScopeIndStatus, "off");
    globals::ascs05gTime = globals::currTime;
    if (seq2Panel.rateIndSwPos == 0) zenora::attitudeInstrumentsPanel.rateGaugeScale = 1.0;
    attitudeMethods::ignoreScanners = true;
    attitudeMethods::attitudeControlModeUpdate();
    log("ASCS 0.05 G Roll");
    globals::astroStressFactor += 0.5;
}

}  // namespace eventMethods
