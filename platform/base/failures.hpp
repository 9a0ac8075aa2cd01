#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zenora {

// The kinds of failure that the error messages tell apart. Checked accessors throw the typed
// exceptions below where an unchecked access would be undefined behaviour; the top-level
// handlers turn a kind into its message and keep the program running.
enum class FailureKind { NilObject, OutOfBounds, XmlSyntax, OutOfMemory, StackOverflow, File, Other };

class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    FailureKind kind() const noexcept { return kind_; }

private:
    FailureKind kind_;
};

class NilObjectException : public Failure {
public:
    explicit NilObjectException(const std::string& what) : Failure(FailureKind::NilObject, what) {}
};

class OutOfBoundsException : public Failure {
public:
    explicit OutOfBoundsException(const std::string& what) : Failure(FailureKind::OutOfBounds, what) {}
};

class XmlSyntaxException : public Failure {
public:
    explicit XmlSyntaxException(const std::string& what) : Failure(FailureKind::XmlSyntax, what) {}
};

class OutOfMemoryException : public Failure {
public:
    explicit OutOfMemoryException(const std::string& what) : Failure(FailureKind::OutOfMemory, what) {}
};

class StackOverflowException : public Failure {
public:
    explicit StackOverflowException(const std::string& what)
        : Failure(FailureKind::StackOverflow, what) {}
};

// What was being done to a file when it failed; MakeFolder: making the folder a file goes in.
enum class FileAccess { Read, Write, Rename, MakeFolder };

// A file could not be read or written (the message names the file and the reason). The form
// with an access, the file and the system's error number (errno) keeps them for the messages
// that tell the user which file failed and why; the text-only form knows no system cause.
class FileException : public Failure {
public:
    explicit FileException(const std::string& what) : Failure(FailureKind::File, what) {}
    FileException(FileAccess access, std::filesystem::path file, int error);

    FileAccess access() const noexcept { return access_; }
    // The file as given, with its folder; empty for the text-only form.
    const std::filesystem::path& file() const noexcept { return file_; }
    // The errno value of the failure, 0 when none is known.
    int error() const noexcept { return error_; }
    // True when the failure only says that the file or its folder is not there (ENOENT,
    // ENOTDIR) or gives no cause: a missing item, not a fault of the disk or of the rights.
    // A folder that could not be made is never a missing item: it was to be made.
    bool isMissing() const noexcept;

private:
    FileAccess access_ = FileAccess::Read;
    std::filesystem::path file_;
    int error_ = 0;
};

// The kind of a caught exception: our own typed failures by their kind, the standard
// library's allocation and range failures as out of memory and out of bounds, anything else
// as other. A null pointer gives Other.
FailureKind classifyFailure(std::exception_ptr failure) noexcept;

// Text of a caught exception for logs ("unknown failure" when it carries none).
std::string failureText(std::exception_ptr failure);

}  // namespace zenora
