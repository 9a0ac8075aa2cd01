#include "sim/state/panel_state.hpp"

#include <array>
#include <tuple>
#include <type_traits>

namespace zenora {

AttitudePanelState attitudePanel;
AttitudeInstrumentsPanelState attitudeInstrumentsPanel;
Seq1PanelState seq1Panel;
Seq2PanelState seq2Panel;
FusePanelState fusePanel;
FuseOffMemory fuseOffMemory;
ElectricalPanelState electricalPanel;
CommunicationsPanelState communicationsPanel;
EpiClockPanelState epiClockPanel;
WarningLightsPanelState warningLightsPanel;
EnvironmentalPanelState environmentalPanel;

namespace {

// The name of a table row is the member's own identifier, so a row can never name one member
// and point at another.
#define ZENORA_SWITCH(State, member) \
    PanelField<State> { #member, PanelPropertyGroup::switchPosition, &State::member }
#define ZENORA_INDICATOR(State, member) \
    PanelField<State> { #member, PanelPropertyGroup::indicator, &State::member }

constexpr auto attitudePanelTable = std::to_array({
    ZENORA_SWITCH(AttitudePanelState, ascsModeSelSwPos),
    ZENORA_SWITCH(AttitudePanelState, ascsGyroSwPos),
    ZENORA_SWITCH(AttitudePanelState, rateCmdSwPos),
    ZENORA_SWITCH(AttitudePanelState, beaconDeploySwPos),
    ZENORA_SWITCH(AttitudePanelState, repressSwPos),
    ZENORA_SWITCH(AttitudePanelState, decomprSwPos),
    ZENORA_SWITCH(AttitudePanelState, photoLitesSwPos),
    ZENORA_SWITCH(AttitudePanelState, hiTlmSwPos),
    ZENORA_SWITCH(AttitudePanelState, cabinLitesSwPos),
    ZENORA_SWITCH(AttitudePanelState, rescueSwPos),
    ZENORA_SWITCH(AttitudePanelState, retroDelaySwPos),
    ZENORA_INDICATOR(AttitudePanelState, rescueIndStatus),
});

constexpr auto attitudeInstrumentsPanelTable = std::to_array({
    ZENORA_INDICATOR(AttitudeInstrumentsPanelState, rateGaugeScale),
    ZENORA_SWITCH(AttitudeInstrumentsPanelState, timeZeroSwPos),
});

constexpr auto seq1PanelTable = std::to_array({
    ZENORA_SWITCH(Seq1PanelState, squibSwPos),
    ZENORA_SWITCH(Seq1PanelState, autoRetroJettSwPos),
    ZENORA_SWITCH(Seq1PanelState, sepCapsuleSwPos),
    ZENORA_SWITCH(Seq1PanelState, jettTowerSwPos),
    ZENORA_SWITCH(Seq1PanelState, retroAttSwPos),
    ZENORA_SWITCH(Seq1PanelState, launchContrlSwPos),
    ZENORA_INDICATOR(Seq1PanelState, jettTowerIndStatus),
    ZENORA_INDICATOR(Seq1PanelState, sepCapsuleIndStatus),
    ZENORA_INDICATOR(Seq1PanelState, retroSeqIndStatus),
    ZENORA_INDICATOR(Seq1PanelState, retroAttIndStatus),
    ZENORA_INDICATOR(Seq1PanelState, fireRetroIndStatus),
    ZENORA_SWITCH(Seq1PanelState, retroSeqSwPos),
    ZENORA_SWITCH(Seq1PanelState, fireRetroSwPos),
    ZENORA_INDICATOR(Seq1PanelState, abortIndStatus),
});

constexpr auto seq2PanelTable = std::to_array({
    ZENORA_SWITCH(Seq2PanelState, landingBagSwPos),
    ZENORA_SWITCH(Seq2PanelState, rateIndSwPos),
    ZENORA_SWITCH(Seq2PanelState, manualSwPos),
    ZENORA_SWITCH(Seq2PanelState, snorkelSwPos),
    ZENORA_SWITCH(Seq2PanelState, mainSwPos),
    ZENORA_SWITCH(Seq2PanelState, reserveSwPos),
    ZENORA_SWITCH(Seq2PanelState, drogueSwPos),
    ZENORA_INDICATOR(Seq2PanelState, jettRetroIndStatus),
    ZENORA_INDICATOR(Seq2PanelState, o5GIndStatus),
    ZENORA_INDICATOR(Seq2PanelState, mainIndStatus),
    ZENORA_INDICATOR(Seq2PanelState, landingBagIndStatus),
    ZENORA_SWITCH(Seq2PanelState, ascs05GSwPos),
    ZENORA_SWITCH(Seq2PanelState, liteTestSwPos),
    ZENORA_SWITCH(Seq2PanelState, pitchSwPos),
    ZENORA_SWITCH(Seq2PanelState, yawSwPos),
    ZENORA_SWITCH(Seq2PanelState, rollSwPos),
    ZENORA_SWITCH(Seq2PanelState, retroJettSwPos),
    ZENORA_INDICATOR(Seq2PanelState, retractScopeIndStatus),
    ZENORA_SWITCH(Seq2PanelState, retractScopeSwPos),
});

constexpr auto fusePanelTable = std::to_array({
    ZENORA_SWITCH(FusePanelState, antSwitchFusePos),
    ZENORA_SWITCH(FusePanelState, emerCapSepContlFusePos),
    ZENORA_SWITCH(FusePanelState, emerEscapeRcktFusePos),
    ZENORA_SWITCH(FusePanelState, towerSepContlFusePos),
    ZENORA_SWITCH(FusePanelState, emerTowerSepFusePos),
    ZENORA_SWITCH(FusePanelState, emerTowerJettFusePos),
    ZENORA_SWITCH(FusePanelState, emerPosgrdFusePos),
    ZENORA_SWITCH(FusePanelState, no1RetroRcktFusePos),
    ZENORA_SWITCH(FusePanelState, no2RetroRcktFusePos),
    ZENORA_SWITCH(FusePanelState, no3RetroRcktFusePos),
    ZENORA_SWITCH(FusePanelState, emerRetroSeqFusePos),
    ZENORA_SWITCH(FusePanelState, emerRetroJettFusePos),
    ZENORA_SWITCH(FusePanelState, ascs05gFusePos),
    ZENORA_SWITCH(FusePanelState, emer05gFusePos),
    ZENORA_SWITCH(FusePanelState, emerDrogueDeployFusePos),
    ZENORA_SWITCH(FusePanelState, emerMainDeployFusePos),
    ZENORA_SWITCH(FusePanelState, reserveDeployFusePos),
    ZENORA_SWITCH(FusePanelState, emerLandBagFusePos),
    ZENORA_SWITCH(FusePanelState, emerRescueAidsFusePos),
    ZENORA_SWITCH(FusePanelState, comdRcvrAFusePos),
    ZENORA_SWITCH(FusePanelState, tlmHiFreqFusePos),
    ZENORA_SWITCH(FusePanelState, spare1FusePos),
    ZENORA_SWITCH(FusePanelState, spare2FusePos),
    ZENORA_SWITCH(FusePanelState, emerReserveDeployFusePos),
});

constexpr auto electricalPanelTable = std::to_array({
    ZENORA_SWITCH(ElectricalPanelState, ammeterSwPos),
    ZENORA_SWITCH(ElectricalPanelState, acVoltsSwPos),
    ZENORA_SWITCH(ElectricalPanelState, audioBusSwPos),
    ZENORA_SWITCH(ElectricalPanelState, stbyBattSwPos),
    ZENORA_SWITCH(ElectricalPanelState, isolBattSwPos),
    ZENORA_SWITCH(ElectricalPanelState, electPwrSwPos),
    ZENORA_SWITCH(ElectricalPanelState, stbyInvertSwPos),
    ZENORA_SWITCH(ElectricalPanelState, dcVoltsSwPos),
    ZENORA_INDICATOR(ElectricalPanelState, stbyDCStatus),
    ZENORA_INDICATOR(ElectricalPanelState, stbyACStatus),
});

constexpr auto communicationsPanelTable = std::to_array({
    ZENORA_SWITCH(CommunicationsPanelState, suitFanFusePos),
    ZENORA_SWITCH(CommunicationsPanelState, envrContrlFusePos),
    ZENORA_SWITCH(CommunicationsPanelState, retroAttFusePos),
    ZENORA_SWITCH(CommunicationsPanelState, retroManFusePos),
    ZENORA_SWITCH(CommunicationsPanelState, programrFusePos),
    ZENORA_SWITCH(CommunicationsPanelState, bloodPressFusePos),
    ZENORA_SWITCH(CommunicationsPanelState, vorPwrSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, transmitSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, beaconSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, uhfSelSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, uhfDfSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, hfVolSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, cmdVolSwPos),
    ZENORA_SWITCH(CommunicationsPanelState, uhfVolSwPos),
});

constexpr auto epiClockPanelTable = std::to_array({
    ZENORA_SWITCH(EpiClockPanelState, retroHandleSwPos),
    ZENORA_SWITCH(EpiClockPanelState, epiWindSwPos),
    ZENORA_SWITCH(EpiClockPanelState, epiOrbitSwPos),
    ZENORA_SWITCH(EpiClockPanelState, epiPolarSwPos),
    ZENORA_SWITCH(EpiClockPanelState, epiIncSwPos),
    ZENORA_SWITCH(EpiClockPanelState, epiTimeSwPos),
    ZENORA_INDICATOR(EpiClockPanelState, epiInc),
    ZENORA_INDICATOR(EpiClockPanelState, epiMovPos),
    ZENORA_INDICATOR(EpiClockPanelState, fiveMinIndStatus),
    ZENORA_INDICATOR(EpiClockPanelState, timeFromLaunchInd),
    ZENORA_INDICATOR(EpiClockPanelState, timeToRetroInd),
    ZENORA_INDICATOR(EpiClockPanelState, retroTimeInd),
});

constexpr auto warningLightsPanelTable = std::to_array({
    ZENORA_SWITCH(WarningLightsPanelState, warnLightsSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, suitTempSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, cabinTempSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, emergO2SwPos),
    ZENORA_SWITCH(WarningLightsPanelState, retroWarnSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, retroResetSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, fuelQuanSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, excessCabinH2oSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, excessSuitH2oSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, cabinPressSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, o2QuanSwPos),
    ZENORA_SWITCH(WarningLightsPanelState, o2EmerSwPos),
    ZENORA_INDICATOR(WarningLightsPanelState, cabinPressStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, o2QuanStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, o2EmerStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, excessCabinH2oStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, excessSuitH2oStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, fuelQuanStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, retroWarnStatus),
    ZENORA_INDICATOR(WarningLightsPanelState, retroResetStatus),
});

constexpr auto environmentalPanelTable = std::to_array({
    ZENORA_SWITCH(EnvironmentalPanelState, o2FlowSwPos),
    ZENORA_SWITCH(EnvironmentalPanelState, suitFanSwPos),
    ZENORA_SWITCH(EnvironmentalPanelState, cabinFanSwPos),
});

#undef ZENORA_SWITCH
#undef ZENORA_INDICATOR

// A live instance with its name, in the order the panels are listed everywhere.
template <class State>
struct LivePanel {
    std::string_view name;
    State* instance;
};

auto livePanels() {
    return std::make_tuple(LivePanel<AttitudePanelState>{"attitudePanel", &attitudePanel},
                           LivePanel<AttitudeInstrumentsPanelState>{"attitudeInstrumentsPanel",
                                                                    &attitudeInstrumentsPanel},
                           LivePanel<Seq1PanelState>{"seq1Panel", &seq1Panel},
                           LivePanel<Seq2PanelState>{"seq2Panel", &seq2Panel},
                           LivePanel<FusePanelState>{"fusePanel", &fusePanel},
                           LivePanel<ElectricalPanelState>{"electricalPanel", &electricalPanel},
                           LivePanel<CommunicationsPanelState>{"communicationsPanel", &communicationsPanel},
                           LivePanel<EpiClockPanelState>{"epiClockPanel", &epiClockPanel},
                           LivePanel<WarningLightsPanelState>{"warningLightsPanel", &warningLightsPanel},
                           LivePanel<EnvironmentalPanelState>{"environmentalPanel", &environmentalPanel});
}

template <class Fn>
void forEachLivePanel(Fn&& fn) {
    std::apply([&](auto... panel) { (fn(panel), ...); }, livePanels());
}

// Copies the members of one group from a default-constructed state.
// GCC 12 at -O2 reports false array-bounds and uninitialised warnings for the string copies
// through member pointers here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <class State>
void restoreGroup(State& state, PanelPropertyGroup group) {
    const State defaults{};
    for (const PanelField<State>& field : panelFields<State>()) {
        if (field.group != group) continue;
        std::visit([&](auto member) { state.*member = defaults.*member; }, field.member);
    }
}
#pragma GCC diagnostic pop

template <class State>
PanelProperty bind(const LivePanel<State>& panel, const PanelField<State>& field) {
    PanelProperty property{panel.name, field.name, field.group, {}};
    std::visit([&](auto member) { property.value = &(panel.instance->*member); }, field.member);
    return property;
}

}  // namespace

template <>
std::span<const PanelField<AttitudePanelState>> panelFields<AttitudePanelState>() {
    return attitudePanelTable;
}
template <>
std::span<const PanelField<AttitudeInstrumentsPanelState>> panelFields<AttitudeInstrumentsPanelState>() {
    return attitudeInstrumentsPanelTable;
}
template <>
std::span<const PanelField<Seq1PanelState>> panelFields<Seq1PanelState>() {
    return seq1PanelTable;
}
template <>
std::span<const PanelField<Seq2PanelState>> panelFields<Seq2PanelState>() {
    return seq2PanelTable;
}
template <>
std::span<const PanelField<FusePanelState>> panelFields<FusePanelState>() {
    return fusePanelTable;
}
template <>
std::span<const PanelField<ElectricalPanelState>> panelFields<ElectricalPanelState>() {
    return electricalPanelTable;
}
template <>
std::span<const PanelField<CommunicationsPanelState>> panelFields<CommunicationsPanelState>() {
    return communicationsPanelTable;
}
template <>
std::span<const PanelField<EpiClockPanelState>> panelFields<EpiClockPanelState>() {
    return epiClockPanelTable;
}
template <>
std::span<const PanelField<WarningLightsPanelState>> panelFields<WarningLightsPanelState>() {
    return warningLightsPanelTable;
}
template <>
std::span<const PanelField<EnvironmentalPanelState>> panelFields<EnvironmentalPanelState>() {
    return environmentalPanelTable;
}

void resetPanelSwitches() {
    forEachLivePanel([](auto panel) { restoreGroup(*panel.instance, PanelPropertyGroup::switchPosition); });
    fuseOffMemory = {};
}

void resetPanelIndicators() {
    forEachLivePanel([](auto panel) { restoreGroup(*panel.instance, PanelPropertyGroup::indicator); });
}

void resetAllPanels() {
    forEachLivePanel([](auto panel) {
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        *panel.instance = State{};
    });
    fuseOffMemory = {};
}

std::optional<PanelProperty> findPanelProperty(std::string_view name) {
    std::optional<PanelProperty> found;
    forEachLivePanel([&](auto panel) {
        if (found) return;
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        if (const PanelField<State>* field = findPanelField<State>(name)) found = bind(panel, *field);
    });
    return found;
}

std::vector<PanelProperty> allPanelProperties() {
    std::vector<PanelProperty> properties;
    forEachLivePanel([&](auto panel) {
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        for (const PanelField<State>& field : panelFields<State>()) properties.push_back(bind(panel, field));
    });
    return properties;
}

}  // namespace zenora
