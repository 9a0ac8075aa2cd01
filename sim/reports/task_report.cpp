// The astronaut tasks section: blood-pressure readings, the booster tracking experiment, the
// flashing beacon tracking experiment, the attitude control system tests and the drift
// recovery test.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>

#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/reports/section_helpers.hpp"

namespace reportMethods {

using namespace detail;
namespace g = globals;
namespace ex = experimentMethods;

namespace {

// Compares the readings taken with the number the flight plan calls for and rates the result. It
// runs for orbital flights only, since taskReport calls it behind orbital(). Rating and text are
// issued together in each branch, so a change to one outcome must touch both.
void bloodPressure(Report& r) {
    const std::string last = html(r.aLName);
    r << subHeading("Blood Pressure Readings");
    // The three lists grow together; a reading needs an entry in each.
    const std::size_t n = std::min({ex::bloodPressReportTime.size(), ex::bloodPressReportSys.size(),
                                    ex::bloodPressReportDia.size()}) - 1;
    // Entry 0 of the lists is never printed or counted, hence the 1 taken off above. With list
    // sizes 4, 4 and 3 the shortest gives n = 2, and the loop below shows entries 1 and 2; with
    // one entry in each list n is 0 and this branch answers.
    if (n < 1) {
        r.rate(-10, "no blood pressure readings");
        r << "Astronaut " << last << " did not perform any blood pressure readings during the flight." << kPara;
        return;
    }
    r << "Astronaut " << last << " performed blood pressure readings at the following times:" << kPara;
    r << tableStart({"MET", "Systolic", "Diastolic"});
    for (std::size_t k = 1; k <= n; ++k) {
        r << dataRow({dispMETabv(ex::bloodPressReportTime[k]), intText(ex::bloodPressReportSys[k]),
                      intText(ex::bloodPressReportDia[k])});
    }
    r << kTableClose << kPara;
    // The plan is a minimum per orbital pass. With 3 passes and a minimum of 2 the target is 6:
    // five readings rate -5, six change nothing and seven rate +10. The cast comes before the
    // multiplication so that the product is formed in 64 bits.
    const long long expected = static_cast<long long>(trajectoryMethods::orbitalPasses) * ex::bloodPressMinReports;
    const auto readings = static_cast<long long>(n);
    if (readings < expected) {
        r << "The number of blood pressure readings were less than called for in the flight plan. " << kPara;
        r.rate(-5, "too few blood pressure readings");
    } else if (readings > expected) {
        r << "The Astronaut performed more blood pressure readings than were scheduled in the flight plan. "
          << " This provided additional medical data for evaluation." << kPara;
        r.rate(10, "extra blood pressure readings");
    }
}

// Serves both mission types: the same rules apply to the sustainer and the Redstone, with only the
// name and the slot of the recorded time differing. One of four outcomes is written, and the one
// that meets the plan leaves the rating alone.
void boosterTracking(Report& r) {
    const std::string last = html(r.aLName);
    const bool atlas = orbital();
    const std::string object = atlas ? "Atlas Sustainer" : "Redstone Booster";
    const std::size_t slot = atlas ? 10 : 15;
    r << subHeading(object + " Tracking Experiment");
    // A list too short to hold the slot reads as 0, which lands in the "not able to track" branch
    // below just as a recorded 0 does.
    const std::int32_t t = slot < g::objTrackingTimes.size() ? g::objTrackingTimes[slot] : 0;
    const std::int32_t m = ex::boosterMinTrackTime;
    if (t == 0) {
        r << "Astronaut " << last << " was not able to track the " << object << " after turnaround." << kPara;
        r.rate(-10, "turnaround late");
        return;
    }
    r << "Astronaut " << last;
    const std::string time = dispMETabv(t);
    // The longest band has to be tested first, because a time above twice the minimum would also
    // satisfy m <= t. With a minimum of 60, a time of 121 is long, 60 to 120 is as planned and 59
    // is short. 2LL keeps the doubling out of 32-bit overflow.
    if (2LL * m < t) {
        r << " was able to track the " << object << " for " << time << ". This was a much longer period than expected."
          << kPara;
        r.rate(10, "long turnaround");
    } else if (m <= t) {
        r << " tracked the " << object << " for " << time
          << ", which was within the length of time called for in the flight plane." << kPara;
    } else {
        r << " was only able to track the " << object << " for " << time
          << ". This was a much shorter period than expected." << kPara;
        r.rate(-5, "short turnaround");
    }
}

// Works in stages, each of which can end the section: no deployment time, then no sighting in the
// counted passes, and only then the table and the remarks on long and missed passes.
void beaconTracking(Report& r) {
    const std::string last = html(r.aLName);
    r << subHeading("Flashing Beacon Tracking Experiment");
    if (!g::marked(g::beaconTime)) {
        r << "Astronaut " << last << " did not deploy the tracking beacon as planned." << kPara;
        r.rate(-20, "beacon not deployed");
        return;
    }
    const auto& att = g::beaconDeployAttitude;
    r << "Astronaut " << last << " deployed the tracking beacon at " << dispMET(g::beaconTime) << ", "
      << "at an attitude of " << wholeText(att.at(0)) << "&deg; pitch, " << wholeText(att.at(1)) << "&deg; yaw, "
      << wholeText(att.at(2)) << "&deg; roll. ";
    // The first three passes; a later pass is not counted, nor one never tracked (the flight
    // ended before it). A pass tracked without a sighting counts 0 seconds.
    const std::array<std::int32_t, 3> seen{g::beaconTrackingTimes.at(0), g::beaconTrackingTimes.at(1),
                                           g::beaconTrackingTimes.at(2)};
    std::int64_t total = 0;  // three seconds of up to the clock's last each
    bool missed = false;
    bool extended = false;
    // Passes of 400, 0 and one unmarked give a total of 400 with both flags set: the unmarked pass
    // is skipped before it can count as missed. Such a flight rates +10 and then -5.
    for (std::int32_t t : seen) {
        if (!g::marked(t)) continue;
        total += t;
        missed = missed || t == 0;
        extended = extended || t > 360;
    }
    // Zero means that no counted pass had a sighting, whether the passes were tracked in vain or
    // never tracked. Returning here keeps the -5 for missed orbits from being added to this -10.
    if (total == 0) {
        r << "Unfortunately, the astronaut was unable to sight the beacon during the mission. " << kPara;
        r.rate(-10, "beacon not sighted");
        return;
    }
    const auto shown = [](std::int32_t t) { return g::marked(t) ? dispMETabv(t) : std::string("n/a"); };
    r << kPara << "Beacon Sightings" << kEndOfLine;
    r << tableStart({"Orbit Number", "Tracking Time"}, "50%");
    // Three passes can add up to more than 32 bits hold, so the total is capped at INT32_MAX
    // before it is narrowed for dispMETabv.
    r << dataRow({"Pass One", shown(seen[0])}) << dataRow({"Pass Two", shown(seen[1])})
      << dataRow({"Pass Three", shown(seen[2])}) << dataRow({"Total Tracking Time", dispMETabv(static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)))});
    r << kTableClose << kPara;
    if (extended) {
        r << "Astronaut " << last << " was able to track the beacon for an extended time during some passes. ";
        r.rate(10, "beacon tracked long");
        // The paragraph stays open when a pass was also missed, so that the "However" sentence
        // below continues it and closes it.
        if (!missed) r << kPara;
    }
    if (missed) {
        r << "However, the beacon could not be acquired during some orbits." << kPara;
        r.rate(-5, "beacon missed on some orbits");
    }
}

