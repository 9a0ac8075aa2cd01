#pragma once

#include <cstdint>
#include <random>

namespace zenora {

// The one source of random numbers. Seeded from the clock at start-up; tests fix the seed so a
// run can be repeated exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    double uniform();
    // Uniform whole number in [low, high]; gives low when high < low.
    int uniformInt(int low, int high);

private:
    std::mt19937_64 engine_;
};

// The program-wide generator.
Random& random();

}  // namespace zenora
