/*
 * Holds the panel state structs against the tables that describe them, so that a member, its start
 * value, its reset group and its saved name cannot drift apart unnoticed. Typed tests compare each
 * struct's table with its members and defaults; later tests go by name through the list of all
 * properties, where a property carries a pointer into a live global. Helpers first change the
 * fields, so that a reset has something to undo. The live globals are shared by all tests, so the
 * fixtures reset them.
 */
#include "sim/state/panel_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/text.hpp"

namespace {

using namespace zenora;

// ---- helpers ----------------------------------------------------------------------------

// Number of members of an aggregate, found by how many initializers it accepts.
struct AnyMember {
    // Converts to whatever type a member needs. It has no body because it is used only inside a
    // requires expression, which is never evaluated.
    template <class T>
    operator T() const;
};

// Tries one more initializer at each level and stops at the first number the aggregate refuses.
// For a struct of two members, one and two initializers compile and three do not, so the third
// level returns 2.
template <class T, class... Members>
constexpr std::size_t memberCount() {
    // The requires expression turns an initialization that does not compile into false, where it
    // would otherwise be a build error.
    if constexpr (requires { T{std::declval<Members>()..., AnyMember{}}; }) {
        return memberCount<T, Members..., AnyMember>();
    } else {
        return sizeof...(Members);
    }
}

// Gives every member of a state a value different from its default.
template <class State>
void changeEveryField(State& state) {
    // Walks the table, not the struct, so a member without a row stays unchanged;
    // TableNamesEveryMemberOnce is what rules that case out.
    for (const PanelField<State>& field : panelFields<State>()) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(state.*member)>;
                // Decided at compile time, because the lambda is instantiated for each member type
                // and adding a number to a string, or text to a number, must not be compiled.
                if constexpr (std::is_same_v<Value, std::string>) {
                    state.*member += "-changed";
                } else {
                    // Adding to the current value moves any default away from itself, 1 to 8 or
                    // 2.5 to 9.5, which a fixed value could not promise.
                    state.*member += 7;
                }
            },
            field.member);
    }
}

template <class State>
bool fieldEqualsDefault(const State& state, const PanelField<State>& field) {
    // One default instance per type, built once.
    static const State defaults{};
    // The variant holds a pointer to member, so the same pointer picks the matching field out of
    // both objects whatever its type.
    return std::visit([&](auto member) { return state.*member == defaults.*member; }, field.member);
}

// The live instance of each state type.
template <class State> State& live();
// live takes no arguments, so each specialization is tied to its state by the return type. The
// primary template has no body: a state type without a line here fails to link.
template <> AttitudePanelState& live() { return attitudePanel; }
template <> AttitudeInstrumentsPanelState& live() { return attitudeInstrumentsPanel; }
template <> Seq1PanelState& live() { return seq1Panel; }
template <> Seq2PanelState& live() { return seq2Panel; }
template <> FusePanelState& live() { return fusePanel; }
template <> ElectricalPanelState& live() { return electricalPanel; }
template <> CommunicationsPanelState& live() { return communicationsPanel; }
template <> EpiClockPanelState& live() { return epiClockPanel; }
template <> WarningLightsPanelState& live() { return warningLightsPanel; }
template <> EnvironmentalPanelState& live() { return environmentalPanel; }

// Changes all the panels, not just the one under test, because the resets work on all of them. A
// new panel needs a line here as well as in live and PanelStates.
void changeEveryPanel() {
    changeEveryField(attitudePanel);
    changeEveryField(attitudeInstrumentsPanel);
    changeEveryField(seq1Panel);
    changeEveryField(seq2Panel);
    changeEveryField(fusePanel);
    changeEveryField(electricalPanel);
    changeEveryField(communicationsPanel);
    changeEveryField(epiClockPanel);
    changeEveryField(warningLightsPanel);
    changeEveryField(environmentalPanel);
}

// ---- every member is in its table once; reset equals default ------------------------------

