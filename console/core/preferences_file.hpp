#pragma once

// The console's preferences file "Zenora! MCC Preferences" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config): seventeen values in three sections.
//   simulatorPreferences:  enableMetric, sndVol
//   consolePreferences:    the ten console flags, flight surgeon first
//   networkingPreferences: clientName, enableTimeStamp, enableAutoId, hostPort, hostAddress
// Values are read one by one and checked: one that is missing, is not of its kind or lies
// outside its range (volume 0..255, port 0 for none or 1..65535) keeps its value (at start-up
// the default) and is named in the file's message; every other value is read. Names match
// without regard to letter case. The file is written whole
// (a crash never leaves half a file); texts keep apostrophes and quotes.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace mcc {

inline constexpr std::string_view kPreferencesFileName = "Zenora! MCC Preferences";

enum class PreferencesRead {
    Complete,
    SyntaxError,  // not well-formed: nothing read
    Damaged,      // values missing, malformed or out of range: each keeps its value, the others were read
};

// The document of the current values.
std::string preferencesDocument();
// Reads a document into the globals. Shows nothing; `failure`, when given, receives what went
// wrong: the parser's syntax error, or a zenora::xml::BadValuesException naming each value
// left by element, attribute and value.
PreferencesRead readPreferences(std::string_view text, std::exception_ptr* failure = nullptr);

// The file (which need not exist); empty when there is no configuration folder.
std::filesystem::path preferencesFile();

// Reads the file into the globals. A damaged file is kept beside as "<name>.damaged" and
// rewritten from the values now in force, its good values among them, and only then told, in
// one message headed by what it is (zenora::xml::badValuesHead, with "XML2 Syntax Error in
// Zenora! MCC Preferences file: <file>." for a syntax error) that names the cause (each value
// left, or the syntax error) and the copy kept. A file that cannot be read is told
// by its name and the cause and left as it is; the defaults serve, and the next save reads it
// again first.
void loadPreferenceFile(const std::filesystem::path& file);
// Writes the file. One that the last read left as it is is read again first: when it reads
// whole as sound preferences by now (its rights given back), each value this session has not
// changed since that read takes the file's value, in force from then on and written back,
// without a word; one still unreadable or damaged is moved aside ("<name>.damaged", numbered
// after the first) and a caution message says where. One that is there but cannot be read is never written over
// (zenora::UserFileGuard::beforeSave). A failure is reported
// ("Zenora! MCC could not save its preferences.") and answers false.
bool savePreferenceFile(const std::filesystem::path& file);

// Start-up: the file read (or written from the defaults when missing), then the program's
// output volume noted in sndVolSave and set to sndVol.
void initPreferences();

}  // namespace mcc
