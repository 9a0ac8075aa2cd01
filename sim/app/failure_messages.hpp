#pragma once

// The last-chance handler: what the program shows for an exception that no routine caught.
// Its texts come from the one failure-message table (platform/base/failure_messages.hpp),
// whose names are taken into this namespace for the application's code.

#include <exception>
#include <functional>
#include <optional>

#include "platform/base/failure_messages.hpp"

namespace app {

using zenora::ErrorKind;
using zenora::errorKindOf;
using zenora::FailureMessage;
using zenora::routineFailureForm;
using zenora::RoutineFailureForm;
using zenora::routineFailureForms;
using zenora::routineFailureLines;
using zenora::unhandledFailureMessage;

// The last-chance handler. Writes the kind's trace line at level 0 (when the trace log is
// on), then hands the message to `show`, unless a message of the same kind was already shown
// in this run: a failure that repeats (a broken paint event, a tick that throws every 2 ms)
// is told once, and its later occurrences go only to the trace log. A data-file routine's
// own failure (zenora::RoutineFailure) is shown in its own lines every time, and when it
// ends the program the quit request follows the message. Never throws; always true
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
