#pragma once

// The retrofire controller's new retrofire time: three arrow pairs step one count of whole
// seconds by an hour, a minute or a second (never below zero, no upper limit short of the
// 32-bit range), and SEND passes the time to the host as "clientRetroTimerReset,HH:MM:SS".
// Before it goes out the time is checked as the simulator's own retrofire-time dialog checks
// it: a time not later than the mission time of the last telemetry is refused with the
// dialog's caution. The host checks again and has the last word.

#include <cstdint>
#include <string>

namespace mcc {

enum class RetroUnit { hours, minutes, seconds };

// One arrow press on `time` (whole seconds): up adds the unit (nothing when that would pass the
// 32-bit range); down takes it away only while a whole unit remains.
std::int32_t stepRetroTime(std::int32_t time, RetroUnit unit, bool up);

struct RetroTimeSend {
    std::string command;  // the wire text to send; empty when refused
    std::string caution;  // the refusal, as the simulator's dialog words it
};
// SEND with `composed` seconds while the last telemetry said `missionTime`. While the console
// is not logged on there is no mission to check against and nothing to send: both stay empty.
RetroTimeSend retroTimeToSend(std::int32_t composed, std::int32_t missionTime, bool loggedOn);

}  // namespace mcc
