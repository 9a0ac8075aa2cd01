// The report file: where it goes, its pictures, replacing an older report, refused names, the
// roster credited once per mission after the file is written, and the browser.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/reports/report_file.hpp"
#include "tests/reports/report_fixture.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
namespace rm = reportMethods;
namespace g = globals;
using reporttest::contains;

namespace {

// Lays out a program folder inside a temporary one, with the data folders the report code looks
// for, so reports and pictures land where a test can inspect and delete them.
class ReportFile : public reporttest::ReportTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it resets the mission globals, and the mode and
        // mission time set below must outlast that.
        ReportTest::SetUp();
        program_ = folder_ / "program";
        fs::create_directories(program_ / "Zenora! Data" / "xml");
        fs::create_directories(program_ / "Zenora! Data" / "images");
        // Each picture holds its own name as content, which lets a test tell a whole copy from a
        // damaged one. Two names begin with "report" in different case and are expected beside the
        // report; splashPict.png is there to be left out.
        for (const char* name : {"report_nl.jpg", "REPORT_seal.png", "splashPict.png"}) {
            testing_support::writeText(program_ / "Zenora! Data" / "images" / name, name);
        }
        zenora::setProgramFolder(program_);
        g::SimulatorMode = "Sub-Orbital";
        // 900 seconds is a quarter of an hour, the 0.25 flight hours a credit adds.
        g::currTime = 900;
    }
    void TearDown() override {
        // The hook is a global that one test sets; left in place it would point later tests at
        // that test's folder.
        rm::documentsFolder = nullptr;
        ReportTest::TearDown();
    }

    fs::path reports() const { return program_ / "Zenora! Reports"; }

    testing_support::FakeServices services;
    testing_support::TempFolder folder_;
    fs::path program_;
};

TEST_F(ReportFile, WritesTheReportWithItsPicturesAndCreditsTheRosterOnce) {
    // The second argument asks for the browser: this call leaves one entry in desktop.opened, and
    // the later calls with false leave the count at one.
    ASSERT_TRUE(rm::createMissionReport("flight one.htm", true));
    EXPECT_TRUE(services.dialogs.messages.empty());
    const std::string text = zenora::readWholeFile(reports() / "flight one.htm");
    EXPECT_EQ(text, rm::reportBuffer);
    EXPECT_TRUE(contains(text, "<img src=\"images/report_nl.jpg\""));
    EXPECT_TRUE(fs::exists(reports() / "images" / "report_nl.jpg"));
    EXPECT_TRUE(fs::exists(reports() / "images" / "REPORT_seal.png"));
    EXPECT_FALSE(fs::exists(reports() / "images" / "splashPict.png"));
    ASSERT_EQ(services.desktop.opened.size(), 1u);
    EXPECT_EQ(services.desktop.opened[0], reports() / "flight one.htm");

    // The roster in memory and in its file: one mission, "Flown", a quarter hour, the rating
    // halfway to the mission's.
    EXPECT_EQ(g::astroMissions[1], 1);
    EXPECT_EQ(g::astroStatus[1], "Flown");
    // 1200 hours from the fixture plus 900 / 3600.
    EXPECT_EQ(g::astroFlightHours[1], 1200.25);
    // The new rating is the mean of the old one and the mission's: a mission rated 95 would turn
    // 85 into 90.
    EXPECT_EQ(g::astroRating[1], (85 + rm::rating) / 2);
    EXPECT_TRUE(rm::rosterUpdated);
    const std::string rosterText = zenora::readWholeFile(roster::rosterFilePath());
    EXPECT_TRUE(contains(rosterText, "Flown")) << rosterText;

    // A second report of the same mission (in metric): the roster stays as it is; missing
    // pictures are put back; the older report is replaced only after a yes.
    fs::remove(reports() / "images" / "report_nl.jpg");
    // Changing the units makes the second report's text differ from the first, so the reads below
    // can tell whether the old file was kept or replaced.
    g::enableMetric = true;
    const int ratingAfterFirst = g::astroRating[1];
    services.dialogs.answers = {false};
    EXPECT_FALSE(rm::createMissionReport("flight one.htm", false));
    EXPECT_EQ(zenora::readWholeFile(reports() / "flight one.htm"), text);
    ASSERT_EQ(services.dialogs.questions.size(), 1u);
    // The picture is back although the answer was no, so restoring pictures does not depend on the
    // replace question.
    EXPECT_TRUE(fs::exists(reports() / "images" / "report_nl.jpg"));
    services.dialogs.answers = {true};
    ASSERT_TRUE(rm::createMissionReport("flight one.htm", false));
    EXPECT_TRUE(contains(zenora::readWholeFile(reports() / "flight one.htm"), " kg left in the Manual fuel tank"));
    // Two more calls, one refused and one written, have left the mission count and rating alone:
    // the credit belongs to the mission, not to the file.
    EXPECT_EQ(g::astroMissions[1], 1);
    EXPECT_EQ(g::astroRating[1], ratingAfterFirst);
    EXPECT_EQ(services.desktop.opened.size(), 1u);

    // A new mission set up is credited again.
    rm::initReportProperties();
    // A new file name has no older report to ask about, so no answer is queued here.
    ASSERT_TRUE(rm::createMissionReport("flight two.htm", false));
    EXPECT_EQ(g::astroMissions[1], 2);
}

