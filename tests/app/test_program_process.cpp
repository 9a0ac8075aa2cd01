// The zenora-aov and zenora-mcc programs as processes: their command lines, a start without a
// display, the end on SIGTERM and SIGINT (running, or while a start-up message box is open), and
// the trace log of a start with Shift held. Run under xvfb-run (the signal and keyboard cases
// need a display).

#include <gtest/gtest.h>

#include <fcntl.h>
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
};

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
    }
    _exit(platform::qt::runEventLoop());
}

// A signal that comes while no event loop runs. A program whose loop's thread is stuck (asleep,
// using no processor time, however busy its other threads) ends from the handler at the first
// check, with a status and a line of that end's own that the test above tells from the end
// through the event loop. A program that works its way to its loop meanwhile (busy, or reading
// and busy by turns, for longer than two checks, as a mission's world loading on a busy machine)
// is waited for, its reads left running, and its loop ends it as promised: status 0, no line. A
// second signal ends a working program at once, by that signal. Each case in a program of its
// own, side by side.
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
        const char* conducts[] = {"stuck", "stuck beside a busy thread", "working", "working through reads"};
        SCOPED_TRACE(std::string(conducts[static_cast<int>(c.conduct)]) + ", signal " + std::to_string(c.signal) +
                     ", then " + std::to_string(c.second));
        switch (c.end) {
            case End::byItsLoop:
                EXPECT_TRUE(out.exited) << "status " << out.status;
                EXPECT_EQ(out.status, 0) << out.errorText;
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

// Whether `user` may run `program` and read `file` (a check made by a child that becomes him).
bool reachable(uid_t user, const std::filesystem::path& program, const std::filesystem::path& file) {
    if (user == static_cast<uid_t>(-1)) return true;
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(user) != 0 || setuid(user) != 0) _exit(1);
        _exit(access(program.c_str(), X_OK) == 0 && access(file.c_str(), R_OK) == 0 ? 0 : 1);
    }
    int status = 1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A copy of the simulator that crashed left a flight of Roy Calderwood's in a file of pending
