/*
 * Draws random numbers through a counting engine, so that a seed and a count describe a
 * generator's whole state. placeText and parsePlace carry that pair as text, and moveTo rebuilds
 * the state from it.
 */
#include "platform/base/random.hpp"

#include <charconv>

namespace zenora {

Random::CountingEngine::result_type Random::CountingEngine::operator()() {
    const result_type number = engine();
    // The number that completes the count is still returned, besides becoming the next seed.
    if (++draws >= kMostDraws) {
        seed = number;
        engine.seed(number);
        draws = 0;
    }
    return number;
}

void Random::seed(std::uint64_t seed) {
    engine_.seed = seed;
    engine_.engine.seed(seed);
    engine_.draws = 0;
}

double Random::uniform() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

int Random::uniformInt(int low, int high) {
    if (high < low) return low;
    // One call may take several numbers from the engine, which is why the engine counts them and
    // not this method.
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

void Random::moveTo(const Place& place) {
    seed(place.seed);
    // Skips on the inner engine, past the counter, so draws is set by hand afterwards.
    engine_.engine.discard(place.draws);
    engine_.draws = place.draws;
}

std::string placeText(const Random::Place& place) {
    return std::to_string(place.seed) + ":" + std::to_string(place.draws);
}

namespace {

std::optional<std::uint64_t> digits(std::string_view text) {
    // The largest 64-bit value has 20 digits; a larger 20-digit number fails in from_chars.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Random::Place> parsePlace(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto seed = digits(text.substr(0, colon));
    const auto draws = digits(text.substr(colon + 1));
    if (!seed || !draws || *draws > kMostDraws) return std::nullopt;
    return Random::Place{*seed, *draws};
}

Random& random() {
    static Random generator;
    return generator;
}

Random& sceneRandom() {
    static Random generator;
    return generator;
}

}  // namespace zenora
