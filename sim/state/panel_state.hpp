#pragma once

// The state of every panel window: switch, fuse, handle and knob positions (`...Pos`), light
// states (`...Status`) and the few other values a panel shows that are not computed afresh at
// each redraw. One plain struct per panel and one live instance named as the panel, so code
// reads `seq1Panel.squibSwPos`. The panel windows only draw these values and call the switch
// actions; the simulation, telemetry, reports and save/restore read and write them here.
//
// Every member has its start value as default member initializer: a default-constructed
// struct is the panel as it stands after program start and after every reset.
//
// Positions are int32: a toggle counts from the lever at the left (0) to the right; a fuse is
// 0 fuse 1, 1 OFF, 2 the alternate fuse; a ring pull or pull handle 0 in, 1 pulled; a push
// button holds its number of presses. Light states are the system's words, compared without
// regard to case (zenora::equalsIgnoreCase): telelights "off", "red", "green"; the ABORT light
// "off", "red"; warning and standby lights "off", "on". The light test's "test" is only ever
// drawn, never stored.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/text.hpp"

namespace zenora {

// Attitude control panel.
struct AttitudePanelState {
    std::int32_t ascsModeSelSwPos = 0;  // 0 NORM, 1 AUX DAMP, 2 FLY BY WIRE
    std::int32_t ascsGyroSwPos = 0;     // 0 GYRO NORM, 1 FREE, 2 GYRO CAGE
    std::int32_t rateCmdSwPos = 0;      // 0 AUTO, 1 RATE COMD
    std::int32_t beaconDeploySwPos = 0; // 0 off, 1 deploy
    std::int32_t repressSwPos = 0;      // cabin repress handle: 0 in, 1 pulled
    std::int32_t decomprSwPos = 0;      // cabin decompress handle: 0 in, 1 pulled
    std::int32_t photoLitesSwPos = 1;   // 0 ON, 1 OFF
    std::int32_t hiTlmSwPos = 1;        // high-power telemetry: 0 ON, 1 OFF
    std::int32_t cabinLitesSwPos = 1;   // 0 ON, 1 OFF
    std::int32_t rescueSwPos = 0;       // rescue aids: 0 AUTO, 1 MAN
    std::int32_t retroDelaySwPos = 0;   // 0 NORM (30 s), 1 INST
    std::string rescueIndStatus = "off";  // RESCUE AIDS light

    bool operator==(const AttitudePanelState&) const = default;
};

// Attitude instruments panel (dials and rate indicator; the TIME ZERO button).
struct AttitudeInstrumentsPanelState {
    // Multiplier of the rate indicator: 2.5 the normal scale, 1.0 the re-entry scale
    // (15 degrees per second across).
    double rateGaugeScale = 2.5;
    std::int32_t timeZeroSwPos = 0;  // TIME ZERO push button

    bool operator==(const AttitudeInstrumentsPanelState&) const = default;
};

// Sequence panel 1: launch to retrofire.
struct Seq1PanelState {
    std::int32_t squibSwPos = 1;          // squib bus: 0 ARM, 1 OFF
    std::int32_t autoRetroJettSwPos = 1;  // automatic retropack jettison: 0 ARM, 1 OFF
    std::int32_t sepCapsuleSwPos = 0;     // SEP CAPSULE ring
    std::int32_t jettTowerSwPos = 0;      // JETT TOWER ring
    std::int32_t retroAttSwPos = 0;       // retro attitude: 0 AUTO, 1 BYPASS
    std::int32_t launchContrlSwPos = 1;   // launch control: 0 READY, 1 not ready
    std::string jettTowerIndStatus = "off";
    std::string sepCapsuleIndStatus = "off";
    std::string retroSeqIndStatus = "off";
    std::string retroAttIndStatus = "off";
    std::string fireRetroIndStatus = "off";
    std::int32_t retroSeqSwPos = 0;   // RETRO SEQ push button
    std::int32_t fireRetroSwPos = 0;  // FIRE RETRO push button (presses with the squib bus armed)
    std::string abortIndStatus = "off";  // ABORT light: "off" or "red"

