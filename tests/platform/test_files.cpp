#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "tests/support/temp_folder.hpp"

using namespace zenora;
using testing_support::TempFolder;
using testing_support::writeText;

TEST(BareFileName, RefusesAnythingThatLeavesTheFolder) {
    for (const char* ok : {"weather.xml", "Zenora! AoV Manual.pdf", "a..b", ".hidden"}) {
        EXPECT_TRUE(isBareFileName(ok)) << ok;
    }
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"}) {
        EXPECT_FALSE(isBareFileName(bad)) << bad;
    }
    EXPECT_FALSE(isBareFileName(std::string_view("a\0b", 3)));
}

TEST(FindFileIgnoreCase, FindsEachComponentInAnyCase) {
    TempFolder dir;
    writeText(dir / "sounds-comm" / "Go.wav", "x");
    writeText(dir / "xml" / "roster.xml", "x");
    EXPECT_EQ(findFileIgnoreCase(dir.path(), "Sounds-Comm/go.WAV"), dir / "sounds-comm" / "Go.wav");
    EXPECT_EQ(findFileIgnoreCase(dir.path(), "xml/roster.xml"), dir / "xml" / "roster.xml");
    EXPECT_FALSE(findFileIgnoreCase(dir.path(), "xml/missing.xml").has_value());
    EXPECT_FALSE(findFileIgnoreCase(dir.path(), "../xml/roster.xml").has_value());
    EXPECT_FALSE(findFileIgnoreCase(dir / "nowhere", "x").has_value());
}

TEST(FindFileIgnoreCase, DataFolderLookupUsesProgramFolder) {
    TempFolder dir;
    writeText(dir / "Zenora! Data" / "text" / "Flight Plan.txt", "x");
    const auto saved = programFolder();
    setProgramFolder(dir.path());
    EXPECT_EQ(findDataFile("TEXT/flight plan.txt"), dir / "Zenora! Data" / "text" / "Flight Plan.txt");
    setProgramFolder(saved);
}