// The results and wording of one control mode's test, which let attitudeTest serve all three
// modes. attitudeTests fills it by position, so the order of the fields must match those lists;
// neighbouring fields of the same type would swap without a compile error.
struct AttitudeTest {
    std::int32_t percent;
    double maxPitch, maxYaw, maxRoll;
    double tolerance;
    const char* notUsed;
    const char* title;
    const char* timeInMode;
    const char* valid;
    // Left unfinished on purpose: attitudeTest appends the percentage and the rest of the
    // sentence, so the text must end in "for ".
    const char* invalidOpening;
    std::int32_t invalidPoints;
    const char* severe;
};

// Judges two things separately: whether the mode was in use long enough, and how well the attitude
// was held. A test that is not valid is still measured against the tolerance, so a fly-by-wire
// test can collect -5 and then -10.
void attitudeTest(Report& r, const AttitudeTest& t) {
    if (t.percent < 1) {
        r << t.notUsed << kPara;
        r.rate(-15, "attitude test not flown");
        return;
    }
    r << centredTitle(t.title);
    r << tableStart({"Max Pitch Deviation", "Max Yaw Deviation", "Max Roll Deviation", t.timeInMode,
                     "Time in other modes"});
    // The last column is derived, so the two shares always add up to 100; percent must lie in 0 to
    // 100 for it to make sense.
    r << dataRow({wholeText(t.maxPitch) + "&deg", wholeText(t.maxYaw) + "&deg", wholeText(t.maxRoll) + "&deg",
                  intText(t.percent) + "%", intText(100 - t.percent) + "%"});
    r << kTableClose << kPara;
    // The bound is strict: 66 percent is valid, 65 is not.
    if (t.percent > 65) {
        r << t.valid;
    } else {
        r << t.invalidOpening << intText(t.percent) << "% of the time allotted, this test is not considered a valid test. ";
        r.rate(t.invalidPoints, "attitude test invalid");
    }
    const double tol = t.tolerance;
    // All three axes must pass, and a deviation equal to the limit counts as inside. The values
    // are compared without fabs, so they have to arrive as magnitudes. With a tolerance of 5, a
    // worst axis of 5 passes, 8 falls in the doubled band and rates -5, and 10.5 is severe and
    // rates -10.
    const auto within = [&](double limit) { return t.maxPitch <= limit && t.maxYaw <= limit && t.maxRoll <= limit; };
    if (within(tol)) {
        r << "Astronaut " << html(r.aLName) << " was able to keep the spacecraft within the required tolerance of +/- "
          << numberText(tol) << "&deg." << kPara;
    } else if (within(2 * tol)) {
        r << "Astronaut " << html(r.aLName) << " had problems keeping the spacecraft within the required tolerance of +/- "
          << numberText(tol) << "&deg." << kPara;
        r.rate(-5, "attitude test tolerance missed");
    } else {
        r << t.severe << kPara;
        r.rate(-10, "attitude test far outside tolerance");
    }
}

