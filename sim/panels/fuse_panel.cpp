/*
 * Gives each fuse on the panel its row and, where needed, an action that changes the mission's
 * failure flags or fires an event. Some fuses have no action and only arm others, which read their
 * positions when they are moved themselves, so the order of moves matters. The retro sequence and
 * telemetry fuses also take their function away at OFF and keep the earlier value in fuseOffMemory
 * until the fuse leaves OFF. Where an action both clears a failure and fires an event, the flag is
 * cleared first.
 */
#include "sim/panels/fuse_panel.hpp"

#include "platform/base/text.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/power/power.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::fuses;

// Every fuse action runs only when the click moved the fuse (the row's default), so "at 2"
// inside an action means the fuse has just been moved to its emergency position.
constexpr std::int32_t kAlternate = 2;
// Position 0, the normal fuse, has no constant; the two switch statements below handle it as their
// default case.
constexpr std::int32_t kOff = 1;

// The tower jettison fired by either emergency tower fuse, once both tower fuses arm it.
void towerFuseMoved(std::int32_t position) {
    // Four conditions must hold: the moved fuse is at 2, both arming fuses are at 2, and no tower
    // jettison time is marked yet. With the arming fuses at 2 and 2, moving either firing fuse to
    // 2 jettisons the tower. If the firing fuse went to 2 while an arming fuse was still at 0,
    // nothing happens until a firing fuse is moved to 2 again.
    if (position != kAlternate || fusePanel.towerSepContlFusePos != kAlternate ||
        fusePanel.emerTowerSepFusePos != kAlternate || globals::marked(globals::jettTowerTime)) {
        return;
    }
    // Cleared before the event, so jettTower runs with the failure already lifted.
    globals::jettTowerFailure = false;
    eventMethods::jettTower();
}

// The posigrade fuse fires the separation and the capsule separation control fuse arms it, so the
// control fuse has to be at 2 first.
void posigradeFuseMoved() {
    // A separation time already marked ends it here, so moving the fuse again does not separate
    // the capsule twice.
    if (fusePanel.emerPosgrdFusePos != kAlternate || fusePanel.emerCapSepContlFusePos != kAlternate ||
        globals::marked(globals::sepCapsuleTime)) {
        return;
    }
    // As with the tower, the failure is lifted before the event runs.
    globals::sepCapsuleFailure = false;
    eventMethods::sepCapsule();
}

// A failure cleared by the move to the emergency fuse.
void clearOnAlternate(std::int32_t position, bool& failure) {
    // The flag comes in by reference, so the mission's own variable is changed. Moves to 0 or 1
    // leave it as it is: a failure cleared at 2 does not come back when the fuse returns to
    // normal.
    if (position == kAlternate) failure = false;
}

// The retro sequence: OFF keeps it from starting; back to normal it is as the mission had it;
// the emergency fuse clears its failure. Why the communications panel's manual retrofire fuse
// remembers by another rule: see FuseOffMemory.
void retroSeqFuseMoved() {
    // This holds a value only while the fuse is at OFF. It is a reference to the shared memory, so
    // reset() and assignment act on that and not on a copy.
    auto& memory = fuseOffMemory.retroSeqFailure;
    switch (fusePanel.emerRetroSeqFusePos) {
        case kOff:
            // The mission's value is saved before it is overwritten, and a value already held is
            // kept, since by then the flag may be the one forced below.
            if (!memory) memory = globals::retroSeqFailure;
            // OFF borrows the failure flag to block the sequence. From a flag of false, moving 0
            // to 1 saves false and sets true, and moving back to 0 restores false.
            globals::retroSeqFailure = true;
            break;
        case kAlternate:
            // The saved value is dropped, so a failure remembered from before OFF cannot return:
            // after 1 to 2 to 0 the flag stays false.
            memory.reset();
            globals::retroSeqFailure = false;
            break;
        default:
            // Without a saved value, as on a move from 2 to 0, the flag is left as it stands.
            if (memory) globals::retroSeqFailure = *memory;
            memory.reset();
            break;
    }
}

