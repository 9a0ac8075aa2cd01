/*
 * Builds the control table of the launch-to-retrofire panel and supplies the actions that its
 * switches run. The table is made once; after that its gauge functions read the trajectory and
 * fuel values afresh at each call. The RETRO ATT action reads the switch's stored position, so a
 * press has to be stored before its action runs. RETRO ATT and FIRE RETRO both put their attitude
 * check into the one slot globals::rac, so the later check replaces the earlier.
 */
#include "sim/panels/sequence1_panel.hpp"

#include <memory>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::seq1;

// Asked again for each fuel needle reading, so a change of globals::dcStatus shows at the next
// one. Letter case does not matter; text other than "go", empty included, counts as no power.
bool dcPowerGo() { return equalsIgnoreCase(globals::dcStatus, "go"); }

// A fresh retro-attitude check in globals::rac, replacing (and releasing) any held there.
retroAttitudeCheckClass& newRetroAttitudeCheck() {
    auto check = std::make_unique<retroAttitudeCheckClass>();
    // Taken before the move, because `check` is null after it. The object itself stays where it
    // is, so the reference holds for as long as globals::rac keeps this check.
    retroAttitudeCheckClass& made = *check;
    globals::rac = std::move(check);
    return made;
}

// RETRO ATT moved: to AUTO a new check starts and checks at once (it lights RETRO ATT only
// from the start of the retro sequence, or of a retrofire, until the 0.05 g event); to BYPASS
// the running check, if any, turns the light off at its next step. The press repaints the lamp
// either way.
void retroAttitudeSwitched() {
    // Position 0 is AUTO. In BYPASS globals::rac is left alone: dropping the check here would also
    // drop the step that turns the light off.
    if (seq1Panel.retroAttSwPos != 0) return;
    retroAttitudeCheckClass& check = newRetroAttitudeCheck();
    // Set before the call, so that this first check already runs with the flag.
    check.viaSwitch = true;
    check.retroAttCheck();
}

// FIRE RETRO: counts and acts only with the squib bus armed. In AUTO a new check (not
// flagged, so its first check comes with the loop's next step) gates each rocket.
void fireRetroPressed() {
    // Position 0 is ARM. Testing it first means that a press with the bus off leaves the count and
    // any running check untouched.
    if (seq1Panel.squibSwPos != 0) return;
    // The row's kind has StepMode::none and never steps the position, so the press is counted
    // here, before the event call, which finds the new count.
    ++seq1Panel.fireRetroSwPos;
    // Made before the event call, so the check is in place when firing begins. In BYPASS no check
    // is made and the slot keeps what it holds.
    if (seq1Panel.retroAttSwPos == 0) newRetroAttitudeCheck();
    eventMethods::fireRetroPressed();
}

