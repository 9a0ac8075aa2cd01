/*
 * Gives file failures a readable text and sorts any caught exception into a FailureKind. Both free
 * functions rethrow the pointer to learn its type, and accept a null one.
 */
#include "platform/base/failures.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace zenora {

namespace {

std::string fileFailureWhat(FileAccess access, const std::filesystem::path& file, int error) {
    const char* verb = access == FileAccess::Read    ? "Cannot read "
                       : access == FileAccess::Write ? "Cannot write "
                       : access == FileAccess::Rename ? "Cannot rename "
                                                      : "Cannot make the folder ";
    return verb + file.string() + ": " + std::strerror(error);
}

}  // namespace

// The base is initialised first, so the text is made from file before it is moved into file_.
FileException::FileException(FileAccess access, std::filesystem::path file, int error)
    : Failure(FailureKind::File, fileFailureWhat(access, file, error)),
      access_(access),
      file_(std::move(file)),
      error_(error) {}

bool FileException::isMissing() const noexcept {
    if (access_ == FileAccess::MakeFolder) return false;
    // Error 0 counts as missing too, and so does ENOTDIR, as nothing can exist beneath a plain
    // file.
    return error_ == 0 || error_ == ENOENT || error_ == ENOTDIR;
}

FailureKind classifyFailure(std::exception_ptr failure) noexcept {
    if (!failure) return FailureKind::Other;
    try {
        std::rethrow_exception(failure);
    } catch (const Failure& f) {
        return f.kind();
    } catch (const std::bad_alloc&) {
        return FailureKind::OutOfMemory;
    } catch (const std::out_of_range&) {
        return FailureKind::OutOfBounds;
    } catch (...) {
        return FailureKind::Other;
    }
}

std::string failureText(std::exception_ptr failure) {
    if (!failure) return "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace zenora
