#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/user_files.hpp"
#include "tests/support/temp_folder.hpp"
#include "xml/container.hpp"

using namespace zenora;
using testing_support::TempFolder;
using testing_support::writeText;

namespace {

std::exception_ptr syntaxError() {
    try {
        xml::XML2Container("<roster><astronaut></roster>", false, xml::XML2Container::ParsingNotice::byCaller);
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

TEST(UserFiles, OnlyAFileThatIsThereButCannotBeReadIsUnreadable) {
    const std::filesystem::path file = "/home/pat/.config/Zenora! AoV Preferences";
    struct Row {
        const char* what;
        std::exception_ptr failure;
        bool unreadable;
    };
    const std::vector<Row> rows = {
        {"no rights", std::make_exception_ptr(FileException(FileAccess::Read, file, EACCES)), true},
        {"a folder in its place", std::make_exception_ptr(FileException(FileAccess::Read, file, EISDIR)), true},
        {"a disk fault", std::make_exception_ptr(FileException(FileAccess::Read, file, EIO)), true},
        {"not there", std::make_exception_ptr(FileException(FileAccess::Read, file, ENOENT)), false},
        {"a write", std::make_exception_ptr(FileException(FileAccess::Write, file, EACCES)), false},
        {"no cause known", std::make_exception_ptr(FileException("no cause")), false},
        {"a syntax error", syntaxError(), false},
        {"nothing", nullptr, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(isUnreadableFile(row.failure), row.unreadable) << row.what;
        EXPECT_EQ(unreadableFileLines(row.failure, "The defaults serve.").empty(), !row.unreadable) << row.what;
    }
    EXPECT_EQ(unreadableFileLines(rows[0].failure, "The defaults serve.", "loadX: "),
              (std::vector<std::string>{"loadX: Zenora! could not read the file " + file.string() + ".",
                                        "Permission denied.", "The defaults serve.", "The file is left as it is."}));
}

TEST(UserFiles, TheCauseIsASentence) {
    EXPECT_EQ(failureCause(syntaxError()).rfind("XML parsing error at line 1, position ", 0), 0u);
    EXPECT_EQ(failureCause(syntaxError()).back(), '.');
    EXPECT_EQ(failureCause(std::make_exception_ptr(std::runtime_error("the file is empty"))), "The file is empty.");
    EXPECT_EQ(failureCause(std::make_exception_ptr(std::runtime_error("Done."))), "Done.");
    EXPECT_EQ(failureCause(std::make_exception_ptr(std::runtime_error(""))), "Unknown cause.");
    EXPECT_EQ(failureCause(std::make_exception_ptr(42)), "Unknown cause.");
    EXPECT_EQ(failureCause(nullptr), "Unknown cause.");
}

// A damaged file is settled before its message is shown: a copy is kept beside and what
// replaces it is written while the file is still there, so a program that ends while the message
// waits leaves either the file or its replacement. The lines name the file, the cause and the
// copy; a replacement that is not written leaves the file as it was, without a copy, for the next
// save to settle.
TEST(UserFiles, ADamagedFileIsReplacedBeforeItsMessageWithACopyKept) {
    TempFolder dir;
    const auto file = dir / "xml" / "panels.xml";
    const auto kept = dir / "xml" / "panels.xml.damaged";
    const std::vector<std::string> told = {"First line naming " + file.string() + ".", failureCause(syntaxError()),
                                           "The defaults serve."};
    struct Row {
        const char* what;
        bool writes;  // whether the replacement is written
        bool throws;  // whether the replacement throws
    };
    const Row rows[] = {{"written", true, false}, {"not written", false, false}, {"failed on the way", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeText(file, "<panelSet>");
        UserFileGuard guard;
        int replaced = 0;
        const auto replace = [&] {
            ++replaced;
            // While it is written the file is still the user's, and its copy is already kept.
            EXPECT_EQ(readWholeFile(file), "<panelSet>");
            EXPECT_EQ(readWholeFile(kept), "<panelSet>");
            EXPECT_FALSE(guard.holds(file)) << "the replacement is a save like any other";
            if (row.throws) throw std::runtime_error("the folder went away");
            if (row.writes) writeFileAtomic(file, "<panelSets/>");
            return row.writes;
        };
        DamagedFileReport report;
        if (row.throws) {
            EXPECT_THROW(guard.damaged(file, told[0], syntaxError(), told[2], replace), std::runtime_error);
        } else {
            report = guard.damaged(file, told[0], syntaxError(), told[2], replace);
        }
        EXPECT_EQ(replaced, 1);
        EXPECT_EQ(report.keptAside, row.writes);
        std::vector<std::string> lines = told;
        if (row.writes) {
            lines.push_back("The file that could not be read is kept as " + kept.string() + ".");
            EXPECT_EQ(readWholeFile(file), "<panelSets/>");
            EXPECT_EQ(readWholeFile(kept), "<panelSet>");
            EXPECT_FALSE(guard.holds(file));
        } else {
            lines.insert(lines.end(), {"The file is left as it is.", std::string(kSavedAside)});
            EXPECT_EQ(readWholeFile(file), "<panelSet>");
            EXPECT_FALSE(std::filesystem::exists(kept));
            EXPECT_TRUE(guard.holds(file)) << "the next save settles it";
        }
        if (!row.throws) {
            EXPECT_EQ(report.lines, lines);
        }
        std::filesystem::remove(kept);
    }

    // In a folder that cannot be written no copy can be kept: it stays, nothing replaces it, and
    // the message says why.
    writeText(file, "<panelSet>");
    {
        testing_support::UnwritableFolder readOnly(dir, dir / "xml");
        if (!readOnly.active()) GTEST_SKIP() << "no way to be refused here";
        UserFileGuard guard;
        bool replaced = false;
        const DamagedFileReport stays = guard.damaged(file, "First.", syntaxError(), "", [&replaced] {
            replaced = true;
            return true;
        });
        EXPECT_FALSE(stays.keptAside);
        EXPECT_FALSE(replaced);
        EXPECT_EQ(stays.lines, (std::vector<std::string>{"First.", failureCause(syntaxError()),
                                                         "Zenora! could not move the file " + file.string() + ".",
                                                         "Permission denied.", "The file is left as it is.",
                                                         std::string(kSavedAside)}));
    }
    EXPECT_EQ(readWholeFile(file), "<panelSet>");
}

TEST(UserFiles, AFileThatCannotBeReadIsNeverReplaced) {
    TempFolder dir;
    const auto file = dir / "xml" / "roster.xml";
    EXPECT_NO_THROW(refuseToReplaceUnreadable(file)) << "not there yet";
    writeText(file, "the user's roster");
    EXPECT_NO_THROW(refuseToReplaceUnreadable(file));
    {
        testing_support::UnreadableFile unreadable(dir, file);
        if (!unreadable.active()) GTEST_SKIP() << "no way to be refused here";
        try {
            refuseToReplaceUnreadable(file);
            ADD_FAILURE() << "an unreadable file would be replaced";
        } catch (const FileException& e) {
            EXPECT_EQ(e.access(), FileAccess::Read) << "told as a file that could not be read";
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.error(), EACCES);
        }
    }
    EXPECT_EQ(readWholeFile(file), "the user's roster");
}

// What a load left for the saves of one file: a file it read, or found missing, is the saves' to
// write; one it left as it is goes aside at the next save, once, and the save's lines say where.
TEST(UserFiles, TheSaveAfterALoadThatLeftTheFileMovesItAsideFirst) {
    TempFolder dir;
    const auto file = dir / "xml" / "roster.xml";
    const auto kept = dir / "xml" / "roster.xml.damaged";
    const auto outOfMemory = std::make_exception_ptr(std::bad_alloc());
    struct Row {
        const char* what;
        bool held;  // after the load
        std::function<void(UserFileGuard&)> load;
    };
    const std::vector<Row> rows = {
        {"read whole", false, [&](UserFileGuard& g) { g.loaded(file); }},
        {"out of memory", true, [&](UserFileGuard& g) { g.notRead(file, outOfMemory, "The roster stays empty."); }},
        {"no rights",
         true,
         [&](UserFileGuard& g) {
             g.notRead(file, std::make_exception_ptr(FileException(FileAccess::Read, file, EACCES)), "");
         }},
        {"left, then read whole",
         false,
         [&](UserFileGuard& g) {
             g.notRead(file, outOfMemory, "");
             g.loaded(file);
         }},
        {"another file left", false, [&](UserFileGuard& g) { g.notRead(dir / "other.xml", outOfMemory, ""); }},
        {"damaged, replaced at once",
         false,
         [&](UserFileGuard& g) {
             g.damaged(file, "First.", syntaxError(), "", [&] {
                 writeText(file, "the user's roster");
                 return true;
             });
             std::filesystem::remove(kept);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeText(file, "the user's roster");
        UserFileGuard guard;
        row.load(guard);
        EXPECT_EQ(guard.holds(file), row.held);
        const std::vector<std::string> lines = guard.beforeSave(file);
        EXPECT_FALSE(guard.holds(file));
        EXPECT_TRUE(guard.beforeSave(file).empty()) << "moved once only";
        if (row.held) {
            EXPECT_EQ(lines, (std::vector<std::string>{
                                 "The file " + file.string() + " could not be read earlier, so this save does not write "
                                                               "over it.",
                                 "The file that could not be read is kept as " + kept.string() + "."}));
            EXPECT_EQ(readWholeFile(kept), "the user's roster");
            EXPECT_FALSE(std::filesystem::exists(file));
            std::filesystem::remove(kept);
        } else {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(readWholeFile(file), "the user's roster");
            EXPECT_FALSE(std::filesystem::exists(kept));
        }
    }
}

// A held file is read again at the save. One that reads whole and that its owner takes in (its
// rights given back since the load) is no damaged file: nothing is moved and the save writes
// over it. One still unreadable, or one its owner finds damaged, goes aside as before; the
// owner is asked only about bytes that were read.
TEST(UserFiles, TheSaveReadsAHeldFileAgainBeforeMovingItAside) {
    TempFolder dir;
    const auto file = dir / "xml" / "roster.xml";
    const auto kept = dir / "xml" / "roster.xml.damaged";
    struct Row {
        const char* what;
        bool folderInItsPlace;  // still unreadable at the save
        bool sound;             // the owner's answer to the bytes
        bool movedAside;
    };
    const std::vector<Row> rows = {
        {"readable and sound", false, true, false},
        {"readable but damaged", false, false, true},
        {"still unreadable", true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(kept);
        if (row.folderInItsPlace) {
            std::filesystem::create_directories(file);
        } else {
            writeText(file, "the user's roster");
        }
        UserFileGuard guard;
        guard.notRead(file, std::make_exception_ptr(FileException(FileAccess::Read, file, EACCES)), "");
        std::vector<std::string> offered;
        const auto takeIn = [&offered, &row](const std::string& bytes) {
            offered.push_back(bytes);
            return row.sound;
        };
        const std::vector<std::string> lines = guard.beforeSave(file, takeIn);
        EXPECT_FALSE(guard.holds(file));
        EXPECT_EQ(offered, row.folderInItsPlace ? std::vector<std::string>{}
                                                : std::vector<std::string>{"the user's roster"});
        EXPECT_EQ(std::filesystem::exists(kept), row.movedAside);
        EXPECT_EQ(lines.empty(), !row.movedAside);
        if (!row.movedAside) {
            EXPECT_EQ(readWholeFile(file), "the user's roster");
        } else if (!row.folderInItsPlace) {
            EXPECT_EQ(readWholeFile(kept), "the user's roster");
        }
    }
    // Without an owner to take it in, a held file goes aside whatever it holds.
    std::filesystem::remove_all(kept);
    writeText(file, "the user's roster");
    UserFileGuard guard;
    guard.notRead(file, std::make_exception_ptr(FileException(FileAccess::Read, file, EACCES)), "");
    EXPECT_EQ(guard.beforeSave(file).size(), 2u);
    EXPECT_EQ(readWholeFile(kept), "the user's roster");
}

// The load's message about a file it left: the file, the cause, what the program does instead,
// and what a save will do.
TEST(UserFiles, ALoadThatLeavesTheFileSaysWhatTheNextSaveDoes) {
    TempFolder dir;
    const auto file = dir / "roster.xml";
    UserFileGuard guard;
    EXPECT_EQ(guard.notRead(file, std::make_exception_ptr(std::bad_alloc()), "The roster stays empty.", "load: "),
              (std::vector<std::string>{"load: Zenora! could not read the file " + file.string() + ".",
                                        "Zenora! has run out of memory.", "The roster stays empty.",
                                        "The file is left as it is.", std::string(kSavedAside)}));
    EXPECT_EQ(guard.notRead(file, std::make_exception_ptr(FileException(FileAccess::Read, file, EISDIR)), ""),
              (std::vector<std::string>{"Zenora! could not read the file " + file.string() + ".", "Is a directory.",
                                        "The file is left as it is.", std::string(kSavedAside)}));
}

// A file left by the load that cannot be moved at the save (its folder cannot be written):
// nothing is written, the save learns why, and the file stays held for the next save.
TEST(UserFiles, AHeldFileThatCannotBeMovedStopsTheSave) {
    TempFolder dir;
    const auto file = dir / "xml" / "panels.xml";
    writeText(file, "<panelSet>");
    UserFileGuard guard;
    {
        testing_support::UnwritableFolder readOnly(dir, dir / "xml");
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        const DamagedFileReport report = guard.damaged(file, "First.", syntaxError(), "", [] { return true; });
        EXPECT_FALSE(report.keptAside);
        EXPECT_EQ(report.lines.back(), kSavedAside);
        try {
            guard.beforeSave(file);
            ADD_FAILURE() << "a save would write over the file the load left";
        } catch (const FileException& e) {
            EXPECT_EQ(e.access(), FileAccess::Rename);
            EXPECT_EQ(e.error(), EACCES);
        }
    }
    EXPECT_TRUE(guard.holds(file));
    EXPECT_EQ(readWholeFile(file), "<panelSet>");
    EXPECT_EQ(guard.beforeSave(file).size(), 2u);
    EXPECT_EQ(readWholeFile(dir / "xml" / "panels.xml.damaged"), "<panelSet>");
}

}  // namespace
