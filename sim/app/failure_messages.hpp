#pragma once

// The family of failure messages: what the last-chance handler shows for an exception that no
// routine caught, and the prefixed form that the data-file readers show for their own
// failures. Texts only; the Qt application (ZenoraApplication) and the loop tick show them.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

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

// The prefixed form of a data-file reader ("loadWeather: ..."). The readers differ only in
// the first line of the XML and the unknown kinds and in what they do afterwards.
struct RoutineFailureForm {
    std::string_view prefix;      // the routine's name, a colon and a blank
    std::string_view xmlLine;     // first line after the prefix for an XML failure
    bool xmlLineNamesFile;        // the file name and a full stop follow xmlLine
    std::string_view otherLine;   // first line after the prefix for any other kind
    bool quits;                   // the program quits after the message
    bool knowsStackOverflow;      // false: a stack overflow takes the unknown kind's message
};

// The readers' forms, by prefix ("initCountdownEvents: "); nullopt for an unknown prefix.
std::optional<RoutineFailureForm> routineFailureForm(std::string_view prefix);
const std::vector<RoutineFailureForm>& routineFailureForms();

// The lines a reader shows for a failure of `kind` while reading `fileName`. Kinds the form
// has no row for (unsupported format, type mismatch, thread already running) take the unknown
// kind's lines.
std::vector<std::string> routineFailureLines(const RoutineFailureForm& form, ErrorKind kind,
                                             std::string_view fileName);

// The last-chance handler. Writes the kind's trace line at level 0 (when the trace log is
// on), then hands the message to `show`, unless a message of the same kind was already shown
// in this run: a failure that repeats (a broken paint event, a tick that throws every 2 ms)
// is told once, and its later occurrences go only to the trace log. Never throws; always true
// (handled), so the program keeps running in whatever state the failed handler left.
using FailureSink = std::function<void(const FailureMessage& message)>;
bool Event_UnhandledException(std::exception_ptr failure, const FailureSink& show);

// The same for an exception caught at the top of the loop tick, where nothing may be shown:
// writes the trace line and returns the message to queue for after the tick (the loop's
// message queue shows it as a stop box), or nullopt when this kind was already told.
std::optional<FailureMessage> takeUnhandledFailure(std::exception_ptr failure);

// Forgets which kinds were shown, so each may be told once more (a mission reset, tests).
void forgetShownFailures();

}  // namespace app
