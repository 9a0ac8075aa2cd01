/*
 * Builds the control table of the warning-lights panel and the actions behind its controls. Rows
 * hold pointers to status strings and positions in warningLightsPanel, so the table follows the
 * live state, and that state must outlive it. Tone switches and the emergency oxygen handle raise
 * or drop alarm requests through globals, while the two knobs write coolant and cooling rates into
 * ecsMethods. The actions read the position after the control has moved.
 */
#include "sim/panels/warning_lights_panel.hpp"

#include <string>

#include "platform/base/text.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::warningLights;

constexpr std::string_view kToneHelp =
    "ON sounds an audible tone when a warning indicator is illuminated. OFF disables the tone.";

// Case does not matter, and any text other than "on" counts as not lit.
bool lightOn(const std::string& status) { return equalsIgnoreCase(status, "on"); }

// A tone switch moved (the press ran its sound first): its lit light's request follows it.
void toneSwitched(const std::string& status, const std::int32_t& position) {
    // With the light out there is nothing to sound, so the alarm is left alone. Position 0 is the
    // side that turns the tone on.
    if (!lightOn(status)) return;
    if (position == 0) {
        globals::audioAlarmOn();
    } else {
        globals::audioAlarmOff();
    }
}

// The emergency oxygen handle moved. Pulled out (EMER): ten times the oxygen flow and the
// O2 EMER light on. Pushed in (NORM): the normal flow, or the failed regulation's, and the
// light out; the request it drops is only the one the light held, never another light's.
void emergencyOxygenMoved() {
    auto& w = warningLightsPanel;
    // A copy, because the status is overwritten below and the alarm calls need both the old and
    // the new text.
    const std::string previous = w.o2EmerStatus;
    if (w.emergO2SwPos == 1) {
        globals::o2Rate = 10;
        // The flow is set on each call, but the light and its alarm request change only from
        // "off", so a light already on does not raise a second request.
        if (equalsIgnoreCase(previous, "off")) {
            w.o2EmerStatus = "on";
            globals::alarmOnLightChange(previous, w.o2EmerStatus, w.o2EmerSwPos);
        }
    } else {
        // Pushing the handle in gives rate 1 while regulation is "go" and 20 otherwise, so with
        // failed regulation the rate goes from 10 to 20 rather than back to normal.
        globals::o2Rate = equalsIgnoreCase(globals::o2RegulationStatus, "go") ? 1 : 20;
        if (lightOn(previous)) {
            w.o2EmerStatus = "off";
            globals::alarmOffLightChange(previous, w.o2EmerStatus, w.o2EmerSwPos);
        }
    }
}

// One step's worth up or down from `from`, by where the knob stands now.
double stepSign(std::int32_t now, std::int32_t from) { return now > from ? 1.0 : -1.0; }

// One warning light with its tone switch. The same entry yields two rows, and toneRect places
// both: the switch directly and the lamp through lightBeside.
struct Light {
    NamedStatus lamp;
    NamedPosition tone;
    Rect toneRect;
    std::string_view caption;
    std::string_view help;
};

