#pragma once

// The recorded-data text file: the recorder's tracks as comma-separated text, one line per
// recorded second, between the header "Zenora! Saved Data" and the line "EOF". Which columns a
// line holds follows from the channel flags, so a file reads back right only under the flags
// it was written with.
//
// Lines end with '\n'; the reader also takes "\r\n" and a lone '\r'. Numbers are written in
// the shortest form that reads back exactly, with "." as the decimal mark.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace dataRecordingMethods {

inline constexpr std::string_view kDataFileHeader = "Zenora! Saved Data";
inline constexpr std::string_view kDataFileEnd = "EOF";

// The whole file for the tracks and flags as they stand, with N = currTime - currStartTime
// lines. A track shorter than N (a reopened mission whose data was not restored) gives empty
// fields for the values it lacks.
std::string formatDataFile();

// Reads a file's text into the tracks, under the flags as they stand now. Does nothing while
// the master switch is off or when the first line is not the header (any letter case).
// Reading stops at the "EOF" line or at the end of the text; lines read before a missing
// "EOF" are kept. A numeric field that holds no number reads as 0. Returns the number of
// data lines read.
std::int32_t readDataFile(std::string_view text);

// The name the save dialog proposes: missionName + "Data " + month-day-year of the date given,
// without leading zeros ("TestData 5-5-2026").
std::string defaultDataFileName(std::string_view missionName, int year, int month, int day);

// File > Save Mission Data: with the master switch on, asks for a file (the dialog service)
// with the proposed name for today and writes the file whole. False when the switch is off or
// the dialog was cancelled. A file that cannot be written throws zenora::FileException.
bool saveData();

// The reader behind File > Open's "restore the mission data": with the master switch on, asks
// for a text file and reads it into the tracks. False when nothing was read.
bool loadDataFile();

// Writes formatDataFile() to `file` (written whole, then renamed into place).
void writeDataFile(const std::filesystem::path& file);

}  // namespace dataRecordingMethods
