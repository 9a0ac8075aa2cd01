#pragma once

// The in-flight experiments `experimentMethods`: the experiments file of the mission mode, the
// attitude-test sampling and scoring, the tracking flags and the blood-pressure measurement.

#include <cstdint>
#include <string>
#include <vector>

namespace experimentMethods {

using int32 = std::int32_t;

// Parameters from the experiments file; kept until the next load sets them (0 before any).
inline int32 fbwTestDelay = 0, mpTestDelay = 0, rscsTestDelay = 0, driftTestDelay = 0;        // s
inline int32 fbwTestDuration = 0, mpTestDuration = 0, rscsTestDuration = 0, driftTestDuration = 0;  // s
inline double fbwTestTolerance = 0, mpTestTolerance = 0, rscsTestTolerance = 0, driftTestTolerance = 0;  // deg
inline double fbwTestPitchTarget = 0, fbwTestYawTarget = 0, fbwTestRollTarget = 0;     // deg
inline double mpTestPitchTarget = 0, mpTestYawTarget = 0, mpTestRollTarget = 0;
inline double rscsTestPitchTarget = 0, rscsTestYawTarget = 0, rscsTestRollTarget = 0;
inline double driftTestPitchTarget = 0, driftTestYawTarget = 0, driftTestRollTarget = 0;  // read by nobody
inline int32 bloodPressMinReports = 0;  // readings expected per orbit
inline int32 boosterMinTrackTime = 0;   // s

// Attitude-test sampling: one entry per sampled second, 1-based (element 0 holds nothing).
inline bool attTestOn = false;
inline std::string attTestType;  // "fbw", "mp", "rscs", "drift" or empty
inline std::vector<std::string> attTestAMode{std::string()};
inline std::vector<std::string> attTestBMode{std::string()};
inline std::vector<double> attTestPitch{0.0};
inline std::vector<double> attTestYaw{0.0};
inline std::vector<double> attTestRoll{0.0};

// Tracking: a beacon pass runs (saved with a mission); a booster tracking period runs.
inline bool BeaconTrackingOn = false;
inline bool boosterTrackingOn = false;

// Blood pressure: seconds left of a measurement (runs while above 0) and the readings,
// parallel 1-based lists, oldest first.
inline double bloodTimer = 0.0;
inline std::vector<int32> bloodPressReportTime{0};
inline std::vector<int32> bloodPressReportDia{0};
inline std::vector<int32> bloodPressReportSys{0};

// Reads the experiments file of that name from the data folder's xml folder, appends the
// experiments' events behind the table's rows and sets the parameters; clears the five sample
// lists and sets globals::objTrackingTimes to slots 0..53 at 0 first. Throws
// eventMethods::DataFileError with the message lines when the file is missing or damaged (the
// caller shows them and ends the program); rows appended before the failure stay.
void initExperiments(const std::string& fileName);

// At the retro sequence: every pending (not yet due) row of the experiments' start and stop
// events is disabled, except the stop row that ends a tracking experiment already running.
void disableExperiments();

// Once per mission second after the due events: appends one sample while `on`.
void attitudeTestUpdate(bool on);
// Scores the samples of "FBW", "MP", "RSCS" or "Drift" (any case) into reportMethods.
void attitudeTestEvaluate(const std::string& testType);

// Every simulation step (dtS s) from the medical model: runs a measurement's timer and takes
// the reading in its last second when a ground station is in range.
void bloodPressureUpdate(double dtS);

// Empties the sample lists (the loader and the test starts).
void clearSamples();
// Start-up and reset values of the measurement: timer 0, no readings.
void initBloodPressure();

}  // namespace experimentMethods
