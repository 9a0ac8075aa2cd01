#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// The optional trace log: a plain text file in "Zenora! Debug Logs" beside the program, one
// line per message, indented by level (four blanks for 0, two for 1, none for 2 and above).
// Off unless Shift is held at start-up or the debug keys switch it on. Callers anywhere,
// including the 2 ms loop, may call AddTrace: with recording off it is one test and a return.
namespace DebugMethods {

inline constexpr std::string_view kLogFolderName = "Zenora! Debug Logs";

extern bool TraceRecord;
// The highest level written: 0 writes level 0 only, 1 adds level 1, 2 writes everything.
extern int TraceLevel;
// The current log file's name inside the log folder; empty until a recording starts.
extern std::string TraceFileName;

// Whether a line of `level` would be written now. Callers on per-step paths test this before
// they build a line's text, so that with recording off a step formats nothing.
inline bool TraceWanted(int level) noexcept { return TraceRecord && level <= TraceLevel; }

// Starts a new log file named after the local date and time (YYYYMMDD-HHMMSS.txt; "-2", "-3"
// ... are added when that name is taken, so a run never continues another run's file) and
// switches recording on at level 0.
void StartRecording();

// Writes one line when recording is on and `level` is not above TraceLevel. Each line is
// appended and flushed at once, so the file is complete on disk at any moment. The first
// failure to write is reported once and switches recording off.
void AddTrace(std::string_view message, int level);

// Where failures of the log itself are reported (the application shows them in a stop box
// once the current event is done). By default they go to standard error.
void setFailureReporter(std::function<void(const std::string&)> reporter);

// The local time used for file names; tests fix it.
void setClock(std::function<std::tm()> now);

// Back to the initial state (off, no file), for tests and program end.
void resetTrace();

}  // namespace DebugMethods
