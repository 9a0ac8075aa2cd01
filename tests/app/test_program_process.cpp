// The zenora-aov and zenora-mcc programs as processes: their command lines, a start without a
// display, the end on SIGTERM and SIGINT (running, or while a start-up message box is open, with
// the roster's held flights written or kept), and the trace log of a start with Shift held. Run
// under xvfb-run (the signal and keyboard cases need a display). A program run as another user
// (nobody, for a test run as root) is given copies of all it reads.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "platform/qt/app_platform.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct Outcome {
    bool exited = false;
    int status = -1;
    std::string errorText;
};

const std::string kSimulator = ZENORA_AOV_PROGRAM;
const std::string kConsole = ZENORA_MCC_PROGRAM;

// Starts `program` with `arguments`, the environment changed by `environment` ("NAME=value"
// sets, "NAME" removes); its standard output and error go to `errFd`. `asUser` (when not -1)
// is the user it runs as.
pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int errFd,
            const std::string& program = kSimulator, uid_t asUser = static_cast<uid_t>(-1)) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (asUser != static_cast<uid_t>(-1) && (setgid(asUser) != 0 || setuid(asUser) != 0)) _exit(126);
    for (const std::string& change : environment) {
        const auto eq = change.find('=');
        if (eq == std::string::npos) {
            unsetenv(change.c_str());
        } else {
            setenv(change.substr(0, eq).c_str(), change.substr(eq + 1).c_str(), 1);
        }
    }
    dup2(errFd, STDERR_FILENO);
    dup2(errFd, STDOUT_FILENO);
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
}

