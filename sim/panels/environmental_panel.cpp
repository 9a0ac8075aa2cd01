/*
 * Ties the three switches and seven gauges of the environmental panel to the live simulation. The
 * oxygen switch writes the chosen supply into globals::o2Flow, and the cabin fan switch plays its
 * sounds, leaves a request for the fan loop in ecsMethods and reruns the power model. The gauges
 * compute their needles from the globals and ecsMethods when called, four of them also taking the
 * state of DC power.
 */
#include "sim/panels/environmental_panel.hpp"

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::environmental;

// Case does not matter, so "GO" and "go" both count as power; any other text counts as none.
bool dcPowerGo() { return equalsIgnoreCase(globals::dcStatus, "go"); }
// Only position 1 counts as off. A fuse at 0 or at 2 is in, so an alternate fuse keeps its fan
// fed.
bool fuseOff(std::int32_t position) { return position == 1; }

// The cabin fan switched (its click already sounded). With the environmental control fuse in
// and DC power the fan reacts: its start or stop sound, and the electrical model rerun, which
// counts the fan's load and its share of the cooling. While the suit fan is unpowered the fan
// loop is the cabin fan's own: it starts once the start sound has ended (the environmental
// step watches for that; the click does not wait) and stops with the fan.
void cabinFanSwitched() {
    const auto& comm = communicationsPanel;
    // With the fuse off or DC power down, nothing below runs: no sound, no pending loop and no
    // rerun of the power model.
    if (fuseOff(comm.envrContrlFusePos) || !dcPowerGo()) return;
    // Turning sound effects off skips the pending loop too, but not the power update at the end.
    if (globals::enableSndFx) {
        platform::SoundService& sound = platform::sound();
        // While the suit fan's fuse is in, the loop is left alone in both directions, so switching
        // the cabin fan off does not silence it.
        const bool loopIsOurs = fuseOff(comm.suitFanFusePos);
        if (environmentalPanel.cabinFanSwPos == 1) {
            sound.play("fanStartSnd");
            if (loopIsOurs) {
                // The flag and its count are set together, so a new start does not carry on from a
                // count left by an earlier one.
                ecsMethods::fanLoopPending = true;
                ecsMethods::fanLoopPendingS = 0.0;
            }
        } else {
            if (loopIsOurs) {
                // Dropping the request covers a fan switched off before its loop began, which
                // would otherwise start later with the fan off; the stop below covers a loop
                // already playing.
                ecsMethods::fanLoopPending = false;
                ecsMethods::fanLoopPendingS = 0.0;
                sound.stop("fanLoopSnd");
            }
            sound.play("fanStopSnd");
        }
    }
    // Runs for both directions of the switch, after its new position is in place.
    globals::powerUpdate();
}

PanelTable buildEnvironmentalTable() {
    auto& e = environmentalPanel;
    PanelTable t{globals::PanelWindow::environmental, "environmentalPanelPict", kEnvironmentalWidth,
                 kEnvironmentalHeight, {}, std::nullopt};
    auto& rows = t.rows;
    // Position 1 selects "pri" and any other position "sec". The position is read when the switch
    // moves, not when the table is built.
    rows.push_back(switchRow(ZENORA_CONTROL(e, o2FlowSw), kinds::twoPositionToggle, L::o2FlowSw,
                             "SEC turns the O2 QUAN warning light and alarm off. Warning will occur again if the "
                             "secondary oxygen tank falls below 10%. Switching back to PRI turns the O2 QUAN warning "
                             "light and alarm off and re-select the primary oxygen tank.",
                             [] { globals::o2Flow = environmentalPanel.o2FlowSwPos == 1 ? "pri" : "sec"; }));
    // No action is given, so moving this switch does not itself rerun the power model or touch the
    // fan loop.
    rows.push_back(switchRow(ZENORA_CONTROL(e, suitFanSw), kinds::threePositionToggle, L::suitFanSw,
                             "NORM will switch to suit air flow fan 2 in the event of failure of suit fan 1. "
                             "Positions No1 and No2 switch on each suit fan manually."));
    rows.push_back(switchRow(ZENORA_CONTROL(e, cabinFanSw), kinds::twoPositionToggle, L::cabinFanSw,
                             "OFF disables the cabin air flow fan. NORM turns cabin fan as required.", cabinFanSwitched));
    namespace d = envDials;
    // DC power is tested at each call, so the needle function learns of a power loss without the
    // table being rebuilt.
    rows.push_back(gaugeRow("o2PriGauge", L::o2PriGauge,
                            [] { return d::o2PriNeedle(globals::o2PriQuan, dcPowerGo()); },
                            "Displays the quantity of oxygen in the primary tank."));
    rows.push_back(gaugeRow("o2SecGauge", L::o2SecGauge,
                            [] { return d::o2SecNeedle(globals::o2SecQuan, dcPowerGo()); },
                            "Displays the quantity of oxygen in the secondary tank."));
    // This gauge, like humidity and cabin pressure below, is given no power state, so its needle
    // follows the model alone.
    rows.push_back(gaugeRow("cabinTempGauge", L::cabinTempGauge,
                            [] { return d::cabinTempNeedle(ecsMethods::cabinTemp); },
                            "Displays the air temperature, in degrees farenheit, in the cabin."));
    rows.push_back(gaugeRow("coolantQuanGauge", L::coolantQuanGauge,
                            [] { return d::coolantNeedle(globals::coolantQuan, dcPowerGo()); },
                            "Displays the quantity of coolant."));
    rows.push_back(gaugeRow("suitTempGauge", L::suitTempGauge,
                            [] { return d::suitTempNeedle(ecsMethods::suitTemp, dcPowerGo()); },
                            "Displays the air temperature, in degrees farenheit, in the suit."));
    rows.push_back(gaugeRow("humidityGauge", L::humidityGauge, [] { return d::humidityNeedle(ecsMethods::humidity); },
                            "Displays the relative humidity in the cabin."));
    rows.push_back(gaugeRow("cabinPressGauge", L::cabinPressGauge,
                            [] { return d::cabinPressNeedle(ecsMethods::cabinPress); },
                            "Displays the cabin air pressure, in pounds per square inch (PSI). "));
    return t;
}

}  // namespace

PanelTable& environmentalTable() {
    // Built on the first call and kept for the life of the program; later calls return the same
    // table.
    static PanelTable table = buildEnvironmentalTable();
    return table;
}

}  // namespace zenora::panels