    bool operator==(const Seq1PanelState&) const = default;
};

// Sequence panel 2: retrofire to landing.
struct Seq2PanelState {
    std::int32_t landingBagSwPos = 1;  // 0 AUTO, 1 OFF, 2 MAN
    std::int32_t rateIndSwPos = 0;     // rate indicator scale: 0 AUTO, 1 MAN
    std::int32_t manualSwPos = 0;      // MANUAL handle: 0 in (RSCS), 1 pulled (MP)
    std::int32_t snorkelSwPos = 0;     // ring
    std::int32_t mainSwPos = 0;        // ring
    std::int32_t reserveSwPos = 0;     // ring
    std::int32_t drogueSwPos = 0;      // DROGUE push button
    std::string jettRetroIndStatus = "off";
    std::string o5GIndStatus = "off";  // .05 G light
    std::string mainIndStatus = "off";
    std::string landingBagIndStatus = "off";
    std::int32_t ascs05GSwPos = 0;  // .05 G push button (control `o5GSw`)
    std::int32_t liteTestSwPos = 0; // 0 no light test requested, 1 requested
    std::int32_t pitchSwPos = 0;    // axis handles: 0 in (axis on System A), 1 pulled
    std::int32_t yawSwPos = 0;
    std::int32_t rollSwPos = 0;
    std::int32_t retroJettSwPos = 0;  // JETT RETRO push button (control `jettRetroSw`)
    std::string retractScopeIndStatus = "off";
    std::int32_t retractScopeSwPos = 0;  // periscope retract: 0 AUTO, 1 MAN

    bool operator==(const Seq2PanelState&) const = default;
};

// Fuse panel: twenty-four three-position fuses, all OFF at the start.
struct FusePanelState {
    std::int32_t antSwitchFusePos = 1;
    std::int32_t emerCapSepContlFusePos = 1;
    std::int32_t emerEscapeRcktFusePos = 1;
    std::int32_t towerSepContlFusePos = 1;
    std::int32_t emerTowerSepFusePos = 1;
    std::int32_t emerTowerJettFusePos = 1;
    std::int32_t emerPosgrdFusePos = 1;
    std::int32_t no1RetroRcktFusePos = 1;
    std::int32_t no2RetroRcktFusePos = 1;
    std::int32_t no3RetroRcktFusePos = 1;
    std::int32_t emerRetroSeqFusePos = 1;
    std::int32_t emerRetroJettFusePos = 1;
    std::int32_t ascs05gFusePos = 1;
    std::int32_t emer05gFusePos = 1;
    std::int32_t emerDrogueDeployFusePos = 1;
    std::int32_t emerMainDeployFusePos = 1;
    std::int32_t reserveDeployFusePos = 1;
    std::int32_t emerLandBagFusePos = 1;
    std::int32_t emerRescueAidsFusePos = 1;
    std::int32_t comdRcvrAFusePos = 1;
    std::int32_t tlmHiFreqFusePos = 1;
    std::int32_t spare1FusePos = 1;
    std::int32_t spare2FusePos = 1;
    std::int32_t emerReserveDeployFusePos = 1;

    bool operator==(const FusePanelState&) const = default;
};

// What a fuse took away when the astronaut moved it to OFF, given back when it returns to normal
// (a fuse never leaves behind a failure of its own making). A saved mission carries it after the
// switches' positions; forgotten with the switches' start positions.
//
// Two rules, because position 2 means different things on the two panels. On the fuse panel 2 is
// the emergency fuse that repairs its function for good: a move to 2 forgets what OFF took away,
// and a move back to normal gives back what the last move to OFF replaced (retro sequence,
// telemetry). The communications panel's manual retrofire fuse repairs nothing: off its normal
// fuse it only decides the retrofire failure flag (OFF refuses retrofire, 2 allows it), and it
// acts on every click, moved or not. So it keeps the mission's flag across a stop at 2, and back
// at normal it gives the flag back only when its last click had left it at OFF and the flag is
// still the one it set (start-up may have put the fuse off, or a new mission written the flag).
struct FuseOffMemory {
    std::optional<bool> retroSeqFailure;
    std::optional<std::string> telemetryStatus;
    std::optional<bool> fireRetroFailure;  // the flag when a click took the manual retrofire fuse off normal
    std::int32_t retroManLastClick = -1;   // where the manual retrofire fuse's last click left it; -1 none

    bool operator==(const FuseOffMemory&) const = default;
};

// Electrical panel.
struct ElectricalPanelState {
    std::int32_t ammeterSwPos = 1;     // 0 BYPASS, 1 OFF, 2 ON
    std::int32_t acVoltsSwPos = 0;     // AC voltmeter source: 0 ASCS bus, 1 fans bus
    std::int32_t audioBusSwPos = 1;    // 0 EMERG, 1 NORM
    std::int32_t stbyBattSwPos = 1;    // 0 MAIN, 1 AUTO
    std::int32_t isolBattSwPos = 1;    // 0 STBY, 1 NORM
    std::int32_t electPwrSwPos = 0;    // ASCS power: 0 ASCS OFF, 1 NORM
    std::int32_t stbyInvertSwPos = 1;  // 0 EMER AC, 1 AUTO, 2 FANS ONLY
    std::int32_t dcVoltsSwPos = 0;     // DC voltmeter source, 0 to 7 (0 DC bus)
    std::string stbyDCStatus = "off";  // STBY DC light: "off" or "on"
    std::string stbyACStatus = "off";  // STBY AC light: "off" or "on"

