/*
 * Keeps the trace log's state in process-wide variables and appends lines to a file in the log
 * folder. StartRecording must have created a file before AddTrace can write, and AddTrace opens
 * that file anew for each line. A failure in either goes through fail, which switches recording
 * off, so later calls stop at the level test until recording is started again.
 */
#include "platform/base/trace_log.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/base/data_folder.hpp"

namespace fs = std::filesystem;

namespace DebugMethods {

bool TraceRecord = false;
int TraceLevel = 0;
std::string TraceFileName;

namespace {

std::function<void(const std::string&)>& reporter() {
    static std::function<void(const std::string&)> report = [](const std::string& message) {
        std::cerr << "Zenora! trace log: " << message << '\n';
    };
    return report;
}

std::function<std::tm()>& clock() {
    static std::function<std::tm()> now = [] {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&t, &local);
        return local;
    };
    return now;
}

fs::path logFolder() { return zenora::programFolder() / std::string(kLogFolderName); }

// Switches recording off after telling the user once.
void fail(const std::string& message) {
    // Off before the report, so a reporter that itself calls AddTrace returns at once instead of
    // failing again. An empty reporter is skipped, since calling it would throw.
    TraceRecord = false;
    TraceFileName.clear();
    if (reporter()) reporter()(message);
}

}  // namespace

void setFailureReporter(std::function<void(const std::string&)> report) { reporter() = std::move(report); }

void setClock(std::function<std::tm()> now) { clock() = std::move(now); }

void resetTrace() {
    TraceRecord = false;
    TraceLevel = 0;
    // The reporter and the clock stay as they were set.
    TraceFileName.clear();
}

void StartRecording() {
    TraceLevel = 0;
    TraceRecord = true;

    std::error_code ec;
    const fs::path folder = logFolder();
    fs::create_directories(folder, ec);
    if (ec) {
        fail("Problem with Log File Input: cannot create " + folder.string());
        return;
    }

    const std::tm t = clock()();
    char stem[32];
    // tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 2 begin the name with
    // 202403.
    std::snprintf(stem, sizeof stem, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = std::string(stem) + ".txt";
    for (int n = 2; fs::exists(folder / name, ec); ++n) {
        name = std::string(stem) + "-" + std::to_string(n) + ".txt";
    }
    std::ofstream create(folder / name, std::ios::binary);
    if (!create) {
        fail("Problem with Log File Input: cannot create " + (folder / name).string());
        return;
    }
    // Set only once the file exists, because AddTrace takes a name here to mean a started log.
    TraceFileName = name;
}

void AddTrace(std::string_view message, int level) {
    if (!TraceWanted(level)) return;
    if (TraceFileName.empty()) {
        fail("problem with trace file: no log file was started");
        return;
    }
    const fs::path file = logFolder() / TraceFileName;
    std::error_code ec;
    // Append mode would create a missing file, so one removed during the recording has to be
    // noticed before the open.
    if (!fs::exists(file, ec)) {
        fail("problem with trace file: " + file.string() + " has gone");
        return;
    }
    const std::string_view indent = level == 0 ? "    " : level == 1 ? "  " : "";
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << indent << message << '\n';
    // Flushed before the test, since a write error may show only when the buffer goes out.
    out.flush();
    if (!out) fail("problem with trace file: cannot write " + file.string());
}

}  // namespace DebugMethods
