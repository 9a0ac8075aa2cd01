#pragma once

// The family of failure messages, the one table every reporter takes its texts from: what the
// last-chance handler shows for an exception that no routine caught, and the prefixed form the
// data-file routines show for their own failures, with what each routine does afterwards
// (quit or go on). The loaders, the application and the tests all read this table.
//
// Also the program's quit request: a routine whose failure ends the program calls
// requestQuit() after its message; the application installs what quitting means.

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zenora {

// The kinds the messages tell apart, in the order they are tested.
enum class ErrorKind {
    XmlParse,              // XML2ParsingException and every other XML syntax failure
    OutOfBounds,           // an index outside its table (std::out_of_range too)
    OutOfMemory,           // std::bad_alloc
    NilObject,             // use of an absent object (empty optional, function or weak pointer)
    StackOverflow,
    UnsupportedFormat,
    TypeMismatch,          // a value of the wrong type (std::bad_cast, std::bad_variant_access)
    ThreadAlreadyRunning,
    Other,
};

// The kind of a caught exception; a null pointer and anything unknown give Other.
ErrorKind errorKindOf(std::exception_ptr failure) noexcept;

// What the last-chance handler writes and shows for one kind.
struct FailureMessage {
    std::string traceLine;           // "Unhandled NilObjectException"
    std::vector<std::string> lines;  // the message box's lines, in order

    // The lines joined by '\n', as a message box takes them.
    std::string text() const;
};

// The last-chance handler's message for a kind. An XML failure here names no file.
FailureMessage unhandledFailureMessage(ErrorKind kind);

// The prefixed form of a data-file routine ("loadWeather: ..."). The routines differ only in
// the first line of the XML and the unknown kinds and in what they do afterwards.
struct RoutineFailureForm {
    std::string_view prefix;      // the routine's name, a colon and a blank
    std::string_view xmlLine;     // first line after the prefix for an XML failure
    bool xmlLineNamesFile;        // the file name and a full stop follow xmlLine
    std::string_view otherLine;   // first line after the prefix for any other kind
    bool quits;                   // the program quits after the message
    bool knowsStackOverflow;      // false: a stack overflow takes the unknown kind's message
};

// The routines' forms, by prefix ("initCountdownEvents: "); nullopt for an unknown prefix.
std::optional<RoutineFailureForm> routineFailureForm(std::string_view prefix);
const std::vector<RoutineFailureForm>& routineFailureForms();

// The lines a routine shows for a failure of `kind` while reading `fileName`. Kinds the form
// has no row for (unsupported format, type mismatch, thread already running) take the unknown
// kind's lines.
std::vector<std::string> routineFailureLines(const RoutineFailureForm& form, ErrorKind kind,
                                             std::string_view fileName);

// Whether the program quits after a failure of the routine named `routine` ("loadWeather",
// with or without its ": "). A routine of ours the table does not list takes the models' form
// (an XML failure names the file, the unknown kind is an XML error, the program quits).
bool routineQuits(std::string_view routine);

// A failure a data-file routine caught, already in that routine's message lines. quits():
// the program cannot run on after it (shown, then requestQuit()).
class RoutineFailure : public std::runtime_error {
public:
    RoutineFailure(std::vector<std::string> lines, bool quits);
    const std::vector<std::string>& lines() const noexcept { return lines_; }
    bool quits() const noexcept { return quits_; }
    // The lines joined by '\n'.
    std::string text() const;

private:
    std::vector<std::string> lines_;
    bool quits_;
};

// The failure `routine` reports for the exception `failure` caught while reading `fileName`:
// its lines from the table (a file that is not there counts as a missing item; one that could
// not be read for another cause is told by fileFailureLines, followed by "Simulation will not
// run." when the routine quits), and whether it quits. A RoutineFailure passes through unchanged.
RoutineFailure routineFailure(std::string_view routine, std::exception_ptr failure, std::string_view fileName);

// The lines of a required data file that is not there: "Could not open file: " + name + ".",
// "Simulation will not run.", "Please re-install Zenora!"; `prefix` ("loadWeather: ") begins
// the first line when the routine names itself.
std::vector<std::string> missingFileLines(std::string_view fileName, std::string_view prefix = {});

// The lines that tell a file that could not be read, written or moved for a cause other than
// its absence: `prefix` + "Zenora! could not write the file " + the file with its folder + ".",
// then the system's cause ("No space left on device.", "Permission denied.", "Read-only file
// system."). A file written into a folder that is not there is told by that folder: "The
// folder <folder> does not exist."; one whose path runs through a file (ENOTDIR) by that file:
// "The path holds a file where a folder should be: <file>." nullopt for any other failure, and for a file to be read
// that is only missing (those keep the missing-item wording).
std::optional<std::vector<std::string>> fileFailureLines(std::exception_ptr failure, std::string_view prefix = {});

// The program's quit request: what a failure that ends the program calls after its message.
// None is installed by default (tests); the application installs one that leaves the event
// loop once the message has been shown.
void setQuitRequest(std::function<void()> request);
void requestQuit();

}  // namespace zenora