    bool operator==(const ElectricalPanelState&) const = default;
};

// Communications panel.
struct CommunicationsPanelState {
    std::int32_t suitFanFusePos = 1;
    std::int32_t envrContrlFusePos = 1;
    std::int32_t retroAttFusePos = 1;
    std::int32_t retroManFusePos = 1;
    std::int32_t programrFusePos = 1;
    std::int32_t bloodPressFusePos = 1;
    std::int32_t vorPwrSwPos = 0;    // voice relay power: 0 OFF, 1 ON
    std::int32_t transmitSwPos = 1;  // 0 HF, 1 OFF, 2 UHF
    std::int32_t beaconSwPos = 0;    // radar beacon: 0 GRND COMD, 1 CONT
    std::int32_t uhfSelSwPos = 0;    // 0 LO PWR, 1 HI PWR
    std::int32_t uhfDfSwPos = 0;     // UHF direction finder: 0 NORM, 1 R/T
    std::int32_t hfVolSwPos = 0;     // thumbwheels 0 (loudest) to 10
    std::int32_t cmdVolSwPos = 0;
    std::int32_t uhfVolSwPos = 0;

    bool operator==(const CommunicationsPanelState&) const = default;
};

// Clock panel with the Earth path indicator (EPI).
struct EpiClockPanelState {
    std::int32_t retroHandleSwPos = 2;
    double epiWindSwPos = 0.0;         // wind knob, whole steps 0 to 11 (a restored file may hold a fraction)
    std::int32_t epiOrbitSwPos = 0;    // 0 to 11
    std::int32_t epiPolarSwPos = 0;    // 0 to 11
    std::int32_t epiIncSwPos = 2;      // 0 to 4
    std::int32_t epiTimeSwPos = 0;     // 0 to 12
    double epiInc = 0.0;               // kept through a save and restore only
    double epiMovPos = 0.0;            // kept through a save and restore only
    std::string fiveMinIndStatus = "off";  // five-minute light: "off" or "on"
    // Texts of the three time labels, "HH:MM:SS". After a reset the shell writes the
    // retrofire-time label from the retrofire time it keeps.
    std::string timeFromLaunchInd = "00:00:00";
    std::string timeToRetroInd = "00:00:00";
    std::string retroTimeInd = "00:00:00";

    bool operator==(const EpiClockPanelState&) const = default;
};

// Warning-lights panel.
struct WarningLightsPanelState {
    std::int32_t warnLightsSwPos = 1;  // 0 DIM, 1 BRIGHT
    std::int32_t suitTempSwPos = 5;    // knob 0 to 11, shown as position + 1
    std::int32_t cabinTempSwPos = 5;   // knob 0 to 11, shown as position + 1
    std::int32_t emergO2SwPos = 0;     // emergency oxygen handle: 0 NORM, 1 EMER
    // Alarm-tone switches beside the lights: 0 tone ON, 1 tone OFF.
    std::int32_t retroWarnSwPos = 1;
    std::int32_t retroResetSwPos = 1;
    std::int32_t fuelQuanSwPos = 1;
    std::int32_t excessCabinH2oSwPos = 1;
    std::int32_t excessSuitH2oSwPos = 1;
    std::int32_t cabinPressSwPos = 1;
    std::int32_t o2QuanSwPos = 1;
    std::int32_t o2EmerSwPos = 1;
    // Warning lights: "off" or "on".
    std::string cabinPressStatus = "off";
    std::string o2QuanStatus = "off";
    std::string o2EmerStatus = "off";
    std::string excessCabinH2oStatus = "off";
    std::string excessSuitH2oStatus = "off";
    std::string fuelQuanStatus = "off";
    std::string retroWarnStatus = "off";
    std::string retroResetStatus = "off";

    bool operator==(const WarningLightsPanelState&) const = default;
};

// Environmental control panel.
struct EnvironmentalPanelState {
    std::int32_t o2FlowSwPos = 1;    // 0 SEC, 1 PRI
    std::int32_t suitFanSwPos = 2;   // 0 NORM, 1 No1, 2 No2
    std::int32_t cabinFanSwPos = 0;  // 0 OFF, 1 NORM