// What the program wrote to `errFd`, which is closed.
std::string writtenText(int errFd) {
    std::string text;
    lseek(errFd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(errFd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(errFd);
    return text;
}

// Waits at most `limitS` seconds for the end (then kills it).
Outcome finish(pid_t pid, int errFd, double limitS) {
    Outcome out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitS);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            out.exited = WIFEXITED(status);
            out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (out.status == -1 && !out.exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    out.errorText = writtenText(errFd);
    return out;
}

int errorFile() {
    char name[] = "/tmp/zenora-aov-stderr-XXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    return fd;
}

Outcome run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, double limitS,
            const std::string& program = kSimulator) {
    const int fd = errorFile();
    const pid_t pid = start(arguments, environment, fd, program);
    return finish(pid, fd, limitS);
}

// The state letter and the processor time in clock ticks of the process's main thread; state
// 0 once the process is gone.
std::pair<char, long> mainThread(pid_t pid) {
    const std::string file = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    const auto afterName = text.rfind(')');
    if (afterName == std::string::npos) return {0, 0};
    std::istringstream fields(text.substr(afterName + 2));
    char state = 0;
    std::string skipped;
    long user = 0, system = 0;
    fields >> state;
    for (int field = 4; field <= 13; ++field) fields >> skipped;
    fields >> user >> system;
    return {state, user + system};
}

// Waits until the program's main thread has slept through two whole seconds in a row (its
// start-up over, waiting in an event loop), at most `limitS` seconds.
void waitUntilIdle(pid_t pid, double limitS) {
    const long tick = sysconf(_SC_CLK_TCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitS);
    auto last = mainThread(pid);
    int quietSeconds = 0;
    while (quietSeconds < 2 && last.first != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto now = mainThread(pid);
        const bool quiet = now.first == 'S' && now.second - last.second <= tick / 20;
        quietSeconds = quiet ? quietSeconds + 1 : 0;
        last = now;
    }
}

// True once a window of the process `pid` is on the screen (the X server maps it).
bool windowShown(pid_t pid) {
    const std::string command = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Starts `program` as `asUser` (start), its output to `fd`, and waits until a window of it is on
// the screen and then until its main thread is idle (its start-up over even under the sanitizers
// on a busy machine); `pid` is its process id. Fails the test when it ends before.
void startOnScreen(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int fd, pid_t& pid,
                   uid_t asUser = static_cast<uid_t>(-1)) {
    pid = start(arguments, environment, fd, program, asUser);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    int status = 0;
    pid_t ended = 0;
    while (!windowShown(pid) && (ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (ended == 0) {
        waitUntilIdle(pid, 120);
        ended = waitpid(pid, &status, WNOHANG);
    }
    if (ended != 0) {
        // Gone before the signal: say how, with what it wrote.
        FAIL() << program << " ended by itself, "
               << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                     : "signal " + std::to_string(WTERMSIG(status)))
               << "\n"
               << writtenText(fd);
    }
    ASSERT_TRUE(windowShown(pid)) << program << " showed no window";
}

// Starts the program and waits for it on the screen (startOnScreen), sends
// `signal` and expects the end through the event loop with no question asked: status 0, and
// not the late end that a program whose event loop does not take the signal comes to (its own
// status and line). The end is waited for well past that late end, however slow the machine.
void expectEndOnSignal(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, int signal) {
    const int fd = errorFile();
    pid_t pid = 0;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(program, arguments, environment, fd, pid));
    kill(pid, signal);
    const Outcome out = finish(pid, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
    EXPECT_TRUE(out.exited) << program << " signal " << signal << " status " << out.status << "\n" << out.errorText;
    EXPECT_EQ(out.status, 0) << program << " signal " << signal << "\n" << out.errorText;
    EXPECT_EQ(out.errorText.find(platform::qt::kSignalNotTakenLine), std::string::npos)
        << program << " signal " << signal;
}

TEST(ProgramProcess, HelpAndVersionAnswerOnStandardOutputWithStatus0EvenWithoutADisplay) {
    struct Case {
        const std::string& program;
        const char* argument;
        const char* expected;
    };
    const Case cases[] = {{kSimulator, "--help", "usage: zenora-aov"},  {kSimulator, "-h", "usage: zenora-aov"},
                          {kSimulator, "--version", "Zenora! AoV 0.1"}, {kConsole, "--help", "usage: zenora-mcc"},
                          {kConsole, "--version", "Zenora! MCC 0.1"}};
    for (const Case& c : cases) {
        const Outcome out = run({c.argument}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, 60, c.program);
        EXPECT_TRUE(out.exited) << c.program << " " << c.argument;
        EXPECT_EQ(out.status, 0) << c.program << " " << c.argument << ": " << out.errorText;
        EXPECT_EQ(out.errorText.rfind(c.expected, 0), 0u) << c.program << " " << c.argument << ": " << out.errorText;
    }
}

TEST(ProgramProcess, BadCommandLinesAreRefusedWithAUsageLineAndStatus2) {
    struct Case {
        const std::string& program;
        std::vector<std::string> arguments;
        const char* usage;
    };
    const Case cases[] = {
        {kSimulator, {"--mission", "lunar"}, "usage: zenora-aov"},
        {kSimulator, {"--start", "Halfway"}, "usage: zenora-aov"},
        {kSimulator, {"--mission", "orbital", "stray"}, "usage: zenora-aov"},
        {kSimulator, {"--nonsense"}, "usage: zenora-aov"},
        {kConsole, {"--nonsense"}, "usage: zenora-mcc"},
        {kConsole, {"stray"}, "usage: zenora-mcc"},
        {kConsole, {"--mission", "orbital"}, "usage: zenora-mcc"},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.arguments, {"QT_QPA_PLATFORM=offscreen"}, 60, c.program);
        EXPECT_TRUE(out.exited) << c.program << " " << c.arguments.back();
        EXPECT_EQ(out.status, 2) << c.program << " " << c.arguments.back() << ": " << out.errorText;
        EXPECT_NE(out.errorText.find(c.usage), std::string::npos) << out.errorText;
    }
}

TEST(ProgramProcess, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    const Outcome out = run({}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, 60);
    EXPECT_TRUE(out.exited);
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.errorText.find("needs a display"), std::string::npos) << out.errorText;
    EXPECT_EQ(out.errorText.find('\n'), out.errorText.size() - 1) << "one line: " << out.errorText;
}

TEST(ProgramProcess, SigtermAndSigintEndEitherRunningProgramThroughItsEventLoopWithoutAQuestion) {
    for (const int signal : {SIGTERM, SIGINT}) {
        expectEndOnSignal(kSimulator, {"--mission", "orbital"}, {}, signal);
        // The console asks before it quits when the user closes it; a signal does not ask.
        expectEndOnSignal(kConsole, {}, {}, signal);
    }
}

// Whether `signal` is in the set `field` ("SigCgt:" caught, "ShdPnd:" sent and not yet taken)
// of the process `pid`.
bool inSignalSet(pid_t pid, std::string_view field, int signal) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) != 0) continue;
        return (std::stoull(line.substr(field.size()), nullptr, 16) >> (signal - 1) & 1U) != 0;
    }
    return false;
}

