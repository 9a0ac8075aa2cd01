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
    Damaged,      // items missing, malformed or out of range: each keeps its value, the others were read
};

// The whole document text, carriage-return line breaks, 62 lines.
std::string preferencesDocument(const PreferenceValues& values);

// Reads the document into `values`, group by group in the order the writer writes them. Each
// value is read on its own (zenora::xml::ValueReader): one that is missing, is not of its kind
// or lies outside its range or list (volume 0..255, port 1..65535, dead zone 0.01..0.25, the
// difficulty, Earth detail, device and cloud-cover words as the program writes them) is left in
// `values` as it was, and every other value is read. Shows nothing; `failure`, when given,
// receives what went wrong: the parser's syntax error, or a zenora::xml::BadValuesException
// naming each value left by element, attribute and value.
ReadResult readPreferences(std::string_view text, PreferenceValues& values, std::exception_ptr* failure = nullptr);

// Reads the text into every owner of a preference (every value read is applied, those left
// keep theirs) and says how it went. Shows nothing; never throws.
struct LoadOutcome {
    ReadResult result = ReadResult::Complete;
    std::exception_ptr failure;  // set unless complete
};
LoadOutcome loadPreferenceText(std::string_view text);

// The start-up step of the preferences, run at program start and at every reset: sets the
// defaults (setPreferenceDefaults: globals, then each owner's, such as the key table), reads
// the preferences file into every owner (a missing file is written from the defaults; a damaged
// one is kept beside and replaced by the values now in force, the file's good values among
// them, and only then told, in one message headed by what it is (zenora::xml::badValuesHead,
// with "XML2 Syntax Error in Preferences file: <file>." for a syntax error) that names each
// value left at its default (or the syntax error) and the copy kept; one that cannot be read is told and left as it is, the defaults
// serve, and the next save reads it again first: see savePreferenceFile), keeps the program's current output
// volume in globals::sndVolSave and applies globals::sndVol (bounded to 0..255).
void initPreferences();

}  // namespace prefs

namespace globals {

// The preferences file (which need not exist yet). Throws zenora::NilObjectException when
// neither XDG_CONFIG_HOME nor HOME names a folder.
std::filesystem::path GetPreferencesFolder();

// Reads the file's text into globals and the other owners. A failure shows its message
// ("XML2 Syntax Error in Preferences file." or "Some values in the preferences cannot be read."
// with each value left) and returns false; every value read stays. Never throws.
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