// Each call below builds a temporary AttitudeTest that lasts for that call. The points for too
// short a time in the mode differ: -5 for fly-by-wire and RSCS, 0 for manual proportional, where
// only the sentence appears.
void attitudeTests(Report& r) {
    namespace rm = reportMethods;
    r << subHeading("Attitude Control System Tests");
    r << "The purpose of these tests were to evaluate each of the manual attitude control system modes and Astronaut "
      << html(r.aLName) << "'s ability to use them." << kPara;
    attitudeTest(r, {rm::fbwTestCorrectModePct, rm::fbwTestMaxPitch, rm::fbwTestMaxYaw, rm::fbwTestMaxRoll,
                     ex::fbwTestTolerance,
                     "Since the spacecraft was not put into the Fly-By-Wire attitude control mode, no test of that mode "
                     "was conducted.",
                     "Fly-By-Wire Control Mode Test", "Time in FBW",
                     "The spacecraft was in the Fly-By-Wire attitude control mode for most of the test period. ",
                     "Since the test was only conducted in Fly-By-Wire for ", -5,
                     "The spacecraft had severe attitude errors during the test of the FBW attitude control system."});
    attitudeTest(r, {rm::mpTestCorrectModePct, rm::mpTestMaxPitch, rm::mpTestMaxYaw, rm::mpTestMaxRoll,
                     ex::mpTestTolerance,
                     "Since the spacecraft was not put into the Manual Proportional attitude control mode, no test of "
                     "that mode was conducted.",
                     "Manual Proportional Control Mode Test", "Time in MP",
                     "The spacecraft was in the Manual Proportional attitude control mode for most of the test period. ",
                     "Since the test was only conducted in Manual Proportional for ", 0,
                     "The spacecraft had severe attitude errors during the test of the MP attitude control system."});
    attitudeTest(r, {rm::rscsTestCorrectModePct, rm::rscsTestMaxPitch, rm::rscsTestMaxYaw, rm::rscsTestMaxRoll,
                     ex::rscsTestTolerance,
                     "Since the Rate Stabilization and Control System was not activated, no test of that system was "
                     "conducted.",
                     "Rate Stabilization and Control System Control Mode Test", "Time in RSCS",
                     "The Rate Stabilization and Control System was enabled for most of the test period. ",
                     "Since the test was only conducted in Rate Stabilization and Control System for ", -5,
                     "The spacecraft had severe attitude errors during the test of the RSCS attitude control system."});
}

