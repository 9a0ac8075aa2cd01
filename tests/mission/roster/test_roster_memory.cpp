// A roster file too big for the memory left to the program, as under a memory limit: the
// program's allocations are refused above a size while a test asks it. This program's own
// operator new does that, so it runs apart from the other roster tests.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Allocations larger than this are refused; 0: none is.
std::atomic<std::size_t> largestAllowed{0};

void* allocate(std::size_t size) {
    const std::size_t limit = largestAllowed.load();
    if (limit != 0 && size > limit) throw std::bad_alloc();
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// While it lives, no allocation above `bytes` succeeds.
struct MemoryLimit {
    explicit MemoryLimit(std::size_t bytes) { largestAllowed = bytes; }
    ~MemoryLimit() { largestAllowed = 0; }
};

// A 12 MiB roster that ran the program out of memory at start-up is told by name, left as it
// is, and not written over by the next save: the save reads it again, and while it is still
// too big it moves it aside first and says where. Once the memory is there, the save keeps
// every astronaut of the file before the one added.
TEST(RosterOutOfMemory, ARosterTooBigToReadIsToldAndMovedAsideBeforeTheNextSave) {
    testing_support::FakeServices services;
    testing_support::TempFolder folder;
    zenora::setProgramFolder(folder.path());
    const std::filesystem::path xml = folder / "Zenora! Data" / "xml";
    std::string big = "<?xml version=\"1.0\" standalone=\"yes\"?>\r<roster>\r";
    const std::string entry =
        "\t<astronaut name=\"Crew Member\" age=\"35\" sex=\"M\" height=\"1.8\" weight=\"75\" flighthours=\"1200\" "
        "missions=\"0\" rating=\"50\" status=\"In Training\"/>\r";
    while (big.size() < 12u * 1024 * 1024) big += entry;
    big += "</roster>\r";
    testing_support::writeText(xml / "roster.xml", big);
    const std::filesystem::path file = roster::rosterFilePath();
    ASSERT_EQ(file, xml / "roster.xml");

    {
        MemoryLimit limit(4u * 1024 * 1024);
        EXPECT_FALSE(globals::loadAstroRoster());
    }
    EXPECT_EQ(globals::numAstro, 0);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "loadAstronautRoster: Zenora! could not read the file " + file.string() + ".");
    EXPECT_EQ(services.dialogs.messages[0].detail,
              "Zenora! has run out of memory.\nThe roster stays empty until the file can be read or an astronaut is "
              "added.\nThe file is left as it is.\nNothing is saved over it unread: a save reads it again first, or "
              "moves it aside and says where.");
    EXPECT_EQ(zenora::readWholeFile(file), big);

    // Flight Assignments: the user adds an astronaut and saves.
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"});
    {
        MemoryLimit limit(4u * 1024 * 1024);
        reportMethods::saveRoster();
    }
    const std::filesystem::path kept = xml / "roster.xml.damaged";
    EXPECT_EQ(zenora::readWholeFile(kept), big) << "the user's roster kept whole";
    ASSERT_EQ(services.dialogs.messages.size(), 2u);
    EXPECT_EQ(services.dialogs.messages[1].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services.dialogs.messages[1].text,
              "The file " + file.string() + " could not be read earlier, so this save does not write over it.");
    EXPECT_EQ(services.dialogs.messages[1].detail, "The file that could not be read is kept as " + kept.string() + ".");
    roster::clear();
    EXPECT_TRUE(globals::loadAstroRoster());
    ASSERT_EQ(globals::numAstro, 1);
    EXPECT_EQ(roster::astronaut(1)->name, "Ada Quill");

    // The same file, too big at the load, saved with the memory there.
    std::filesystem::remove(kept);
    std::filesystem::remove(file);
    testing_support::writeText(file, big);
    {
        MemoryLimit limit(4u * 1024 * 1024);
        EXPECT_FALSE(globals::loadAstroRoster());
    }
    services.dialogs.messages.clear();
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"});
    reportMethods::saveRoster();
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(kept));
    roster::clear();
    EXPECT_TRUE(globals::loadAstroRoster());
    std::int32_t entries = 0;
    for (auto at = big.find("<astronaut "); at != std::string::npos; at = big.find("<astronaut ", at + 1)) ++entries;
    ASSERT_EQ(globals::numAstro, entries + 1) << "every astronaut of the file, and the one added";
    EXPECT_EQ(roster::astronaut(1)->name, "Crew Member");
    EXPECT_EQ(roster::astronaut(entries + 1)->name, "Ada Quill");
    roster::clear();
}

}  // namespace
