#pragma once

// A whole simulator without windows (tests/support/program_harness.hpp) as a GoogleTest
// fixture: installed before each test, removed after it, in a scratch folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_services.hpp"
#include "tests/support/program_harness.hpp"
#include "tests/support/temp_folder.hpp"

namespace flow {

// A program folder under `root` over the assembled data folder.
inline std::filesystem::path makeProgramFolder(const std::filesystem::path& root) {
    return makeProgramFolder(root, ZENORA_TEST_DATA_DIR);
}

class FlowTest : public ::testing::Test {
protected:
    // The random source's seed at start-up.
    static constexpr std::uint64_t kSeed = flow::kSeed;

    void SetUp() override {
        installProgram(folder_.path(), ZENORA_TEST_DATA_DIR, windows, shell, models, log);
        programFolder_ = folder_ / "program";
    }

    // No task of this test's flight goes on into the next test's.
    void TearDown() override { removeProgram(); }

    // Start-up as the program runs it; fails the test when it does not complete.
    void openProgram() {
        const startupCode::StartupOutcome outcome = startupCode::open();
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }

    // Firings of the loop 2 ms apart, as the loop timer makes them while it runs.
    void runFor(double seconds) {
        const int firings = static_cast<int>(seconds / 0.002 + 0.5);
        for (int i = 0; i < firings; ++i) {
            windows.clock.advance(0.002);
            if (shell.timerRunning) globals::mlt->fire();
        }
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : services.dialogs.messages) texts.push_back(m.text);
        return texts;
    }

    testing_support::FakeServices services;
    scene::assets::FileAssetLoader models;
    testing_support::TempFolder folder_;
    std::filesystem::path programFolder_;
    std::vector<std::string> log;
    FakeAppWindows windows{log};
    FakeShell shell;
};

// A roster file's text with one astronaut of these attributes (name="..." age="..." ...).
inline std::string oneAstronautRoster(const std::string& attributes) {
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\r<roster>\r\t<astronaut " + attributes + "/>\r</roster>\r";
}

// The sentence of a mission report that holds `words` ("(none)" when none does), as the flight
// tests quote and compare the report's verdicts.
inline std::string reportSentenceWith(const std::string& text, std::string_view words) {
    const std::size_t at = text.find(words);
    if (at == std::string::npos) return "(none)";
    std::size_t from = text.rfind(". ", at);
    from = from == std::string::npos ? 0 : from + 2;
    const std::size_t tag = text.rfind('>', at);
    if (tag != std::string::npos && tag + 1 > from) from = tag + 1;
    const std::size_t to = text.find(". ", at);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from + 1);
}

}  // namespace flow
