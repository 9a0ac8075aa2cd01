#pragma once

#include <QStringList>
#include <functional>
#include <string>

class QCommandLineParser;

namespace platform::qt {

// Called first in main(), before any display is needed: "--help" (or "-h") prints `usage` and
// "--version" prints `versionLine`, each on standard output. True when one was answered: the
// program then ends with status 0.
bool answerHelpOrVersion(int argc, char** argv, const char* usage, const std::string& versionLine);

// After the application object is made (Qt's own options taken out): parses `arguments` with
// `parser`'s options. Empty when they are all known and there is no stray argument; otherwise
// the reason the command line is refused, for the caller to print with its usage (status 2).
std::string commandLineRefusal(QCommandLineParser& parser, const QStringList& arguments);

// Called before the application object is made. On Linux the programs use the X11 platform
// unless QT_QPA_PLATFORM says otherwise, so floating panel windows can be placed where the
// user left them (Wayland does not let a program place its own windows). Without an X display
// Qt picks the platform there is (Wayland). False when there is no display at all: the
// caller says so and ends instead of letting Qt abort.
bool choosePlatformPlugin();

// The one-line message for a program started without a display.
inline constexpr const char* kNoDisplayMessage = "needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set";

// Called from main() after the application object is made: SIGTERM and SIGINT end the program
// with status 0, without any question (a logout or `kill` must not leave it waiting for an
// answer). The handler itself only writes one byte to a socket; the first event loop that runs
// does the rest: the main loop (see runEventLoop) ends every running loop, a question's
// included, and the program ends through main(); the loop of a message box shown during
// start-up ends the program at once. When no loop has taken it kSignalCheckSeconds later and
// the thread that called this (the one that runs the loop) has used next to no processor time
// meanwhile (less than kSignalProgressNanoseconds: it is stuck, not slow, whatever the program's
// other threads do), or at the latest kSignalNotTakenSeconds after the first signal, the program
// ends from the handler with status 128 + the signal's number, and says so on standard error in
// kSignalNotTakenLine. A second signal ends the program at once, by the signal's own default
// action (as a terminal program ends at a second Ctrl+C). The checks and the signals leave a
// blocking read or write of the thread they interrupt running (no EINTR).
void quitOnTerminationSignals();
inline constexpr unsigned kSignalCheckSeconds = 10;
inline constexpr long long kSignalProgressNanoseconds = 50'000'000;
inline constexpr unsigned kSignalNotTakenSeconds = 300;
inline constexpr char kSignalNotTakenLine[] = "No event loop took the signal: the program ends at once.\n";

// Runs the application's main event loop and returns its status; 0 at once when a termination
// signal has already been handled. A loop ended by a signal ends the program right there, once
// `atSignalEnd` has run (from the main thread, every event loop left, nothing on the screen
// waited for): what the program keeps at a quit it keeps at a signal's end too. Once the main
// loop has taken the signal no check ends the program, so `atSignalEnd` runs to its end and
// must wait on no one (a message it would show goes to standard error). What it throws is
// dropped.
int runEventLoop(const std::function<void()>& atSignalEnd = {});

// True once a termination signal has been handled (closing windows then asks nothing).
bool terminationRequested();

}  // namespace platform::qt
