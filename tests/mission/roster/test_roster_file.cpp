#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/file_lock.hpp"
#include "platform/base/files.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/pending_credits.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"
#include "xml/element.hpp"

namespace {

using testing_support::TempFolder;
using testing_support::writeText;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The roster file as another copy of the program writes it, holding `entries`: each with his
// identifier, or, given none, as a version that knows no identifiers writes him.
void writeAsAnotherCopy(const std::filesystem::path& file, const std::vector<roster::Astronaut>& entries) {
    const std::vector<roster::Astronaut> mine = roster::all();
    const std::int32_t selected = globals::selectedNumAstro;
    roster::replaceAll(entries);
    std::string text = roster::rosterDocument();
    std::size_t at = 0;
    for (const roster::Astronaut& entry : entries) {
        at = text.find("<astronaut ", at);
        const std::size_t id = text.find(" id=\"", at);
        if (entry.id.empty()) text.erase(id, text.find('"', id + 5) + 1 - id);
        at = id;
    }
    writeText(file, text);
    roster::replaceAll(mine);
    globals::selectedNumAstro = selected;
}

const char* const header =
    "<?xml version=\"1.0\" standalone=\"yes\"?>\r<!--Zenora! AoV  Astronaut Roster-->\r<roster>\r";

class RosterFile : public ::testing::Test {
protected:
    void SetUp() override {
        roster::clear();
        roster::keepUnsavedChanges(false);
        globals::selectedNumAstro = 1;
    }
    void TearDown() override {
        roster::clear();
        roster::keepUnsavedChanges(false);
    }

    // A report's credit of a flight of astronaut 1 (Ada Quill, 2 missions, 1820 hours, rated 88):
    // shown on her in memory (a third mission, a quarter of an hour, rated 70) and held.
    static roster::FlightCredit holdAdasFlight() {
        const roster::Astronaut flown = *roster::astronaut(1);
        roster::Astronaut credited = flown;
        credited.missions = 3;
        credited.flightHours = 1820.25;
        credited.rating = roster::foldedRating(88, 70);
        std::vector<roster::Astronaut> shown = roster::all();
        shown[0] = credited;
        roster::replaceAll(shown);
        const roster::FlightCredit credit{flown, credited, 70};
        roster::holdFlightCredit(credit);
        return credit;
    }

    std::vector<roster::Astronaut> all() const {
        std::vector<roster::Astronaut> list;
        for (std::int32_t k = 1; k <= globals::numAstro; ++k) list.push_back(*roster::astronaut(k));
        return list;
    }

    testing_support::FakeServices services;
    TempFolder folder;
};

TEST_F(RosterFile, WrittenRosterReadsBackTheSame) {
    roster::append({"Ada Quill", 36.5, "F", 1.68, 61.25, 1820.75, 2, 88, "Flown"});
    roster::append({"O'Brien & \"Skip\" <Jr>", 38, "M", 1.79, 77.0, 2950, 0, 100, "In Training"});
    roster::append({"Zoë Ångström", 34, "f", 1.7399999999999999, 71.4, 1610, 1, -5, "Grounded"});
    const auto before = all();

    const auto file = folder / "roster.xml";
    reportMethods::saveRoster(file);
    roster::clear();
    globals::selectedNumAstro = 7;
    ASSERT_TRUE(globals::loadAstroRoster(file));

    EXPECT_EQ(all(), before);
    EXPECT_EQ(globals::numAstro, 3);
    EXPECT_EQ(globals::selectedNumAstro, 7) << "reading must leave the selection alone";
    EXPECT_TRUE(services.dialogs.messages.empty());
}

TEST_F(RosterFile, LayoutIsOneLinePerAstronautAndElementZeroIsNeverWritten) {
    globals::astroName[0] = "ghost";
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown", "0123456789abcdef"});
    const auto lines = splitLines(roster::rosterDocument());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" standalone=\"yes\"?>");
    EXPECT_EQ(lines[1], "<!--Zenora! AoV  Astronaut Roster-->");
    EXPECT_EQ(lines[2], "<roster>");
    EXPECT_EQ(lines[3].substr(0, 5), "\t<!--");
    EXPECT_EQ(lines[4],
              "\t<astronaut name=\"Ada Quill\" age=\"36\" sex=\"F\" height=\"1.68\" weight=\"61.2\" "
              "flighthours=\"1820\" missions=\"2\" rating=\"88\" status=\"Flown\" id=\"0123456789abcdef\"/>");
    EXPECT_EQ(lines[5], "</roster>");
    EXPECT_EQ(roster::rosterDocument().find("ghost"), std::string::npos);
}

TEST_F(RosterFile, EmptyRosterIsFiveLines) {
    const std::string text = roster::rosterDocument();
    EXPECT_EQ(splitLines(text).size(), 5u);
    EXPECT_EQ(text.back(), '\r');
    EXPECT_EQ(roster::readRoster(text), roster::ReadResult::Complete);
    EXPECT_EQ(globals::numAstro, 0);
    EXPECT_EQ(globals::astroName.size(), 1u);
}

TEST_F(RosterFile, NamesMatchWhateverTheirLetterCase) {
    const std::string text =
        std::string(header) +
        "<ASTRONAUT Name=\"Ada\" AGE=\"36\" sex=\"F\" Height=\"1.68\" weight=\"61\" "
        "FlightHours=\"10\" missions=\"1\" Rating=\"90\" status=\"Flown\"/><other/></roster>";
    ASSERT_EQ(roster::readRoster(text), roster::ReadResult::Complete);
    EXPECT_EQ(*roster::astronaut(1), (roster::Astronaut{"Ada", 36, "F", 1.68, 61, 10, 1, 90, "Flown"}));
}

TEST_F(RosterFile, NumbersAreReadLeniently) {
    const std::string text =
        std::string(header) +
        "<astronaut name=\"Ada\" age=\" 36 years\" sex=\"F\" height=\"+1.68\" weight=\"61kg\" "
        "flighthours=\"900h\" missions=\"2.7\" rating=\"-3.9\" status=\"Flown\"/></roster>";
    ASSERT_EQ(roster::readRoster(text), roster::ReadResult::Complete);
    EXPECT_EQ(*roster::astronaut(1), (roster::Astronaut{"Ada", 36, "F", 1.68, 61, 900, 2, -3, "Flown"}));
}

