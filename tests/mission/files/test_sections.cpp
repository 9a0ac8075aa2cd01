// Each section table through text and back: the values a write gave the file are the values a
// read assigns, for every attribute of every section.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/base/failures.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/mission/files/list_sections.hpp"
#include "sim/mission/files/state_sections.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/state_words.hpp"
#include "tests/mission/files/files_fixture.hpp"
#include "xml/xml.hpp"

namespace {

using missionSaveMethods::SectionTable;
using files_test::fill;
using Value = std::variant<std::string, std::int32_t, double, bool>;
using zenora::xml::XML2Container;

// Compares what the section writers put into a saved mission with what the readers take back out.
// A section table pairs attribute names with pointers into the program's live variables, so a test
// fills those variables, writes an element, fills them differently, reads the element and compares
// snapshots. The order matters because writer, reader and snapshot share the same variables: a
// snapshot has to be taken before the next fill replaces what it records. Other tests hold the
// tables against the value rules, and the last one takes the list sections (events, recovery,
// experiments) through the same save, overwrite and load.
std::vector<SectionTable> allTables() {
    auto tables = missionSaveMethods::stateSectionTables();
    tables.push_back(missionSaveMethods::switchesTable());
    tables.push_back(missionSaveMethods::indicatorsTable());
    return tables;
}

// Returns a copy, which still reaches the live variables because its fields hold pointers to them.
// An unknown name throws, so a misspelt section fails its test instead of passing with nothing
// compared.
SectionTable table(const std::string& name) {
    for (auto& t : allTables()) {
        if (t.element == name) return t;
    }
    throw std::runtime_error("no table " + name);
}

// Copies the pointed-to values in field order, so entry i belongs to t.fields[i] and later fills
// or reads leave the snapshot unchanged. The tests that compare by index rely on this order.
std::vector<Value> snapshot(const SectionTable& t) {
    std::vector<Value> values;
    for (const auto& field : t.fields) {
        values.push_back(std::visit([](auto* target) { return Value(*target); }, field.target));
    }
    return values;
}

class SectionTables : public files_test::FilesTest {};

// The parameter is the section's element name, so each section runs and is reported as a test of
// its own.
class SectionRoundTrip : public files_test::FilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SectionRoundTrip, WrittenValuesReadBackExactlyThroughTheFileText) {
    const SectionTable t = table(GetParam());
    fill(t, 1);
    const auto written = snapshot(t);

    XML2Container document;
    auto root = std::make_shared<zenora::xml::XML2Element>("savedMission");
    root->addObject(missionSaveMethods::writeSection(t));
    document.addObject(root);
    // The setting is global to the toolkit, not part of the document, so it is set before the text
    // is produced.
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    const std::string text = document.getXML2String();

    // Replaces the live values between write and read; without it, a reader that assigned nothing
    // would still match the snapshot.
    fill(t, 2);
    const XML2Container read(text);
    // A section lost from the text does not pass silently, since readSection throws when it is
    // handed a null element.
    missionSaveMethods::readSection(read.requireElement("savedMission")->getElement(t.element).get(), t);
    EXPECT_EQ(snapshot(t), written) << text;
}

// Each name is looked up through table(), so it must match an element name there. A new section
// needs an entry here and in the counts below.
INSTANTIATE_TEST_SUITE_P(EverySection, SectionRoundTrip,
                         ::testing::Values("mission", "currentProperties", "spacecraft", "failures", "recording",
                                           "electrical", "environmental", "communication", "ascs", "medical",
                                           "loopedSounds", "vehicleState", "reportData", "weather", "switches",
                                           "indicators"));