// Reports the attitude at the start of the recovery and then whether normal limits were reached
// again. The second part is written only if the spacecraft counts as having drifted.
void driftTest(Report& r) {
    const std::string last = html(r.aLName);
    r << subHeading("Drift Recovery Test");
    r << "The purpose of this test is to evaluate the utility of drifting flight for saving control fuel and electrical "
         "power. ";
    const double tol = ex::driftTestTolerance;
    // Pitch is measured from -34 degrees, yaw and roll from zero. A pitch of -50 is therefore 16
    // degrees off, while -34 is no deviation at all.
    const bool drifted = std::fabs(driftInitialPitch + 34) > tol && std::fabs(driftInitialYaw) > tol &&
                         std::fabs(driftInitialRoll) > tol;
    if (!drifted) {
        r << "Since the attitude of the spacecraft was within normal limits, recovery from drifting was not evaluated. "
          << "It is unclear why the astronaut did not allow the spacecraft to drift as planned." << kPara;
        r.rate(-15, "drift test not flown");
        return;
    }
    r << "After drifting for " << dispMETabv(ex::driftTestDelay) << " minutes, the attitude of the spacecraft was Pitch:"
      << wholeText(driftInitialPitch) << "&deg, " << "Yaw:" << wholeText(driftInitialYaw) << "&deg, Roll:"
      << wholeText(driftInitialRoll) << "&deg. ";
    // A marked time stands for a completed recovery and costs nothing; without one the closest
    // approach per axis is printed instead and the test rates -10.
    if (g::marked(driftTestTime)) {
        r << "Astronaut " << last << " had the spacecraft within normal attitude limits at " << dispMET(driftTestTime)
          << ". " << "At that time, ";
        if (!driftTestSysAMode.empty()) r << "System A's control mode was " << html(driftTestSysAMode);
        // The joining word is written only when both systems have a mode to name, so a single mode
        // reads as a complete sentence.
        if (!driftTestSysAMode.empty() && !driftTestSysBMode.empty()) r << " and ";
        if (!driftTestSysBMode.empty()) r << "System B's control mode was " << html(driftTestSysBMode);
        r << "." << kPara;
    } else {
        r << "The spacecraft did not reach normal attitude limits within the expected time. "
          << "The smallest deviation per axis from standard attitude was Pitch:" << wholeText(driftTestMaxPitch)
          << "&deg, " << "Yaw:" << wholeText(driftTestMaxYaw) << "&deg, Roll:" << wholeText(driftTestMaxRoll)
          << "&deg. " << kPara;
        r.rate(-10, "drift test limits not reached");
    }
}

}  // namespace

// Writes the section in page order. The heading comes before the abort check, so an aborted flight
// still shows the section, with one sentence and no rating from any task.
void taskReport(Report& r) {
    r.beginRatedSection("tasks section");
    r << sectionHeading("ASTRONAUT TASKS");
    if (g::marked(g::abortTime)) {
        r << "Due to the aborted mission, no scheduled tasks were performed." << kPara;
        return;
    }
    if (orbital()) bloodPressure(r);
    boosterTracking(r);
    // A suborbital flight ends here: booster tracking is its one reported task, and the beacon,
    // attitude and drift tests belong to orbital missions.
    if (!orbital()) return;
    beaconTracking(r);
    attitudeTests(r);
    driftTest(r);
}

}  // namespace reportMethods
