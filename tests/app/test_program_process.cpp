// The zenora-aov program as a process: its command line, a start without a display, and the
// end on SIGTERM and SIGINT. Run under xvfb-run (the signal cases need a display).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Outcome {
    bool exited = false;
    int status = -1;
    std::string errorText;
};

// Starts the program with `arguments`, the environment changed by `environment` ("NAME=value"
// sets, "NAME" removes); `signal` is sent after `waitS` seconds when not 0. Waits at most
// `limitS` seconds for the end (then kills it).
pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int errFd) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& change : environment) {
        const auto eq = change.find('=');
        if (eq == std::string::npos) {
            unsetenv(change.c_str());
        } else {
            setenv(change.substr(0, eq).c_str(), change.substr(eq + 1).c_str(), 1);
        }
    }
    dup2(errFd, STDERR_FILENO);
    std::vector<char*> argv;
    std::string program = ZENORA_AOV_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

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
    lseek(errFd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(errFd, buffer, sizeof buffer)) > 0) out.errorText.append(buffer, static_cast<std::size_t>(n));
    close(errFd);
    return out;
}

int errorFile() {
    char name[] = "/tmp/zenora-aov-stderr-XXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    return fd;
}

Outcome run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, double limitS) {
    const int fd = errorFile();
    const pid_t pid = start(arguments, environment, fd);
    return finish(pid, fd, limitS);
}

TEST(ProgramProcess, BadCommandLinesAreRefusedWithAUsageLineAndStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--mission", "lunar"}, {"--start", "Halfway"}, {"--mission", "orbital", "stray"}, {"--nonsense"}};
    for (const auto& arguments : cases) {
        const Outcome out = run(arguments, {"QT_QPA_PLATFORM=offscreen"}, 60);
        EXPECT_TRUE(out.exited) << arguments.back();
        EXPECT_EQ(out.status, 2) << arguments.back() << ": " << out.errorText;
        EXPECT_NE(out.errorText.find("usage: zenora-aov"), std::string::npos) << out.errorText;
    }
}

TEST(ProgramProcess, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    const Outcome out = run({}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, 60);
    EXPECT_TRUE(out.exited);
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.errorText.find("needs a display"), std::string::npos) << out.errorText;
    EXPECT_EQ(out.errorText.find('\n'), out.errorText.size() - 1) << "one line: " << out.errorText;
}

TEST(ProgramProcess, SigtermAndSigintEndTheRunningProgramWithinTwoSeconds) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const int fd = errorFile();
        const pid_t pid = start({"--mission", "orbital"}, {}, fd);
        // Long enough for the start-up to finish even under the sanitizers on a busy machine (a
        // signal during start-up takes effect once the event loop runs).
        std::this_thread::sleep_for(std::chrono::seconds(15));
        ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program ended by itself";
        kill(pid, signal);
        const Outcome out = finish(pid, fd, 2.0);
        EXPECT_TRUE(out.exited) << "signal " << signal << " status " << out.status << "\n" << out.errorText;
        EXPECT_EQ(out.status, 0);
    }
}

}  // namespace