template <class State>
class PanelStateTest : public ::testing::Test {
protected:
    // Resets before as well as after, so a typed test does not depend on what an earlier test of
    // another suite left in the globals.
    void SetUp() override { resetAllPanels(); }
    void TearDown() override { resetAllPanels(); }
};

using PanelStates = ::testing::Types<AttitudePanelState, AttitudeInstrumentsPanelState, Seq1PanelState,
                                     Seq2PanelState, FusePanelState, ElectricalPanelState,
                                     CommunicationsPanelState, EpiClockPanelState, WarningLightsPanelState,
                                     EnvironmentalPanelState>;
// Each TYPED_TEST below runs once per type in the list; a state missing from it is not checked by
// them.
TYPED_TEST_SUITE(PanelStateTest, PanelStates);

// An equal count together with no repeated member means that each member has exactly one row;
// neither check is enough alone, since a doubled row could hide a missing one.
TYPED_TEST(PanelStateTest, TableNamesEveryMemberOnce) {
    using State = TypeParam;
    const auto fields = panelFields<State>();
    EXPECT_EQ(fields.size(), memberCount<State>());

    std::vector<typename PanelField<State>::Member> members;
    std::set<std::string> lowerNames;
    for (const PanelField<State>& field : fields) {
        // A linear search, because pointers to members can be compared for equality but have no
        // order for a set to use.
        EXPECT_TRUE(std::find(members.begin(), members.end(), field.member) == members.end())
            << field.name << " points at a member another row already names";
        members.push_back(field.member);
        // Compared in lower case because lookup ignores case: two names differing only in case
        // would be one name to it.
        EXPECT_TRUE(lowerNames.insert(asciiLower(field.name)).second) << field.name;
        // Compares addresses, so the lookup must return the very row of the table. This relies on
        // panelFields giving access to one shared table and not a fresh copy per call.
        EXPECT_EQ(findPanelField<State>(field.name), &field) << field.name;
        EXPECT_EQ(findPanelField<State>(asciiLower(field.name)), &field) << field.name;
    }
}

TYPED_TEST(PanelStateTest, ResetRestoresEveryFieldToItsDefault) {
    using State = TypeParam;
    State& state = live<State>();
    // The rest proves nothing unless the state starts at its defaults, hence ASSERT.
    ASSERT_EQ(state, State{});

    changeEveryPanel();
    // Checks field by field that the change took hold; a field still at its default would let a
    // reset that skips it pass.
    for (const PanelField<State>& field : panelFields<State>()) {
        EXPECT_FALSE(fieldEqualsDefault(state, field)) << field.name << " was not changed";
    }
    EXPECT_NE(state, State{});

    resetAllPanels();
    EXPECT_EQ(state, State{});
}

// Shows that the two partial resets divide the fields between them: the first restores exactly the
// switch positions, and after the second nothing differs from the default, so no field belongs to
// neither.
TYPED_TEST(PanelStateTest, SwitchAndIndicatorResetsTogetherRestoreEverything) {
    using State = TypeParam;
    State& state = live<State>();
    changeEveryPanel();

    resetPanelSwitches();
    for (const PanelField<State>& field : panelFields<State>()) {
        const bool isSwitch = field.group == PanelPropertyGroup::switchPosition;
        // Comparing the two booleans catches both errors: a switch the reset missed, and another
        // field it restored though it should not.
        EXPECT_EQ(fieldEqualsDefault(state, field), isSwitch)
            << field.name << ": only the switch reset may touch it, and it must";
    }

    resetPanelIndicators();
    EXPECT_EQ(state, State{});
}

// ---- start values after a reset ---------------------------------------------------------

using Expected = std::variant<std::int32_t, double, std::string>;

struct StartValue {
    std::string_view name;
    // The literal's type selects the alternative: epiWindSwPos needs 0.0 because it is a double,
    // epiOrbitSwPos needs 0 because it is an integer.
    Expected value;
};

