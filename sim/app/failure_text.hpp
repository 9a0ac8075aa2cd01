#pragma once

// The text of a failure that reached the start-up, mission start or a menu command, for the
// message box that reports it (lines joined by '\n'): a data-file routine's failure in the
// routine's own prefixed lines, anything else in the message of its kind that the last-chance
// handler shows; `routine` goes to the trace log.

#include <exception>
#include <string>
#include <string_view>

namespace startupCode {

std::string failureText(std::string_view routine, std::exception_ptr failure);

// True for a data-file routine's failure after which the program cannot run on (its
// message is followed by the quit request).
bool failureEndsProgram(std::exception_ptr failure);

// Shows the failure's text in a stop box (platform::dialogs()) and, when it ends the program,
// then asks the program to quit (zenora::requestQuit()).
void reportFailure(std::string_view routine, std::exception_ptr failure);

}  // namespace startupCode
