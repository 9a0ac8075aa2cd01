/*
 * Turns the lists and panel values that the simulation keeps in global state into sections of the
 * mission file, and reads them back into the same globals. The panel sections go through field
 * tables that point at the live values, so one table serves both saving and loading; the list
 * sections are built and read by hand, one child element per entry. The lists keep slot 0 as a
 * placeholder, so entries start at 1, as do the child numbers used on loading. Loading stores
 * straight into the globals, and a missing element or a refused value leaves by exception. The
 * recovery times need their zone table loaded beforehand.
 */
#include "sim/mission/files/list_sections.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/failures.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "xml/nodes.hpp"
#include "xml/toolkit_globals.hpp"

namespace missionSaveMethods {

using zenora::xml::XML2Attribute;
using zenora::xml::XML2Element;
namespace x = experimentMethods;

namespace {

// The panel properties one section carries, as the panel tables declare them: attribute names
// as the file spells them, in the file's order. A property carried late is read only when the
// file has it.
SectionTable panelTable(std::string_view element, zenora::PanelPropertyGroup group) {
    // The fields point at the live panel values rather than holding copies, so writing a section
    // takes the values of that moment and reading one stores into the panel itself.
    SectionTable table{element, {}};
    for (const zenora::PanelProperty& property : zenora::savedPanelProperties(group)) {
        // The visit takes the typed pointer out of the property and hands the same address on as a
        // FieldTarget, so a property's type must be one FieldTarget can be built from. The last
        // member marks the field optional, which is what lets a file without a late property still
        // be read.
        table.fields.push_back({property.attribute,
                                std::visit([](auto* value) { return FieldTarget(value); }, property.value),
                                property.saving == zenora::PanelSaving::savedLate});
    }
    return table;
}

std::shared_ptr<XML2Attribute> attribute(std::string_view name, const zenora::xml::Variant& value) {
    return std::make_shared<XML2Attribute>(name, value);
}

// The n-th child of that tag, or NilObjectException naming it.
std::shared_ptr<XML2Element> requireChild(const XML2Element& parent, std::string_view tag, std::int32_t n) {
    // Children are counted from 1, as the callers' loops do. The pointer returned shares
    // ownership, so the child stays valid while the caller reads its attributes.
    auto child = parent.getElement(tag, n);
    if (!child) {
        // Asking for a third event in a list of two gives: "eventList" has no 3. "event".
        throw zenora::NilObjectException("\"" + parent.getName() + "\" has no " + std::to_string(n) + ". \"" +
                                         std::string(tag) + "\"");
    }
    return child;
}

}  // namespace

SectionTable switchesTable() { return panelTable("switches", zenora::PanelPropertyGroup::switchPosition); }

SectionTable indicatorsTable() {
    SectionTable table = panelTable("indicators", zenora::PanelPropertyGroup::indicator);
    // The count of pending alarm requests stands after the panel values a file must hold.
    const auto late = std::find_if(table.fields.begin(), table.fields.end(),
                                   [](const SectionField& field) { return field.optional; });
    // Inserting before the first optional field keeps the order: required fields A and B with a
    // late C become A, B, alarmCnt, C. With no late field the search ends at end() and the count
    // is simply appended. The iterator is not valid after the insert, so it must not be reused.
    table.fields.insert(late, SectionField{"alarmCnt", &globals::alarmCnt});
    return table;
}

namespace {

// What the fuses moved to OFF took away, to give back at normal (zenora::FuseOffMemory), after
// the switches: each value written only while a fuse holds it, and where the manual retrofire
// fuse's last click left it. A file without them has nothing held and no click.
constexpr std::string_view kRetroSeqFailureAtFuseOff = "retroSeqFailureAtFuseOff";
constexpr std::string_view kTelemetryStatusAtFuseOff = "telemetryStatusAtFuseOff";
constexpr std::string_view kFireRetroFailureAtFuseOff = "fireRetroFailureAtFuseOff";
constexpr std::string_view kRetroManFuseLastClick = "retroManFuseLastClick";

// An empty optional is saved by leaving its attribute out, so that "nothing held" stays distinct
// from a held false or a held empty text. The last click has no such empty state and is written
// every time.
void addFuseOffMemory(XML2Element& section) {
    const zenora::FuseOffMemory& memory = zenora::fuseOffMemory;
    if (memory.retroSeqFailure) section.addObject(attribute(kRetroSeqFailureAtFuseOff, *memory.retroSeqFailure));
    if (memory.telemetryStatus) section.addObject(attribute(kTelemetryStatusAtFuseOff, *memory.telemetryStatus));
    if (memory.fireRetroFailure) section.addObject(attribute(kFireRetroFailureAtFuseOff, *memory.fireRetroFailure));
    section.addObject(attribute(kRetroManFuseLastClick, memory.retroManLastClick));
}

// Starts from a fresh memory, so whatever the file leaves out keeps its default and nothing held
// in an earlier mission survives the load.
zenora::FuseOffMemory readFuseOffMemory(const XML2Element& section) {
    zenora::FuseOffMemory memory;
    // Presence is tested first because the readers throw NilObjectException for a missing
    // attribute, and here a missing one is legitimate.
    const auto has = [&section](std::string_view name) { return section.getAttribute(name) != nullptr; };
    if (has(kRetroSeqFailureAtFuseOff)) memory.retroSeqFailure = readBoolean(section, kRetroSeqFailureAtFuseOff);
    if (has(kTelemetryStatusAtFuseOff)) memory.telemetryStatus = readText(section, kTelemetryStatusAtFuseOff);
    if (has(kFireRetroFailureAtFuseOff)) memory.fireRetroFailure = readBoolean(section, kFireRetroFailureAtFuseOff);
    if (has(kRetroManFuseLastClick)) memory.retroManLastClick = readInteger(section, kRetroManFuseLastClick);
    return memory;
}

}  // namespace

std::shared_ptr<XML2Element> saveSwitchPositions() {
    auto section = writeSection(switchesTable());
    addFuseOffMemory(*section);
    return section;
}
std::shared_ptr<XML2Element> saveIndicatorStatus() { return writeSection(indicatorsTable()); }
void loadSwitchPositions(const XML2Element* element) {
    readSection(element, switchesTable());
    // The memory is read completely before it is assigned, so a refused value leaves the old one
    // whole, although the switch positions have been read by then.
    zenora::fuseOffMemory = readFuseOffMemory(*element);
}
void loadIndicatorStatus(const XML2Element* element) { readSection(element, indicatorsTable()); }

std::shared_ptr<XML2Element> saveEvents() {
    auto list = std::make_shared<XML2Element>("eventList");
    list->addObject(attribute("eventCount", globals::eventCount));
    // Slot 0 is the placeholder and is not written. The name list decides how many entries there
    // are.
    for (std::size_t i = 1; i < globals::eventName.size(); ++i) {
        auto event = std::make_shared<XML2Element>("event");
        event->addObject(attribute("name", globals::eventName[i]));
        // Status and time are parallel to the names; where one of those lists is shorter, an empty
        // status or a time of 0 is written, so that every entry carries the three attributes
        // loadEvents requires.
        event->addObject(attribute("status", i < globals::eventStatus.size() ? globals::eventStatus[i] : std::string()));
        event->addObject(attribute("time", i < globals::eventTime.size() ? globals::eventTime[i] : 0));
        list->addObject(event);
    }
    return list;
}

void loadEvents(const XML2Element* element) {
    const XML2Element& list = requireSection(element, "eventList");
    // Read before the lists are emptied, so a section without a valid count is refused while the
    // old event table still stands.
    const std::int32_t written = readInteger(list, "eventCount");
    const std::int32_t count = list.elementCount("event");
    globals::eventName = globals::emptyList<std::string>();
    globals::eventStatus = globals::emptyList<std::string>();
    globals::eventTime = globals::emptyList<std::int32_t>();
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto event = requireChild(list, "event", i);
        // The three lists grow together, which keeps one event's name, status and time at the same
        // index.
        globals::eventName.push_back(readText(*event, "name"));
        globals::eventStatus.push_back(readText(*event, "status"));
        globals::eventTime.push_back(readInteger(*event, "time"));
    }
    // The placeholder in slot 0 is not an event: three entries read make a list of four and a
    // count of 3.
    globals::eventCount = static_cast<std::int32_t>(globals::eventName.size()) - 1;
    // The elements present decide, not the written count, so a disagreement is only traced and the
    // load goes on.
    if (written != count) {
        DebugMethods::AddTrace("loadEvents: the file counts " + std::to_string(written) + " events and holds " +
                                   std::to_string(count) + "; the events held are loaded",
                               0);
    }
}

