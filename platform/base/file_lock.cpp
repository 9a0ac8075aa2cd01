#include "platform/base/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace zenora {

namespace {

int openLockFile(const std::filesystem::path& lockFile) {
    int fd = -1;
    do {
        fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A lock file made read-only still locks.
        do {
            fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
    }
    return fd;
}

// One attempt at `operation` without waiting: true when taken, false when another holds it.
bool tryFlock(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
    fd_ = openLockFile(lockFile);
    if (fd_ < 0) return;
    // Another copy holds the lock only while it writes its file: a few milliseconds.
    constexpr auto kPause = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!(held_ = tryFlock(fd_, LOCK_EX))) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kPause);
    }
    busy_ = !held_ && errno == EWOULDBLOCK;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (fd_ >= 0) ::close(fd_);
}

SharedFileUse::SharedFileUse(const std::filesystem::path& place) {
    do {
        fd_ = ::open(place.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return;
    // A copy that is asking whether it is alone holds the exclusive lock for an instant.
    bool taken = tryFlock(fd_, LOCK_SH);
    for (int attempt = 0; attempt < 100 && !taken && errno == EWOULDBLOCK; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        taken = tryFlock(fd_, LOCK_SH);
    }
    if (!taken) {
        ::close(fd_);
        fd_ = -1;
    }
}

SharedFileUse::~SharedFileUse() {
    if (fd_ >= 0) ::close(fd_);
}

bool SharedFileUse::othersPresent() {
    if (fd_ < 0) return false;
    // Turning this copy's shared lock into an exclusive one succeeds only when no one else holds
    // the file; either way the shared lock is taken again (a refused change may drop it).
    const bool alone = tryFlock(fd_, LOCK_EX);
    for (int attempt = 0; attempt < 100 && !tryFlock(fd_, LOCK_SH); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !alone;
}

}  // namespace zenora
