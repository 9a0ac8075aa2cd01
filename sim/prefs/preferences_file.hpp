#pragma once

// The preferences file "Zenora! AoV Preferences" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config): an XML document with one element per group of settings
// and every value in an attribute.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "sim/prefs/preferences.hpp"

namespace prefs {

inline constexpr std::string_view preferencesFileName = "Zenora! AoV Preferences";

enum class ReadResult {
    Complete,     // every value read
    SyntaxError,  // not well-formed XML: nothing read
    Damaged,      // a missing or malformed item: the values before it were read
};

// The whole document text, carriage-return line breaks, 62 lines.
std::string preferencesDocument(const PreferenceValues& values);

// Reads the document into `values`, group by group in the order the writer writes them. At the
// first missing or malformed item the reading stops: the values read before it are kept in
// `values` and the rest are left as they were. Values are not range-checked here; whoever
// applies a value (volume, port, ...) bounds it. Shows nothing; `failure`, when given, receives
// what went wrong (the parser's syntax error, the missing or malformed item).
ReadResult readPreferences(std::string_view text, PreferenceValues& values, std::exception_ptr* failure = nullptr);

// Reads the text into every owner of a preference (the values read before a failure are
// applied, the rest keep theirs) and says how it went. Shows nothing; never throws.
struct LoadOutcome {
    ReadResult result = ReadResult::Complete;
    std::exception_ptr failure;  // set unless complete
};
LoadOutcome loadPreferenceText(std::string_view text);

// The start-up step of the preferences, run at program start and at every reset: sets the
// defaults (setPreferenceDefaults: globals, then each owner's, such as the key table), reads
// the preferences file into every owner (a missing file is written from the defaults; a damaged
// one is told in one message naming the file, the cause and the copy kept beside, and replaced
// by the values now in force; one that cannot be read is told and left as it is, the defaults
// serve, and the next save reads it again first: see savePreferenceFile), keeps the program's current output
// volume in globals::sndVolSave and applies globals::sndVol (bounded to 0..255).
void initPreferences();

}  // namespace prefs

namespace globals {

// The preferences file (which need not exist yet). Throws zenora::NilObjectException when
// neither XDG_CONFIG_HOME nor HOME names a folder.
std::filesystem::path GetPreferencesFolder();

// Reads the file's text into globals and the other owners. A failure shows its message
// ("XML2 Syntax Error in Preferences file." or "An unknown XML2 Error in Preferences file.")
// and returns false; the values read before it stay. Never throws.
bool loadPreferenceFile(std::string_view text);

// Writes every stored preference to `file`, replacing it whole (never a half-written file). A
// file that the last read left as it is is read again first: when it reads whole as sound
// preferences by now (its rights given back), each value this session has not changed since
// that read takes the file's value, in force from then on and written back, without a word
// (prefs::keepSessionChanges); one still unreadable or damaged is moved aside ("<name>.damaged", numbered after the first) and a
// caution message says where. One that is there but cannot be read is not written over
// (zenora::UserFileGuard::beforeSave). A failure shows its message with the stop
// icon and returns false; the program goes on with the values it has. Never throws.
bool savePreferenceFile(const std::filesystem::path& file);

}  // namespace globals