std::shared_ptr<XML2Element> saveRecovery() {
    auto recovery = std::make_shared<XML2Element>("recovery");
    recovery->addObject(attribute("recoZoneIndex", trajectoryMethods::recoZoneIndex));
    // A zone is known by its position alone: the k-th child holds the time of zone k, so no slot
    // may be skipped here. A table that is empty or has just the placeholder writes no children.
    for (std::size_t k = 1; k < trajectoryMethods::recoTime.size(); ++k) {
        auto zone = std::make_shared<XML2Element>("recoveryZoneTimes");
        zone->addObject(attribute("recoTime", trajectoryMethods::recoTime[k]));
        recovery->addObject(zone);
    }
    return recovery;
}

void loadRecovery(const XML2Element* element) {
    const XML2Element& recovery = requireSection(element, "recovery");
    const std::int32_t next = readInteger(recovery, "recoZoneIndex");
    // Only the zone-time children count: another element inside the section is ignored.
    const std::int32_t count = recovery.elementCount("recoveryZoneTimes");
    const auto& times = trajectoryMethods::recoTime;
    // The empty case is set apart because size() is unsigned and 0 - 1 would wrap round to a huge
    // number. A table of five slots has four zones.
    const std::int32_t zones = times.empty() ? 0 : static_cast<std::int32_t>(times.size() - 1);
    // The zone table is the one of the mode the file names: a flight saved in the other mode
    // (a mode edited by hand, a second <mission> element) has other zones.
    if (count > zones) {
        throw BadValueException("The recovery section holds " + std::to_string(count) + " zone times and zone " +
                                std::to_string(next) + " next, but the " + globals::SimulatorMode +
                                " recovery-zone file has " + std::to_string(zones) +
                                " zones: the mission's mode (mode=\"" + globals::SimulatorMode +
                                "\" in <mission>) is not the mode of the flight saved");
    }
    // The zone times fit the mode; a next zone past them is a value of its own that is wrong.
    if (next > zones) {
        // With four zones, a next zone of 4 passes and 5 is refused here, even if the number of
        // times fits. The attribute is known to exist, since reading it above would have thrown
        // otherwise.
        throw BadValueException("Outside 0 to " + std::to_string(zones) + ": recoZoneIndex=\"" +
                                zenora::xml::XML2ToolkitGlobals::printableExcerpt(
                                    recovery.getAttribute("recoZoneIndex")->getValue(), 40) +
                                "\" in <" + recovery.getName() + ">");
    }
    // Both checks against the zone table stand before this first store, so a section from the
    // other mode changes nothing.
    trajectoryMethods::recoZoneIndex = next;
    // Times are overwritten in place and the table keeps its size: with four zones and three times
    // in the file, zone 4 keeps the time it already had.
    for (std::int32_t k = 1; k <= count; ++k) {
        trajectoryMethods::recoTime[static_cast<std::size_t>(k)] =
            readInteger(*requireChild(recovery, "recoveryZoneTimes", k), "recoTime");
    }
}

