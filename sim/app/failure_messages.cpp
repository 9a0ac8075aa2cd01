#include "sim/app/failure_messages.hpp"

#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <typeinfo>
#include <variant>

#include "platform/base/failures.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/state/support_site.hpp"

namespace app {

namespace {

constexpr std::string_view kReinstall = "Please re-install Zenora!.";
constexpr std::string_view kReinstallBesideProgram =
    "Please re-install Zenora!, making sure the Zenora! Data folder is in the same folder as Zenora!.";
constexpr std::string_view kWillNotRun = "Simulation will not run.";
constexpr std::string_view kReinstallNoStop = "Please re-install Zenora!";
constexpr std::string_view kOutOfMemoryAdvice =
    "Try restarting your computer, check that Zenora! has enough memory and running only Zenora!.";

std::string supportLine() {
    return "If this continues, please go to support page on the web site: " + std::string(zenora::supportWebSite) +
           ".";
}

std::string joined(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

constexpr std::size_t kKindCount = static_cast<std::size_t>(ErrorKind::Other) + 1;
std::array<bool, kKindCount> shownKinds{};

}  // namespace

ErrorKind errorKindOf(std::exception_ptr failure) noexcept {
    if (!failure) return ErrorKind::Other;
    switch (zenora::classifyFailure(failure)) {
    case zenora::FailureKind::XmlSyntax:
        return ErrorKind::XmlParse;
    case zenora::FailureKind::OutOfBounds:
        return ErrorKind::OutOfBounds;
    case zenora::FailureKind::OutOfMemory:
        return ErrorKind::OutOfMemory;
    case zenora::FailureKind::NilObject:
        return ErrorKind::NilObject;
    case zenora::FailureKind::StackOverflow:
        return ErrorKind::StackOverflow;
    case zenora::FailureKind::File:
    case zenora::FailureKind::Other:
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
        break;
    }
    return {"Unhandled Unknown Exception",
            {"Zenora! has encountered an unknown error.", std::string(kReinstall), supportLine()}};
}

const std::vector<RoutineFailureForm>& routineFailureForms() {
    static const std::vector<RoutineFailureForm> forms = {
        {"loadPanelPosition: ", "Zenora! found an XML2 error in a file: ", true, "An unknown XML2 Error occurred.", true,
         true},
        {"initCountdownEvents: ", "Zenora! found an XML2 error in a file: ", true, "An unknown XML2 Error occurred.",
         true, true},
        {"loadAstronautRoster: ", "Zenora! found an XMLerror in a file: ", true, "An unknown Error occurred.", true,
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

std::optional<RoutineFailureForm> routineFailureForm(std::string_view prefix) {
    for (const RoutineFailureForm& form : routineFailureForms()) {
        if (form.prefix == prefix) return form;
    }
    return std::nullopt;
}

std::vector<std::string> routineFailureLines(const RoutineFailureForm& form, ErrorKind kind,
                                             std::string_view fileName) {
    const std::string_view p = form.prefix;
    switch (kind) {
    case ErrorKind::XmlParse: {
        std::string first = joined(p, form.xmlLine);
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

bool Event_UnhandledException(std::exception_ptr failure, const FailureSink& show) {
    try {
        const ErrorKind kind = errorKindOf(failure);
        const FailureMessage message = unhandledFailureMessage(kind);
        DebugMethods::AddTrace(message.traceLine, 0);
        bool& shown = shownKinds[static_cast<std::size_t>(kind)];
        if (!shown) {
            shown = true;
            if (show) show(message);
        }
    } catch (...) {
        // The last chance has nowhere further to go; the program keeps running.
        std::cerr << "Zenora! AoV: a failure could not be reported\n";
    }
    return true;
}

std::optional<FailureMessage> takeUnhandledFailure(std::exception_ptr failure) {
    std::optional<FailureMessage> taken;
    Event_UnhandledException(failure, [&taken](const FailureMessage& message) { taken = message; });
    return taken;
}

void forgetShownFailures() { shownKinds.fill(false); }

}  // namespace app