// credits in the user's folder. The next start finds the data folder read-only: the flight is
// held (kept in the file of pending credits of the new run, the crashed copy's file taken in and
// removed) and the roster file keeps what it had. The folder is made writable, and a SIGTERM (a
// log-out) ends the program: the flight is in the roster file, and no file of pending credits is
// left. The program runs as a user who may not write the folder ("nobody" for a test run as
// root, whose rights no permission stops).
TEST(ProgramProcess, AFlightHeldWhileTheRosterFolderIsReadOnlyIsWrittenAtASigterm) {
    namespace fs = std::filesystem;
    const uid_t user = geteuid() == 0 ? 65534 : static_cast<uid_t>(-1);
    testing_support::TempFolder folder;
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.path(), open);
    // A program folder of its own: the program (a second link, or a copy), its data folder's
    // entries linked but for "xml", copied.
    const fs::path programFolder = folder / "program";
    const fs::path program = programFolder / "zenora-aov";
    fs::create_directories(programFolder);
    std::error_code linked;
    fs::create_hard_link(kSimulator, program, linked);
    if (linked) fs::copy_file(kSimulator, program);
    const fs::path assembled = fs::path(kSimulator).parent_path() / "Zenora! Data";
    const fs::path data = programFolder / "Zenora! Data";
    fs::create_directories(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(assembled)) {
        if (entry.path().filename() == "xml") {
            fs::copy(entry.path(), data / "xml", fs::copy_options::recursive);
        } else {
            fs::create_symlink(entry.path(), data / entry.path().filename());
        }
    }
    const fs::path xml = data / "xml";
    const fs::path roster = xml / "roster.xml";
    // The panel sets of an earlier run: a start-up that cannot write them says so in a box.
    fs::copy_file(xml / "defaultPanels.xml", xml / "panels.xml", fs::copy_options::overwrite_existing);
    // The user's folder, which the program's user may write.
    const fs::path config = folder / "config";
    const fs::path pending = config / "Zenora! AoV Pending Credits";
    fs::create_directories(pending);
    fs::permissions(config, fs::perms::all);
    fs::permissions(pending, fs::perms::all);
    {
        std::ofstream left(pending / "roster.xml.1.pending", std::ios::binary);
        left << "<?xml version=\"1.0\" standalone=\"yes\"?>\r<pendingcredits roster=\"" << roster.string()
             << "\">\r\t<credit missionrating=\"70\">\r\t\t<flown name=\"Roy Calderwood\" age=\"37\" sex=\"M\" "
                "height=\"1.78\" weight=\"74.8\" flighthours=\"2860\" missions=\"0\" rating=\"100\" status=\"In "
                "Training\" id=\"986d24d19ea0e75b\"/>\r\t\t<credited name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" "
                "weight=\"74.8\" flighthours=\"2860.25\" missions=\"1\" rating=\"85\" status=\"Flown\" "
                "id=\"986d24d19ea0e75b\"/>\r\t</credit>\r"
                "</pendingcredits>\r";
    }
    fs::permissions(pending / "roster.xml.1.pending", fs::perms::all);
    // Read-only to the program's user: root's folder to "nobody", or without write rights.
    fs::permissions(xml, user == static_cast<uid_t>(-1) ? fs::perms::owner_read | fs::perms::owner_exec : open);
    if (!reachable(user, program, roster)) GTEST_SKIP() << "the program's user cannot reach " << program;
    const std::string rosterBefore = fileText(roster);
    ASSERT_EQ(astronautRow(rosterBefore, "Roy Calderwood"),
              "<astronaut name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"74.8\" "
              "flighthours=\"2860\" missions=\"0\" rating=\"100\" status=\"In Training\" id=\"986d24d19ea0e75b\"");

    std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + config.string(), "HOME=" + config.string()};
    // The display's cookie (xvfb-run makes one), where the program's user may read it.
    if (const char* cookie = std::getenv("XAUTHORITY"); cookie != nullptr && fs::is_regular_file(cookie)) {
        fs::copy_file(cookie, folder / "display cookie");
        fs::permissions(folder / "display cookie", open);
        environment.push_back("XAUTHORITY=" + (folder / "display cookie").string());
    }
    const int fd = errorFile();
    pid_t pid = 0;
    ASSERT_NO_FATAL_FAILURE(startOnScreen(program.string(), {}, environment, fd, pid, user));
    const std::string own = "roster.xml." + std::to_string(pid) + ".pending";
    EXPECT_EQ(filesEndingIn(pending, ".pending"), std::vector<std::string>{own})
        << "the crashed copy's credit taken into the new run's own file";
    EXPECT_NE(fileText(pending / own).find("<credited name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" "
                                           "weight=\"74.8\" flighthours=\"2860.25\" missions=\"1\" rating=\"85\" "
                                           "status=\"Flown\" id=\"986d24d19ea0e75b\"/>"),
              std::string::npos)
        << fileText(pending / own);
    EXPECT_EQ(fileText(roster), rosterBefore) << "the read-only roster file as it was";

    fs::permissions(xml, user == static_cast<uid_t>(-1) ? fs::perms::owner_all : fs::perms::all);
    kill(pid, SIGTERM);
    const Outcome out = finish(pid, fd, 3.0 * platform::qt::kSignalNotTakenSeconds);
    EXPECT_TRUE(out.exited) << "status " << out.status << "\n" << out.errorText;
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(astronautRow(fileText(roster), "Roy Calderwood"),
              "<astronaut name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"74.8\" "
              "flighthours=\"2860.25\" missions=\"1\" rating=\"85\" status=\"Flown\" id=\"986d24d19ea0e75b\"")
        << out.errorText;
    EXPECT_TRUE(filesEndingIn(pending, ".pending").empty());
    EXPECT_TRUE(filesEndingIn(pending, ".lock").empty());
    EXPECT_TRUE(filesEndingIn(xml, ".pending").empty());
}

}  // namespace
