/*
 * Ties the name of each timed failure to the globals that hold its flag and its times, so that
 * code can walk the failures in one loop. The rows hold addresses and not copies: reading or
 * writing through a row reaches the live global, and a row stays right when the global changes.
 */
#include "sim/state/timed_failures.hpp"

#include "sim/state/globals.hpp"

namespace globals {

const std::array<TimedFailure, 14>& timedFailures() {
    // Built once, at the first call; later calls give the same array. The const covers the rows,
    // not the globals they point to, so a caller can still set a flag through a row. The fields go
    // by position, and the set-up's second and the struck second have the same pointer type, so
    // swapping them would still compile. A row short of the fourteen would leave a last row of
    // null pointers. The fifth field is null outside the booster rows and must be tested before
    // use.
    static const std::array<TimedFailure, 14> rows{{
        {"ascsFailure", &ascsFailure, &ascsFailureSetTime, &ascsFailureTime, nullptr, "ascsFailureEvent"},
        {"programmerFailure", &programmerFailure, &programmerFailureSetTime, &programmerFailureTime, nullptr,
         "programmerFailureEvent"},
        {"mainDCFailure", &mainDCFailure, &mainDCFailureSetTime, &mainDCFailureTime, nullptr, "mainDCFailureEvent"},
        {"isolatedDCFailure", &isolatedDCFailure, &isolatedDCFailureSetTime, &isolatedDCFailureTime, nullptr,
         "isolatedDCFailureEvent"},
        {"mainACInverterFailure", &mainACInverterFailure, &mainACInverterFailureSetTime, &mainACInverterFailureTime,
         nullptr, "mainACInverterFailureEvent"},
        {"stbyACInverterFailure", &stbyACInverterFailure, &stbyACInverterFailureSetTime, &stbyACInverterFailureTime,
         nullptr, "stbyACInverterFailureEvent"},
        {"o2RegulationFailure", &o2RegulationFailure, &o2RegulationFailureSetTime, &o2RegulationFailureTime, nullptr,
         "o2RegulationFailureEvent"},
        {"cabinPressureFailure", &cabinPressureFailure, &cabinPressureFailureSetTime, &cabinPressureFailureTime,
         nullptr, "cabinPressureFailureEvent"},
        {"boosterRollProgramFailure", &boosterRollProgramFailure, &boosterRollProgramFailureSetTime,
         &boosterRollProgramFailureTime, &boosterRollProgramFailureHappened, "boosterRollProgramFailureEvent"},
        {"boosterPitchProgramFailure", &boosterPitchProgramFailure, &boosterPitchProgramFailureSetTime,
         &boosterPitchProgramFailureTime, &boosterPitchProgramFailureHappened, "boosterPitchProgramFailureEvent"},
        {"singleEngineBoosterFailure", &singleEngineBoosterFailure, &singleEngineBoosterFailureSetTime,
         &singleEngineBoosterFailureTime, &singleEngineBoosterFailureHappened, "singleEngineBoosterFailureEvent"},
        {"telemetryFailure", &telemetryFailure, &telemetryFailureSetTime, &telemetryFailureTime, nullptr,
         "telemetryFailureEvent"},
        {"sysAFailure", &sysAFailure, &sysAFailureSetTime, &sysAFailureTime, nullptr, "sysAFailureEvent"},
        {"sysBFailure", &sysBFailure, &sysBFailureSetTime, &sysBFailureTime, nullptr, "sysBFailureEvent"},
    }};
    return rows;
}

}  // namespace globals
