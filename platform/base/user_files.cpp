/*
 * Words what the user is told about a file that failed to load, and keeps a later save from
 * writing over it. Failures arrive as exception pointers and are rethrown here to be told apart.
 * UserFileGuard carries one path, held_, from load to save: loaded, notRead and damaged set or
 * clear it, and beforeSave, called ahead of a write, settles it. beforeSave ends in
 * refuseToReplaceUnreadable, which tests the file on disk whether or not it was held.
 */
#include "platform/base/user_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"

namespace zenora {

namespace {

constexpr std::string_view kLeftAsItIs = "The file is left as it is.";

// Trailing blanks and line ends go first, so that the test for a full stop sees the last real
// character: "not well-formed\n" becomes "Not well-formed." Only an ASCII small letter is raised.
std::string sentence(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    if (text.empty()) return "Unknown cause.";
    if (text.front() >= 'a' && text.front() <= 'z') text.front() = static_cast<char>(text.front() - 'a' + 'A');
    if (text.back() != '.') text += '.';
    return text;
}

void addLine(std::vector<std::string>& lines, std::string_view line) {
    if (!line.empty()) lines.emplace_back(line);
}

// A held file read again at a save: true when it reads whole and its owner takes its bytes in.
bool readsSoundNow(const std::filesystem::path& file, const UserFileGuard::TakeIn& takeIn) {
    std::error_code error;
    // A folder, or a file whose status cannot be had, counts as not sound without being opened.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::string bytes;
    try {
        bytes = readWholeFile(file);
    } catch (const FileException&) {
        return false;
    } catch (const std::bad_alloc&) {
        // Too little memory to read the file also counts as not sound, so the save moves it aside
        // rather than replacing it.
        return false;
    }
    return takeIn(bytes);
}

}  // namespace

bool isUnreadableFile(std::exception_ptr failure) noexcept {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const FileException& e) {
        return e.access() == FileAccess::Read && !e.isMissing();
    } catch (...) {
    }
    return false;
}

std::string failureCause(std::exception_ptr failure) {
    if (!failure) return sentence({});
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base, to give a readable cause in place of the
        // library's own text.
        return "Zenora! has run out of memory.";
    } catch (const std::exception& e) {
        return sentence(e.what());
    } catch (...) {
    }
    return sentence({});
}

std::vector<std::string> unreadableFileLines(std::exception_ptr failure, std::string_view consequence,
                                             std::string_view prefix) {
    if (!isUnreadableFile(failure)) return {};
    std::vector<std::string> lines = fileFailureLines(failure, prefix).value_or(std::vector<std::string>{});
    addLine(lines, consequence);
    lines.emplace_back(kLeftAsItIs);
    return lines;
}

void UserFileGuard::loaded(const std::filesystem::path& file) {
    // Paths are compared as written, not resolved on disk, so loads and saves must name the file
    // in the same way. Another path leaves the hold alone.
    if (held_ == file) held_.reset();
}

std::vector<std::string> UserFileGuard::notRead(const std::filesystem::path& file, std::exception_ptr failure,
                                                std::string_view consequence, std::string_view prefix) {
    std::vector<std::string> lines = unreadableFileLines(failure, consequence, prefix);
    if (lines.empty()) {
        // Read, but not to the end (out of memory), or not a file to read.
        lines = {std::string(prefix) + "Zenora! could not read the file " + file.string() + ".", failureCause(failure)};
        addLine(lines, consequence);
        lines.emplace_back(kLeftAsItIs);
    }
    lines.emplace_back(kSavedAside);
    // There is room for one path: a new hold takes the place of an earlier one.
    held_ = file;
    return lines;
}

DamagedFileReport UserFileGuard::damaged(const std::filesystem::path& file, std::string first,
                                         std::exception_ptr failure, std::string_view consequence,
                                         const Replace& replace) {
    DamagedFileReport report;
    report.lines.push_back(std::move(first));
    report.lines.push_back(failureCause(failure));
    addLine(report.lines, consequence);
    std::filesystem::path kept;
    try {
        // When this throws, kept stays empty, which skips the replacement below and leads to the
        // ending that holds the file.
        kept = copyDamagedFile(file);
    } catch (...) {
        if (auto why = fileFailureLines(std::current_exception())) {
            report.lines.insert(report.lines.end(), why->begin(), why->end());
        }
    }
    if (!kept.empty()) {
        // Nothing took its place: the file stays as it is, held, and needs no copy yet.
        const auto leave = [this, &file, &kept] {
            std::error_code error;
            // The error_code form does not throw on a failed removal, so an exception from
            // replace, being handled when this runs, still reaches the caller.
            std::filesystem::remove(kept, error);
            held_ = file;
        };
        // Written while the file is still in place: its replacement is a save like any other.
        loaded(file);
        bool written = false;
        try {
            // An empty replace counts as having written nothing.
            written = replace && replace();
        } catch (...) {
            // The hold was let go above, so it must be taken up again before the exception leaves.
            leave();
            throw;
        }
        if (written) {
            report.lines.push_back("The file that could not be read is kept as " + kept.string() + ".");
            report.keptAside = true;
            return report;
        }
        leave();
    }
    report.lines.emplace_back(kLeftAsItIs);
    report.lines.emplace_back(kSavedAside);
    held_ = file;
    return report;
}

bool UserFileGuard::holds(const std::filesystem::path& file) const { return held_ == file; }

std::vector<std::string> UserFileGuard::beforeSave(const std::filesystem::path& file, const TakeIn& takeIn) {
    std::vector<std::string> lines;
    if (holds(file)) {
        std::error_code error;
        // symlink_status does not follow links: a link whose target is missing still counts as
        // present, and is not taken for a file the user moved away.
        if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) {
            // Gone meanwhile (the user moved it): nothing left to write over.
            held_.reset();
        } else if (takeIn && readsSoundNow(file, takeIn)) {
            // Its rights given back since the load: read whole now, and what it holds is kept.
            held_.reset();
        } else {
            // The hold is cleared only after this returns. If it throws, the file is still held
            // and the next save tries again.
            const std::filesystem::path kept = keepDamagedCopy(file);
            held_.reset();
            lines = {"The file " + file.string() + " could not be read earlier, so this save does not write over it.",
                     "The file that could not be read is kept as " + kept.string() + "."};
        }
    }
    // Also run for a file that was never held, since it may have become unreadable after its load.
    refuseToReplaceUnreadable(file);
    return lines;
}

void refuseToReplaceUnreadable(const std::filesystem::path& file) {
    // Opening is the test itself, with nothing read. O_NONBLOCK keeps the open from waiting when
    // the name is a pipe with no writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Copied at once, because later calls may change errno.
    const int err = errno;
    // ENOTDIR means that a part of the path before the name is no folder, so no file can be there
    // to protect.
    if (err == ENOENT || err == ENOTDIR) return;
    throw FileException(FileAccess::Read, file, err);
}

}  // namespace zenora