// Sends `first`, waits until the program has taken it, then sends `second` (none when 0), as a
// user presses Ctrl+C again: two signals that both wait at once would be taken as one.
void sendSignals(pid_t pid, int first, int second) {
    kill(pid, first);
    if (second == 0) return;
    while (inSignalSet(pid, "ShdPnd:", first)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(pid, second);
}

// What a program of the test below does after its signal. Each works for longer than two checks
// (unless stuck) before it runs its event loop.
enum class Conduct {
    stuck,                 // asleep in the loop's thread
    stuckBesideABusyOne,   // the same, while another thread of it keeps a processor busy
    working,               // busy in the loop's thread
    workingThroughReads,   // in the loop's thread, mostly waiting in blocking reads, busy between
    slowAtItsEnd,          // in its loop at once; what it keeps at a signal's end takes longer than two checks
};

// What a program of the test below that is slow at its end writes once it has kept what it keeps.
constexpr char kKeptLine[] = "kept at the end\n";

// A child of this test that does as `conduct` says; `ready` hears once its handlers are in.
// A read broken off by a signal ends it with status 3 and a line that says so.
[[noreturn]] void actAfterSignal(Conduct conduct, int ready) {
    int argc = 1;
    char name[] = "busy";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    platform::qt::quitOnTerminationSignals();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(ready, &byte, 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5 * platform::qt::kSignalCheckSeconds / 2);
    switch (conduct) {
        case Conduct::working: {
            volatile unsigned long work = 0;
            while (std::chrono::steady_clock::now() < until) work = work + 1;
            break;
        }
        case Conduct::workingThroughReads: {
            int bytes[2];
            if (pipe(bytes) != 0) _exit(4);
            std::thread([out = bytes[1]] {
                for (;;) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    [[maybe_unused]] const ssize_t sent = write(out, "x", 1);
                }
            }).detach();
            while (std::chrono::steady_clock::now() < until) {
                char got = 0;
                if (read(bytes[0], &got, 1) != 1) {
                    std::fprintf(stderr, "read broken off: %s\n", std::strerror(errno));
                    _exit(3);
                }
                const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
                volatile unsigned long work = 0;
                while (std::chrono::steady_clock::now() < busyUntil) work = work + 1;
            }
            break;
        }
        case Conduct::stuckBesideABusyOne:
            std::thread([] {
                volatile unsigned long work = 0;
                for (;;) work = work + 1;
            }).detach();
            [[fallthrough]];
        case Conduct::stuck:
            // A signal cuts a sleep short.
            while (std::chrono::steady_clock::now() < until) usleep(100000);
            break;
        case Conduct::slowAtItsEnd:
            // Waiting all the while, as a save waits for another copy's lock.
            _exit(platform::qt::runEventLoop([until] {
                while (std::chrono::steady_clock::now() < until) usleep(100000);
                [[maybe_unused]] const ssize_t kept = write(STDERR_FILENO, kKeptLine, sizeof kKeptLine - 1);
            }));
    }
    _exit(platform::qt::runEventLoop());
}