// Telemetry: OFF stops it; back to normal it is as the mission had it; the alternate fuse
// restores a failed link.
void telemetryFuseMoved() {
    auto& memory = fuseOffMemory.telemetryStatus;
    switch (fusePanel.tlmHiFreqFusePos) {
        case kOff:
            // Same rule as the retro sequence, with text in place of a flag: the status is saved
            // once, before "nogo" replaces it.
            if (!memory) memory = globals::telemetryStatus;
            globals::telemetryStatus = "nogo";
            break;
        case kAlternate:
            memory.reset();
            // The alternate fuse sets "go" whatever the link was before, and the memory has just
            // been emptied so that a later return to normal cannot undo it.
            globals::telemetryStatus = "go";
            break;
        default:
            // A link that was already "nogo" before OFF comes back as "nogo"; only the alternate
            // fuse repairs it.
            if (memory) globals::telemetryStatus = *memory;
            memory.reset();
            break;
    }
}

// Both .05G fuses must be at 2, in either order. With one at 2 and the other at 0 the failure
// stays; moving the second to 2 clears it.
void pointZeroFiveGFuseMoved(std::int32_t position, std::int32_t other) {
    if (position == kAlternate && other == kAlternate) globals::ascs05gFailure = false;
}

void mainChuteFuseMoved() {
    // At the "difficult" setting, in any case of letters, the fuse neither clears the failure nor
    // deploys the chute.
    if (fusePanel.emerMainDeployFusePos != kAlternate || equalsIgnoreCase(globals::difficulty, "difficult")) return;
    globals::mainFailure = false;
    eventMethods::mainReefedDeploy();
}

// Clearing the failure and deploying the bag are separate steps. With the landing bag switch away
// from 2, the move only lifts the failure and no deployment is fired from here.
void landingBagFuseMoved() {
    if (fusePanel.emerLandBagFusePos != kAlternate) return;
    globals::landingBagFailure = false;
    if (seq2Panel.landingBagSwPos == 2) eventMethods::landingBagDeploy();
}

// Works like the landing bag fuse, but the switch it looks at is on the attitude panel and must be
// at 1.
void rescueAidsFuseMoved() {
    if (fusePanel.emerRescueAidsFusePos != kAlternate) return;
    globals::rescueAidsFailure = false;
    if (attitudePanel.rescueSwPos == 1) eventMethods::rescueDeploy();
}

// Common shape for the fuse rows. Leaving out the action passes an empty function, as the arming
// and spare fuses do.
ControlRow fuseRow(NamedPosition fuse, Rect rect, std::string_view help, std::function<void()> action = {}) {
    return switchRow(fuse, kinds::fuse, rect, help, std::move(action));
}

