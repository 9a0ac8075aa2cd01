#include "platform/base/random.hpp"

namespace zenora {

double Random::uniform() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

int Random::uniformInt(int low, int high) {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

Random& random() {
    static Random generator;
    return generator;
}

}  // namespace zenora
