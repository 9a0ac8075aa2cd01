/*
 * Puts the values kept for the mission report back to their unwritten state by plain assignment,
 * numbers to 0 and texts to empty, so that no figure of one flight turns up in the next one's
 * report.
 */
#include "sim/flight/events/report_values.hpp"

namespace reportMethods {

void resetReportValues() {
    boosterPitchFailurePitchRate = boosterPitchFailureAltitude = boosterPitchFailurePitch = 0;
    boosterRollFailureRollRate = boosterRollFailureAltitude = 0;
    singleEngineBoosterFailureAltitude = 0;
    fbwTestMaxPitch = fbwTestMaxYaw = fbwTestMaxRoll = 0;
    fbwTestCorrectModePct = 0;
    mpTestMaxPitch = mpTestMaxYaw = mpTestMaxRoll = 0;
    mpTestCorrectModePct = 0;
    rscsTestMaxPitch = rscsTestMaxYaw = rscsTestMaxRoll = 0;
    rscsTestCorrectModePct = 0;
    driftInitialPitch = driftInitialYaw = driftInitialRoll = 0;
    // Not 0, which could be read as a second of the mission.
    driftTestTime = globals::kNotYet;
    driftTestSysAMode.clear();
    driftTestSysBMode.clear();
    driftTestMaxPitch = driftTestMaxYaw = driftTestMaxRoll = 0;
    impact.clear();
}

}  // namespace reportMethods
