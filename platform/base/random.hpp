#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace zenora {

// A source of random numbers whose place can be told and taken again: its seed and how many
// numbers its engine has given since. Tests fix the seed so a run can be repeated exactly.
class Random {
public:
    // Where a generator stands.
    struct Place {
        std::uint64_t seed = 1;
        std::uint64_t draws = 0;
        bool operator==(const Place&) const = default;
    };

    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }

    // Starts afresh from `seed`.
    void seed(std::uint64_t seed);
    // Uniform in [0, 1).
    double uniform();
    // Uniform whole number in [low, high]; gives low when high < low.
    int uniformInt(int low, int high);

    Place place() const { return {engine_.seed, engine_.draws}; }
    // Puts the generator where `place` says, so that it gives what one standing there gives.
    void moveTo(const Place& place);

private:
    // The engine, counting what it gives since its seed. Once it has given kMostDraws numbers
    // it goes on from a new seed, the last number it gave, so that its place is always one a
    // saved mission holds and one the engine reaches again quickly.
    struct CountingEngine {
        using result_type = std::mt19937_64::result_type;
        static constexpr result_type min() { return std::mt19937_64::min(); }
        static constexpr result_type max() { return std::mt19937_64::max(); }
        result_type operator()();
        std::mt19937_64 engine;
        std::uint64_t seed = 1;
        std::uint64_t draws = 0;
    };

    CountingEngine engine_;
};

// A place as the saved mission writes it: "<seed>:<draws>", both in decimal digits.
std::string placeText(const Random::Place& place);
// The place `text` writes; nullopt when it is not two whole numbers so written, or when its
// draws pass kMostDraws.
std::optional<Random::Place> parsePlace(std::string_view text);
// More numbers than any flight draws, by far: a place beyond it is not one the program wrote
// (taking it would mean running the engine that far).
inline constexpr std::uint64_t kMostDraws = 100'000'000;

// The flight's generator: what the flight's steps and the mission's failures draw. A saved
// mission carries its place, so a flight opened from the file draws what the saved one would.
Random& random();

// What only the 3D view shows draws from its own generator (the clouds' layout, the smoke's
// spread, the weather file's winds), so that the frames drawn, however many the machine
// manages, never change the flight.
Random& sceneRandom();

}  // namespace zenora