TEST_F(RosterFile, DamagedFilesAreReportedAndLeaveAnEmptyRoster) {
    struct Case {
        const char* what;
        std::string content;
        roster::ReadResult result;
        std::string message;  // the first line; "<file>" stands for the file with its folder
        std::string cause;    // the start of the second, "<file>" as above
    };
    const Case cases[] = {
        {"zero length", "", roster::ReadResult::MissingItem,
         "loadAstronautRoster: Zenora! is missing a needed item.", "The file <file> is empty."},
        {"no roster element", "<?xml version=\"1.0\"?>\r<crew/>\r", roster::ReadResult::MissingItem,
         "loadAstronautRoster: Zenora! is missing a needed item.", "The file <file> holds no roster element."},
        {"unquoted value", std::string(header) + "<astronaut name=Ada/></roster>",
         roster::ReadResult::XmlError,
         "loadAstronautRoster: Zenora! found an XML error in a file: <file>.", "XML parsing error at line "},
        {"truncated", std::string(header) + "\t<astronaut name=\"A", roster::ReadResult::XmlError,
         "loadAstronautRoster: Zenora! found an XML error in a file: <file>.", "XML parsing error at line "},
    };
    int copies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roster::append({"Old", 1, "M", 1, 1, 1, 1, 1, "Flown"});
        globals::selectedNumAstro = 2;
        services.dialogs.messages.clear();
        EXPECT_EQ(roster::readRoster(c.content), c.result);
        EXPECT_EQ(globals::numAstro, 0);
        EXPECT_EQ(globals::astroRating.size(), 1u);

        const auto file = folder / "roster.xml";
        writeText(file, c.content);
        roster::append({"Old", 1, "M", 1, 1, 1, 1, 1, "Flown"});
        services.dialogs.messages.clear();
        EXPECT_FALSE(globals::loadAstroRoster(file));
        // One message, naming the file, the cause and the copy kept; no advice to re-install,
        // and none of the XML toolkit's own notices before it.
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages.back().kind, platform::MessageKind::Stop);
        const auto named = [&file](std::string text) {
            if (const auto at = text.find("<file>"); at != std::string::npos) text.replace(at, 6, file.string());
            return text;
        };
        EXPECT_EQ(services.dialogs.messages.back().text, named(c.message));
        const std::string detail = services.dialogs.messages.back().detail;
        EXPECT_EQ(detail.rfind(named(c.cause), 0), 0u) << detail;
        EXPECT_NE(detail.find("\nThe roster stays empty until an astronaut is added.\n"), std::string::npos) << detail;
        EXPECT_EQ(detail.find("re-install"), std::string::npos) << detail;
        EXPECT_EQ(globals::numAstro, 0);
        EXPECT_EQ(globals::astroName.size(), 1u);
        EXPECT_EQ(globals::selectedNumAstro, 2);
        // Kept beside under a name of its own before anything can write the roster; an earlier
        // copy is never written over.
        ++copies;
        const auto kept = folder / ("roster.xml.damaged" + (copies == 1 ? std::string() : "-" + std::to_string(copies)));
        EXPECT_EQ(zenora::readWholeFile(kept), c.content) << "the damaged file is kept for repair";
        EXPECT_EQ(detail.substr(detail.rfind('\n') + 1), "The file that could not be read is kept as " + kept.string() + ".");
        // An empty roster takes its place: the next read is quiet.
        services.dialogs.messages.clear();
        EXPECT_TRUE(globals::loadAstroRoster(file));
        EXPECT_EQ(globals::numAstro, 0);
        EXPECT_TRUE(services.dialogs.messages.empty());
    }
    EXPECT_EQ(zenora::readWholeFile(folder / "roster.xml.damaged"), cases[0].content);
}

// One astronaut that cannot be read (an attribute missing, a figure that is no number, figures
// no flight could be flown with) is set aside, named with what is wrong; the others stay on the
// roster, and the file is kept aside whole.
TEST_F(RosterFile, ADamagedAstronautIsSetAsideAndTheOthersStay) {
    struct Case {
        const char* what;
        std::string attributes;  // B's attributes after his name
        std::string told;        // the line that names him
    };
    const std::string good = "age=\"35\" sex=\"M\" height=\"1.8\" weight=\"75\" flighthours=\"2000\" ";
    const std::string rest = "missions=\"1\" rating=\"90\" status=\"Flown\"";
    const auto withWeight = [&](const char* weight) {
        return "age=\"35\" sex=\"M\" height=\"1.8\" weight=\"" + std::string(weight) + "\" flighthours=\"2000\" " + rest;
    };
    const Case cases[] = {
        {"empty weight", withWeight(""), "The astronaut B has no number for weight: weight=\"\"."},
        {"weight not a number", withWeight("nan"), "The astronaut B has no number for weight: weight=\"nan\"."},
        {"weight no flight carries", withWeight("1e300"),
         "The astronaut B cannot fly: the weight is more than 10000 kilograms, more than any astronaut could fly "
         "with."},
        {"a body the cabin cannot cool", withWeight("2000"),
         "The astronaut B cannot fly: at this age, height and weight the body would give the cabin more heat than "
         "its cooling takes out. Please check the weight."},
        {"missions below zero", good + "missions=\"-1\" rating=\"90\" status=\"Flown\"",
         "The astronaut B has a count of missions below zero: missions=\"-1\"."},
        {"missions not a number", good + "missions=\"many\" rating=\"90\" status=\"Flown\"",
         "The astronaut B has no number for missions: missions=\"many\"."},
        {"rating past what flights give", good + "missions=\"1\" rating=\"1e9\" status=\"Flown\"",
         "The astronaut B has a rating no flights give (-1000 to 1000): rating=\"1e9\"."},
        {"rating not a number", good + "missions=\"1\" rating=\"\" status=\"Flown\"",
         "The astronaut B has no number for rating: rating=\"\"."},
        {"weight below zero", withWeight("-5"), "The astronaut B cannot fly: the weight is below zero."},
        {"age of 200", "age=\"200\" sex=\"M\" height=\"1.8\" weight=\"75\" flighthours=\"2000\" " + rest,
         "The astronaut B cannot fly: the age is more than 150 years, more than any astronaut could fly with."},
        {"missing rating", good + "missions=\"1\" status=\"Flown\"", "The astronaut B has no attribute rating."},
    };
    const auto row = [](const std::string& name, const std::string& attributes) {
        return "\t<astronaut name=\"" + name + "\" " + attributes + "/>\r";
    };
    const auto file = folder / "roster.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string content =
            std::string(header) + row("A", good + rest) + row("B", c.attributes) + row("C", good + rest) + "</roster>\r";
        writeText(file, content);
        services.dialogs.messages.clear();
        EXPECT_FALSE(globals::loadAstroRoster(file));
        ASSERT_EQ(globals::numAstro, 2);
        EXPECT_EQ(roster::astronaut(1)->name, "A");
        EXPECT_EQ(roster::astronaut(2)->name, "C");
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "loadAstronautRoster: Some astronauts in the roster file " + file.string() + " cannot be read.");
        const std::string detail = services.dialogs.messages[0].detail;
        EXPECT_EQ(detail.rfind(c.told + "\nThey are left off the roster; the other astronauts stay on it.\n", 0), 0u)
            << detail;
        // The file is kept whole beside; the roster file holds the good astronauts, read quietly.
        const std::string kept = detail.substr(detail.rfind(' ') + 1, std::string::npos);
        EXPECT_EQ(zenora::readWholeFile(kept.substr(0, kept.size() - 1)), content);
        services.dialogs.messages.clear();
        EXPECT_TRUE(globals::loadAstroRoster(file));
        EXPECT_EQ(globals::numAstro, 2);
        EXPECT_TRUE(services.dialogs.messages.empty());
    }
}

// Rows an earlier version wrote within its limits (heights to 100 m, weights to 10 tonnes: 180
// typed in the inches field, 600 kg) load without a word while the body's heat leaves the cabin
// its cooling, whatever the limits of a figure typed now; a flight record at the ends of what
// flights make loads as well.
TEST_F(RosterFile, RowsAnEarlierVersionWroteWithinItsLimitsLoad) {
    const auto file = folder / "roster.xml";
    const std::vector<roster::Astronaut> earlier = {
        {"Tall Tam", 35, "M", 180 * 0.0254, 75, 2000, 1, 90, "Flown"},
        {"Heavy Hob", 35, "M", 1.8, 600, 2000, 0, 100, "In Training"},
        {"Giant Gwen", 40, "F", 100, 60, 1500, 2147483647, -1000, "Flown"},
        {"Broad Bea", 30, "F", 2.5, 1500, 0, 0, 1000, "In Training"},
    };
    for (const roster::Astronaut& a : earlier) {
        EXPECT_TRUE(roster::unflyableFigures(a.age, a.heightM, a.weightKg, a.flightHours, a.sex).has_value())
            << a.name << " is outside the limits of a figure typed now";
    }
    writeAsAnotherCopy(file, earlier);
    EXPECT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(all(), earlier);
    EXPECT_TRUE(services.dialogs.messages.empty());
}

