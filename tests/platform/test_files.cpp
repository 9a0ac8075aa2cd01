#include <gtest/gtest.h>

#include "platform/base/data_folder.hpp"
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
