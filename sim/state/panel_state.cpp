/*
 * Holds the live state object of each panel and describes its members in constexpr tables, so that
 * resets, lookup by name and the lists for saved missions need no code per member. A table row
 * joins a member's name, group and saving rule to a pointer to that member. panelFields returns
 * the table for a panel type, and bind ties a row to the live object, giving a PanelProperty that
 * points at the real value. A new member needs a table row; a new panel also needs a panelFields
 * specialisation, an entry in livePanels and a place in both section orders.
 */
#include "sim/state/panel_state.hpp"

#include <array>
#include <tuple>
#include <type_traits>

namespace zenora {

// These globals are the panels themselves, read and written directly by other code. The values
// they are constructed with are also the ones the reset functions return to.
AttitudePanelState attitudePanel;
AttitudeInstrumentsPanelState attitudeInstrumentsPanel;
Seq1PanelState seq1Panel;
Seq2PanelState seq2Panel;
FusePanelState fusePanel;
// Not a panel: it has no table and no entry in livePanels. The reset functions that concern it
// clear it by hand, and no PanelProperty leads to it.
FuseOffMemory fuseOffMemory;
ElectricalPanelState electricalPanel;
CommunicationsPanelState communicationsPanel;
EpiClockPanelState epiClockPanel;
WarningLightsPanelState warningLightsPanel;
EnvironmentalPanelState environmentalPanel;

namespace {

// The name of a table row is the member's own identifier, so a row can never name one member
// and point at another. `saving` is one of PanelSaving's names; a saved mission writes the
// row under the member's name, or under `attribute` for the rows it spells in other letter case.
#define ZENORA_SWITCH(State, member, saving) \
    PanelField<State> { #member, PanelPropertyGroup::switchPosition, PanelSaving::saving, #member, &State::member }
// Takes no saving argument, so a row written this way is always saved. The name stays the member's
// own and just the attribute differs: hiTlmSwPos keeps that name as a property but is saved as
// "hiTLMSwPos".
#define ZENORA_SWITCH_SAVED_AS(State, member, attribute) \
    PanelField<State> { #member, PanelPropertyGroup::switchPosition, PanelSaving::saved, attribute, &State::member }
// Differs from ZENORA_SWITCH in the group alone, which puts the row in the indicator section of a
// saved mission and makes resetPanelIndicators restore it.
#define ZENORA_INDICATOR(State, member, saving) \
    PanelField<State> { #member, PanelPropertyGroup::indicator, PanelSaving::saving, #member, &State::member }

// An indicator row comes first here, yet it does not appear among the saved switches, because each
// section filters the table by group. What shows in a section is the order of rows within one
// group. to_array takes the length from the rows, so there is no count to keep up to date.
constexpr auto attitudePanelTable = std::to_array({
    ZENORA_INDICATOR(AttitudePanelState, rescueIndStatus, saved),
    ZENORA_SWITCH(AttitudePanelState, ascsModeSelSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, ascsGyroSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, rateCmdSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, photoLitesSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, cabinLitesSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, retroDelaySwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, decomprSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, repressSwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, beaconDeploySwPos, saved),
    ZENORA_SWITCH(AttitudePanelState, rescueSwPos, saved),
    ZENORA_SWITCH_SAVED_AS(AttitudePanelState, hiTlmSwPos, "hiTLMSwPos"),
});

// rateGaugeScale counts as an indicator, so resetPanelSwitches leaves it alone and
// resetPanelIndicators restores it.
constexpr auto attitudeInstrumentsPanelTable = std::to_array({
    ZENORA_SWITCH(AttitudeInstrumentsPanelState, timeZeroSwPos, saved),
    ZENORA_INDICATOR(AttitudeInstrumentsPanelState, rateGaugeScale, saved),
});

// The row order is also the order in which these members are listed for a saved mission, so moving
// a row within its group moves its attribute there.
constexpr auto seq1PanelTable = std::to_array({
    ZENORA_SWITCH(Seq1PanelState, launchContrlSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, squibSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, autoRetroJettSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, sepCapsuleSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, jettTowerSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, retroSeqSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, retroAttSwPos, saved),
    ZENORA_SWITCH(Seq1PanelState, fireRetroSwPos, saved),
    ZENORA_INDICATOR(Seq1PanelState, jettTowerIndStatus, saved),
    ZENORA_INDICATOR(Seq1PanelState, sepCapsuleIndStatus, saved),
    ZENORA_INDICATOR(Seq1PanelState, retroSeqIndStatus, saved),
    ZENORA_INDICATOR(Seq1PanelState, retroAttIndStatus, saved),
    ZENORA_INDICATOR(Seq1PanelState, fireRetroIndStatus, saved),
    ZENORA_INDICATOR(Seq1PanelState, abortIndStatus, saved),
});

// retroJettSwPos is marked savedLate, so in a saved mission it comes after the ordinary switch
// rows of every panel and not straight after landingBagSwPos.
constexpr auto seq2PanelTable = std::to_array({
    ZENORA_SWITCH(Seq2PanelState, manualSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, pitchSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, yawSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, rollSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, rateIndSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, liteTestSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, ascs05GSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, retractScopeSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, snorkelSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, drogueSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, mainSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, reserveSwPos, saved),
    ZENORA_SWITCH(Seq2PanelState, landingBagSwPos, saved),
    // Pressed in flight like the other push buttons, so carried too.
    ZENORA_SWITCH(Seq2PanelState, retroJettSwPos, savedLate),
    ZENORA_INDICATOR(Seq2PanelState, jettRetroIndStatus, saved),
    ZENORA_INDICATOR(Seq2PanelState, retractScopeIndStatus, saved),
    ZENORA_INDICATOR(Seq2PanelState, o5GIndStatus, saved),
    ZENORA_INDICATOR(Seq2PanelState, mainIndStatus, saved),
    ZENORA_INDICATOR(Seq2PanelState, landingBagIndStatus, saved),
});

// Fuses use the switch position group, so resetPanelSwitches restores them and they are saved in
// the switch section. This table has no indicator rows and adds nothing to the other section.
constexpr auto fusePanelTable = std::to_array({
    ZENORA_SWITCH(FusePanelState, antSwitchFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerCapSepContlFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerEscapeRcktFusePos, saved),
    ZENORA_SWITCH(FusePanelState, towerSepContlFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerTowerSepFusePos, saved),
    // Moved in flight like the other fuses, so carried too.
    ZENORA_SWITCH(FusePanelState, emerTowerJettFusePos, savedLate),
    ZENORA_SWITCH(FusePanelState, emerPosgrdFusePos, saved),
    ZENORA_SWITCH(FusePanelState, no1RetroRcktFusePos, saved),
    ZENORA_SWITCH(FusePanelState, no2RetroRcktFusePos, saved),
    ZENORA_SWITCH(FusePanelState, no3RetroRcktFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerRetroSeqFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerRetroJettFusePos, saved),
    ZENORA_SWITCH_SAVED_AS(FusePanelState, ascs05gFusePos, "ascs05GFusePos"),
    ZENORA_SWITCH_SAVED_AS(FusePanelState, emer05gFusePos, "emer05GFusePos"),
    ZENORA_SWITCH(FusePanelState, emerDrogueDeployFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerMainDeployFusePos, saved),
    ZENORA_SWITCH(FusePanelState, reserveDeployFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerLandBagFusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerRescueAidsFusePos, saved),
    ZENORA_SWITCH(FusePanelState, comdRcvrAFusePos, saved),
    ZENORA_SWITCH(FusePanelState, tlmHiFreqFusePos, saved),
    ZENORA_SWITCH(FusePanelState, spare1FusePos, saved),
    ZENORA_SWITCH(FusePanelState, spare2FusePos, saved),
    ZENORA_SWITCH(FusePanelState, emerReserveDeployFusePos, savedLate),
});

// The two status rows are indicators, so they are saved and reset apart from the switches above
// them.
constexpr auto electricalPanelTable = std::to_array({
    ZENORA_SWITCH(ElectricalPanelState, acVoltsSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, audioBusSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, stbyBattSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, isolBattSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, electPwrSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, stbyInvertSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, ammeterSwPos, saved),
    ZENORA_SWITCH(ElectricalPanelState, dcVoltsSwPos, saved),
    ZENORA_INDICATOR(ElectricalPanelState, stbyDCStatus, saved),
    ZENORA_INDICATOR(ElectricalPanelState, stbyACStatus, saved),
});

// The fuses mounted on this panel are rows here and not in fusePanelTable, matching the state
// object that holds them.
constexpr auto communicationsPanelTable = std::to_array({
    ZENORA_SWITCH(CommunicationsPanelState, suitFanFusePos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, envrContrlFusePos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, retroAttFusePos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, retroManFusePos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, programrFusePos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, bloodPressFusePos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, vorPwrSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, transmitSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, beaconSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, uhfSelSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, uhfDfSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, hfVolSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, uhfVolSwPos, saved),
    ZENORA_SWITCH(CommunicationsPanelState, cmdVolSwPos, saved),
});

// The unsaved rows at the end still take part in lookup by name, in allPanelProperties and in the
// indicator reset; savedInOrder is what passes over them.
constexpr auto epiClockPanelTable = std::to_array({
    ZENORA_SWITCH(EpiClockPanelState, retroHandleSwPos, saved),
    ZENORA_SWITCH_SAVED_AS(EpiClockPanelState, epiOrbitSwPos, "EPIorbitSwPos"),
    ZENORA_SWITCH_SAVED_AS(EpiClockPanelState, epiWindSwPos, "EPIwindSwPos"),
    ZENORA_SWITCH_SAVED_AS(EpiClockPanelState, epiTimeSwPos, "EPItimeSwPos"),
    ZENORA_SWITCH_SAVED_AS(EpiClockPanelState, epiPolarSwPos, "EPIpolarSwPos"),
    ZENORA_SWITCH_SAVED_AS(EpiClockPanelState, epiIncSwPos, "EPIincSwPos"),
    ZENORA_INDICATOR(EpiClockPanelState, retroTimeInd, saved),
    ZENORA_INDICATOR(EpiClockPanelState, epiMovPos, saved),
    ZENORA_INDICATOR(EpiClockPanelState, epiInc, saved),
    // Lit in flight like the other lights, so carried too.
    ZENORA_INDICATOR(EpiClockPanelState, fiveMinIndStatus, savedLate),
    // Written afresh from the mission clocks.
    ZENORA_INDICATOR(EpiClockPanelState, timeFromLaunchInd, unsaved),
    ZENORA_INDICATOR(EpiClockPanelState, timeToRetroInd, unsaved),
});

// The first eight switches each have a matching status row. emergO2, suitTemp, cabinTemp and
// warnLights have a position but no indicator.
constexpr auto warningLightsPanelTable = std::to_array({
    ZENORA_SWITCH(WarningLightsPanelState, cabinPressSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, o2QuanSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, o2EmerSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, excessSuitH2oSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, excessCabinH2oSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, fuelQuanSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, retroWarnSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, retroResetSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, emergO2SwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, suitTempSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, cabinTempSwPos, saved),
    ZENORA_SWITCH(WarningLightsPanelState, warnLightsSwPos, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, cabinPressStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, o2QuanStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, o2EmerStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, excessSuitH2oStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, excessCabinH2oStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, fuelQuanStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, retroWarnStatus, saved),
    ZENORA_INDICATOR(WarningLightsPanelState, retroResetStatus, saved),
});

// Has switch rows alone. The indicator order still names this panel, because savedInOrder requires
// every order to be complete.
constexpr auto environmentalPanelTable = std::to_array({
    ZENORA_SWITCH(EnvironmentalPanelState, o2FlowSwPos, saved),
    ZENORA_SWITCH(EnvironmentalPanelState, suitFanSwPos, saved),
    ZENORA_SWITCH(EnvironmentalPanelState, cabinFanSwPos, saved),
});

#undef ZENORA_SWITCH
#undef ZENORA_SWITCH_SAVED_AS
#undef ZENORA_INDICATOR

// A live instance with its name, in the order the panels are listed everywhere.
template <class State>
struct LivePanel {
    std::string_view name;
    // Refers to the global object without owning it, so copies of a LivePanel still lead to the
    // same state.
    State* instance;
};

// A tuple is used because each panel has its own type. The order here decides the order of
// allPanelProperties and which panel findPanelProperty tries first; the two saved sections have
// orders of their own.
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

// Calls fn once per panel, from left to right, through a fold over the comma operator. The
// argument has a different type each time, so fn has to be generic, and it arrives by value, so
// changes must go through its instance pointer.
template <class Fn>
void forEachLivePanel(Fn&& fn) {
    std::apply([&](auto... panel) { (fn(panel), ...); }, livePanels());
}

// An empty type that carries an order of panels in its template arguments. savedInOrder reads the
// order from the type and does not use the object.
template <class... States>
struct PanelOrder {};

// The panel order of a saved mission's two sections; each names every panel once.
using SwitchSectionOrder =
    PanelOrder<AttitudeInstrumentsPanelState, FusePanelState, AttitudePanelState, Seq1PanelState, Seq2PanelState,
               ElectricalPanelState, CommunicationsPanelState, WarningLightsPanelState, EpiClockPanelState,
               EnvironmentalPanelState>;
using IndicatorSectionOrder =
    PanelOrder<AttitudePanelState, Seq1PanelState, Seq2PanelState, WarningLightsPanelState, ElectricalPanelState,
               EpiClockPanelState, AttitudeInstrumentsPanelState, FusePanelState, CommunicationsPanelState,
               EnvironmentalPanelState>;

// Copies the members of one group from a default-constructed state.
// GCC 12 at -O2 reports false array-bounds and uninitialised warnings for the string copies
// through member pointers here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <class State>
void restoreGroup(State& state, PanelPropertyGroup group) {
    // The reset values come from the state type's own defaults, so the tables need not repeat
    // them. A member without a table row is not restored by this function.
    const State defaults{};
    for (const PanelField<State>& field : panelFields<State>()) {
        if (field.group != group) continue;
        // A row can point at members of different types, held in a variant. The visit recovers the
        // actual type, so the copy from `defaults` is an ordinary typed assignment.
        std::visit([&](auto member) { state.*member = defaults.*member; }, field.member);
    }
}
#pragma GCC diagnostic pop

// The result points into the live global, so writing through its value changes the panel at once.
// The globals exist for the whole run and resets assign to them in place, so the pointer stays
// usable after a reset.
template <class State>
PanelProperty bind(const LivePanel<State>& panel, const PanelField<State>& field) {
    PanelProperty property{panel.name, field.name, field.group, field.saving, field.attribute, {}};
    // The value was left empty above, because the pointer's type depends on the member and is
    // known just inside the visit.
    std::visit([&](auto member) { property.value = &(panel.instance->*member); }, field.member);
    return property;
}

// Lists the rows of one section in the panel order given by the first argument's type, with the
// savedLate rows held back for the end.
template <class... States>
std::vector<PanelProperty> savedInOrder(PanelOrder<States...>, PanelPropertyGroup section) {
    // Stops the build when a section order has more or fewer panels than livePanels. It compares
    // the numbers alone, so each order must still name every panel once: one named twice in place
    // of another would pass.
    static_assert(sizeof...(States) == std::tuple_size_v<decltype(livePanels())>, "a panel is missing");
    std::vector<PanelProperty> saved;
    // Shared by all panels of the section, so that late rows follow the ordinary rows of the whole
    // section and not just those of their own panel.
    std::vector<PanelProperty> late;
    auto take = [&](auto panel) {
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        for (const PanelField<State>& field : panelFields<State>()) {
            // A row of the other group is passed over. Of the rest, an unsaved row matches neither
            // test below and is dropped.
            if (field.group != section) continue;
            if (field.saving == PanelSaving::saved) saved.push_back(bind(panel, field));
            if (field.saving == PanelSaving::savedLate) late.push_back(bind(panel, field));
        }
    };
    // The fold below visits the panels in the order of States, whatever their order in the tuple.
    // std::get finds a panel by type, which works because each panel type occurs once in the
    // tuple.
    const auto panels = livePanels();
    (take(std::get<LivePanel<States>>(panels)), ...);
    // For the switch section the end of the list is emerTowerJettFusePos,
    // emerReserveDeployFusePos, retroJettSwPos, since the fuse panel comes before seq2 in
    // SwitchSectionOrder. The indicator section ends with fiveMinIndStatus.
    saved.insert(saved.end(), late.begin(), late.end());
    return saved;
}

}  // namespace

// This and the specialisations that follow connect a state type to its table, which is how the
// generic code above finds the rows. The span refers to a table with static storage, so it may be
// kept.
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

// Goes by group, so the indicators keep their present values.
void resetPanelSwitches() {
    forEachLivePanel([](auto panel) { restoreGroup(*panel.instance, PanelPropertyGroup::switchPosition); });
    // Has no table row, so the group reset above does not reach it. It is cleared together with
    // the fuse positions.
    fuseOffMemory = {};
}

// Restores the unsaved clock readings timeFromLaunchInd and timeToRetroInd as well, because the
// group decides here and not the saving rule. fuseOffMemory is left alone.
void resetPanelIndicators() {
    forEachLivePanel([](auto panel) { restoreGroup(*panel.instance, PanelPropertyGroup::indicator); });
}

// Replaces each state object whole, so even a member without a table row returns to its default,
// which the two group resets do not do. The objects keep their addresses, so existing
// PanelProperty pointers still lead to them.
void resetAllPanels() {
    forEachLivePanel([](auto panel) {
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        *panel.instance = State{};
    });
    fuseOffMemory = {};
}

// Gives an empty result when no panel's table has the name. A property that is found points at the
// live value and is not a copy.
std::optional<PanelProperty> findPanelProperty(std::string_view name) {
    std::optional<PanelProperty> found;
    forEachLivePanel([&](auto panel) {
        // The walk over the panels cannot be stopped early, so after a match the remaining calls
        // return at once. Without this test a later panel with the same name would replace the
        // first match.
        if (found) return;
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        if (const PanelField<State>* field = findPanelField<State>(name)) found = bind(panel, *field);
    });
    return found;
}

// Includes the unsaved rows and leaves the savedLate ones at their place in the table, so
// retroJettSwPos directly follows landingBagSwPos here. Use savedPanelProperties for the order of
// a saved mission.
std::vector<PanelProperty> allPanelProperties() {
    std::vector<PanelProperty> properties;
    forEachLivePanel([&](auto panel) {
        using State = std::remove_pointer_t<decltype(panel.instance)>;
        for (const PanelField<State>& field : panelFields<State>()) properties.push_back(bind(panel, field));
    });
    return properties;
}

// The two orders are different types, so the choice is made between two calls that return the same
// kind of list. The switch section begins with timeZeroSwPos and the indicator section with
// rescueIndStatus.
std::vector<PanelProperty> savedPanelProperties(PanelPropertyGroup section) {
    return section == PanelPropertyGroup::switchPosition ? savedInOrder(SwitchSectionOrder{}, section)
                                                         : savedInOrder(IndicatorSectionOrder{}, section);
}

}  // namespace zenora