// A file none of whose astronauts can be read names each of them and says the roster stays
// empty, not that others stay on it.
TEST_F(RosterFile, WhenEveryAstronautIsSetAsideTheRosterIsToldEmpty) {
    const auto file = folder / "roster.xml";
    writeText(file, std::string(header) +
                        "\t<astronaut name=\"A\" age=\"35\" sex=\"M\" height=\"1.8\" weight=\"heavy\" "
                        "flighthours=\"2000\" missions=\"1\" rating=\"90\" status=\"Flown\"/>\r"
                        "\t<astronaut name=\"B\" age=\"35\" sex=\"M\" height=\"1.8\" weight=\"75\"/>\r</roster>\r");
    EXPECT_FALSE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::numAstro, 0);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "loadAstronautRoster: No astronaut in the roster file " + file.string() + " can be read.");
    const std::string detail = services.dialogs.messages[0].detail;
    EXPECT_EQ(detail.rfind("The astronaut A has no number for weight: weight=\"heavy\".\n"
                           "The astronaut B has no attribute flighthours.\n"
                           "They are left off the roster, which stays empty until an astronaut is added.\n",
                           0),
              0u)
        << detail;
    EXPECT_EQ(detail.find("other astronauts"), std::string::npos) << detail;
}

// Changes that the roster file could not take stay in memory: later loads leave them, taking in
// only what another copy wrote meanwhile, until a save writes them.
TEST_F(RosterFile, ChangesTheFileCouldNotTakeStayUntilTheyAreSaved) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"};
    roster::append(ada);
    reportMethods::saveRoster(file);
    roster::appendApplicant("New", 30, "M", 1.8, 75, 2000);
    roster::keepUnsavedChanges();
    writeAsAnotherCopy(file, {ada, {"Gil Farrow", 33, "M", 1.75, 70, 1900, 0, 100, "In Training"}});
    EXPECT_TRUE(globals::loadAstroRoster(file));
    const std::vector<std::string> names = {"", "Ada Quill", "New", "Gil Farrow"};
    EXPECT_EQ(globals::astroName, names);
    EXPECT_TRUE(roster::holdsUnsavedChanges());
    reportMethods::saveRoster(file);
    EXPECT_FALSE(roster::holdsUnsavedChanges());
    roster::clear();
    EXPECT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::astroName, names) << "read from the file again";
}

TEST_F(RosterFile, SavingAfterADamagedLoadLeavesTheUsersFileIntact) {
    const auto file = folder / "roster.xml";
    const std::string damaged = std::string(header) + "\t<astronaut name=\"A";
    writeText(file, damaged);
    EXPECT_FALSE(globals::loadAstroRoster(file));
    // The user adds an astronaut in the Flight Assignments window and saves.
    roster::append({"New", 30, "F", 1.7, 60, 0, 0, 50, "In Training"});
    reportMethods::saveRoster(file);
    EXPECT_EQ(zenora::readWholeFile(folder / "roster.xml.damaged"), damaged);
    ASSERT_EQ(roster::readRoster(zenora::readWholeFile(file)), roster::ReadResult::Complete);
    EXPECT_EQ(globals::numAstro, 1);
}

// A healthy roster the user may not read (mode 000, another user's), or a folder in its place:
// told by name and cause and left exactly where it is. A later save does not write over it: it
// moves it aside whole first and says where.
TEST_F(RosterFile, AFileThatCannotBeReadIsToldByNameAndCauseAndStaysWhereItIs) {
    const auto file = folder / "xml" / "roster.xml";
    const auto kept = folder / "xml" / "roster.xml.damaged";
    const std::string content = std::string(header) + "</roster>";
    for (const testing_support::RefusedRead& row : testing_support::refusedReads) {
        SCOPED_TRACE(row.what);
        services.dialogs.messages.clear();
        roster::append({"Old", 1, "M", 1, 1, 1, 1, 1, "Flown"});
        {
            testing_support::RefusedFile refused(folder, file, content, row);
            if (!refused.active()) GTEST_SKIP() << "no way to be refused here";
            EXPECT_FALSE(globals::loadAstroRoster(file));
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_FALSE(std::filesystem::exists(kept));
            // The user adds an astronaut and saves. The caution that tells where the file went
            // waits for OK with the roster's lock given up: another copy may save meanwhile.
            std::vector<bool> lockFreeWhileShown;
            services.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message&) {
                const zenora::ExclusiveFileLock other(folder / "xml" / "roster.xml.lock", std::chrono::milliseconds(0));
                lockFreeWhileShown.push_back(other.held());
            };
            roster::append({"New", 30, "F", 1.7, 60, 0, 0, 50, "In Training"});
            reportMethods::saveRoster(file);
            services.dialogs.whileShown = nullptr;
            EXPECT_EQ(lockFreeWhileShown, std::vector<bool>{true});
        }
        ASSERT_EQ(services.dialogs.messages.size(), 2u);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "loadAstronautRoster: Zenora! could not read the file " + file.string() + ".");
        EXPECT_EQ(services.dialogs.messages[0].detail,
                  std::string(row.cause) +
                      "\nThe roster stays empty until the file can be read or an astronaut is added."
                      "\nThe file is left as it is."
                      "\nNothing is saved over it unread: a save reads it again first, or moves it aside and says where.");
        EXPECT_EQ(services.dialogs.messages[1].kind, platform::MessageKind::Caution);
        EXPECT_EQ(services.dialogs.messages[1].detail, "The file that could not be read is kept as " + kept.string() + ".");
        EXPECT_EQ(testing_support::movedAside(kept), row.folderInItsPlace ? "a folder" : content);
        std::filesystem::remove_all(kept);
        ASSERT_TRUE(globals::loadAstroRoster(file));
        ASSERT_EQ(globals::numAstro, 1);
        EXPECT_EQ(roster::astronaut(1)->name, "New");
        std::filesystem::remove(file);
        roster::clear();
    }
}

TEST_F(RosterFile, MissingFileIsReportedWithItsFolder) {
    roster::append({"Old", 1, "M", 1, 1, 1, 1, 1, "Flown"});
    EXPECT_FALSE(globals::loadAstroRoster(folder / "roster.xml"));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Could not open file: " + (folder / "roster.xml").string() + ".");
    EXPECT_EQ(services.dialogs.messages[0].detail, "Simulation will not run.\nPlease re-install Zenora!");
    EXPECT_EQ(globals::numAstro, 0);
}

TEST_F(RosterFile, AFailedWriteLeavesThePreviousFile) {
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"});
    const auto file = folder / "roster.xml";
    reportMethods::saveRoster(file);
    const std::string saved = zenora::readWholeFile(file);

    EXPECT_THROW(reportMethods::saveRoster(folder / "no-such-folder" / "roster.xml"),
                 zenora::FileException);
    globals::astroStatus.pop_back();  // lists that disagree are not written
    EXPECT_THROW(reportMethods::saveRoster(file), zenora::OutOfBoundsException);
    EXPECT_EQ(zenora::readWholeFile(file), saved);
}

