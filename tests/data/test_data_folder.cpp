/*
 * Checks the data folder the program ships with, first as files and then as documents that must
 * agree. One test walks the source tree and compares each data file byte for byte with its copy,
 * and others check the sizes or leading bytes of particular pictures and the manual. The last test
 * reads flight plan, countdown, checklist and phrase table as plain text through small search
 * helpers. Those helpers return a marker value for a missing entry, chosen so that the
 * expectations fail on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/files.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = ZENORA_TEST_DATA_DIR;
const fs::path kSource = fs::path(ZENORA_SOURCE_DIR) / "data";

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    // Byte 0 of the PNG signature is skipped and the letters are looked for from byte 1. The width
    // is at bytes 16 to 19 and the height at 20 to 23, hence the minimum of 24.
    const std::string bytes = zenora::readWholeFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // The cast keeps a byte of 0x80 or more from being sign-extended over the bytes already
        // shifted in.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

}  // namespace

TEST(DataFolder, EveryDataSourceIsCopiedUnchanged) {
    ASSERT_TRUE(fs::is_directory(kData)) << kData;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        if (!entry.is_regular_file() || entry.path().filename() == "CMakeLists.txt") continue;
        // The comparison runs one way: a file found only in the copy goes unnoticed.
        const fs::path copy = kData / fs::relative(entry.path(), kSource);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(zenora::readWholeFile(copy), zenora::readWholeFile(entry.path())) << copy;
    }
}

TEST(DataFolder, EarthTexturesAtTheThreeDetailLevels) {
    const struct {
        const char* name;
        std::uint32_t width;
    } rows[] = {{"earth0_Jan.png", 512}, {"earth1_Jan.png", 1024}, {"earth2_Jan.png", 2048}};
    for (const auto& r : rows) {
        const auto size = pngSize(kData / "images" / "Earth" / r.name);
        EXPECT_EQ(size.first, r.width) << r.name;
        EXPECT_EQ(size.second, r.width / 2) << r.name;
    }
}

TEST(DataFolder, ManualBesideTheProgram) {
    const std::string pdf = zenora::readWholeFile(kData.parent_path() / "Zenora! AoV Manual.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_GT(pdf.size(), 10000u);
}

TEST(DataFolder, ReportEmblemIsAJpeg) {
    const std::string jpg = zenora::readWholeFile(kData / "images" / "report_nl.jpg");
    // Stops the test here on a short file, so the two indexed reads below stay in range.
    ASSERT_GT(jpg.size(), 1000u);
    EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpg[1]), 0xD8);
}

TEST(DataFolder, TrackingMapPicturesAtTheirSizes) {
    EXPECT_EQ(pngSize(kData / "images" / "MCCMapPict.png"), std::make_pair(629u, 186u));
    EXPECT_EQ(pngSize(kData / "images" / "mapCapPict.png"), std::make_pair(18u, 22u));
}

namespace {

// Seconds of a flight-plan time "HH:MM:SS" or "MM:SS".
int planSeconds(const std::string& text) {
    // Each field multiplies what came before by 60: "01:02:03" goes 1, 62, 3723, and "05:10" gives
    // 310.
    int total = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t colon = text.find(':', at);
        total = total * 60 + std::stoi(text.substr(at, colon - at));
        if (colon == std::string::npos) break;
        at = colon + 1;
    }
    return total;
}

// The time of the flight plan's line that holds `what` (its first word is the time).
int planTimeOf(const std::string& plan, const std::string& what) {
    const std::size_t at = plan.find(what);
    if (at == std::string::npos) return -1;
    // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the text.
    const std::size_t lineStart = plan.rfind('\n', at) + 1;
    const std::size_t timeStart = plan.find_first_not_of(' ', lineStart);
    return planSeconds(plan.substr(timeStart, plan.find(' ', timeStart) - timeStart));
}

// The time attribute of the countdown file's event `name`.
int eventTime(const std::string& countdown, const std::string& name) {
    const std::size_t at = countdown.find("name=\"" + name + "\"");
    // Zero fits neither the "in flight" (above 0) nor the "before launch" (below 0) check, so a
    // missing event fails both.
    if (at == std::string::npos) return 0;
    // The search starts at the name, so the time attribute has to come after it in the event. The
    // 6 steps over time=" to the first digit.
    const std::size_t time = countdown.find("time=\"", at) + 6;
    return std::stoi(countdown.substr(time, countdown.find('"', time) - time));
}

// The spoken text of a radio phrase.
std::string phraseText(const std::string& name) {
    const std::string table = zenora::readWholeFile(fs::path(ZENORA_SOURCE_DIR) / "tools" / "phrases" / "phrases.tsv");
    // The line feed and tab around the name make it match a whole first column, not part of a
    // longer name.
    const std::size_t at = table.find("\n" + name + "\t");
    if (at == std::string::npos) return {};
    // Skips two tabs, the one after the name and the one after the second column, to reach the
    // third.
    const std::size_t text = table.find('\t', table.find('\t', at + 1) + 1) + 1;
    return table.substr(text, table.find('\n', text) - text);
}

}  // namespace

// The checklists the capsule communicator reads agree with the flight plans and checklists the
// program ships: the pre-launch list during the count arms the squibs (the tower jettison and
// the separation need them) and the automatic retropack jettison, and the entry list comes in
// flight, before the retro sequence.
TEST(DataFolder, SpokenChecklistsFollowTheFlightDocuments) {
    struct Mission {
        const char* countdown;
        const char* plan;
        const char* checklist;
    };
    for (const Mission& m : {Mission{"orbitalCountEvents.xml", "OrbFlightPlan.txt", "OrbChecklist.txt"},
                             Mission{"suborbitalCountEvents.xml", "SubOrbFlightPlan.txt", "SubOrbChecklist.txt"}}) {
        SCOPED_TRACE(m.countdown);
        const std::string countdown = zenora::readWholeFile(kData / "xml" / m.countdown);
        const std::string plan = zenora::readWholeFile(kData / "text" / m.plan);
        const std::string checklist = zenora::readWholeFile(kData / "text" / m.checklist);

        const int retroSequence = planTimeOf(plan, "Retro sequence starts");
        // A missing line gives -1 and stops the test before the comparisons that rest on this
        // time.
        ASSERT_GT(retroSequence, 0);
        const int entry = eventTime(countdown, "entryChecklist");
        EXPECT_GT(entry, 0) << "read in flight";
        EXPECT_LT(entry, retroSequence - 60) << "finished before the retro sequence";
        EXPECT_EQ(planTimeOf(plan, "Entry checklist read"), entry);
        EXPECT_LT(eventTime(countdown, "preLaunchChecklist"), 0);

        const std::size_t preLaunch = checklist.find("PRE-LAUNCH");
        const std::size_t poweredFlight = checklist.find("POWERED FLIGHT");
        // Only the text between the two headings counts, so a switch armed later in the checklist
        // does not satisfy the checks.
        const std::string beforeLaunch = checklist.substr(preLaunch, poweredFlight - preLaunch);
        EXPECT_NE(beforeLaunch.find("Squib switch ARM"), std::string::npos) << beforeLaunch;
        EXPECT_NE(beforeLaunch.find("Auto retro jettison ARM"), std::string::npos) << beforeLaunch;
    }
    const std::string preLaunchList = zenora::readWholeFile(kData / "xml" / "preLaunchChecklist.xml");
    // The same name identifies the item in the checklist file and its row in the phrase table.
    for (const char* item : {"plcSquibSwitch", "plcAutoRetroJett"}) {
        EXPECT_NE(preLaunchList.find(item), std::string::npos) << item;
        EXPECT_NE(phraseText(item).find("armed"), std::string::npos) << item << ": " << phraseText(item);
    }
}
