/*
 * Builds the table of switches, gauges and lights behind the electrical panel and ties each switch
 * to what follows when it moves. Six switches rerun the power model, while the two voltmeter
 * selectors only refresh the readings. Gauge rows hold small functions that work out the needle
 * from the globals when called, and the lights hold pointers to their status in electricalPanel.
 * That is why one table, built once, keeps following the live state.
 */
#include "sim/panels/electrical_panel.hpp"

#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/power/power.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::electrical;

// Shared action of the six switches that feed the power model. The call is made when the switch
// moves, so the rows keep nothing of the model from the time the table was built.
void powerUpdate() { globals::powerUpdate(); }

// A voltmeter selector shows its bus at once; the power model is not rerun.
void voltmeterSelected() { powerMethods::voltmeterUpdate(); }

// The two standby lights: their captions start at x 20 of the 84-pixel light.
ControlRow standbyLightRow(NamedStatus light, Rect rect, std::string_view caption, std::string_view help) {
    // Both lights share the standbyLight lamp kind, so a change here alters the two of them
    // together.
    ControlRow row = lampRow(light, lamps::standbyLight, rect, caption, 19, help);
    // Set after lampRow has filled the row, so this value stands whatever the helper put there.
    row.captionLeft = 20;
    return row;
}

// Fills an empty table row by row. Nothing is read from the power model here; the rows only take
// references and functions for later use.
PanelTable buildElectricalTable() {
    // This must stay a reference. The light rows below keep addresses inside e, and with a local
    // copy they would dangle as soon as this function returned.
    auto& e = electricalPanel;
    PanelTable t{globals::PanelWindow::electrical, "electricalPanelpict", kElectricalWidth, kElectricalHeight, {},
                 std::nullopt};
    auto& rows = t.rows;
    rows.push_back(switchRow(ZENORA_CONTROL(e, ammeterSw), kinds::threePositionToggle, L::ammeterSw,
                             "In case of complete DC failure, BYPASS shorts the ammeter to ground. ON connects the "
                             "ammeter to the DC bus which allows monitoring of DC current. OFF disconnects the "
                             "ammeter. ",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(e, stbyInvertSw), kinds::threePositionToggle, L::stbyInvertSw,
                             "EMER AC switches the standby inverter to both ASCS and FANS bus. AUTO will switch the "
                             "standby inverter to the FANS bus in case of AC failure. FANS ONLY switches the standby "
                             "inverter to the FANS bus to help determine which inverter has failed.",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(e, stbyBattSw), kinds::twoPositionToggle, L::stbyBattSw,
                             "MAIN manually switches the standby battery to the main DC bus. AUTO will switch in the "
                             "standby battery if the main DC bus falls below 18 volts.",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(e, isolBattSw), kinds::twoPositionToggle, L::isolBattSw,
                             "If power is required on the main bus when the main and standby batteries have failed, "
                             "STBY switches the isolated battery to the main bus. Also used to power the squibs from "
                             "the main or standby batteries. NORM limits the isolated battery to the squib bus.",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(e, electPwrSw), kinds::twoPositionToggle, L::electPwrSw,
                             "ASCS OFF removes DC & AC power from the Automatic Stabilization Control System in case "
                             "of system failure or to conserve power. NORM re-connects power.",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(e, audioBusSw), kinds::twoPositionToggle, L::audioBusSw,
                             "In case of main and standby battery failure, EMERG powers an communications with the "
                             "isolated battery. NORM selects main or standby battery.",
                             powerUpdate));
    // Moves only the choice of bus to be read, so it takes the cheaper voltmeterSelected instead
    // of powerUpdate.
    rows.push_back(switchRow(ZENORA_CONTROL(e, acVoltsSw), kinds::twoPositionToggle, L::acVoltsSw,
                             "ASCS displays AC voltage on ASCS bus. FANS displays AC voltage on the FANS bus.",
                             voltmeterSelected));
    namespace d = elecDials;
    // The needle depends on the ammeter switch as well as on the current, so both are read afresh
    // at each call.
    rows.push_back(gaugeRow("ammeterGauge", L::ammeterGauge,
                            [] { return d::ammeterNeedle(globals::dcAmps, electricalPanel.ammeterSwPos); },
                            "Displays the DC current being drawn off the main bus."));
    rows.push_back(gaugeRow("dcVoltsGauge", L::dcVoltsGauge, [] { return d::dcVoltsNeedle(globals::dcVolts); },
                            "Displays the DC voltage on various buses and batteries as selected by the switch "
                            "below."));
    rows.push_back(gaugeRow("acVoltsGauge", L::acVoltsGauge, [] { return d::acVoltsNeedle(globals::acVolts); },
                            "Displays the AC voltage on the fans or ASCS buses as selected by the switch below."));
    // The row keeps the address of stbyDCStatus, so a change of status needs no change to the
    // table.
    rows.push_back(standbyLightRow({"stbyDCWarn", &e.stbyDCStatus}, {340, 55, 84, 30}, "STBY DC",
                                   "Illuminates if a low voltage condition is detected on the main DC bus."));
    rows.push_back(standbyLightRow({"stbyACWarn", &e.stbyACStatus}, L::stbyACWarn, "STBY AC",
                                   "Illuminates if a AC inverter failure is detected."));
    // Like the AC selector, this one refreshes the meters without rerunning the power model.
    rows.push_back(switchRow(ZENORA_CONTROL(e, dcVoltsSw), kinds::eightPositionRotary, L::dcVoltsSw,
                             "Selects what DC bus or battery will be displayed on the DC voltmeter",
                             voltmeterSelected));
    return t;
}

}  // namespace

// The static is built once, on the first call. Callers share that one table by reference, so a
// change made by one is seen by the others.
PanelTable& electricalTable() {
    static PanelTable table = buildElectricalTable();
    return table;
}

}  // namespace zenora::panels