// What another writer changed between two readings of the file is taken into this copy's roster,
// what this copy changed stands, and the selected astronaut is followed.
TEST(RosterMerge, TakesInTheOtherWritersChangesAndKeepsThisCopysOwn) {
    using roster::Astronaut;
    const Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"};
    const Astronaut cy{"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"};
    const Astronaut eve{"Eve Lark", 30, "F", 1.7, 60, 1500, 0, 100, "In Training"};
    const Astronaut gil{"Gil Farrow", 33, "M", 1.75, 70, 1900, 0, 100, "In Training"};
    Astronaut adaCredited = ada;
    adaCredited.missions = 3;
    adaCredited.rating = 90;
    adaCredited.flightHours = 1820.25;
    Astronaut adaHeavier = ada;
    adaHeavier.weightKg = 64;
    Astronaut adaBoth = adaCredited;
    adaBoth.weightKg = 64;
    Astronaut adaRated = ada;
    adaRated.rating = 95;
    Astronaut adaCreditedRated = adaCredited;
    adaCreditedRated.rating = 95;
    Astronaut cyEdited = cy;
    cyEdited.age = 36;
    const std::vector<Astronaut> base = {ada, cy};
    struct Case {
        const char* what;
        std::vector<Astronaut> theirs, ours, merged;
        std::int32_t selected, selectedAfter;
    };
    const Case cases[] = {
        {"each adds an applicant", {ada, cy, gil}, {ada, cy, eve}, {ada, cy, eve, gil}, 3, 3},
        {"the other retires one unchanged here", {cy}, {ada, cy, eve}, {cy, eve}, 2, 1},
        {"the other retires one edited here", {ada}, {ada, cyEdited}, {ada, cyEdited}, 2, 2},
        {"the other credits one edited here", {adaCredited, cy}, {adaHeavier, cy}, {adaBoth, cy}, 1, 1},
        {"both change the rating: this copy's stands", {adaCredited, cy}, {adaRated, cy}, {adaCreditedRated, cy}, 1,
         1},
        {"this copy retired one the other credited", {adaCredited, cy}, {cy}, {cy}, 1, 1},
        {"both add the same applicant", {ada, cy, eve}, {ada, cy, eve}, {ada, cy, eve}, 1, 1},
        {"the other changes nothing", base, {cy, eve}, {cy, eve}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t selected = c.selected;
        EXPECT_EQ(roster::mergeRosters(base, c.theirs, c.ours, selected), c.merged);
        EXPECT_EQ(selected, c.selectedAfter);
    }
}

// Two astronauts of one name are two people: each copy's change goes to the one it was made to,
// matched by his body before his place among the namesakes, and none is copied or lost.
TEST(RosterMerge, NamesakesAreMatchedByWhoTheyAre) {
    using roster::Astronaut;
    const Astronaut roy37{"Roy Calderwood", 37, "M", 1.8, 80, 2500, 2, 90, "Flown"};
    const Astronaut roy30{"Roy Calderwood", 30, "M", 1.75, 72, 1600, 0, 100, "In Training"};
    const Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"};
    Astronaut roy30Credited = roy30;
    roy30Credited.missions = 1;
    roy30Credited.flightHours = 1600.25;
    roy30Credited.status = "Flown";
    Astronaut roy30Heavier = roy30;
    roy30Heavier.weightKg = 75;
    Astronaut roy37Credited = roy37;
    roy37Credited.missions = 3;
    const Astronaut roy25{"Roy Calderwood", 25, "M", 1.7, 70, 1500, 0, 100, "In Training"};
    const Astronaut roy41{"Roy Calderwood", 41, "M", 1.82, 79, 3000, 0, 100, "In Training"};
    const std::vector<Astronaut> base = {roy37, roy30, ada};
    struct Case {
        const char* what;
        std::vector<Astronaut> theirs, ours, merged;
        std::int32_t selected, selectedAfter;
    };
    const Case cases[] = {
        {"the other retires the first of them", {roy30, ada}, base, {roy30, ada}, 2, 1},
        {"this copy retired the first, the other credits the second", {roy37, roy30Credited, ada}, {roy30, ada},
         {roy30Credited, ada}, 1, 1},
        {"the other retires the first, this copy edits the second", {roy30, ada}, {roy37, roy30Heavier, ada},
         {roy30Heavier, ada}, 2, 1},
        {"the other edits the second, this copy credits the first", {roy37, roy30Heavier, ada},
         {roy37Credited, roy30, ada}, {roy37Credited, roy30Heavier, ada}, 1, 1},
        {"each adds another of the name", {roy37, roy30, ada, roy25}, {roy37, roy30, ada, roy41},
         {roy37, roy30, ada, roy41, roy25}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t selected = c.selected;
        EXPECT_EQ(roster::mergeRosters(base, c.theirs, c.ours, selected), c.merged);
        EXPECT_EQ(selected, c.selectedAfter);
    }
    // The match itself: the same row, then the same body, then the order among the namesakes.
    const std::vector<std::optional<std::size_t>> match =
        roster::matchAstronauts({roy37, roy30, ada, roy25}, {ada, roy30Heavier, roy37Credited});
    EXPECT_EQ(match, (std::vector<std::optional<std::size_t>>{2, 1, 0, std::nullopt}));
}

// Whether two rows are one person: the identifiers decide when both rows carry one; a row an
// earlier version wrote is known by his name as a reader reads it.
TEST(AstronautIdentity, OnePersonIsTheSameIdentifierOrForAnEarlierVersionsRowTheSameName) {
    using roster::Astronaut;
    const Astronaut roy{"Roy Calderwood", 37, "M", 1.78, 74.8, 2860, 0, 100, "In Training", "r1"};
    struct Case {
        const char* what;
        Astronaut other;
        bool same;
    };
    const Case cases[] = {
        {"renamed and heavier, one identifier", {"Roy Caldwell", 37, "M", 1.78, 77.1, 2860, 0, 100, "Flown", "r1"}, true},
        {"alike in every figure, another identifier", {"Roy Calderwood", 37, "M", 1.78, 74.8, 2860, 0, 100, "In Training", "r2"},
         false},
        {"no identifier, the name in small letters", {"roy calderwood", 30, "M", 1.7, 70, 0, 0, 100, "Flown"}, true},
        {"no identifier, a doubled inner blank and blanks around", {" Roy  Calderwood\t", 37, "M", 1.78, 74.8, 0, 0, 0, ""},
         true},
        {"no identifier, another name", {"Roy Calderwod", 37, "M", 1.78, 74.8, 2860, 0, 100, "In Training"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(roster::samePerson(roy, c.other), c.same);
        EXPECT_EQ(roster::samePerson(c.other, roy), c.same);
    }
    EXPECT_TRUE(roster::sameName("Zoë Ångström", "ZOË ÅNGSTRÖM"));
    EXPECT_FALSE(roster::sameName("Zoë Ångström", "Zoe Angstrom"));
    EXPECT_FALSE(roster::sameName("Roy Calderwood", "RoyCalderwood"));
}

// With identifiers, what either copy edits (name or body) stays with its astronaut, and two of
// one name and body added by the copies are two people. The merge itself takes the other copy's
// new name.
TEST(AstronautIdentity, AMergeFollowsEachAstronautByHisIdentifierThroughEdits) {
    using roster::Astronaut;
    const Astronaut roy{"Roy Calderwood", 37, "M", 1.78, 74.8, 2860, 0, 100, "In Training", "r1"};
    const Astronaut lyle{"Lyle Hargrove", 34, "M", 1.72, 70.3, 1740, 0, 100, "In Training", "l1"};
    Astronaut royHeavier = roy;  // 165 lb to 170 lb
    royHeavier.weightKg = 77.1;
    Astronaut royRenamed = roy;
    royRenamed.name = "Roy Caldwell";
    royRenamed.age = 38;
    Astronaut royCredited = roy;
    royCredited.missions = 1;
    royCredited.flightHours = 2860.25;
    royCredited.status = "Flown";
    Astronaut royBoth = royCredited;
    royBoth.name = "Roy Caldwell";
    royBoth.age = 38;
    const Astronaut sam30{"Sam Test", 30, "M", 1.75, 72, 1600, 0, 100, "In Training", "s30"};
    const Astronaut sam40{"Sam Test", 40, "M", 1.75, 72, 1600, 0, 100, "In Training", "s40"};
    const std::vector<Astronaut> base = {roy, lyle};
    struct Case {
        const char* what;
        std::vector<Astronaut> theirs, ours, merged;
        std::int32_t selected, selectedAfter;
    };
    const Case cases[] = {
        {"the other renames him, this copy credits him", {royRenamed, lyle}, {royCredited, lyle}, {royBoth, lyle}, 1, 1},
        {"the other makes him heavier, this copy retires Lyle", {royHeavier, lyle}, {roy}, {royHeavier}, 1, 1},
        {"the other retires Roy, this copy renamed Lyle", {lyle}, {roy, {"Lyle Harg", 34, "M", 1.72, 70.3, 1740, 0, 100, "In Training", "l1"}},
         {{"Lyle Harg", 34, "M", 1.72, 70.3, 1740, 0, 100, "In Training", "l1"}}, 2, 1},
        {"each adds a Sam Test", {roy, lyle, sam40}, {roy, lyle, sam30}, {roy, lyle, sam30, sam40}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t selected = c.selected;
        const std::vector<Astronaut> merged = roster::mergeRosters(base, c.theirs, c.ours, selected);
        EXPECT_EQ(merged, c.merged);
        ASSERT_EQ(merged.size(), c.merged.size());
        for (std::size_t i = 0; i < merged.size(); ++i) EXPECT_EQ(merged[i].id, c.merged[i].id) << "row " << i;
        EXPECT_EQ(selected, c.selectedAfter);
    }
}

// A roster file keeps each astronaut's identifier. One without identifiers (an earlier version
// wrote it) gets them at its first read and has them written into it at once; read again while it
// cannot take them (a read-only folder), its astronauts keep the identifiers they were given; an
// earlier version's edit of one of them (the identifiers dropped) keeps him the same person.
TEST_F(RosterFile, IdentifiersAreKeptGivenToAnEarlierVersionsFileAndWrittenIntoIt) {
    const auto file = folder / "roster.xml";
    writeText(file, std::string(header) +
                        "\t<astronaut name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"74.8\" "
                        "flighthours=\"2860\" missions=\"0\" rating=\"100\" status=\"In Training\"/>\r"
                        "\t<astronaut name=\"Lyle Hargrove\" age=\"34\" sex=\"M\" height=\"1.72\" weight=\"70.3\" "
                        "flighthours=\"1740\" missions=\"0\" rating=\"100\" status=\"In Training\"/>\r</roster>\r");
    ASSERT_TRUE(globals::loadAstroRoster(file));
    const std::string roy = roster::astronaut(1)->id;
    const std::string lyle = roster::astronaut(2)->id;
    EXPECT_EQ(roy.size(), 16u);
    EXPECT_EQ(roy.find_first_not_of("0123456789abcdef"), std::string::npos) << roy;
    EXPECT_NE(roy, lyle);
    const std::string written = zenora::readWholeFile(file);
    EXPECT_NE(written.find("status=\"In Training\" id=\"" + roy + "\"/>"), std::string::npos) << written;
    EXPECT_NE(written.find("id=\"" + lyle + "\"/>"), std::string::npos) << written;
    // Read again by this copy and by another: the same identifiers.
    roster::clear();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(roster::astronaut(1)->id, roy);
    EXPECT_EQ(roster::astronaut(2)->id, lyle);
    EXPECT_TRUE(services.dialogs.messages.empty());

    // An earlier version makes Roy heavier and writes the file without identifiers; this copy,
    // which cannot write the file meanwhile, reads it again: Roy is the same person, and
    // stays the mission's astronaut.
    globals::selectedNumAstro = 1;
    writeText(file, std::string(header) +
                        "\t<astronaut name=\"Roy Calderwood\" age=\"37\" sex=\"M\" height=\"1.78\" weight=\"77.1\" "
                        "flighthours=\"2860\" missions=\"0\" rating=\"100\" status=\"In Training\"/>\r"
                        "\t<astronaut name=\"Lyle Hargrove\" age=\"34\" sex=\"M\" height=\"1.72\" weight=\"70.3\" "
                        "flighthours=\"1740\" missions=\"0\" rating=\"100\" status=\"In Training\"/>\r</roster>\r");
    static std::filesystem::path refused;
    refused = file;
    zenora::writeFaultForTests = [](const std::filesystem::path& f) { return f == refused ? EACCES : 0; };
    ASSERT_TRUE(globals::loadAstroRoster(file));
    ASSERT_TRUE(globals::loadAstroRoster(file));
    zenora::writeFaultForTests = nullptr;
    EXPECT_EQ(globals::astroWeight[1], 77.1);
    EXPECT_EQ(roster::astronaut(1)->id, roy);
    EXPECT_EQ(roster::astronaut(2)->id, lyle);
    EXPECT_EQ(globals::selectedNumAstro, 1);
    EXPECT_EQ(zenora::readWholeFile(file).find(" id="), std::string::npos) << "the file as the earlier version left it";
    EXPECT_TRUE(services.dialogs.messages.empty());
}

// The mission's astronaut is the same person after each load of the roster file, whatever
// another copy retired before him; when it retired him, a mission set up for him says which
// astronaut it has now.
TEST_F(RosterFile, TheChosenAstronautIsFollowedAcrossLoadsOfWhatAnotherCopyWrote) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut roy37{"Roy Calderwood", 37, "M", 1.8, 80, 2500, 2, 90, "Flown"};
    const roster::Astronaut roy30{"Roy Calderwood", 30, "M", 1.75, 72, 1600, 0, 100, "In Training"};
    const roster::Astronaut eve{"Eve Lark", 30, "F", 1.7, 60, 1500, 0, 100, "In Training"};
    writeAsAnotherCopy(file, {roy37, roy30, eve});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    globals::setupMission = true;
    globals::missionName.clear();
    globals::selectedNumAstro = 2;
    writeAsAnotherCopy(file, {roy30, eve});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::selectedNumAstro, 1);
    EXPECT_EQ(*roster::astronaut(1), roy30);
    EXPECT_TRUE(services.dialogs.messages.empty());
    // While this copy holds changes the file could not take, the other copy's are merged in.
    roster::keepUnsavedChanges();
    writeAsAnotherCopy(file, {roy37, roy30, eve});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(*roster::astronaut(globals::selectedNumAstro), roy30);
    roster::keepUnsavedChanges(false);
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::selectedNumAstro, 2);
    writeAsAnotherCopy(file, {roy37, eve});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::selectedNumAstro, 1);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Note);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "Another copy of Zenora! retired Astronaut Roy Calderwood from the roster. The mission set up had "
              "him. It now has Astronaut Roy Calderwood; File > New Mission chooses another.");
    globals::setupMission = false;
}

