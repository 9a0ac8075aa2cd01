#include "platform/qt/app_platform.hpp"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::qt {

namespace {

// [0] written by the signal handler, [1] read by the event loop.
int signalSockets[2] = {-1, -1};
bool terminating = false;
bool mainLoopRunning = false;
// The first termination signal, for the status of the late end below; 0 until one comes. An
// atomic without locks, as two threads may each take a signal at the same moment.
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The checks left before the late end. The handlers block each other only on the thread that
// takes a signal: a SIGALRM may run on one thread while a termination signal runs on another,
// so what they share is atomic and free of locks (safe in a signal handler).
std::atomic<int> checksLeft{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Set once the main event loop has taken the signal: the program then ends through it, and a
// check still due (its alarm cancelled, or already on its way on another thread) does nothing.
std::atomic<bool> loopTookSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// The processor-time clock of the thread that runs the event loop (the one that installed the
// handlers, set before them), and its reading at the last check in nanoseconds. Only that
// thread's time tells whether the program is on its way to its loop: a sound, X or OpenGL
// thread may keep busy while it is stuck.
clockid_t loopThreadClock = CLOCK_PROCESS_CPUTIME_ID;
std::atomic<long long> processorTimeAtCheckNs{0};
static_assert(std::atomic<long long>::is_always_lock_free);

// Processor time the loop's thread has used since the last check, in nanoseconds; the check's
// mark moves to now in one step, so two handlers at once each measure from a mark of their own.
// clock_gettime may be called from a signal handler.
long long processorTimeSinceCheck() {
    timespec now{};
    if (clock_gettime(loopThreadClock, &now) != 0) return 0;
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    return nowNs - processorTimeAtCheckNs.exchange(nowNs);
}

// Every kSignalCheckSeconds until an event loop takes the signal. A loop thread that has used a
// fair share of processor time since the last check is working its way to its loop (a
// mission's 3D world loading, slowly on a machine with every core busy, a sanitizer build
// slower still) and is given another while: its end through the loop is the one it promises.
// One that has used next to none is stuck (no loop will run), and one still not in its loop
// after kSignalNotTakenSeconds is taken for stuck too. What the program keeps at a signal's end
// it keeps from its main loop (runEventLoop), and its files are written whole and renamed, so
// an end here leaves no file half-written; it ends here, saying so, with the status a shell gives a program that a signal ended (128 + the
// signal's number), not the 0 of an end through the event loop.
void onSignalCheck(int) {
    // The interrupted code finds errno as it left it.
    const int interruptedErrno = errno;
    if (loopTookSignal.load()) return;
    const int left = checksLeft.fetch_sub(1) - 1;
    if (processorTimeSinceCheck() >= kSignalProgressNanoseconds && left > 0) {
        alarm(kSignalCheckSeconds);
        errno = interruptedErrno;
        return;
    }
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, kSignalNotTakenLine, sizeof kSignalNotTakenLine - 1);
    _exit(128 + firstSignal.load());
}

void onTerminationSignal(int signal) {
    // A second signal (Ctrl+C pressed again) ends the program at once, as the signal itself
    // would: its default action is put back and the signal raised again. It is blocked while
    // its handler runs, so it ends the program as the handler returns. Of two signals that come
    // at once, the one whose handler runs second is the second.
    int none = 0;
    if (!firstSignal.compare_exchange_strong(none, signal)) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(signal, &byDefault, nullptr);
        raise(signal);
        return;
    }
    const int interruptedErrno = errno;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full socket already has a quit waiting.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    checksLeft.store(static_cast<int>(kSignalNotTakenSeconds / kSignalCheckSeconds));
    processorTimeSinceCheck();
    alarm(kSignalCheckSeconds);
    errno = interruptedErrno;
}

}  // namespace

bool answerHelpOrVersion(int argc, char** argv, const char* usage, const std::string& versionLine) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::printf("%s\n", usage);
            return true;
        }
        if (argument == "--version") {
            std::printf("%s\n", versionLine.c_str());
            return true;
        }
    }
    return false;
}

std::string commandLineRefusal(QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.parse(arguments)) return parser.errorText().toStdString();
    if (!parser.positionalArguments().isEmpty()) {
        return "unexpected argument \"" + parser.positionalArguments().front().toStdString() + "\"";
    }
    return {};
}

bool choosePlatformPlugin() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
        return true;
    }
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

void quitOnTerminationSignals() {
    if (signalSockets[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
        terminating = true;
        // Before the main loop runs, the signal was taken in the loop of a start-up message box:
        // the start-up would go on for seconds after the box. Nothing is being written at this
        // point (files are written whole and renamed, never across a box), so the program ends
        // here.
        if (!mainLoopRunning) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        // The main loop has it: what the program keeps at its end it writes from here on however
        // long that takes, telling on standard error what it would have shown (runEventLoop), so
        // no check may end it meanwhile as stuck.
        loopTookSignal.store(true);
        alarm(0);
        // exit(), not quit(): quit() first closes the windows, and a window that asks before it
        // closes (the quit question) would keep the program running. exit() ends every running
        // event loop, a question's own loop included, and the program ends through main().
        QCoreApplication::exit(0);
    });
    // Called from main(): this thread runs the event loop.
    clockid_t loopClock{};
    if (pthread_getcpuclockid(pthread_self(), &loopClock) == 0) loopThreadClock = loopClock;
    // SA_RESTART: a check or a signal that returns does not break off a blocking read or write
    // of the interrupted thread (EINTR). Each handler blocks the other two while it runs, so a
    // second signal sent once the first was taken runs its handler after the first's, never in
    // the middle of it: the second stays the second.
    sigset_t ours;
    sigemptyset(&ours);
    sigaddset(&ours, SIGALRM);
    sigaddset(&ours, SIGTERM);
    sigaddset(&ours, SIGINT);
    struct sigaction late {};
    late.sa_handler = onSignalCheck;
    late.sa_mask = ours;
    late.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &late, nullptr);
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    action.sa_mask = ours;
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested() { return terminating; }

int runEventLoop(const std::function<void()>& atSignalEnd) {
    if (terminating) return 0;
    mainLoopRunning = true;
    const int result = QCoreApplication::exec();
    mainLoopRunning = false;
    // Ended by a signal: no question is asked; what the program keeps at its end is kept
    // (atSignalEnd), then the windows' teardown is skipped and the program is gone at once, even
    // on a loaded machine.
    if (terminating) {
        if (atSignalEnd) {
            try {
                atSignalEnd();
            } catch (...) {
                // The program ends all the same.
            }
        }
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return result;
}

}  // namespace platform::qt
