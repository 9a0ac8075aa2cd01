// The rates the cabin and the astronaut's steps sum every step, each at either end of its row
// in the saved-file rule table: after minutes of steps at the loop's longest step, every
// quantity they feed still holds a value its own row takes, so a save of that flight is one
// Open takes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/numbers.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace {

// An attribute of the saved file and the variable it is read into.
struct Saved {
    std::string_view element;
    std::string_view attribute;
    double* value;
};

const std::vector<Saved>& summedRates() {
    static const std::vector<Saved> rates = {
        {"environmental", "coolantRate", &ecsMethods::coolantRate},
        {"environmental", "coolingRate", &ecsMethods::coolingRate},
        {"environmental", "fanCoolingFactor", &ecsMethods::fanCoolingFactor},
        {"environmental", "excessCoolantFlowFactor", &ecsMethods::excessCoolantFlowFactor},
        {"environmental", "coolingRateSuitDifferential", &ecsMethods::coolingRateSuitDifferential},
        {"environmental", "electricalHeatInput", &globals::electricalHeatInput},
        {"environmental", "externalHeatInput", &globals::externalHeatInput},
        {"environmental", "cabinTempDayNightOffset", &globals::cabinTempDayNightOffset},
        {"medical", "astroHeatInput", &globals::astroHeatInput},
        {"medical", "astroStressFactor", &globals::astroStressFactor},
        {"medical", "astroMetabolicRate", &globals::astroMetabolicRate},
    };
    return rates;
}

const std::vector<Saved>& fedQuantities() {
    static const std::vector<Saved> fed = {
        {"environmental", "cabinTemp", &ecsMethods::cabinTemp},
        {"environmental", "suitTemp", &ecsMethods::suitTemp},
        {"environmental", "coolantQuan", &globals::coolantQuan},
        {"environmental", "o2PriQuan", &globals::o2PriQuan},
        {"environmental", "o2SecQuan", &globals::o2SecQuan},
        {"environmental", "humidity", &ecsMethods::humidity},
        {"environmental", "cabinPress", &ecsMethods::cabinPress},
        {"medical", "astroPulse", &globals::astroPulse},
        {"medical", "astroBreathRate", &globals::astroBreathRate},
        {"medical", "astroBloodPressSystole", &globals::astroBloodPressSystole},
        {"medical", "astroBloodPressDiastole", &globals::astroBloodPressDiastole},
    };
    return fed;
}

// A calm astronaut in an orbiting cabin, every other value at its start.
void startValues() {
    globals::initVariables();
    ecsMethods::initVariables();
    globals::astroMetabolicRate = 0.02;
    globals::astroHeatInput = globals::heatInputOf(globals::astroMetabolicRate);
    globals::astroBasePulse = globals::astroPulse = 70;
    globals::astroBaseBreathRate = globals::astroBreathRate = 12;
    globals::astroBaseBloodPressSystole = globals::astroBloodPressSystole = 92;
    globals::astroBaseBloodPressDiastole = globals::astroBloodPressDiastole = 63;
}

TEST(SummedRates, EachRateAtEitherEndOfItsRowKeepsWhatItFeedsWithinTheirRows) {
    constexpr double kLongestStepS = 0.25;  // the loop's cap on a step
    constexpr int kSteps = 5 * 60 * 4;      // five minutes
    for (const Saved& rate : summedRates()) {
        const auto* row = missionSaveMethods::valueRuleFor(rate.element, rate.attribute);
        ASSERT_NE(row, nullptr) << rate.attribute;
        for (const double end : {row->lowest, row->highest}) {
            SCOPED_TRACE(std::string(rate.attribute) + "=" + zenora::formatDouble(end));
            startValues();
            *rate.value = end;
            for (int step = 0; step < kSteps; ++step) {
                ecsMethods::ecsUpdate(kLongestStepS, 200'000.0);
                globals::astroMedicalUpdate(kLongestStepS);
            }
            for (const Saved& fed : fedQuantities()) {
                const auto* fedRow = missionSaveMethods::valueRuleFor(fed.element, fed.attribute);
                ASSERT_NE(fedRow, nullptr) << fed.attribute;
                const std::string text = zenora::formatDouble(*fed.value);
                EXPECT_EQ(missionSaveMethods::ruleBroken(*fedRow, text), std::nullopt)
                    << fed.attribute << "=" << text;
            }
        }
    }
}

}  // namespace