// The power-off starting state of the panels: every switch at its start position and every
// light off. Properties the panels had no start value for before (push-button counts, the
// light-test request, the EPI knobs and values) start at 0.
const StartValue startValues[] = {
    // fusePanel: every fuse OFF
    {"antSwitchFusePos", 1}, {"emerCapSepContlFusePos", 1}, {"emerEscapeRcktFusePos", 1},
    {"towerSepContlFusePos", 1}, {"emerTowerSepFusePos", 1}, {"emerTowerJettFusePos", 1},
    {"emerPosgrdFusePos", 1}, {"no1RetroRcktFusePos", 1}, {"no2RetroRcktFusePos", 1},
    {"no3RetroRcktFusePos", 1}, {"emerRetroSeqFusePos", 1}, {"emerRetroJettFusePos", 1},
    {"ascs05gFusePos", 1}, {"emer05gFusePos", 1}, {"emerDrogueDeployFusePos", 1},
    {"emerMainDeployFusePos", 1}, {"reserveDeployFusePos", 1}, {"emerReserveDeployFusePos", 1},
    {"emerLandBagFusePos", 1}, {"emerRescueAidsFusePos", 1}, {"comdRcvrAFusePos", 1},
    {"tlmHiFreqFusePos", 1}, {"spare1FusePos", 1}, {"spare2FusePos", 1},
    // attitudePanel
    {"ascsModeSelSwPos", 0}, {"ascsGyroSwPos", 0}, {"rateCmdSwPos", 0}, {"beaconDeploySwPos", 0},
    {"repressSwPos", 0}, {"decomprSwPos", 0}, {"photoLitesSwPos", 1}, {"hiTlmSwPos", 1},
    {"cabinLitesSwPos", 1}, {"rescueSwPos", 0}, {"retroDelaySwPos", 0},
    {"rescueIndStatus", std::string("off")},
    // attitudeInstrumentsPanel
    {"rateGaugeScale", 2.5}, {"timeZeroSwPos", 0},
    // seq1Panel
    {"squibSwPos", 1}, {"autoRetroJettSwPos", 1}, {"sepCapsuleSwPos", 0}, {"jettTowerSwPos", 0},
    {"retroAttSwPos", 0}, {"launchContrlSwPos", 1}, {"retroSeqSwPos", 0}, {"fireRetroSwPos", 0},
    {"jettTowerIndStatus", std::string("off")}, {"sepCapsuleIndStatus", std::string("off")},
    {"retroSeqIndStatus", std::string("off")}, {"retroAttIndStatus", std::string("off")},
    {"fireRetroIndStatus", std::string("off")}, {"abortIndStatus", std::string("off")},
    // seq2Panel
    {"landingBagSwPos", 1}, {"rateIndSwPos", 0}, {"manualSwPos", 0}, {"snorkelSwPos", 0},
    {"mainSwPos", 0}, {"reserveSwPos", 0}, {"drogueSwPos", 0}, {"ascs05GSwPos", 0},
    {"pitchSwPos", 0}, {"yawSwPos", 0}, {"rollSwPos", 0}, {"retroJettSwPos", 0},
    {"retractScopeSwPos", 0}, {"liteTestSwPos", 0},
    {"jettRetroIndStatus", std::string("off")}, {"retractScopeIndStatus", std::string("off")},
    {"o5GIndStatus", std::string("off")}, {"mainIndStatus", std::string("off")},
    {"landingBagIndStatus", std::string("off")},
    // electricalPanel
    {"ammeterSwPos", 1}, {"acVoltsSwPos", 0}, {"audioBusSwPos", 1}, {"stbyBattSwPos", 1},
    {"isolBattSwPos", 1}, {"electPwrSwPos", 0}, {"stbyInvertSwPos", 1}, {"dcVoltsSwPos", 0},
    {"stbyDCStatus", std::string("off")}, {"stbyACStatus", std::string("off")},
    // communicationsPanel
    {"suitFanFusePos", 1}, {"envrContrlFusePos", 1}, {"retroAttFusePos", 1}, {"retroManFusePos", 1},
    {"programrFusePos", 1}, {"bloodPressFusePos", 1}, {"vorPwrSwPos", 0}, {"transmitSwPos", 1},
    {"beaconSwPos", 0}, {"uhfSelSwPos", 0}, {"uhfDfSwPos", 0}, {"hfVolSwPos", 0},
    {"cmdVolSwPos", 0}, {"uhfVolSwPos", 0},
    // warningLightsPanel
    {"warnLightsSwPos", 1}, {"suitTempSwPos", 5}, {"cabinTempSwPos", 5}, {"emergO2SwPos", 0},
    {"retroWarnSwPos", 1}, {"retroResetSwPos", 1}, {"fuelQuanSwPos", 1},
    {"excessCabinH2oSwPos", 1}, {"excessSuitH2oSwPos", 1}, {"cabinPressSwPos", 1},
    {"o2QuanSwPos", 1}, {"o2EmerSwPos", 1},
    {"cabinPressStatus", std::string("off")}, {"o2QuanStatus", std::string("off")},
    {"o2EmerStatus", std::string("off")}, {"excessSuitH2oStatus", std::string("off")},
    {"excessCabinH2oStatus", std::string("off")}, {"fuelQuanStatus", std::string("off")},
    {"retroWarnStatus", std::string("off")}, {"retroResetStatus", std::string("off")},
    // epiClockPanel
    {"retroHandleSwPos", 2}, {"epiIncSwPos", 2}, {"epiWindSwPos", 0.0}, {"epiOrbitSwPos", 0},
    {"epiPolarSwPos", 0}, {"epiTimeSwPos", 0}, {"epiInc", 0.0}, {"epiMovPos", 0.0},
    {"fiveMinIndStatus", std::string("off")}, {"timeFromLaunchInd", std::string("00:00:00")},
    {"timeToRetroInd", std::string("00:00:00")}, {"retroTimeInd", std::string("00:00:00")},
    // environmentalPanel
    {"o2FlowSwPos", 1}, {"suitFanSwPos", 2}, {"cabinFanSwPos", 0},
};