TEST_F(SectionTables, SectionsHaveTheirAttributeCountsAndEveryPanelNameResolves) {
    const std::vector<std::pair<std::string, std::size_t>> counts = {
        {"mission", 7},       {"currentProperties", 7}, {"spacecraft", 22},  {"failures", 59},
        {"recording", 32},    {"electrical", 24},       {"environmental", 36}, {"communication", 7},
        {"ascs", 43},         {"medical", 8},           {"loopedSounds", 15}, {"vehicleState", 76},
        {"reportData", 117},  {"weather", 4},           {"switches", 101},   {"indicators", 28}};
    for (const auto& [name, count] : counts) {
        EXPECT_EQ(table(name).fields.size(), count) << name;
        // A write gives one attribute per field, optional rows included: the 101 fields of
        // switches become 101 attributes.
        EXPECT_EQ(missionSaveMethods::writeSection(table(name))->attributeCount(), static_cast<std::int32_t>(count))
            << name;
    }
    // Names as the file spells them, whatever the member's case.
    EXPECT_EQ(table("switches").fields[91].attribute, "EPIwindSwPos");
    // The target's pointer type decides how the value is read and which kind of rule fits it, so
    // it is pinned along with the name.
    EXPECT_TRUE(std::holds_alternative<double*>(table("switches").fields[91].target));
    EXPECT_EQ(table("indicators").fields[26].attribute, "alarmCnt");
}

// Every row of every table has its rule, of the kind its property reads: words or any text for
// a text, true or false for a flag, limits for a number; rows written only at some moments (the
// late panel values, the optional ones) as well as those every file holds.
TEST_F(SectionTables, EveryRowHasARuleOfItsPropertysKind) {
    using missionSaveMethods::RuleKind;
    for (const SectionTable& t : allTables()) {
        for (const auto& field : t.fields) {
            const auto* rule = missionSaveMethods::valueRuleFor(t.element, field.attribute);
            // Records the failure and moves on, so one run names each row without a rule and the
            // null pointer is never dereferenced below.
            if (rule == nullptr) {
                ADD_FAILURE() << "<" << t.element << "> " << field.attribute << " has no rule";
                continue;
            }
            // The kind is chosen from the static type behind the field's pointer. Text may have a
            // word list or free text, while int32 and double share the number kind. Any other
            // target type reaches the last branch and must have a word list.
            const bool fits = std::visit(
                [rule](auto* target) {
                    using T = std::remove_pointer_t<decltype(target)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        return rule->kind == RuleKind::words || rule->kind == RuleKind::text;
                    } else if constexpr (std::is_same_v<T, bool>) {
                        return rule->kind == RuleKind::flag;
                    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, double>) {
                        return rule->kind == RuleKind::number;
                    } else {
                        return rule->kind == RuleKind::words;  // a state word of its set
                    }
                },
                field.target);
            EXPECT_TRUE(fits) << "<" << t.element << "> " << field.attribute;
        }
    }
}

// Every word the program can set where a file keeps it is one the file check takes, and the
// check takes no other: the set's table is the one list of both. Each row: where the word is
// kept, every word the setters can give it, a word from outside.
TEST_F(SectionTables, EachKeptWordIsCheckedAgainstItsOwnSet) {
    using namespace globals;
    // Puts the empty word first, for attributes that may have no reason yet. The position matters,
    // because the rule's list is compared element by element.
    const auto withNone = [](std::vector<std::string_view> words) {
        words.insert(words.begin(), "");
        return words;
    };
    struct Kept {
        const char* element;
        const char* attribute;
        std::vector<std::string_view> words;
        const char* outside;
    };
    // The outside word is a near miss where possible: "ASCS" names a section but is no attitude
    // mode. The "data" rows need no section table, as rules are found by element and attribute
    // name.
    const Kept rows[] = {
        {"currentProperties", "endMissionReason", withNone(wordTexts<EndReason>()), "Normal"},
        // The explosion under way ends the flight for its reason (none when only the booster goes).
        {"currentProperties", "explosion.Reason", withNone(wordTexts<EndReason>()), "Tumbled"},
        {"vehicleState", "trajectoryState", wordTexts<FlightPhase>(), "Orbital"},
        {"ascs", "attitudeControlSysAMode", wordTexts<AttitudeMode>(), "ASCS"},
        {"ascs", "attitudeControlSysBMode", wordTexts<AttitudeMode>(), "RSCS"},
        {"reportData", "driftTestSysAMode", wordTexts<AttitudeMode>(), "drift"},
        {"reportData", "driftTestSysBMode", wordTexts<AttitudeMode>(), "drift"},
        {"data", "attTestAMode", wordTexts<AttitudeMode>(), "fbw test"},
        {"data", "attTestBMode", wordTexts<AttitudeMode>(), "mp test"},
        {"mission", "globalCloudCover", wordTexts<CloudCover>(), "2"},
    };
    for (const Kept& row : rows) {
        SCOPED_TRACE(std::string(row.element) + " " + row.attribute);
        const auto* rule = missionSaveMethods::valueRuleFor(row.element, row.attribute);
        // Stops the test here, since the rule is dereferenced in the checks that follow.
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->words, row.words);
        for (std::string_view word : row.words) {
            EXPECT_EQ(missionSaveMethods::ruleBroken(*rule, word), std::nullopt) << word;
        }
        // ruleBroken gives nullopt for an accepted value, so anything else means the word was
        // refused.
        EXPECT_NE(missionSaveMethods::ruleBroken(*rule, row.outside), std::nullopt) << row.outside;
    }
}

