/*
 * Builds the control tables of two panels, each once on first request, and holds the actions that
 * their switches run. A switch row ties a stored position to a control kind, a place and a help
 * text; its action takes no arguments and reads the position back from attitudePanel. A gauge row
 * carries a function that works out its needle from the gyro angles or rates at the moment it is
 * called. The gyro switch shares one caging task, globals::gcu, between its positions. The two
 * pressure handles share the cabin leak rate, and each remembers its own part of it, so they can
 * be pulled and pushed in any order.
 */
#include "sim/panels/attitude_panels.hpp"

#include <memory>

#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/loop/tasks/gyro_cage.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace zenora::panels {

namespace {

namespace at = layout::attitudeControl;
namespace ai = layout::attitudeInstruments;

// The needle functions call this each time they run, so a dial gets the present DC state although
// its table is built only once. Letter case in the status text does not matter.
bool dcPowerGo() { return equalsIgnoreCase(globals::dcStatus, "go"); }

// Part slots of the beacon and its case.
constexpr int kBeaconSlot = 33;
constexpr int kBeaconCaseSlot = 32;

// Gives null for a slot outside the list, so callers must test the result: with 33 objects loaded,
// slot 32 is found and slot 33 is null. The returned pointer is a shared copy, which keeps the
// object alive while the caller works on it.
std::shared_ptr<zno3dObject> part(int slot) {
    const auto& parts = zno3DGlobals::spacecraft3dObjects;
    if (slot < 0 || static_cast<std::size_t>(slot) >= parts.size()) return nullptr;
    return parts[static_cast<std::size_t>(slot)];
}

// The mode switch and the rate-command switch both use this, so a move of either one works the
// control mode out anew.
void controlModesFollowSwitches() { attitudeMethods::attitudeControlModeUpdate(); }

// Does nothing when no caging task is held, so it can be called from any gyro position and more
// than once.
void releaseCagingTask() {
    if (!globals::gcu) return;
    // The caging motor stops with the task, whether or not caging had finished.
    timedTasks::stopSound("gyroCageLoopSnd");
    // An empty gcu is what marks that no caging is under way, both here and in gyroModeSwitch.
    globals::gcu.reset();
}

PanelTable buildAttitudeControlTable() {
    PanelTable t{globals::PanelWindow::attitude, "attitudeControlPanelPict", kAttitudeControlWidth,
                 kAttitudeControlHeight, {}, std::nullopt};
    auto& rows = t.rows;
    rows.push_back(switchRow(
        ZENORA_CONTROL(attitudePanel, ascsModeSelSw), kinds::threePositionToggle, at::ascsModeSelSw,
        "NORM selects the Auto Stablization (ASCS) orientation mode. AUX DAMP selects only rate damping. FLY BY "
        "WIRE (FBW) selects attitude control using the hand controller to fire hi/lo thrusters.",
        controlModesFollowSwitches, ActionWhen::everyPress));
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, ascsGyroSw), kinds::threePositionToggle, at::ascsGyroSw,
                             "GYRO NORM slaves the gyros to the horizon scanners. FREE allows gyro operation without "
                             "horizon reference. GYRO CAGE is used to reset the gyros after a large manuever.",
                             gyroModeSwitch));
    rows.push_back(switchRow(
        ZENORA_CONTROL(attitudePanel, rateCmdSw), kinds::twoPositionToggle, at::rateCmdSw,
        "RATE COMD selects the Rate Stablization Control System (RSCS) which automatically controls attitude rates "
        "based on hand controller position. AUTO allows the use of Automatic Stablization (ASCS) or Fly By Wire (FBW) "
        "mode.",
        controlModesFollowSwitches, ActionWhen::everyPress));
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, beaconDeploySw), kinds::twoPositionToggle,
                             at::beaconDeploySw, "Deploys the flashing beacon experiment package.", [] {
                                 // Only the move to 1 acts. Moving the switch back to 0 recalls
                                 // nothing.
                                 if (attitudePanel.beaconDeploySwPos == 1) deployBeacon();
                             }));
    // This row has no action: a move changes only the stored position.
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, retroDelaySw), kinds::twoPositionToggle,
                             at::retroDelaySw,
                             "NORM selects a 30 sec delay after the retrofire command is given. INST selects zero "
                             "delay for aborts during ascent."));
    // This switch and the two after it do nothing themselves beyond asking for a power update.
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, photoLitesSw), kinds::twoPositionToggle,
                             at::photoLitesSw,
                             "Turns the lights used for in-flight photography ON or OFF. ",
                             [] { globals::powerUpdate(); }));
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, cabinLitesSw), kinds::twoPositionToggle,
                             at::cabinLitesSw, "Turns the cabin lights ON or OFF.", [] { globals::powerUpdate(); }));
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, hiTlmSw), kinds::twoPositionToggle, at::hiTlmSw,
                             "Turns the High Power Telemetry transmitter ON or OFF. Must be ON to receive telemetry "
                             "updates from ground stations.",
                             [] { globals::powerUpdate(); }));
    rows.push_back(switchRow(ZENORA_CONTROL(attitudePanel, rescueSw), kinds::twoPositionToggle, at::rescueSw,
                             "AUTO will activate the rescue aids 10 minutes after splashdown. MAN activates the "
                             "rescue aids manually.",
                             [] {
                                 // Only position 1 deploys the aids at once; going back to 0
                                 // undoes nothing here.
                                 if (attitudePanel.rescueSwPos == 1) eventMethods::rescueDeploy();
                             }));
    rows.push_back(lampRow(ZENORA_LAMP(attitudePanel, rescueInd), lamps::smallTelelight, {410, 253, 84, 30},
                           "RESCUE  AIDS", 19, "GREEN when rescue aids are fully deployed. RED if deployment failed."));
    {
        auto r = switchRow(ZENORA_CONTROL(attitudePanel, decomprSw), kinds::pullHandle, at::decomprSw,
                           "To de-compress the cabin in the event of a fire or severe fumes, PULL this control. PUSH "
                           "it to re-seal the cabin.",
                           decompressHandleMoved);
        // Both pull handles use the same kind, so each row names its own two pictures, pushed in
        // first and pulled out second, in step with positions 0 and 1. They must be set before
        // push_back, which copies the row.
        r.pictures = {"decompSwIn", "decompSwOut"};
        rows.push_back(r);
    }
    {
        auto r = switchRow(ZENORA_CONTROL(attitudePanel, repressSw), kinds::pullHandle, at::repressSw,
                           "To re-pressurize the cabin, PULL this control. PUSH this control to reset the oxygen "
                           "regulator.",
                           repressHandleMoved);
        r.pictures = {"repressSwIn", "repressSwOut"};
        rows.push_back(r);
    }
    return t;
}