// The row functions capture nothing and name the globals directly, so the table can be kept for
// good without holding old values.
PanelTable buildSeq1Table() {
    PanelTable t{globals::PanelWindow::seq1, "seq1PanelPict", kSeq1Width, kSeq1Height, {}, std::nullopt};
    auto& rows = t.rows;
    // Set by side: a press at x 0 to 32 gives 0 (ARM), at x 33 to 61 gives 1 (OFF), whatever the
    // position was. No action is needed, since fireRetroPressed reads the position when it is
    // pressed.
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, squibSw), kinds::twoPositionToggleBySide, L::squibSw,
                             "ARM connects the squib bus to DC power, arming the capsule\u2019s pyrotechnical devices. "
                             "OFF disconnects power."));
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, autoRetroJettSw), kinds::twoPositionToggle, L::autoRetroJettSw,
                             "ARM enables automatic jettision of the retrograde package. OFF disables automatic "
                             "jettison."));
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, launchContrlSw), kinds::twoPositionToggle, L::launchContrlSw,
                             "If all entrance and prelaunch checks are completed, set to READY when the launch "
                             "director calls for \"Vidized Capsule\" during the countdown. This signals the launch "
                             "team that the capsule is clear for launch."));
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, retroAttSw), kinds::twoPositionToggle, L::retroAttSw,
                             "AUTO allows retrofire only when capsule is in retro attitude. BYPASS allows retrofire "
                             "regardless of capsule attitude.",
                             retroAttitudeSwitched));
    rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, jettTowerInd), lamps::telelight, {229, 106, 98, 30}, "JETT TOWER",
                           19, "GREEN when escape tower is jettisoned. RED if jettison failed."));
    rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, sepCapsuleInd), lamps::telelight, {229, 156, 98, 30}, "SEP CAPSULE",
                           19, "GREEN when capsule is separated from booster. RED if separation failed."));
    rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, retroAttInd), lamps::telelight, {229, 260, 98, 30}, "RETRO ATT", 19,
                           "After retro sequence start, GREEN when retrograde attitude is achieved. RED if not in "
                           "retrograde attitude."));
    rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, retroSeqInd), lamps::telelight, {229, 208, 98, 30}, "RETRO SEQ", 19,
                           "GREEN when retrograde sequence is initiated."));
    rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, fireRetroInd), lamps::telelight, {229, 310, 98, 30}, "FIRE RETRO",
                           19, "GREEN when all retrorockets have successfully fired. RED if retrofire failed."));
    // This ring covers rows 87 to 149 and the SEP CAPSULE ring starts at row 139 in the same
    // columns, so they overlap by eleven rows. Keep their order in mind when moving rows: table
    // order decides which is drawn over the other.
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, jettTowerSw), kinds::ringPull, L::jettTowerSw,
                             "PULL to manually jettison the launch escape tower.", [] { eventMethods::jettTowerPulled(); }));
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, sepCapsuleSw), kinds::ringPull, L::sepCapsuleSw,
                             "PULL to manually separate capsule from booster.", [] { eventMethods::sepCapsule(); }));
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, retroSeqSw), kinds::pushButton, L::retroSeqSw,
                             "PUSH to manually start the retro sequence.", [] { eventMethods::retroSeqPressed(); },
                             ActionWhen::everyPress));
    // An action tied to a change of position would not run here, as the kind leaves the position
    // alone; everyPress is what lets fireRetroPressed be reached.
    rows.push_back(switchRow(ZENORA_CONTROL(seq1Panel, fireRetroSw), kinds::pushButtonCountedByAction,
                             L::fireRetroSw, "PUSH to manually fire the retro rockets.", fireRetroPressed,
                             ActionWhen::everyPress));
    rows.push_back(gaugeRow("longAccelerationGauge", L::longAccelerationGauge,
                            [] { return seq1Dials::accelerometerNeedle(trajectoryMethods::acceleration); },
                            "Displays acceleration, in G's, along the longitudinal axis during launch and re-entry."));
    // The velocity is converted to feet and made a 32-bit whole number before the dial rule sees
    // it, while the acceleration above is passed on as it is.
    rows.push_back(gaugeRow(
        "descentRateGauge", L::descentRateGauge,
        [] { return seq1Dials::descentRateNeedle(toInt32(globals::meters2Feet(trajectoryMethods::velocity))); },
        "Displays rate of descent, in feet per second, during landing sequence."));
    // Both fuel needles are given the DC power state along with the quantity; the acceleration and
    // descent rate needles do not depend on it.
    rows.push_back(gaugeRow("autoFuelGauge", L::autoFuelGauge,
                            [] { return seq1Dials::autoFuelNeedle(globals::autoFuelQuan, dcPowerGo()); },
                            "Displays quantity of fuel in automatic (ASCS & FBW) tank."));
    rows.push_back(gaugeRow("manFuelGauge", L::manFuelGauge,
                            [] { return seq1Dials::manFuelNeedle(globals::manFuelQuan, dcPowerGo()); },
                            "Displays quantity of fuel in manual (RSCS & Manual) tank."));
    rows.push_back(lampRow(ZENORA_LAMP(seq1Panel, abortInd), lamps::abortLamp, {253, 3, 50, 50}, "ABORT", 29,
                           "Illuminates when booster detects a life-threatening situation requiring an abort or when "
                           "the astronaut manually commands an abort."));
    return t;
}

}  // namespace

PanelTable& seq1Table() {
    // Initialised on the first call only, and later calls return the same object, so a change made
    // through the reference lasts for the rest of the run.
    static PanelTable table = buildSeq1Table();
    return table;
}

}  // namespace zenora::panels
