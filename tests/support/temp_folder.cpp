/*
 * Makes the files and folders that tests work on, and the ways a test has its reading or writing
 * refused. The refusals work by changing permission bits and, for a run as root, by switching the
 * effective user id of the whole process; their destructors switch the user back first and then
 * give rights back. They take a TempFolder by reference and must end before it does, so that its
 * removal runs with the original user and with writable folders. Set-up failures of the two
 * rights-based classes show in active(), while the plain helpers let filesystem exceptions out.
 */
#include "tests/support/temp_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zenora-test-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so it needs a writable buffer, and afterwards the
    // same string holds the folder's real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal in ec instead of throwing, as an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(path_, ec);
}

UnwritableFolder::UnwritableFolder(const TempFolder& base, std::filesystem::path folder,
                                   const std::vector<std::filesystem::path>& reached)
    : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    // Both permission changes come before the change of user: changing a mode takes the owner or
    // the superuser. Without perm_options the first call replaces the whole mode, giving 0755; the
    // second takes bits away, so a folder of 0755 becomes 0555 and can still be listed and
    // entered.
    std::error_code ec;
    fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec,
                    ec);
    if (ec) {
        reason_ = "cannot open " + base.path().string() + " to others: " + ec.message();
        return;
    }
    fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    if (ec) {
        reason_ = "cannot take the write permission from " + folder_.string() + ": " + ec.message();
        return;
    }
    // A plain user keeps its own id, since the missing write bit already holds for the owner.
    if (::geteuid() == 0) {
        if (::seteuid(65534) != 0) {
            reason_ = "the superuser cannot become user nobody (65534)";
            return;
        }
        switchedUser_ = true;
    }
    // Every file of a folder reached, the folder's own included.
    std::vector<fs::path> paths = {base.path(), folder_};
    // This runs after the switch, so that the walk and the opens meet the same rights as the test
    // will. A path that is a plain file or is missing is not walked; the open further down decides
    // on it.
    for (const fs::path& path : reached) {
        paths.push_back(path);
        if (!fs::is_directory(path, ec)) continue;
        // A failed increment sets ec and ends the loop, so ec is looked at after it to tell a
        // broken walk from a finished one.
        for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            paths.push_back(it->path());
        }
        if (ec) {
            reason_ = "user " + std::to_string(::geteuid()) + " cannot read " + path.string() + ": " + ec.message();
            returnToSuperuser();
            return;
        }
    }
    for (const fs::path& path : paths) {
        // Opening is the real trial, covering rights on the parent folders too; O_RDONLY works for
        // folders as well as files.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reason_ = "user " + std::to_string(::geteuid()) + " cannot read " + path.string();
            returnToSuperuser();
            return;
        }
        ::close(fd);
    }
    active_ = true;
}

// seteuid changed the effective id alone, which is why the process may still go back to 0.
// Clearing the flag makes a second call, from the destructor after an early return, do nothing.
void UnwritableFolder::returnToSuperuser() {
    if (switchedUser_ && ::seteuid(0) != 0) std::cerr << "cannot return to the superuser\n";
    switchedUser_ = false;
}

UnwritableFolder::~UnwritableFolder() {
    // The user comes back first, because "nobody" could not change the mode of root's folder.
    returnToSuperuser();
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 ec);
}

namespace {

// The superuser reads and writes whatever the rights say: it takes the effective user id of
// "nobody" (65534) meanwhile. False when that fails.
bool actAsAnotherUserWhenSuperuser(bool& switched) {
    if (::geteuid() != 0) return true;
    switched = ::seteuid(65534) == 0;
    return switched;
}

}  // namespace

UnreadableFile::UnreadableFile(const TempFolder& base, std::filesystem::path file) : file_(std::move(file)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = file_.parent_path();
    const fs::path inside = folder.lexically_relative(base.path());
    // With base /tmp/a, a file /tmp/a/x/f gives "x" and /tmp/a/f gives ".", while /tmp/b/f gives
    // "../b" and leaves the object inactive with no rights touched.
    if (inside.empty() || *inside.begin() == "..") return;
    // The group's rights too: the superuser's groups stay with it when it acts as another user.
    const fs::perms passThrough =
        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::path at = base.path();
    const auto openUp = [&ec](const fs::path& f, fs::perms p) { fs::permissions(f, p, fs::perm_options::add, ec); };
    openUp(at, passThrough);
    // For "x/y" this opens base/x and then base/x/y. Each call overwrites ec, so it is checked
    // before the next one.
    for (const fs::path& part : inside) {
        if (ec) return;
        if (part == ".") continue;
        at /= part;
        openUp(at, passThrough);
    }
    if (ec) return;
    openUp(folder, fs::perms::all);
    if (ec) return;
    // Taken before the user changes, while the process may still set the file's mode.
    fs::permissions(file_, fs::perms::none, ec);
    if (ec) return;
    active_ = actAsAnotherUserWhenSuperuser(switchedUser_);
}

UnreadableFile::~UnreadableFile() {
    if (switchedUser_ && ::seteuid(0) != 0) std::cerr << "cannot return to the superuser\n";
    std::error_code ec;
    // Sets the mode to exactly 0600, whatever it was before. If the program under test moved the
    // file away, the error stays in ec.
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
}

RefusedFile::RefusedFile(const TempFolder& base, const std::filesystem::path& file, std::string_view content,
                         const RefusedRead& how) {
    // Clears a file or a whole folder, so either case starts from nothing. The content has to be
    // written before unreadable_ takes the rights; in the folder case unreadable_ stays empty,
    // which active() counts as arranged.
    std::filesystem::remove_all(file);
    if (how.folderInItsPlace) {
        std::filesystem::create_directories(file);
        return;
    }
    writeText(file, content);
    unreadable_.emplace(base, file);
}

void putBack(const std::filesystem::path& file, std::string_view content, const RefusedRead& how) {
    if (!how.folderInItsPlace) return;
    // Also drops whatever was put into the folder meanwhile; writeText could not open a path that
    // is still a folder.
    std::filesystem::remove_all(file);
    writeText(file, content);
}

std::string movedAside(const std::filesystem::path& kept) {
    if (std::filesystem::is_directory(kept)) return "a folder";
    // A file moved aside whole keeps the rights it had, none where it could not be read: the
    // test's own file, given its reading right back to be compared (the superuser would read it
    // anyway, a plain user not).
    std::error_code ec;
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read, std::filesystem::perm_options::add, ec);
    std::ifstream in(kept, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path& pictureFolder(std::string_view program) {
    // Initialised once per process, so the name given in the first call decides the folder and
    // later calls get the same one whatever they pass.
    static const std::filesystem::path folder = [program] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zenora-" + std::string(program) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a picture folder");
        std::cout << "pictures in " << pattern << std::endl;
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void writeText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, and opening truncates, so a longer earlier content
    // leaves no tail.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::filesystem::path copyDataFolder(const TempFolder& program, const std::filesystem::path& from,
                                     const std::vector<std::string>& folders) {
    const std::filesystem::path data = program / "Zenora! Data";
    // The recursive copy creates each target subfolder but not its missing parents, so the data
    // folder has to exist first.
    std::filesystem::create_directories(data);
    for (const std::string& folder : folders) {
        std::filesystem::copy(from / folder, data / folder, std::filesystem::copy_options::recursive);
    }
    return data;
}

}  // namespace testing_support
