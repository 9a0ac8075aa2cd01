#pragma once

// The user's own files (the roster, the panel sets, the preferences of both programs): what is
// told, and what is done, when one cannot be used. Two cases are kept apart:
// - a file that is there but cannot be read (no permission, a folder in its place, a disk fault)
//   is told by its name and the system's cause and left where it is, untouched: the program goes
//   on with defaults in memory and does not write over it;
// - a file that was read but does not hold what it should (not well-formed, an item missing) is
//   damaged: it is moved aside as "<name>.damaged" and told in one message that names the file,
//   the cause and the copy kept.
// A file that a load left where it is (the first case, one that ran the program out of memory,
// or a damaged one that could not be moved) is held by its UserFileGuard until the next save,
// which reads it again and moves it aside before it writes unless it now reads sound: what
// failed to load is never written over, and a file readable by then is not called damaged.

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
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

// A damaged file of the user's, replaced with a copy kept beside, and told.
struct DamagedFileReport {
    std::vector<std::string> lines;  // the message's lines, in order
    bool keptAside = false;          // false: the file is left as it is and must not be written over
};

// Throws FileException (FileAccess::Read, file, errno) when `file` is there but cannot be opened
// for reading, so the save that asks tells the file could not be read: a file of the user's that the program could not read is never written over.
// Nothing happens when the file is not there or can be read.
void refuseToReplaceUnreadable(const std::filesystem::path& file);

// What the load of one file of the user's left for its saves: each such file (the roster, the
// panel sets, each program's preferences) has one guard, told by every load of the file and
// asked by every save of it. What the latest load found is what counts.
class UserFileGuard {
public:
    // The load read `file` whole, or found none: saves may write it.
    void loaded(const std::filesystem::path& file);

    // The load could not read `file` that is there (isUnreadableFile, out of memory, not a
    // regular file, ...) and leaves it as it is. The message's lines: `prefix` + "Zenora! could
    // not read the file <file>.", the cause, `consequence` (none when empty), "The file is left
    // as it is." and kSavedAside. The file is held.
    std::vector<std::string> notRead(const std::filesystem::path& file, std::exception_ptr failure,
                                     std::string_view consequence, std::string_view prefix = {});

    // What takes the place of a damaged file: writes it (the values the load kept, or the
    // defaults) and says whether it did. It may tell the user why not itself.
    using Replace = std::function<bool()>;

    // The load found `file` damaged. A copy is kept beside it (copyDamagedFile) and `replace`
    // writes what takes its place, both before the lines are returned: a message about the file
    // comes after the file is settled, so a program that ends while it waits (killed, the user
    // logged out) leaves the replacement, never no file at all. The message's lines: `first`
    // (which names the file), the cause of `failure` (failureCause), `consequence` (none when
    // empty) and "The file that could not be read is kept as <copy>." When no copy can be made,
    // or `replace` writes nothing (its copy then removed again), the file is left as it is and
    // held, and the lines say so and end with kSavedAside. What `replace` throws reaches the
    // caller, the file then left and held alike.
    DamagedFileReport damaged(const std::filesystem::path& file, std::string first, std::exception_ptr failure,
                              std::string_view consequence, const Replace& replace);

    // Whether a save of `file` moves it aside first.
    bool holds(const std::filesystem::path& file) const;

    // What the owner of a held file does with its bytes when a save finds them readable after
    // all (the rights given back meanwhile): true when they hold a sound file, now taken into
    // what the save writes; false when the file is damaged (the owner's state then unchanged).
    using TakeIn = std::function<bool(const std::string& bytes)>;

    // Run by every save of the file just before it writes `file`. A held file is read again
    // first: when it reads whole and `takeIn` takes it, it is let go and written over like a
    // file the load had read. Otherwise (still unreadable, damaged, no `takeIn`) it is moved
    // aside (keepDamagedCopy) and let go; the lines that say so and where it is kept are
    // returned for the save to show once it has written (empty when nothing was moved): the
    // file's name stays empty only until then. Throws FileException when
    // the save must write nothing: FileAccess::Rename when the held file cannot be moved,
    // FileAccess::Read when a file that is there cannot be read (refuseToReplaceUnreadable).
    std::vector<std::string> beforeSave(const std::filesystem::path& file, const TakeIn& takeIn = {});

private:
    std::optional<std::filesystem::path> held_;
};

// One value of a user's file that a save reads at last (UserFileGuard::TakeIn), when the load
// left it unread and the program ran on meanwhile with other values: `inForce` when this session
// changed it (it differs from `atLoad`, the value in force when the load left the file), else
// `inFile`, the user's own. A table counts as one value: a key table taken whole keeps its keys
// apart.
template <typename T>
const T& sessionOrFile(const T& inForce, const T& atLoad, const T& inFile) {
    return inForce != atLoad ? inForce : inFile;
}

// Each listed member of `out` by sessionOrFile from the same member of the three records.
template <typename Values, typename... Member>
void takeSessionOrFile(Values& out, const Values& inForce, const Values& atLoad, const Values& inFile,
                       Member... member) {
    ((out.*member = sessionOrFile(inForce.*member, atLoad.*member, inFile.*member)), ...);
}

// The take-in (UserFileGuard::TakeIn) of a preferences file that the load left unread, the
// same in both programs: `read(bytes, inFile)` reads the file over a copy of `atLoad` and says
// whether it is sound; then `keep(inForce, atLoad, inFile)` makes the record of the session's
// changes and the file's other values (sessionOrFile), and `apply` puts it in force. A file
// still unsound, or a failure on the way, changes nothing: false.
template <typename Values, typename Read, typename Keep, typename Apply>
bool takeInUnreadValues(const std::string& bytes, const Values& inForce, const Values& atLoad, Read read, Keep keep,
                        Apply apply) noexcept {
    try {
        Values inFile = atLoad;
        if (!read(bytes, inFile)) return false;
        apply(keep(inForce, atLoad, inFile));
        return true;
    } catch (...) {
        return false;
    }
}

// The last line of a load's message about a file it left as it is.
inline constexpr std::string_view kSavedAside =
    "Nothing is saved over it unread: a save reads it again first, or moves it aside and says where.";

}  // namespace zenora
