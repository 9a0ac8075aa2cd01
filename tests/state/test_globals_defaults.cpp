/*
 * Compares the shared globals as text at three moments: at program start, after being changed on
 * purpose, and after a reset or the init routines. A table built from the property list gives each
 * global a way to be described and a way to be changed, so the tests can loop over names without
 * knowing types. The start values are captured before the first test runs, because the tests alter
 * the same globals. Properties a reset keeps are listed by name and judged by the opposite rule.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/numbers.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"

namespace {

// Every property as text, so program-start values, changed values and reset values compare
// alike whatever the property's type.
std::string describe(bool v) { return zenora::formatBool(v); }
std::string describe(std::int32_t v) { return zenora::formatInt(v); }
std::string describe(double v) { return zenora::formatDouble(v); }
std::string describe(const std::string& v) { return "\"" + v + "\""; }
// Pointers are described by presence alone; an address would differ between runs and between equal
// states.
template <typename T>
std::string describe(const std::unique_ptr<T>& p) { return p ? "object" : "none"; }
template <typename T>
std::string describe(const std::shared_ptr<T>& p) { return p ? "object" : "none"; }
// Both container overloads are declared ahead of describeList. For standard library types,
// argument-dependent lookup does not search this namespace, so a list nested in a list would
// otherwise find no overload.
template <typename T>
std::string describe(const std::vector<T>& v);
template <typename T, std::size_t N>
std::string describe(const std::array<T, N>& a);
template <typename T>
std::string describeList(const T& list) {
    // Each item is followed by a comma, so an empty list reads [] while a list holding one empty
    // string reads [\"\",]. The expected values further down rely on this form.
    std::string text = "[";
    for (const auto& item : list) text += describe(item) + ",";
    return text + "]";
}
template <typename T>
std::string describe(const std::vector<T>& v) { return describeList(v); }
template <typename T, std::size_t N>
std::string describe(const std::array<T, N>& a) { return describeList(a); }

// Changes a property to a value no init routine writes.
class ChangedTask final : public zenora::TimedTask {
public:
    // A changed slot just needs to hold some object, so the task does nothing when it runs.
    void update(double) override {}
};
void change(bool& v) { v = !v; }
void change(std::int32_t& v) { v += 7; }
void change(double& v) { v += 1.5; }
void change(std::string& v) { v += "changed"; }
template <typename Word>
void change(globals::WordProperty<Word>& v) {
    // Such a property takes words from a fixed list, so text cannot be appended to it. The last
    // word is used, or the first if the last is already held, which gives a different value as
    // long as the list has at least two words.
    const auto words = globals::wordsOf(Word{});
    v = v.is(words.back().word) ? words.front().word : words.back().word;
}
void change(std::unique_ptr<zenora::TimedTask>& p) { p = std::make_unique<ChangedTask>(); }
void change(std::shared_ptr<zenora::UiObject>& p) { p = std::make_shared<zenora::UiObject>(); }
void change(std::shared_ptr<MainLoopTimer>&) {}  // the loop is made by the loop's own code
template <typename T>
void change(std::vector<T>& v) {
    // The first item and the length both change: [0,] becomes [7,0,]. A reset that only shortens
    // the list, or only rewrites its items, is therefore noticed. An empty list just grows by one.
    if (!v.empty()) change(v[0]);
    v.emplace_back();
}
template <typename T, std::size_t N>
void change(std::array<T, N>& a) {
    // The length is fixed, so each item is changed; nested lists are handled by calling change
    // again on the item.
    for (auto& item : a) change(item);
}

// Hides the type of a global behind two calls. Both work on the live global, so a description
// always gives the value at the moment of the call.
struct Property {
    std::function<std::string()> describe;
    std::function<void()> change;
};

const std::map<std::string, Property>& properties() {
    // Built once, on first use, and then shared by all the tests. Being a map, it runs through the
    // names in alphabetical order.
    static const std::map<std::string, Property> all = [] {
        std::map<std::string, Property> table;
// The included list expands this macro once per property. The name serves both as the text key and
// as the global itself, so the two cannot drift apart. The lambdas capture nothing because globals
// have static storage.
#define GLOBALS_PROPERTY(name) \
    table[#name] = Property{[] { return describe(globals::name); }, [] { change(globals::name); }};
#include "globals_properties.inc"
#undef GLOBALS_PROPERTY
        return table;
    }();
    return all;
}

std::map<std::string, std::string> snapshot() {
    // The values are copied as text, so a snapshot is not affected by later changes to the
    // globals.
    std::map<std::string, std::string> values;
    for (const auto& [name, property] : properties()) values[name] = property.describe();
    return values;
}

// The values every property holds when the program starts, before any test changes one.
std::map<std::string, std::string>& programStartValues() {
    // A local static exists from its first use, so it does not depend on the order in which
    // globals in different source files are constructed.
    static std::map<std::string, std::string> values;
    return values;
}

// GoogleTest runs an environment's SetUp after static initialisation and before the first test,
// the point where the globals hold their start values and nothing has altered them.
class ProgramStart : public ::testing::Environment {
public:
    void SetUp() override { programStartValues() = snapshot(); }
};
// The pointer exists so that registration happens during static initialisation. GoogleTest owns
// the environment and deletes it, so it must not be deleted here.
const auto* const programStart = ::testing::AddGlobalTestEnvironment(new ProgramStart);

// What a reset leaves as it was: the loop, the three tasks whose next start replaces them,
// the stored panel sets (read once at start-up and written at quit) and the volume to put back
// at quit, and the roster (the user's, not the mission's: the roster file is read again after).
const std::set<std::string> keptByReset = {"mlt", "pu", "ppu", "ltu", "savePanelVisible",
                                           "savePanelTop", "savePanelLeft", "sndVolSave",
                                           "numAstro", "astroName", "astroAge", "astroSex",
                                           "astroHeight", "astroWeight", "astroFlightHours",
                                           "astroMissions", "astroRating", "astroStatus"};

TEST(GlobalsReset, ChangedPropertiesReturnToTheirProgramStartValues) {
    // With an empty or cut-off list the loops below would pass without comparing much, so the size
    // is checked first.
    ASSERT_GT(properties().size(), 300u) << "the property list was not read from the header";
    for (const auto& [name, property] : properties()) property.change();
    const auto changed = snapshot();

    globals::resetSharedState();

    const auto after = snapshot();
    for (const auto& [name, startValue] : programStartValues()) {
        if (keptByReset.count(name) != 0) {
            // A kept property is compared with its changed value, not its start value, so a reset
            // that put it back would fail here.
            EXPECT_EQ(after.at(name), changed.at(name)) << name << " must survive a reset";
        } else {
            EXPECT_EQ(after.at(name), startValue) << name << " is not restored by the reset";
        }
    }
    // Every other property really was changed, so the comparison above means something.
    for (const auto& [name, startValue] : programStartValues()) {
        // The change function for mlt does nothing, so its text stays the same and it cannot be
        // held to this rule.
        if (name != "mlt") {
            EXPECT_NE(changed.at(name), startValue) << name;
        }
    }
    // These slots survive the reset with the tasks put in them above, so they are emptied by hand
    // before later tests. The other kept properties stay changed, which is one reason the tests
    // below skip kept names.
    globals::pu.reset();
    globals::ppu.reset();
    globals::ltu.reset();
}

TEST(GlobalsReset, ResetDropsTheTenTasksAndKeepsParachutePeriscopeAndLightTest) {
    // Thirteen slots are filled, so an empty slot afterwards is the work of clearTaskSlots and not
    // a slot that never held a task. Ten must be emptied and three must keep their task.
    for (auto* slot : {&globals::clu, &globals::ppu, &globals::gcu, &globals::fdu, &globals::eu,
                       &globals::rfu, &globals::pu, &globals::bfu, &globals::ltu, &globals::bu,
                       &globals::rac, &globals::osu, &globals::crt}) {
        *slot = std::make_unique<ChangedTask>();
    }
    globals::clearTaskSlots();
    for (auto* slot : {&globals::clu, &globals::gcu, &globals::fdu, &globals::eu, &globals::rfu,
                       &globals::bfu, &globals::bu, &globals::rac, &globals::osu, &globals::crt}) {
        EXPECT_EQ(*slot, nullptr);
    }
    EXPECT_NE(globals::pu, nullptr);
    EXPECT_NE(globals::ppu, nullptr);
    EXPECT_NE(globals::ltu, nullptr);
    globals::pu.reset();
    globals::ppu.reset();
    globals::ltu.reset();
}

// The start-up values of a capsule on the pad, as the init routines must write them.
TEST(GlobalsDefaults, InitRoutinesWriteThePadValues) {
    // Moving the values away first means a routine that forgets a property leaves the changed
    // value behind and fails. Without this, an untouched start value could pass as a written one.
    for (const auto& [name, property] : properties()) {
        if (keptByReset.count(name) == 0) property.change();
    }
    // The loop above has put tasks into the slots, and these are cleared before the init routines
    // run.
    globals::clearTaskSlots();
    globals::initVariables();
    globals::initDataRecording();
    globals::initState();
    globals::initPreferenceDefaults();
    globals::pu.reset();
    globals::ppu.reset();
    globals::ltu.reset();

    // The expected value is written in the form describe gives: strings carry their quotes and
    // lists their trailing comma.
    struct Row {
        const char* name;
        const char* value;
    };
    // The integer times that have not happened read -1000000000, while peakTime holds the same
    // number as a floating-point value and reads -1e+09. The event lists start with one blank
    // entry although eventCount is 0.
    const Row rows[] = {
        // Run state, mission set-up and clock.
        {"status", "\"off\""}, {"currPanel", "0"}, {"currEventNum", "0"}, {"currStartTime", "0"},
        {"currTime", "0"}, {"launchTimeOffset", "0"}, {"currRetroTime", "0"},
        {"retroAttBypass", "false"}, {"graphTop", "30"}, {"graphLeft", "5"},
        {"graphWindows", "[]"}, {"setupMission", "false"}, {"simStartPoint", "\"Launch\""},
        {"selectedNumAstro", "1"}, {"customWeather", "false"},
        {"customWeatherFile", "\"\""}, {"SimulatorMode", "\"Sub-Orbital\""},
        {"missionName", "\"\""}, {"endMissionReason", "\"\""}, {"endMissionIgnore", "false"},
        {"retroCount", "0"}, {"znoVersion", "\"\""}, {"currentPanelSet", "\"none\""},
        // Communications, failures and the event table.
        {"telemetryStatus", "\"go\""}, {"beaconsOn", "false"}, {"autoFailure", "false"},
        {"autoFailureHide", "false"}, {"ascsFailure", "false"}, {"rescueAidsFailure", "false"},
        {"retro2Failure", "false"}, {"ascsFailureTime", "-1000000000"}, {"telemetryFailureTime", "-1000000000"},
        {"periscopeRetracted", "false"}, {"retractScopeStatus", "\"go\""},
        {"eventName", "[\"\",]"}, {"eventStatus", "[\"\",]"}, {"eventTime", "[0,]"},
        {"eventCount", "0"}, {"alarmCnt", "0"},
        // Electrical power.
        {"dcStatus", "\"go\""}, {"dcBusVolts", "18"}, {"mainBattVolts", "24"}, {"dcVolts", "24"},
        {"stbyBattVolts", "20"}, {"stbyBusVolts", "0"}, {"isolBattVolts", "22"},
        {"isolBusVolts", "0"}, {"isolStatus", "\"go\""}, {"acStatus", "\"go\""},
        {"ascsBusAcVolts", "125"}, {"acVolts", "125"}, {"fansBusAcVolts", "118"},
        {"normInvStatus", "\"go\""}, {"stbyInvStatus", "\"go\""}, {"fansInvStatus", "\"go\""},
        {"ascsInvStatus", "\"go\""}, {"programmerStatus", "\"go\""}, {"dcAmpsHiTime", "-1000000000"},
        // Oxygen, coolant and cabin.
        {"o2Flow", "\"pri\""}, {"o2PriQuan", "1.8"}, {"o2PriQuanTerm", "0"}, {"o2SecQuan", "1.8"},
        {"o2SecQuanTerm", "0"}, {"o2Rate", "1"}, {"o2RegulationStatus", "\"go\""},
        {"coolantQuan", "17.7"}, {"cabinTempDayNightOffset", "-0.002"}, {"cabinTempHi", "78"},
        {"cabinTempLo", "78"}, {"atmosphericPress", "16"}, {"cabinPressureStatus", "\"go\""},
        {"humidityHi", "50"}, {"humidityLo", "50"}, {"externalHeatInput", "0"},
        // Attitude control.
        {"ascsStatus", "\"go\""}, {"manFuelQuan", "10.5"}, {"manFuelQuanTerm", "0"},
        {"autoFuelQuan", "14.4"}, {"autoFuelQuanTerm", "0"}, {"attitudeControlSysAMode", "\"\""},
        {"attitudeControlSysBMode", "\"\""}, {"postStagingAbort", "false"},
        {"sysAStatus", "\"go\""}, {"sysBStatus", "\"go\""},
        // Flight records and extremes.
        {"becoTime", "-1000000000"}, {"sepCapsuleTime", "-1000000000"}, {"abortTime", "-1000000000"},
        {"abortAltitude", "0"}, {"peakTime", "-1e+09"}, {"accelerationMax", "0"}, {"accelerationMin", "0"},
        {"accelerationDescentMax", "0"}, {"accelerationDescentMin", "0"}, {"deltaV", "0"},
        {"retro1Att", "[0,0,0,]"}, {"beaconTrackingTimes", "[-1000000000,-1000000000,-1000000000,-1000000000,]"},
        {"drogueDeployOkay", "false"}, {"mainDeployOkay", "false"}, {"launchDate", "\"\""},
        // Data recording.
        {"enableDataRecording", "false"}, {"dcampsDataRec", "false"}, {"eventDataRec", "false"},
        {"dcAmpsDataTrack", "[0,]"}, {"eventDataTrack", "[\"\",]"},
        {"attitudeControlModeTimeDataTrack", "[0,]"},
        // Document windows: (100, 100), (140, 140), (180, 180), each 300 x 300.
        {"saveFlightPlanWin", "[[100,140,180,0,],[100,140,180,0,],[300,300,300,0,],"
                              "[300,300,300,0,],[0,0,0,0,],]"},
        {"FlightPlanWindows", "[none,none,none,]"}, {"flightPlanText", "\"\""},
        // Preferences before the file is read.
        {"difficulty", "\"Average\""}, {"reversePitch", "false"}, {"reverseYaw", "false"},
        {"reverseRoll", "false"}, {"enableAutoSwitch", "true"}, {"enableSndFx", "true"},
        {"enableRadio", "true"}, {"enableWarnings", "true"}, {"enableMetric", "false"},
        {"enableGrid", "false"}, {"videoCardResolution", "\"2\""}, {"enableNetworking", "false"},
        {"hostAddress", "\"127.0.0.1\""}, {"hostPort", "6000"}, {"enableTimeStamp", "true"},
        {"enableAutoId", "true"}, {"sndVol", "192"}, {"enableOpenBrowser", "false"},
        {"CurrentPreferenceTab", "0"},
    };
    for (const Row& row : rows) {
        // Stops at a name missing from the property list and reports it; the at() call below would
        // throw instead.
        ASSERT_EQ(properties().count(row.name), 1u) << row.name;
        EXPECT_EQ(properties().at(row.name).describe(), row.value) << row.name;
    }
}

// The start-up routines write the same values the properties hold when the program starts.
TEST(GlobalsDefaults, ProgramStartValuesAreTheInitValues) {
    // Complements the table above, which covers chosen names with literal values: here each
    // property that is not kept is compared with its captured start value. A default changed in
    // its declaration but not in the init routine, or the other way round, shows up here.
    for (const auto& [name, property] : properties()) {
        if (keptByReset.count(name) == 0) property.change();
    }
    globals::clearTaskSlots();
    globals::initVariables();
    globals::initDataRecording();
    globals::initState();
    globals::initPreferenceDefaults();
    globals::pu.reset();
    globals::ppu.reset();
    globals::ltu.reset();
    const auto after = snapshot();
    for (const auto& [name, startValue] : programStartValues()) {
        // Kept names were not changed in this test and may still hold values from the reset test,
        // so comparing them would depend on which tests ran before.
        if (keptByReset.count(name) == 0) {
            EXPECT_EQ(after.at(name), startValue) << name;
        }
    }
}

}  // namespace
