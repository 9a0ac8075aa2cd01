#pragma once

#include <filesystem>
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

// The folder a test program writes its pictures to for a look: a fresh folder
// "zenora-<program>-XXXXXX" in the system's temporary folder, made on the first call and
// kept afterwards (its path is printed once).
const std::filesystem::path& pictureFolder(std::string_view program);

// Writes a small file for a fixture.
void writeText(const std::filesystem::path& file, std::string_view text);

}  // namespace testing_support
