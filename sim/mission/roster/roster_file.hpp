#pragma once

// The roster file "roster.xml" in the data folder's xml folder: one `astronaut` element per
// astronaut, every field an attribute, inside the root element `roster`.

#include <filesystem>
#include <string>
#include <string_view>

namespace roster {

inline constexpr std::string_view rosterFileName = "roster.xml";

// Where the roster file is read from and written to: the data folder's "xml/roster.xml"
// (found whatever its letter case).
std::filesystem::path rosterFilePath();

enum class ReadResult {
    Complete,
    MissingFile,   // the file does not exist
    XmlError,      // not well-formed XML
    MissingItem,   // no roster element, an attribute missing, an empty file, unreadable file
    OutOfBounds,
    OutOfMemory,
    Other,
};

// Replaces the in-memory roster by the one in `text`. On any failure the roster is left empty
// (count and lists agree). Leaves globals::selectedNumAstro as it is. Shows nothing.
ReadResult readRoster(std::string_view text);

// The whole file text of the in-memory roster, carriage-return line breaks.
std::string rosterDocument();

}  // namespace roster

namespace globals {

// Reads the roster file into the roster. A failure is shown with the stop icon in the message
// of its kind (a file that is there but cannot be read: its name and the cause), and the roster
// stays empty until a good file is read or an astronaut added (a mission cannot start
// meanwhile). A file that is there but did not load is moved aside at once by
// zenora::keepDamagedCopy ("roster.xml.damaged", numbered after the first), so that no later
// save writes over it; the message says where it is kept. Returns false after a failure.
bool loadAstroRoster(const std::filesystem::path& file = roster::rosterFilePath());

}  // namespace globals

namespace reportMethods {

// Writes the whole in-memory roster to the roster file, replacing it whole (the old file stays
// intact when anything fails). Throws the failure to its caller (zenora::FileException when the
// file cannot be written, zenora::OutOfBoundsException when the roster lists disagree).
void saveRoster(const std::filesystem::path& file = roster::rosterFilePath());

}  // namespace reportMethods
