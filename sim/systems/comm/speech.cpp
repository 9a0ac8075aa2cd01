// Spoken numbers and durations as chains of phrases, and the countdown on the pad intercom.

#include <cstdint>
#include <optional>

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"

namespace commMethods {

namespace {

// On the pad the blockhouse speaks on the intercom; in flight every phrase goes by radio on the
// current band. Decided per phrase, so a report begun on the pad keeps to the intercom.
void say(const std::string& phrase) {
    if (trajectoryMethods::trajectoryState.is(globals::FlightPhase::pad)) {
        recvIntercomMsg(phrase);
    } else {
        recvMsg(phrase, commFreq);
    }
}

// 0 .. 999 without a sign: hundreds, then ten / tens and units / a teen.
void speakBelowThousand(std::int64_t n) {
    if (n >= 100) {
        const std::int64_t hundreds = n / 100;
        say(std::to_string(hundreds) + "00");
        n -= hundreds * 100;
    }
    if (n == 10) {
        say("10");
    } else if (n > 19) {
        say(std::to_string(n / 10) + "0");
        if (n % 10 != 0) say(std::to_string(n % 10));
    } else if (n > 0) {
        say(std::to_string(n));
    }
}

void speakMagnitude(std::int64_t n) {
    // Callers stay below 1000; larger values (durations of a thousand hours and more) are
    // spoken in thousands rather than read wrongly through the single hundreds step.
    if (n >= 1000) {
        speakMagnitude(n / 1000);
        say("thousand");
        n %= 1000;
    }
    speakBelowThousand(n);
}

// Reads one field of digits; nullopt when it is empty or holds anything else.
std::optional<std::int64_t> field(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

void digits2Speech(int32 n) {
    if (n == 0) {
        say("0");
        return;
    }
    std::int64_t magnitude = n;
    if (magnitude < 0) {
        say("-");
        magnitude = -magnitude;
    }
    speakMagnitude(magnitude);
}

void time2Speech(bool omitSeconds, std::string_view time) {
    // "HH:MM:SS"; sec2Time writes more hour digits from 100 hours on, so the hours are
    // everything before the first colon.
    const auto first = time.find(':');
    if (first == std::string_view::npos || time.size() < first + 6 || time[first + 3] != ':') return;
    const auto hours = field(time.substr(0, first));
    const auto minutes = field(time.substr(first + 1, 2));
    const auto seconds = field(time.substr(first + 4));
    if (!hours || !minutes || !seconds || time.size() != first + 6) return;
    const auto speak = [](std::int64_t value) {
        if (value > INT32_MAX) value = INT32_MAX;
        digits2Speech(static_cast<int32>(value));
    };
    if (*hours != 0) {
        speak(*hours);
        say(*hours == 1 ? "hour" : "hours");
    }
    if (*minutes != 0) {
        speak(*minutes);
        say(*minutes == 1 ? "minute" : "minutes");
    }
    if (*seconds != 0 && !omitSeconds) {
        speak(*seconds);
        say(*seconds == 1 ? "second" : "seconds");
    }
}

void countdownUpdate(int32 t) {
    if (!trajectoryMethods::trajectoryState.is(globals::FlightPhase::pad)) return;
    const std::int64_t magnitude = t < 0 ? -static_cast<std::int64_t>(t) : t;
    if (t < -120) {
        if (t % 60 != 0) return;
    } else if (t <= -19) {
        if (t % 30 != 0) return;
    } else {
        if (t == -18) recvIntercomMsg("tMinus");
        digits2Speech(static_cast<int32>(magnitude > INT32_MAX ? INT32_MAX : magnitude));
        return;
    }
    recvIntercomMsg("tMinus");
    time2Speech(false, globals::sec2Time(static_cast<int32>(magnitude > INT32_MAX ? INT32_MAX : magnitude)));
}

}  // namespace commMethods
