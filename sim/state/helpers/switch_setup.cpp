/*
 * Moves the cockpit controls to a fixed starting arrangement by direct assignment to the shared
 * panel objects. setupSwitches is the single entry point: it runs the panel setters, lets
 * applyStartPoint overwrite a few of their values, and then asks the window host to redraw. The
 * start-point changes depend on that order, because a setter run later would put the common value
 * back. Two setters reach beyond the panels, one to the cooling rates behind the environmental
 * links and one to the sound service.
 */
#include "sim/state/helpers/switch_setup.hpp"

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace globals {

namespace {

using zenora::attitudePanel;
using zenora::communicationsPanel;
using zenora::electricalPanel;
using zenora::environmentalPanel;
using zenora::epiClockPanel;
using zenora::fusePanel;
using zenora::seq1Panel;
using zenora::seq2Panel;
using zenora::warningLightsPanel;

// Cabin cooling per cabin-temperature knob step, and coolant used per second per step.
constexpr double coolingPerKnobStep = 0.125;
constexpr double coolantPerKnobStep = 0.000068287;

void setFuses() {
    auto& p = fusePanel;
    p.antSwitchFusePos = 0;
    p.emerCapSepContlFusePos = 0;
    p.emerEscapeRcktFusePos = 0;
    p.towerSepContlFusePos = 0;
    p.emerTowerJettFusePos = 0;
    // Starts at 2 while the other fuses of this panel start at 0, so the block cannot become a
    // plain zero fill.
    p.emerTowerSepFusePos = 2;
    p.emerPosgrdFusePos = 0;
    p.no1RetroRcktFusePos = 0;
    p.no2RetroRcktFusePos = 0;
    p.no3RetroRcktFusePos = 0;
    p.emerRetroSeqFusePos = 0;
    p.emerRetroJettFusePos = 0;
    p.ascs05gFusePos = 0;
    p.emer05gFusePos = 0;
    p.emerDrogueDeployFusePos = 0;
    p.emerMainDeployFusePos = 0;
    p.reserveDeployFusePos = 0;
    p.emerReserveDeployFusePos = 0;
    p.emerLandBagFusePos = 0;
    p.emerRescueAidsFusePos = 0;
    p.comdRcvrAFusePos = 0;
    p.tlmHiFreqFusePos = 0;
    p.spare1FusePos = 0;
    p.spare2FusePos = 0;
}

void setAttitudePanel() {
    auto& p = attitudePanel;
    p.ascsModeSelSwPos = 0;
    p.ascsGyroSwPos = 0;
    p.rateCmdSwPos = 0;
    p.photoLitesSwPos = 0;
    p.cabinLitesSwPos = 0;
    // A common value that applyStartPoint lowers to 0 for a sub-orbital launch and for a start on
    // orbit.
    p.retroDelaySwPos = 1;
    p.decomprSwPos = 0;
    p.repressSwPos = 0;
    p.beaconDeploySwPos = 0;
    p.rescueSwPos = 0;
    p.hiTlmSwPos = 0;
}

void setSequencePanels() {
    auto& s1 = seq1Panel;
    // Stays 1 when the start point is none of the three names in applyStartPoint; each of those
    // sets it to 0.
    s1.launchContrlSwPos = 1;
    s1.squibSwPos = 0;
    s1.autoRetroJettSwPos = 0;
    s1.sepCapsuleSwPos = 0;
    s1.jettTowerSwPos = 0;
    s1.retroSeqSwPos = 0;
    s1.retroAttSwPos = 0;
    s1.fireRetroSwPos = 0;

    // The light test and the periscope retract switch keep their positions.
    auto& s2 = seq2Panel;
    s2.manualSwPos = 0;
    s2.yawSwPos = 0;
    s2.rollSwPos = 0;
    s2.pitchSwPos = 0;
    s2.rateIndSwPos = 0;
    s2.snorkelSwPos = 0;
    s2.retroJettSwPos = 0;
    s2.ascs05GSwPos = 0;
    s2.drogueSwPos = 0;
    s2.mainSwPos = 0;
    s2.reserveSwPos = 0;
    s2.landingBagSwPos = 0;
}

void setElectricalPanel() {
    auto& p = electricalPanel;
    p.acVoltsSwPos = 0;
    p.audioBusSwPos = 1;
    p.stbyBattSwPos = 1;
    p.isolBattSwPos = 1;
    p.electPwrSwPos = 1;
    p.stbyInvertSwPos = 1;
    p.ammeterSwPos = 2;
    p.dcVoltsSwPos = 0;
}

void setCommunicationsPanel() {
    auto& p = communicationsPanel;
    // These six fuses belong to the communications panel's state, so setFuses does not reach them.
    p.suitFanFusePos = 0;
    p.envrContrlFusePos = 0;
    p.retroAttFusePos = 0;
    p.retroManFusePos = 0;
    p.programrFusePos = 0;
    p.bloodPressFusePos = 0;
    p.vorPwrSwPos = 1;
    p.transmitSwPos = 2;
    p.beaconSwPos = 1;
    p.uhfSelSwPos = 1;
    p.uhfDfSwPos = 0;
    p.hfVolSwPos = 3;
    p.uhfVolSwPos = 3;
    p.cmdVolSwPos = 3;
}

void setWarningLightsPanel() {
    auto& p = warningLightsPanel;
    p.cabinPressSwPos = 0;
    p.o2QuanSwPos = 0;
    p.o2EmerSwPos = 0;
    p.excessSuitH2oSwPos = 0;
    p.excessCabinH2oSwPos = 0;
    p.fuelQuanSwPos = 0;
    p.retroWarnSwPos = 0;
    p.retroResetSwPos = 0;
    p.emergO2SwPos = 0;
    p.suitTempSwPos = 5;
    p.cabinTempSwPos = 7;
    // The cooling follows the cabin knob as it does when the knob is turned.
    const ModuleLinks& links = helperHosts().links;
    // Needs the knob position assigned above. With the knob at 7 the coolant rate is 7 *
    // 0.000068287 = 0.000478009 and the cooling rate is 7 * 0.125 = 0.875.
    const double coolant = p.cabinTempSwPos * coolantPerKnobStep;
    // Each link is tested separately, so a host that supplies some of them still gets those
    // updated.
    if (links.coolingRate != nullptr) *links.coolingRate = p.cabinTempSwPos * coolingPerKnobStep;
    if (links.coolantRate != nullptr) *links.coolantRate = coolant;
    // The previous rate gets the same value as the current one, so set-up leaves no difference
    // between the two.
    if (links.prevCoolantRate != nullptr) *links.prevCoolantRate = coolant;
    p.warnLightsSwPos = 1;
}

void setEnvironmentalPanel() {
    auto& p = environmentalPanel;
    p.o2FlowSwPos = 1;
    p.cabinFanSwPos = 1;
    platform::SoundService& sound = platform::sound();
    // A loop that is already playing is left alone, so a second set-up does not start it again.
    // The fan switches are set whatever the sound preference says.
    if (!sound.isPlaying("fanLoopSnd") && enableSndFx) sound.loop("fanLoopSnd");
    p.suitFanSwPos = 2;
}

// Must run after the panel setters. Names are compared without regard to letter case, and at most
// one branch runs.
void applyStartPoint() {
    const bool subOrbital = zenora::equalsIgnoreCase(SimulatorMode, "Sub-Orbital");
    if (zenora::equalsIgnoreCase(simStartPoint, "Launch")) {
        // An orbital launch keeps the 1 from setAttitudePanel.
        if (subOrbital) attitudePanel.retroDelaySwPos = 0;
        seq1Panel.launchContrlSwPos = 0;
        // The switch already has this value from setCommunicationsPanel; beaconsOn is a separate
        // flag and needs its own write.
        communicationsPanel.beaconSwPos = 1;
        beaconsOn = true;
    } else if (zenora::equalsIgnoreCase(simStartPoint, "On Orbit")) {
        attitudePanel.retroDelaySwPos = 0;
        seq1Panel.launchContrlSwPos = 0;
        seq1Panel.autoRetroJettSwPos = 1;
        // This branch moves the beacon switch to 0 but leaves beaconsOn as it was.
        communicationsPanel.beaconSwPos = 0;
    } else if (zenora::equalsIgnoreCase(simStartPoint, "Final Descent")) {
        seq1Panel.launchContrlSwPos = 0;
        communicationsPanel.beaconSwPos = 1;
        communicationsPanel.transmitSwPos = 0;
        beaconsOn = true;
    }
}

}  // namespace

void setupSwitches() {
    // The return comes before the first write, so panels, sound and windows all stay as they were.
    if (!enableAutoSwitch && !zenora::equalsIgnoreCase(SimulatorMode, "Sub-Orbital")) return;
    setFuses();
    setAttitudePanel();
    setSequencePanels();
    setElectricalPanel();
    setCommunicationsPanel();
    setWarningLightsPanel();
    // The handle is the one clock-panel control set here; the epi positions are kept.
    epiClockPanel.retroHandleSwPos = 2;
    setEnvironmentalPanel();
    applyStartPoint();

    // Redrawing comes last so that the windows show the start-point changes too. With no panel
    // host the positions are still set.
    if (PanelWindowHost* panels = helperHosts().panels) {
        for (PanelWindow panel : {PanelWindow::attitude, PanelWindow::communications, PanelWindow::seq1,
                                  PanelWindow::seq2, PanelWindow::environmental, PanelWindow::epiClock,
                                  PanelWindow::electrical, PanelWindow::warningLights, PanelWindow::fuse}) {
            panels->refresh(panel);
        }
    }
}

}  // namespace globals