// Two copies of the program share the roster file: an applicant the other copy wrote after this
// one read the file, and an end-of-flight credit it wrote, are kept by this copy's next save.
TEST_F(RosterFile, ASaveKeepsWhatAnotherCopyWroteSinceThisCopyReadTheFile) {
    const auto file = folder / "roster.xml";
    roster::append({"Ada Quill", 36, "F", 1.68, 61.25, 1820, 2, 88, "Flown"});
    roster::append({"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"});
    reportMethods::saveRoster(file);
    roster::clear();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    // The other copy: Ada credited with a flight, Gil added.
    writeAsAnotherCopy(file, {{"Ada Quill", 36, "F", 1.68, 61.25, 1820.25, 3, 90, "Flown"},
                              {"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"},
                              {"Gil Farrow", 33, "M", 1.75, 70, 1900, 0, 100, "In Training"}});
    // This copy: Cy retired, Eve added, then saved.
    globals::selectedNumAstro = 2;
    ASSERT_TRUE(roster::retireAstronaut(2));
    roster::appendApplicant("Eve Lark", 30, "F", 1.7, 60, 1500);
    reportMethods::saveRoster(file);
    const std::vector<roster::Astronaut> expected = {
        {"Ada Quill", 36, "F", 1.68, 61.25, 1820.25, 3, 90, "Flown"},
        {"Eve Lark", 30, "F", 1.7, 60, 1500, 0, 100, "In Training"},
        {"Gil Farrow", 33, "M", 1.75, 70, 1900, 0, 100, "In Training"},
    };
    EXPECT_EQ(all(), expected) << "in memory";
    roster::clear();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(all(), expected) << "in the file";
    EXPECT_TRUE(services.dialogs.messages.empty());
}

