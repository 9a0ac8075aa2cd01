#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh empty folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// While it lives, `folder` (inside `base`) cannot be written, as on a read-only install: the
// folder loses its write permission and, since the superuser ignores permissions, a test run as
// root acts meanwhile with the effective user id of "nobody" (65534). `base` is opened for
// others to pass through. That user has to reach `base` and every path of `reached` (the files
// the test reads meanwhile): a checkout in a folder only its owner may enter keeps nobody out
// of the build's own files, so a test copies what it reads into `base`. active() is false when
// the folder cannot be made unwritable or a path cannot be reached; reason() then says why
// (the test skips with it).
class UnwritableFolder {
public:
    UnwritableFolder(const TempFolder& base, std::filesystem::path folder,
                     const std::vector<std::filesystem::path>& reached = {});
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool active() const { return active_; }
    const std::string& reason() const { return reason_; }

private:
    void returnToSuperuser();

    std::filesystem::path folder_;
    bool switchedUser_ = false;
    bool active_ = false;
    std::string reason_;
};

// While it lives, `file` (inside `base`) is there but cannot be opened for reading, as a file
// of mode 000 or one owned by another user: it loses every permission, and, since the superuser
// ignores permissions, a test run as root acts meanwhile with the effective user id of "nobody"
// (65534). The folders from `base` down are opened for others to pass through, and the file's
// own folder for anyone to write, so that a program that wrongly moved or replaced the file
// could do so and be caught. active() is false when that could not be arranged (the test then
// skips).
class UnreadableFile {
public:
    UnreadableFile(const TempFolder& base, std::filesystem::path file);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    bool active() const { return active_; }

private:
    std::filesystem::path file_;
    bool switchedUser_ = false;
    bool active_ = false;
};

// The ways a file of the user's can be there and yet not be read, for tables of cases: a folder
// in its place, or a file without read rights (UnreadableFile). The folder comes first: it needs
// no change of user, so a test that skips on the second has still tried the first.
struct RefusedRead {
    const char* what;
    bool folderInItsPlace;
    const char* cause;  // the system's words for it
};
inline constexpr RefusedRead refusedReads[] = {{"a folder in its place", true, "Is a directory."},
                                               {"no rights to read it", false, "Permission denied."}};

// While it lives, `file` (inside `base`) is there but cannot be read, as `how` says: a folder
// made in its place (anything there before is removed), or `content` written and its rights
// taken (UnreadableFile). active() as UnreadableFile's.
class RefusedFile {
public:
    RefusedFile(const TempFolder& base, const std::filesystem::path& file, std::string_view content,
                const RefusedRead& how);
    bool active() const { return !unreadable_ || unreadable_->active(); }

private:
    std::optional<UnreadableFile> unreadable_;
};

// When a save comes to a file whose load was refused (RefusedFile): while it is still refused,
// or once it can be read again, holding what it held or damaged by then. A test writes its
// damaged content into the file from the start.
struct SaveAfterRefusal {
    const char* what;
    bool stillRefused;
    bool damagedByThen;
};
inline constexpr SaveAfterRefusal savesAfterRefusal[] = {{"saved while still refused", true, false},
                                                         {"saved once readable and sound", false, false},
                                                         {"saved once readable but damaged", false, true}};

// The refused `file` made readable again, its RefusedFile gone: a folder made in its place is
// replaced by `content`; a file whose rights were taken has them back already.
void putBack(const std::filesystem::path& file, std::string_view content, const RefusedRead& how);

// What a save moved aside as `kept`: "a folder" for a folder, else the file's bytes.
std::string movedAside(const std::filesystem::path& kept);

// The folder a test program writes its pictures to for a look: a fresh folder
// "zenora-<program>-XXXXXX" in the system's temporary folder, made on the first call and
// kept afterwards (its path is printed once).
const std::filesystem::path& pictureFolder(std::string_view program);

// Writes a small file for a fixture.
void writeText(const std::filesystem::path& file, std::string_view text);

// A data folder of the test's own in `program`, as the program's folder holds one: copies of the
// subfolders `folders` ("xml", "text") of the assembled data folder `from`. Returns its path.
std::filesystem::path copyDataFolder(const TempFolder& program, const std::filesystem::path& from,
                                     const std::vector<std::string>& folders);

}  // namespace testing_support
