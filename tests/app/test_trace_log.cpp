/*
 * Checks the trace log against real files: what gets written, under which name, and how a failed
 * write is told. The fixture gives every test its own temporary program folder, a clock that
 * stands still and a list that collects failure messages. The trace state is static and shared by
 * the whole process, so it is reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/trace_log.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

class TraceLog : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = zenora::programFolder();
        zenora::setProgramFolder(dir_.path());
        DebugMethods::resetTrace();
        DebugMethods::setFailureReporter([this](const std::string& m) { failures_.push_back(m); });
        DebugMethods::setClock([] {
            std::tm t{};
            // tm_year counts from 1900 and tm_mon from 0, so this is 5 March 2012, 09:07:03, which
            // gives the file name 20120305-090703.txt.
            t.tm_year = 2012 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 5;
            t.tm_hour = 9;
            t.tm_min = 7;
            t.tm_sec = 3;
            return t;
        });
    }
    void TearDown() override {
        DebugMethods::resetTrace();
        zenora::setProgramFolder(saved_);
    }
    // Reads TraceFileName at each call, so after a second StartRecording it points to the newer
    // file.
    fs::path logFile() const { return dir_ / "Zenora! Debug Logs" / DebugMethods::TraceFileName; }

    testing_support::TempFolder dir_;
    fs::path saved_;
    std::vector<std::string> failures_;
};

}  // namespace

TEST_F(TraceLog, OffWritesNothing) {
    DebugMethods::AddTrace("open()", 0);
    EXPECT_FALSE(fs::exists(dir_ / "Zenora! Debug Logs"));
}

TEST_F(TraceLog, LinesAreIndentedByLevelAndFilteredByTraceLevel) {
    DebugMethods::StartRecording();
    EXPECT_EQ(DebugMethods::TraceFileName, "20120305-090703.txt");
    DebugMethods::AddTrace("open()", 0);
    DebugMethods::AddTrace("launch()", 1);  // above level 0: dropped
    DebugMethods::TraceLevel = 2;
    DebugMethods::AddTrace("launch()", 1);
    DebugMethods::AddTrace("coolantUpdate()", 2);
    DebugMethods::TraceLevel = 1;
    DebugMethods::AddTrace("orbit alt", 2);
    // The indent follows the line's own level, not TraceLevel: four blanks at level 0, two at
    // level 1, none at level 2.
    EXPECT_EQ(zenora::readWholeFile(logFile()), "    open()\n  launch()\ncoolantUpdate()\n");
    EXPECT_TRUE(failures_.empty());
}

TEST_F(TraceLog, SecondRecordingInTheSameSecondGetsItsOwnFile) {
    DebugMethods::StartRecording();
    DebugMethods::AddTrace("first", 0);
    DebugMethods::StartRecording();
    EXPECT_EQ(DebugMethods::TraceFileName, "20120305-090703-2.txt");
    DebugMethods::AddTrace("second", 0);
    EXPECT_EQ(zenora::readWholeFile(logFile()), "    second\n");
    // Spelled out because logFile() now names the -2 file; the first recording must still hold
    // only its own line.
    EXPECT_EQ(zenora::readWholeFile(dir_ / "Zenora! Debug Logs" / "20120305-090703.txt"), "    first\n");
}

TEST_F(TraceLog, VanishedFileIsReportedOnceAndRecordingStops) {
    DebugMethods::StartRecording();
    fs::remove(logFile());
    DebugMethods::AddTrace("a", 0);
    // The failed write before this one has already switched TraceRecord off, so this call adds no
    // second report.
    DebugMethods::AddTrace("b", 0);
    EXPECT_EQ(failures_.size(), 1u);
    EXPECT_FALSE(DebugMethods::TraceRecord);
}

TEST_F(TraceLog, RecordingSwitchedOnWithoutAFileIsReportedOnce) {
    // Sets the flag directly, bypassing StartRecording, which would have named and created the
    // file.
    DebugMethods::TraceRecord = true;
    DebugMethods::AddTrace("a", 0);
    DebugMethods::AddTrace("b", 0);
    EXPECT_EQ(failures_.size(), 1u);
}
