#include "platform/base/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"

namespace fs = std::filesystem;

namespace zenora {

bool isBareFileName(std::string_view name) noexcept {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::optional<fs::path> findFileIgnoreCase(const fs::path& folder, std::string_view relative) {
    fs::path current = folder;
    std::string_view rest = relative;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty()) continue;
        if (part == "." || part == "..") return std::nullopt;

        std::error_code ec;
        fs::path exact = current / fs::path(std::string(part));
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        std::optional<fs::path> found;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (equalsIgnoreCase(it->path().filename().string(), part)) {
                found = it->path();
                break;
            }
        }
        if (!found) return std::nullopt;
        current = *found;
    }
    return current;
}

std::string readWholeFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileException(FileAccess::Read, file, errno);
    std::string content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw FileException(FileAccess::Read, file, err);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

namespace {

// Writes everything or reports the error number.
int writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

namespace {

// The longest tail a temporary name adds to its stem: the leading dot, ".tmp-", a process id
// and a serial of up to ten digits each, and the dash between them.
constexpr std::size_t kTemporaryTail = 1 + 5 + 10 + 1 + 10;

// The longest name the folder of `file` takes (255 bytes where the system does not say).
std::size_t longestName(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > static_cast<long>(kTemporaryTail) + 16 ? static_cast<std::size_t>(longest) : 255;
}

// The stem of the temporary names of `file`: its own name when the temporary name then fits the
// folder, else the name's start with a hash of the whole name, so that any name the folder takes
// has a temporary name it takes too, and each file keeps its own.
std::string temporaryStem(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::size_t room = longestName(file) - kTemporaryTail;
    if (name.size() <= room) return name;
    std::uint32_t hash = 2166136261u;  // FNV-1a over the whole name
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tail = "~";
    for (int shift = 28; shift >= 0; shift -= 4) tail += kHex[(hash >> shift) & 0xFu];
    return name.substr(0, room - tail.size()) + tail;
}

// The temporary files of `file` are ".<stem>.tmp-<pid>-<n>" beside it. Those left by a process
// that no longer runs (a save killed part-way) are removed; a live process's are its own.
void removeLeftoverTemporaries(const fs::path& file) {
    const std::string prefix = "." + temporaryStem(file) + ".tmp-";
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) continue;
        const std::string_view pidText = rest.substr(0, dash);
        const std::string_view serial = rest.substr(dash + 1);
        const auto digits = [](std::string_view s) {
            for (char c : s) {
                if (c < '0' || c > '9') return false;
            }
            return s.size() <= 10;
        };
        if (!digits(pidText) || !digits(serial)) continue;
        const long long pid = std::stoll(std::string(pidText));
        if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

}  // namespace

void writeFileAtomic(const fs::path& file, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    removeLeftoverTemporaries(file);
    const fs::path temp = file.parent_path() /
                          ("." + temporaryStem(file) + ".tmp-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileException(FileAccess::Write, file, errno);
    int err = 0;
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        err = errno;
    }
    if (err == 0 && writeFaultForTests != nullptr) {
        if (const int fault = writeFaultForTests(file); fault != 0) {
            (void)writeAll(fd, content.substr(0, content.size() / 2));
            err = fault;
        }
    }
    if (err == 0) err = writeAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        throw FileException(FileAccess::Write, file, err);
    }
}

void makeFolders(const fs::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    const fs::path above = folder.parent_path();
    if (!above.empty() && above != folder) makeFolders(above);
    if (::mkdir(folder.c_str(), 0777) == 0) return;
    const int err = errno;
    if (err == EEXIST && fs::is_directory(folder, ec)) return;  // made meanwhile by another
    throw FileException(FileAccess::MakeFolder, folder, err);
}

bool isWriteProtected(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    if ((info.st_mode & S_IWUSR) == 0) return true;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

namespace {

// The names a kept copy of `file` takes in turn: "<name>.damaged", "<name>.damaged-2", ...
constexpr int kDamagedNames = 100000;

fs::path damagedName(const fs::path& file, int n) {
    const std::string base = file.filename().string() + ".damaged";
    return file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
}

// Writes the bytes of `file` into `kept`, a file made for them (never one already there), and
// says 0 or the system's error number. A copy that fails halfway is removed.
int copyBytes(const fs::path& file, const fs::path& kept) {
    std::string bytes;
    try {
        bytes = readWholeFile(file);
    } catch (const FileException& e) {
        return e.error() != 0 ? e.error() : EIO;
    }
    const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = writeAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(kept.c_str());
    return err;
}

}  // namespace

fs::path copyDamagedFile(const fs::path& file) {
    for (int n = 1; n <= kDamagedNames; ++n) {
        const fs::path kept = damagedName(file, n);
        // A second link never replaces a file of that name: an earlier copy is never overwritten.
        if (::link(file.c_str(), kept.c_str()) == 0) return kept;
        int err = errno;
        if (err == EPERM || err == EMLINK || err == EOPNOTSUPP || err == ENOSYS) {
            // No second link here (a file system without them, another user's file): its bytes.
            err = copyBytes(file, kept);
            if (err == 0) return kept;
        }
        if (err != EEXIST) throw FileException(FileAccess::Rename, file, err);
    }
    throw FileException(FileAccess::Rename, file, EEXIST);
}

fs::path keepDamagedCopy(const fs::path& file) {
    for (int n = 1; n <= kDamagedNames; ++n) {
        const fs::path kept = damagedName(file, n);
        // Moved without replacing: an earlier copy under that name is never overwritten.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) return kept;
        int err = errno;
        if (err == EINVAL || err == ENOSYS) {
            // A file system without the no-replace rename: a second link, then the old name goes.
            if (::link(file.c_str(), kept.c_str()) == 0) {
                if (::unlink(file.c_str()) == 0) return kept;
                err = errno;
                ::unlink(kept.c_str());
            } else {
                err = errno;
            }
        }
        if (err != EEXIST) throw FileException(FileAccess::Rename, file, err);
    }
    throw FileException(FileAccess::Rename, file, EEXIST);
}

}  // namespace zenora