    bool operator==(const EnvironmentalPanelState&) const = default;
};

// The live panels, for the life of the program.
extern AttitudePanelState attitudePanel;
extern AttitudeInstrumentsPanelState attitudeInstrumentsPanel;
extern Seq1PanelState seq1Panel;
extern Seq2PanelState seq2Panel;
extern FusePanelState fusePanel;
extern FuseOffMemory fuseOffMemory;
extern ElectricalPanelState electricalPanel;
extern CommunicationsPanelState communicationsPanel;
extern EpiClockPanelState epiClockPanel;
extern WarningLightsPanelState warningLightsPanel;
extern EnvironmentalPanelState environmentalPanel;

// Start values, at program start and at every reset, called in this order. Plain stores: no
// switch action runs and nothing is redrawn; the windows show the values at their next paint.
// Every switch, fuse, handle, push-button count and knob of every panel to its start position.
void resetPanelSwitches();
// Every light to "off", the rate indicator scale to 2.5, the clock labels to "00:00:00" and
// the two saved EPI values to 0.
void resetPanelIndicators();
// Both of the above: every panel equal to its default-constructed state.
void resetAllPanels();

// ---- Properties by name ----------------------------------------------------------------
// One table per panel declares each property once: its name, as the panel declares it
// ("squibSwPos", "ascs05gFusePos"), its member, which reset restores it and whether a saved
// mission carries it (under which attribute name). The name index, the two resets and the
// saved mission's two panel sections all come from these tables. Save/restore and the console
// telemetry reach properties by these names; lookups ignore letter case, so a saved file's
// "EPIwindSwPos" finds `epiWindSwPos`. Names are unique across all panels.

enum class PanelValueKind { integer, real, text };  // std::int32_t, double, std::string

// Which start-value routine restores the property; positions travel in a saved mission's
// switch section, the rest in its indicator section.
enum class PanelPropertyGroup { switchPosition, indicator };

// Whether a saved mission carries the property.
enum class PanelSaving {
    saved,      // written, and required when read: a file without it does not load
    savedLate,  // written after every `saved` one of its section; read when the file has it, so
                // a file written without it still loads and leaves the value as it was
    unsaved,    // never written: the program sets it afresh from other state
};

template <class State>
struct PanelField {
    using Member = std::variant<std::int32_t State::*, double State::*, std::string State::*>;

    std::string_view name;
    PanelPropertyGroup group;
    PanelSaving saving;
    std::string_view attribute;  // the saved mission's name for it: `name`, or a spelling in other letter case
    Member member;

    PanelValueKind kind() const noexcept { return static_cast<PanelValueKind>(member.index()); }
};

// The table of each panel; every member appears once. Rows stand in the order in which a saved
// mission writes them.
template <class State>
std::span<const PanelField<State>> panelFields();
template <> std::span<const PanelField<AttitudePanelState>> panelFields<AttitudePanelState>();
template <> std::span<const PanelField<AttitudeInstrumentsPanelState>> panelFields<AttitudeInstrumentsPanelState>();
template <> std::span<const PanelField<Seq1PanelState>> panelFields<Seq1PanelState>();
template <> std::span<const PanelField<Seq2PanelState>> panelFields<Seq2PanelState>();
template <> std::span<const PanelField<FusePanelState>> panelFields<FusePanelState>();
template <> std::span<const PanelField<ElectricalPanelState>> panelFields<ElectricalPanelState>();
template <> std::span<const PanelField<CommunicationsPanelState>> panelFields<CommunicationsPanelState>();
template <> std::span<const PanelField<EpiClockPanelState>> panelFields<EpiClockPanelState>();
template <> std::span<const PanelField<WarningLightsPanelState>> panelFields<WarningLightsPanelState>();
template <> std::span<const PanelField<EnvironmentalPanelState>> panelFields<EnvironmentalPanelState>();

// The field of one panel's table with that name, ignoring case; nullptr when it has none.
template <class State>
const PanelField<State>* findPanelField(std::string_view name) {
    for (const PanelField<State>& field : panelFields<State>()) {
        if (equalsIgnoreCase(field.name, name)) return &field;
    }
    return nullptr;
}

// One property of one live panel instance.
struct PanelProperty {
    std::string_view panel;  // the instance's name, "seq1Panel"
    std::string_view name;   // the property's name as declared, "squibSwPos"
    PanelPropertyGroup group;
    PanelSaving saving;
    std::string_view attribute;  // the saved mission's name for it
    std::variant<std::int32_t*, double*, std::string*> value;

    PanelValueKind kind() const noexcept { return static_cast<PanelValueKind>(value.index()); }
};

// The property of any live panel with that name, ignoring case; nullopt when no panel has it.
std::optional<PanelProperty> findPanelProperty(std::string_view name);
// Every property of every live panel, panel by panel in the order of the instances above.
std::vector<PanelProperty> allPanelProperties();
// The properties that one section of a saved mission carries, in the order it writes them:
// the `saved` ones panel by panel in the section's panel order, then the `savedLate` ones.
std::vector<PanelProperty> savedPanelProperties(PanelPropertyGroup section);

}  // namespace zenora