TEST(AtomicWrite, ReplacesWholeFileAndLeavesNoTemporary) {
    TempFolder dir;
    const auto file = dir / "panels.xml";
    writeFileAtomic(file, "first");
    writeFileAtomic(file, "second, longer content");
    EXPECT_EQ(readWholeFile(file), "second, longer content");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWrite, FailureKeepsTheOldFileAndThrows) {
    TempFolder dir;
    EXPECT_THROW(writeFileAtomic(dir / "missing-folder" / "x.xml", "data"), FileException);
    EXPECT_THROW(readWholeFile(dir / "absent.xml"), FileException);

    // Renaming over a folder fails after the temporary file was written: it must not stay.
    writeText(dir / "taken" / "inside.txt", "x");
    EXPECT_THROW(writeFileAtomic(dir / "taken", "new"), FileException);
    EXPECT_EQ(readWholeFile(dir / "taken" / "inside.txt"), "x");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// Both ways of keeping a damaged file: moved aside, or copied with the file left where it is
// until its replacement is written.
TEST(KeepDamagedCopy, EachDamageGetsACopyOfItsOwn) {
    struct Row {
        const char* what;
        std::filesystem::path (*keep)(const std::filesystem::path&);
        bool fileStays;
    };
    const Row rows[] = {{"moved", keepDamagedCopy, false}, {"copied", copyDamagedFile, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder dir;
        const auto file = dir / "panels.xml";
        // A damage is a new file: what replaces a damaged one is always a new file too.
        const auto damage = [&file](const char* content) {
            std::filesystem::remove(file);
            writeText(file, content);
        };
        for (const char* content : {"first damage", "second damage", "third damage"}) {
            damage(content);
            row.keep(file);
            EXPECT_EQ(std::filesystem::exists(file), row.fileStays);
            if (row.fileStays) {
                EXPECT_EQ(readWholeFile(file), content);
            }
        }
        EXPECT_EQ(readWholeFile(dir / "panels.xml.damaged"), "first damage");
        EXPECT_EQ(readWholeFile(dir / "panels.xml.damaged-2"), "second damage");
        EXPECT_EQ(readWholeFile(dir / "panels.xml.damaged-3"), "third damage");
        // A free number is taken again after the user removed a copy; none is overwritten.
        std::filesystem::remove(dir / "panels.xml.damaged-2");
        damage("fourth damage");
        EXPECT_EQ(row.keep(file), dir / "panels.xml.damaged-2");
        EXPECT_EQ(readWholeFile(dir / "panels.xml.damaged-3"), "third damage");
        // The file written over the copy in place leaves the copy as it was.
        if (row.fileStays) {
            writeFileAtomic(file, "replaced");
            EXPECT_EQ(readWholeFile(dir / "panels.xml.damaged-2"), "fourth damage");
        }

        try {
            row.keep(dir / "absent.xml");
            ADD_FAILURE() << "a missing file cannot be kept";
        } catch (const FileException& e) {
            EXPECT_EQ(e.access(), FileAccess::Rename);
            EXPECT_TRUE(e.isMissing());
        }
    }
}

// Where no second link may be made (another user's file, which the system keeps from being
// linked), the copy is the file's bytes, and the file still stays where it is.
TEST(KeepDamagedCopy, AFileThatCannotBeLinkedIsCopied) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to act as another user";
    TempFolder dir;
    const auto folder = dir / "config";
    const auto file = folder / "Zenora! AoV Preferences";
    writeText(file, "<preferences sndVol=\"abc\"/>");
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(folder, fs::perms::all);
    // Read, as the load read it, but not the other user's to write.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::path kept;
    ASSERT_EQ(::seteuid(65534), 0);
    try {
        kept = copyDamagedFile(file);
    } catch (const FileException& e) {
        ADD_FAILURE() << e.what();
    }
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(kept, folder / "Zenora! AoV Preferences.damaged");
    struct stat original {}, copy {};
    ASSERT_EQ(::stat(file.c_str(), &original), 0);
    ASSERT_EQ(::stat(kept.c_str(), &copy), 0);
    if (original.st_ino == copy.st_ino) GTEST_SKIP() << "this system lets another user's file be linked";
    EXPECT_EQ(readWholeFile(kept), "<preferences sndVol=\"abc\"/>");
    EXPECT_EQ(readWholeFile(file), "<preferences sndVol=\"abc\"/>");
}

namespace {

// The process id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::filesystem::perms modeOf(const std::filesystem::path& file) {
    return std::filesystem::status(file).permissions();
}

}  // namespace

TEST(AtomicWrite, LeftoversOfAKilledSaveGoAtTheNextWriteOfThatFile) {
    TempFolder dir;
    const auto file = dir / "roster.xml";
    const std::string dead = std::to_string(endedProcess());
    const std::string live = std::to_string(::getppid());
    for (const std::string& name : {".roster.xml.tmp-" + dead + "-0", ".roster.xml.tmp-" + dead + "-17",
                                    ".roster.xml.tmp-" + live + "-2", ".panels.xml.tmp-" + dead + "-0",
                                    std::string(".roster.xml.tmp-notes"), "roster.xml.tmp-" + dead + "-1"}) {
        writeText(dir / name, "half a file");
    }
    writeFileAtomic(file, "whole");
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    // Another live process's save in progress, another file's leftovers and names not of our
    // making stay.
    EXPECT_EQ(names, (std::set<std::string>{"roster.xml", ".roster.xml.tmp-" + live + "-2",
                                            ".panels.xml.tmp-" + dead + "-0", ".roster.xml.tmp-notes",
                                            "roster.xml.tmp-" + dead + "-1"}));
}

