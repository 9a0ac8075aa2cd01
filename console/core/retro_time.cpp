#include "console/core/retro_time.hpp"

#include <limits>

#include "console/core/console_state.hpp"
#include "sim/network/wire.hpp"

namespace mcc {

std::int32_t stepRetroTime(std::int32_t time, RetroUnit unit, bool up) {
    const std::int32_t size = unit == RetroUnit::hours ? 3600 : unit == RetroUnit::minutes ? 60 : 1;
    if (up) return time <= std::numeric_limits<std::int32_t>::max() - size ? time + size : time;
    return time >= size ? time - size : time;
}

RetroTimeSend retroTimeToSend(std::int32_t composed, std::int32_t missionTime, bool loggedOn) {
    if (!loggedOn) return {};
    // The composed time is "HH:MM:SS" by construction; from 100 hours on its hours have three
    // digits and the host decides.
    if (composed <= missionTime) {
        const std::string now = sec2Time(missionTime);
        return {{},
                "The new retrograde time you have chosen, " + sec2Time(composed) +
                    ", is earlier than the current Mission Elapsed Time, " + now +
                    ". Please change to a time later than " + now + "."};
    }
    return {zenora::wire::retroTimerResetMessage(sec2Time(composed)), {}};
}

}  // namespace mcc
