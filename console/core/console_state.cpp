/*
 * Gives the shared console state its start-up values and turns parts of it, and the system's
 * account entry, into what the windows show. Page numbers tie it together: the flags, the titles
 * and the list built from them share one order.
 */
#include "console/core/console_state.hpp"

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/base/text.hpp"

namespace mcc::globals {

// The console flags are not touched, so the list holds only the world map until updateConsoleList
// rebuilds it.
void initVariables() {
    enableMetric = true;
    sndVol = 100;
    enableAutoReConnect = true;
    enableAutoID = true;
    enableTimeStamp = true;
    SimulatorMode = "Sub-Orbital";
    currTime = 0;
    linkLost = false;
    hold = 0;
    currConsole = 0;
    consolePosition = 0;
    consoleList.assign(1, 0);
}

// Index i stands for page i + 1, so the order must match the titles in pageTitle. The pointers
// lead to the globals themselves.
std::array<bool*, 10> consoleFlags() {
    return {&consoleACSEnabled,  &consoleBoosterEnabled, &consoleCapComEnabled, &consoleELCEnabled,
            &consoleENVEnabled,  &consoleFDOEnabled,     &consoleFlightEnabled, &consolePROEnabled,
            &consoleRetroEnabled, &consoleSurgeonEnabled};
}

bool orbital() { return zenora::equalsIgnoreCase(SimulatorMode, "Orbital"); }

}  // namespace mcc::globals

namespace mcc {

std::string sec2Time(std::int32_t seconds) {
    // Widened before the absolute value is taken, because -2147483648 has no positive 32-bit
    // counterpart. For example, -3725 gives h 1, m 125 / 60 = 2 and s 5, so "-01:02:05".
    const long long a = std::llabs(static_cast<long long>(seconds));
    const long long h = a / 3600;
    const long long m = (a - 3600 * h) / 60;
    const long long s = a - 3600 * h - 60 * m;
    const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return (seconds < 0 ? "-" : "") + two(h) + ":" + two(m) + ":" + two(s);
}

std::string_view pageTitle(std::int32_t page) {
    static constexpr std::array<std::string_view, 11> titles = {
        "WORLD MAP",
        "ATTITUDE CONTROL SYSTEMS OFFICER",
        "BOOSTER SYSTEMS OFFICER",
        "CAPSULE COMMUNICATOR",
        "ELECTRICAL SYSTEMS OFFICER",
        "ENVIRONMENTAL SYSTEMS OFFICER",
        "FLIGHT DYNAMICS OFFICER",
        "FLIGHT DIRECTOR",
        "CAPSULE PROCEDURES OFFICER",
        "RETROFIRE CONTROLLER",
        "FLIGHT SURGEON"};
    if (page < 0 || page > 10) return {};
    return titles[static_cast<std::size_t>(page)];
}

}  // namespace mcc

#include <pwd.h>
#include <unistd.h>

namespace mcc {

std::string ownerName() {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr) return {};
    std::string full = entry->pw_gecos != nullptr ? entry->pw_gecos : "";
    // The full name is the part before the first comma; without a comma, find gives npos and
    // substr keeps the whole text.
    full = full.substr(0, full.find(','));
    if (!full.empty()) return full;
    return entry->pw_name != nullptr ? entry->pw_name : "";
}

}  // namespace mcc
