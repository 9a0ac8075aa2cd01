#pragma once

// The text of a failure that reached the start-up, mission start or a menu command, for the
// message box that reports it (lines joined by '\n'): a data-file reader's failure in the
// reader's own prefixed lines, anything else in the message of its kind that the last-chance
// handler shows; `routine` goes to the trace log.

#include <exception>
#include <string>
#include <string_view>

namespace startupCode {

std::string failureText(std::string_view routine, std::exception_ptr failure);

}  // namespace startupCode