TEST_F(SectionTables, AMissingAttributeStopsTheReadThereAndEarlierRowsStay) {
    const SectionTable t = table("switches");
    fill(t, 1);
    // The element keeps the first fill's values as attributes, so the fills below do not alter
    // what will be read.
    auto element = missionSaveMethods::writeSection(t);
    element->removeAttribute("ascsModeSelSwPos");  // row 24
    // Both expected states are recorded first, then the second fill is repeated so the read starts
    // from it. A row the reader assigned then shows its first-fill value, and an untouched row its
    // second.
    fill(t, 2);
    const auto before = snapshot(t);
    fill(t, 1);
    const auto written = snapshot(t);
    fill(t, 2);
    EXPECT_THROW(missionSaveMethods::readSection(element.get(), t), zenora::NilObjectException);
    const auto after = snapshot(t);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Rows are read in table order. The removed attribute is row 24, index 23, so indexes 0 to
        // 22 hold the written values while 23 and later keep what they had.
        EXPECT_EQ(after[i], i < 23 ? written[i] : before[i]) << t.fields[i].attribute;
    }
    EXPECT_THROW(missionSaveMethods::readSection(nullptr, t), zenora::NilObjectException);
}

// The panel values carried after the rest (three positions, the five-minute light) are read
// when a file has them: a file written without them loads, and they keep their values.
TEST_F(SectionTables, PanelSectionsWithoutTheLateValuesStillLoad) {
    const std::vector<std::pair<std::string, std::vector<std::string_view>>> late = {
        {"switches", {"emerTowerJettFusePos", "emerReserveDeployFusePos", "retroJettSwPos"}},
        {"indicators", {"fiveMinIndStatus"}}};
    for (const auto& [name, attributes] : late) {
        const SectionTable t = table(name);
        std::vector<std::string_view> optional;
        for (const auto& field : t.fields) {
            if (field.optional) optional.push_back(field.attribute);
        }
        // Compares names and order, so making another row optional, or one of these required,
        // fails here before any loading is tried.
        EXPECT_EQ(optional, attributes) << name;

        fill(t, 1);
        const auto written = snapshot(t);
        auto element = missionSaveMethods::writeSection(t);
        for (std::string_view attribute : attributes) element->removeAttribute(attribute);
        fill(t, 2);
        const auto before = snapshot(t);
        EXPECT_NO_THROW(missionSaveMethods::readSection(element.get(), t)) << name;
        const auto after = snapshot(t);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // An absent optional row is skipped without ending the read: the rows around it still
            // take their written values.
            EXPECT_EQ(after[i], t.fields[i].optional ? before[i] : written[i]) << t.fields[i].attribute;
        }
    }
}

