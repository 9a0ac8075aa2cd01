#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/data_folder.hpp"
#include "sim/app/trace_log.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The whole trace log written so far.
std::string traceText(const std::filesystem::path& program) {
    std::ostringstream out;
    for (const auto& entry : std::filesystem::directory_iterator(program / std::string(DebugMethods::kLogFolderName))) {
        std::ifstream in(entry.path());
        out << in.rdbuf();
    }
    return out.str();
}

TEST(SetupSteps, DoneMarksTheMissionSetUpAppliesTheDifficultyAndTellsWhatIsNotThere) {
    testing_support::TempFolder folder;
    zenora::setProgramFolder(folder.path());
    globals::resetSharedState();
    globals::difficulty = "Easy";
    globals::enableNetworking = true;
    globals::SimulatorMode = "Orbital";
    DebugMethods::resetTrace();
    DebugMethods::StartRecording();

    missionSetup::finishSetup();
    EXPECT_TRUE(globals::setupMission);
    EXPECT_EQ(globals::externalHeatInputFactor, 0.2);
    const std::string trace = traceText(folder.path());
    EXPECT_NE(trace.find("no weather file written"), std::string::npos) << trace;
    EXPECT_NE(trace.find("clientStartSim,Orbital not sent"), std::string::npos) << trace;

    DebugMethods::resetTrace();
    globals::enableNetworking = false;
}

}  // namespace