// A signal that comes while no event loop runs. A program whose loop's thread is stuck (asleep,
// using no processor time, however busy its other threads) ends from the handler at the first
// check, with a status and a line of that end's own that the test above tells from the end
// through the event loop. A program that works its way to its loop meanwhile (busy, or reading
// and busy by turns, for longer than two checks, as a mission's world loading on a busy machine)
// is waited for, its reads left running, and its loop ends it as promised: status 0, no line. So
// is one whose loop took the signal at once and that then takes long over what it keeps at its
// end: no check ends it meanwhile. A second signal ends a working program at once, by that
// signal. Each case in a program of its own, side by side.
TEST(ProgramProcess, ASignalWaitsForALoopWhileTheProgramWorksAndEndsAStuckOneWithItsOwnStatusAndLine) {
    enum class End { byItsLoop, stuck, bySecondSignal };
    struct Case {
        Conduct conduct;
        int signal;
        int second;  // 0: none
        End end;
        pid_t pid = -1;
        int fd = -1;
    };
    Case cases[] = {{Conduct::stuck, SIGTERM, 0, End::stuck},
                    {Conduct::stuck, SIGINT, 0, End::stuck},
                    {Conduct::stuckBesideABusyOne, SIGINT, 0, End::stuck},
                    {Conduct::working, SIGTERM, 0, End::byItsLoop},
                    {Conduct::working, SIGINT, 0, End::byItsLoop},
                    {Conduct::workingThroughReads, SIGTERM, 0, End::byItsLoop},
                    {Conduct::slowAtItsEnd, SIGTERM, 0, End::byItsLoop},
                    {Conduct::slowAtItsEnd, SIGINT, 0, End::byItsLoop},
                    {Conduct::working, SIGINT, SIGINT, End::bySecondSignal},
                    {Conduct::working, SIGINT, SIGTERM, End::bySecondSignal}};
    for (Case& c : cases) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        c.fd = errorFile();
        c.pid = fork();
        if (c.pid == 0) {
            dup2(c.fd, STDERR_FILENO);
            actAfterSignal(c.conduct, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the busy program did not start";
        close(ready[0]);
        sendSignals(c.pid, c.signal, c.second);
    }
    for (Case& c : cases) {
        const Outcome out = finish(c.pid, c.fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
        const char* conducts[] = {"stuck", "stuck beside a busy thread", "working", "working through reads",
                                  "slow at its end"};
        SCOPED_TRACE(std::string(conducts[static_cast<int>(c.conduct)]) + ", signal " + std::to_string(c.signal) +
                     ", then " + std::to_string(c.second));
        switch (c.end) {
            case End::byItsLoop:
                EXPECT_TRUE(out.exited) << "status " << out.status;
                EXPECT_EQ(out.status, 0) << out.errorText;
                EXPECT_EQ(out.errorText.find(kKeptLine) != std::string::npos, c.conduct == Conduct::slowAtItsEnd)
                    << out.errorText;
                break;
            case End::stuck:
                EXPECT_TRUE(out.exited) << "status " << out.status;
                EXPECT_EQ(out.status, 128 + c.signal) << out.errorText;
                break;
            case End::bySecondSignal:
                EXPECT_FALSE(out.exited) << "status " << out.status << "\n" << out.errorText;
                EXPECT_EQ(out.status, -c.second) << out.errorText;
                break;
        }
        EXPECT_EQ(out.errorText.find(platform::qt::kSignalNotTakenLine) != std::string::npos, c.end == End::stuck)
            << out.errorText;
    }
}

// Ctrl+C pressed twice while the simulator starts with a mission (its 3D world loading): the
// second ends it at once, by that signal, where the first alone would wait for the event loop.
TEST(ProgramProcess, ASecondCtrlCWhileTheSimulatorLoadsAMissionEndsItAtOnce) {
    const int fd = errorFile();
    const pid_t pid = start({"--mission", "orbital"}, {}, fd, kSimulator);
    // Its handlers are in once it catches SIGINT; the start-up goes on for a good while after.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (!inSignalSet(pid, "SigCgt:", SIGINT) && waitpid(pid, nullptr, WNOHANG) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(inSignalSet(pid, "SigCgt:", SIGINT)) << writtenText(fd);
    sendSignals(pid, SIGINT, SIGINT);
    const Outcome out = finish(pid, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
    EXPECT_FALSE(out.exited) << "status " << out.status << "\n" << out.errorText;
    EXPECT_EQ(out.status, -SIGINT) << out.errorText;
}

// Holding Shift while the program starts records a trace log in "Zenora! Debug Logs" beside
// the program; without Shift none is made. The program runs from a folder of its own (a hard
// link, with the data folder linked beside it) so its logs go there. The X server's Shift key
// is held with xdotool, as a user holds it; that needs a window manager on the display (on a
// bare X server a key held by xdotool or XTEST never shows in the server's key state, so no
// program could see it), so the test starts openbox first.
TEST(ProgramProcess, ShiftHeldAtStartUpRecordsTheTraceLog) {
    namespace fs = std::filesystem;
    const fs::path real = ZENORA_AOV_PROGRAM;
    const pid_t windowManager = fork();
    if (windowManager == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("openbox", "openbox", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Openbox has taken charge of the screen once the root window tells its desktops.
    const auto managing = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(windowManager, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < managing &&
           std::system("xdotool get_num_desktops >/dev/null 2>&1") != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_EQ(waitpid(windowManager, nullptr, WNOHANG), 0) << "openbox is needed (tools/install-deps.sh)";
    ASSERT_EQ(std::system("xdotool get_num_desktops >/dev/null 2>&1"), 0) << "openbox took no charge of the screen";
    for (const bool shift : {true, false}) {
        testing_support::TempFolder folder;
        const fs::path program = folder / "zenora-aov";
        fs::create_hard_link(real, program);
        fs::create_directory_symlink(real.parent_path() / "Zenora! Data", folder / "Zenora! Data");
        const fs::path logs = folder / "Zenora! Debug Logs";

        if (shift) {
            ASSERT_EQ(std::system("xdotool keydown shift"), 0) << "xdotool is needed (tools/install-deps.sh)";
        }
        const int fd = errorFile();
        const std::string home = "HOME=" + folder.path().string();
        const std::string config = "XDG_CONFIG_HOME=" + (folder / "config").string();
        const pid_t pid = start({}, {home, config}, fd, program.string());
        // The start-up is over once the main window has been up a while (the log says so when
        // there is one; without one, the window is on the screen and the program idle); under
        // the sanitizers on a busy machine that takes long.
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (!shift && !windowShown(pid) && waitpid(pid, nullptr, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!shift) waitUntilIdle(pid, 120);
        while (shift && std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
            if (fs::exists(logs) && !fs::is_empty(logs)) {
                std::ifstream in(fs::directory_iterator(logs)->path());
                std::stringstream all;
                all << in.rdbuf();
                text = all.str();
                if (text.find("open() complete") != std::string::npos) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (shift) {
            EXPECT_EQ(std::system("xdotool keyup shift"), 0);
        }
        kill(pid, SIGTERM);
        const Outcome out = finish(pid, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
        if (shift) {
            // Its end on SIGTERM is the signal test's; here it only has to end.
            EXPECT_TRUE(out.exited) << out.errorText;
            ASSERT_TRUE(fs::exists(logs)) << out.errorText;
            EXPECT_EQ(text.rfind("    open()\n", 0), 0u) << text;
            EXPECT_NE(text.find("    initVariables()\n"), std::string::npos) << text;
            EXPECT_NE(text.find("    open() complete\n"), std::string::npos) << text;
        } else {
            EXPECT_FALSE(fs::exists(logs)) << "no Shift, no trace log";
        }
    }
    kill(windowManager, SIGTERM);
    waitpid(windowManager, nullptr, 0);
}

TEST(ProgramProcess, OnAPlatformWithoutOpenGlTheSimulatorSaysSoWithoutCrashing) {
    // The offscreen platform has no OpenGL: the start-up stops with its message box, which
    // stays until closed; a SIGTERM ends the program.
    const int fd = errorFile();
    const pid_t pid = start({}, {"QT_QPA_PLATFORM=offscreen"}, fd);
    waitUntilIdle(pid, 180);  // the message box waits for its answer
    ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program ended before its message was closed";
    kill(pid, SIGTERM);
    const Outcome out = finish(pid, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
    EXPECT_TRUE(out.exited) << "status " << out.status << "\n" << out.errorText;
    EXPECT_EQ(out.errorText.find("AddressSanitizer"), std::string::npos) << out.errorText;
}

TEST(ProgramProcess, ASignalWhileAStartUpMessageBoxIsOpenEndsTheProgram) {
    // A preferences "file" that is a folder cannot be read: each program says so in a box at
    // start-up and, once it is closed, runs on with the defaults.
    char name[] = "/tmp/zenora-signal-box-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::filesystem::path config = name;
    std::filesystem::create_directories(config / "Zenora! AoV Preferences");
    std::filesystem::create_directories(config / "Zenora! MCC Preferences");
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + config.string()};
    expectEndOnSignal(kSimulator, {}, environment, SIGTERM);
    expectEndOnSignal(kConsole, {}, environment, SIGTERM);
    std::filesystem::remove_all(config);
}

// The text of a file; empty when it cannot be read.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the files of `folder` that end in `ending`.
std::vector<std::string> filesEndingIn(const std::filesystem::path& folder, std::string_view ending) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(ending)) names.push_back(name);
    }
    return names;
}

// The astronaut element of `name` in a roster file's text, "(none)" when there is none.
std::string astronautRow(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("<astronaut name=\"" + name + "\"");
    if (at == std::string::npos) return "(none)";
    return text.substr(at, text.find("/>", at) - at);
}

namespace fs = std::filesystem;

// Roy Calderwood's row in the roster file before and after the flight that a crashed copy left
// for it, and the credit as a file of pending credits holds it.
const std::string kRoyBefore =
    "<astronaut name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"74.8\" flighthours=\"2860\" "
    "missions=\"0\" rating=\"100\" status=\"In Training\" id=\"986d24d19ea0e75b\"";
const std::string kRoyCredited =
    "<astronaut name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"74.8\" "
    "flighthours=\"2860.25\" missions=\"1\" rating=\"85\" status=\"Flown\" id=\"986d24d19ea0e75b\"";
const std::string kRoyCredit =
    "<credited name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"74.8\" flighthours=\"2860.25\" "
    "missions=\"1\" rating=\"85\" status=\"Flown\" id=\"986d24d19ea0e75b\"/>";

// What of `program` (to run) and `data` (every entry to read, every folder to enter) `user`
// cannot reach, as a child that becomes him finds: the first path refused, empty when none is.
std::string unreachable(uid_t user, const fs::path& program, const fs::path& data) {
    int answer[2];
    if (pipe(answer) != 0) return "(no pipe for the check)";
    const pid_t pid = fork();
    if (pid == 0) {
        close(answer[0]);
        std::string refused;
        const auto reached = [&refused](const fs::path& path, int mode) {
            if (access(path.c_str(), mode) != 0) refused = path.string() + " (" + std::strerror(errno) + ")";
            return refused.empty();
        };
        if (setgid(user) != 0 || setuid(user) != 0) {
            refused = "(the test cannot become user " + std::to_string(user) + ")";
        } else if (reached(program, X_OK) && reached(data, R_OK | X_OK)) {
            std::error_code error;
            for (fs::recursive_directory_iterator entry(data, error), end; !error && entry != end;
                 entry.increment(error)) {
                if (!reached(entry->path(), entry->is_directory() ? R_OK | X_OK : R_OK)) break;
            }
            if (error && refused.empty()) refused = data.string() + " (" + error.message() + ")";
        }
        [[maybe_unused]] const ssize_t written = write(answer[1], refused.data(), refused.size());
        _exit(0);
    }
    close(answer[1]);
    std::string refused;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(answer[0], buffer, sizeof buffer)) > 0) refused.append(buffer, static_cast<std::size_t>(n));
    close(answer[0]);
    waitpid(pid, nullptr, 0);
    return refused;
}

// Gives every user the right to read what is under `folder` (and to enter its folders).
void openToAll(const fs::path& folder) {
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(folder, readable | enterable, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        fs::permissions(entry.path(), entry.is_directory() ? readable | enterable : readable,
                        fs::perm_options::add);
    }
}

// A flight of Roy Calderwood's that a crashed copy of the simulator left in a file of pending
// credits, and a simulator of the test's own to take it: in a fresh folder, the program (a second
// link, or a copy) and its data folder, "xml" copied (the test changes it), the rest linked to the
// assembled data folder; for a program run as another user (`user`, -1 for the test's own) the
// rest is copied too and everything made readable by all, since a checkout in a folder only its
// owner may enter keeps that user out of the build's own files. The user's folder ("config") is
// the program user's to write. `unreached` names what that user still cannot reach (the test then
// skips saying so).
struct LeftFlight {
    explicit LeftFlight(uid_t runAs) : user(runAs) {
        const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(folder.path(), open);
        const fs::path programFolder = folder / "program";
        fs::create_directories(programFolder);
        std::error_code linked;
        fs::create_hard_link(kSimulator, program, linked);
        if (linked) fs::copy_file(kSimulator, program);
        const bool anotherUser = user != static_cast<uid_t>(-1);
        const fs::path assembled = fs::path(kSimulator).parent_path() / "Zenora! Data";
        fs::create_directories(data);
        for (const fs::directory_entry& entry : fs::directory_iterator(assembled)) {
            if (anotherUser || entry.path().filename() == "xml") {
                fs::copy(entry.path(), data / entry.path().filename(), fs::copy_options::recursive);
            } else {
                fs::create_symlink(entry.path(), data / entry.path().filename());
            }
        }
        if (anotherUser) openToAll(programFolder);
        fs::create_directories(pending);
        fs::permissions(config, fs::perms::all);
        fs::permissions(pending, fs::perms::all);
        {
            std::ofstream left(pending / "roster.xml.1.pending", std::ios::binary);
            left << "<?xml version=\"1.0\" standalone=\"yes\"?>\r<pendingcredits roster=\"" << roster.string()
                 << "\">\r\t<credit missionrating=\"70\">\r\t\t<flown name=\"Roy Calderwood\" age=\"37\" sex=\"M\" "
                    "height=\"1.78\" weight=\"74.8\" flighthours=\"2860\" missions=\"0\" rating=\"100\" "
                    "status=\"In Training\" id=\"986d24d19ea0e75b\"/>\r\t\t"
                 << kRoyCredit << "\r\t</credit>\r</pendingcredits>\r";
        }
        fs::permissions(pending / "roster.xml.1.pending", fs::perms::all);
        environment = {"XDG_CONFIG_HOME=" + config.string(), "HOME=" + config.string()};
        // The display's cookie (xvfb-run makes one), where the program's user may read it.
        if (const char* cookie = std::getenv("XAUTHORITY"); cookie != nullptr && fs::is_regular_file(cookie)) {
            fs::copy_file(cookie, folder / "display cookie");
            fs::permissions(folder / "display cookie", open);
            environment.push_back("XAUTHORITY=" + (folder / "display cookie").string());
        }
        if (anotherUser) unreached = unreachable(user, program, data);
    }

    // This run's own file of pending credits, for the program `pid`.
    fs::path ownPending(pid_t pid) const { return pending / ("roster.xml." + std::to_string(pid) + ".pending"); }

    uid_t user;
    testing_support::TempFolder folder;
    fs::path program = folder / "program" / "zenora-aov";
    fs::path data = folder / "program" / "Zenora! Data";
    fs::path xml = data / "xml";
    fs::path roster = xml / "roster.xml";
    fs::path config = folder / "config";
    fs::path pending = config / "Zenora! AoV Pending Credits";
    std::vector<std::string> environment;
    std::string unreached;
};

// The names of the windows of the process `pid` on the screen, one a line.
std::string windowNames(pid_t pid) {
    const std::string command =
        "xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '' getwindowname %@ 2>/dev/null";
    std::string names;
    if (FILE* list = popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, list)) > 0) names.append(buffer, n);
        pclose(list);
    }
    return names;
}

// Whether a message box of the program `pid` is on the screen: the programs' boxes have no
// title (a single space, so that the window system adds none).
bool messageBoxOpen(pid_t pid) {
    const std::string names = "\n" + windowNames(pid);
    return names.find("\n \n") != std::string::npos;
}

// Another copy of the program using the data folder `data`, as the test holds it while this
// lives: the shared lock each copy holds on the folder (flock), not passed on to the programs
// the test starts.
class AnotherCopysUse {
public:
    explicit AnotherCopysUse(const fs::path& data) : fd_(::open(data.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ >= 0 && flock(fd_, LOCK_SH | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~AnotherCopysUse() {
        if (fd_ >= 0) ::close(fd_);
    }
    AnotherCopysUse(const AnotherCopysUse&) = delete;
    AnotherCopysUse& operator=(const AnotherCopysUse&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The program runs as a user who may not write the data folder's "xml" folder ("nobody" for a
// test run as root, whose rights no permission stops): the folder made read-only to him, or
// writable again.
void setWritable(const LeftFlight& flight, bool writable) {
    const bool own = flight.user == static_cast<uid_t>(-1);
    const fs::perms read = own ? fs::perms::owner_read | fs::perms::owner_exec
                               : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(flight.xml, !writable ? read : own ? fs::perms::owner_all : fs::perms::all);
}

// The user a program that must not write the data folder runs as: "nobody" for a test run as
// root, else the test's own.
uid_t userKeptOut() { return geteuid() == 0 ? 65534 : static_cast<uid_t>(-1); }

// The next start finds the data folder read-only: the crashed copy's flight is held (kept in
// the file of pending credits of the new run, the crashed copy's file taken in and removed) and
// the roster file keeps what it had; the main window is up, with no start-up box (the panel sets
// of an earlier run are there). Then a SIGTERM (a log-out) ends the program through its event
// loop, with the roster save at its end meeting a case where it would show a box, or none: the
// folder writable again and nothing to tell; another copy using the data folder (a note before
// the write); the roster file damaged meanwhile (a caution after the write, the file kept aside);
// the folder still read-only (the save's failure). No one is there to close a box: the program
// says on standard error what each box would have said, writes what it can, and ends with its
// own status 0, never as a program stuck in a box (the late end's status and line). A flight
// written leaves no file of pending credits; one that could not be is kept in the run's own.
TEST(ProgramProcess, AFlightHeldWhileTheRosterFolderIsReadOnlyIsWrittenAtASigtermWithTheMainWindowUpWaitingOnNoBox) {
    enum class AtSignal { writable, anotherCopyUsesTheDataFolder, rosterFileDamaged, stillReadOnly };
    struct Case {
        const char* what;
        AtSignal at;
        const char* told;  // on standard error; empty: nothing
        bool written;
    };
    const Case cases[] = {
        {"the folder writable again", AtSignal::writable, "", true},
        {"a note before the write", AtSignal::anotherCopyUsesTheDataFolder,
         "zenora-aov: Note: Another copy of Zenora! AoV is using the data folder", true},
        {"a caution after the write", AtSignal::rosterFileDamaged, "zenora-aov: Caution: ", true},
        {"the save's failure", AtSignal::stillReadOnly, "zenora-aov: Caution: Zenora! cannot save the roster.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeftFlight flight(userKeptOut());
        if (!flight.unreached.empty()) {
            GTEST_SKIP() << "user " << flight.user << " cannot reach " << flight.unreached;
        }
        // The panel sets of an earlier run: a start-up that cannot write them says so in a box.
        fs::copy_file(flight.xml / "defaultPanels.xml", flight.xml / "panels.xml",
                      fs::copy_options::overwrite_existing);
        fs::permissions(flight.xml / "panels.xml", fs::perms::others_read, fs::perm_options::add);
        setWritable(flight, false);
        const std::string rosterBefore = fileText(flight.roster);
        ASSERT_EQ(astronautRow(rosterBefore, "Roy Calderwood"), kRoyBefore);

        const int fd = errorFile();
        pid_t pid = 0;
        ASSERT_NO_FATAL_FAILURE(
            startOnScreen(flight.program.string(), {}, flight.environment, fd, pid, flight.user));
        EXPECT_FALSE(messageBoxOpen(pid)) << "the main window up with no start-up box; windows:\n"
                                          << windowNames(pid);
        const std::string ownFile = flight.ownPending(pid).filename().string();
        EXPECT_EQ(filesEndingIn(flight.pending, ".pending"), std::vector<std::string>{ownFile})
            << "the crashed copy's credit taken into the new run's own file";
        EXPECT_NE(fileText(flight.ownPending(pid)).find(kRoyCredit), std::string::npos)
            << fileText(flight.ownPending(pid));
        EXPECT_EQ(fileText(flight.roster), rosterBefore) << "the read-only roster file as it was";

        std::optional<AnotherCopysUse> anotherCopy;
        if (c.at == AtSignal::anotherCopyUsesTheDataFolder) {
            anotherCopy.emplace(flight.data);
            ASSERT_TRUE(anotherCopy->held());
        }
        // Cut short, it is no XML any more.
        if (c.at == AtSignal::rosterFileDamaged) testing_support::writeText(flight.roster, rosterBefore.substr(0, 200));
        if (c.at != AtSignal::stillReadOnly) setWritable(flight, true);
        kill(pid, SIGTERM);
        const Outcome out = finish(pid, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
        EXPECT_TRUE(out.exited) << "status " << out.status << "\n" << out.errorText;
        EXPECT_EQ(out.status, 0) << out.errorText;
        EXPECT_EQ(out.errorText.find(platform::qt::kSignalNotTakenLine), std::string::npos) << out.errorText;
        if (*c.told != '\0') {
            EXPECT_NE(out.errorText.find(c.told), std::string::npos) << out.errorText;
        } else {
            EXPECT_EQ(out.errorText.find("zenora-aov: "), std::string::npos) << out.errorText;
        }
        if (c.written) {
            EXPECT_EQ(astronautRow(fileText(flight.roster), "Roy Calderwood"), kRoyCredited) << out.errorText;
            EXPECT_TRUE(filesEndingIn(flight.pending, ".pending").empty());
            EXPECT_TRUE(filesEndingIn(flight.pending, ".lock").empty());
            EXPECT_TRUE(filesEndingIn(flight.xml, ".pending").empty());
        } else {
            EXPECT_EQ(fileText(flight.roster), rosterBefore) << out.errorText;
            EXPECT_NE(fileText(flight.ownPending(pid)).find(kRoyCredit), std::string::npos) << out.errorText;
            EXPECT_NE(out.errorText.find(flight.ownPending(pid).string()), std::string::npos)
                << "the file that keeps the flight named\n"
                << out.errorText;
        }
        if (c.at == AtSignal::rosterFileDamaged) {
            EXPECT_NE(out.errorText.find("roster.xml.damaged"), std::string::npos) << out.errorText;
            EXPECT_EQ(fileText(flight.xml / "roster.xml.damaged"), rosterBefore.substr(0, 200)) << out.errorText;
        }
        setWritable(flight, true);
    }
}

// The same start without the panel sets of an earlier run: the start-up, which cannot write
// them, says so in a box once the flight is held. A SIGTERM while the box is open ends the
// program at once, the flight kept in the run's file of pending credits. The next start by the
// same user, the folder writable again, writes it to the roster file and leaves no file of
// pending credits.
TEST(ProgramProcess, ASigtermWhileAStartUpBoxIsOpenKeepsAHeldFlightThatTheNextStartWrites) {
    LeftFlight flight(userKeptOut());
    if (!flight.unreached.empty()) GTEST_SKIP() << "user " << flight.user << " cannot reach " << flight.unreached;
    fs::remove(flight.xml / "panels.xml");
    setWritable(flight, false);
    const std::string rosterBefore = fileText(flight.roster);
    int fd = errorFile();
    pid_t first = 0;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(flight.program.string(), {}, flight.environment, fd, first, flight.user));
    ASSERT_TRUE(messageBoxOpen(first)) << "a start-up box; windows:\n" << windowNames(first);
    kill(first, SIGTERM);
    Outcome out = finish(first, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
    EXPECT_TRUE(out.exited) << "status " << out.status << "\n" << out.errorText;
    EXPECT_EQ(out.status, 0) << out.errorText;
    const std::string ownFile = flight.ownPending(first).filename().string();
    EXPECT_EQ(filesEndingIn(flight.pending, ".pending"), std::vector<std::string>{ownFile})
        << "the flight kept in the ended run's own file";
    EXPECT_NE(fileText(flight.ownPending(first)).find(kRoyCredit), std::string::npos);
    EXPECT_EQ(fileText(flight.roster), rosterBefore);

    setWritable(flight, true);
    fd = errorFile();
    pid_t next = 0;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(flight.program.string(), {}, flight.environment, fd, next, flight.user));
    EXPECT_FALSE(messageBoxOpen(next)) << "no start-up box this time; windows:\n" << windowNames(next);
    EXPECT_EQ(astronautRow(fileText(flight.roster), "Roy Calderwood"), kRoyCredited) << "written at the start";
    EXPECT_TRUE(filesEndingIn(flight.pending, ".pending").empty());
    kill(next, SIGTERM);
    out = finish(next, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
    EXPECT_TRUE(out.exited) << "status " << out.status << "\n" << out.errorText;
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(astronautRow(fileText(flight.roster), "Roy Calderwood"), kRoyCredited) << out.errorText;
}

}  // namespace