TEST(AtomicWrite, ARewrittenFileKeepsItsPermissions) {
    using std::filesystem::perms;
    TempFolder dir;
    const auto file = dir / "Zenora! AoV Preferences";
    for (const perms mode : {perms::owner_read | perms::owner_write,
                             perms::owner_read | perms::owner_write | perms::group_read,
                             perms::owner_all | perms::group_read | perms::others_read}) {
        writeFileAtomic(file, "old");
        std::filesystem::permissions(file, mode);
        writeFileAtomic(file, "new");
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(readWholeFile(file), "new");
    }
    const auto fresh = dir / "fresh.xml";
    const mode_t mask = ::umask(022);
    writeFileAtomic(fresh, "x");
    ::umask(mask);
    EXPECT_EQ(modeOf(fresh), perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}

// A file the user protects is known by its owner's write bit, whoever runs the program (the
// superuser, who could write it, too); a file that is not there protects nothing.
TEST(WriteProtected, TheOwnersWriteBitDecides) {
    using std::filesystem::perms;
    TempFolder dir;
    const auto file = dir / "Mission Aurora.xml";
    const struct {
        perms mode;
        bool protectedFile;
    } rows[] = {
        {perms::owner_read | perms::group_read | perms::others_read, true},
        {perms::owner_read, true},
        {perms::owner_read | perms::owner_exec | perms::group_all | perms::others_all, true},
        {perms::none, true},
        {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, false},
        {perms::owner_write, false},
    };
    for (const auto& row : rows) {
        std::filesystem::remove(file);
        writeText(file, "kept");
        std::filesystem::permissions(file, row.mode);
        EXPECT_EQ(isWriteProtected(file), row.protectedFile) << std::oct << static_cast<unsigned>(row.mode);
    }
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    EXPECT_FALSE(isWriteProtected(dir / "not there.xml"));
}

TEST(FileFailures, NameTheFileWithItsFolderAndTheCause) {
    struct Row {
        FileException failure;
        std::vector<std::string> lines;
    };
    const std::filesystem::path file = "/home/pat/Zenora! Data/xml/panels.xml";
    const std::vector<Row> rows = {
        {FileException(FileAccess::Write, file, ENOSPC),
         {"Zenora! could not write the file /home/pat/Zenora! Data/xml/panels.xml.", "No space left on device."}},
        {FileException(FileAccess::Write, file, EACCES),
         {"Zenora! could not write the file /home/pat/Zenora! Data/xml/panels.xml.", "Permission denied."}},
        {FileException(FileAccess::Read, file, EROFS),
         {"Zenora! could not read the file /home/pat/Zenora! Data/xml/panels.xml.", "Read-only file system."}},
        {FileException(FileAccess::Rename, file, EIO),
         {"Zenora! could not move the file /home/pat/Zenora! Data/xml/panels.xml.", "Input/output error."}},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(row.failure.isMissing());
        EXPECT_EQ(fileFailureLines(std::make_exception_ptr(row.failure)), row.lines);
    }
    // A file that is only missing keeps the missing-item wording of its reader.
    EXPECT_FALSE(fileFailureLines(std::make_exception_ptr(FileException(FileAccess::Read, file, ENOENT))));
    EXPECT_FALSE(fileFailureLines(std::make_exception_ptr(FileException("no cause known"))));
    EXPECT_FALSE(fileFailureLines(std::make_exception_ptr(std::runtime_error("other"))));
    EXPECT_EQ(fileFailureLines(std::make_exception_ptr(FileException(FileAccess::Write, file, EROFS)), "loadWeather: ")
                  ->front(),
              "loadWeather: Zenora! could not write the file /home/pat/Zenora! Data/xml/panels.xml.");

    // A file written into a folder that is not there: that folder is told as missing.
    const std::vector<Row> intoMissingFolders = {
        {FileException(FileAccess::Write, file, ENOENT),
         {"Zenora! could not write the file /home/pat/Zenora! Data/xml/panels.xml.",
          "The folder /home/pat/Zenora! Data/xml does not exist."}},
        {FileException(FileAccess::Rename, file, ENOENT),
         {"Zenora! could not write the file /home/pat/Zenora! Data/xml/panels.xml.",
          "The folder /home/pat/Zenora! Data/xml does not exist."}},
    };
    for (const Row& row : intoMissingFolders) {
        EXPECT_EQ(fileFailureLines(std::make_exception_ptr(row.failure)), row.lines) << row.failure.what();
    }

    // A file written "into" a file: the path holds a file where a folder should be, named when
    // it is there to be found.
    {
        TempFolder dir;
        testing_support::writeText(dir / "notes.txt", "notes");
        const std::filesystem::path through = dir / "notes.txt" / "reports" / "r.htm";
        try {
            writeFileAtomic(through, "x");
            ADD_FAILURE() << "written through a file";
        } catch (const FileException& e) {
            EXPECT_EQ(e.error(), ENOTDIR);
            EXPECT_EQ(fileFailureLines(std::current_exception()),
                      (std::vector<std::string>{"Zenora! could not write the file " + through.string() + ".",
                                                "The path holds a file where a folder should be: " +
                                                    (dir / "notes.txt").string() + "."}));
        }
        EXPECT_EQ(fileFailureLines(std::make_exception_ptr(FileException(FileAccess::Write, file, ENOTDIR))),
                  (std::vector<std::string>{"Zenora! could not write the file /home/pat/Zenora! Data/xml/panels.xml.",
                                            "The path holds a file where a folder should be."}));
    }

    // What the file functions throw carries the file and the cause.
    TempFolder dir;
    try {
        readWholeFile(dir / "absent.xml");
        ADD_FAILURE();
    } catch (const FileException& e) {
        EXPECT_EQ(e.file(), dir / "absent.xml");
        EXPECT_EQ(e.error(), ENOENT);
        EXPECT_TRUE(e.isMissing());
    }
    std::filesystem::create_directories(dir / "xml");
    {
        testing_support::UnwritableFolder readOnly(dir, dir / "xml");
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        try {
            writeFileAtomic(dir / "xml" / "panels.xml", "x");
            ADD_FAILURE();
        } catch (const FileException& e) {
            EXPECT_EQ(e.access(), FileAccess::Write);
            EXPECT_EQ(e.file(), dir / "xml" / "panels.xml");
            EXPECT_EQ(e.error(), EACCES);
            EXPECT_FALSE(e.isMissing());
        }
    }
}

// Any name the folder takes can be written: the temporary file beside it never needs a longer
// name than the file's own, and two long names that begin alike keep temporaries of their own.
TEST(AtomicWrite, NamesUpToTheFoldersLongestAreWritten) {
    TempFolder dir;
    for (const std::size_t length : {200u, 228u, 229u, 245u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const auto file = dir / std::string(length - 4, 'm').append(".xml");
        writeFileAtomic(file, "first");
        writeFileAtomic(file, "second");
        EXPECT_EQ(readWholeFile(file), "second");
    }
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        ++files;
    }
    EXPECT_EQ(files, 6u);
    // A name one byte too long for the folder is the system's refusal, told as such.
    try {
        writeFileAtomic(dir / std::string(256, 'm'), "x");
        ADD_FAILURE();
    } catch (const FileException& e) {
        EXPECT_EQ(e.error(), ENAMETOOLONG);
        EXPECT_EQ(e.file(), dir / std::string(256, 'm'));
    }
}

// A folder that cannot be made is told as such, never as a missing item: the folder whose
// rights refuse it (a read-only home), or the folder that a file stands in the place of.
TEST(MakeFolders, AFolderThatCannotBeMadeIsToldWithItsCause) {
    TempFolder dir;
    makeFolders(dir / "a" / "b" / "c");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
    makeFolders(dir / "a" / "b" / "c");

    writeText(dir / "plain", "x");
    for (const auto& folder : {dir / "plain", dir / "plain" / ".config"}) {
        try {
            makeFolders(folder);
            ADD_FAILURE() << folder;
        } catch (const FileException& e) {
            EXPECT_EQ(e.access(), FileAccess::MakeFolder);
            EXPECT_EQ(e.file(), dir / "plain") << "the folder that a file stands in the place of";
            EXPECT_FALSE(e.isMissing());
            const auto lines = fileFailureLines(std::current_exception(), "savePreferenceFile: ");
            ASSERT_TRUE(lines);
            EXPECT_EQ(lines->front(),
                      "savePreferenceFile: Zenora! could not make the folder " + (dir / "plain").string() + ".");
        }
    }

    std::filesystem::create_directories(dir / "home");
    testing_support::UnwritableFolder readOnly(dir, dir / "home");
    if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
    try {
        makeFolders(dir / "home" / ".config" / "Zenora! AoV");
        ADD_FAILURE();
    } catch (const FileException& e) {
        EXPECT_EQ(fileFailureLines(std::current_exception()),
                  (std::vector<std::string>{"Zenora! cannot write in the folder " + (dir / "home").string() + ".",
                                            "Permission denied."}));
    }
}