std::string describe(const Expected& value) {
    return std::visit(
        [](const auto& v) {
            // std::to_string has no overload for strings, so text takes its own branch, with
            // quotes to make its ends visible in a failure message.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return "\"" + v + "\"";
            } else {
                return std::to_string(v);
            }
        },
        value);
}

bool holds(const PanelProperty& property, const Expected& expected) {
    // Both variants list integer, real and text in the same order, so equal indexes mean equal
    // kinds. Checking first makes a wrong kind an ordinary mismatch; std::get below would throw on
    // it.
    if (property.value.index() != expected.index()) return false;
    switch (property.kind()) {
        case PanelValueKind::integer:
            return *std::get<std::int32_t*>(property.value) == std::get<std::int32_t>(expected);
        case PanelValueKind::real:
            // Exact comparison is enough here, as the start values are stored constants such as
            // 2.5 and not results of arithmetic.
            return *std::get<double*>(property.value) == std::get<double>(expected);
        case PanelValueKind::text:
            return equalsIgnoreCase(*std::get<std::string*>(property.value), std::get<std::string>(expected));
    }
    // Reached only if kind() returned something outside the three enumerators.
    return false;
}

// Resets only afterwards; the tests here set up their own starting point first.
class PanelStartValues : public ::testing::Test {
protected:
    void TearDown() override { resetAllPanels(); }
};

TEST_F(PanelStartValues, SwitchAndIndicatorResetsGiveTheStartTable) {
    // Without this the globals might already hold the start values, and a reset that does nothing
    // would pass.
    changeEveryPanel();
    resetPanelSwitches();
    resetPanelIndicators();

    std::set<std::string> checked;
    for (const StartValue& row : startValues) {
        const auto property = findPanelProperty(row.name);
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_TRUE(property) << row.name;
        EXPECT_TRUE(holds(*property, row.value)) << property->panel << "." << row.name << " should be "
                                                  << describe(row.value);
        // Records the property's own name, not the row's spelling, so two rows that differ only in
        // case are still found to be the same property.
        EXPECT_TRUE(checked.insert(std::string(property->name)).second) << row.name << " listed twice";
    }
    // The table covers every property of every panel.
    EXPECT_EQ(checked.size(), allPanelProperties().size());
}

