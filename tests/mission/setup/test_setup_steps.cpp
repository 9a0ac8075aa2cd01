/*
 * Checks what finishSetup leaves behind when the set-up is done: the weather file on disk, the
 * heat factor that goes with the difficulty, and the flag that the mission is set up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/data_folder.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

TEST(SetupSteps, DoneWritesTheWeatherFileAppliesTheDifficultyAndMarksTheMissionSetUp) {
    testing_support::TempFolder folder;
    // Folders are redirected before anything is written, so the test's files stay out of the
    // user's own.
    zenora::setProgramFolder(folder.path());
    ::setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
    globals::resetSharedState();
    globals::difficulty = "Easy";
    globals::enableNetworking = true;  // no console host installed: nobody to tell
    weatherMethods::ascentCondition = 3;
    weatherMethods::descentCondition = 0;

    missionSetup::finishSetup();
    EXPECT_TRUE(globals::setupMission);
    // The value that goes with Easy, set above.
    EXPECT_EQ(globals::externalHeatInputFactor, 0.2);
    std::ifstream in(weatherMethods::weatherFilePath());
    ASSERT_TRUE(in.good()) << weatherMethods::weatherFilePath();
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("overcast"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("\"descent\""), std::string::npos) << "clear recovery weather writes nothing";
    // A shared global: left on, it would carry over into later tests of this program.
    globals::enableNetworking = false;
}

}  // namespace