// A flight credit the roster file could not take (held, as the report holds it) adds to what the
// file holds when a later save writes it, whatever another copy wrote meanwhile: its own flight
// of the same astronaut counts too, an astronaut it retired stays retired (told), and its other
// changes are kept.
TEST_F(RosterFile, AHeldFlightCreditAddsToWhatTheFileHoldsWhenItIsWritten) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"};
    const roster::Astronaut cy{"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"};
    // Another Ada, of another body: not the one who flew.
    const roster::Astronaut otherAda{"Ada Quill", 29, "F", 1.6, 55, 1500, 0, 100, "In Training"};
    struct Row {
        const char* what;
        std::vector<roster::Astronaut> otherCopy;  // the file as the other copy leaves it
        std::vector<roster::Astronaut> written;    // the file after this copy's save
        bool toldNoOne;
    };
    roster::Astronaut adaBoth = ada;  // her flight in the other copy, 5 h, rated 60; then this one
    adaBoth.missions = 4;
    adaBoth.flightHours = 1825.25;
    adaBoth.rating = roster::foldedRating(60, 70);
    roster::Astronaut adaOnce = ada;
    adaOnce.missions = 3;
    adaOnce.flightHours = 1820.25;
    adaOnce.rating = roster::foldedRating(88, 70);
    roster::Astronaut adaOther = ada;
    adaOther.missions = 3;
    adaOther.flightHours = 1825;
    adaOther.rating = 60;
    roster::Astronaut adaHeavier = ada;
    adaHeavier.weightKg = 64;
    roster::Astronaut adaHeavierOnce = adaOnce;
    adaHeavierOnce.weightKg = 64;
    const std::vector<Row> rows = {
        {"the same astronaut credited by both", {adaOther, cy}, {adaBoth, cy}, false},
        {"her weight corrected by the other copy, an earlier version", {adaHeavier, cy}, {adaHeavierOnce, cy}, false},
        {"retired by the other copy", {cy}, {cy}, true},
        {"another of her name added by the other copy", {ada, cy, otherAda}, {adaOnce, cy, otherAda}, false},
        {"the file unchanged", {ada, cy}, {adaOnce, cy}, false},
    };
    static std::filesystem::path refused;
    refused = file;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        services.dialogs.messages.clear();
        roster::keepUnsavedChanges(false);
        writeAsAnotherCopy(file, {ada, cy});
        ASSERT_TRUE(globals::loadAstroRoster(file));
        reportMethods::saveRoster(file);
        // The report's credit: the roster in memory credited, the file refused.
        holdAdasFlight();
        zenora::writeFaultForTests = [](const std::filesystem::path& f) { return f == refused ? EACCES : 0; };
        EXPECT_THROW(reportMethods::saveRoster(file), zenora::FileException);
        zenora::writeFaultForTests = nullptr;
        roster::keepUnsavedChanges();
        writeAsAnotherCopy(file, row.otherCopy);
        // A load meanwhile (New Mission) keeps the credit on the roster; the next save writes it.
        EXPECT_TRUE(globals::loadAstroRoster(file));
        reportMethods::saveRoster(file);
        EXPECT_EQ(all(), row.written) << "in memory";
        roster::clear();
        ASSERT_TRUE(globals::loadAstroRoster(file));
        EXPECT_EQ(all(), row.written) << "in the file";
        if (row.toldNoOne) {
            ASSERT_EQ(services.dialogs.messages.size(), 1u);
            EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
            EXPECT_EQ(services.dialogs.messages[0].text, "The flight of Ada Quill is credited to no one.");
        } else {
            EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages[0].text;
        }
    }
}

// The report's flight is held on Ada when a save takes in a flight of hers that a copy no longer
// running left (5 hours, rated 60), then fails. Withdrawn, as the report withdraws its flight when
// a save fails for a reason other than a file's, only this flight comes off her: the other copy's
// stays shown on her and held, kept in this copy's file of pending credits, and the next save
// writes it.
TEST_F(RosterFile, WithdrawingAFlightCreditTakesOffThatFlightAloneWhateverTheSaveAddedAfterIt) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"};
    const roster::Astronaut cy{"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"};
    roster::replaceAll({ada, cy});
    reportMethods::saveRoster(file);
    const roster::FlightCredit ours = holdAdasFlight();
    const roster::Astronaut& flown = ours.flown;
    roster::Astronaut leftCredited = flown;
    leftCredited.missions = 3;
    leftCredited.flightHours = 1825;
    leftCredited.rating = roster::foldedRating(88, 60);
    writeText(folder / "roster.xml.1.pending", roster::pendingCreditsDocument(file, {{flown, leftCredited, 60}}));
    static std::filesystem::path refused;
    refused = file;
    zenora::writeFaultForTests = [](const std::filesystem::path& f) { return f == refused ? EIO : 0; };
    EXPECT_THROW(reportMethods::saveRoster(file), zenora::FileException);
    zenora::writeFaultForTests = nullptr;
    ASSERT_EQ(roster::astronaut(1)->missions, 4) << "both flights shown on her";

    roster::withdrawFlightCredit(ours);
    EXPECT_EQ(*roster::astronaut(1), leftCredited) << "in memory";
    EXPECT_EQ(*roster::astronaut(2), cy);
    ASSERT_FALSE(roster::heldCreditsFile().empty());
    const std::vector<roster::FlightCredit> kept =
        roster::readPendingCredits(zenora::readWholeFile(roster::heldCreditsFile())).credits;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].missionRating, 60);
    EXPECT_TRUE(roster::holdsUnsavedChanges());
    reportMethods::saveRoster(file);
    roster::clear();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(all(), (std::vector<roster::Astronaut>{leftCredited, cy})) << "in the file";
    EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
}

