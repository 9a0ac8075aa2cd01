#pragma once

// The mission report file: the report built in memory, written into the folder
// "Zenora! Reports" with the pictures it shows, the flown astronaut's roster entry credited
// once the report is written, and the report opened in the browser on request.

#include <filesystem>
#include <string>
#include <string_view>

namespace reportMethods {

inline constexpr std::string_view kReportsFolderName = "Zenora! Reports";

// What the user is told when the written report cannot be shown (the detail names the file), as
// Help tells it of its own pages.
inline constexpr std::string_view kReportNotOpenedMessage =
    "The mission report could not be opened.\nA web browser is needed to read it.";

// The user's documents folder, for reports when the program's folder cannot be written;
// installed by the application. Unset: "Documents" in the home folder.
inline std::filesystem::path (*documentsFolder)() = nullptr;

// "Zenora! Reports" beside the program when that can be written, else in the user's documents.
std::filesystem::path reportsFolder();

// The name the report window proposes: "Zenora! Report " + the short date with every "/" made
// a "-" + ".htm". When `folder` already holds a file of that name (an earlier report of the
// day), the first free name with " (2)", " (3)", ... before ".htm".
std::string proposedReportName(std::string_view shortDate, const std::filesystem::path& folder = {});

// The name a report is written under: `typed` as it is when it ends in ".htm" or ".html" (in
// any letter case), else with ".htm" added, so a browser knows the file. Empty stays empty, and
// a blank name (isBlankName) is empty.
std::string withReportExtension(std::string_view typed);
// True for a name with nothing but blanks (spaces, tabs) in it, the empty name too, before the
// report's extension when it ends in one ("   .htm"): no name.
bool isBlankName(std::string_view typed);

// Builds the report and writes it as `fileName` (a bare file name) into the reports folder.
// Restores the folder's "images" and every "report_" picture of the data folder's images that
// is missing there or differs (each written whole); refuses a read-only file of that name (the
// message names it) and asks before replacing another report of the same name; credits the roster after the file is written; opens the report in the browser when
// asked (when none takes it the user is told, kReportNotOpenedMessage). Every failure is shown
// to the user in a message beginning "createMissionReport: "; nothing is thrown. True when the
// file was written: a roster that could not be credited then is told apart, in a caution that
// says the report is written. A roster file that cannot be written (a read-only folder, another
// copy saving) leaves the flight credited on the roster in memory, held until a later save or
// the quit writes it (roster::holdFlightCredit), and the caution says so.
bool createMissionReport(const std::string& fileName, bool openInBrowser);

}  // namespace reportMethods