// The TIME ZERO button shows its pressed picture while held and starts nothing: the mission
// clock runs on its own.
constexpr const SwitchKind& timeZeroButton = kinds::pushButtonCountedByAction;

// Each axis keeps one colour on its dial and on its rate bar. The bar pens differ from the dial
// pens only in the last value, 3 instead of 2.
constexpr NeedlePen rollPen{170, 230, 255, 2};
constexpr NeedlePen pitchPen{255, 154, 255, 2};
constexpr NeedlePen yawPen{255, 170, 40, 2};
constexpr NeedlePen pitchBarPen{255, 154, 255, 3};
constexpr NeedlePen yawBarPen{255, 170, 40, 3};
constexpr NeedlePen rollBarPen{170, 230, 255, 3};

PanelTable buildAttitudeInstrumentsTable() {
    PanelTable t{globals::PanelWindow::attitudeInstruments, "attitudeInstrumentsPict", kAttitudeInstrumentsWidth,
                 kAttitudeInstrumentsHeight, {}, std::nullopt};
    auto& rows = t.rows;
    rows.push_back(switchRow(ZENORA_CONTROL(attitudeInstrumentsPanel, timeZeroSw), timeZeroButton,
                             ai::timeZeroSw, "PUSH to manually start the capsule mission clock."));
    // The function captures nothing and reads the gyro angle when called. The dials show gyroYaw,
    // gyroRoll and gyroPitch, which are kept apart from the yaw, roll and pitch that deployBeacon
    // records.
    rows.push_back(gaugeRow(
        "yawGauge", ai::yawGauge,
        [] { return attitudeDials::yawNeedle(attitudeMethods::gyroYaw, dcPowerGo()); },
        "Displays capsule yaw position in degrees.", yawPen));
    rows.push_back(gaugeRow(
        "rollGauge", ai::rollGauge,
        [] { return attitudeDials::rollNeedle(attitudeMethods::gyroRoll, dcPowerGo()); },
        "Displays capsule roll position in degrees.", rollPen));
    rows.push_back(gaugeRow(
        "pitchGauge", ai::pitchGauge,
        [] { return attitudeDials::pitchNeedle(attitudeMethods::gyroPitch, dcPowerGo()); },
        "Displays capsule pitch position in degrees.", pitchPen));
    // The rate indicator's three bars share its canvas, drawn pitch, yaw, roll.
    constexpr std::string_view rateHelp = "Displays attitude rates in pitch, roll and yaw.";
    // The order of these three pushes gives that drawing order, so moving one changes which bar
    // lies on top where they cross. They share a rectangle but need names of their own.
    rows.push_back(gaugeRow(
        "rateGauge", ai::rateGauge,
        [] {
            // The scale is panel state and is read together with the rate, so a new scale takes
            // effect at the next call.
            return attitudeDials::ratePitchBar(attitudeMethods::pitchRate, attitudeInstrumentsPanel.rateGaugeScale,
                                               dcPowerGo());
        },
        rateHelp, pitchBarPen));
    rows.push_back(gaugeRow(
        "rateGaugeYaw", ai::rateGauge,
        [] {
            return attitudeDials::rateYawNeedle(attitudeMethods::yawRate, attitudeInstrumentsPanel.rateGaugeScale,
                                                dcPowerGo());
        },
        rateHelp, yawBarPen));
    rows.push_back(gaugeRow(
        "rateGaugeRoll", ai::rateGauge,
        [] {
            return attitudeDials::rateRollNeedle(attitudeMethods::rollRate, attitudeInstrumentsPanel.rateGaugeScale,
                                                 dcPowerGo());
        },
        rateHelp, rollBarPen));
    return t;
}

}  // namespace