TEST_F(PanelStartValues, LiveInstancesStartAtTheirDefaults) {
    // What the program sees before any reset has run.
    resetAllPanels();
    EXPECT_EQ(seq1Panel.squibSwPos, 1);
    EXPECT_EQ(communicationsPanel.transmitSwPos, 1);
    EXPECT_TRUE(equalsIgnoreCase(attitudePanel.rescueIndStatus, "off"));
    EXPECT_EQ(attitudeInstrumentsPanel.rateGaugeScale, 2.5);
}

TEST_F(PanelStartValues, ResetClearsWhatAMissionLeftBehind) {
    // A light test was requested, push buttons were pressed and the EPI knobs were turned:
    // none of it survives into the next mission.
    seq2Panel.liteTestSwPos = 1;
    seq1Panel.retroSeqSwPos = 3;
    seq1Panel.jettTowerIndStatus = "green";
    attitudeInstrumentsPanel.timeZeroSwPos = 2;
    attitudeInstrumentsPanel.rateGaugeScale = 1.0;
    epiClockPanel.epiOrbitSwPos = 7;
    epiClockPanel.epiWindSwPos = 3.0;
    epiClockPanel.epiMovPos = 12.5;
    epiClockPanel.retroTimeInd = "04:32:10";
    // Its start value is 5, so this also tells a return to the start value from a plain clearing
    // to zero.
    warningLightsPanel.suitTempSwPos = 11;

    // Both calls are needed: the values set above include switch positions as well as an
    // indicator, jettTowerIndStatus, and each call restores only its own group.
    resetPanelSwitches();
    resetPanelIndicators();

    EXPECT_EQ(seq2Panel.liteTestSwPos, 0);
    EXPECT_EQ(seq1Panel.retroSeqSwPos, 0);
    EXPECT_EQ(seq1Panel.jettTowerIndStatus, "off");
    EXPECT_EQ(attitudeInstrumentsPanel.timeZeroSwPos, 0);
    EXPECT_EQ(attitudeInstrumentsPanel.rateGaugeScale, 2.5);
    EXPECT_EQ(epiClockPanel.epiOrbitSwPos, 0);
    EXPECT_EQ(epiClockPanel.epiWindSwPos, 0.0);
    EXPECT_EQ(epiClockPanel.epiMovPos, 0.0);
    EXPECT_EQ(epiClockPanel.retroTimeInd, "00:00:00");
    EXPECT_EQ(warningLightsPanel.suitTempSwPos, 5);
}

// ---- names that a saved mission carries --------------------------------------------------
// Which properties a saved mission carries, and under which names, is declared in the panel
// tables; the file's layout itself is pinned by the mission-file tests' golden file.

// Properties of the panels that neither section carries. A property the tables leave out of
// the sections without being listed here fails: a new switch is saved unless it says why not.
const std::string_view notSaved[] = {"timeFromLaunchInd", "timeToRetroInd"};

class SavedNames : public ::testing::Test {
protected:
    // The lookup test writes through property pointers into the live panels, and this undoes it.
    void TearDown() override { resetAllPanels(); }
};

// A saved attribute name finds the property it was written from.
void expectResolves(const PanelProperty& saved, PanelPropertyGroup section, std::set<std::string>& seen) {
    const auto property = findPanelProperty(saved.attribute);
    // A failed ASSERT leaves only this helper, so the caller goes on with the next saved name.
    ASSERT_TRUE(property) << saved.attribute << " does not resolve";
    EXPECT_EQ(property->panel, saved.panel) << saved.attribute;
    EXPECT_EQ(property->name, saved.name) << saved.attribute;
    EXPECT_EQ(property->kind(), saved.kind()) << saved.attribute;
    EXPECT_EQ(property->group, section) << saved.attribute;
    EXPECT_NE(saved.saving, PanelSaving::unsaved) << saved.attribute;
    // An attribute may differ from the property name in letter case but in nothing else, since
    // lookup by attribute depends on that.
    EXPECT_TRUE(equalsIgnoreCase(property->name, saved.attribute)) << saved.attribute;
    // The caller passes one set for both sections, so a property carried by both is reported too.
    EXPECT_TRUE(seen.insert(asciiLower(property->name)).second) << saved.attribute << " resolves twice";
}

