#include "sim/panels/sequence2_panel.hpp"

#include <memory>
#include <string_view>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/attitude/system_a.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/light_test.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/sequence2_dials.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/window_helpers.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::seq2;

// The light-test button, 26 x 26: its action alone decides what a press does.
constexpr SwitchKind kLightTestButton{
    "small push button, set by its action", {Axis::x, 0, 0, 1, StepMode::none}, "", SoundWhen::never,
    {"pushSw2Out"}, false, "pushSw2In"};

bool missionRunning() { return !equalsIgnoreCase(globals::status, "off"); }

// RATE IND: MAN gives the re-entry scale at once; AUTO the fine scale until the 0.05 g event
// and the re-entry scale after it. The indicator applies the factor at its next redraw.
void rateIndicatorSwitched() {
    const bool reentryScale = seq2Panel.rateIndSwPos != 0 || globals::marked(globals::ascs05gTime);
    attitudeInstrumentsPanel.rateGaugeScale = reentryScale ? 1.0 : 2.5;
}

// An axis handle pulled during a mission stops that axis's System A jets at once, low then
// high (the step time and direction play no part in "off"). Pushed in, nothing is called:
// System A fires the axis again when its law asks.
void axisHandleMoved(std::int32_t position, std::string_view axis) {
    if (position != 1 || !missionRunning()) return;
    attitudeMethods::sysAThrust(0.25, "l", 1.0, "off", axis);
    attitudeMethods::sysAThrust(0.25, "h", 1.0, "off", axis);
}

// JETT RETRO counts, and calls the jettison, only with the squib bus armed; the count is
// stored first because the jettison reads it in place of the automatic-jettison switch.
void jettRetroPressed() {
    if (seq1Panel.squibSwPos != 0) return;
    ++seq2Panel.retroJettSwPos;
    eventMethods::jettRetro();
}

ControlRow pullHandleRow(NamedPosition control, Rect rect, std::string_view in, std::string_view out,
                         std::string_view help, std::function<void()> action) {
    ControlRow row = switchRow(control, kinds::pullHandle, rect, help, std::move(action));
    row.pictures = {in, out};
    return row;
}

ControlRow namePlateRow(std::string_view name, Rect rect, std::string_view picture) {
    ControlRow row = viewRow(name, rect);
    row.pictures = {picture};
    return row;
}

