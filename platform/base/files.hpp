#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zenora {

// A name that comes from a file or a peer must be a bare name inside its folder: not empty,
// no '/' or '\\', not "." or "..", no NUL byte.
bool isBareFileName(std::string_view name) noexcept;

// Finds `relative` below `folder` ignoring ASCII letter case in each component, the way the
// data folder has always been read ("Sounds-Comm/Go.wav" finds "sounds-comm/go.wav").
// An exact match wins. Components "." and ".." are refused (nullopt).
std::optional<std::filesystem::path> findFileIgnoreCase(const std::filesystem::path& folder,
                                                        std::string_view relative);

// Reads a whole file; throws FileException (FileAccess::Read, the file, errno) when it cannot.
std::string readWholeFile(const std::filesystem::path& file);

// Writes `content` to a temporary file ".<name>.tmp-<pid>-<n>" beside `file` (a name too long
// for that gives way to its start and a hash of it), flushes it to
// disk and renames it over `file`, so the old file stays intact if anything fails. The new file
// keeps the permissions of the one it replaces (0644 less the umask for a new one). Temporary
// files of `file` left by a process that no longer runs are removed first. Throws
// FileException (FileAccess::Write, the file, errno) on failure and leaves no temporary file
// of its own behind.
void writeFileAtomic(const std::filesystem::path& file, std::string_view content);

// Makes `folder` and the folders above it that are not there yet. Throws FileException
// (FileAccess::MakeFolder, the folder that could not be made, errno) when one cannot be made:
// its own folder cannot be written (EACCES, EROFS), or a file stands where a folder should.
void makeFolders(const std::filesystem::path& folder);

// Whether `file` is there and is protected from writing: its owner may not write it (no owner
// write bit), or the running user may not (checked with the effective ids). The rename that
// replaces a file needs only its folder's rights, so a save the user names asks this first and
// never replaces such a file. The owner's bit counts for the superuser too, who could write it.
bool isWriteProtected(const std::filesystem::path& file);

// Tests only: a full disk or a failing device without one. When set, writeFileAtomic asks it
// for each file before writing; a non-zero error number makes the write stop halfway through
// the content with that error, as the system would report it.
inline int (*writeFaultForTests)(const std::filesystem::path& file) = nullptr;

// Moves a damaged file of ours aside before defaults replace it: "<name>.damaged" beside it,
// or when a copy of that name is already there "<name>.damaged-2", "-3", ..., so an earlier
// copy is never overwritten. Returns the copy's path; throws FileException
// (FileAccess::Rename, the file, errno) when the file cannot be moved, and the file then stays
// where it is.
std::filesystem::path keepDamagedCopy(const std::filesystem::path& file);

// Keeps a copy of a damaged file of ours beside it, under the names keepDamagedCopy gives, and
// leaves the file itself where it is: it stays there until what replaces it has been written
// whole (writeFileAtomic), so a program that ends in between (killed while a message waits)
// leaves the file as it was. The copy is a second link to the file where the file system allows
// one, else a copy of its bytes. Returns the copy's path; throws FileException
// (FileAccess::Rename, the file, errno) when no copy can be made.
std::filesystem::path copyDamagedFile(const std::filesystem::path& file);

}  // namespace zenora
