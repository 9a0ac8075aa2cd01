#pragma once

// The mission files over the program's own start values: the data folder of the build, one
// astronaut on the roster and every variable at its start value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/base/data_folder.hpp"
#include "sim/app/startup.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/mission/files/list_sections.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/mission/files/scene_section.hpp"
#include "sim/mission/files/set_up.hpp"
#include "sim/mission/files/state_sections.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"
#include "xml/toolkit_globals.hpp"

namespace files_test {

// A number the file may hold for the field: `value` itself when it has no limits or lies
// inside them, else one inside them that still depends on the value.
inline double withinLimits(const missionSaveMethods::SectionTable& t, const missionSaveMethods::SectionField& field,
                           double value) {
    const auto* rule = missionSaveMethods::valueRuleFor(t.element, field.attribute);
    if (rule == nullptr || (value >= rule->lowest && value <= rule->highest)) return value;
    const double span = std::min(rule->highest - rule->lowest, 1000.0);
    // Whole steps up to the highest limit over a whole span; any other span (a fraction of a
    // unit, a unit quaternion's parts) within it.
    // A fraction past the last whole step is folded within the span instead.
    const bool whole = span >= 1.0 && span == std::floor(span);
    const double inWholeSteps = std::fmod(std::abs(value), span + 1.0);
    return rule->lowest + (whole && inWholeSteps <= span ? inWholeSteps : std::fmod(std::abs(value), span));
}

// Distinct values per field and seed, each one the file may hold; texts carry the characters
// the toolkit has to escape, words come from the field's own list.
inline void fill(const missionSaveMethods::SectionTable& t, int seed) {
    int k = 0;
    for (const auto& field : t.fields) {
        ++k;
        std::visit(
            [&](auto* target) {
                using T = std::remove_pointer_t<decltype(target)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    const auto* rule = missionSaveMethods::valueRuleFor(t.element, field.attribute);
                    *target = rule != nullptr && !rule->words.empty()
                                  ? std::string(rule->words[static_cast<std::size_t>(seed + k) % rule->words.size()])
                                  : "v" + std::to_string(seed * 100 + k) + " O'Hara & \"Sons\" <1>\r^";
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    *target = static_cast<std::int32_t>(withinLimits(t, field, seed * 1000 + k - 360));
                } else if constexpr (std::is_same_v<T, double>) {
                    *target = withinLimits(t, field, seed + k / 7.0);
                } else if constexpr (std::is_same_v<T, bool>) {
                    *target = (seed + k) % 2 == 0;
                } else {
                    // A state word: one of its set's.
                    const auto words = globals::wordsOf(typename T::WordType{});
                    *target = words[static_cast<std::size_t>(seed + k) % words.size()].word;
                }
            },
            field.target);
    }
}


// Every attribute of every table set from the seed.
inline void fillAll(int seed) {
    auto tables = missionSaveMethods::stateSectionTables();
    tables.push_back(missionSaveMethods::switchesTable());
    tables.push_back(missionSaveMethods::indicatorsTable());
    for (const auto& t : tables) fill(t, seed);
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        // The weather file an open writes goes to a configuration folder of the test's own.
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        // No models here: an opened mission's world is an empty one, the saved scene laid over it.
        missionSaveMethods::rebuild3dWorld = [] { return true; };
        resetToStart();
        // A mission set up and run, as there is one whenever the program can save: the start
        // values leave the vehicle and the spacecraft unset (a spacecraft of no mass, which no
        // file may hold), and the set-up Run keeps outlives the flight. Each test starts from
        // the default mission's, not from what an earlier test or file left there.
        missionSetup::missionDefaults();
        missionSaveMethods::keepSetUp();
        // A document's text laid out as the program writes its files: Open writes the weather
        // file, which turns the layout on for good, so a text taken before an open is compared
        // with one taken after it.
        formattingBefore = zenora::xml::XML2ToolkitGlobals::useXML2Formatting;
        zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
        globals::status = "end";
        missionSaveMethods::today = [] {
            std::tm date{};
            date.tm_year = 2009 - 1900;
            date.tm_mon = 2;
            date.tm_mday = 7;
            return date;
        };
    }
    void TearDown() override {
        missionSaveMethods::rebuild3dWorld = nullptr;
        missionSaveMethods::today = nullptr;
        resetToStart();
        roster::clear();
        globals::status = "off";
        zenora::xml::XML2ToolkitGlobals::useXML2Formatting = formattingBefore;
    }

    // Every variable, switch and light at its start value, as the open command leaves them
    // before it reads the roster; then the roster of one astronaut, selected.
    static void resetToStart() {
        startupCode::initVariables();
        startupCode::initDataRecording();
        startupCode::initState();
        startupCode::initSwitches();
        startupCode::initIndicators();
        experimentMethods::clearSamples();
        experimentMethods::initBloodPressure();
        experimentMethods::BeaconTrackingOn = false;
        experimentMethods::bloodPressMinReports = 0;
        globals::objTrackingTimes = globals::emptyList<std::int32_t>();
        trajectoryMethods::recoTime = {0};
        zno3DGlobals::view(zno3DGlobals::ViewId::capsuleWindow).camera = scene::Camera{};
        zno3DGlobals::view(zno3DGlobals::ViewId::periscope).camera = scene::Camera{};
        // The numbers of the 3D section at their start values: an opened mission or a test of
        // the section leaves its own.
        zno3DGlobals::vectorScaleFactor = 0.0;
        zno3DGlobals::skyDone = false;
        zno3DGlobals::epiX = zno3DGlobals::epiY = zno3DGlobals::epiZ = 0.0;
        zno3DGlobals::externalViewCameraDirection = 0;
        zno3DGlobals::externalViewCameraOffset = 0;
        zno3DGlobals::externalViewCameraXOffset = 0.0;
        zno3DGlobals::externalViewCameraYOffset = 0.0;
        zno3DGlobals::externalViewCameraZOffset = 0.0;
        zno3DGlobals::padOffset = 0.0;
        zno3DGlobals::chopperStatus.clear();
        zno3DGlobals::chopperOffset = 0.0;
        zno3DGlobals::chopperHold = false;
        roster::clear();
        // Her identifier fixed, so that a saved mission's text is the same at every run.
        roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown", "ada00000000000a1"});
        globals::selectedNumAstro = 1;
    }

    testing_support::FakeServices services;
    testing_support::TempFolder folder;
    testing_support::TempFolder config;

private:
    bool formattingBefore = false;
};

}  // namespace files_test
