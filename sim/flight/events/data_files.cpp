// The loaders of the timeline's data files: the countdown events and the experiments.

#include "sim/flight/events/data_files.hpp"

#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "xml/toolkit_globals.hpp"
#include "xml/xml.hpp"

namespace eventMethods {

namespace {

using zenora::xml::XML2Element;

// The whole-second attributes: the number's whole part (text that is no number reads as 0).
std::int32_t integerAttribute(const XML2Element& element, const char* name) {
    return zenora::toInt32(zenora::leadingDouble(element.requireAttribute(name)->getValue()));
}

double realAttribute(const XML2Element& element, const char* name) {
    return zenora::leadingDouble(element.requireAttribute(name)->getValue());
}

std::string textAttribute(const XML2Element& element, const char* name) {
    return element.requireAttribute(name)->getValue();
}

// What a message quotes of a value: enough to tell it.
constexpr std::size_t kQuotedValue = 40;

// A mission second a data file gives, within `lowest` to `highest` (the clock's or the event
// table's seconds, as a saved mission holds them); a second outside them is told with the file,
// the attribute as written and its element: `what` names them, `second` is the value read (a
// start plus a duration summed without overflow). The simulation cannot run on such a file.
std::int32_t secondWithin(const std::string& prefix, const std::string& fileName, std::int64_t second,
                          std::int64_t lowest, std::int64_t highest, const std::string& what) {
    if (second >= lowest && second <= highest) return static_cast<std::int32_t>(second);
    throw DataFileError({prefix + "Zenora! found a time out of range in a file: " + fileName + ".",
                         "Outside " + zenora::formatInt(lowest) + " to " + zenora::formatInt(highest) + ": " + what +
                             ".",
                         "Simulation will not run.", "Please re-install Zenora!"});
}

// `name`="value", as a message quotes an attribute.
std::string quoted(const XML2Element& element, const char* name) {
    return std::string(name) + "=\"" +
           zenora::xml::XML2ToolkitGlobals::printableExcerpt(element.requireAttribute(name)->getValue(), kQuotedValue) +
           "\"";
}

std::string within(const XML2Element& element) { return " in <" + element.getName() + ">"; }

// An event's second as a data file gives it: one the event table holds.
std::int32_t eventSecond(const std::string& prefix, const std::string& fileName, const XML2Element& element,
                         const char* name) {
    return secondWithin(prefix, fileName, integerAttribute(element, name), kDisabledTime, globals::kLatestSecond,
                        quoted(element, name) + within(element));
}

// The second an event ends at, `start` and then the element's `duration` later: one the event
// table holds.
std::int32_t endSecond(const std::string& prefix, const std::string& fileName, const XML2Element& element,
                       std::int32_t start) {
    const std::int64_t end = static_cast<std::int64_t>(start) + integerAttribute(element, "duration");
    return secondWithin(prefix, fileName, end, kDisabledTime, globals::kLatestSecond,
                        "the end of " + quoted(element, "startTime") + " and " + quoted(element, "duration") +
                            within(element));
}

// The file in the data folder's xml folder; a name with a folder part is refused like a
// missing file.
std::filesystem::path locate(const std::string& prefix, const std::string& fileName) {
    std::optional<std::filesystem::path> file;
    if (zenora::isBareFileName(fileName)) file = zenora::findDataFile("xml/" + fileName);
    if (!file) {
        throw DataFileError(
            {prefix + "Missing file:" + fileName + ".", "Simulation will not run.", "Please re-install Zenora!"});
    }
    return *file;
}

// Runs a loader and turns what fails inside it into the loader's message lines, from the
// failure-message table under the routine's prefix.
template <class Load>
void guarded(const std::string& prefix, const std::string& fileName, Load load) {
    try {
        load();
    } catch (const DataFileError&) {
        throw;
    } catch (...) {
        throw DataFileError(zenora::routineFailure(prefix, std::current_exception(), fileName).lines());
    }
}

}  // namespace

}  // namespace eventMethods

namespace startupCode {

void initCountdownEvents(const std::string& fileName) {
    DebugMethods::AddTrace("initCountdownEvents()", 0);
    const std::string prefix = "initCountdownEvents: ";
    const auto file = eventMethods::locate(prefix, fileName);
    eventMethods::guarded(prefix, fileName, [&] {
        const auto document = zenora::xml::XML2Container::fromFile(
            file, zenora::xml::XML2Container::ParsingNotice::byCaller);
        const auto countdown = document->requireElement("countdown");
        // The clock starts there: a second a saved mission holds.
        const auto start = countdown->requireElement("countStartTime");
        countStartTime =
            eventMethods::secondWithin(prefix, fileName, eventMethods::integerAttribute(*start, "time"),
                                       globals::kEarliestSecond, globals::kLatestSecond,
                                       eventMethods::quoted(*start, "time") + eventMethods::within(*start));
        if (!globals::enableNetworking) {
            const std::int32_t n = countdown->elementCount("event");
            for (std::int32_t i = 1; i <= n; ++i) {
                const auto event = countdown->requireElement("event", i);
                // All three attributes are read before the row joins the table.
                const std::string name = eventMethods::textAttribute(*event, "name");
                const std::int32_t time = eventMethods::eventSecond(prefix, fileName, *event, "time");
                const std::string status = eventMethods::textAttribute(*event, "status");
                eventMethods::appendEvent(time, name, status);
            }
        }
    });
    globals::eventCount = static_cast<std::int32_t>(globals::eventTime.size()) - 1;
}

}  // namespace startupCode