// A copy that ended (killed) while its Zed Marlow (30) was kept off the roster file for the other
// copy's Zed Marlow (31) left his flight in its file of pending credits. The next save finds it:
// the flight is credited to no one, the other Zed keeps his record, and the caution says why
// the file does not hold the Zed who flew it.
TEST_F(RosterFile, AFlightLeftForAnAstronautKeptOffTheFileIsToldAsNoOnesWithWhy) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown", "00000000000000a1"};
    const roster::Astronaut otherZed{"Zed Marlow", 31, "M", 1.75, 72, 1600, 0, 100, "In Training", "0000000000002ed2"};
    roster::Astronaut zed{"Zed Marlow", 30, "M", 1.75, 72, 1600, 0, 100, "In Training", "0000000000001ed1"};
    roster::Astronaut flown = zed;
    flown.missions = 1;
    flown.flightHours = 1600.25;
    flown.status = "Flown";
    writeText(folder / "roster.xml.1.pending", roster::pendingCreditsDocument(file, {{zed, flown, 90}}));
    writeAsAnotherCopy(file, {ada, otherZed});
    roster::replaceAll({ada, otherZed});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    reportMethods::saveRoster(file);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services.dialogs.messages[0].text, "The flight of Zed Marlow is credited to no one.");
    EXPECT_EQ(services.dialogs.messages[0].detail,
              "The roster file does not hold the Zed Marlow (30 years old) who flew it: the Zed Marlow it holds is "
              "another astronaut. He was kept off the file for his name and the copy of Zenora! that kept the flight "
              "ended before he was renamed, or he was retired from the roster.");
    roster::clear();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(all(), (std::vector<roster::Astronaut>{ada, otherZed}));
    EXPECT_FALSE(std::filesystem::exists(folder / "roster.xml.1.pending"));
}

// Another writer (an earlier version, a hand edit) leaves the roster file with something this
// version cannot read, while it credits Ada and adds Gil; this copy adds Eve and saves. As a load
// of the file does, the save keeps the file beside, takes in the astronauts that read (Cy, whom
// no row of the file gives any more, leaves the roster as his row does) and says what it set
// aside; a file that holds no roster at all is written as this copy holds it.
TEST_F(RosterFile, ASaveMeetingAFileThatNoLongerReadsCleanlyKeepsItBesideAndTakesInWhatReads) {
    const roster::Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.25, 1820, 2, 88, "Flown"};
    const roster::Astronaut cy{"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"};
    const roster::Astronaut eve{"Eve Lark", 30, "F", 1.7, 60, 1500, 0, 100, "In Training"};
    const roster::Astronaut adaFlown{"Ada Quill", 36, "F", 1.68, 61.25, 1825, 3, 60, "Flown"};
    const roster::Astronaut gil{"Gil Farrow", 33, "M", 1.75, 70, 1900, 0, 100, "In Training"};
    const std::string otherRows =
        "\t<astronaut name=\"Ada Quill\" age=\"36\" sex=\"F\" height=\"1.68\" weight=\"61.25\" flighthours=\"1825\" "
        "missions=\"3\" rating=\"60\" status=\"Flown\"/>\r"
        "\t<astronaut name=\"Gil Farrow\" age=\"33\" sex=\"M\" height=\"1.75\" weight=\"70\" flighthours=\"1900\" "
        "missions=\"0\" rating=\"100\" status=\"In Training\"/>\r";
    struct Case {
        const char* what;
        std::string cyRow;
        std::vector<std::string> told;  // after the first line, before the copy's place
        std::vector<roster::Astronaut> written;
    };
    const Case cases[] = {
        {"a 2 000 kg body",
         "\t<astronaut name=\"Cy Moor\" age=\"35\" sex=\"M\" height=\"1.8\" weight=\"2000\" flighthours=\"2000\" "
         "missions=\"0\" rating=\"100\" status=\"In Training\"/>\r",
         {"The astronaut Cy Moor cannot fly: at this age, height and weight the body would give the cabin more heat "
          "than its cooling takes out. Please check the weight.",
          "They are left off the roster; the other astronauts of the file are kept."},
         {adaFlown, eve, gil}},
        {"a rating past the bounds",
         "\t<astronaut name=\"Cy Moor\" age=\"35\" sex=\"M\" height=\"1.8\" weight=\"75\" flighthours=\"2000\" "
         "missions=\"0\" rating=\"1e9\" status=\"In Training\"/>\r",
         {"The astronaut Cy Moor has a rating no flights give (-1000 to 1000): rating=\"1e9\".",
          "They are left off the roster; the other astronauts of the file are kept."},
         {adaFlown, eve, gil}},
        {"an XML slip",
         "\t<astronaut name=\"Cy Moor\" age=\"35\" sex=\"M\" height=\"1.8\" weight=\"75\" flighthours=\"2000\" "
         "missions=\"0\" rating=\"100\" status=\"In Training\">\r",
         {"XML parsing error at line 6, position 364: the element <astronaut name=\"Cy Moor\" age=\"35\" sex=\"M\" "
          "height=\"1.8\" weight=\"75\" flighthours=\"...> has no end tag.", "The roster is saved as this copy of Zenora! holds it."},
         {ada, cy, eve}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto place = folder / std::to_string(++n);
        std::filesystem::create_directories(place);
        const auto file = place / "roster.xml";
        roster::keepUnsavedChanges(false);
        roster::replaceAll({ada, cy});
        reportMethods::saveRoster(file);
        const std::string other = std::string(header) + otherRows + c.cyRow + "</roster>\r";
        writeText(file, other);
        services.dialogs.messages.clear();
        roster::appendApplicant(eve.name, eve.age, eve.sex, eve.heightM, eve.weightKg, eve.flightHours);
        reportMethods::saveRoster(file);
        EXPECT_EQ(all(), c.written) << "in memory";
        const auto kept = place / "roster.xml.damaged";
        EXPECT_EQ(zenora::readWholeFile(kept), other) << "kept whole beside";
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
        const bool setAside = c.written.size() == 3 && c.written[0] == adaFlown;
        EXPECT_EQ(services.dialogs.messages[0].text,
                  setAside ? "Some astronauts in the roster file " + file.string() + " cannot be read."
                           : "The roster file " + file.string() + " cannot be read.");
        std::string detail;
        for (const std::string& line : c.told) detail += line + "\n";
        EXPECT_EQ(services.dialogs.messages[0].detail,
                  detail + "The file that could not be read is kept as " + kept.string() + ".");
        services.dialogs.messages.clear();
        roster::clear();
        ASSERT_TRUE(globals::loadAstroRoster(file));
        EXPECT_EQ(all(), c.written) << "in the file";
        EXPECT_TRUE(services.dialogs.messages.empty());
    }
}

// Two copies each add an applicant of one name ("Sam Test", 30 and 40 years old). The save that
// finds the other copy's Sam in the file writes it with him alone and tells that this copy's
// Sam stays off the file until renamed; renamed, the next save writes him.
TEST_F(RosterFile, AnApplicantWhoseNameAnotherCopyWroteMeanwhileStaysOffTheFileUntilRenamed) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut roy{"Roy Calderwood", 37, "M", 1.78, 74.8, 2860, 0, 100, "In Training"};
    const roster::Astronaut sam40{"Sam Test", 40, "M", 1.75, 72, 1600, 0, 100, "In Training", "5a40"};
    const roster::Astronaut sam30{"Sam Test", 30, "M", 1.75, 72, 1600, 0, 100, "In Training"};
    writeAsAnotherCopy(file, {roy});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    writeAsAnotherCopy(file, {*roster::astronaut(1), sam40});
    roster::append(sam30);
    reportMethods::saveRoster(file);
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services.dialogs.messages[0].text, "Astronaut Sam Test (30 years old) is not written to the roster file.");
    EXPECT_EQ(services.dialogs.messages[0].detail,
              "Another copy of Zenora! has written another astronaut named Sam Test to it, and the roster keeps one "
              "astronaut to a name. This copy keeps Sam Test (30 years old) on its roster until Zenora! quits. To "
              "have him written, in Edit > Flight Assignments double-click his row, type a name of his own under "
              "Full Name, press Submit and press Save.");
    EXPECT_EQ(all(), (std::vector<roster::Astronaut>{roy, sam30, sam40})) << "in memory";
    EXPECT_TRUE(roster::holdsUnsavedChanges());
    const auto inFile = [&file] {
        const std::vector<roster::Astronaut> mine = roster::all();
        EXPECT_EQ(roster::readRoster(zenora::readWholeFile(file)), roster::ReadResult::Complete);
        std::vector<roster::Astronaut> read = roster::all();
        roster::replaceAll(mine);
        return read;
    };
    EXPECT_EQ(inFile(), (std::vector<roster::Astronaut>{roy, sam40}));
    // Saved again as he is: told once.
    reportMethods::saveRoster(file);
    EXPECT_EQ(services.dialogs.messages.size(), 1u);
    roster::updatePersonalData(2, "Sam Tester", 30, "M", 1.75, 72, 1600);
    reportMethods::saveRoster(file);
    EXPECT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_FALSE(roster::holdsUnsavedChanges());
    roster::Astronaut samTester = sam30;
    samTester.name = "Sam Tester";
    EXPECT_EQ(inFile(), (std::vector<roster::Astronaut>{roy, samTester, sam40}));
}

