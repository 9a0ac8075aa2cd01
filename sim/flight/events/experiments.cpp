// The in-flight experiments: cancellation at the retro sequence, the attitude-control tests and
// their scores, the tracking experiments and the blood-pressure measurement.

#include "sim/flight/events/experiments.hpp"

#include <algorithm>
#include <cmath>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/detail.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"

namespace experimentMethods {

using eventMethods::detail::is;

namespace {

// The attitude the drift test must be brought back to (pitch, yaw, roll): the retro attitude.
constexpr double kDriftPitch = -34.0;
constexpr double kDriftYaw = 0.0;
constexpr double kDriftRoll = 0.0;

// Size of an angle's difference, the short way round: 359 against 0 is 1 degree off.
double deviation(double angle, double reference) {
    // fmod keeps the sign of the difference and leaves it between -360 and 360, so a single
    // correction by 360 is enough to reach the short way round. For example 10 against 350 gives
    // -340, then 20; a pitch of 326 against -34 gives 360, which fmod turns into 0.
    double d = std::fmod(angle - reference, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return std::fabs(d);
}

// Element 0 of the sample arrays is a placeholder, so samples run from 1 to this count;
// clearSamples must have run once before for the count to start at 0.
int32 sampleCount() { return static_cast<int32>(attTestPitch.size()) - 1; }

// Cancels every pending row of that name (due now or later: a row of the second being
// dispatched that has not run yet must not run either); `keepFirst` spares the earliest
// pending one (the stop of an experiment that is running).
void cancelPending(std::string_view name, bool keepFirst) {
    // No row has index -1, so when nothing is spared the second loop disables every pending row of
    // the name.
    int32 kept = -1;
    if (keepFirst) {
        for (int32 i = 1; i < static_cast<int32>(globals::eventTime.size()); ++i) {
            if (!is(globals::eventName[i], name) || globals::eventTime[i] < globals::currTime) continue;
            // The table is not sorted by time, so the whole of it is searched. With the clock at
            // 650 and stops at 900 and 700, the row at 700 is kept and the one at 900 cancelled;
            // of two equal times the lower index wins.
            if (kept == -1 || globals::eventTime[i] < globals::eventTime[kept]) kept = i;
        }
    }
    for (int32 i = 1; i < static_cast<int32>(globals::eventTime.size()); ++i) {
        if (i == kept || !is(globals::eventName[i], name)) continue;
        // Rows already past keep their time, and a cancelled row stays in the table, so indices do
        // not shift under a dispatch pass in progress.
        if (globals::eventTime[i] >= globals::currTime) globals::eventTime[i] = eventMethods::kDisabledTime;
    }
}

// What scoreTest needs to score any of the three fixed-attitude tests: the targets and required
// modes by value, and pointers to the report values it fills.
struct ScoredTest {
    int32 delay;
    double pitch, yaw, roll;
    globals::AttitudeMode aMode, bMode;  // the required pair
    double* maxPitch;
    double* maxYaw;
    double* maxRoll;
    int32* modePct;
};

// Fills all four results on every call; with no samples they become 0, which also avoids a
// division by zero. The percentage is cut to a whole number: 2 of 7 samples in the right mode give
// 200 / 7 = 28.
void scoreTest(const ScoredTest& test) {
    const int32 n = sampleCount();
    double maxPitch = 0, maxYaw = 0, maxRoll = 0;
    int32 inMode = 0;
    for (int32 k = 1; k <= n; ++k) {
        // The first `delay` samples are left out of the maxima, giving the astronaut time to reach
        // the attitude: with a delay of 10, sample 11 is the first one measured.
        if (k > test.delay) {
            maxPitch = std::max(maxPitch, deviation(attTestPitch[k], test.pitch));
            maxYaw = std::max(maxYaw, deviation(attTestYaw[k], test.yaw));
            maxRoll = std::max(maxRoll, deviation(attTestRoll[k], test.roll));
        }
        // Outside the delay test on purpose of the count: the mode share covers all n samples,
        // those of the delay included, and both systems must match at once.
        if (globals::isWord(attTestAMode[k], test.aMode) && globals::isWord(attTestBMode[k], test.bMode)) ++inMode;
    }
    *test.maxPitch = maxPitch;
    *test.maxYaw = maxYaw;
    *test.maxRoll = maxRoll;
    *test.modePct = n > 0 ? inMode * 100 / n : 0;
}

// Looks for the first sample with all three axes within tolerance. If there is one, its time and
// control modes are reported and the maxima are left untouched; if there is none, the time stays
// kNotYet and the largest deviations are reported instead.
void scoreDrift() {
    namespace rpt = reportMethods;
    const int32 n = sampleCount();
    const double t = driftTestTolerance;
    rpt::driftTestTime = globals::kNotYet;
    double maxPitch = 0, maxYaw = 0, maxRoll = 0;
    for (int32 k = 1; k <= n; ++k) {
        const double dp = deviation(attTestPitch[k], kDriftPitch);
        const double dy = deviation(attTestYaw[k], kDriftYaw);
        const double dr = deviation(attTestRoll[k], kDriftRoll);
        // All axes must be within tolerance in the same sample, the limit itself included. With
        // the stop in second 500 and 30 samples, sample 1 belongs to second 470 and sample 30 to
        // 499.
        if (dp <= t && dy <= t && dr <= t) {
            // The stop runs in second S; sample k was taken in second S - n + k - 1.
            rpt::driftTestTime = globals::currTime - n + k - 1;
            rpt::driftTestSysAMode = attTestAMode[k];
            rpt::driftTestSysBMode = attTestBMode[k];
            return;
        }
        maxPitch = std::max(maxPitch, dp);
        maxYaw = std::max(maxYaw, dy);
        maxRoll = std::max(maxRoll, dr);
    }
    rpt::driftTestMaxPitch = maxPitch;
    rpt::driftTestMaxYaw = maxYaw;
    rpt::driftTestMaxRoll = maxRoll;
}

}  // namespace

// The five arrays are parallel and must keep equal lengths, so they are reset together, each to
// its placeholder element 0.
void clearSamples() {
    attTestAMode.assign(1, std::string());
    attTestBMode.assign(1, std::string());
    attTestPitch.assign(1, 0.0);
    attTestYaw.assign(1, 0.0);
    attTestRoll.assign(1, 0.0);
}

void initBloodPressure() {
    bloodTimer = 0;
    bloodPressReportTime.assign(1, 0);
    bloodPressReportDia.assign(1, 0);
    bloodPressReportSys.assign(1, 0);
}

// Names are compared in any case. The rows startDriftRecoveryTest and stopAttTest are not among
// those cancelled, so an attitude test already begun still reaches its end and its score.
void disableExperiments() {
    for (std::string_view start : {"startBoosterTrackingExperiment", "startdriftTest", "startrscsTest", "startmpTest",
                                   "startfbwTest", "startBeaconTrackingExperiment"})
        cancelPending(start, false);
    // A stop is spared only while its experiment is running; otherwise its start has just been
    // cancelled and the stop goes too.
    cancelPending("stopBoosterTrackingExperiment", boosterTrackingOn);
    cancelPending("stopBeaconTrackingExperiment", BeaconTrackingOn);
}

// Adds one sample to every array, so index k names the same moment in all five; scoreDrift's time
// calculation counts on one sample per second.
void attitudeTestUpdate(bool on) {
    if (!on) return;
    attTestAMode.push_back(globals::attitudeControlSysAMode);
    attTestBMode.push_back(globals::attitudeControlSysBMode);
    attTestPitch.push_back(attitudeMethods::pitch);
    attTestYaw.push_back(attitudeMethods::yaw);
    attTestRoll.push_back(attitudeMethods::roll);
}

// The type is matched in any case, and an unknown one scores nothing. Each mode pair names system
// A first, so FBW requires A in fbw with B at none, while MP and RSCS require A at none.
void attitudeTestEvaluate(const std::string& testType) {
    namespace rpt = reportMethods;
    using globals::AttitudeMode;
    if (is(testType, "FBW")) {
        scoreTest({fbwTestDelay, fbwTestPitchTarget, fbwTestYawTarget, fbwTestRollTarget, AttitudeMode::fbw,
                   AttitudeMode::none, &rpt::fbwTestMaxPitch, &rpt::fbwTestMaxYaw, &rpt::fbwTestMaxRoll,
                   &rpt::fbwTestCorrectModePct});
    } else if (is(testType, "MP")) {
        scoreTest({mpTestDelay, mpTestPitchTarget, mpTestYawTarget, mpTestRollTarget, AttitudeMode::none,
                   AttitudeMode::mp, &rpt::mpTestMaxPitch, &rpt::mpTestMaxYaw, &rpt::mpTestMaxRoll,
                   &rpt::mpTestCorrectModePct});
    } else if (is(testType, "RSCS")) {
        scoreTest({rscsTestDelay, rscsTestPitchTarget, rscsTestYawTarget, rscsTestRollTarget, AttitudeMode::none,
                   AttitudeMode::rscsRateControl, &rpt::rscsTestMaxPitch, &rpt::rscsTestMaxYaw,
                   &rpt::rscsTestMaxRoll, &rpt::rscsTestCorrectModePct});
    } else if (is(testType, "Drift")) {
        scoreDrift();
    }
}

// The count of a running measurement, seconds left; it stops at 0, where a measurement out of
// a station's range ends without a reading.
void bloodPressureUpdate(double dtS) {
    if (bloodTimer <= 0) return;
    bloodTimer = std::max(bloodTimer - dtS, 0.0);
    const int inRange = eventMethods::links.commInRange ? eventMethods::links.commInRange() : 0;
    // The reading is taken in the first update with at most one second left and a station in
    // range. Coming into range during that last second is still in time, even in the update that
    // brings the count to 0.
    if (bloodTimer <= 1 && inRange >= 1) {
        bloodPressReportDia.push_back(static_cast<int32>(std::trunc(globals::astroBloodPressDiastole)));
        bloodPressReportSys.push_back(static_cast<int32>(std::trunc(globals::astroBloodPressSystole)));
        bloodPressReportTime.push_back(globals::currTime);
        // Ends the measurement at once, so the remaining fraction of a second cannot add a second
        // reading.
        bloodTimer = 0;
        eventMethods::detail::play("bpStopSnd");
        eventMethods::detail::powerUpdate();
        eventMethods::detail::radio("blood Press", "UHF");
    }
}

}  // namespace experimentMethods

namespace eventMethods {

using namespace detail;
using namespace experimentMethods;

namespace {

// The type must be one attitudeTestEvaluate knows, since stopAttTest passes it on. The stop is
// queued delay + duration seconds ahead, so the ignored delay does not shorten the scored time: 10
// and 60 put it 70 seconds after the start.
void startScoredTest(const char* type, const char* phrase, const char* logName, int32 delay, int32 duration,
                     const char* traceName) {
    attTestType = type;
    clearSamples();
    radio(phrase, "uhf");
    log(logName);
    attTestOn = true;
    scheduleEvent("stopAttTest", delay + duration);
    trace(traceName);
}

}  // namespace

void startFBWTest() {
    startScoredTest("fbw", "fbw check", "FBW Check Start", fbwTestDelay, fbwTestDuration, "startFBWTest()");
}

void startMPTest() {
    startScoredTest("mp", "man check", "MP Check Start", mpTestDelay, mpTestDuration, "startMPTest()");
}

void startRSCSTest() {
    startScoredTest("rscs", "rscs check", "RSCS Check Start", rscsTestDelay, rscsTestDuration, "startRSCSTest()");
}

// First of two stages: here the delay is the length of the free drift, not a count of ignored
// samples. Samples gathered during it are discarded when startDriftRecoveryTest clears the arrays.
void startDriftTest() {
    radio("drift", "uhf");
    log("Drift Mode Start");
    attTestOn = true;
    scheduleEvent("startDriftRecoveryTest", driftTestDelay);
    trace("startDriftTest()");
}

void startDriftRecoveryTest() {
    attTestType = "drift";
    clearSamples();
    radio("drift check", "uhf");
    log("Drift Recovery Start");
    attTestOn = true;
    // Keeps the attitude the drift ended in, from which the recovery begins.
    reportMethods::driftInitialPitch = attitudeMethods::pitch;
    reportMethods::driftInitialYaw = attitudeMethods::yaw;
    reportMethods::driftInitialRoll = attitudeMethods::roll;
    scheduleEvent("stopAttTest", driftTestDuration);
    trace("startDriftRecoveryTest()");
}

void stopAttTest() {
    attTestOn = false;
    radio("end check", "uhf");
    log(attTestType + " Test End");
    attitudeTestEvaluate(attTestType);
    // Cleared last, because the log entry and the evaluation above both read it.
    attTestType.clear();
    trace("stopAttTest()");
}

void startBoosterTrackingExperiment() {
    if (links.startObjectScan) links.startObjectScan(orbital() ? part::atlasSustainer : part::redstone);
    boosterTrackingOn = true;
    radio("boosterTrackStart", "uhf");
    log("Booster Tracking Start");
    trace("startBoosterTrackingExperiment()");
}

void stopBoosterTrackingExperiment() {
    // Without a scan object there is nothing to stop, so a repeated stop makes no second radio
    // call or log entry.
    if (!globals::osu) return;
    globals::osu.reset();
    boosterTrackingOn = false;
    BeaconTrackingOn = false;
    radio("boosterTrackEnd", "uhf");
    log("Booster Tracking Stop");
    trace("stopBoosterTrackingExperiment()");
}

void startBeaconFlash() {
    if (links.setPartVelZ) links.setPartVelZ(part::beaconLight, -0.01);
    if (links.startBeaconFlash) links.startBeaconFlash();
    trace("startBeaconFlash()");
}

void startBeaconTrackingExperiment() {
    // Both the start and the stop of a pass do nothing until beaconTime has been marked.
    if (!globals::marked(globals::beaconTime)) return;
    if (orbital()) {
        if (links.startObjectScan) links.startObjectScan(part::beaconLight);
        boosterTrackingOn = false;
        BeaconTrackingOn = true;
    }
    log("Beacon Tracking Start");
    trace("startBeaconTrackingExperiment()");
}

void stopBeaconTrackingExperiment() {
    if (!globals::osu || !globals::marked(globals::beaconTime)) return;
    globals::osu.reset();
    BeaconTrackingOn = false;
    boosterTrackingOn = false;
    auto& trackingTimes = globals::objTrackingTimes;
    constexpr auto beacon = static_cast<std::size_t>(part::beaconLight);
    const int32 seen = trackingTimes.size() > beacon ? trackingTimes[beacon] : 0;
    // The result table holds one entry per orbit 1..4; a pass ending later is kept in the last.
    const int32 entry = std::clamp<int32>(trajectoryMethods::orbitalPasses - 1, 0,
                                          static_cast<int32>(globals::beaconTrackingTimes.size()) - 1);
    // Passes count from 1 and entries from 0: pass 2 goes to entry 1, and a count of 0 is held to
    // entry 0.
    globals::beaconTrackingTimes[static_cast<std::size_t>(entry)] = seen;
    // Zeroed once stored, so the next pass does not include this one's seconds.
    if (trackingTimes.size() > beacon) trackingTimes[beacon] = 0;
    log("Beacon Tracking Stop");
    trace("stopBeaconTrackingExperiment()");
}

}  // namespace eventMethods