namespace experimentMethods {

namespace {

struct AttitudeTestParameters {
    const char* element;
    const char* startEvent;
    int32* delay;
    int32* duration;
    double* tolerance;
    double* pitch;
    double* yaw;
    double* roll;
};

}  // namespace

void initExperiments(const std::string& fileName) {
    DebugMethods::AddTrace("initExperiments()", 0);
    globals::objTrackingTimes.assign(zno3DGlobals::kLastPartSlot + 1, 0);
    clearSamples();
    const std::string prefix = "initExperiments: ";
    const auto file = eventMethods::locate(prefix, fileName);
    eventMethods::guarded(prefix, fileName, [&] {
        using eventMethods::appendEvent;
        using eventMethods::integerAttribute;
        using eventMethods::realAttribute;
        const auto document = zenora::xml::XML2Container::fromFile(
            file, zenora::xml::XML2Container::ParsingNotice::byCaller);
        const auto experiments = document->requireElement("experiments");

        const AttitudeTestParameters tests[] = {
            {"fbw", "startfbwTest", &fbwTestDelay, &fbwTestDuration, &fbwTestTolerance, &fbwTestPitchTarget,
             &fbwTestYawTarget, &fbwTestRollTarget},
            {"mp", "startmpTest", &mpTestDelay, &mpTestDuration, &mpTestTolerance, &mpTestPitchTarget,
             &mpTestYawTarget, &mpTestRollTarget},
            {"rscs", "startrscsTest", &rscsTestDelay, &rscsTestDuration, &rscsTestTolerance, &rscsTestPitchTarget,
             &rscsTestYawTarget, &rscsTestRollTarget},
            {"drift", "startdriftTest", &driftTestDelay, &driftTestDuration, &driftTestTolerance,
             &driftTestPitchTarget, &driftTestYawTarget, &driftTestRollTarget},
        };
        for (const auto& test : tests) {
            const auto element = experiments->getElement(test.element);
            if (!element) continue;
            // Every attribute is read before anything is stored: a file that lacks one changes
            // no parameter of that test.
            const int32 start = eventMethods::eventSecond(prefix, fileName, *element, "startTime");
            const int32 delay = integerAttribute(*element, "ignoreDelay");
            const int32 duration = integerAttribute(*element, "duration");
            const double tolerance = realAttribute(*element, "tolerance");
            const double pitch = realAttribute(*element, "pitch");
            const double yaw = realAttribute(*element, "yaw");
            const double roll = realAttribute(*element, "roll");
            appendEvent(start, test.startEvent, "go");
            *test.delay = delay;
            *test.duration = duration;
            *test.tolerance = tolerance;
            *test.pitch = pitch;
            *test.yaw = yaw;
            *test.roll = roll;
        }

        if (const auto beacon = experiments->getElement("beacon")) {
            const int32 n = beacon->elementCount();
            for (int32 i = 1; i <= n; ++i) {
                const auto pass = beacon->getElement(i);
                if (!pass || !zenora::equalsIgnoreCase(pass->getName(), "pass")) {
                    throw zenora::NilObjectException("beacon holds an element that is not a pass");
                }
                const int32 start = eventMethods::eventSecond(prefix, fileName, *pass, "startTime");
                const int32 stop = eventMethods::endSecond(prefix, fileName, *pass, start);
                appendEvent(start, "startBeaconTrackingExperiment", "go");
                appendEvent(stop, "stopBeaconTrackingExperiment", "go");
            }
        }

        if (const auto blood = experiments->getElement("blood")) {
            bloodPressMinReports = integerAttribute(*blood, "minReports");
        }

        if (const auto booster = experiments->getElement("booster")) {
            const int32 start = eventMethods::eventSecond(prefix, fileName, *booster, "startTime");
            const int32 stop = eventMethods::endSecond(prefix, fileName, *booster, start);
            const int32 minTrack = integerAttribute(*booster, "minTrackTime");
            appendEvent(start, "startBoosterTrackingExperiment", "go");
            appendEvent(stop, "stopBoosterTrackingExperiment", "go");
            boosterMinTrackTime = minTrack;
        }
    });
}

}  // namespace experimentMethods