TEST_F(ReportFile, RefusesNamesWithFoldersAndWritesNothing) {
    // One name climbs out of the reports folder, one goes into a subfolder, one is only a parent
    // step and one is empty. Each must bring exactly one Stop message, hence the clearing at the
    // top of the loop.
    for (const char* name : {"../escape.htm", "sub/dir.htm", "..", ""}) {
        services.dialogs.messages.clear();
        EXPECT_FALSE(rm::createMissionReport(name, false)) << name;
        ASSERT_EQ(services.dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
        EXPECT_TRUE(contains(services.dialogs.messages[0].text, "createMissionReport: Can't save report")) << name;
    }
    // Taken from the reports folder, "../escape.htm" would land in program_; taken from program_
    // itself it would land in folder_. Both places are checked.
    EXPECT_FALSE(fs::exists(folder_ / "escape.htm"));
    EXPECT_FALSE(fs::exists(program_ / "escape.htm"));
    EXPECT_EQ(g::astroMissions[1], 0);
}

// A plain file where the reports folder, or its pictures' folder, belongs is told as what it is,
// and nothing is written or credited.
TEST_F(ReportFile, AFileWhereTheReportsFolderBelongsIsToldAsAFile) {
    for (const fs::path& place : {reports(), reports() / "images"}) {
        SCOPED_TRACE(place.string());
        // Clears the previous pass too: on the second pass the reports path is still the plain
        // file written by the first, and no folder could be made there until it is gone.
        fs::remove_all(reports());
        // Needed only for the pictures' case, where the reports folder must exist to hold the file
        // named "images".
        if (place != reports()) fs::create_directories(reports());
        testing_support::writeText(place, "not a folder");
        services.dialogs.messages.clear();
        EXPECT_FALSE(rm::createMissionReport("flight.htm", false));
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "createMissionReport: Can't save report\nThe file " + place.string() +
                      " stands where Zenora! keeps its reports in a folder of that name.\nMove or rename that file, "
                      "then create the report again.");
        EXPECT_EQ(g::astroMissions[1], 0);
    }
    fs::remove_all(reports());
}

