/*
 * Checks the text format of a recorded mission in both directions, from tracks to text and back,
 * along with the file dialogs and error messages around it. The tracks, channel switches and
 * mission clock are globals, so a test sets them first and then calls the writer or reader. Entry
 * 0 of a track is a placeholder and recorded entries start at index 1, which is why expected sizes
 * are one above the row count. Round-trip tests cut the tracks back to that one entry before
 * reading, so that what they find afterwards came from the text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/base/files.hpp"
#include "sim/recording/data_file.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace rec = dataRecordingMethods;

class DataFileTest : public ::testing::Test {
protected:
    // Tests count on the state this leaves: recording switched off and tracks holding just their
    // placeholder. Tests that loop over cases call SetUp again by hand, because the framework runs
    // it once per test and not once per table row.
    void SetUp() override { globals::resetSharedState(); }
    void TearDown() override { globals::resetSharedState(); }

    // Altitude, velocity and both logs on, with three recorded seconds.
    void recordThreeSeconds() {
        // The sample tracks are indexed by second, so 2000.25 at index 2 belongs to second 2. The
        // mode and event logs instead pair entry i of a time track with entry i of the text
        // tracks, so those lists must stay equal in length.
        globals::enableDataRecording = true;
        globals::altitudeDataRec = true;
        globals::velocityDataRec = true;
        globals::attitudeControlModeDataRec = true;
        globals::eventDataRec = true;
        globals::altitudeDataTrack = {0, 1000.5, 2000.25, 3000.125};
        globals::velocityDataTrack = {0, 0.1, 7.25e3, -1e-7};
        // Two mode records in second 2: the last one stands for the second.
        globals::attitudeControlModeTimeDataTrack = {0, 2, 2};
        globals::attitudeControlSysAModeDataTrack = {"", "FBW", "ASCS-Rate Damping"};
        globals::attitudeControlSysBModeDataTrack = {"", "MP", ""};
        // The times lie on both sides of the run from 1 to 3: entries at -5, 0 and 9 must stay out
        // of the file, while both entries of second 2 must be written.
        globals::eventTimeDataTrack = {0, -5, 0, 2, 2, 9};
        globals::eventDataTrack = {"", "Ignition", "Liftoff", "Sep Capsule", "Jett Tower", "Late"};
        // The clock, not the length of the tracks, decides how many rows are written.
        globals::currTime = 3;
    }
};

// A second without events still writes one empty event field, so row 1 ends in four commas: after
// the velocity, the two modes and the event. A second with two events writes one field more than
// the column line names, as row 2 does. Numbers take their short form: 7.25e3 becomes 7250.
TEST_F(DataFileTest, LinesHoldTheEnabledChannelsThenTheModePairThenTheEvents) {
    recordThreeSeconds();
    EXPECT_EQ(rec::formatDataFile(),
              "Zenora! Saved Data\n"
              "Time,Altitude,Velocity,System A Mode,System B Mode,Sequenced Events,\n"
              "1,1000.5,0.1,,,,\n"
              "2,2000.25,7250,ASCS-Rate Damping,,Sep Capsule,Jett Tower,\n"
              "3,3000.125,-1e-07,,,,\n"
              "EOF\n");
}

TEST_F(DataFileTest, NothingToWriteGivesHeaderAndEndOnly) {
    recordThreeSeconds();
    // With the clock before second 1 no row is due, even though the tracks still hold three
    // samples.
    globals::currTime = -20;
    EXPECT_EQ(rec::formatDataFile(),
              "Zenora! Saved Data\nTime,Altitude,Velocity,System A Mode,System B Mode,Sequenced Events,\nEOF\n");
}

TEST_F(DataFileTest, ATrackShorterThanTheRunWritesEmptyFields) {
    recordThreeSeconds();
    globals::currTime = 5;
    globals::attitudeControlModeDataRec = false;
    globals::eventDataRec = false;
    const std::string text = rec::formatDataFile();
    // The tracks end at index 3, so second 5 has no sample to read. Its row is the time followed
    // by an empty altitude and an empty velocity; the mode and event fields are gone because their
    // switches are off.
    EXPECT_NE(text.find("\n5,,,\nEOF"), std::string::npos) << text;
}

TEST_F(DataFileTest, WrittenFileReadsBackIntoEmptyTracks) {
    recordThreeSeconds();
    const std::string text = rec::formatDataFile();
    // Copies are needed because the globals are emptied below, before the text is read back into
    // them.
    const auto altitude = globals::altitudeDataTrack;
    const auto velocity = globals::velocityDataTrack;

    // One entry has to remain in each track, since the placeholder at index 0 is not part of the
    // file and the comparisons below expect it.
    for (auto* track : {&globals::altitudeDataTrack, &globals::velocityDataTrack}) track->assign(1, 0.0);
    globals::attitudeControlModeTimeDataTrack.assign(1, 0);
    globals::attitudeControlSysAModeDataTrack.assign(1, "");
    globals::attitudeControlSysBModeDataTrack.assign(1, "");
    globals::eventTimeDataTrack.assign(1, 0);
    globals::eventDataTrack.assign(1, "");

    EXPECT_EQ(rec::readDataFile(text).lines, 3);
    EXPECT_EQ(globals::altitudeDataTrack, altitude);
    EXPECT_EQ(globals::velocityDataTrack, velocity);
    // One pair per second, the last: no later pair is read as an event.
    EXPECT_EQ(globals::attitudeControlModeTimeDataTrack, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(globals::attitudeControlSysAModeDataTrack, (std::vector<std::string>{"", "ASCS-Rate Damping"}));
    // Entries outside 1 .. N are not in the file.
    EXPECT_EQ(globals::eventDataTrack, (std::vector<std::string>{"", "Sep Capsule", "Jett Tower"}));
    EXPECT_EQ(globals::eventTimeDataTrack, (std::vector<std::int32_t>{0, 2, 2}));
}

TEST_F(DataFileTest, ReaderCases) {
    struct Row {
        const char* text;
        bool enabled;
        int lines;
        // Counts the values read, without the placeholder; the check adds 1 for it.
        std::size_t altitudeValues;
    };
    // None of these texts has a column line, so the channel switches alone decide what a field
    // means: with only altitude on, the field after the time is the altitude.
    const Row rows[] = {
        {"zenora! saved DATA\r\n1,5,\r\n2,6,\r\neof\r\n3,7,\r\n", true, 2, 2},  // any case, CRLF
        {"Zenora! Saved Data\n1,5,\n2,6,", true, 2, 2},                         // no EOF: lines kept
        {"Some Other File\n1,5,\nEOF\n", true, 0, 0},                           // wrong header
        {"Zenora! Saved Data\n1,5,\nEOF\n", false, 0, 0},                       // master switch off
        {"Zenora! Saved Data\n1,abc,\n2\nEOF\n", true, 2, 2},                   // no number, missing field
    };
    for (const Row& row : rows) {
        SetUp();
        globals::enableDataRecording = row.enabled;
        globals::altitudeDataRec = true;
        EXPECT_EQ(rec::readDataFile(row.text).lines, row.lines) << row.text;
        EXPECT_EQ(globals::altitudeDataTrack.size(), row.altitudeValues + 1) << row.text;
    }
    // Looks at the last table row, whose state is still in the globals. Without a column line,
    // both the unreadable "abc" and the absent field of second 2 become 0, so a row always adds a
    // value and index and second stay in step.
    EXPECT_EQ(globals::altitudeDataTrack, (std::vector<double>{0, 0, 0}));
}

TEST_F(DataFileTest, DamagedAndForeignFilesAppendNothing) {
    using Outcome = rec::DataFileRead::Outcome;
    // A column line makes the reader strict: the columns must match the enabled channels, in any
    // letter case, and the end mark must be present. Without a column line neither is demanded, so
    // the last row of the table is read although it has no end mark.
    struct Row {
        const char* text;
        Outcome outcome;
        int lines;
    };
    // Altitude and events on, as in the file's own column line.
    const Row rows[] = {
        {"Zenora! Saved Data\nTime,Altitude,Sequenced Events,\n1,5,Liftoff,\nEOF\n", Outcome::read, 1},
        {"ZENORA! SAVED DATA\ntime,altitude,sequenced events,\n1,5,\nEOF\n", Outcome::read, 1},
        {"Zenora! Saved Data\nTime,Altitude,Velocity,Sequenced Events,\n1,5,6,\nEOF\n", Outcome::otherChannels, 0},
        {"Zenora! Saved Data\nTime,Altitude,\n1,5,\nEOF\n", Outcome::otherChannels, 0},
        {"Zenora Saved Data\n1,5,\nEOF\n", Outcome::notADataFile, 0},
        {"", Outcome::notADataFile, 0},
        {"Zenora! Saved Data\nEOF\n", Outcome::read, 0},
        {"Zenora! Saved Data\nTime,Altitude,Sequenced Events,\n", Outcome::cutShort, 0},  // no EOF
        {"Zenora! Saved Data\nTime,Altitude,Sequenced Events,\n1,5,\n2,6,\nEOF\n", Outcome::pastMission, 2},
        {"Zenora! Saved Data\n\nEOF\n", Outcome::read, 1},  // an empty line is a row of time 0
        {"Zenora! Saved Data\n1,5,Liftoff,BECO,\n", Outcome::read, 1},  // older file: no columns, no EOF
    };
    for (const Row& row : rows) {
        SetUp();
        globals::enableDataRecording = true;
        globals::altitudeDataRec = true;
        globals::eventDataRec = true;
        // The second argument is the number of seconds the mission has recorded. With 1, the text
        // holding rows 1 and 2 is refused as pastMission, yet lines still reports the 2 rows it
        // found.
        const rec::DataFileRead read = rec::readDataFile(row.text, 1);
        EXPECT_EQ(read.outcome, row.outcome) << row.text;
        EXPECT_EQ(read.lines, row.lines) << row.text;
        // A refused file may report rows but must leave the tracks as they were, so the row count
        // is expected in them only for the outcome read.
        const int appended = row.outcome == Outcome::read ? row.lines : 0;
        EXPECT_EQ(globals::altitudeDataTrack.size(), static_cast<std::size_t>(appended) + 1) << row.text;
    }
    // These values come from the last table row: its single second carries two events, so the
    // event log gains two entries with the same time 1 while altitude gains one.
    EXPECT_EQ(globals::eventDataTrack, (std::vector<std::string>{"", "Liftoff", "BECO"}));
    EXPECT_EQ(globals::eventTimeDataTrack, (std::vector<std::int32_t>{0, 1, 1}));
    EXPECT_EQ(globals::altitudeDataTrack, (std::vector<double>{0, 5}));
}

// A data file that cannot be used is told by name and cause, and nothing is read or thrown.
TEST_F(DataFileTest, AFileThatCannotBeUsedIsToldByNameAndCause) {
    testing_support::FakeServices services;
    testing_support::TempFolder folder;
    recordThreeSeconds();
    const auto file = folder / "flight.txt";
    rec::writeDataFile(file);
    const std::string recorded = zenora::readWholeFile(file);
    // Only the placeholder is left, so that a size of 1 after each attempt proves that no altitude
    // was taken over.
    globals::altitudeDataTrack.assign(1, 0.0);
    // The full message has three parts: the file that failed, the cause, and the closing text
    // about the open mission. Rows of the table differ in the cause alone.
    const auto told = [&file](std::string_view cause) {
        return "Zenora! could not restore the mission data from the file " + file.string() + ".\n" +
               std::string(cause) + "\n" + std::string(rec::kMissionStaysOpen);
    };
    struct Row {
        const char* what;
        std::string content;
        bool velocityOff;  // the mission's channels differ from the file's
        bool unreadable;   // there, but not ours to read
        std::string message;
    };
    // The cut text keeps five characters from the line break before row 3, which leaves "3,30" of
    // "3,3000.125": a row that still looks like a number but has lost its remaining fields. The
    // cause then names second 3, and second 1 for the row with too few fields.
    const std::vector<Row> rows = {
        {"other channels", recorded, true, false, told(rec::kOtherChannelsCause)},
        {"empty", "", false, false, told(rec::kEmptyDataFileCause)},
        {"without the header", "1,2,3,\nEOF\n", false, false, told(rec::kNotADataFileCause)},
        {"the header misspelt", "Zenora Saved Data\nEOF\n", false, false, told(rec::kNotADataFileCause)},
        {"no rights to read it", recorded, false, true, told("Permission denied.")},
        // Files that do not match the mission at second 3 (four seconds recorded from second 0).
        {"cut in mid-row", recorded.substr(0, recorded.find("\n3,") + 5), false, false, told(rec::cutShortCause(3))},
        {"a row without its fields", "Zenora! Saved Data\n" + rec::dataFileColumns() + "\n1,2\nEOF\n", false, false,
         told(rec::cutShortCause(1))},
        {"another flight's rows", [&recorded] {
             // Adding 1 keeps the line break, so the header and column line stay whole and the
             // generated rows start on a line of their own.
             std::string text = recorded.substr(0, recorded.find("\n1,") + 1);
             // Each row fits the column line: time, altitude 1, velocity 2, two empty modes and an
             // empty event. Nothing but the number of rows is left to object to, 200000 against
             // the 4 seconds the mission has recorded.
             for (int i = 1; i <= 200000; ++i) text += std::to_string(i) + ",1,2,,,,\n";
             return text + "EOF\n";
         }(), false, false, told(rec::pastMissionCause(200000, 4))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        zenora::writeFileAtomic(file, row.content);
        // Set for each row in both directions, so the first case does not leave velocity off for
        // those after it.
        globals::velocityDataRec = !row.velocityOff;
        services.dialogs.messages.clear();
        // Queues the answer the fake file dialog gives when loadDataFile asks for a file.
        services.dialogs.files.push_back(file);
        {
            // The optional lives in its own block so that the object is destroyed before the next
            // row writes the same file again.
            std::optional<testing_support::UnreadableFile> unreadable;
            if (row.unreadable) {
                unreadable.emplace(folder, file);
                if (!unreadable->active()) GTEST_SKIP() << "no way to be refused here";
            }
            EXPECT_NO_THROW(EXPECT_FALSE(rec::loadDataFile()));
        }
        // Stops here on a wrong count, because the next two checks index the first message.
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
        EXPECT_EQ(services.dialogs.messages[0].text, row.message);
        EXPECT_EQ(globals::altitudeDataTrack.size(), 1u);
    }
}

// A second without a sample (a mission reopened without its data) is an empty field, and an
// empty field of this version's file reads back as a second without a sample.
TEST_F(DataFileTest, SecondsWithoutASampleGoThroughTheFileAsEmptyFields) {
    recordThreeSeconds();
    globals::altitudeDataTrack[2] = std::numeric_limits<double>::quiet_NaN();
    const std::string text = rec::formatDataFile();
    EXPECT_NE(text.find("\n2,,7250,"), std::string::npos) << text;
    globals::altitudeDataTrack.assign(1, 0.0);
    globals::velocityDataTrack.assign(1, 0.0);
    ASSERT_EQ(rec::readDataFile(text).lines, 3);
    ASSERT_EQ(globals::altitudeDataTrack.size(), 4u);
    EXPECT_EQ(globals::altitudeDataTrack[1], 1000.5);
    // NaN is not equal to itself, so comparing whole tracks would fail even after a correct round
    // trip; the entries are checked one by one.
    EXPECT_TRUE(std::isnan(globals::altitudeDataTrack[2]));
    EXPECT_EQ(globals::altitudeDataTrack[3], 3000.125);
}

// The seconds a flight has recorded at its mission second, and the tracks filled up to them.
TEST_F(DataFileTest, TracksAreFilledUpToTheMissionsOwnSecond) {
    // From a start at 0, seconds 0 to 28 make 29. From a start at 360 the start itself is not
    // counted, so 361 to 400 make 40.
    struct Row {
        std::int32_t start, now, recorded;
    };
    // On the pad (the clock starts before 0 and the count is kept from 0), and in orbit (from
    // the second after the start).
    for (const Row& row : {Row{0, 28, 29}, Row{0, -5, 0}, Row{360, 400, 40}, Row{360, 360, 0}}) {
        SetUp();
        globals::currStartTime = row.start;
        globals::currTime = row.now;
        EXPECT_EQ(rec::recordedSeconds(), row.recorded) << row.start << " " << row.now;
        globals::enableDataRecording = true;
        globals::altitudeDataRec = true;
        globals::astroBloodPressureDataRec = true;
        globals::altitudeDataTrack = {0, 1, 2};
        rec::alignTracksToMissionTime();
        // Filling only lengthens a track: with 29 seconds the three entries grow to 30, but with 0
        // seconds they stay at 3 and are not cut to 1.
        ASSERT_EQ(globals::altitudeDataTrack.size(), std::max<std::size_t>(3, row.recorded + 1));
        // One switch governs two tracks here, systolic and diastolic, and both must be filled to
        // the same length.
        EXPECT_EQ(globals::astroBloodPressureSysDataTrack.size(), static_cast<std::size_t>(row.recorded) + 1);
        EXPECT_EQ(globals::astroBloodPressureDiaDataTrack.size(), static_cast<std::size_t>(row.recorded) + 1);
        // With 2 seconds or fewer nothing is added, and the last entry would be the sample 2
        // rather than a filler.
        if (row.recorded > 2) {
            EXPECT_TRUE(std::isnan(globals::altitudeDataTrack.back()));
        }
        EXPECT_EQ(globals::velocityDataTrack.size(), 1u) << "a channel that does not record is left alone";
    }
}

TEST_F(DataFileTest, SaveWritesTheFileWholeUnderTheProposedName) {
    // The arguments are year, month, day, but the name puts the month first: 2026, 12, 31 gives
    // 12-31-2026.
    EXPECT_EQ(rec::defaultDataFileName("Test", 2026, 5, 5), "TestData 5-5-2026");
    EXPECT_EQ(rec::defaultDataFileName("", 2026, 12, 31), "Data 12-31-2026");

    testing_support::FakeServices services;
    testing_support::TempFolder folder;
    // Has to come before recordThreeSeconds, which turns the master switch on. The second call
    // fails for another reason: no file is queued, which the fake dialog treats as a cancel.
    EXPECT_FALSE(rec::saveData()) << "master switch off";
    recordThreeSeconds();
    EXPECT_FALSE(rec::saveData()) << "cancelled";
    services.dialogs.files.push_back(folder / "flight.txt");
    EXPECT_TRUE(rec::saveData());
    EXPECT_EQ(zenora::readWholeFile(folder / "flight.txt"), rec::formatDataFile());
}

}  // namespace
