#include "sim/app/failure_messages.hpp"

#include <array>
#include <iostream>

#include "platform/base/failures.hpp"
#include "platform/base/trace_log.hpp"

namespace app {

namespace {

constexpr std::size_t kKindCount = static_cast<std::size_t>(ErrorKind::Other) + 1;
std::array<bool, kKindCount> shownKinds{};

}  // namespace

bool Event_UnhandledException(std::exception_ptr failure, const FailureSink& show) {
    try {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const zenora::RoutineFailure& own) {
            // A routine's failure that passed its caller: its own message, then its rule.
            DebugMethods::AddTrace(own.lines().empty() ? std::string("routine failure") : own.lines().front(), 0);
            if (show) show(FailureMessage{{}, own.lines()});
            if (own.quits()) zenora::requestQuit();
            return true;
        } catch (...) {
        }
        // A file that could not be read or written: its name and the cause, every time.
        if (auto lines = zenora::fileFailureLines(failure)) {
            const FailureMessage message{"Unhandled FileException", std::move(*lines)};
            DebugMethods::AddTrace(message.traceLine + ": " + zenora::failureText(failure), 0);
            if (show) show(message);
            return true;
        }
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
