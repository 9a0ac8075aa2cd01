/*
 * Turns a caught exception into the lines a user reads. An exception is first sorted into an
 * ErrorKind; unhandledFailureMessage words that kind for the last-chance handler, while
 * routineFailure words it for a named routine, using that routine's row in the table. Failures of
 * file access take a path of their own through fileFailureLines, which names the file or folder
 * concerned and the system's cause, and is tried before the table. The one piece of changeable
 * state is the installed quit request; a RoutineFailure merely carries the quits flag, and acting
 * on it is left to whoever catches it.
 */
#include "platform/base/failure_messages.hpp"

#include <any>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <typeinfo>
#include <utility>
#include <variant>

#include "platform/base/failures.hpp"
#include "platform/base/support_site.hpp"

namespace zenora {

namespace {

constexpr std::string_view kReinstall = "Please re-install Zenora!.";
constexpr std::string_view kReinstallBesideProgram =
    "Please re-install Zenora!, making sure the Zenora! Data folder is in the same folder as Zenora!.";
constexpr std::string_view kWillNotRun = "Simulation will not run.";
// Differs from kReinstall by the missing full stop. The XML and missing-file messages end with
// this form, so merging the two constants would change shown text.
constexpr std::string_view kReinstallNoStop = "Please re-install Zenora!";
constexpr std::string_view kOutOfMemoryAdvice =
    "Try restarting your computer, check that Zenora! has enough memory and running only Zenora!.";

std::string supportLine() {
    return "If this continues, please go to support page on the web site: " + std::string(supportWebSite) +
           ".";
}

std::string joined(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

// A static inside the function is built on first use, so a request can be installed or asked for
// even while other static objects are still being initialised.
std::function<void()>& quitRequest() {
    static std::function<void()> request;
    return request;
}

}  // namespace

// Works in two passes: classifyFailure settles the kinds it knows, and what it leaves as File or
// Other is rethrown here to test for standard library types.
ErrorKind errorKindOf(std::exception_ptr failure) noexcept {
    if (!failure) return ErrorKind::Other;
    switch (classifyFailure(failure)) {
    case FailureKind::XmlSyntax:
        return ErrorKind::XmlParse;
    case FailureKind::OutOfBounds:
        return ErrorKind::OutOfBounds;
    case FailureKind::OutOfMemory:
        return ErrorKind::OutOfMemory;
    case FailureKind::NilObject:
        return ErrorKind::NilObject;
    case FailureKind::StackOverflow:
        return ErrorKind::StackOverflow;
    // ErrorKind has no value for a file failure, so one that reaches this function ends as Other.
    // routineFailure therefore tests for File before it calls here.
    case FailureKind::File:
    case FailureKind::Other:
        break;
    }
    // The standard library's own forms of an absent object and a wrong type.
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_optional_access&) {
        return ErrorKind::NilObject;
    } catch (const std::bad_function_call&) {
        return ErrorKind::NilObject;
    } catch (const std::bad_weak_ptr&) {
        return ErrorKind::NilObject;
    } catch (const std::bad_cast&) {  // bad_any_cast too
        return ErrorKind::TypeMismatch;
    } catch (const std::bad_variant_access&) {
        return ErrorKind::TypeMismatch;
    } catch (...) {
    }
    return ErrorKind::Other;
}

// Puts the separator before each line but the first, so there is no trailing newline: "a" and "b"
// give "a\nb", and an empty list gives an empty string.
std::string FailureMessage::text() const {
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) s += '\n';
        s += lines[i];
    }
    return s;
}

