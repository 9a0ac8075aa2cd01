#pragma once

// The recorded-data text file: the recorder's tracks as comma-separated text, one line per
// recorded second, between the header "Zenora! Saved Data" and the line "EOF". Which columns a
// line holds follows from the channel flags. The line after the header names the columns
// ("Time,Altitude,...,System A Mode,System B Mode,Sequenced Events,"), so that the reader can
// refuse a file written under other flags instead of misreading it; a file without that line
// (written by earlier versions) is read under the flags as they stand.
//
// A second with several attitude-mode records holds the last of them: one mode pair per line.
//
// Lines end with '\n'; the reader also takes "\r\n" and a lone '\r'. Numbers are written in
// the shortest form that reads back exactly, with "." as the decimal mark.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace dataRecordingMethods {

inline constexpr std::string_view kDataFileHeader = "Zenora! Saved Data";
inline constexpr std::string_view kDataFileEnd = "EOF";

// The column line for the flags as they stand, with its trailing comma.
std::string dataFileColumns();

// The whole file for the tracks and flags as they stand, with N = currTime - currStartTime
// data lines after the column line. A track shorter than N, or a second without a sample (NaN,
// a reopened mission whose data was not restored), gives an empty field.
std::string formatDataFile();

// What a read did.
struct DataFileRead {
    enum class Outcome {
        read,            // the data lines were appended (possibly none)
        notRecording,    // master switch off: nothing read
        notADataFile,    // the first line is not the header: nothing read
        otherChannels,   // the column line names other channels than the flags: nothing read
        cutShort,        // a file with its column line ends before "EOF", or a row lacks fields: nothing read
        pastMission,     // more rows than the mission has seconds recorded: nothing read
    };
    Outcome outcome = Outcome::read;
    std::int32_t lines = 0;  // data lines appended; for cutShort the row that is cut, for pastMission the rows
};

// What the message about a data file that cannot be used says after the file's name: the cause,
// then that the mission stays open.
inline constexpr std::string_view kOtherChannelsCause =
    "This data file was recorded with other data channels than this mission's.";
inline constexpr std::string_view kEmptyDataFileCause = "The file is empty.";
inline constexpr std::string_view kNotADataFileCause =
    "The file is not a Zenora! data file: its first line is not \"Zenora! Saved Data\".";
inline constexpr std::string_view kMissionStaysOpen =
    "The mission stays open, without the data recorded before it was saved.";
// The causes of a file that does not match the mission: "The file is cut short in the row for
// Time N." and "The file holds N seconds of data, more than the M this mission has recorded: it
// is the data of another flight."
std::string cutShortCause(std::int32_t row);
std::string pastMissionCause(std::int32_t rows, std::int32_t recorded);

// Reads a file's text into the tracks, under the flags as they stand now. Does nothing while
// the master switch is off, when the first line is not the header (any letter case), when the
// column line names other columns than the flags give, or when it holds more than `rowLimit`
// rows. A file with the column line (written by this version) must end with "EOF" and give
// every row all its fields, or nothing is read (cutShort); an empty numeric field there is a
// second without a sample (NaN). A file without it is read as earlier versions wrote it:
// reading stops at "EOF" or at the end of the text, and a field that holds no number reads as 0.
DataFileRead readDataFile(std::string_view text,
                          std::int32_t rowLimit = std::numeric_limits<std::int32_t>::max());

// The name the save dialog proposes: missionName + "Data " + month-day-year of the date given,
// without leading zeros ("TestData 5-5-2026").
std::string defaultDataFileName(std::string_view missionName, int year, int month, int day);

// File > Save Mission Data: with the master switch on, asks for a file (the dialog service)
// with the proposed name for today and writes the file whole; a read-only file chosen is told
// and the dialog comes back for another name. False when the switch is off or
// the dialog was cancelled. A file that cannot be written throws zenora::FileException.
bool saveData();

// The reader behind File > Open's "restore the mission data": with the master switch on, asks
// for a text file and reads it into the tracks. A file that cannot be used (one that cannot be
// read, an empty one, one without the header, one of other channels) is told in one stop
// message that names the file and the cause and says that the mission stays open; nothing is
// read and nothing is thrown. A file cut short, or one with more rows than the mission has
// recorded seconds (recordedSeconds()), is told the same way. False when nothing was read.
bool loadDataFile();

// Writes formatDataFile() to `file` (written whole, then renamed into place).
void writeDataFile(const std::filesystem::path& file);

}  // namespace dataRecordingMethods