std::shared_ptr<XML2Element> saveAttitudeTests() {
    auto tests = std::make_shared<XML2Element>("attitudeTests");
    tests->addObject(attribute("attTestOn", x::attTestOn));
    // With the test off the section holds just the flag; loadAttitudeTests stops at the same point
    // and so does not miss the type or the samples.
    if (!x::attTestOn) return tests;
    tests->addObject(attribute("attTestType", x::attTestType));
    // The pitch list sets the number of samples; a shorter companion list is filled out with 0.0
    // or an empty mode, so that each sample is complete for the loader.
    for (std::size_t i = 1; i < x::attTestPitch.size(); ++i) {
        auto data = std::make_shared<XML2Element>("data");
        data->addObject(attribute("attTestPitch", x::attTestPitch[i]));
        data->addObject(attribute("attTestYaw", i < x::attTestYaw.size() ? x::attTestYaw[i] : 0.0));
        data->addObject(attribute("attTestRoll", i < x::attTestRoll.size() ? x::attTestRoll[i] : 0.0));
        data->addObject(attribute("attTestAMode", i < x::attTestAMode.size() ? x::attTestAMode[i] : std::string()));
        data->addObject(attribute("attTestBMode", i < x::attTestBMode.size() ? x::attTestBMode[i] : std::string()));
        tests->addObject(data);
    }
    return tests;
}

