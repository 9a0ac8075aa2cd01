/*
 * Turns battery voltages, inverter states and switch and fuse positions into bus voltages, loads,
 * current, heat and lamp states. The work goes one way: dcBuses settles the DC status, acBuses
 * needs it to feed the AC buses, and the load sums then count what hangs on a live bus.
 * computePower works on its arguments alone, while globals::powerUpdate copies the shared values
 * in, writes the results back and only then calls the other systems. The bloodPressureLoadCounted
 * flag outlives a run, so that followMeasurement can tell when the sums are out of date.
 */
#include "sim/systems/power/power.hpp"

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace powerMethods {

using zenora::equalsIgnoreCase;

namespace {

// The comparisons with this are strict, so a battery at exactly 18.0 V still counts as good.
constexpr double kLowBatteryVolts = 18.0;  // below this a battery is replaced where it can be
// Lower than the replacement limit on purpose of the comparisons below: a main battery at 17.5 V
// is replaced where possible, yet if nothing replaces it the bus is still "go".
constexpr double kBusGoVolts = 17.0;       // a bus above this is "go"
// The three nominal inverter voltages (118, 125 and 115) all lie above this, so a bus passes when
// some inverter feeds it and fails at 0.
constexpr double kAcGoVolts = 110.0;       // an AC bus above this powers its loads

bool fuseIn(int32 position) { return position != 1; }

// Must run before acBuses, which reads the dcStatus set here. A lamp that no branch writes keeps
// its value from the previous run.
void dcBuses(PowerState& s, const PowerInputs& in, PowerRunResult& result) {
    if (in.ammeterSwPos == 1) {
        // The whole DC system is disconnected; the isolated bus is dead with it.
        s.dcStatus = "nogo";
        s.dcBusVolts = s.isolBusVolts = s.stbyBusVolts = 0.0;
        s.isolStatus = "nogo";
        return;
    }

    s.dcBusVolts = s.stbyBusVolts = in.mainBattVolts;
    // With main 16 V and standby 20 V at AUTO, the bus takes 20 V and is "go". On "Difficult" the
    // same case leaves the bus at 16 V, "nogo", and the lamp as it was.
    if (in.mainBattVolts < kLowBatteryVolts) {
        const bool stbyAuto = in.stbyBattSwPos == 1;
        // At AUTO the standby battery comes in by itself except on "Difficult"; at MAIN always.
        if (!stbyAuto || !in.difficult) {
            s.dcBusVolts = s.stbyBusVolts = in.stbyBattVolts;
            s.stbyDCLamp = "on";
        }
        // Comes after the standby step because it overwrites that voltage. The switches alone
        // decide: the isolated battery is taken even if it is the weaker one.
        if (in.isolBattSwPos == 0 && in.stbyBattSwPos == 0) {
            s.dcBusVolts = s.stbyBusVolts = in.isolBattVolts;
        }
    } else {
        s.stbyDCLamp = "off";
    }
    s.dcStatus = s.dcBusVolts > kBusGoVolts ? "go" : "nogo";

    s.isolBusVolts = in.isolBattVolts;
    // The standby voltage is taken without a look at its level, so the status below is judged on
    // whatever that battery gives.
    if (s.isolBusVolts < kLowBatteryVolts && in.isolBattSwPos == 0) s.isolBusVolts = in.stbyBattVolts;
    s.isolStatus = s.isolBusVolts > kBusGoVolts ? "go" : "nogo";

    // Tests the batteries and not the buses: three batteries at 17.5 V set noPower although the DC
    // bus is above its 17 V limit.
    if (in.stbyBattVolts < kLowBatteryVolts && in.isolBattVolts < kLowBatteryVolts &&
        in.mainBattVolts < kLowBatteryVolts) {
        s.stbyACLamp = "off";
        s.stbyDCLamp = "off";
        result.noPower = true;
    }
}

// Without DC no inverter can run, so both buses go to 0; normInvStatus and the lamp then keep
// their previous values.
void acBuses(PowerState& s, const PowerInputs& in) {
    if (!equalsIgnoreCase(s.dcStatus, "go")) {
        s.ascsBusAcVolts = s.fansBusAcVolts = 0.0;
        return;
    }
    if (in.fansInvGo && in.ascsInvGo) {
        s.normInvStatus = "go";
        s.fansBusAcVolts = kFansInverterVolts;
        s.ascsBusAcVolts = kAscsInverterVolts;
        s.stbyACLamp = "off";
        return;
    }

    s.normInvStatus = "nogo";
    // A working main inverter feeds its own bus; a failed one's bus is dead unless the standby
    // inverter takes it over below.
    s.ascsBusAcVolts = in.ascsInvGo ? kAscsInverterVolts : 0.0;
    s.fansBusAcVolts = in.fansInvGo ? kFansInverterVolts : 0.0;
    if (!in.stbyInvGo) {
        s.stbyACLamp = "on";
        return;
    }
    // Reached only with a working standby inverter and at least one failed main inverter. Any
    // position not listed connects the standby inverter to nothing.
    switch (in.stbyInvertSwPos) {
    case 1:  // AUTO: the standby inverter serves the fans bus first
        s.stbyACLamp = "on";
        // If both main inverters have failed, the fans bus gets 115 V and the ASCS bus stays at 0.
        // The else branch therefore means that only the ASCS inverter failed.
        if (!in.fansInvGo) {
            s.fansBusAcVolts = kStbyInverterVolts;
        } else {
            s.ascsBusAcVolts = kStbyInverterVolts;
        }
        break;
    case 2:  // FANS ONLY
        if (!in.fansInvGo) s.fansBusAcVolts = kStbyInverterVolts;
        break;
    case 0:  // EMER AC: the ASCS bus only
        if (!in.ascsInvGo) s.ascsBusAcVolts = kStbyInverterVolts;
        break;
    default:
        break;
    }
}

// Called only while the DC bus is "go". With the default PowerInputs the sum is 621.1 W.
double dcLoads(const PowerInputs& in, PowerRunResult& result) {
    double watts = 0.0;
    // The flag is set together with the watts, so a measurement whose fuse is off is not marked
    // and later has nothing to give back.
    if (in.bloodPressureRunning && fuseIn(in.bloodPressFusePos)) {
        watts += 14.8;
        result.bloodPressureLoad = true;
    }
    if (fuseIn(in.envrContrlFusePos)) watts += 232.3;
    if (fuseIn(in.programrFusePos)) watts += 147.0;
    if (in.transmitSwPos == 2) watts += in.uhfSelSwPos == 0 ? 17.0 : 30.0;
    if (in.transmitSwPos == 0) watts += 28.0;
    if (in.vorPwrSwPos == 1) watts += 30.0;
    if (in.cabinLitesSwPos == 0) watts += 25.0;
    if (in.photoLitesSwPos == 0) watts += 35.0;
    if (in.hiTlmSwPos != 1 && in.telemetryGo) watts += 81.3;
    // The beacon has no off state here: any position but 1 still draws 8 W.
    watts += in.beaconSwPos == 1 ? 16.2 : 8.0;
    if (fuseIn(in.comdRcvrAFusePos)) watts += 24.3;
    return watts;
}

// Runs with DC lost too, because it must also move the ASCS status to "nogoPower". The default
// inputs give 150.1 + 30 + 15 = 195.1 VA.
double acLoads(PowerState& s, const PowerInputs& in) {
    double voltAmps = 0.0;
    if (s.ascsBusAcVolts > kAcGoVolts && in.electPwrSwPos == 1) {
        // A failed ASCS ("nogo") stays failed; only the loss of power is undone.
        if (equalsIgnoreCase(s.ascsStatus, "nogoPower")) s.ascsStatus = "go";
        voltAmps += 150.1;
    } else if (!equalsIgnoreCase(s.ascsStatus, "nogo")) {
        s.ascsStatus = "nogoPower";
    }
    // The environmental control fuse cuts both fans, besides its own 232.3 W in dcLoads; the suit
    // fan fuse cuts just the suit fan.
    if (s.fansBusAcVolts > kAcGoVolts && fuseIn(in.envrContrlFusePos)) {
        if (fuseIn(in.suitFanFusePos)) voltAmps += 30.0;
        if (in.cabinFanSwPos == 1) voltAmps += 15.0;
    }
    return voltAmps;
}

}  // namespace

// The order is fixed: acBuses reads the DC status and acLoads reads the AC bus voltages of this
// same run.
PowerRunResult computePower(PowerState& s, const PowerInputs& in) {
    PowerRunResult result;
    dcBuses(s, in, result);
    acBuses(s, in);
    if (equalsIgnoreCase(s.dcStatus, "go")) result.dcWatts = dcLoads(in, result);
    result.acVoltAmps = acLoads(s, in);

    // Divides by fixed voltages, not by those on the buses. The default inputs give 195.1 / 120 +
    // 621.1 / 24, about 27.5 A.
    s.dcAmps = result.acVoltAmps / 120.0 + result.dcWatts / 24.0;
    s.electricalHeatInput = (result.dcWatts + result.acVoltAmps) * kHeatPerWatt;
    // The comparisons are strict, so a repeated extreme keeps the time at which it was first
    // reached.
    if (in.currTime > 0) {
        if (s.dcAmps < s.dcAmpsLo) {
            s.dcAmpsLo = s.dcAmps;
            s.dcAmpsLoTime = in.currTime;
        }
        if (s.dcAmps > s.dcAmpsHi) {
            s.dcAmpsHi = s.dcAmps;
            s.dcAmpsHiTime = in.currTime;
        }
    }
    return result;
}

void initVariables() { bloodPressureLoadCounted = false; }

bool countsMeasurementLoad() { return powerMethods::bloodPressureLoadCounted; }

// Runs the model once per ended measurement: powerUpdate finds the timer at or below 0, does not
// count the load and so clears the flag tested here.
void followMeasurement() {
    if (!powerMethods::bloodPressureLoadCounted) return;
    const double timer = links.bloodTimer ? links.bloodTimer() : 0.0;
    if (timer <= 0.0) globals::powerUpdate();
}

// Points at the shared value itself, not at a copy, so a caller that keeps the pointer reads later
// changes too.
const double* dcVoltmeterSource(int32 dcVoltsSwPos) noexcept {
    switch (dcVoltsSwPos) {
        case 0: return &globals::dcBusVolts;
        case 1: return &globals::stbyBusVolts;
        case 2:
        case 3:
        case 4:
        case 5: return &globals::mainBattVolts;
        case 6: return &globals::stbyBattVolts;
        case 7: return &globals::isolBattVolts;
        default: return nullptr;
    }
}

const double& acVoltmeterSource(int32 acVoltsSwPos) noexcept {
    return acVoltsSwPos == 1 ? globals::fansBusAcVolts : globals::ascsBusAcVolts;
}

void voltmeterUpdate() {
    const zenora::ElectricalPanelState& panel = zenora::electricalPanel;
    if (const double* dc = dcVoltmeterSource(panel.dcVoltsSwPos)) globals::dcVolts = *dc;
    globals::acVolts = acVoltmeterSource(panel.acVoltsSwPos);
}

}  // namespace powerMethods

