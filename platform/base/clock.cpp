#include "platform/base/clock.hpp"

#include <chrono>

namespace zenora {

double SteadyClock::nowS() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zenora