void loadAttitudeTests(const XML2Element* element) {
    const XML2Element& tests = requireSection(element, "attitudeTests");
    x::attTestOn = readBoolean(tests, "attTestOn");
    // The type and the sample lists keep what they held, as the file has nothing to put in their
    // place.
    if (!x::attTestOn) return;
    x::attTestType = readText(tests, "attTestType");
    // Each list is cut back to its placeholder in slot 0, so the samples appended below land at 1
    // and up, matching the loop in saveAttitudeTests.
    x::attTestPitch.assign(1, 0.0);
    x::attTestYaw.assign(1, 0.0);
    x::attTestRoll.assign(1, 0.0);
    x::attTestAMode.assign(1, std::string());
    x::attTestBMode.assign(1, std::string());
    const std::int32_t count = tests.elementCount("data");
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto data = requireChild(tests, "data", i);
        x::attTestPitch.push_back(readDouble(*data, "attTestPitch"));
        x::attTestYaw.push_back(readDouble(*data, "attTestYaw"));
        x::attTestRoll.push_back(readDouble(*data, "attTestRoll"));
        x::attTestAMode.push_back(readText(*data, "attTestAMode"));
        x::attTestBMode.push_back(readText(*data, "attTestBMode"));
    }
}

std::shared_ptr<XML2Element> saveTrackingTests() {
    auto tests = std::make_shared<XML2Element>("trackingTests");
    auto beacon = std::make_shared<XML2Element>("BeaconTracking");
    // The flag sits on a child element of its own, not on the section, and loadTrackingTests looks
    // for it there.
    beacon->addObject(attribute("BeaconTrackingOn", x::BeaconTrackingOn));
    tests->addObject(beacon);
    for (std::size_t i = 1; i < globals::objTrackingTimes.size(); ++i) {
        auto data = std::make_shared<XML2Element>("data");
        data->addObject(attribute("objTrackingTimes", globals::objTrackingTimes[i]));
        tests->addObject(data);
    }
    return tests;
}

void loadTrackingTests(const XML2Element* element) {
    const XML2Element& tests = requireSection(element, "trackingTests");
    // A section without the BeaconTracking child is refused. The temporary pointer lives until the
    // whole expression ends, so the child is still there while its flag is read.
    x::BeaconTrackingOn = readBoolean(*requireChild(tests, "BeaconTracking", 1), "BeaconTrackingOn");
    const std::int32_t count = tests.elementCount("data");
    // Sized in one go, with the placeholder: three data elements give four slots, and the loop
    // fills 1 to 3 by index. With none, the placeholder alone is left.
    globals::objTrackingTimes.assign(static_cast<std::size_t>(count) + 1, 0);
    for (std::int32_t i = 1; i <= count; ++i) {
        globals::objTrackingTimes[static_cast<std::size_t>(i)] =
            readInteger(*requireChild(tests, "data", i), "objTrackingTimes");
    }
}

std::shared_ptr<XML2Element> saveBloodPressureTests() {
    auto tests = std::make_shared<XML2Element>("bloodPressureTests");
    tests->addObject(attribute("bloodPressMinReports", x::bloodPressMinReports));
    // The report times set the number of entries; a reading absent from either companion list is
    // written as 0.
    for (std::size_t i = 1; i < x::bloodPressReportTime.size(); ++i) {
        auto data = std::make_shared<XML2Element>("data");
        data->addObject(attribute("bloodPressReportTime", x::bloodPressReportTime[i]));
        data->addObject(attribute("bloodPressReportSys", i < x::bloodPressReportSys.size() ? x::bloodPressReportSys[i] : 0));
        data->addObject(attribute("bloodPressReportDia", i < x::bloodPressReportDia.size() ? x::bloodPressReportDia[i] : 0));
        tests->addObject(data);
    }
    return tests;
}

void loadBloodPressureTests(const XML2Element* element) {
    const XML2Element& tests = requireSection(element, "bloodPressureTests");
    x::bloodPressMinReports = readInteger(tests, "bloodPressMinReports");
    // Back to the placeholder alone, so readings from before the load do not mix with those of the
    // file.
    x::bloodPressReportTime.assign(1, 0);
    x::bloodPressReportSys.assign(1, 0);
    x::bloodPressReportDia.assign(1, 0);
    const std::int32_t count = tests.elementCount("data");
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto data = requireChild(tests, "data", i);
        // Time and both readings come from the same data element and are appended together, so one
        // index stands for one report in all three lists.
        x::bloodPressReportTime.push_back(readInteger(*data, "bloodPressReportTime"));
        x::bloodPressReportSys.push_back(readInteger(*data, "bloodPressReportSys"));
        x::bloodPressReportDia.push_back(readInteger(*data, "bloodPressReportDia"));
    }
}

}  // namespace missionSaveMethods
