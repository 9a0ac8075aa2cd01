#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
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

TEST(UserFiles, ADamagedFileIsMovedAsideAndToldInOneMessage) {
    TempFolder dir;
    const auto file = dir / "xml" / "panels.xml";
    writeText(file, "<panelSet>");
    const DamagedFileReport report =
        setDamagedFileAside(file, "First line naming " + file.string() + ".", syntaxError(), "The defaults serve.");
    EXPECT_TRUE(report.keptAside);
    ASSERT_EQ(report.lines.size(), 4u);
    EXPECT_EQ(report.lines[0], "First line naming " + file.string() + ".");
    EXPECT_EQ(report.lines[1], failureCause(syntaxError()));
    EXPECT_EQ(report.lines[2], "The defaults serve.");
    EXPECT_EQ(report.lines[3], "The file that could not be read is kept as " + file.string() + ".damaged.");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(readWholeFile(dir / "xml" / "panels.xml.damaged"), "<panelSet>");

    // In a folder that cannot be written it stays, and the message says why.
    writeText(file, "<panelSet>");
    {
        testing_support::UnwritableFolder readOnly(dir, dir / "xml");
        if (!readOnly.active()) GTEST_SKIP() << "no way to be refused here";
        const DamagedFileReport stays = setDamagedFileAside(file, "First.", syntaxError(), "");
        EXPECT_FALSE(stays.keptAside);
        EXPECT_EQ(stays.lines, (std::vector<std::string>{"First.", failureCause(syntaxError()),
                                                         "Zenora! could not move the file " + file.string() + ".",
                                                         "Permission denied.", "The file is left as it is."}));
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
            EXPECT_EQ(e.access(), FileAccess::Write);
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.error(), EACCES);
        }
    }
    EXPECT_EQ(readWholeFile(file), "the user's roster");
}

}  // namespace