TEST_F(SectionTables, EventTableRecoveryAndExperimentListsReadBack) {
    namespace g = globals;
    namespace x = experimentMethods;
    // These lists count from 1, with index 0 as a filler: three events need four entries.
    g::eventName = {"", "launch", "fireRetro", "disabled"};
    g::eventStatus = {"", "nogo", "go", "go"};
    g::eventTime = {0, 0, 16000, -10000};
    g::eventCount = 3;
    trajectoryMethods::recoZoneIndex = 4;
    trajectoryMethods::recoTime = {0, 100, 200, 300};
    x::attTestOn = true;
    x::attTestType = "fbw";
    x::attTestPitch = {0, -34.5};
    x::attTestYaw = {0, 1.25};
    x::attTestRoll = {0, -0.5};
    x::attTestAMode = {"", "FBW"};
    x::attTestBMode = {"", "MP"};
    x::BeaconTrackingOn = true;
    // With index 0 as filler, 54 entries hold 53 times, which is why 53 data elements are expected
    // below.
    g::objTrackingTimes = std::vector<std::int32_t>(54, 0);
    g::objTrackingTimes[33] = 42;
    x::bloodPressMinReports = 3;
    x::bloodPressReportTime = {0, 500, 900};
    x::bloodPressReportSys = {0, 120, 122};
    x::bloodPressReportDia = {0, 80, 81};

    const auto events = missionSaveMethods::saveEvents();
    const auto recovery = missionSaveMethods::saveRecovery();
    const auto attitude = missionSaveMethods::saveAttitudeTests();
    const auto tracking = missionSaveMethods::saveTrackingTests();
    const auto blood = missionSaveMethods::saveBloodPressureTests();
    EXPECT_EQ(events->elementCount("event"), 3);
    EXPECT_EQ(tracking->elementCount("data"), 53);

    const auto savedNames = g::eventName;
    const auto savedTimes = g::eventTime;
    // The lists get other lengths as well as other values, so the loaders must restore sizes too:
    // attTestPitch has to grow from one entry back to two.
    g::eventName = {"", "other"};
    g::eventStatus = {"", "x"};
    g::eventTime = {0, 1};
    g::eventCount = 9;
    // Unlike the other lists, this one keeps its own length on loading. Five entries mean four
    // zones, so three saved times fill indexes 1 to 3 and index 4 stays 0.
    trajectoryMethods::recoTime = {0, 0, 0, 0, 0};
    x::attTestPitch = {0};
    g::objTrackingTimes = {0};
    x::bloodPressReportTime = {0};

    missionSaveMethods::loadEvents(events.get());
    missionSaveMethods::loadRecovery(recovery.get());
    missionSaveMethods::loadAttitudeTests(attitude.get());
    missionSaveMethods::loadTrackingTests(tracking.get());
    missionSaveMethods::loadBloodPressureTests(blood.get());
    EXPECT_EQ(g::eventName, savedNames);
    EXPECT_EQ(g::eventTime, savedTimes);
    EXPECT_EQ(g::eventStatus, (std::vector<std::string>{"", "nogo", "go", "go"}));
    EXPECT_EQ(g::eventCount, 3);
    EXPECT_EQ(trajectoryMethods::recoZoneIndex, 4);
    EXPECT_EQ(trajectoryMethods::recoTime, (std::vector<std::int32_t>{0, 100, 200, 300, 0}))
        << "a zone beyond the saved times keeps its 0";
    EXPECT_EQ(x::attTestPitch, (std::vector<double>{0, -34.5}));
    EXPECT_EQ(x::attTestBMode, (std::vector<std::string>{"", "MP"}));
    EXPECT_EQ(g::objTrackingTimes.size(), 54u);
    EXPECT_EQ(g::objTrackingTimes[33], 42);
    EXPECT_EQ(x::bloodPressReportSys, (std::vector<std::int32_t>{0, 120, 122}));

    // More zone times than zones (a flight saved in the other mode): refused, nothing stored.
    trajectoryMethods::recoTime = {0, 0, 0};
    // Two zones cannot take three saved times. The unchanged zeros checked next show that the size
    // is tested before the first time is stored.
    EXPECT_THROW(missionSaveMethods::loadRecovery(recovery.get()), missionSaveMethods::BadValueException);
    EXPECT_EQ(trajectoryMethods::recoTime, (std::vector<std::int32_t>{0, 0, 0}));

    // A count that disagrees with the entries: the entries count.
    events->setAttribute("eventCount", std::int32_t{7});
    missionSaveMethods::loadEvents(events.get());
    EXPECT_EQ(g::eventCount, 3);

    // An attitude test that is off writes nothing of its samples.
    x::attTestOn = false;
    // The sample lists are still filled from the load above, so the flag alone keeps them out: one
    // attribute and no child elements remain.
    EXPECT_EQ(missionSaveMethods::saveAttitudeTests()->attributeCount(), 1);
    EXPECT_EQ(missionSaveMethods::saveAttitudeTests()->elementCount(), 0);
}

}  // namespace