PanelTable buildSeq2Table() {
    PanelTable t{globals::PanelWindow::seq2, "seq2PanelPict", kSeq2Width, kSeq2Height, {}, std::nullopt};
    auto& rows = t.rows;
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, landingBagSw), kinds::threePositionToggle, L::landingBagSw,
                             "AUTO deploys landing bag under programmer control. OFF disables landing bag deployment "
                             "during orbit. MAN deploys landing bag manually.",
                             [] {
                                 if (seq2Panel.landingBagSwPos == 2) eventMethods::landingBagDeploy();
                             }));
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, rateIndSw), kinds::twoPositionToggle, L::rateIndSw,
                             "AUTO switches the Attitude Rate Indicator to 15\u00b0/sec scale for re-entry. MAN "
                             "switches it to that rate at any time.",
                             rateIndicatorSwitched));
    rows.push_back(lampRow(ZENORA_LAMP(seq2Panel, landingBagInd), lamps::telelight, {229, 332, 98, 30}, "LANDING BAG",
                           19, "GREEN when landing bag is deployed. RED if deployment failed."));
    rows.push_back(lampRow(ZENORA_LAMP(seq2Panel, mainInd), lamps::telelight, {229, 230, 98, 30}, "MAIN", 19,
                           "GREEN when main parachute is deployed. RED if deployment failed."));
    rows.push_back(lampRow(ZENORA_LAMP(seq2Panel, o5GInd), lamps::telelight, {229, 82, 98, 30}, ".05 G", 19,
                           "GREEN when .05G is sensed and re-entry roll sequence is started. RED if re-entry roll "
                           "sequence failed."));
    rows.push_back(lampRow(ZENORA_LAMP(seq2Panel, jettRetroInd), lamps::telelight, {229, 4, 98, 30}, "JETT RETRO", 19,
                           "GREEN when retrograde package is jettisoned. RED if jettison failed."));
    // The rings overlap their neighbours by a few rows (snorkel and main two, main and reserve
    // four): a pull repaints the window, and table order puts the lower ring over the upper.
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, reserveSw), kinds::ringPull, L::reserveSw,
                             "PULL to deploy the reserve parachute, in case of main parachute failure.",
                             [] { eventMethods::reserveReefedDeploy(); }));
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, mainSw), kinds::ringPull, L::mainSw,
                             "PULL to manually deploy the main parachute.",
                             [] { eventMethods::mainReefedDeploy(); }));
    rows.push_back(switchRow(NamedPosition{"jettRetroSw", &seq2Panel.retroJettSwPos},
                             kinds::pushButtonCountedByAction, {172, 0, 39, 39},
                             "PUSH to manually jettison the retrograde package after retrofire.", jettRetroPressed,
                             ActionWhen::everyPress));
    rows.push_back(switchRow(NamedPosition{"o5GSw", &seq2Panel.ascs05GSwPos}, kinds::pushButton, {172, 75, 39, 39},
                             "PUSH to manually initiate the 10 degree/sec roll re-entry sequence.",
                             [] { eventMethods::ascs05GManeuver(); }, ActionWhen::everyPress));
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, liteTestSw), kLightTestButton, L::liteTestSw,
                             "PUSH to test programmer sequence and warning indicators.", lightTestPressed,
                             ActionWhen::everyPress));
    rows.push_back(gaugeRow("altitudeGauge", L::altitudeGauge,
                            [] { return seq2Dials::altimeterNeedle(trajectoryMethods::altitude); },
                            "The altimeter displays the altitude from zero to 100,000 feet. The snorkel and main "
                            "chute deployment altitudes are marked on the face.",
                            NeedlePen{250, 250, 250, 3}));
    rows.push_back(pullHandleRow(ZENORA_CONTROL(seq2Panel, pitchSw), {27, 284, 69, 85}, "pitchSwIn", "pitchSwOut",
                                 "PULL to disconnect the pitch axis from the automatic fuel system. PUSH to "
                                 "reconnect.",
                                 [] { axisHandleMoved(seq2Panel.pitchSwPos, "p"); }));
    rows.push_back(pullHandleRow(ZENORA_CONTROL(seq2Panel, yawSw), {27, 189, 69, 85}, "yawSwIn", "yawSwOut",
                                 "PULL to disconnect the yaw axis from the automatic fuel system. PUSH to reconnect.",
                                 [] { axisHandleMoved(seq2Panel.yawSwPos, "y"); }));
    rows.push_back(pullHandleRow(ZENORA_CONTROL(seq2Panel, rollSw), {28, 93, 69, 85}, "rollSwIn", "rollSwOut",
                                 "PULL to disconnect the roll axis from the automatic fuel system. PUSH to reconnect.",
                                 [] { axisHandleMoved(seq2Panel.rollSwPos, "r"); }));
    rows.push_back(pullHandleRow(ZENORA_CONTROL(seq2Panel, manualSw), {29, 3, 69, 85}, "manualSwIn", "manualSwOut",
                                 "PULL to select the Manual Proportional (MP) mode which provides variable thrust "
                                 "based on hand controller position. PUSH to select Rate Stabilzation Control "
                                 "System (RSCS).",
                                 [] { attitudeMethods::attitudeControlModeUpdate(); }));
    rows.push_back(namePlateRow("DroguePlate", {229, 120, 98, 30}, "droguePlatePict"));
    rows.push_back(namePlateRow("SnorkelPlate", {229, 170, 98, 30}, "snorkelPlatePict"));
    rows.push_back(namePlateRow("ReservePlate", {229, 290, 98, 30}, "reservePlatePict"));
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, drogueSw), kinds::pushButton, {172, 114, 39, 39},
                             "PUSH to manually deploy the drogue parachute.", [] { eventMethods::drogueDeploy(); },
                             ActionWhen::everyPress));
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, retractScopeSw), kinds::twoPositionToggle, L::retractScopeSw,
                             "AUTO extends and retracts periscope under programmer control. MAN retracts periscope "
                             "manually.",
                             [] { eventMethods::periscopePosition(); }));
    rows.push_back(lampRow(ZENORA_LAMP(seq2Panel, retractScopeInd), lamps::telelight, {229, 42, 98, 30},
                           "RETRACT SCOPE", 19, "GREEN when periscope is retracted. RED if retraction failed."));
    rows.push_back(switchRow(ZENORA_CONTROL(seq2Panel, snorkelSw), kinds::ringPull, L::snorkelSw,
                             "PULL to manually deploy the fresh air snorkel.", [] { eventMethods::snorkelDeploy(); }));
    return t;
}

}  // namespace

void lightTestPressed() {
    if (!missionRunning()) return;
    if (seq2Panel.liteTestSwPos == 0) {
        seq2Panel.liteTestSwPos = 1;
        // Without main DC power the request is kept, but no test runs.
        if (equalsIgnoreCase(globals::dcStatus, "go")) globals::ltu = std::make_unique<lightTestUpdateClass>();
        return;
    }
    seq2Panel.liteTestSwPos = 0;
    if (!globals::ltu) return;
    // The task goes first, so the repaints draw every lamp from its stored status.
    globals::ltu.reset();
    globals::updateAllIndicators();
}

PanelTable& seq2Table() {
    static PanelTable table = buildSeq2Table();
    return table;
}

}  // namespace zenora::panels
