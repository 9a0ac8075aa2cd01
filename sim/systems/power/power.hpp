#pragma once

// The capsule's electrical power: three batteries (main, standby, isolated), the main DC bus
// with its standby bus, the isolated (squib) bus, two main inverters (ASCS, fans) with a
// standby inverter, the ASCS and fans AC buses, the loads, the current drawn and the STBY DC
// and STBY AC lamps.
//
// The state is not stepped in time: batteries do not discharge. Every piece of code that
// changes a battery voltage, an inverter status, or a switch or fuse the model reads runs
// globals::powerUpdate() at once, and everyone else reads its outputs in `globals`.
//
// computePower is the model with explicit inputs; globals::powerUpdate runs it on the shared
// state and the panels and then runs the follow-ups.

#include <cstdint>
#include <functional>
#include <string>

#include "sim/state/state_words.hpp"
#include "sim/state/time_units.hpp"

namespace powerMethods {

using int32 = std::int32_t;

// Nominal AC bus voltages: each main inverter on its own bus, and the standby inverter.
inline constexpr double kAscsInverterVolts = 118.0;
inline constexpr double kFansInverterVolts = 125.0;
inline constexpr double kStbyInverterVolts = 115.0;

struct PowerInputs {
    double mainBattVolts = 24.0;
    double stbyBattVolts = 20.0;
    double isolBattVolts = 22.0;
    bool ascsInvGo = true;
    bool fansInvGo = true;
    bool stbyInvGo = true;
    bool difficult = false;  // difficulty "Difficult"

    // Electrical panel.
    int32 ammeterSwPos = 2;     // 1 disconnects the whole DC system
    int32 stbyBattSwPos = 1;    // 0 MAIN, 1 AUTO
    int32 isolBattSwPos = 1;    // 0 STBY, 1 NORM
    int32 stbyInvertSwPos = 1;  // 0 EMER AC, 1 AUTO, 2 FANS ONLY
    int32 electPwrSwPos = 1;    // 0 ASCS OFF, 1 NORM

    // Loads (fuses: 1 is OFF, any other position is in).
    bool bloodPressureRunning = false;  // a blood-pressure measurement is under way
    int32 bloodPressFusePos = 0;
    int32 envrContrlFusePos = 0;
    int32 programrFusePos = 0;
    int32 transmitSwPos = 2;  // 0 HF, 1 OFF, 2 UHF
    int32 uhfSelSwPos = 1;    // 0 low power, 1 high power
    int32 vorPwrSwPos = 1;    // voice relay, 1 on
    int32 cabinLitesSwPos = 0;  // 0 on
    int32 photoLitesSwPos = 0;  // 0 on
    int32 hiTlmSwPos = 0;       // high-power telemetry, 1 off
    bool telemetryGo = true;
    int32 beaconSwPos = 1;      // radar beacon, 1 continuous
    int32 comdRcvrAFusePos = 0;
    int32 suitFanFusePos = 0;
    int32 cabinFanSwPos = 1;    // 1 NORM

    int32 currTime = 0;  // mission s; the current extremes follow only above 0
};

// Outputs, and the few values that carry over from the previous run (the lamps in some switch
// positions, the inverter status while DC is lost, a failed ASCS, the current extremes).
struct PowerState {
    double dcBusVolts = 0.0;
    double stbyBusVolts = 0.0;
    double isolBusVolts = 0.0;
    std::string dcStatus = "go";
    std::string isolStatus = "go";
    std::string normInvStatus = "go";
    double ascsBusAcVolts = 0.0;
    double fansBusAcVolts = 0.0;
    std::string ascsStatus = "go";  // "go", "nogo" (failed), "nogoPower" (no power)
    double dcAmps = 0.0;
    double dcAmpsHi = 0.0, dcAmpsLo = 0.0;
    int32 dcAmpsHiTime = globals::kNotYet, dcAmpsLoTime = globals::kNotYet;  // not yet read
    double electricalHeatInput = 0.0;
    std::string stbyDCLamp = "off";  // STBY DC, "on"/"off"
    std::string stbyACLamp = "off";  // STBY AC, "on"/"off"
};

struct PowerRunResult {
    double dcWatts = 0.0;       // DC loads, W
    double acVoltAmps = 0.0;    // AC loads, VA
    bool noPower = false;       // all three batteries below 18 V: the mission ends
    bool bloodPressureLoad = false;  // the measurement's load was counted
};

// One run: recomputes `state` from the inputs.
PowerRunResult computePower(PowerState& state, const PowerInputs& in);

// Heat of the loads per watt (or volt-ampere), in the cabin model's heat units per second.
inline constexpr double kHeatPerWatt = 0.00094845165267;

// Calls into other parts of the program, installed at start-up by whoever builds it; one that
// is not installed is not called (or, for bloodTimer, reads as no measurement).
struct Links {
    std::function<void(globals::EndReason reason)> endMission;  // globals.endMission
    std::function<void()> updateAllIndicators;      // redraws every lamp of the panels
    std::function<void()> commStatusUpdate;         // radio link status from the equipment
    std::function<void()> programmerStatusUpdate;   // arms or disarms the programmer's events
    std::function<double()> bloodTimer;             // experimentMethods.bloodTimer, seconds left
};
inline Links links;

// The last power run counted the blood-pressure measurement's load; once the measurement is
// over the power is worked out again without it (followMeasurement).
inline bool bloodPressureLoadCounted = false;

// Every property above back to its start value. Run at program start and at every reset,
// beside globals::initVariables.
void initVariables();

// For the loop, once per sub-step after the astronaut's medical model: when the last power run
// counted a blood-pressure measurement that has since ended (its timer at or below 0, whatever
// ended it, a reading or the time running out without a station in range), runs powerUpdate so
// the measurement's load is given back. Otherwise does nothing.
void followMeasurement();

// True while the last power run counted the blood-pressure measurement's load.
bool countsMeasurementLoad();

// The electrical panel's voltmeters. The DC voltmeter shows what its selector picks: 0 the main
// DC bus, 1 the standby bus, 2 to 5 the main battery, 6 the standby battery, 7 the isolated
// battery, each a value of `globals`; nullptr for any other position (only another writer than
// the selector can store one), where the meter keeps its last reading. The AC voltmeter shows
// the fans bus with its switch at 1 and the ASCS bus at any other position.
const double* dcVoltmeterSource(int32 dcVoltsSwPos) noexcept;
const double& acVoltmeterSource(int32 acVoltsSwPos) noexcept;

// Sets globals::dcVolts and globals::acVolts from the panel's two selectors and the buses and
// batteries as they stand. The loop runs it every sub-step whether or not the panel is shown,
// so telemetry, the recorder and the reports read current readings; the panel only draws them.
// Every run of the power model ends with it, and the two selectors run it when turned, so the
// meters read the selected bus before Run, on hold and after the end as well.
void voltmeterUpdate();

}  // namespace powerMethods

namespace globals {

// Recomputes the whole electrical state from the batteries, inverters, switches and fuses, writes
// it to the shared state and the electrical panel's lamps, then, in this order: ends the mission
// with "No Power" when every battery is below 18 V, redraws all lamps, updates the radio link
// status and the programmer's events, sets the fans (ecsMethods::fansPowerUpdate) and makes the
// alarm tone follow the DC power. Synchronous; call it right after changing any of its inputs.
void powerUpdate();

}  // namespace globals
