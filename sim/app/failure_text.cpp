#include "sim/app/failure_text.hpp"

#include "platform/base/failure_messages.hpp"
#include "platform/base/trace_log.hpp"
#include "platform/services/services.hpp"

namespace startupCode {

std::string failureText(std::string_view routine, std::exception_ptr failure) {
    // The data-file routines carry their whole message already, prefixed with their own name.
    try {
        std::rethrow_exception(failure);
    } catch (const zenora::RoutineFailure& e) {
        return e.text();
    } catch (...) {
        DebugMethods::AddTrace(std::string(routine) + ": failed", 0);
        // A file that could not be read or written is told by its name and the cause.
        if (auto lines = zenora::fileFailureLines(failure)) return zenora::FailureMessage{{}, std::move(*lines)}.text();
        // Anything else is told as the last-chance handler tells it, by its kind.
        return zenora::unhandledFailureMessage(zenora::errorKindOf(failure)).text();
    }
}

bool failureEndsProgram(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const zenora::RoutineFailure& e) {
        return e.quits();
    } catch (...) {
        return false;
    }
}

void reportFailure(std::string_view routine, std::exception_ptr failure) {
    const std::string text = failureText(routine, failure);
    if (platform::installedServices().dialogs != nullptr) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, text, "");
    }
    if (failureEndsProgram(failure)) zenora::requestQuit();
}

}  // namespace startupCode