// An empty name or one longer than a file name may be is told for what it is; the longest
// name that fits is written.
TEST_F(ReportFile, AnEmptyOrTooLongNameIsToldWhatIsWrong) {
    // 251 letters and the four bytes of ".htm" make 255, the longest name accepted.
    const std::string longest = std::string(251, 'r') + ".htm";
    // Blanks, tabs and a bare extension in either case count as no name, so "   .htm" gets the
    // same message as "". For the length, dropping one byte of the longest name and adding two
    // gives 256, one too many; the 300-byte name shows that the limit also holds without an
    // extension.
    const std::pair<std::string, const char*> refused[] = {
        {"", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {"   ", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {" \t ", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {"   .htm", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {"   .htm ", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {" .HTML", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {".htm", "createMissionReport: Can't save report\nPlease enter a name for the report."},
        {longest.substr(1) + "l" + "x",
         "createMissionReport: Can't save report\nThe report name is too long: at most 255 bytes, with its "
         "extension."},
        {std::string(300, 'r'),
         "createMissionReport: Can't save report\nThe report name is too long: at most 255 bytes, with its "
         "extension."},
    };
    for (const auto& [name, told] : refused) {
        services.dialogs.messages.clear();
        // The length is printed on failure because blank names would show nothing and the long
        // ones would flood the output.
        EXPECT_FALSE(rm::createMissionReport(name, false)) << name.size();
        ASSERT_EQ(services.dialogs.messages.size(), 1u) << name.size();
        EXPECT_EQ(services.dialogs.messages[0].text, told) << name.size();
    }
    services.dialogs.messages.clear();
    ASSERT_EQ(longest.size(), 255u);
    EXPECT_TRUE(rm::createMissionReport(longest, false));
    EXPECT_TRUE(services.dialogs.messages.empty());
    EXPECT_TRUE(fs::exists(reports() / longest));
}

TEST_F(ReportFile, MissingDataAndAnAstronautOffTheRoster) {
    // With the pictures' source gone, creation stops before the report itself is written, so r.htm
    // must not exist afterwards.
    fs::remove_all(program_ / "Zenora! Data" / "images");
    EXPECT_FALSE(rm::createMissionReport("r.htm", false));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "createMissionReport: Can't find Zenora! Data:images folder");
    EXPECT_FALSE(fs::exists(reports() / "r.htm"));

    services.dialogs.messages.clear();
    // The roster holds one astronaut, so number 5 points past its end. The images folder is still
    // missing here, yet the message is about the data storage: the astronaut is checked before the
    // pictures.
    g::selectedNumAstro = 5;
    EXPECT_FALSE(rm::createMissionReport("r.htm", false));
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "createMissionReport: Zenora! has accessed non-existant data storage.\nPlease re-install Zenora!, "
              "making sure the Zenora! Data folder is in the same folder as Zenora!.");
    EXPECT_EQ(g::astroMissions[1], 0);
}

// Writes that fail (a full disk under the reports folder, a roster in a folder the user cannot
// write) and pictures left damaged by an earlier failure: Create tells each by its file and
// cause, says a report that was written is written, and never leaves a picture half written.
TEST_F(ReportFile, FailedWritesAreToldByFileAndCauseAndPicturesAreWholeOrNone) {
    // Static, so the hook below can read both without capturing them; each row then changes the
    // fault by assigning new values.
    static fs::path failing;
    static int error;
    // The hook gives the error number a write to that file should fail with, or 0 to let the write
    // go ahead.
    zenora::writeFaultForTests = [](const fs::path& file) { return file == failing ? error : 0; };
    const fs::path picture = reports() / "images" / "report_nl.jpg";
    // The content SetUp gave this picture in the data folder: its own name.
    const std::string whole = "report_nl.jpg";
    // The roster as this program last wrote it, in this test's data folder: a credit the file
    // cannot take is kept beside it.
    reportMethods::saveRoster(roster::rosterFilePath());
    ASSERT_TRUE(fs::exists(roster::rosterFilePath()));
    // One case: how the folder is prepared, which file fails and with what error, whether the
    // report still counts as written, and the lines of the single message expected. No lines means
    // no message.
    struct Row {
        const char* what;
        std::function<void()> before;  // the state the folder is left in first
        fs::path failing;
        int error;
        bool written;                  // Create reports the report as written
        std::vector<std::string> message;
    };
    // A failed picture or report write means no report, while a failed roster write comes after
    // the report and leaves it written, with the flight kept in a pending file named after the
    // process id. In the last row "report_nl.jpX" has the same 13 bytes in length as the true
    // content, so a check by size alone would miss the damage.
    const std::vector<Row> rows = {
        {"full disk for a picture", [] {}, picture, ENOSPC, false,
         {"createMissionReport: Can't save report", "Cannot write " + picture.string() + ": No space left on device"}},
        {"full disk for the report", [] {}, reports() / "r.htm", ENOSPC, false,
         {"createMissionReport: Can't write report",
          "Cannot write " + (reports() / "r.htm").string() + ": No space left on device"}},
        {"roster cannot be written", [] {}, roster::rosterFilePath(), EACCES, true,
         {"createMissionReport: The report is written: " + (reports() / "r.htm").string() + ".",
          "The flight is credited on the roster, but the roster file could not be written.",
          "Zenora! could not write the file " + roster::rosterFilePath().string() + ".", "Permission denied.",
          "The next save of the roster that succeeds writes the flight, or Zenora! does when it quits.",
          "Until then the flight is kept in the file " + roster::rosterFilePath().string() + "." +
              std::to_string(::getpid()) +
              ".pending, which the next start of Zenora! writes to the roster should this run crash or be killed "
              "first."}},
        {"an empty picture is replaced", [&] { testing_support::writeText(picture, ""); }, {}, 0, true, {}},
        {"a different picture is replaced", [&] { testing_support::writeText(picture, "report_nl.jpX"); }, {}, 0, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without an older r.htm no replace question comes up, and none of the rows queues an
        // answer.
        fs::remove(reports() / "r.htm");
        fs::create_directories(reports() / "images");
        row.before();
        // The last two rows give an empty path, which matches no file being written, so they run
        // without a fault.
        failing = row.failing;
        error = row.error;
        services.dialogs.messages.clear();
        // Read afresh for each row because credits add up through the loop: the three rows that
        // write a report each raise the count by one.
        const int missions = g::astroMissions[1];
        // Starts a new mission as far as crediting goes; without it only the first written report
        // would raise the mission count.
        rm::initReportProperties();
        EXPECT_EQ(rm::createMissionReport("r.htm", false), row.written);
        EXPECT_EQ(fs::exists(reports() / "r.htm"), row.written);
        if (row.message.empty()) {
            EXPECT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages[0].text;
        } else {
            ASSERT_EQ(services.dialogs.messages.size(), 1u);
            std::string text;
            for (const std::string& line : row.message) text += (text.empty() ? "" : "\n") + line;
            EXPECT_EQ(services.dialogs.messages[0].text, text);
        }
        // The picture is the data folder's whole, or not there; nothing half written is left.
        if (fs::exists(picture)) {
            EXPECT_EQ(zenora::readWholeFile(picture), whole);
        }
        for (const auto& entry : fs::directory_iterator(reports() / "images")) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
        // A report written credits the flight, on the roster in memory at least.
        EXPECT_EQ(g::astroMissions[1], missions + (row.written ? 1 : 0));
        // The next row starts without the picture, so a copy found afterwards was made by that row
        // or by its own preparation.
        fs::remove(picture);
    }
    // The hook is global and would go on deciding the writes of later tests.
    zenora::writeFaultForTests = nullptr;
}

TEST_F(ReportFile, ReportsGoToTheDocumentsWhenTheProgramFolderCannotBeWritten) {
    const fs::path documents = folder_ / "documents";
    // Neither "missing" nor the folder below it exists, so reports cannot be kept beside the
    // program.
    zenora::setProgramFolder(folder_ / "missing" / "program");
    static fs::path where;
    where = documents;
    rm::documentsFolder = [] { return where; };
    EXPECT_EQ(rm::reportsFolder(), documents / "Zenora! Reports");
    // The documents hook is still set, yet a usable program folder wins: the documents are only
    // the fallback.
    zenora::setProgramFolder(program_);
    EXPECT_EQ(rm::reportsFolder(), program_ / "Zenora! Reports");
}

// A slash would split the name into folders, so it becomes a dash; the dots of other date styles
// can stay in a file name and are kept.
TEST(ReportName, ProposedFromTheShortDate) {
    EXPECT_EQ(rm::proposedReportName("12/13/26"), "Zenora! Report 12-13-26.htm");
    EXPECT_EQ(rm::proposedReportName("13.12.26"), "Zenora! Report 13.12.26.htm");
}

// The first free name is taken, with numbering from 2. A report of another day does not count, and
// a gap is filled: with the plain name and "(3)" present, the proposal is "(2)".
TEST(ReportName, NeverOneAlreadyInTheFolder) {
    struct Case {
        std::vector<std::string> present;
        const char* proposed;
    } cases[] = {
        {{}, "Zenora! Report 12-13-26.htm"},
        {{"Zenora! Report 12-12-26.htm"}, "Zenora! Report 12-13-26.htm"},
        {{"Zenora! Report 12-13-26.htm"}, "Zenora! Report 12-13-26 (2).htm"},
        {{"Zenora! Report 12-13-26.htm", "Zenora! Report 12-13-26 (2).htm"}, "Zenora! Report 12-13-26 (3).htm"},
        {{"Zenora! Report 12-13-26.htm", "Zenora! Report 12-13-26 (3).htm"}, "Zenora! Report 12-13-26 (2).htm"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so names written for one cannot push up the number of the
        // next.
        testing_support::TempFolder folder;
        for (const std::string& name : c.present) zenora::writeFileAtomic(folder / name, "report");
        EXPECT_EQ(rm::proposedReportName("12/13/26", folder.path()), c.proposed) << c.present.size();
    }
}

}  // namespace