FailureMessage unhandledFailureMessage(ErrorKind kind) {
    const std::string besideProgram(kReinstallBesideProgram);
    switch (kind) {
    case ErrorKind::XmlParse:
        return {"Unhandled XML2ParsingException",
                {"Zenora! found an XML error in a file.", std::string(kWillNotRun), std::string(kReinstallNoStop)}};
    case ErrorKind::OutOfBounds:
        return {"Unhandled OutOfBoundsException", {"Zenora! has accessed non-existant data storage.", besideProgram}};
    case ErrorKind::OutOfMemory:
        return {"Unhandled OutOfMemoryException", {"Zenora! has run out of memory.", std::string(kOutOfMemoryAdvice)}};
    case ErrorKind::NilObject:
        return {"Unhandled NilObjectException", {"NilObjectException", besideProgram}};
    case ErrorKind::StackOverflow:
        return {"Unhandled StackOverflowException", {"StackOverflowException", besideProgram}};
    case ErrorKind::UnsupportedFormat:
        return {"Unhandled UnsupportedFormatException", {"UnsupportedFormatException", besideProgram}};
    case ErrorKind::TypeMismatch:
        return {"Unhandled TypeMismatchException", {"TypeMismatchException", besideProgram}};
    case ErrorKind::ThreadAlreadyRunning:
        return {"Unhandled ThreadAlreadyRunningException", {"ThreadAlreadyRunningException", besideProgram}};
    case ErrorKind::Other:
        // Leaves the switch for the return below it, which also serves a value outside the
        // enumeration.
        break;
    }
    return {"Unhandled Unknown Exception",
            {"Zenora! has encountered an unknown error.", std::string(kReinstall), supportLine()}};
}

