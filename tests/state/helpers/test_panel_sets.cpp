/*
 * Checks how ten sets of twelve panel places travel between the XML file, the stored sets and the
 * panel windows. The PanelSetFile tests format and parse text alone. The PanelSetFileTest tests
 * run the start-up load and the saves in a temporary folder, then compare the dialogs, the store
 * and the files; what the load met decides how the next save treats panels.xml, so the order of
 * calls matters there. The PanelSetWindowsTest tests define, reset and restore sets through the
 * fixture's windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/user_files.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "tests/state/helpers/fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "xml/xml.hpp"

namespace {

using globals::PanelSets;
using globals::PanelWindow;
using helpers_test::HelpersTest;

// Points into the source tree through ZENORA_SOURCE_DIR, which the build has to define, so the
// tests work on the defaults file kept there.
std::filesystem::path deliveredDefaults() {
    return std::filesystem::path(ZENORA_SOURCE_DIR) / "data" / "xml" / "defaultPanels.xml";
}

std::string panelLine(bool visible, int top, int left) {
    return "<panel visible=\"" + std::string(visible ? "true" : "false") + "\" top=\"" + std::to_string(top) +
           "\" left=\"" + std::to_string(left) + "\"/>";
}

// Fills the sets with places that show a mix-up of sets, panels or sides: set 3, index 2 has top
// 32 and left -302. Each left differs from the others, while a top can recur, as 10 does at set 0,
// index 10 and set 1, index 0. The lefts below zero cover the minus sign as well.
PanelSets sampleSets() {
    PanelSets sets;
    for (std::size_t s = 0; s < 10; ++s) {
        for (std::size_t p = 0; p < 12; ++p) {
            sets.visible[s][p] = (s + p) % 3 == 0;
            sets.top[s][p] = static_cast<std::int32_t>(10 * s + p);
            sets.left[s][p] = -static_cast<std::int32_t>(s * 100 + p);
        }
    }
    return sets;
}

TEST(PanelSetFile, FormatReadsBackAndHasTheFileLayout) {
    const PanelSets sets = sampleSets();
    const std::string text = globals::formatPanelSets(sets);
    EXPECT_EQ(globals::parsePanelSets(text), sets);
    // With 0 as the last start position rfind can match at the beginning alone, so this tests how
    // the text starts. Lines end in a carriage return without a line feed.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" standalone=\"yes\"?>\r<!--Zenora! AoV  Panel Set-->\r"
                         "<!--set: setNum - 0 to 9-->\r"
                         "<!--panel:  visible - boolean, top - in pixels, left - in pixels-->\r<panelSet>\r\t<set setNum=\"0\">\r\t\t",
                         0),
              0u)
        << text.substr(0, 300);
    EXPECT_NE(text.find("\t<set setNum=\"9\">\r"), std::string::npos);
    // The closing tag has 11 characters, and the carriage return after it makes 12.
    EXPECT_EQ(text.substr(text.size() - 12), "</panelSet>\r");
}

TEST(PanelSetFile, SetsAreNumberedByTheirOrderAndMissingEntriesStayEmpty) {
    // The setNum values 7 and 2 contradict the order on purpose: the first set in the text becomes
    // set 0 and the second set 1. The note, the loose text and the capital SET must not disturb
    // the reading.
    const std::string text = "<panelSet><set setNum=\"7\">" + panelLine(true, 5, 6) + "</set><!-- note -->\n" +
                             "<SET setNum=\"2\">text" + panelLine(false, 1, 2) + panelLine(true, 3, 4) + "</SET></panelSet>";
    const PanelSets sets = globals::parsePanelSets(text);
    EXPECT_TRUE(sets.visible[0][0]);
    EXPECT_EQ(sets.top[0][0], 5);
    EXPECT_EQ(sets.left[1][0], 2);
    EXPECT_TRUE(sets.visible[1][1]);
    EXPECT_EQ(sets.top[1][1], 3);
    // The text holds no third set, and no third panel in set 1, so these places keep false and 0.
    EXPECT_FALSE(sets.visible[2][0]);
    EXPECT_EQ(sets.top[1][2], 0);
}

TEST(PanelSetFile, DamagedFilesThrowTheirKind) {
    std::string elevenSets, twelveSets;
    for (int i = 0; i < 12; ++i) {
        // Each set carries its own number as top, so the top of set 9 shows that the tenth set was
        // stored in its place.
        const std::string set = "<set>" + panelLine(true, i, i) + "</set>";
        if (i < 11) elevenSets += set;
        twelveSets += set;
    }
    EXPECT_EQ(globals::parsePanelSets("<panelSet>" + elevenSets + "</panelSet>").top[9][0], 9)
        << "an eleventh set is read and dropped";
    // The reader puts up with one set beyond the ten it keeps; the twelfth is refused.
    EXPECT_THROW(globals::parsePanelSets("<panelSet>" + twelveSets + "</panelSet>"), zenora::OutOfBoundsException);
    std::string thirteen = "<panelSet><set>";
    // Thirteen panels are one more than a set has windows. Unlike an extra set, an extra panel is
    // not dropped but throws.
    for (int i = 0; i < 13; ++i) thirteen += panelLine(true, 0, 0);
    EXPECT_THROW(globals::parsePanelSets(thirteen + "</set></panelSet>"), zenora::OutOfBoundsException);
    // The panel has no left attribute.
    EXPECT_THROW(globals::parsePanelSets("<panelSet><set><panel visible=\"true\" top=\"1\"/></set></panelSet>"),
                 zenora::NilObjectException);
    // An empty set is accepted, as the next test relies on, so it is the group element in place of
    // a set that throws.
    EXPECT_THROW(globals::parsePanelSets("<panelSet><set/><group/></panelSet>"), zenora::NilObjectException);
    EXPECT_THROW(globals::parsePanelSets("<sets/>"), zenora::NilObjectException);
    // The set is not closed, so the text is no well-formed XML and fails with the syntax error
    // before its content counts.
    EXPECT_THROW(globals::parsePanelSets("<panelSet><set></panelSet>"), zenora::XmlSyntaxException);
}

// A place no window can have is refused row by row: the panel keeps its visibility and stands
// in its cascade place, and the row is told with the first bad attribute. The 16-bit window
// positions themselves are taken.
TEST(PanelSetFile, PlacesNoWindowCanHaveAreRefusedRowByRow) {
    struct Row {
        const char* top;
        const char* left;
        std::string told;  // empty: taken
    };
    const std::string range = " is not a whole number from -32768 to 32767.";
    // 32768 is the first number too large, while -32768 and 32767 just fit. When both attributes
    // are bad, as with 12.5 and x, the message names top, and blanks around a number do no harm.
    const Row rows[] = {
        {"abc", "5", "top=\"abc\"" + range},
        {"5", "NaN", "left=\"NaN\"" + range},
        {"1e300", "5", "top=\"1e300\"" + range},
        {"5", "-2147483648", "left=\"-2147483648\"" + range},
        {"12.5", "x", "top=\"12.5\"" + range},
        {"32768", "0", "top=\"32768\"" + range},
        {"", "0", "top=\"\"" + range},
        {"-32768", "32767", ""},
        {" 40 ", "0", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.top) + " / " + row.left);
        // The row in question has sound rows around it, one before it in set 0 and one in set 3
        // behind two empty sets. If a refusal dropped or shifted rows, their values would come out
        // wrong.
        const std::string text = "<panelSet><set>" + panelLine(true, 1, 2) +
                                 "<panel visible=\"true\" top=\"" + row.top + "\" left=\"" + row.left + "\"/>" +
                                 "</set><set/><set/><set>" + panelLine(false, 3, 4) + "</set></panelSet>";
        std::vector<std::string> refused;
        const PanelSets sets =
            globals::parsePanelSets(text, zenora::xml::XML2Container::ParsingNotice::byCaller, nullptr, &refused);
        EXPECT_EQ(sets.top[0][0], 1) << "the other rows are taken";
        EXPECT_EQ(sets.left[3][0], 4);
        EXPECT_TRUE(sets.visible[0][1]);
        if (row.told.empty()) {
            EXPECT_TRUE(refused.empty());
            EXPECT_EQ(sets.top[0][1], zenora::parseInt(row.top).value());
            continue;
        }
        ASSERT_EQ(refused.size(), 1u);
        // Sets are told from 0 but panels from 1, so index 1 is called panel 2.
        EXPECT_EQ(refused[0], "Set 0, panel 2: " + row.told);
        // Both sides come from the cascade, even when just one of them was bad.
        EXPECT_EQ(sets.top[0][1], globals::panelCascade[1].top);
        EXPECT_EQ(sets.left[0][1], globals::panelCascade[1].left);
    }
}

TEST(PanelSetFile, DeliveredDefaultsFitTheScreenWithoutOverlaps) {
    const std::string text = zenora::readWholeFile(deliveredDefaults());
    const PanelSets sets = globals::parsePanelSets(text);
    EXPECT_EQ(globals::formatPanelSets(sets), text) << "written in the program's own format";
    // Window sizes (width, height) in panel order.
    const int sizes[12][2] = {{512, 342}, {510, 342}, {510, 342}, {510, 370}, {510, 222}, {510, 342},
                              {510, 342}, {510, 342}, {510, 342}, {510, 342}, {280, 370}, {300, 300}};
    for (std::size_t s = 0; s < 10; ++s) {
        int shown = 0;
        for (std::size_t a = 0; a < 12; ++a) {
            if (!sets.visible[s][a]) continue;
            ++shown;
            const int top = sets.top[s][a], left = sets.left[s][a];
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            // The widths and heights above are added to the places, so each shown panel has to lie
            // wholly on a screen of 1024 by 768.
            EXPECT_LE(left + sizes[a][0], 1024) << "set " << s << " panel " << a;
            EXPECT_LE(top + sizes[a][1], 768) << "set " << s << " panel " << a;
            // Starting at a + 1 compares each pair once and no panel with itself.
            for (std::size_t b = a + 1; b < 12; ++b) {
                if (!sets.visible[s][b]) continue;
                // Two windows are apart when one ends at or before the start of the other, across
                // or down. Touching edges are allowed: a panel 510 wide at left 0 and another at
                // left 510 pass, while one at left 509 in the same rows would not.
                const bool apart = left + sizes[a][0] <= sets.left[s][b] || sets.left[s][b] + sizes[b][0] <= left ||
                                   top + sizes[a][1] <= sets.top[s][b] || sets.top[s][b] + sizes[b][1] <= top;
                EXPECT_TRUE(apart) << "set " << s << " panels " << a << " and " << b;
            }
        }
        EXPECT_GE(shown, 3) << "set " << s;
    }
}

// Points the program folder at a temporary folder, so that the loads and saves under test work on
// files a test has put there.
class PanelSetFileTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        // The program folder is global state, so the old one is kept and put back in TearDown;
        // later tests would otherwise look in this test's folder.
        saved_ = zenora::programFolder();
        zenora::setProgramFolder(folder_.path());
        std::filesystem::create_directories(xml());
        // With an empty store, sets found there after a load must have come from that load.
        globals::storePanelSets(PanelSets{});
    }
    void TearDown() override {
        zenora::setProgramFolder(saved_);
        HelpersTest::TearDown();
    }
    std::filesystem::path xml() const { return folder_.path() / "Zenora! Data" / "xml"; }
    void deliverDefaults() { std::filesystem::copy_file(deliveredDefaults(), xml() / "defaultPanels.xml"); }
    std::string read(const char* name) const { return zenora::readWholeFile(xml() / name); }

    testing_support::TempFolder folder_;
    std::filesystem::path saved_;
};

TEST_F(PanelSetFileTest, FirstStartCreatesPanelsFromTheDefaults) {
    deliverDefaults();
    // panels.xml does not exist yet. The load takes the defaults into the store and writes them
    // out as panels.xml, and it counts as a normal start: the result is true and no dialog
    // appears.
    EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
    EXPECT_EQ(globals::storedPanelSets(), globals::parsePanelSets(read("defaultPanels.xml")));
    EXPECT_EQ(read("panels.xml"), read("defaultPanels.xml"));
    EXPECT_TRUE(services.dialogs.messages.empty());
}

TEST_F(PanelSetFileTest, SavedSetsComeBackOnTheNextStart) {
    globals::storePanelSets(sampleSets());
    startupCode::savePanelPositionSet();
    // Emptied in between, so that the sets can come back from the file alone and not from memory.
    globals::storePanelSets(PanelSets{});
    EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
    EXPECT_EQ(globals::storedPanelSets(), sampleSets());
}

// The start-up tells the refused rows of the user's file once, naming the file; the sets are
// used with those panels in the cascade, and the next save writes places a window can have.
TEST_F(PanelSetFileTest, RefusedRowsAreToldOnceAtStartUp) {
    globals::PanelSets sets = sampleSets();
    std::string text = globals::formatPanelSets(sets);
    // Replaces the first match, so the text sought must occur once. Top 32 arises just from 10 * 3
    // + 2 and left -505 just from set 5, index 5, which the messages call panel 6.
    const auto spoil = [&text](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
    spoil("top=\"32\"", "top=\"abc\"");        // set 3, panel 3
    spoil("left=\"-505\"", "left=\"1e300\"");  // set 5, panel 6
    testing_support::writeText(xml() / "panels.xml", text);
    EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    const std::string range = " is not a whole number from -32768 to 32767.";
    EXPECT_EQ(services.dialogs.messages[0].text,
              "Some panel places in the panel sets file " + (xml() / "panels.xml").string() + " cannot be used:" +
                  "\nSet 3, panel 3: top=\"abc\"" + range + "\nSet 5, panel 6: left=\"1e300\"" + range);
    EXPECT_EQ(services.dialogs.messages[0].detail,
              "Those panels stand in the cascade at the top left of the screen instead.");
    // The expected store is the sample with two panels moved to the cascade. Their visibility is
    // unchanged, and the good side of each place is given up with the bad one.
    sets.top[3][2] = globals::panelCascade[2].top;
    sets.left[3][2] = globals::panelCascade[2].left;
    sets.top[5][5] = globals::panelCascade[5].top;
    sets.left[5][5] = globals::panelCascade[5].left;
    EXPECT_EQ(globals::storedPanelSets(), sets);
    startupCode::savePanelPositionSet();
    EXPECT_EQ(read("panels.xml"), globals::formatPanelSets(sets));
}

TEST_F(PanelSetFileTest, NeitherFileGivesOneMessageAndAnEmptyPanelsFile) {
    // The store is filled first to show that the failed load empties it. The result is false, yet
    // panels.xml is written with empty sets that can be read again.
    globals::storePanelSets(sampleSets());
    EXPECT_FALSE(startupCode::loadPanelPositionSet("panels.xml"));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "loadPanelPosition: Missing file: defaultPanels.xml.\nDefault Panel Set not restored.\nPlease re-install Zenora!.");
    EXPECT_EQ(globals::storedPanelSets(), PanelSets{});
    EXPECT_EQ(globals::parsePanelSets(read("panels.xml")), PanelSets{});
}

TEST_F(PanelSetFileTest, ADamagedPanelsFileIsKeptBesideAndReplacedByTheDefaults) {
    deliverDefaults();
    // Two damaged starts: each damaged file is kept under a name of its own.
    const char* damaged[] = {"<panelSet><set><panel visible=\"true\"", "<panelSet><set><other/></set></panelSet>"};
    // The name panels.xml.damaged is taken after the first pass, so the second file needs a
    // number; reusing the name would lose the first one.
    const std::filesystem::path kept[] = {xml() / "panels.xml.damaged", xml() / "panels.xml.damaged-2"};
    const std::string file = (xml() / "panels.xml").string();
    // The first text breaks off inside a tag and is a syntax error; the second is well-formed but
    // has a set without a panel. Each kind has a message of its own.
    const std::string failure[] = {"loadPanelPosition: Zenora! found an XML2 error in a file: " + file + ".",
                                   "loadPanelPosition: Zenora! is missing a needed item."};
    const std::string cause[] = {"XML parsing error at line 1, position ", "XML element <set> has no child element panel"};
    for (int i = 0; i < 2; ++i) {
        testing_support::writeText(xml() / "panels.xml", damaged[i]);
        services.dialogs.messages.clear();
        EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
        // One message, and none of the XML toolkit's notices before it.
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        const std::string& text = services.dialogs.messages[0].text;
        // The cause is compared up to the point where the position number would follow, so the
        // test does not depend on that number.
        EXPECT_EQ(text.rfind(failure[i] + "\n" + cause[i], 0), 0u) << text;
        EXPECT_NE(text.find(".\nThe default panel sets are used instead."
                            "\nThe file that could not be read is kept as " +
                            kept[i].string() + "."),
                  std::string::npos)
            << text;
        EXPECT_EQ(read("panels.xml"), read("defaultPanels.xml"));
        EXPECT_EQ(globals::storedPanelSets(), globals::parsePanelSets(read("defaultPanels.xml")));
    }
    // Read after both passes, so an overwrite of the first kept file by the second would show
    // here.
    EXPECT_EQ(zenora::readWholeFile(kept[0]), damaged[0]);
    EXPECT_EQ(zenora::readWholeFile(kept[1]), damaged[1]);
}

// A healthy panels file the user may not read (mode 000, another user's), or a folder in its
// place: told once by name and cause, the defaults used in memory, and the file left exactly
// where it is at start-up. The next save reads it again. While it still cannot be read the save
// moves it aside whole before it writes, and says where. Once it reads sound (the rights given
// back, the file put back) nothing is moved or told: its sets come back, in the store and on
// disk, save the set the user defined meanwhile, which wins. One that reads but is damaged by
// then goes aside as before.
TEST_F(PanelSetFileTest, APanelsFileThatCannotBeReadIsToldAndLeftUntouched) {
    deliverDefaults();
    const auto file = xml() / "panels.xml";
    const auto kept = xml() / "panels.xml.damaged";
    const std::string sound = globals::formatPanelSets(sampleSets());
    const std::string damaged = "<panelSet><set>";
    const PanelSets defaults = globals::parsePanelSets(read("defaultPanels.xml"));
    // Set 3 as the user defines it from the windows between the start-up and the save.
    for (std::size_t i = 0; i < 12; ++i) panels.windows[i] = {i % 2 == 0, 500 + static_cast<int>(i), 600, 0, 0};
    // Gives the expected sets: those passed in, with set 3 replaced by what the windows show.
    // Index 4, for example, is visible at top 504 and left 600.
    const auto withSet3 = [this](PanelSets sets) {
        for (std::size_t i = 0; i < 12; ++i) {
            sets.visible[3][i] = panels.windows[i].visible;
            sets.top[3][i] = panels.windows[i].top;
            sets.left[3][i] = panels.windows[i].left;
        }
        return sets;
    };
    // The outer rows vary how the read is refused, the inner ones what the later save meets: a
    // file still refused, or one that can be read and is sound or damaged.
    for (const testing_support::RefusedRead& row : testing_support::refusedReads) {
        for (const testing_support::SaveAfterRefusal& save : testing_support::savesAfterRefusal) {
            SCOPED_TRACE(std::string(row.what) + ", " + save.what);
            const std::string& content = save.damagedByThen ? damaged : sound;
            // The services last for the whole test, so the messages of the row before have to go
            // or the counts below would be wrong.
            services.dialogs.messages.clear();
            {
                // The file is refused within this block; the load, and the saves while
                // stillRefused holds, have to run inside it.
                testing_support::RefusedFile refused(folder_, file, content, row);
                if (!refused.active()) GTEST_SKIP() << "no way to be refused here";
                EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
                EXPECT_EQ(globals::storedPanelSets(), defaults);
                EXPECT_TRUE(std::filesystem::exists(file));
                EXPECT_FALSE(std::filesystem::exists(kept));
                // The user's set 3 enters the store after the load and before the save, so it is
                // newer than anything in the file. Defining it adds the second message, "Panel Set
                // 3 Saved."
                globals::currentPanelSet = "3";
                globals::defineCurrentPanelSet();
                // Saved at once and at quit: the first save moves the file aside.
                if (save.stillRefused) {
                    startupCode::savePanelPositionSet();
                    // Must find nothing more to move or tell; a repeated message would bring the
                    // count to four.
                    startupCode::savePanelPositionSet();
                }
            }
            if (!save.stillRefused) {
                testing_support::putBack(file, content, row);
                startupCode::savePanelPositionSet();
            }
            // The file's sets are taken in when the save can read it and finds it sound. Two
            // messages are then enough: the refusal and the note on set 3. In the other cases a
            // third says where the file went.
            const bool takenIn = !save.stillRefused && !save.damagedByThen;
            ASSERT_EQ(services.dialogs.messages.size(), takenIn ? 2u : 3u);
            EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
            EXPECT_EQ(services.dialogs.messages[0].text,
                      "loadPanelPosition: Zenora! could not read the file " + file.string() + ".\n" + row.cause +
                          "\nThe default panel sets are used instead."
                          "\nThe file is left as it is."
                          "\nNothing is saved over it unread: a save reads it again first, or moves it aside and says "
                          "where.");
            EXPECT_EQ(services.dialogs.messages[1].text, "Panel Set 3 Saved.");
            // When the file is taken in, its other nine sets replace the defaults in the store,
            // but set 3 stays as the user defined it.
            const PanelSets expected = withSet3(takenIn ? sampleSets() : defaults);
            EXPECT_EQ(globals::storedPanelSets(), expected);
            EXPECT_EQ(globals::parsePanelSets(read("panels.xml")), expected);
            if (takenIn) {
                EXPECT_FALSE(std::filesystem::exists(kept));
            } else {
                EXPECT_EQ(services.dialogs.messages[2].kind, platform::MessageKind::Caution);
                EXPECT_EQ(services.dialogs.messages[2].text,
                          "The file " + file.string() + " could not be read earlier, so this save does not write over it."
                          "\nThe file that could not be read is kept as " + kept.string() + ".");
                // Where a folder stood in the file's place and still does at the save, that folder
                // is what moves aside; otherwise the kept file must have the old content.
                EXPECT_EQ(testing_support::movedAside(kept),
                          row.folderInItsPlace && save.stillRefused ? "a folder" : content);
            }
            // Cleared for the next row: a kept file left here would take the plain name, and the
            // next one would be numbered, as in the test with two damaged starts.
            std::filesystem::remove_all(kept);
            std::filesystem::remove(file);
        }
    }
}

// A file the start-up could not read, read again by a save once it can be: the sets it holds
// come back, the sets it lacks stay as the store has them, and none comes back over the default
// panel set the user chose meanwhile (Windows menu), which the save writes whole.
TEST_F(PanelSetFileTest, AFileReadAgainBringsBackOnlyTheSetsItHoldsAndTheUserDidNotMake) {
    deliverDefaults();
    const auto file = xml() / "panels.xml";
    const PanelSets defaults = globals::parsePanelSets(read("defaultPanels.xml"));
    const std::string twoSets =
        "<panelSet><set>" + panelLine(true, 11, 12) + "</set><set>" + panelLine(true, 21, 22) + "</set></panelSet>";
    // The file's sets come back whole, not panel by panel: sets 0 and 1 have one panel from the
    // file and eleven empty ones, while sets 2 to 9 stay the defaults.
    PanelSets withTwoSets = defaults;
    const PanelSets fromFile = globals::parsePanelSets(twoSets);
    for (std::size_t s = 0; s < 2; ++s) {
        withTwoSets.visible[s] = fromFile.visible[s];
        withTwoSets.top[s] = fromFile.top[s];
        withTwoSets.left[s] = fromFile.left[s];
    }
    struct Row {
        const char* what;
        bool defaultsChosen;
        // Refers to one of the two set lists above, which live longer than the rows.
        const PanelSets& saved;
    };
    const Row rows[] = {{"saved at quit", false, withTwoSets}, {"the default panel set chosen", true, defaults}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        {
            testing_support::RefusedFile refused(folder_, file, twoSets, testing_support::refusedReads[1]);
            if (!refused.active()) GTEST_SKIP() << "no way to be refused here";
            EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
        }
        // Choosing the defaults counts as the user's own decision on the ten sets, so the save
        // that comes with it takes nothing from the file. A plain save brings the two sets back.
        if (row.defaultsChosen) {
            startupCode::applyDefaultPanelSet();
        } else {
            startupCode::savePanelPositionSet();
        }
        EXPECT_EQ(globals::storedPanelSets(), row.saved);
        EXPECT_EQ(globals::parsePanelSets(read("panels.xml")), row.saved);
        // The file could be read at the save, so there was no reason to keep it aside.
        EXPECT_FALSE(std::filesystem::exists(xml() / "panels.xml.damaged"));
        std::filesystem::remove(file);
    }
}

// A read-only install or a full disk: the program starts with the defaults in memory and says
// once that the panel sets cannot be saved; quitting later tries again without saying it twice.
TEST_F(PanelSetFileTest, AnUnwritableDataFolderRunsOnWithTheDefaultsAndSaysSoOnce) {
    deliverDefaults();
    {
        testing_support::UnwritableFolder readOnly(folder_, xml());
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        // The load counts as a success although panels.xml could not be created, because the store
        // holds usable sets.
        EXPECT_NO_THROW(EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml")));
        EXPECT_EQ(globals::storedPanelSets(), globals::parsePanelSets(read("defaultPanels.xml")));
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "Zenora! cannot save the panel sets.\nZenora! could not write the file " +
                      (xml() / "panels.xml").string() +
                      ".\nPermission denied.\nThe panel sets in use stay until Zenora! quits, but changes to them "
                      "are not kept.");
        // Puts sets in the store that differ from those loaded, so this save has something new to
        // write. Its failure must not throw, change the store or add a second message.
        globals::storePanelSets(sampleSets());
        EXPECT_NO_THROW(startupCode::savePanelPositionSet());
        EXPECT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(globals::storedPanelSets(), sampleSets());
    }
    EXPECT_FALSE(std::filesystem::exists(xml() / "panels.xml"));
    // Once the folder can be written again the sets are saved, and a new failure is told again.
    startupCode::savePanelPositionSet();
    EXPECT_EQ(globals::parsePanelSets(read("panels.xml")), sampleSets());
    {
        testing_support::UnwritableFolder readOnly(folder_, xml());
        startupCode::savePanelPositionSet();
    }
    // The save that worked in between ended the silence, so this failure is told anew and the
    // count goes from 1 to 2.
    EXPECT_EQ(services.dialogs.messages.size(), 2u);
}

// A read-only install: a quit after which no set of the user's would be lost writes nothing and
// says nothing; one after the user defined a set tells that it is lost, even when a failure
// was told before.
TEST_F(PanelSetFileTest, TheQuitWarnsOnlyWhenSetsTheUserMadeAreLost) {
    deliverDefaults();
    // With panels.xml already there the load has nothing to write, so it stays quiet even in a
    // read-only folder.
    std::filesystem::copy_file(xml() / "defaultPanels.xml", xml() / "panels.xml");
    testing_support::UnwritableFolder readOnly(folder_, xml());
    if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
    EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
    // The store still holds what the file holds, so nothing would be lost and the quit does not
    // complain.
    EXPECT_NO_THROW(startupCode::savePanelSetsAtQuit());
    EXPECT_TRUE(services.dialogs.messages.empty());

    // From here a set exists in memory that the file lacks. Defining it gives a note and the
    // failed save a message, which makes two.
    globals::currentPanelSet = "3";
    globals::defineCurrentPanelSet();
    startupCode::savePanelPositionSet();
    ASSERT_EQ(services.dialogs.messages.size(), 2u) << "the set's note and the failure";
    // The failure was told a moment ago, but the quit is the last chance to keep set 3, so it
    // speaks again and ends with the sets being lost.
    startupCode::savePanelSetsAtQuit();
    ASSERT_EQ(services.dialogs.messages.size(), 3u);
    EXPECT_EQ(services.dialogs.messages[2].text,
              "Zenora! cannot save the panel sets.\nZenora! could not write the file " + (xml() / "panels.xml").string() +
                  ".\nPermission denied.\nThe panel sets made since Zenora! started are lost.");
}

TEST_F(PanelSetFileTest, ADamagedFileInAnUnwritableFolderStaysAsItIs) {
    deliverDefaults();
    // A lone opening tag is a syntax error, which would normally send the file aside.
    testing_support::writeText(xml() / "panels.xml", "<panelSet>");
    {
        testing_support::UnwritableFolder readOnly(folder_, xml());
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        // The file can be neither moved nor replaced here, so the defaults are used from memory
        // and the load still gives true.
        EXPECT_TRUE(startupCode::loadPanelPositionSet("panels.xml"));
    }
    EXPECT_EQ(read("panels.xml"), "<panelSet>");
    EXPECT_EQ(globals::storedPanelSets(), globals::parsePanelSets(read("defaultPanels.xml")));
    // One message: the file, the cause, that it could not be moved aside, and what follows.
    const auto& messages = services.dialogs.messages;
    ASSERT_EQ(messages.size(), 1u);
    const std::string file = (xml() / "panels.xml").string();
    const std::string& text = messages[0].text;
    EXPECT_EQ(text.rfind("loadPanelPosition: Zenora! found an XML2 error in a file: " + file +
                             ".\nXML parsing error at line 1, position ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(".\nThe default panel sets are used instead.\nZenora! could not move the file " + file +
                        ".\nPermission denied.\nThe file is left as it is.\n" + std::string(zenora::kSavedAside)),
              std::string::npos)
        << text;
    // Once the folder can be written the next save moves the damaged file aside before it
    // writes the sets in use.
    startupCode::savePanelPositionSet();
    // The damaged text must be at its new name before panels.xml is written, or it would be lost.
    EXPECT_EQ(read("panels.xml.damaged"), "<panelSet>");
    EXPECT_EQ(globals::parsePanelSets(read("panels.xml")), globals::parsePanelSets(read("defaultPanels.xml")));
    // messages refers to the live list, so the count includes the message from this save.
    ASSERT_EQ(messages.size(), 2u);
    // Takes the text after the last line feed, which is the closing line of the message.
    EXPECT_EQ(messages[1].text.substr(messages[1].text.rfind('\n') + 1),
              "The file that could not be read is kept as " + file + ".damaged.");
}

TEST_F(PanelSetFileTest, DefaultSetCommandWithoutReadableDefaultsKeepsTheUsersSets) {
    globals::storePanelSets(sampleSets());
    startupCode::savePanelPositionSet();
    const std::string before = read("panels.xml");
    // No defaultPanels.xml has been delivered yet, so the command finds nothing to apply. It must
    // leave both the store and panels.xml as they were.
    startupCode::applyDefaultPanelSet();
    EXPECT_EQ(globals::storedPanelSets(), sampleSets());
    EXPECT_EQ(read("panels.xml"), before);
    EXPECT_EQ(globals::currentPanelSet, "none");

    // Now the defaults exist but have a set without a panel, which must spare the user's sets just
    // as a missing file does.
    testing_support::writeText(xml() / "defaultPanels.xml", "<panelSet><set><other/></set></panelSet>");
    startupCode::applyDefaultPanelSet();
    EXPECT_EQ(globals::storedPanelSets(), sampleSets());
    EXPECT_EQ(read("panels.xml"), before);
    EXPECT_EQ(services.dialogs.messages.back().text,
              "loadPanelPosition: Zenora! is missing a needed item.\nDefault Panel Set not restored.\nPlease re-install Zenora!.");

    // Removed first because copy_file without options fails when the target exists.
    std::filesystem::remove(xml() / "defaultPanels.xml");
    deliverDefaults();
    startupCode::applyDefaultPanelSet();
    EXPECT_EQ(read("panels.xml"), read("defaultPanels.xml"));
}

using PanelSetWindowsTest = HelpersTest;

TEST_F(PanelSetWindowsTest, StoreRestoreAndResetTheWindows) {
    for (int i = 0; i < 12; ++i) {
        auto& w = panels.windows[static_cast<std::size_t>(i)];
        // Panels with an even index are visible, and each has a place of its own: index 3 is
        // hidden at top 103 and left 203.
        w.visible = i % 2 == 0;
        w.top = 100 + i;
        w.left = 200 + i;
    }
    globals::currentPanelSet = "0";
    globals::defineCurrentPanelSet();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Panel Set 0 Saved.");
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Note);
    // A copy, since the reset below changes the windows themselves.
    const auto stored = panels.windows;

    globals::resetPanelSet();
    EXPECT_EQ(globals::currentPanelSet, "none");
    for (int i = 0; i < 12; ++i) {
        const auto& w = panels.windows[static_cast<std::size_t>(i)];
        const auto& place = globals::panelCascade[static_cast<std::size_t>(i)];
        EXPECT_FALSE(w.visible);
        EXPECT_EQ(w.top, place.top);
        EXPECT_EQ(w.left, place.left);
        // The drag origin has to follow the new place; a window that moved without it would keep
        // an origin from where it stood before.
        EXPECT_EQ(w.dragTop, place.top);
        EXPECT_EQ(w.dragLeft, place.left);
    }
    // The loop compares with panelCascade and would follow a change in that table; these two fixed
    // numbers would not.
    EXPECT_EQ(panels.at(PanelWindow::communications).left, 160);
    EXPECT_EQ(panels.at(PanelWindow::periscope).top, 195);

    // The reset left the name at "none", so set 0 has to be named again before it can be restored.
    globals::currentPanelSet = "0";
    panels.calls.clear();
    globals::restoreCurrentPanelSet();
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(panels.windows[i].visible, stored[i].visible) << i;
        // Holds for moved windows and for those left where they were.
        EXPECT_EQ(panels.windows[i].dragTop, panels.windows[i].top) << i;
    }
    // Shown: the capsule window is placed and drawn; hidden: the clock panel stays where it is.
    EXPECT_EQ(panels.at(PanelWindow::capsuleWindow).top, stored[10].top);
    // The clock panel has index 5 and was stored hidden, so it keeps the cascade place from the
    // reset and not its stored top of 105.
    EXPECT_EQ(panels.at(PanelWindow::epiClock).top, globals::panelCascade[5].top);
    EXPECT_EQ(panels.at(PanelWindow::fuse).top, stored[0].top);
    EXPECT_EQ(panels.at(PanelWindow::seq1).top, stored[2].top) << "hidden panels move too";
    // The capsule window is the one panel that gets redraw calls here, first refresh and then
    // updatePanel.
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"refresh:capsuleWindowPanel", "updatePanel:capsuleWindowPanel"}));
}

TEST_F(PanelSetWindowsTest, AnEmptySetHidesEverythingAtTheOrigin) {
    // The values are visible, top, left and the two drag origins, in the order of the Window
    // fields.
    panels.at(PanelWindow::epiClock) = {true, 300, 300, 0, 0};
    panels.at(PanelWindow::seq1) = {true, 300, 300, 0, 0};
    // No test step has defined set 5, and SetUp cleared the stored sets, so it holds hidden panels
    // at top 0 and left 0.
    globals::currentPanelSet = "5";
    globals::restoreCurrentPanelSet();
    EXPECT_FALSE(panels.at(PanelWindow::seq1).visible);
    EXPECT_EQ(panels.at(PanelWindow::seq1).top, 0);
    EXPECT_FALSE(panels.at(PanelWindow::epiClock).visible);
    // A hidden clock panel is not moved, so it keeps 300, while seq1 above goes to the empty set's
    // 0.
    EXPECT_EQ(panels.at(PanelWindow::epiClock).top, 300);
    globals::currentPanelSet = "none";  // names no set: nothing happens
    // Made visible again so that a restore wrongly carried out would show by hiding it. The define
    // call must not store anything either, and the lack of a note tells that.
    panels.at(PanelWindow::seq1).visible = true;
    globals::restoreCurrentPanelSet();
    globals::defineCurrentPanelSet();
    EXPECT_TRUE(panels.at(PanelWindow::seq1).visible);
    EXPECT_TRUE(services.dialogs.messages.empty());
}

}  // namespace
