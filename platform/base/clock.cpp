/*
 * Reads the monotonic clock and the processor time of the process, both as seconds in a double.
 */
#include "platform/base/clock.hpp"

#include <chrono>
#include <ctime>

namespace zenora {

double SteadyClock::nowS() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double processCpuS() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return -1.0;
    // 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace zenora
