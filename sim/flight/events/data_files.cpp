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
        const auto document = zenora::xml::XML2Container::fromFile(file);
        const auto countdown = document->requireElement("countdown");
        countStartTime = eventMethods::integerAttribute(*countdown->requireElement("countStartTime"), "time");
        if (!globals::enableNetworking) {
            const std::int32_t n = countdown->elementCount("event");
            for (std::int32_t i = 1; i <= n; ++i) {
                const auto event = countdown->requireElement("event", i);
                // All three attributes are read before the row joins the table.
                const std::string name = eventMethods::textAttribute(*event, "name");
                const std::int32_t time = eventMethods::integerAttribute(*event, "time");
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
        const auto document = zenora::xml::XML2Container::fromFile(file);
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
            const int32 start = integerAttribute(*element, "startTime");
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
                const int32 start = integerAttribute(*pass, "startTime");
                const int32 duration = integerAttribute(*pass, "duration");
                appendEvent(start, "startBeaconTrackingExperiment", "go");
                appendEvent(start + duration, "stopBeaconTrackingExperiment", "go");
            }
        }

        if (const auto blood = experiments->getElement("blood")) {
            bloodPressMinReports = integerAttribute(*blood, "minReports");
        }

        if (const auto booster = experiments->getElement("booster")) {
            const int32 start = integerAttribute(*booster, "startTime");
            const int32 duration = integerAttribute(*booster, "duration");
            const int32 minTrack = integerAttribute(*booster, "minTrackTime");
            appendEvent(start, "startBoosterTrackingExperiment", "go");
            appendEvent(start + duration, "stopBoosterTrackingExperiment", "go");
            boosterMinTrackTime = minTrack;
        }
    });
}

}  // namespace experimentMethods