// Built once and kept until the program ends. The rows hold views of string literals, so a copied
// row stays valid by itself.
const std::vector<RoutineFailureForm>& routineFailureForms() {
    static const std::vector<RoutineFailureForm> forms = {
        {"loadPanelPosition: ", "Zenora! found an XML2 error in a file: ", true, "An unknown XML2 Error occurred.", true,
         true},
        {"initCountdownEvents: ", "Zenora! found an XML2 error in a file: ", true, "An unknown XML2 Error occurred.",
         true, true},
        {"loadAstronautRoster: ", "Zenora! found an XML error in a file: ", true, "An unknown Error occurred.", true,
         true},
        {"loadWeather: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true, true},
        {"loadParticleSystem: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true,
         true},
        {"load3dScene: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true, true},
        {"selectCameraPOIObject: ", "Zenora! found an XML error in a file. ", false, "An unknown Error occurred.", true,
         true},
        {"load3dObject: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true, true},
        {"loadMultiple3dObject: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.",
         true, true},
        {"initExperiments: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true,
         true},
        {"loadNetworkFile: ", "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true,
         true},
        {"currStationID: ", "Zenora! found an XML2 error in a file.", false, "Zenora! has encountered an unknown error.",
         false, true},
        {"loadRecoveryZones: ", "Zenora! found an XML2 error in a file: ", true, "An unknown XML2 Error occurred.", true,
         true},
        {"createMissionReport: ", "Zenora! found an XML2 error in a file: ", true, "An unknown XML2 Error occurred.",
         false, true},
        {"savePreferenceFile: ", "Zenora! found an XML error in a file: ", true, "An unknown Error occurred.", true,
         true},
        {"End Mission: ", "Zenora! found an XML2 error in a file.", false, "Zenora! has encountered an unknown error.",
         false, false},
    };
    return forms;
}

// Compares the whole prefix with its colon and blank: "loadWeather: " finds its row, "loadWeather"
// does not. Callers with a bare routine name go through prefixOf first.
std::optional<RoutineFailureForm> routineFailureForm(std::string_view prefix) {
    for (const RoutineFailureForm& form : routineFailureForms()) {
        if (form.prefix == prefix) return form;
    }
    return std::nullopt;
}

// The kinds that return inside the switch have fixed wording after the prefix; those that break
// out share the last return, which takes its first line from the form and adds the support line.
std::vector<std::string> routineFailureLines(const RoutineFailureForm& form, ErrorKind kind,
                                             std::string_view fileName) {
    const std::string_view p = form.prefix;
    switch (kind) {
    case ErrorKind::XmlParse: {
        std::string first = joined(p, form.xmlLine);
        // For "loadWeather: " and the file weather.xml the line becomes "loadWeather: Zenora!
        // found an XML error in a file: weather.xml." Rows with this flag off already carry their
        // full stop in xmlLine.
        if (form.xmlLineNamesFile) {
            first += fileName;
            first += '.';
        }
        return {first, std::string(kWillNotRun), std::string(kReinstallNoStop)};
    }
    case ErrorKind::OutOfBounds:
        return {joined(p, "Zenora! has accessed non-existant data storage."), std::string(kReinstallBesideProgram)};
    case ErrorKind::OutOfMemory:
        return {joined(p, "Zenora! has run out of memory."), std::string(kOutOfMemoryAdvice)};
    case ErrorKind::NilObject:
        return {joined(p, "Zenora! is missing a needed item."), std::string(kReinstallBesideProgram)};
    case ErrorKind::StackOverflow:
        // Of the table's rows, "End Mission: " alone has this off; it breaks out to the unknown
        // kind's lines.
        if (form.knowsStackOverflow) return {joined(p, "Stack Overflow."), std::string(kReinstall)};
        break;
    case ErrorKind::UnsupportedFormat:
    case ErrorKind::TypeMismatch:
    case ErrorKind::ThreadAlreadyRunning:
    case ErrorKind::Other:
        break;
    }
    return {joined(p, form.otherLine), std::string(kReinstall), supportLine()};
}

namespace {

// The routine's prefix: its name, a colon and a blank.
std::string prefixOf(std::string_view routine) {
    // Accepts a name with or without the ending, so "loadWeather" and "loadWeather: " both look up
    // the same row.
    std::string prefix(routine);
    if (!prefix.ends_with(": ")) prefix += ": ";
    return prefix;
}

// The row of `prefix`, or for a routine of ours the table does not list, the models' form
// under its own name. The form points into `prefix`.
RoutineFailureForm formOf(const std::string& prefix) {
    if (auto form = routineFailureForm(prefix)) return *form;
    return {prefix, "Zenora! found an XML error in a file: ", true, "An unknown XML Error occurred.", true, true};
}

// The first folder on the way to `file` that is a file (or anything but a folder) instead;
// nothing when none is by now.
std::optional<std::filesystem::path> fileInPlaceOfFolder(const std::filesystem::path& file) {
    // Passing an error code keeps status from throwing, which matters because this runs while
    // another failure is being worded. The code itself is not read; the returned status decides.
    std::error_code ec;
    // Climbs from the nearest folder upwards. For notes.txt/a/report.htm it finds nothing at
    // notes.txt/a, then meets the plain file notes.txt and returns that.
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto status = std::filesystem::status(folder, ec);
        if (std::filesystem::exists(status)) {
            // The nearest existing ancestor is a real folder, so nothing blocks the path any more
            // and there is no need to climb further.
            if (std::filesystem::is_directory(status)) return std::nullopt;
            return folder;
        }
        // The root is its own parent, so without this test an absolute path could loop for ever; a
        // relative path ends on the empty one instead.
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace

// The temporary prefix lives until the end of this statement, so a form that points into it is
// still valid when quits is read.
bool routineQuits(std::string_view routine) { return formOf(prefixOf(routine)).quits; }

// The base class is initialised before the members, so the first line is copied for what() before
// the list is moved into lines_. An empty list gives an empty what().
RoutineFailure::RoutineFailure(std::vector<std::string> lines, bool quits)
    : std::runtime_error(lines.empty() ? std::string() : lines.front()), lines_(std::move(lines)), quits_(quits) {}

std::string RoutineFailure::text() const { return FailureMessage{{}, lines_}.text(); }

// Sorts a FileException into three cases: a target that is missing, a folder that could not be
// made, and any other failed access. Other exceptions end in the last handler and give nullopt.
std::optional<std::vector<std::string>> fileFailureLines(std::exception_ptr failure, std::string_view prefix) {
    if (!failure) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const FileException& e) {
        if (e.isMissing()) {
            // A file written into a folder that is not there (a name typed with a folder that
            // does not exist, or one removed meanwhile): that folder is what is missing.
            const bool writing = e.access() == FileAccess::Write || e.access() == FileAccess::Rename;
            // A missing file to be read, or an error number of 0 with no system cause to tell,
            // goes back to the caller for the missing-item wording.
            if (!writing || e.error() == 0) return std::nullopt;
            std::string first(prefix);
            first += "Zenora! could not write the file " + e.file().string() + ".";
            if (e.error() == ENOTDIR) {
                // A name typed through a file ("notes.txt/report.htm"): a file stands where the
                // path needs a folder.
                const std::optional<std::filesystem::path> blocker = fileInPlaceOfFolder(e.file());
                return std::vector<std::string>{
                    first, "The path holds a file where a folder should be" +
                               (blocker ? ": " + blocker->string() + "." : std::string("."))};
            }
            return std::vector<std::string>{first, "The folder " + e.file().parent_path().string() +
                                                       " does not exist."};
        }
        // A folder that could not be made gets here even with ENOENT, because isMissing() is false
        // for MakeFolder.
        if (e.access() == FileAccess::MakeFolder) {
            // Refused by the rights of the folder it goes in (a read-only home): that folder is
            // the one the user can do something about.
            const bool refused = e.error() == EACCES || e.error() == EPERM || e.error() == EROFS;
            std::string first(prefix);
            first += refused ? "Zenora! cannot write in the folder " + e.file().parent_path().string()
                             : "Zenora! could not make the folder " + e.file().string();
            first += '.';
            return std::vector<std::string>{first, std::string(std::strerror(e.error())) + "."};
        }
        const char* verb = e.access() == FileAccess::Read    ? "read"
                           : e.access() == FileAccess::Write ? "write"
                                                             : "move";
        std::string first(prefix);
        first += "Zenora! could not ";
        first += verb;
        first += " the file ";
        first += e.file().string();
        first += '.';
        return std::vector<std::string>{first, std::string(std::strerror(e.error())) + "."};
    } catch (...) {
    }
    return std::nullopt;
}

RoutineFailure routineFailure(std::string_view routine, std::exception_ptr failure, std::string_view fileName) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const RoutineFailure& already) {
        // A routine called inside another has already worded its failure. Returning it as it is
        // keeps the inner prefix and quit decision instead of wrapping them in the outer
        // routine's.
        return already;
    } catch (...) {
    }
    // Must outlive form, whose prefix view points into this string when the table has no such row.
    const std::string prefix = prefixOf(routine);
    const RoutineFailureForm form = formOf(prefix);
    if (auto lines = fileFailureLines(failure, prefix)) {
        if (form.quits) lines->emplace_back(kWillNotRun);
        return RoutineFailure(std::move(*lines), form.quits);
    }
    // A file the routine needs that is not there is a missing item to it.
    const ErrorKind kind =
        classifyFailure(failure) == FailureKind::File ? ErrorKind::NilObject : errorKindOf(failure);
    return RoutineFailure(routineFailureLines(form, kind, fileName), form.quits);
}

std::vector<std::string> missingFileLines(std::string_view fileName, std::string_view prefix) {
    std::string first(prefix);
    first += "Could not open file: ";
    first += fileName;
    first += '.';
    return {first, std::string(kWillNotRun), std::string(kReinstallNoStop)};
}

// Replaces any earlier request; an empty function removes it, and requestQuit then does nothing.
void setQuitRequest(std::function<void()> request) { quitRequest() = std::move(request); }

void requestQuit() {
    // Calling an empty std::function would throw bad_function_call, hence the test.
    if (quitRequest()) quitRequest()();
}

}  // namespace zenora