TEST_F(SavedNames, EverySavedNameResolvesToItsPanelAndKind) {
    std::set<std::string> seen;
    for (auto section : {PanelPropertyGroup::switchPosition, PanelPropertyGroup::indicator}) {
        // Starts afresh for each section, because each has its own group of late properties at its
        // end.
        bool late = false;
        for (const PanelProperty& saved : savedPanelProperties(section)) {
            expectResolves(saved, section, seen);
            // The late ones close their section, so a file written without them reads the same.
            late = late || saved.saving == PanelSaving::savedLate;
            EXPECT_EQ(saved.saving == PanelSaving::savedLate, late) << saved.attribute << " stands among the late";
        }
    }

    // Every property of the panels is either carried by a section or known not to be.
    for (const PanelProperty& property : allPanelProperties()) {
        const bool saved = seen.count(asciiLower(property.name)) == 1;
        const bool listedNotSaved = std::find(std::begin(notSaved), std::end(notSaved), property.name) !=
                                    std::end(notSaved);
        // Two booleans that must differ: a property is either carried by a section or listed in
        // notSaved, and both or neither is an error.
        EXPECT_NE(saved, listedNotSaved) << property.panel << "." << property.name;
        // The table's own mark has to agree with the list, so taking a property out of the saved
        // ones means changing both.
        EXPECT_EQ(property.saving == PanelSaving::unsaved, listedNotSaved) << property.panel << "." << property.name;
    }
}

// Lookup takes a name without a panel, so a name used by two panels would be ambiguous. The typed
// test above compares names only within one table.
TEST_F(SavedNames, NamesAreUniqueAcrossPanels) {
    std::set<std::string> names;
    for (const PanelProperty& property : allPanelProperties()) {
        EXPECT_TRUE(names.insert(asciiLower(property.name)).second) << property.panel << "." << property.name;
    }
}

TEST_F(SavedNames, LookupWritesTheLiveInstance) {
    // The property holds a pointer to the live field, so the write below shows up in seq1Panel
    // without a further call.
    auto squib = findPanelProperty("SQUIBSWPOS");
    ASSERT_TRUE(squib);
    *std::get<std::int32_t*>(squib->value) = 0;
    EXPECT_EQ(seq1Panel.squibSwPos, 0);

    auto wind = findPanelProperty("EPIwindSwPos");
    ASSERT_TRUE(wind);
    // Found by another spelling, the property still reports the name as its table spells it.
    EXPECT_EQ(wind->name, "epiWindSwPos");
    *std::get<double*>(wind->value) = 2.5;
    EXPECT_EQ(epiClockPanel.epiWindSwPos, 2.5);

    auto label = findPanelProperty("retroTimeInd");
    ASSERT_TRUE(label);
    *std::get<std::string*>(label->value) = "01:02:03";
    EXPECT_EQ(epiClockPanel.retroTimeInd, "01:02:03");

    // The other direction: the global is written directly and the change is read through the
    // property.
    seq2Panel.o5GIndStatus = "GREEN";
    auto light = findPanelProperty("o5gindstatus");
    ASSERT_TRUE(light);
    EXPECT_TRUE(equalsIgnoreCase(*std::get<std::string*>(light->value), "green"));
}

TEST_F(SavedNames, UnknownNamesDoNotResolve) {
    // The near misses "squibSwPo" and "squibSwPosX" show that the whole name must match, not just
    // its beginning.
    for (std::string_view name : {"", "alarmCnt", "squibSwPo", "squibSwPosX", "newLeft", "locTop", "Pos"}) {
        EXPECT_FALSE(findPanelProperty(name)) << name;
    }
}

}  // namespace