// The flight's astronaut, his credit held (the file could not take it), retired by the other
// copy: a load tells the one caution of the credit that found no one, no second box of a
// retirement while he flies; the flight stays his.
TEST_F(RosterFile, AHeldCreditWhoseAstronautAnotherCopyRetiredIsToldOnce) {
    const auto file = folder / "roster.xml";
    const roster::Astronaut ada{"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"};
    const roster::Astronaut cy{"Cy Moor", 35, "M", 1.8, 75, 2000, 0, 100, "In Training"};
    roster::replaceAll({ada, cy});
    reportMethods::saveRoster(file);
    globals::status = "end";
    globals::selectedNumAstro = 1;
    const roster::Astronaut flown = *roster::astronaut(1);
    roster::Astronaut credited = flown;
    credited.missions = 3;
    credited.flightHours = 1820.25;
    roster::replaceAll({credited, *roster::astronaut(2)});
    roster::holdFlightCredit({flown, credited, 70});
    roster::keepUnsavedChanges();
    writeAsAnotherCopy(file, {cy});
    ASSERT_TRUE(globals::loadAstroRoster(file));
    ASSERT_EQ(services.dialogs.messages.size(), 1u) << services.dialogs.messages.back().text;
    EXPECT_EQ(services.dialogs.messages[0].text, "The flight of Ada Quill is credited to no one.");
    ASSERT_TRUE(roster::missionAstronaut());
    EXPECT_EQ(roster::missionAstronaut()->name, "Ada Quill");
    EXPECT_FALSE(roster::fliesNow(1)) << "Cy flies nothing";
    globals::status = "off";
    roster::setRetiredWhileFlying(std::nullopt);
}

// While another copy holds the roster's write lock past the wait, the save fails as a file that
// cannot be written (the roster window keeps the changes) and the file stays as it was.
TEST_F(RosterFile, ASaveWhileAnotherCopyWritesIsToldAsNotWritten) {
    const auto file = folder / "roster.xml";
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"});
    reportMethods::saveRoster(file);
    const std::string saved = zenora::readWholeFile(file);
    roster::appendApplicant("Eve Lark", 30, "F", 1.7, 60, 1500);
    {
        const zenora::ExclusiveFileLock other(folder / "roster.xml.lock", std::chrono::milliseconds(0));
        ASSERT_TRUE(other.held());
        try {
            reportMethods::saveRoster(file);
            ADD_FAILURE() << "saved while another copy writes";
        } catch (const zenora::FileException&) {
            // Told as the other copy saving, never as a device fault.
            EXPECT_EQ(roster::rosterNotSavedText(std::current_exception(), "Your changes stay."),
                      "Zenora! cannot save the roster.\nAnother copy of Zenora! is saving the roster file " +
                          file.string() + " at this moment.\nYour changes stay.");
        }
        EXPECT_EQ(zenora::readWholeFile(file), saved);
    }
    reportMethods::saveRoster(file);
    roster::clear();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    EXPECT_EQ(globals::numAstro, 2);
}

// A copy sharing the data folder with another is told once, at its first roster write while the
// other runs.
TEST_F(RosterFile, TheFirstWriteWhileAnotherCopyUsesTheDataFolderTellsTheUserOnce) {
    zenora::setProgramFolder(folder.path());
    const auto data = folder / "Zenora! Data";
    std::filesystem::create_directories(data / "xml");
    roster::joinDataFolderUsers();
    const auto file = roster::rosterFilePath();
    roster::append({"Ada Quill", 36, "F", 1.68, 61.2, 1820, 2, 88, "Flown"});
    reportMethods::saveRoster(file);
    EXPECT_TRUE(services.dialogs.messages.empty()) << "alone";
    {
        zenora::SharedFileUse other(data);
        ASSERT_TRUE(other.joined());
        reportMethods::saveRoster(file);
        reportMethods::saveRoster(file);
    }
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Note);
    EXPECT_EQ(services.dialogs.messages[0].text, "Another copy of Zenora! AoV is using the data folder " + data.string() + ".");
}

TEST_F(RosterFile, ShippedRosterHasSixAstronautsAndIsInTheWritersLayout) {
    const std::string shipped =
        zenora::readWholeFile(std::filesystem::path(ZENORA_TEST_DATA_DIR) / "xml" / "roster.xml");
    ASSERT_EQ(roster::readRoster(shipped), roster::ReadResult::Complete);
    ASSERT_EQ(globals::numAstro, 6);
    for (std::int32_t k = 1; k <= 6; ++k) {
        const auto a = *roster::astronaut(k);
        SCOPED_TRACE(a.name);
        EXPECT_GE(a.age, 30);
        EXPECT_LE(a.age, 40);
        EXPECT_LE(a.heightM, 1.80);
        EXPECT_LE(a.weightKg, 81.6);
        EXPECT_GE(a.flightHours, 1500);
        EXPECT_EQ(a.status, "In Training");
    }
    EXPECT_EQ(roster::rosterDocument(), shipped);
}

}  // namespace

namespace {

// A roster of 100 000 astronauts loads looking at each entry a bounded number of times: the
// work grows with the file, not with its square.
TEST(LongRoster, LoadsInWorkProportionalToItsLength) {
    testing_support::FakeServices services;
    TempFolder folder;
    constexpr std::int32_t count = 100000;
    std::string text = header;
    for (std::int32_t k = 1; k <= count; ++k) {
        text += "\t<astronaut name=\"Pilot " + std::to_string(k) +
                "\" age=\"33\" sex=\"F\" height=\"1.7\" weight=\"60\" flighthours=\"1200\" missions=\"0\" "
                "rating=\"" + std::to_string(k % 100) + "\" status=\"In Training\"/>\r";
    }
    text += "</roster>\r";
    const auto file = folder / "roster.xml";
    writeText(file, text);
    const std::uint64_t before = zenora::xml::XML2Element::childrenVisited();
    ASSERT_TRUE(globals::loadAstroRoster(file));
    const std::uint64_t visited = zenora::xml::XML2Element::childrenVisited() - before;
    EXPECT_EQ(globals::numAstro, count);
    EXPECT_EQ(roster::astronaut(count)->name, "Pilot 100000");
    EXPECT_EQ(roster::astronaut(54321)->rating, 21);
    // The roster element holds an entry and a line break per astronaut.
    EXPECT_LE(visited, 4u * 2u * static_cast<std::uint64_t>(count)) << "children looked at";
    roster::clear();
}

}  // namespace
