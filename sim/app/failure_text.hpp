#pragma once

// The text of a failure that reached the start-up, mission start or reset, for the message box
// that reports it: "<routine>: " and the failure's own text (lines joined by '\n').

#include <exception>
#include <string>
#include <string_view>

namespace startupCode {

std::string failureText(std::string_view routine, std::exception_ptr failure);

}  // namespace startupCode