namespace globals {

// Works on local copies, so the model sees one consistent set of values. A new PowerInputs field
// must be filled here, or it silently stays at its default.
void powerUpdate() {
    using namespace powerMethods;
    using zenora::attitudePanel;
    using zenora::communicationsPanel;
    using zenora::electricalPanel;

    PowerInputs in;
    in.mainBattVolts = mainBattVolts;
    in.stbyBattVolts = stbyBattVolts;
    in.isolBattVolts = isolBattVolts;
    in.ascsInvGo = zenora::equalsIgnoreCase(ascsInvStatus, "go");
    in.fansInvGo = zenora::equalsIgnoreCase(fansInvStatus, "go");
    in.stbyInvGo = zenora::equalsIgnoreCase(stbyInvStatus, "go");
    in.difficult = zenora::equalsIgnoreCase(difficulty, "Difficult");
    in.ammeterSwPos = electricalPanel.ammeterSwPos;
    in.stbyBattSwPos = electricalPanel.stbyBattSwPos;
    in.isolBattSwPos = electricalPanel.isolBattSwPos;
    in.stbyInvertSwPos = electricalPanel.stbyInvertSwPos;
    in.electPwrSwPos = electricalPanel.electPwrSwPos;
    // The link is tested first because calling an empty std::function throws.
    in.bloodPressureRunning = links.bloodTimer && links.bloodTimer() > 0.0;
    in.bloodPressFusePos = communicationsPanel.bloodPressFusePos;
    in.envrContrlFusePos = communicationsPanel.envrContrlFusePos;
    in.programrFusePos = communicationsPanel.programrFusePos;
    in.transmitSwPos = communicationsPanel.transmitSwPos;
    in.uhfSelSwPos = communicationsPanel.uhfSelSwPos;
    in.vorPwrSwPos = communicationsPanel.vorPwrSwPos;
    in.cabinLitesSwPos = attitudePanel.cabinLitesSwPos;
    in.photoLitesSwPos = attitudePanel.photoLitesSwPos;
    in.hiTlmSwPos = attitudePanel.hiTlmSwPos;
    in.telemetryGo = zenora::equalsIgnoreCase(telemetryStatus, "go");
    in.beaconSwPos = communicationsPanel.beaconSwPos;
    in.comdRcvrAFusePos = zenora::fusePanel.comdRcvrAFusePos;
    in.suitFanFusePos = communicationsPanel.suitFanFusePos;
    in.cabinFanSwPos = zenora::environmentalPanel.cabinFanSwPos;
    in.currTime = currTime;

    // Filled from the shared state because computePower leaves some fields untouched in some
    // cases. A field added to PowerState has to be copied here and again after the run.
    PowerState s;
    s.dcBusVolts = dcBusVolts;
    s.stbyBusVolts = stbyBusVolts;
    s.isolBusVolts = isolBusVolts;
    s.dcStatus = dcStatus;
    s.isolStatus = isolStatus;
    s.normInvStatus = normInvStatus;
    s.ascsBusAcVolts = ascsBusAcVolts;
    s.fansBusAcVolts = fansBusAcVolts;
    s.ascsStatus = ascsStatus;
    s.dcAmps = dcAmps;
    s.dcAmpsHi = dcAmpsHi;
    s.dcAmpsLo = dcAmpsLo;
    s.dcAmpsHiTime = dcAmpsHiTime;
    s.dcAmpsLoTime = dcAmpsLoTime;
    s.electricalHeatInput = electricalHeatInput;
    s.stbyDCLamp = electricalPanel.stbyDCStatus;
    s.stbyACLamp = electricalPanel.stbyACStatus;

    const PowerRunResult result = computePower(s, in);
    powerMethods::bloodPressureLoadCounted = result.bloodPressureLoad;

    // Written back before the meters and links run, since these read the shared values and not the
    // local copy.
    dcBusVolts = s.dcBusVolts;
    stbyBusVolts = s.stbyBusVolts;
    isolBusVolts = s.isolBusVolts;
    dcStatus = s.dcStatus;
    isolStatus = s.isolStatus;
    normInvStatus = s.normInvStatus;
    ascsBusAcVolts = s.ascsBusAcVolts;
    fansBusAcVolts = s.fansBusAcVolts;
    ascsStatus = s.ascsStatus;
    dcAmps = s.dcAmps;
    dcAmpsHi = s.dcAmpsHi;
    dcAmpsLo = s.dcAmpsLo;
    dcAmpsHiTime = s.dcAmpsHiTime;
    dcAmpsLoTime = s.dcAmpsLoTime;
    electricalHeatInput = s.electricalHeatInput;
    electricalPanel.stbyDCStatus = s.stbyDCLamp;
    electricalPanel.stbyACStatus = s.stbyACLamp;
    // The meters read the buses just computed, also while no loop step runs.
    voltmeterUpdate();

    // This depends on the present battery levels, not on a change: endMission is called again on
    // each run that finds them all low.
    if (result.noPower && links.endMission) links.endMission(globals::EndReason::noPower);

    if (links.updateAllIndicators) links.updateAllIndicators();
    if (links.commStatusUpdate) links.commStatusUpdate();
    if (links.programmerStatusUpdate) links.programmerStatusUpdate();
    ecsMethods::fansPowerUpdate();

    // The alarm tone follows the DC power; the pending alarm requests stay as they are.
    if (alarmCnt != 0) {
        const bool dcGo = zenora::equalsIgnoreCase(dcStatus, "go");
        platform::SoundService& sound = platform::sound();
        // The isPlaying checks keep a tone that already sounds from being started again at every
        // run. enableSndFx blocks only the start, not the stop.
        if (!dcGo && sound.isPlaying("alarmSnd")) {
            sound.stop("alarmSnd");
        } else if (dcGo && !sound.isPlaying("alarmSnd") && enableSndFx) {
            sound.loop("alarmSnd");
        }
    }
}

}  // namespace globals