PanelTable buildFuseTable() {
    PanelTable t{globals::PanelWindow::fuse, "fusePanelPict", kFuseWidth, kFuseHeight, {}, std::nullopt};
    auto& rows = t.rows;
    FusePanelState& f = fusePanel;
    // Has no action of its own; posigradeFuseMoved reads its position when the posigrade fuse
    // moves.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerCapSepContlFuse), L::emerCapSepContlFuse,
                           "Set to position 2 if the capsule fails to separate from the booster."));
    // The action reads the position when it runs, so it sees where the click has just put the
    // fuse.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerEscapeRcktFuse), L::emerEscapeRcktFuse,
                           "Set to position 2 to jettison the escape tower or to abort before staging.",
                           [] { towerFuseMoved(fusePanel.emerEscapeRcktFusePos); }));
    // This fuse and the next only arm the tower jettison; towerFuseMoved checks both.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, towerSepContlFuse), L::towerSepContlFuse,
                           "Set to position 2 if the tower fails to jettison."));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerTowerSepFuse), L::emerTowerSepFuse,
                           "Set to position 2 if the tower fails to jettison."));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerTowerJettFuse), L::emerTowerJettFuse,
                           "Set to position 2 if the escape tower fails to jettison during an abort.",
                           [] { towerFuseMoved(fusePanel.emerTowerJettFusePos); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerPosgrdFuse), L::emerPosgrdFuse,
                           "Set to position 2 if the capsule fails to separate from the booster during post-staging "
                           "aborts or normal separation.",
                           posigradeFuseMoved));
    // Each retro rocket has its own flag, so moving this fuse to 2 does nothing for the other two
    // rockets.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, no1RetroRcktFuse), L::no1RetroRcktFuse,
                           "Set to position 2 if the retro rocket 1 does not fire. OFF can be used to disable retro "
                           "rocket 1.",
                           [] { clearOnAlternate(fusePanel.no1RetroRcktFusePos, globals::retro1Failure); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, no2RetroRcktFuse), L::no2RetroRcktFuse,
                           "Set to position 2 if the retro rocket 2 does not fire. OFF can be used to disable retro "
                           "rocket 2.",
                           [] { clearOnAlternate(fusePanel.no2RetroRcktFusePos, globals::retro2Failure); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, no3RetroRcktFuse), L::no3RetroRcktFuse,
                           "Set to position 2 if the retro rocket 3 does not fire. OFF can be used to disable retro "
                           "rocket 3.",
                           [] { clearOnAlternate(fusePanel.no3RetroRcktFusePos, globals::retro3Failure); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerRetroSeqFuse), L::emerRetroSeqFuse,
                           "Set to position 2 if the retro sequence fails to start either manually or autmatically.",
                           retroSeqFuseMoved));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerRetroJettFuse), L::emerRetroJettFuse,
                           "Set to position 2 if the retrograde pack does not jettison after retrofire. OFF can be "
                           "used to disable retro pack jettison.",
                           [] { clearOnAlternate(fusePanel.emerRetroJettFusePos, globals::retroJettFailure); }));
    // Each .05G row passes its own position first and the other fuse's second, so whichever fuse
    // moves last completes the pair.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, ascs05gFuse), L::ascs05gFuse,
                           "Set to position 2 if the .05G sequence does not start manually or automatically. OFF can "
                           "be used to disable the .05G sequence.",
                           [] { pointZeroFiveGFuseMoved(fusePanel.ascs05gFusePos, fusePanel.emer05gFusePos); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emer05gFuse), L::emer05gFuse,
                           "Set to position 2 if the .05G sequence cannot be started manually or automatically. OFF "
                           "will NOT disable the normal .05G sequence.",
                           [] { pointZeroFiveGFuseMoved(fusePanel.emer05gFusePos, fusePanel.ascs05gFusePos); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerDrogueDeployFuse), L::emerDrogueDeployFuse,
                           "Set to position 2 if the drogue chute fails to deploy.",
                           [] { clearOnAlternate(fusePanel.emerDrogueDeployFusePos, globals::drogueFailure); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerMainDeployFuse), L::emerMainDeployFuse,
                           "Set to position 2 if the main chute fails to deploy.", mainChuteFuseMoved));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, reserveDeployFuse), L::reserveDeployFuse,
                           "Set to position 2 if the reserve chute fails to deploy. OFF disables reserve chute "
                           "deployment if main chute is operational.",
                           [] { clearOnAlternate(fusePanel.reserveDeployFusePos, globals::reserveFailure); }));
    // Fires the reserve deployment directly and leaves reserveFailure alone; the row above is the
    // one that clears that flag.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerReserveDeployFuse), L::emerReserveDeployFuse,
                           "Set to position 2 if the reserve chute fails to deploy. OFF disables reserve chute "
                           "deployment if main chute is operational.",
                           [] {
                               if (fusePanel.emerReserveDeployFusePos == kAlternate) eventMethods::reserveReefedDeploy();
                           }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, spare1Fuse), L::spare1Fuse,
                           "This is a spare fuse and is non-functional."));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, spare2Fuse), L::spare2Fuse,
                           "This is a spare fuse and is non-functional."));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerLandBagFuse), L::emerLandBagFuse,
                           "Set to position 2 if the landing bag fails to deploy.", landingBagFuseMoved));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, emerRescueAidsFuse), L::emerRescueAidsFuse,
                           "Set to position 2 if the recovery aids fail to deploy after landing.", rescueAidsFuseMoved));
    // Runs on a move to any of the three positions, so leaving the alternate antennas refreshes
    // the communication status as well.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, antSwitchFuse), L::antSwitchFuse,
                           "Position 2 selects alternate antennas in the event of communication failure.",
                           [] { commMethods::commStatusUpdate(); }));
    // Sets no flag here; the power model is rerun after every move, to OFF and back included.
    rows.push_back(fuseRow(ZENORA_CONTROL(f, comdRcvrAFuse), L::comdRcvrAFuse,
                           "Set to position 2 if the ground command receiver has failed. OFF disables reception of "
                           "ground commands.",
                           [] { globals::powerUpdate(); }));
    rows.push_back(fuseRow(ZENORA_CONTROL(f, tlmHiFreqFuse), L::tlmHiFreqFuse,
                           "Set to position 2 if capsule telemetry has failed. OFF disables capsule telemetry "
                           "transmission.",
                           telemetryFuseMoved));
    return t;
}

}  // namespace

// The rows are built once, on the first call, and the actions read fusePanel each time they run,
// so the table needs no rebuilding.
PanelTable& fuseTable() {
    static PanelTable table = buildFuseTable();
    return table;
}

}  // namespace zenora::panels