// The table is built on the first call and lives until the program ends. Callers get the table
// itself, not a copy, so a change made through the reference stays.
PanelTable& attitudeControlTable() {
    static PanelTable table = buildAttitudeControlTable();
    return table;
}

PanelTable& attitudeInstrumentsTable() {
    static PanelTable table = buildAttitudeInstrumentsTable();
    return table;
}

void gyroModeSwitch() {
    switch (attitudePanel.ascsGyroSwPos) {
        case 0:
            releaseCagingTask();
            attitudeMethods::ignoreScanners = false;
            dataRecordingMethods::eventDataRecorder("Slave Gyros");
            break;
        case 1:
            releaseCagingTask();
            attitudeMethods::ignoreScanners = true;
            dataRecordingMethods::eventDataRecorder("Ignore Scanners");
            break;
        case 2:
            // The old caging sound is stopped before the new task exists. The assignment then
            // builds the new task first and destroys the old one afterwards, so for a moment there
            // are two. ignoreScanners keeps the value the previous position gave it.
            if (globals::gcu) timedTasks::stopSound("gyroCageLoopSnd");
            globals::gcu = std::make_unique<gyroCageUpdateClass>();
            dataRecordingMethods::eventDataRecorder("Caging Gyros");
            break;
        default:
            break;
    }
    // Runs after the switch has set its mode, and also for a position outside 0 to 2, which
    // changes nothing else.
    globals::updateDifficulty();
}

void deployBeacon() {
    const auto beacon = part(kBeaconSlot);
    if (!beacon) return;
    // A beacon that has already gone keeps its recorded time and attitude, whatever the switch
    // does later.
    if (beacon->jettisoned) return;
    if (equalsIgnoreCase(globals::status, "off")) return;
    if (seq1Panel.squibSwPos != 0) return;
    const auto beaconCase = part(kBeaconCaseSlot);
    // Only a case that is present and jettisoned stops the deployment; a missing case object does
    // not.
    if (beaconCase && beaconCase->jettisoned) return;
    if (!equalsIgnoreCase(globals::SimulatorMode, "orbital")) return;

    timedTasks::playSound("squibDeploySnd");
    zno3DGlobals::jett3dObject(kBeaconSlot, 16200, 0, 0, -0.5, 0.15, 0, 0);
    beacon->visible = true;
    beacon->nullShader = true;
    // The event time is mission time in seconds: a beacon released at 1000 gets its flash event at
    // 1030.
    eventMethods::appendEvent(globals::currTime + 30, "startBeaconFlash", "go");
    // The stored order is pitch, yaw, roll, and readers of the array must keep to it. Together
    // with beaconTime it fixes the capsule's attitude at release.
    globals::beaconDeployAttitude[0] = attitudeMethods::pitch;
    globals::beaconDeployAttitude[1] = attitudeMethods::yaw;
    globals::beaconDeployAttitude[2] = attitudeMethods::roll;
    globals::beaconTime = globals::currTime;
}

void decompressHandleMoved() {
    if (attitudePanel.decomprSwPos == 1) {
        // Cleared first, so that a pull that adds nothing leaves nothing to take off at the push.
        ecsMethods::decompressLeakShare = 0.0;
        // A leak of 0.5 or more, or a cabin with no pressure left, gets no extra share.
        if (ecsMethods::leakRate < 0.5 && ecsMethods::cabinPress > 0) {
            ecsMethods::decompressLeakShare = 0.5;
            ecsMethods::leakRate += ecsMethods::decompressLeakShare;
        }
        return;
    }
    ecsMethods::leakRate -= ecsMethods::decompressLeakShare;
    ecsMethods::decompressLeakShare = 0.0;
}

// Works like decompressHandleMoved with a negative share, so the leak rate may drop below zero:
// 0.1 becomes -0.15. With both handles out, a leak of 0.2 stands at 0.45, and pushing them in, in
// either order, brings back 0.2.
void repressHandleMoved() {
    if (attitudePanel.repressSwPos == 1) {
        ecsMethods::repressLeakShare = 0.0;
        // Above 5.0 the pull changes neither the leak nor the oxygen rate.
        if (ecsMethods::cabinPress <= 5.0) {
            ecsMethods::repressLeakShare = -0.25;
            ecsMethods::leakRate += ecsMethods::repressLeakShare;
            globals::o2Rate = 40;
        }
        return;
    }
    // Subtracting the negative share adds the 0.25 back.
    ecsMethods::leakRate -= ecsMethods::repressLeakShare;
    ecsMethods::repressLeakShare = 0.0;
    // Set at every push, even if the pull had no effect. The rate from before the pull is not
    // remembered; it is chosen again from the regulation status.
    globals::o2Rate = equalsIgnoreCase(globals::o2RegulationStatus, "go") ? 1 : 20;
}

}  // namespace zenora::panels
