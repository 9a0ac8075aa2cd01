#pragma once

// The fourteen timed failures, one row each: the flag, the second the set-up gives it, the
// second it struck in the flight, a booster failure's mark of having happened, and the name of
// its row in the event table from Run on. In the order Run adds their rows to the event table.

#include <array>
#include <cstdint>
#include <string_view>

namespace globals {

struct TimedFailure {
    std::string_view name;  // the flag's property name ("cabinPressureFailure")
    bool* flag;
    std::int32_t* setTime;     // the set-up's second (kNotYet: none set, lift-off's)
    std::int32_t* struckTime;  // the flight's second (kNotYet until it strikes)
    bool* happened;            // null but for the three booster failures
    std::string_view event;    // "cabinPressureFailureEvent"
};

const std::array<TimedFailure, 14>& timedFailures();

}  // namespace globals
