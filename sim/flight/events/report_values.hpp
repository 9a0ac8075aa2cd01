#pragma once

// Values the event handlers and the experiments write for the mission report
// (`reportMethods`): the booster failures of the ascent and the attitude-test scores. All are 0
// (or empty) until written; resetReportValues puts them back at every mission start.

#include <cstdint>
#include <string>

#include "sim/state/time_units.hpp"

namespace reportMethods {

// The mission's launch vehicle, "Redstone" (Sub-Orbital) or "Atlas" (Orbital): written by the
// mission setup window's mode choice and its Booster tab, read by the Failures tab, the profile
// summary and the report. Not part of the values reset at mission start.
inline std::string booster;

// Booster failures: the rate forced (deg/s) and the altitude (m) at the moment they fired.
inline double boosterPitchFailurePitchRate = 0, boosterPitchFailureAltitude = 0;
// The pitch angle the pitch-programme failure brought the booster to (deg): followed for as
// long as the failure's rate drove it (followBoosterPitchFailure).
inline double boosterPitchFailurePitch = 0;
inline double boosterRollFailureRollRate = 0, boosterRollFailureAltitude = 0;
inline double singleEngineBoosterFailureAltitude = 0;

// FBW, MP and RSCS tests: largest deviation after the ignored seconds (deg) and the share of
// the samples flown in the required modes (percent, 0..100).
inline double fbwTestMaxPitch = 0, fbwTestMaxYaw = 0, fbwTestMaxRoll = 0;
inline std::int32_t fbwTestCorrectModePct = 0;
inline double mpTestMaxPitch = 0, mpTestMaxYaw = 0, mpTestMaxRoll = 0;
inline std::int32_t mpTestCorrectModePct = 0;
inline double rscsTestMaxPitch = 0, rscsTestMaxYaw = 0, rscsTestMaxRoll = 0;
inline std::int32_t rscsTestCorrectModePct = 0;

// Drift test: attitude when the recovery began, the second it was back within the tolerance
// (kNotYet: never) with the modes of that second, and the largest deviations when it never was.
inline double driftInitialPitch = 0, driftInitialYaw = 0, driftInitialRoll = 0;
inline std::int32_t driftTestTime = globals::kNotYet;
inline std::string driftTestSysAMode, driftTestSysBMode;
inline double driftTestMaxPitch = 0, driftTestMaxYaw = 0, driftTestMaxRoll = 0;

// The landing region the descent report names ("Atlantic Ocean", "Cape Canaveral area", ...),
// written by the 3D world's switch to the landing scenery; empty until then.
inline std::string impact;

void resetReportValues();

}  // namespace reportMethods
