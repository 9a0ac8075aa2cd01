#pragma once

// Locks on a file that every running copy of the program can see (flock): a lock is held while
// its object lives and given up when the object goes or the process ends, however it ends, so a
// crashed copy never leaves one behind. The lock file itself is never written.

#include <chrono>
#include <filesystem>

namespace zenora {

// The one writer of a file shared by several copies: an exclusive lock on `lockFile` (made when
// missing), waited for at most `patience` while another copy holds it.
class ExclusiveFileLock {
public:
    ExclusiveFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Held: no other copy holds it. Not held when another copy kept it past the patience, and
    // when the lock file cannot be opened (a folder that cannot be written, where no copy can
    // write anything either).
    bool held() const noexcept { return held_; }
    // Not held because another copy holds it.
    bool busy() const noexcept { return busy_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
};

// This copy among the users of a folder (or a file): a shared lock on `place`, which must be
// there already, for as long as the object lives, so that each copy can tell whether another
// one runs.
class SharedFileUse {
public:
    explicit SharedFileUse(const std::filesystem::path& place);
    ~SharedFileUse();
    SharedFileUse(const SharedFileUse&) = delete;
    SharedFileUse& operator=(const SharedFileUse&) = delete;

    // Whether this copy could open `place` and is counted among its users.
    bool joined() const noexcept { return fd_ >= 0; }
    // Whether another copy (or another SharedFileUse of the same file) holds it too. False when
    // this one could not join.
    bool othersPresent();

private:
    int fd_ = -1;
};

}  // namespace zenora
