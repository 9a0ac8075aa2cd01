#pragma once

// The user's own files (the roster, the panel sets, the preferences of both programs): what is
// told, and what is done, when one cannot be used. Two cases are kept apart:
// - a file that is there but cannot be read (no permission, a folder in its place, a disk fault)
//   is told by its name and the system's cause and left where it is, untouched: the program goes
//   on with defaults in memory and does not write over it;
// - a file that was read but does not hold what it should (not well-formed, an item missing) is
//   damaged: it is moved aside as "<name>.damaged" and told in one message that names the file,
//   the cause and the copy kept.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zenora {

// True when `failure` says that a file that is there could not be read: a FileException of a
// read with a system cause other than the file's absence.
bool isUnreadableFile(std::exception_ptr failure) noexcept;

// The cause of a failure as a sentence for a message: the parser's "XML parsing error at line 3,
// position 9: ..." or the item that is missing, beginning with a capital and ending with a full
// stop. "Unknown cause." when the failure carries no text.
std::string failureCause(std::exception_ptr failure);

// The lines for a user's file that is there but could not be read: "Zenora! could not read the
// file <file with its folder>.", the system's cause, `consequence` (what the program does
// instead; none when empty) and "The file is left as it is." `prefix` begins the first line.
// Empty when `failure` is no such failure (isUnreadableFile).
std::vector<std::string> unreadableFileLines(std::exception_ptr failure, std::string_view consequence,
                                             std::string_view prefix = {});

// A damaged file of the user's, moved aside and told.
struct DamagedFileReport {
    std::vector<std::string> lines;  // the message's lines, in order
    bool keptAside = false;          // false: the file could not be moved and must not be written over
};

// Moves the damaged `file` aside (keepDamagedCopy) and gives the one message about it: `first`
// (which names the file), the cause of `failure` (failureCause), `consequence` (none when empty),
// and "The file that could not be read is kept as <copy>." or, when it could not be moved, why
// not and "The file is left as it is."
DamagedFileReport setDamagedFileAside(const std::filesystem::path& file, std::string first,
                                      std::exception_ptr failure, std::string_view consequence);

// Throws FileException (FileAccess::Write, file, errno) when `file` is there but cannot be opened
// for reading: a file of the user's that the program could not read is never written over.
// Nothing happens when the file is not there or can be read.
void refuseToReplaceUnreadable(const std::filesystem::path& file);

}  // namespace zenora