PanelTable buildWarningLightsTable() {
    auto& w = warningLightsPanel;
    PanelTable t{globals::PanelWindow::warningLights, "warningLightsPanelPict", kWarningLightsWidth,
                 kWarningLightsHeight, {}, std::nullopt};
    // The lamps are named after their canvases: "cabinPressWarn", but "retroWarn".
    const Light lights[] = {
        {NamedStatus{"cabinPressWarn", &w.cabinPressStatus}, ZENORA_CONTROL(w, cabinPressSw),
         L::cabinPressSw, "CABIN PRESS", "Illuminates when the cabin pressure falls below 4 psi."},
        {NamedStatus{"o2QuanWarn", &w.o2QuanStatus}, ZENORA_CONTROL(w, o2QuanSw),
         L::o2QuanSw, "O2 QUAN",
         "Illuminates when the oxygen quantity in either the primary or secondary tank is below 10%."},
        {NamedStatus{"o2EmerWarn", &w.o2EmerStatus}, ZENORA_CONTROL(w, o2EmerSw),
         L::o2EmerSw, "O2 EMER", "Illuminates when oxygen is being delivered at the emergency rate."},
        {NamedStatus{"excessSuitH2oWarn", &w.excessSuitH2oStatus}, ZENORA_CONTROL(w, excessSuitH2oSw),
         L::excessSuitH2oSw, "EX SUIT H2O", "Illuminates when the suit coolant flow is excessive and may cause icing."},
        {NamedStatus{"excessCabinH2oWarn", &w.excessCabinH2oStatus}, ZENORA_CONTROL(w, excessCabinH2oSw),
         L::excessCabinH2oSw, "EX CABIN H2O",
         "Illuminates when the cabin coolant flow is excessive and may cause icing."},
        {NamedStatus{"fuelQuanWarn", &w.fuelQuanStatus}, ZENORA_CONTROL(w, fuelQuanSw),
         L::fuelQuanSw, "FUEL QUAN", "Illuminates when the fuel quantity in the automatic tank is below 10%."},
        {NamedStatus{"retroWarn", &w.retroWarnStatus}, ZENORA_CONTROL(w, retroWarnSw),
         L::retroWarnSw, "RETRO WARN", "Illuminates 30 seconds before retrofire."},
        {NamedStatus{"retroResetWarn", &w.retroResetStatus}, ZENORA_CONTROL(w, retroResetSw),
         L::retroResetSw, "RETRO RESET",
         "Illuminates when the retrograde timer has been reset, either in the capsule or by ground command."},
    };
    auto& rows = t.rows;
    // Lamps and switches are added in separate passes, so the eight lamps take rows 0 to 7 and
    // their tone switches rows 8 to 15 in the same order.
    for (const Light& l : lights) {
        rows.push_back(lampRow(l.lamp, lamps::warningLight, L::lightBeside(l.toneRect), l.caption, 19, l.help));
    }
    for (const Light& l : lights) {
        // The pointers are taken out of the entry and captured by value, because the lights array
        // is gone once this function returns while the row's action lives on in the table.
        const std::string* status = l.lamp.status;
        const std::int32_t* position = l.tone.position;
        rows.push_back(switchRow(l.tone, kinds::twoPositionToggle, l.toneRect, kToneHelp,
                                 [status, position] { toneSwitched(*status, *position); }));
    }
    rows.push_back(switchRow(ZENORA_CONTROL(w, warnLightsSw), kinds::twoPositionToggle, L::warnLightsSw,
                             "DIM lowers the brightness of the Telelight and Warning indicators and is used during "
                             "night passes. BRIGHT selects maximum illumination."));
    rows.push_back(switchRow(ZENORA_CONTROL(w, emergO2Sw), kinds::emergO2Handle, L::emergO2Sw,
                             "Set to EMER if the oxygen regulation circuit fails. NORM re-routes oxygen flow through "
                             "the normal circuit.",
                             emergencyOxygenMoved));

    ControlRow suit = switchRow(ZENORA_CONTROL(w, suitTempSw), kinds::coolantKnob, L::suitTempSw,
                                "Adjusts suit temperature by controlling the flow of coolant to the suit oxygen "
                                "circuit.");
    // Gets the position the knob had before the step. The differential is adjusted rather than
    // recomputed: 2 to 3 adds one kSuitDifferentialPerKnobStep and going back to 2 takes it off
    // again, so whatever else went into the value is kept.
    suit.stepAction = [](std::int32_t from) {
        ecsMethods::coolingRateSuitDifferential +=
            stepSign(warningLightsPanel.suitTempSwPos, from) * kSuitDifferentialPerKnobStep;
    };
    // push_back stores a copy, so stepAction has to be set before this line.
    rows.push_back(suit);
    // These two names must match the labels in WarningLightsWindow, which finds the rows by name
    // and draws the text in them.
    rows.push_back(viewRow("suitTempText", {474, 70, 28, 20}));
    rows.push_back(viewRow("cabinTempText", {472, 152, 28, 20}));
    // The coolant flow follows the knob on every click, the cooling rate by one step per change.
    ControlRow cabin = switchRow(
        ZENORA_CONTROL(w, cabinTempSw), kinds::coolantKnob, L::cabinTempSw,
        "Adjusts cabin temperature by controlling the flow of coolant to the cabin oxygen circuit.",
        [] { ecsMethods::coolantRate = warningLightsPanel.cabinTempSwPos * ecsMethods::kCoolantRatePerKnobStep; },
        ActionWhen::everyPress);
    // Unlike the coolant rate, the cooling rate accumulates, so this must run once per change;
    // running it again for the same move would add the step twice.
    cabin.stepAction = [](std::int32_t from) {
        ecsMethods::coolingRate +=
            stepSign(warningLightsPanel.cabinTempSwPos, from) * ecsMethods::kCoolingRatePerKnobStep;
    };
    rows.push_back(cabin);
    return t;
}

}  // namespace

PanelTable& warningLightsTable() {
    static PanelTable table = buildWarningLightsTable();
    return table;
}

// Position 0 reads "1". Widening to 64 bits before adding keeps the largest 32-bit position from
// overflowing: 2147483647 gives "2147483648".
std::string knobLabel(std::int32_t position) { return std::to_string(static_cast<std::int64_t>(position) + 1); }

}  // namespace zenora::panels
