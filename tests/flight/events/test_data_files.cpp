// The countdown and experiments files of the data folder load and name events the dispatch
// knows.

#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "sim/flight/events/data_files.hpp"
#include "tests/flight/events/events_fixture.hpp"

namespace {

using ShippedFiles = EventsTest;

// Compares without regard to case, so a file may spell a name with other capitals than the
// dispatch list.
bool dispatchable(const std::string& name) {
    for (auto known : ev::dispatchNames())
        if (zenora::equalsIgnoreCase(known, name)) return true;
    return false;
}

TEST_F(ShippedFiles, CountdownAndExperimentsFilesLoad) {
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        // Empties the event table between missions; otherwise the sub-orbital rows would be
        // counted together with the orbital ones.
        SetUp();
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        const bool orbit = std::string(mode) == "Orbital";
        startupCode::initCountdownEvents(orbit ? ev::kOrbitalCountEventsFile : ev::kSubOrbitalCountEventsFile);
        // Marks the border between the two files. The experiments are appended to the same table,
        // so with 12 countdown rows the first experiment is row 13.
        const int countdownRows = globals::eventCount;
        EXPECT_GE(countdownRows, 10) << mode;
        for (int i = 1; i <= countdownRows; ++i) {
            EXPECT_TRUE(dispatchable(globals::eventName[i])) << globals::eventName[i];
            EXPECT_GT(globals::eventTime[i], startupCode::countStartTime) << globals::eventName[i];
            // This comparison is exact, unlike the name lookup. A row spelled with other capitals
            // would fall to the else branch and fail its countdown limit.
            if (globals::eventName[i] == "entryChecklist") {
                // Read in flight, after separation and before the retro sequence.
                EXPECT_GT(globals::eventTime[i], orbit ? 330 : 150);
                EXPECT_LT(globals::eventTime[i], orbit ? 16316 : 285);
            } else {
                // Other rows belong to the countdown and need negative times. The limit is strict:
                // an orbital row at -5 fails, one at -6 passes.
                EXPECT_LT(globals::eventTime[i], orbit ? -5 : -3) << globals::eventName[i];
            }
        }
        ex::initExperiments(orbit ? ev::kOrbitalExperimentsFile : ev::kSubOrbitalExperimentsFile);
        // Proves that the file added rows. Without it, an empty experiments file would let both
        // loops below pass without checking anything.
        EXPECT_GT(globals::eventCount, countdownRows) << mode;
        for (int i = countdownRows + 1; i <= globals::eventCount; ++i)
            EXPECT_TRUE(dispatchable(globals::eventName[i])) << globals::eventName[i];
        // Every experiment lies between separation and the retro sequence of its mission.
        for (int i = countdownRows + 1; i <= globals::eventCount; ++i) {
            // Both limits are exclusive, so an orbital experiment may run from 331 to 16315 and a
            // sub-orbital one from 151 to 284.
            EXPECT_GT(globals::eventTime[i], orbit ? 330 : 150) << globals::eventName[i];
            EXPECT_LT(globals::eventTime[i], orbit ? 16316 : 285) << globals::eventName[i];
        }
    }
}

}  // namespace
