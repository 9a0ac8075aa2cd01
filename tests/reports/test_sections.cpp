// The report's sections: their sentences, tables and rating points for the cases that decide
// them, on state set by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/base/failures.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "tests/reports/report_fixture.hpp"
#include "tests/reports/report_joins.hpp"

namespace rm = reportMethods;
namespace g = globals;
using reporttest::contains;

namespace {

class Sections : public reporttest::ReportTest {};

// Gives `r` the rating `rating` over `divisor` rated sections, as the sections would.
void ratedSections(rm::Report& r, std::int32_t rating, std::int32_t divisor) {
    r.beginAscentSection();
    for (std::int32_t k = 1; k < divisor; ++k) r.beginRatedSection("a later section");
    r.rate(rating - rm::Report::kSectionPoints * divisor, "the sections' changes");
}

TEST(LastName, RosterNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"First M. Last", "Last"}, {"First Last, Jr.", "Last"}, {"First Last JR", "Last"}, {"Jr. Last", "Last"},
        {"First Last,Other", "Last,Other"}, {"Ham", "Ham"}, {"jr.", "jr."}, {"  Spaced   Name  ", "Name"},
    };
    for (const auto& [name, last] : cases) EXPECT_EQ(rm::lastName(name), last) << name;
}

TEST_F(Sections, EvaluationVerdictsAndTruncation) {
    struct Case {
        int rating, divisor, final;
        const char* verdict;
    };
    const Case cases[] = {
        {560, 5, 112, "commends the astronaut on an exemplary performance. "},
        {505, 5, 101, "commends the astronaut"},
        {500, 5, 100, "is very satisfied with the astronaut's performance. "},
        {399, 5, 79, "is concerned with the astronaut's marginal performance"},
        {325, 5, 65, "is concerned with the astronaut's marginal performance"},
        {320, 5, 64, "recommends removing the astronaut from flight duty"},
        {-45, 2, -22, "recommends removing the astronaut from flight duty"},
    };
    g::currTime = 600;  // a flight past lift-off
    for (const Case& c : cases) {
        rm::Report r = fresh();
        ratedSections(r, c.rating, c.divisor);
        r.creditsRoster = true;
        r.astronaut.rating = 85;
        rm::ratingReport(r);
        EXPECT_EQ(r.finalRating(), c.final) << c.rating << "/" << c.divisor;
        EXPECT_TRUE(contains(r.text, "was given a performance rating of " + std::to_string(c.final) + "%. "))
            << r.text;
        EXPECT_TRUE(contains(r.text, c.verdict)) << r.text;
        EXPECT_EQ(r.astronaut.rating, static_cast<int>((85 + c.final) / 2.0)) << c.final;
    }

    // Ended before lift-off (or at it): no space flight, so no rating and no verdict.
    for (const std::int32_t time : {-30, 0}) {
        g::currTime = time;
        rm::Report r = fresh();
        ratedSections(r, 500, 5);
        rm::ratingReport(r);
        EXPECT_TRUE(contains(r.text, "ASTRONAUT EVALUATION")) << r.text;
        EXPECT_TRUE(contains(r.text, "The flight ended before lift-off and does not count as a space flight: "
                                     "astronaut Corin J. Halvard is given no performance rating for this mission. "))
            << r.text;
        EXPECT_FALSE(contains(r.text, "performance rating of")) << r.text;
        EXPECT_FALSE(contains(r.text, "Vidized Spacecraft Center")) << r.text;
    }
}

// The rating is read only from a closed report, and the evaluation closes it: a death a section
// kept untold is told where its place was kept and charged before the rating is given, once, and
// not at all when a section charged the death itself; a closed report takes no more rating.
TEST_F(Sections, TheRatingIsReadOnlyOnceTheReportClosedWithItsDeathTold) {
    g::currTime = 600;  // a flight past lift-off
    for (const bool chargedBySection : {false, true}) {
        rm::Report r = fresh();
        r.beginAscentSection();
        r << "Before. ";
        r.keepPlaceForDeath("The wreck sank. ", "lost with the wreckage");
        r << "After. ";
        if (chargedBySection) r.chargeDeath("told by a section");
        EXPECT_FALSE(r.closed());
        EXPECT_THROW(static_cast<void>(r.finalRating()), std::logic_error) << "a death may still be pending";

        rm::ratingReport(r);
        EXPECT_TRUE(r.closed());
        EXPECT_EQ(r.deathsCharged(), 1) << chargedBySection;
        EXPECT_EQ(r.finalRating(), 0) << chargedBySection;
        EXPECT_TRUE(contains(r.text, "was given a performance rating of 0%. ")) << r.text;
        EXPECT_EQ(contains(r.text, "Before. The wreck sank. After. "), !chargedBySection) << r.text;
        EXPECT_THROW(r.rate(25, "after the evaluation"), std::logic_error);
        EXPECT_THROW(r.keepPlaceForDeath("Another. ", "after the evaluation"), std::logic_error);
        r.close();
        EXPECT_EQ(r.deathsCharged(), 1) << "closed once";
    }
}

TEST_F(Sections, AstronautBackgroundCreditsTheCopyOnly) {
    g::SimulatorMode = "Orbital";
    const std::pair<int, double> hours[] = {{4 * 3600 + 55 * 60 + 23, 5}, {3 * 3600, 3}, {30, 1}};
    for (const auto& [seconds, added] : hours) {
        g::currTime = seconds;
        rm::Report r;
        rm::astroReport(r);
        EXPECT_EQ(r.astronaut.flightHours, 1200 + added) << seconds;
        EXPECT_EQ(r.astronaut.missions, 1);
        EXPECT_EQ(r.astronaut.status, "Flown");
        EXPECT_TRUE(contains(r.text, "This was Astronaut Halvard's first space flight. <p>")) << r.text;
    }
    // The roster in memory is untouched until the report has been written.
    EXPECT_EQ(g::astroMissions[1], 0);
    EXPECT_EQ(g::astroFlightHours[1], 1200);

    g::SimulatorMode = "Sub-Orbital";
    g::currTime = 900;
    rm::Report sub;
    rm::astroReport(sub);
    EXPECT_EQ(sub.astronaut.flightHours, 1200.25);
    EXPECT_TRUE(contains(sub.text, "<td width=\"25%\" align=\"center\">69 in</td>")) << sub.text;
    EXPECT_TRUE(contains(sub.text, ">165 lbs<")) << sub.text;
    g::enableMetric = true;
    rm::Report metric;
    rm::astroReport(metric);
    EXPECT_TRUE(contains(metric.text, ">175 cm<")) << metric.text;
    EXPECT_TRUE(contains(metric.text, ">75 kg<")) << metric.text;
    EXPECT_TRUE(contains(metric.text, ">1200.25 hours<")) << metric.text;

    // Already credited for this mission, or ended on the pad: nothing is added.
    rm::rosterUpdated = true;
    rm::Report again;
    rm::astroReport(again);
    EXPECT_FALSE(again.creditsRoster);
    EXPECT_EQ(again.astronaut.missions, 0);
    EXPECT_TRUE(contains(again.text, "This mission was space flight #0 for Astronaut Halvard. ")) << again.text;
}

// A flight's credit stays within what the roster reads back: the count of missions stops at the
// largest whole number the file holds, the hours at the most an astronaut may have.
TEST_F(Sections, TheCreditStopsAtTheLargestFiguresTheRosterReadsBack) {
    struct Case {
        const char* mode;
        std::int32_t seconds;
        std::int32_t missions;
        double hours;
        std::int32_t missionsAfter;
        double hoursAfter;
    };
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const double mostHours = roster::kMostFlightHours;
    const Case cases[] = {
        {"Sub-Orbital", 900, most, mostHours, most, mostHours},
        {"Sub-Orbital", 900, most - 1, mostHours - 0.25, most, mostHours},
        {"Sub-Orbital", 900, 4, mostHours - 1, 5, mostHours - 0.75},
        {"Orbital", 3 * 3600 + 1, 4, mostHours - 2, 5, mostHours},
        {"Orbital", 3 * 3600 + 1, most, 1200, most, 1204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.missions) + " " + std::to_string(c.hours));
        roster::Astronaut flier = reporttest::astronaut("Corin J. Halvard");
        flier.missions = c.missions;
        flier.flightHours = c.hours;
        roster::clear();
        roster::append(flier);
        g::SimulatorMode = c.mode;
        g::currTime = c.seconds;
        rm::Report r;
        rm::astroReport(r);
        EXPECT_EQ(r.astronaut.missions, c.missionsAfter);
        EXPECT_EQ(r.astronaut.flightHours, c.hoursAfter);
        if (c.missionsAfter > 1) {
            EXPECT_TRUE(contains(r.text, "space flight #" + std::to_string(c.missionsAfter) + " ")) << r.text;
        }
        // The credited astronaut, written as the roster file holds him, is read back whole.
        roster::clear();
        roster::append(r.astronaut);
        ASSERT_EQ(roster::readRoster(roster::rosterDocument()), roster::ReadResult::Complete);
        EXPECT_EQ(*roster::astronaut(1), r.astronaut);
    }
}

TEST_F(Sections, ChimpanzeeFlightsAndAnAstronautOffTheRoster) {
    reporttest::oneAstronaut("ENOS");
    g::currTime = 100;
    rm::Report r;
    rm::astroReport(r);
    EXPECT_TRUE(contains(r.text, "For the record, the engaging little critter's name was ENOS. <p>")) << r.text;
    EXPECT_EQ(r.astronaut.missions, 1);

    g::selectedNumAstro = 2;
    rm::Report off;
    EXPECT_THROW(rm::astroReport(off), zenora::OutOfBoundsException);
}

TEST_F(Sections, NamesFromTheRosterAreEscaped) {
    reporttest::oneAstronaut("Lia <Dee> & Co");
    g::currTime = 500;
    const rm::Report r = rm::buildMissionReport();
    EXPECT_TRUE(contains(r.text, "The astronaut for this mission was Lia &lt;Dee&gt; &amp; Co. ")) << r.text;
    EXPECT_TRUE(contains(r.text, "astronaut Lia &lt;Dee&gt; &amp; Co was given")) << r.text;
    EXPECT_FALSE(contains(r.text, "<Dee>"));
    EXPECT_TRUE(contains(r.text, "charset=utf-8"));
}

TEST_F(Sections, AscentAccidentsEndTheReportAfterTheAscent) {
    g::SimulatorMode = "Orbital";
    g::currTime = 52;
    g::endMissionReason = "Incorrect Ascent Flight Path";
    trajectoryMethods::rangeval = 2000;
    const rm::Report r = rm::buildMissionReport();
    EXPECT_TRUE(contains(r.text, " from the launch pad.<p>")) << r.text;
    EXPECT_FALSE(contains(r.text, "ORBITAL PHASE"));
    EXPECT_FALSE(contains(r.text, "ASTRONAUT TASKS"));
    EXPECT_TRUE(contains(r.text, "ASTRONAUT EVALUATION"));
    EXPECT_EQ(r.ratingDivisor(), 1);
    EXPECT_EQ(r.finalRating(), 0);

    // A parachute out in the ascent or in orbit names the one that came out, the main before the
    // reserve before the drogue, and is one death.
    struct Chutes {
        std::int32_t main, reserve, drogue;
        const char* named;
    };
    constexpr std::int32_t no = g::kNotYet;
    const Chutes chutes[] = {
        {no, 50, no, "reserve"}, {50, no, 50, "main"}, {no, 50, 50, "reserve"}, {51, 50, no, "main"}, {no, no, 50, "drogue"},
    };
    for (const Chutes& c : chutes) {
        for (const char* phase : {"ascent", "orbit"}) {
            reporttest::resetMissionState();
            g::SimulatorMode = "Orbital";
            const bool inOrbit = std::string_view(phase) == "orbit";
            g::currTime = inOrbit ? 2000 : 52;
            if (inOrbit) {
                g::becoTime = 130;
                g::secoTime = 302;
                g::sepCapsuleTime = 303;
            }
            g::mainTime = c.main;
            g::reserveTime = c.reserve;
            g::drogueTime = c.drogue;
            g::endMissionReason = inOrbit ? "Chute Deployed During Orbit" : "Chute Deployed During Ascent";
            const rm::Report chute = rm::buildMissionReport();
            EXPECT_TRUE(contains(chute.text, std::string("For some reason, the ") + c.named +
                                                 " parachute deployed during " + phase +
                                                 ". This resulted in an explosion that destroyed the spacecraft. <p>"))
                << c.named << " in " << phase << "\n" << chute.text;
            EXPECT_EQ(chute.deathsCharged(), 1) << c.named << " in " << phase;
            EXPECT_FALSE(contains(chute.text, "DESCENT AND LANDING PHASE")) << c.named << " in " << phase;
        }
    }
}

// An abort after a booster programme failure had turned the vehicle past the abort's limits, in a
// flight that then ended in a fatal condition, is told as the late abort it was, with no credit
// for it; the death is charged once, by the section that tells it, and the wreckage is told only
// when no other section tells the death. An abort within the limits, one that ended alive, and
// one that could not free the capsule are told as aborts.
TEST_F(Sections, ALateAbortIsToldAsLateAndItsDeathOnce) {
    constexpr std::int32_t no = g::kNotYet;
    struct Case {
        const char* name;
        double abortPitch, abortRoll;
        const char* reason;
        std::int32_t splashdown;
        double splashdownVelocity;
        bool held;
        bool late, wreckage;
        int deaths;
    };
    const Case cases[] = {
        {"dived into the sea", -60, 3, "Capsule Sank", 150, 250, false, true, false, 1},
        {"rolled, then burnt by the heat", 2, -0.1, "Excessive Temperature", 150, 12, false, true, false, 1},
        {"lost before it landed", -6, 0, "Capsule Sank", no, 0, false, true, true, 1},
        {"within the limits", -5, 0, "Capsule Sank", 150, 250, false, false, false, 1},
        // Struck the sea too fast to be lived through, with no end reason kept: an abort, never a
        // successful one.
        {"sank, no end reason", -5, 0, "", 150, 250, false, false, false, 1},
        {"alive, ended by the user", -60, 3, "", no, 0, false, false, false, 0},
        // An end that kills no one is an end all the same: the abort came too late for it.
        {"lost its power", -60, 3, "No Power", no, 0, false, true, false, 0},
        {"held by its booster", -60, 3, "Capsule Sank", 150, 250, true, false, false, 1},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        reporttest::oneAstronaut();
        g::SimulatorMode = "Sub-Orbital";
        rm::booster = "Redstone";
        g::currTime = 160;
        g::boosterPitchProgramFailureTime = 20;
        g::boosterPitchProgramFailureHappened = true;
        g::abortTime = 90;
        g::abortAltitude = 600;
        g::abortPitch = c.abortPitch;
        g::abortRoll = c.abortRoll;
        g::sepCapsuleFailure = c.held;
        g::sepCapsuleTime = c.held ? no : 90;
        g::jettTowerTime = 95;
        g::splashdownTime = c.splashdown;
        g::splashdownVelocity = c.splashdownVelocity;
        g::endMissionReason = c.reason;
        trajectoryMethods::highestAltitude = 2000;
        const rm::Report r = rm::buildMissionReport();
        EXPECT_EQ(contains(r.text, "Telemetry downlink indicated that Astronaut Halvard had tried to initiate the abort "
                                   "sequence at the time of the explosion. It is believed that had the abort command "
                                   "come sooner, the abort might have been successful.<p>"),
                  c.late)
            << c.name << "\n" << r.text;
        EXPECT_EQ(contains(r.text, "initiated an abort sequence at 00:01:30 MET"), !c.late) << c.name << "\n" << r.text;
        const auto& changes = r.ratingChanges();
        const bool credited = std::any_of(changes.begin(), changes.end(), [](const rm::RatingChange& change) {
            return change.points == 25;
        });
        EXPECT_EQ(credited, !c.late) << c.name;
        EXPECT_EQ(contains(r.text, "Radar tracked the tumbling wreckage until it crashed into the sea. The capsule and "
                                   "astronaut's body were lost when the capsule sank. <p>"),
                  c.wreckage)
            << c.name << "\n" << r.text;
        EXPECT_EQ(r.deathsCharged(), c.deaths) << c.name << "\n" << r.text;
    }
}

TEST_F(Sections, AbortWithoutReasonAndMissedAbort) {
    g::SimulatorMode = "Sub-Orbital";
    g::currTime = 600;
    g::abortTime = 40;
    g::sepCapsuleTime = 40;  // the escape rocket pulled the capsule off
    g::splashdownTime = 560;  // and brought it down
    g::abortAltitude = 5000;
    rm::Report r = fresh();
    EXPECT_TRUE(rm::ascentReport(r));
    EXPECT_TRUE(contains(r.text, "initiated a successful abort sequence at 00:00:40 MET")) << r.text;
    EXPECT_TRUE(contains(r.text, "There seems have be no apparent reason for Astronaut Halvard")) << r.text;
    EXPECT_EQ(r.rating(), 100 + 25 - 75);

    reporttest::resetMissionState();
    g::currTime = -30;
    g::abortTime = -45;
    rm::Report pad = fresh();
    rm::ascentReport(pad);
    EXPECT_TRUE(contains(pad.text, "during the countdown at T-00:00:45. Negative times")) << pad.text;

    // The crash the failed programme led to, with no abort: told why it was not escaped, and the
    // one death charged once.
    reporttest::resetMissionState();
    g::currTime = 200;
    g::boosterPitchProgramFailureTime = 60;
    g::endMissionReason = "Incorrect Ascent Flight Path";
    attitudeMethods::roll = -0.1;
    rm::Report missed = fresh();
    rm::ascentReport(missed);
    EXPECT_TRUE(contains(missed.text, "The astronaut was not able to manually start the abort sequence. <p>"));
    EXPECT_EQ(missed.deathsCharged(), 1);
    EXPECT_EQ(missed.rating(), 0);

    // The same roll with the flight still going: no abort was missed, and no death.
    g::endMissionReason = "";
    rm::Report flying = fresh();
    EXPECT_TRUE(rm::ascentReport(flying));
    EXPECT_FALSE(contains(flying.text, "not able to manually start")) << flying.text;
    EXPECT_EQ(flying.deathsCharged(), 0);
    EXPECT_EQ(flying.rating(), 100);
}

TEST_F(Sections, BoosterMalfunctionOrder) {
    g::SimulatorMode = "Orbital";
    g::currTime = 300;
    g::boosterRollProgramFailureTime = 30;
    g::boosterPitchProgramFailureTime = 150;
    g::singleEngineBoosterFailureTime = 100;
    rm::boosterRollFailureRollRate = -4;
    rm::Report r = fresh();
    rm::ascentReport(r);
    const auto engine = r.text.find("right engine shut down");
    const auto roll = r.text.find("excessive roll rate of 4&deg;/second");
    const auto pitch = r.text.find("excessive pitch rate");
    ASSERT_NE(engine, std::string::npos);
    ASSERT_NE(roll, std::string::npos);
    ASSERT_NE(pitch, std::string::npos);
    EXPECT_LT(engine, roll);
    EXPECT_LT(roll, pitch);
    EXPECT_TRUE(contains(r.text, "The mission did not last as long as planned for reasons outlined later in this "
                                 "report.<p>"));
}

TEST_F(Sections, RollFailureNamesTheBoosterFlown) {
    const std::pair<const char*, const char*> cases[] = {{"Orbital", "Atlas"}, {"Sub-Orbital", "Redstone"}};
    for (const auto& [mode, booster] : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = mode;
        rm::booster = booster;
        g::currTime = 300;
        g::boosterRollProgramFailureTime = 30;
        rm::Report r = fresh();
        rm::ascentReport(r);
        EXPECT_TRUE(contains(r.text, std::string(", the ") + booster + " developed an excessive roll rate of "))
            << mode << ": " << r.text;
    }
}

// An anomaly's first sentence and the one after it are apart, whichever event failed.
TEST_F(Sections, AnomalySentencesAreSpaced) {
    struct Case {
        const char* name;
        bool* failure;
        std::function<bool(rm::Report&)> section;
        const char* joined;
    };
    const Case cases[] = {
        {"tower", &g::jettTowerFailure, rm::ascentReport, "Escape Tower jettison. It appears that the astronaut"},
        {"retro pack", &g::retroJettFailure, rm::retroReport, "Retrograde Package jettison. Post-flight examination"},
        {".05 g", &g::ascs05gFailure, rm::retroReport, ".05G manuever. It appears that Astronaut"},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Sub-Orbital";
        g::currTime = 300;
        *c.failure = true;
        rm::Report r = fresh();
        c.section(r);
        EXPECT_TRUE(contains(r.text, c.joined)) << c.name << ": " << r.text;
    }
}

TEST_F(Sections, CabinTemperatureVerdictInCelsius) {
    struct Case {
        double lo, hi;
        int loTime, hiTime;
        const char* verdict;
    };
    // A second of kNotYet: that extreme was never read; one read at lift-off's 0 counts.
    constexpr int kNone = g::kNotYet;
    const Case cases[] = {
        {78, 78, kNone, kNone, ""},    {70, 95, 100, 200, ""},        {49.9, 78, 100, kNone, "cold"},
        {50.1, 78, 100, kNone, ""},    {78, 110, kNone, 200, "hot"},  {49, 110, 100, 200, "hot"},
        {78, 109, kNone, 200, ""},     {49.9, 78, 0, kNone, "cold"},  {49.9, 78, kNone, kNone, ""},
    };
    for (const Case& c : cases) {
        g::cabinTempLo = c.lo;
        g::cabinTempHi = c.hi;
        g::cabinTempLoTime = c.loTime;
        g::cabinTempHiTime = c.hiTime;
        rm::Report r = fresh();
        rm::orbitReport(r);
        EXPECT_EQ(r.tempExtreme, c.verdict) << c.lo << " " << c.hi;
    }
}

TEST_F(Sections, FuelAndOxygenUseLimits) {
    g::SimulatorMode = "Orbital";
    trajectoryMethods::orbitalPasses = 2;
    EXPECT_FALSE(rm::calculateFuelUse(14.94, 0));
    EXPECT_TRUE(rm::calculateFuelUse(14.93, 0));
    trajectoryMethods::orbitalPasses = 3;
    EXPECT_FALSE(rm::calculateO2Use(1.8, 0));
    EXPECT_TRUE(rm::calculateO2Use(1.79, 0));
    trajectoryMethods::orbitalPasses = 4;
    EXPECT_FALSE(rm::calculateFuelUse(0, 0));
    EXPECT_FALSE(rm::calculateO2Use(0, 0));
    g::SimulatorMode = "Sub-Orbital";
    EXPECT_FALSE(rm::calculateFuelUse(10.5, 14.4));
    EXPECT_TRUE(rm::calculateFuelUse(10, 9.9));
    EXPECT_TRUE(rm::calculateO2Use(1.4, 1.4));
}

TEST_F(Sections, FailuresScheduledAfterTheEndAreNotReported) {
    g::SimulatorMode = "Orbital";
    g::currTime = 1000;
    g::mainDCFailureTime = 5000;
    g::sysAFailureTime = 900;
    g::cabinPressureFailureTime = 1200;
    rm::Report r = fresh();
    rm::orbitReport(r);
    EXPECT_TRUE(contains(r.text, "The spacecraft's Electrical Systems operated perfectly. ")) << r.text;
    EXPECT_FALSE(contains(r.text, "Main DC Batteries"));
    EXPECT_TRUE(contains(r.text, "However, system A developed a problem at 00:15:00 MET.  ")) << r.text;
    EXPECT_FALSE(contains(r.text, "pressure leak"));
}

// A failure that struck in lift-off's second is a failure like any other; one not yet struck
// (an abort stopped it, or the flight ended first) is none.
TEST_F(Sections, AFailureThatStruckAtLiftOffIsReported) {
    g::SimulatorMode = "Orbital";
    g::currTime = 1000;
    g::mainDCFailureTime = 0;
    g::sysAFailureTime = g::kNotYet;
    g::sysBFailureTime = 0;
    rm::Report r = fresh();
    rm::orbitReport(r);
    EXPECT_FALSE(contains(r.text, "Electrical Systems operated perfectly")) << r.text;
    EXPECT_TRUE(contains(r.text, "An undervolt condition was detected on the Main DC Batteries at 00:00:00 MET.  "))
        << r.text;
    EXPECT_TRUE(contains(r.text, "However, system B developed a problem at 00:00:00 MET.  ")) << r.text;
}

TEST_F(Sections, TelemetryAndProgrammer) {
    g::currTime = 1000;
    g::programmerStatus = "nogo";
    zenora::communicationsPanel.programrFusePos = 0;
    g::telemetryStatus = "nogo";
    g::telemetryFailureTime = 720;
    zenora::fusePanel.tlmHiFreqFusePos = 0;
    rm::Report r = fresh();
    rm::orbitReport(r);
    EXPECT_TRUE(contains(r.text, "The astronaut did not attempt to reactivate the Programmer. <p>")) << r.text;
    EXPECT_TRUE(contains(r.text, "telemetry downlink was lost at 00:12:00 MET.  It does not appear that Astronaut  "
                                 "Halvard attempted"))
        << r.text;
}

TEST_F(Sections, RetroRocketsTableAndOutcomes) {
    g::SimulatorMode = "Orbital";
    g::currTime = 17000;
    g::currRetroTime = 16316;
    g::sepCapsuleTime = 304;
    g::retro1Time = 16316;
    g::retro3Time = 16326;
    g::retro2Failure = true;
    g::retro1Att = {-34.04, 359.96, -0.5};
    zenora::fusePanel.no3RetroRcktFusePos = 2;
    rm::Report r = fresh();
    EXPECT_TRUE(rm::retroReport(r));
    EXPECT_TRUE(contains(r.text, "set to its launch value of 04:31:56 MET. ")) << r.text;
    EXPECT_TRUE(contains(r.text, "There was an anomaly with retro #2. The backup fuse position was used to fire "
                                 "retro #3. "))
        << r.text;
    EXPECT_TRUE(contains(r.text, "Only retrograde rockets one and three ignited successfully. ")) << r.text;
    EXPECT_TRUE(contains(r.text, "-34.0&deg; pitch<br>360.0&deg; yaw<br>-0.5&deg; roll")) << r.text;
    EXPECT_EQ(r.rating(), 100 + 105);

    reporttest::resetMissionState();
    g::SimulatorMode = "Orbital";
    g::sepCapsuleTime = 304;
    g::endMissionReason = "Early Retro Jett";
    g::retroJettTime = 15000;
    rm::Report early = fresh();
    EXPECT_FALSE(rm::retroReport(early));
    EXPECT_TRUE(contains(early.text, "Due to premature jettison of the retrograde package, the capsule was stranded"));
    EXPECT_EQ(early.rating(), 100 + 100 - 150);

    // Still on its booster: burnt up when the flight ended so, and the death charged here once;
    // a flight ended before the stack came down tells no death.
    reporttest::resetMissionState();
    g::endMissionReason = "Incorrect Reentry Attitude";
    rm::Report attached = fresh();
    EXPECT_FALSE(rm::retroReport(attached));
    EXPECT_TRUE(contains(attached.text, "The capsule did not separate from the booster after engine shutdown. "));
    EXPECT_TRUE(contains(attached.text, "The capsule and astronaut were destroyed as the stack tumbled")) << attached.text;
    EXPECT_EQ(attached.deathsCharged(), 1);

    g::endMissionReason = "";
    rm::Report ended = fresh();
    EXPECT_TRUE(rm::retroReport(ended));
    EXPECT_TRUE(contains(ended.text, "The capsule did not separate from the booster after engine shutdown. "));
    EXPECT_TRUE(contains(ended.text, "The flight ended before the stack came down. ")) << ended.text;
    EXPECT_FALSE(contains(ended.text, "The capsule and astronaut were")) << ended.text;
    EXPECT_FALSE(contains(ended.text, "unable to control")) << ended.text;
    EXPECT_EQ(ended.deathsCharged(), 0);
}

// An armed rocket failure shows only for a rocket whose turn came: one the pack's jettison
// stopped the retrofire before is never due, and no anomaly.
TEST_F(Sections, AFailedRetroRocketNeverDueIsNoAnomaly) {
    struct Case {
        std::int32_t secondTurn;  // when rocket two's turn came, if it did
        bool anomaly;
    };
    for (const Case& c : {Case{g::kNotYet, false}, Case{16322, true}}) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Orbital";
        g::currTime = 17000;
        g::currRetroTime = 16316;
        g::sepCapsuleTime = 304;
        g::retro1Time = 16316;
        g::retroTurnTime = {16316, c.secondTurn, g::kNotYet};
        g::retroJettTime = 16321;
        g::retro2Failure = true;
        rm::Report r = fresh();
        rm::retroReport(r);
        EXPECT_EQ(contains(r.text, "anomaly with retro #2"), c.anomaly) << c.secondTurn << "\n" << r.text;
    }
}

// The beacon's passes: one tracked without a sighting is a missed pass; one never tracked (the
// flight ended first) is none, shown n/a and left out of the total.
TEST_F(Sections, ABeaconPassNeverTrackedIsNoMissedPass) {
    g::SimulatorMode = "Orbital";
    g::beaconTime = 5025;
    g::beaconTrackingTimes = {400, g::kNotYet, g::kNotYet, g::kNotYet};
    rm::Report r = fresh();
    rm::taskReport(r);
    EXPECT_TRUE(contains(r.text, "Pass Two</td><td width=\"25%\" align=\"center\">n/a")) << r.text;
    EXPECT_FALSE(contains(r.text, "could not be acquired")) << r.text;
    EXPECT_FALSE(contains(r.text, "unable to sight")) << r.text;

    g::beaconTrackingTimes = {400, 0, g::kNotYet, g::kNotYet};
    rm::Report missed = fresh();
    rm::taskReport(missed);
    EXPECT_TRUE(contains(missed.text, "However, the beacon could not be acquired during some orbits.")) << missed.text;

    g::beaconTrackingTimes = {g::kNotYet, g::kNotYet, g::kNotYet, g::kNotYet};
    rm::Report none = fresh();
    rm::taskReport(none);
    EXPECT_TRUE(contains(none.text, "unable to sight the beacon during the mission")) << none.text;
}

// A fresh mission of `mode` ("Orbital" or "Sub-Orbital") whose capsule a separation failure held
// on its booster through the abort at `abortAt`; true for the orbital one.
bool heldAbort(std::string_view mode, std::int32_t abortAt) {
    reporttest::resetMissionState();
    reporttest::oneAstronaut();
    const bool orbital = mode == "Orbital";
    g::SimulatorMode = std::string(mode);
    rm::booster = orbital ? "Atlas" : "Redstone";
    g::sepCapsuleFailure = true;
    g::abortTime = abortAt;
    return orbital;
}

// An abort that could not free the capsule from its booster is told as what the stack did, asked
// of the abort's second and the highest the flight went: on the pad and never risen, lifted off
// the pad by the escape rocket, fallen back after the abort shut the engines of the climb, or
// fallen back from where the abort after the tower's jettison found it. No successful abort and
// no reentry in any of them, and no nominal cut-off the abort made.
TEST_F(Sections, AnAbortThatHeldTheCapsuleIsToldAsWhatTheStackDid) {
    struct Case {
        const char* mode;
        std::int32_t abortAt;
        double highestM;
        const char* said;
        const char* opening;  // the launch section's first sentence
        bool descent;         // a descent section: the stack came down from where it rose
    };
    const Case cases[] = {
        {"Orbital", 0, 0.4,
         "The escape rocket could not lift the whole stack, and the abort left the capsule on the launch pad, "
         "still attached to the Atlas. ",
         "The Atlas booster and Vidized spacecraft never left the launch pad. ", false},
        {"Orbital", -5, 0.0, "the abort left the capsule on the launch pad",
         "The Atlas booster and Vidized spacecraft never left the launch pad. ", false},
        {"Sub-Orbital", -1, 10.7,
         "The escape rocket lifted the whole stack off the launch pad, the capsule still attached to the Redstone. ",
         "The Redstone booster was not launched: the abort came on the launch pad. ", true},
        {"Orbital", 12, 480.0,
         "The abort shut down the Atlas's engines, but the escape rocket could not pull the capsule free, and the "
         "Atlas fell back with the capsule still attached. ",
         "The launch of the Atlas booster and Vidized spacecraft occurred at 09:34:13", true},
        // After the tower's jettison: no escape rocket left to pull the capsule off.
        {"Orbital", 200, 90000.0,
         "The escape tower had already been jettisoned, and the abort could not separate the capsule from the Atlas, "
         "which fell back with the capsule still attached. ",
         "The launch of the Atlas booster and Vidized spacecraft occurred at 09:34:13", true},
        {"Sub-Orbital", 153, 60000.0,
         "The escape tower had already been jettisoned, and the abort could not separate the capsule from the "
         "Redstone, which fell back with the capsule still attached. ",
         "The launch of the Redstone booster and Vidized spacecraft occurred at 09:34:13", true},
    };
    for (const Case& c : cases) {
        const bool orbital = heldAbort(c.mode, c.abortAt);
        g::abortAltitude = 0;
        // The abort shuts the engines of a climbing booster: their cut-off marks come at its second.
        // After the tower's jettison the booster's engines were already cut off.
        const bool towerGone = c.abortAt > 150;
        if (towerGone) {
            g::becoTime = orbital ? 130 : 142;
            g::jettTowerTime = orbital ? 150 : 144;
            g::postStagingAbort = true;
        } else if (c.abortAt > 0) {
            g::becoTime = c.abortAt;
        }
        if (c.abortAt > 0 && orbital) g::secoTime = c.abortAt;
        g::retroJettTime = c.abortAt + 2;
        g::splashdownTime = c.abortAt + 20;
        g::currTime = c.abortAt + 140;
        g::accelerationMin = -3;
        trajectoryMethods::highestAltitude = c.highestM;
        const rm::Report r = rm::buildMissionReport();
        const std::string where = std::string(c.mode) + " at " + std::to_string(c.abortAt);
        EXPECT_TRUE(contains(r.text, c.said)) << where << "\n" << r.text;
        EXPECT_TRUE(contains(r.text, c.opening)) << where << "\n" << r.text;
        EXPECT_TRUE(contains(r.text, "Astronaut Halvard initiated an abort sequence at ")) << where << "\n" << r.text;
        EXPECT_EQ(contains(r.text, "DESCENT AND LANDING PHASE"), c.descent) << where;
        for (const char* unsaid : {"successful abort", "reentered", "during reentry", "after engine shutdown",
                                   "Sustainer Engine Cut Off was also nominal"}) {
            EXPECT_FALSE(contains(r.text, unsaid)) << where << ": " << unsaid;
        }
        EXPECT_EQ(contains(r.text, "Booster Engine Cut Off was nominal"), towerGone) << where;

        // Burnt up in the fall, it is told there, and the astronaut's death costs the 100 points
        // a capsule lost on its booster costs, once: the retrograde section charges it no more.
        if (c.abortAt > 0) {
            g::splashdownTime = g::kNotYet;
            g::endMissionReason = "No Power";  // an end the abort's narrative does not tell
            rm::Report before = fresh();
            rm::ascentReport(before);
            g::endMissionReason = "Incorrect Reentry Attitude";
            rm::Report ascent = fresh();
            rm::ascentReport(ascent);
            EXPECT_EQ(ascent.rating(), before.rating() - 100) << where << "\n" << ascent.text;
            rm::Report retro = fresh();
            const std::int32_t start = retro.rating();
            rm::retroReport(retro);
            EXPECT_EQ(retro.rating(), start + 100) << where << "\n" << retro.text;
            EXPECT_FALSE(contains(retro.text, "did not separate")) << where << "\n" << retro.text;

            const rm::Report burnt = rm::buildMissionReport();
            EXPECT_TRUE(contains(burnt.text, "still attached, the capsule reentered the earth's atmosphere")) << burnt.text;
            EXPECT_TRUE(contains(burnt.text, "incinerated as the capsule tumbled during reentry")) << burnt.text;
            EXPECT_FALSE(contains(burnt.text, "successful abort")) << where;
            EXPECT_LE(burnt.finalRating(), 100) << where;
            EXPECT_FALSE(contains(burnt.text, "commends the astronaut")) << where;
        }
    }
}

// A stack its booster held has one end, and the report tells it once: ended by the user or by
// a cause that kills no one before it came down, no death; burnt up, one death, told by the abort
// and charged once, even after a booster programme failure and a late abort; came down, the
// descent section's impact, charged once.
TEST_F(Sections, AHeldStackHasOneEndToldOnceAndChargedOnce) {
    struct Case {
        const char* what;
        const char* reason;
        bool cameDown;
        bool programmeFailure;  // the roll programme failed, and the abort came with the stack rolled
        const char* told;
        int deaths;
    };
    const Case cases[] = {
        {"ended by the user", "", false, false, "The flight ended before the stack came down. ", 0},
        {"ended by the user after a roll", "", false, true, "The flight ended before the stack came down. ", 0},
        {"lost its power", "No Power", false, false, "The flight ended before the stack came down. ", 0},
        {"burnt up", "Incorrect Reentry Attitude", false, false, "incinerated as the capsule tumbled", 1},
        {"burnt up after a roll", "Incorrect Reentry Attitude", false, true, "incinerated as the capsule tumbled", 1},
        {"came down", "Excessive Descent Velocity", true, false, "destroyed the capsule upon impact", 1},
    };
    for (const Case& c : cases) {
        for (const std::int32_t abortAt : {100, 269}) {
            reporttest::resetMissionState();
            reporttest::oneAstronaut();
            g::SimulatorMode = "Orbital";
            rm::booster = "Atlas";
            g::sepCapsuleFailure = true;
            g::becoTime = 130;
            g::abortTime = abortAt;
            g::postStagingAbort = abortAt > 150;
            if (g::postStagingAbort) g::jettTowerTime = 150;
            g::secoTime = abortAt;
            g::retroJettTime = abortAt;
            g::accelerationMin = -3;
            trajectoryMethods::highestAltitude = 140000;
            trajectoryMethods::trajectoryState = globals::FlightPhase::abortReentry;
            g::currTime = abortAt + 60;
            g::endMissionReason = c.reason;
            if (c.cameDown) {
                g::splashdownTime = abortAt + 50;
                g::splashdownVelocity = 250;
            }
            if (c.programmeFailure) {
                g::boosterRollProgramFailureTime = abortAt - 17;
                g::boosterRollProgramFailureHappened = true;
                g::abortRoll = -40;
            }
            const rm::Report r = rm::buildMissionReport();
            const std::string where = std::string(c.what) + ", abort at " + std::to_string(abortAt);
            EXPECT_TRUE(contains(r.text, c.told)) << where << "\n" << r.text;
            EXPECT_EQ(r.deathsCharged(), c.deaths) << where << "\n" << r.text;
            EXPECT_TRUE(contains(r.text, "Astronaut Halvard initiated an abort sequence at ")) << where;
            for (const char* unsaid : {"Radar tracked the tumbling wreckage", "had tried to initiate the abort",
                                       "after engine shutdown", "severe attitude angles"}) {
                EXPECT_FALSE(contains(r.text, unsaid)) << where << ": " << unsaid << "\n" << r.text;
            }
            if (c.deaths == 0) {
                EXPECT_FALSE(contains(r.text, "incinerated")) << where << "\n" << r.text;
                EXPECT_FALSE(contains(r.text, "unable to control")) << where << "\n" << r.text;
            }
        }
    }
}

// A death of a cause of its own after an abort that held the capsule (the heat, here) is told and
// charged once, whatever the stack did: left on the pad, lifted off it, came down, or still in
// the air; and no recovery is told for the astronaut it killed.
TEST_F(Sections, ADeathAfterAHeldAbortIsToldWhateverTheStackDid) {
    constexpr std::int32_t no = g::kNotYet;
    struct Case {
        const char* name;
        const char* mode;
        std::int32_t abortAt;
        double highestM;
        std::int32_t splashdown;
    };
    const Case cases[] = {
        {"left on the pad", "Orbital", 0, 0.4, no},
        {"lifted off the pad", "Sub-Orbital", -1, 10.7, 40},
        {"came down", "Orbital", 12, 480.0, 60},
        {"still in the air", "Orbital", 200, 90000.0, no},
    };
    for (const Case& c : cases) {
        heldAbort(c.mode, c.abortAt);
        if (c.abortAt > 150) {
            g::becoTime = 130;
            g::jettTowerTime = 150;
            g::postStagingAbort = true;
        }
        g::splashdownTime = c.splashdown;
        g::splashdownVelocity = 8;
        g::currTime = c.abortAt + 140;
        trajectoryMethods::highestAltitude = c.highestM;
        g::endMissionReason = "Excessive Temperature";
        const rm::Report r = rm::buildMissionReport();
        const std::string told = "The extremely excessive cabin temperature caused Astronaut Halvard to pass out before "
                                 "succumbing to heat exhaustion.";
        const std::size_t at = r.text.find(told);
        EXPECT_NE(at, std::string::npos) << c.name << "\n" << r.text;
        EXPECT_EQ(r.text.find(told, at + 1), std::string::npos) << c.name << "\n" << r.text;
        EXPECT_EQ(r.deathsCharged(), 1) << c.name << "\n" << r.text;
        EXPECT_FALSE(contains(r.text, "recovered by Navy personnel")) << c.name << "\n" << r.text;
        EXPECT_FALSE(contains(r.text, "recovered safely")) << c.name << "\n" << r.text;
    }
}

// The abort's own separation is told as the abort's, and the abort is successful only when it
// freed the capsule and the astronaut came down alive: not for a capsule lost at its landing, one
// not yet down when the report was written, or one its booster held.
TEST_F(Sections, AnAbortIsSuccessfulWhenItFreedTheCapsuleAndTheAstronautCameDownAlive) {
    struct Case {
        const char* name;
        std::int32_t separated;
        std::int32_t splashdown;
        const char* reason;
        bool successful;
    };
    const std::int32_t no = g::kNotYet;
    const Case cases[] = {
        {"came down", 40, 560, "", true},
        {"sank", 40, 560, "Capsule Sank", false},
        {"crashed", 40, 560, "Excessive Descent Velocity", false},
        {"still coming down", 40, no, "", false},
        {"held", no, 560, "", false},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Sub-Orbital";
        rm::booster = "Redstone";
        g::currTime = 600;
        g::abortTime = 40;
        g::abortAltitude = 5000;
        g::sepCapsuleFailure = !g::marked(c.separated);
        g::sepCapsuleTime = c.separated;
        g::splashdownTime = c.splashdown;
        g::endMissionReason = c.reason;
        rm::Report r = fresh();
        rm::ascentReport(r);
        EXPECT_EQ(contains(r.text, "Astronaut Halvard initiated a successful abort sequence at 00:00:40 MET"),
                  c.successful)
            << c.name << "\n" << r.text;
        EXPECT_EQ(contains(r.text, "Astronaut Halvard initiated an abort sequence at 00:00:40 MET"), !c.successful)
            << c.name;
        EXPECT_EQ(contains(r.text, "Capsule Separation was triggered by the abort sequence. "), g::marked(c.separated))
            << c.name << "\n" << r.text;
        EXPECT_FALSE(contains(r.text, "Capsule Separation was triggered, on schedule")) << c.name;
    }

    // The abort's separation failed and the astronaut freed the capsule by hand later: his.
    reporttest::resetMissionState();
    g::SimulatorMode = "Sub-Orbital";
    g::currTime = 600;
    g::abortTime = 40;
    g::sepCapsuleTime = 47;
    zenora::seq1Panel.sepCapsuleSwPos = 1;
    rm::Report byHand = fresh();
    rm::ascentReport(byHand);
    EXPECT_TRUE(contains(byHand.text, "Capsule Separation was triggered manually by the astronaut. ")) << byHand.text;
    EXPECT_FALSE(contains(byHand.text, "triggered by the abort sequence")) << byHand.text;
}

// An abort whose booster never launched (on the pad, in the countdown or in lift-off's second)
// is no space flight however far the escape rocket took the capsule: the roster gains no
// mission, no "Flown" and no hours, the report says why and gives no rating. An abort a second
// after lift-off is one.
TEST_F(Sections, APadAbortIsNoSpaceFlight) {
    struct Case {
        const char* mode;
        std::int32_t abortAt;
        bool spaceFlight;
    };
    const Case cases[] = {{"Orbital", -5, false}, {"Sub-Orbital", -5, false}, {"Orbital", 0, false},
                          {"Sub-Orbital", 0, false}, {"Orbital", 1, true}, {"Sub-Orbital", 1, true}};
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        reporttest::oneAstronaut();
        const bool orbital = std::string_view(c.mode) == "Orbital";
        g::SimulatorMode = c.mode;
        rm::booster = orbital ? "Atlas" : "Redstone";
        g::abortTime = c.abortAt;
        g::sepCapsuleTime = c.abortAt;
        g::splashdownTime = c.abortAt + 400;
        g::currTime = c.abortAt + 460;
        const std::string where = std::string(c.mode) + " at " + std::to_string(c.abortAt);
        EXPECT_EQ(g::boosterLaunched(), c.spaceFlight) << where;

        rm::Report r = fresh();
        rm::astroReport(r);
        EXPECT_EQ(r.creditsRoster, c.spaceFlight) << where;
        EXPECT_EQ(r.astronaut.missions, c.spaceFlight ? 1 : 0) << where;
        EXPECT_EQ(r.astronaut.status == "Flown", c.spaceFlight) << where;
        EXPECT_EQ(r.astronaut.flightHours > 1200, c.spaceFlight) << where;
        EXPECT_EQ(contains(r.text, "first space flight"), c.spaceFlight) << where << "\n" << r.text;
        const std::string why = "The abort came on the launch pad and the " + rm::booster +
                                " booster was never launched, so the flight does not count as a space flight";
        EXPECT_EQ(contains(r.text, why + " for Astronaut Halvard. "), !c.spaceFlight) << where << "\n" << r.text;

        ratedSections(r, 300, 3);
        rm::ratingReport(r);
        EXPECT_EQ(contains(r.text, why + ": astronaut Corin J. Halvard is given no performance rating"),
                  !c.spaceFlight)
            << where << "\n" << r.text;
        EXPECT_EQ(contains(r.text, "performance rating of"), c.spaceFlight) << where;
    }
}

// Who fired the retro rockets: manual only when a press lit one, whatever the buttons' counts
// say of presses that fired nothing.
TEST_F(Sections, TheRetroFiringIsManualOnlyWhenAPressLitARocket) {
    struct Case {
        bool firedByPress;
        bool fireRetroPressed;  // the retrofire was begun by FIRE RETRO, not by a RETRO SEQ press's sequence
        const char* programmer;
        std::int32_t buttonPresses;
        const char* said;  // nullptr: neither firing sentence
        int bonus;
    };
    const Case cases[] = {
        {false, false, "go", 2, "The retro rockets were fired, on schedule, by the event Programmer. ", 0},
        {true, true, "go", 1, "The retro rockets were fired manually by Astronaut Halvard. ", 2},
        {true, true, "nogo", 1, "The retro rockets were fired manually by Astronaut Halvard. ", 2},
        {true, false, "go", 1,
         "The retro rockets were fired by the retrograde sequence Astronaut Halvard started manually. ", 2},
        {false, false, "nogo", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Orbital";
        g::currRetroTime = 16316;
        g::sepCapsuleTime = 304;
        g::retro1Time = 16316;
        g::retro2Time = 16322;
        g::retro3Time = 16327;
        g::retroFiredByPress = c.firedByPress;
        g::retrofireByPress = c.fireRetroPressed;
        g::retroSeqByPress = c.firedByPress && !c.fireRetroPressed;
        g::programmerStatus = c.programmer;
        zenora::seq1Panel.fireRetroSwPos = c.buttonPresses;
        zenora::seq1Panel.retroSeqSwPos = c.buttonPresses;
        rm::Report r = fresh();
        rm::retroReport(r);
        const std::string where = std::string("press ") + (c.firedByPress ? "fired" : "did not") + ", " + c.programmer;
        if (c.said != nullptr) {
            EXPECT_TRUE(contains(r.text, c.said)) << where << "\n" << r.text;
        } else {
            EXPECT_FALSE(contains(r.text, "The retro rockets were fired")) << where << "\n" << r.text;
        }
        // The bonus against the same flight with no rocket lit by a press.
        g::retroFiredByPress = false;
        rm::Report unpressed = fresh();
        rm::retroReport(unpressed);
        EXPECT_EQ(r.rating(), unpressed.rating() + c.bonus) << where;
    }
}

// An orbital flight past its separation whose three rockets lit at these seconds (kNotYet: never),
// the report written at 17000 s.
void orbitalRetrofire(std::int32_t first, std::int32_t second, std::int32_t third) {
    reporttest::resetMissionState();
    g::SimulatorMode = "Orbital";
    g::currTime = 17000;
    g::secoTime = 302;
    g::sepCapsuleTime = 304;
    g::retro1Time = first;
    g::retro2Time = second;
    g::retro3Time = third;
}

// The Programmer's retrofire is on schedule only when its rockets lit at their turns from the
// retro time (the retro delay at INST) or 30 s after it (NORM); rockets held back by the
// attitude are told late, from the first rocket that lit past its turn.
TEST_F(Sections, TheProgrammersRetrofireIsOnScheduleOnlyWhenItsRocketsLitAtTheirTurns) {
    struct Case {
        std::int32_t first, second, third;
        const char* said;
    };
    const Case cases[] = {
        {16316, 16322, 16327, "The retro rockets were fired, on schedule, by the event Programmer. "},
        {16346, 16352, 16357, "The retro rockets were fired, on schedule, by the event Programmer. "},
        {g::kNotYet, 16322, 16327, "The retro rockets were fired, on schedule, by the event Programmer. "},
        {17433, 17439, 17444,
         "The retro rockets were fired late by the event Programmer: retrograde rocket one ignited at 04:50:33 MET, "
         "18 minutes and 37 seconds after the retro time of 04:31:56 MET. "},
        {16316, 16322, 16400,
         "The retro rockets were fired late by the event Programmer: retrograde rocket three ignited at 04:33:20 "
         "MET, 1 minute and 24 seconds after the retro time of 04:31:56 MET. "},
        {16316, 16323, 16328,
         "The retro rockets were fired late by the event Programmer: retrograde rocket two ignited at 04:32:03 MET, "
         "7 seconds after the retro time of 04:31:56 MET. "},
    };
    for (const Case& c : cases) {
        orbitalRetrofire(c.first, c.second, c.third);
        g::currTime = 18000;
        g::currRetroTime = 16316;
        g::programmerStatus = "go";
        rm::Report r = fresh();
        rm::retroReport(r);
        EXPECT_TRUE(contains(r.text, c.said)) << c.first << " " << c.second << " " << c.third << "\n" << r.text;
    }
}

// A rocket whose turn never came, as the retrofire kept the turns, is not told as failed: what
// ended the retrofire first is told, the pack's jettison even in the second the flight ended. A
// rocket whose turn came and which did not light was due; so was one a later rocket lit after.
TEST_F(Sections, ARocketWhoseTurnNeverCameIsNotToldAsFailed) {
    constexpr std::int32_t no = g::kNotYet;
    struct Case {
        std::int32_t first, second, third;
        std::array<std::int32_t, 3> turns;
        std::int32_t jettison, end;
        const char* said;
        const char* notSaid;
    };
    const Case cases[] = {
        {296, 302, no, {296, 302, no}, no, 304,
         "Retrograde rockets one and two ignited properly. The flight ended before retrograde rocket three was due "
         "to fire. ",
         "Only retrograde"},
        {296, 302, no, {296, 302, 307}, no, 307, "Only retrograde rockets one and two ignited successfully. ",
         "due to fire"},
        {16316, no, no, {16316, no, no}, 16320, 17000,
         "Retrograde rocket one ignited properly. The retrograde package was jettisoned before retrograde rockets "
         "two and three were due to fire. ",
         "Only retrograde"},
        {16316, no, 16327, {16316, 16322, 16327}, no, 17000,
         "Only retrograde rockets one and three ignited successfully. ", "due to fire"},
        // FIRE RETRO at 600 lit rocket one; the pack went at 605, before rocket two's turn at 606,
        // and the flight ended there.
        {600, no, no, {600, no, no}, 605, 605,
         "Retrograde rocket one ignited properly. The retrograde package was jettisoned before retrograde rockets "
         "two and three were due to fire. ",
         "Only retrograde"},
        // The pack went at 606, in the second rocket two lit and the flight ended.
        {600, 606, no, {600, 606, no}, 606, 606,
         "Retrograde rockets one and two ignited properly. The retrograde package was jettisoned before retrograde "
         "rocket three was due to fire. ",
         "The flight ended"},
        // Rocket one written off at its turn, which the record lacks: rocket two lit after it.
        {no, 16322, 16327, {no, 16322, 16327}, no, 17000, "Only retrograde rockets two and three ignited successfully. ",
         "due to fire"},
    };
    for (const Case& c : cases) {
        orbitalRetrofire(c.first, c.second, c.third);
        g::retroTurnTime = c.turns;
        g::currTime = c.end;
        g::retroJettTime = c.jettison;
        rm::Report r = fresh();
        rm::retroReport(r);
        const std::string where = std::to_string(c.first) + " " + std::to_string(c.second) + " end " +
                                  std::to_string(c.end) + " jettison " + std::to_string(c.jettison);
        EXPECT_TRUE(contains(r.text, c.said)) << where << "\n" << r.text;
        EXPECT_FALSE(contains(r.text, c.notSaid)) << where << "\n" << r.text;
    }
}

// A Redstone that turned down with its engine burning reached its highest point under power: no
// ballistic apogee. A stack held to its booster that never rose out of the atmosphere had no
// reentry to tell.
TEST_F(Sections, AStackThatTurnedDownUnderPowerIsToldAsItFlew) {
    reporttest::resetMissionState();
    g::SimulatorMode = "Sub-Orbital";
    g::currTime = 159;
    g::becoTime = 150;
    g::peakTime = 112;
    g::peakAltitude = 19000;
    rm::Report coast = fresh();
    rm::orbitReport(coast);
    EXPECT_TRUE(contains(coast.text, "The Redstone reached its highest altitude of ")) << coast.text;
    EXPECT_TRUE(contains(coast.text, " at 00:01:52 MET, ")) << coast.text;
    EXPECT_TRUE(contains(coast.text, "with its engine still burning")) << coast.text;
    EXPECT_FALSE(contains(coast.text, "ballistic apogee")) << coast.text;
    g::becoTime = 142;
    g::peakTime = 300;
    rm::Report ballistic = fresh();
    rm::orbitReport(ballistic);
    EXPECT_TRUE(contains(ballistic.text, "ballistic apogee")) << ballistic.text;

    for (const double highest : {19000.0, 40000.0}) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Sub-Orbital";
        g::currTime = 159;
        g::endMissionReason = "Incorrect Reentry Attitude";
        trajectoryMethods::highestAltitude = highest;
        rm::Report r = fresh();
        EXPECT_FALSE(rm::retroReport(r));
        const bool above = highest >= 35000;
        EXPECT_EQ(contains(r.text, "reentered the earth's atmosphere"), above) << r.text;
        EXPECT_EQ(contains(r.text, "The stack never climbed out of the atmosphere"), !above) << r.text;
    }
}

// The pitch-programme failure tells the angle it turned the booster to, as the report writes
// angles, not the attitude the capsule had when the report was written.
TEST_F(Sections, ThePitchFailureTellsTheAngleItBrought) {
    g::SimulatorMode = "Sub-Orbital";
    g::currTime = 159;
    g::boosterPitchProgramFailureTime = 60;
    g::boosterPitchProgramFailureHappened = true;
    rm::boosterPitchFailurePitchRate = -2;
    rm::boosterPitchFailurePitch = -80.04;
    attitudeMethods::pitch = 45.81583;
    rm::Report r = fresh();
    rm::ascentReport(r);
    EXPECT_TRUE(contains(r.text, "that resulted in a severe pitch angle of -80.0&deg; at an altitude of ")) << r.text;
}

// The retropack jettison the Programmer makes a minute after a retrofire: on schedule after its
// own retrofire; timed from the press after a FIRE RETRO that lit a rocket, or from the sequence a
// RETRO SEQ press started; a press that lit nothing timed no retrofire. An abort's jettison with
// no retrofire is the abort's.
TEST_F(Sections, TheRetropackJettisonTellsWhoseRetrofireTimedIt) {
    struct Case {
        bool fireRetroPressed, retroSeqPressed, litByPress, aborted;
        const char* said;
        const char* unsaid;
    };
    const Case cases[] = {
        {false, false, false, false, "This event was triggered, on schedule, by the event Programmer. ", "timed from"},
        {true, false, true, false,
         "This event was triggered by the event Programmer, timed from Astronaut Halvard's manual retrofire. ",
         "on schedule, by the event Programmer"},
        {true, false, false, false, "This event was triggered by the event Programmer. ", "timed from"},
        {false, true, true, false,
         "This event was triggered by the event Programmer, timed from the retrograde sequence Astronaut Halvard "
         "started manually. ",
         "manual retrofire"},
        {false, true, false, false, "This event was triggered by the event Programmer. ", "timed from"},
        {false, false, false, true, "This event was triggered by the abort sequence. ", "event Programmer"},
    };
    for (const Case& c : cases) {
        if (c.aborted) {
            orbitalRetrofire(g::kNotYet, g::kNotYet, g::kNotYet);
            g::abortTime = 16000;
        } else {
            orbitalRetrofire(16200, 16206, 16211);
        }
        g::retroJettTime = 16260;
        g::programmerStatus = "go";
        g::retrofireByPress = c.fireRetroPressed;
        g::retroSeqByPress = c.retroSeqPressed;
        g::retroFiredByPress = c.litByPress;
        rm::Report r = fresh();
        rm::retroReport(r);
        EXPECT_TRUE(contains(r.text, c.said)) << r.text;
        EXPECT_FALSE(contains(r.text, c.unsaid)) << r.text;
    }
}

// A rocket the retropack jettison put out is told with the seconds it burnt, and its attitude
// is the one it had then; a rocket still burning when the flight ended has none to show.
TEST_F(Sections, ARocketCutByTheJettisonIsToldAsCut) {
    orbitalRetrofire(16239, 16244, 16253);
    g::retroJettTime = 16260;
    g::retro3Att = {-30.5, 2.0, 1.0};
    rm::Report cut = fresh();
    rm::retroReport(cut);
    EXPECT_TRUE(contains(cut.text, "jettisoned while retrograde rocket three was firing, 7 seconds after its ignition."))
        << cut.text;
    EXPECT_FALSE(contains(cut.text, "rocket two was firing")) << cut.text;
    EXPECT_TRUE(contains(cut.text, "-30.5&deg; pitch")) << cut.text;
    // Jettisoned in the very second rocket three lit.
    g::retroJettTime = 16253;
    rm::Report atOnce = fresh();
    rm::retroReport(atOnce);
    EXPECT_TRUE(contains(atOnce.text, "jettisoned while retrograde rocket three was firing, in the second of its "
                                      "ignition."))
        << atOnce.text;
    g::retroJettTime = 16260;

    g::retroJettTime = g::kNotYet;
    g::currTime = 16258;  // the flight ended with rocket three burning
    rm::Report burning = fresh();
    rm::retroReport(burning);
    EXPECT_FALSE(contains(burning.text, "was firing")) << burning.text;
    EXPECT_FALSE(contains(burning.text, "-30.5&deg; pitch")) << burning.text;
    EXPECT_TRUE(contains(burning.text, "n/a")) << burning.text;
}

// Rockets lit with the capsule still on its booster are told as such, rocket by rocket as each
// was decided at its ignition (not by the seconds of the cut-offs); a pack spent that way ends
// the flight as the pack spent in the ascent, and the stranded capsule's misalignment is only
// told of rockets that burnt on the capsule.
TEST_F(Sections, RocketsLitOnTheBoosterAreToldRocketByRocket) {
    struct Case {
        std::array<bool, 3> onBooster;
        const char* reason;
        const char* said;
        const char* unsaid;
    };
    const Case cases[] = {
        {{true, true, true}, "Early Retro Jett",
         "The retrograde rockets were fired with the capsule still on its booster; their thrust did not slow the "
         "capsule. ",
         "mis-alignment"},
        {{true, true, false}, "Early Retro Jett",
         "Retrograde rockets one and two were fired with the capsule still on its booster; their thrust did not slow "
         "the capsule. ",
         "all three"},
        {{true, true, false}, "Early Retro Jett",
         "The retrograde rockets were spent during the ascent, with the capsule still on its booster. Without them, "
         "the capsule was stranded in Earth orbit. Astronaut Corin J. Halvard died 10 hours later due to lack of "
         "oxygen.",
         "premature jettison"},
        {{true, false, false}, "Stranded Due To Incorrect Retrofire Attitude",
         "Retrograde rocket one was fired with the capsule still on its booster; its thrust did not slow the capsule. ",
         "spent during the ascent"},
        {{true, false, false}, "Stranded Due To Incorrect Retrofire Attitude",
         "Due to severe attitude mis-alignment during retrofire, the capsule was stranded", "not enough of a delta V"},
        {{false, false, false}, "", "all ignited properly", "with the capsule still on its booster"},
    };
    for (const Case& c : cases) {
        orbitalRetrofire(299, 304, 309);
        g::secoTime = 302;
        g::sepCapsuleTime = 303;
        g::retroOnBooster = c.onBooster;
        g::retroCount = 3;
        g::endMissionReason = c.reason;
        rm::Report r = fresh();
        rm::retroReport(r);
        EXPECT_TRUE(contains(r.text, c.said)) << c.said << "\n" << r.text;
        EXPECT_FALSE(contains(r.text, c.unsaid)) << c.unsaid << "\n" << r.text;
    }
}

// A tower that failed to go: the sentence tells whether the astronaut tried the ring or the
// emergency fuses (the emergency separation fuse stands at 2 from the switch set-up).
TEST_F(Sections, ATowerAnomalyTellsWhatTheAstronautDid) {
    using zenora::FusePanelState;
    using zenora::Seq1PanelState;
    struct Case {
        const char* name;
        std::int32_t Seq1PanelState::*ring;
        bool ringPulledInFlight;  // false: on the pad or after the capsule came down
        std::int32_t FusePanelState::*fuse;
        const char* said;
        bool attempted;
    };
    const Case cases[] = {
        {"nothing", nullptr, false, nullptr,
         "It appears that the astronaut did not attempt to initiate Escape Tower jettison", false},
        {"ring", &Seq1PanelState::jettTowerSwPos, true, nullptr, "The astronaut did initiate Escape Tower jettison", true},
        {"ring on the pad or after splashdown", &Seq1PanelState::jettTowerSwPos, false, nullptr,
         "It appears that the astronaut did not attempt to initiate Escape Tower jettison", false},
        {"control fuse", nullptr, false, &FusePanelState::towerSepContlFusePos, "The astronaut did initiate Escape Tower",
         true},
        {"escape rocket fuse", nullptr, false, &FusePanelState::emerEscapeRcktFusePos,
         "The astronaut did initiate Escape", true},
        {"tower jettison fuse", nullptr, false, &FusePanelState::emerTowerJettFusePos,
         "The astronaut did initiate Escape", true},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Sub-Orbital";
        g::currTime = 300;
        g::jettTowerFailure = true;
        zenora::fusePanel.emerTowerSepFusePos = 2;
        if (c.ring != nullptr) zenora::seq1Panel.*c.ring = 1;
        g::jettTowerRingPulledInFlight = c.ringPulledInFlight;
        if (c.fuse != nullptr) zenora::fusePanel.*c.fuse = 2;
        rm::Report r = fresh();
        rm::ascentReport(r);
        EXPECT_TRUE(contains(r.text, c.said)) << c.name << ": " << r.text;
        EXPECT_EQ(contains(r.text, "did not attempt"), !c.attempted) << c.name;
    }
}

// A mission as "On Orbit" starts it: the ascent marks and figures preset, the reentry peak
// among them.
void startedOnOrbit() {
    g::SimulatorMode = "Orbital";
    g::becoTime = 130;
    g::jettTowerTime = 150;
    g::secoTime = 302;
    g::sepCapsuleTime = 304;
    g::accelerationMax = 6.5;
    g::accelerationMin = -6.0;
    g::currRetroTime = 16316;
    trajectoryMethods::trajectoryState = globals::FlightPhase::orbit;
    g::currTime = 2000;
}

// Then the Programmer's retrofire and jettison, the capsule in its reentry.
void retrofired() {
    g::retroSeqTime = 16286;
    g::retro1Time = 16316;
    g::retro2Time = 16321;
    g::retro3Time = 16326;
    g::retroJettTime = 16376;
    g::currTime = 16500;
    trajectoryMethods::trajectoryState = globals::FlightPhase::reentry;
}

TEST_F(Sections, AReportToldOnlyThePhasesTheFlightFlew) {
    struct Case {
        const char* what;
        std::function<void()> flight;
        bool retro, descent;
        const char* peak;  // the reentry peak sentence's figure, or nothing
        const char* told;  // a sentence the report must hold
        const char* untold = nullptr;  // and one it must not
    } cases[] = {
        {"ended in orbit", startedOnOrbit, false, false, nullptr, "ORBITAL PHASE"},
        {"no oxygen in orbit",
         [&] {
             startedOnOrbit();
             g::endMissionReason = "No Oxygen";
         },
         false, false, nullptr, "ORBITAL PHASE"},
        {"a parachute in orbit",
         [&] {
             startedOnOrbit();
             g::mainTime = 1900;
             g::endMissionReason = "Chute Deployed During Orbit";
         },
         true, false, nullptr, "For some reason, the main parachute deployed during orbit. "},
        {"retro package gone early",
         [&] {
             startedOnOrbit();
             g::retroJettTime = 1500;
             g::endMissionReason = "Early Retro Jett";
         },
         true, false, nullptr, "Due to premature jettison of the retrograde package, "},
        {"ended during the reentry",
         [&] {
             startedOnOrbit();
             retrofired();
             g::accelerationMin = -7.4;
         },
         true, false, "-7.4", "Retrograde rockets one, two and three all ignited properly. "},
        {"landed",
         [&] {
             startedOnOrbit();
             retrofired();
             g::accelerationMin = -7.7;
             g::drogueTime = 16700;
             g::mainTime = 16760;
             // The reefed main opened: its full opening came on the timeline.
             eventMethods::appendEvent(16770, "mainFullDeploy", "go");
             g::splashdownTime = 17000;
             g::splashdownVelocity = 9;
             trajectoryMethods::trajectoryState = globals::FlightPhase::landing;
         },
         true, true, "-7.7", "The Main parachute was deployed, on schedule, by the event Programmer. "},
        {"sub-orbital, ended in the coast",
         [] {
             g::SimulatorMode = "Sub-Orbital";
             g::becoTime = 142;
             g::sepCapsuleTime = 144;
             g::currTime = 200;
             trajectoryMethods::trajectoryState = globals::FlightPhase::ascent;
         },
         false, false, nullptr, "SUB-ORBITAL COAST PHASE"},
        {"ended before the separation",
         [] {
             g::SimulatorMode = "Orbital";
             g::becoTime = 130;
             g::currTime = 200;
             g::endMissionReason = "No Power";
             trajectoryMethods::trajectoryState = globals::FlightPhase::ascent;
         },
         false, false, nullptr, "Booster Engine Cut Off was nominal. ", "ORBITAL PHASE"},
        {"fell back on its booster",
         [] {
             g::SimulatorMode = "Orbital";
             g::secoTime = 302;
             g::currTime = 900;
             g::accelerationMin = -3.2;
             trajectoryMethods::trajectoryState = globals::FlightPhase::reentry;
         },
         true, false, "-3.2", "The capsule did not separate from the booster after engine shutdown. "},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        reporttest::oneAstronaut();
        c.flight();
        const rm::Report r = rm::buildMissionReport();
        EXPECT_TRUE(contains(r.text, c.told)) << c.what << "\n" << r.text;
        if (c.untold != nullptr) {
            EXPECT_FALSE(contains(r.text, c.untold)) << c.what;
        }
        EXPECT_EQ(contains(r.text, "RETROGRADE AND REENTRY PHASE"), c.retro) << c.what;
        EXPECT_EQ(contains(r.text, "DESCENT AND LANDING PHASE"), c.descent) << c.what;
        EXPECT_EQ(contains(r.text, "parachute was not deployed"), false) << c.what;
        const bool peakTold = contains(r.text, "The maximum longitudinal acceleration during reentry was ");
        EXPECT_EQ(peakTold, c.peak != nullptr) << c.what << "\n" << r.text;
        if (c.peak != nullptr) {
            EXPECT_TRUE(contains(r.text, std::string("during reentry was ") + c.peak + " G. ")) << c.what;
        }
        EXPECT_TRUE(contains(r.text, "ASTRONAUT EVALUATION")) << c.what;
        // A flight that ended in a death (any end reason but the loss of power) is charged it
        // once, by the section that tells it; any other, none.
        const bool died = !g::endMissionReason.empty() && g::endMissionReason != "No Power";
        EXPECT_EQ(r.deathsCharged(), died ? 1 : 0) << c.what << "\n" << r.text;
    }
}

// Every kind of paragraph a whole report can hold, each with the marks and failures that
// bring its sentences: wherever a sentence meets a figure or the next sentence, the page reads
// as sentences do.
TEST_F(Sections, EverySentenceMeetsItsFiguresAndTheNextOneAsSentencesDo) {
    const auto landedOrbital = [] {
        startedOnOrbit();
        retrofired();
        g::ascs05gTime = 16900;
        g::drogueTime = 17300;
        g::splashdownTime = 17600;
        g::splashdownVelocity = 9;
        g::currTime = 17700;
        g::dcAmpsLo = 18;
        g::dcAmpsLoTime = 400;
        g::dcAmpsHi = 31;
        g::dcAmpsHiTime = 16330;
        g::cabinTempLo = 70;
        g::cabinTempLoTime = 500;
        g::cabinTempHi = 96;
        g::cabinTempHiTime = 17000;
        g::humidityLo = 45.4;
        g::humidityLoTime = 917;
        g::humidityHi = 68;
        g::humidityHiTime = 16000;
        trajectoryMethods::trajectoryState = globals::FlightPhase::landing;
    };
    struct Case {
        const char* what;
        std::function<void()> flight;
        const char* told;  // a sentence of the paragraph kind the case brings
    };
    const Case cases[] = {
        {"figures at their times", landedOrbital, "The lowest cabin humidity during the flight was 45.4% at 00:15:17 MET. "},
        {"temperature and power peaks", landedOrbital, "reached a temperature of "},
        {"telemetry lost",
         [&] {
             landedOrbital();
             g::telemetryStatus = "nogo";
             g::telemetryFailureTime = 347;
         },
         "telemetry downlink was lost at 00:05:47 MET. "},
        {"telemetry restored by its fuse",
         [&] {
             landedOrbital();
             zenora::attitudePanel.hiTlmSwPos = 0;
             zenora::fusePanel.tlmHiFreqFusePos = 2;
         },
         "a telemetry malfunction was eliminated. The ground stations"},
        {"electrical failures",
         [&] {
             landedOrbital();
             g::mainDCFailureTime = 3000;
             g::isolatedDCFailureTime = 3100;
             g::mainACInverterFailureTime = 3200;
             g::ascsInvStatus = "nogo";
             g::fansInvStatus = "nogo";
         },
         "A failure occured in the ASCS AC Inverter at "},
        {"attitude control failures",
         [&] {
             landedOrbital();
             g::ascsStatus = "nogo";
             g::ascsFailureTime = 2000;
             g::sysAFailureTime = 2100;
             g::sysBFailureTime = 2200;
         },
         "Both Reaction Control Systems failed completely. "},
        {"environment failures",
         [&] {
             landedOrbital();
             g::cabinPressureFailureTime = 2500;
             g::o2RegulationFailureTime = 2600;
             g::o2Rate = 20;
         },
         "The suit oxygen regulator valve failed at "},
        {"staging anomalies",
         [&] {
             landedOrbital();
             g::jettTowerTime = g::kNotYet;
             g::jettTowerFailure = true;
             g::retroJettTime = g::kNotYet;
             g::retroJettFailure = true;
             g::ascs05gTime = g::kNotYet;
             g::ascs05gFailure = true;
         },
         "There was an anomaly with the Escape Tower jettison. "},
        {"parachutes never deployed",
         [&] {
             landedOrbital();
             g::drogueTime = g::kNotYet;
             g::reserveFailure = true;
         },
         "The Main parachute was never deployed. There was an anomaly with Reserve parachute deployment. "},
        {"pad abort",
         [] {
             g::SimulatorMode = "Orbital";
             g::abortTime = -7;
             g::currTime = -5;
             g::sepCapsuleFailure = true;
         },
         "initiated an abort sequence during the countdown at T-00:00:07. "},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        reporttest::oneAstronaut();
        c.flight();
        const rm::Report r = rm::buildMissionReport();
        EXPECT_TRUE(contains(r.text, c.told)) << c.what << "\n" << r.text;
        EXPECT_EQ(reporttest::badJoin(r.text), "") << c.what;
    }
}

TEST_F(Sections, DescentDevicesAndLanding) {
    // A capsule that came down with none of its devices deployed: each told missing, the snorkel
    // charged.
    g::splashdownTime = 1000;
    g::splashdownVelocity = 10;
    g::landingBagTime = 990;
    rm::Report none = fresh();
    rm::descentReport(none);
    EXPECT_TRUE(contains(none.text, "For some as yet undetermined reason, the Drogue parachute was not deployed. The "
                                    "fresh-air Snorkel was not deployed at the required time resulting in a slower "
                                    "cooling rate during final descent.<p>The Main parachute was never deployed. <p>"))
        << none.text;
    EXPECT_TRUE(contains(none.text, "For an as yet undetermined reason, there was no Rescue Package deployment upon "
                                    "impact. <p>"))
        << none.text;
    EXPECT_EQ(none.ratingChanges().at(1).what, "snorkel not deployed");
    EXPECT_EQ(none.ratingChanges().at(1).points, -10);
    EXPECT_FALSE(contains(none.text, "Reserve Chute Deploy"));
    EXPECT_FALSE(contains(none.text, "The  was"));

    struct Case {
        double v;
        int bag;
        double fuel;
        const char* sentence;
        int points;
    };
    constexpr int no = globals::kNotYet;
    const Case cases[] = {
        {19.6, 1000, 1, "destroyed the capsule upon impact. ", -100},
        {19.5, 1000, 0, "sustained minor injuries", -20},
        {19.5, no, 1, "and an undeployed landing bag. Astronaut Halvard was unconscious", -25},
        {15.0, 1000, 0, "The descent rate was a nominal 49.0 feet/second. Astronaut Halvard was recovered safely. ", 0},
        {15.0, no, 1, "Recovery operations were delayed", -30},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::splashdownTime = 1000;
        g::splashdownVelocity = c.v;
        g::landingBagTime = c.bag;
        g::manFuelQuan = g::autoFuelQuan = c.fuel;
        g::rescueAidsTime = 1000;
        g::snorkelTime = 900;
        g::drogueTime = 800;
        g::mainTime = 850;
        rm::landingZone = "D";
        rm::landingArea = "Sub-Orbital";
        rm::Report r = fresh();
        rm::descentReport(r);
        EXPECT_TRUE(contains(r.text, c.sentence)) << c.v << "\n" << r.text;
        EXPECT_EQ(r.rating(), 200 + c.points) << c.v;
    }
}

// A flight that ended before the capsule came down tells what happened up to its end: the devices
// that deployed, and those whose moment had come (its switch's height passed, its delay after the
// main chute run out); no landing, no impact, and nothing charged for a moment that never came.
TEST_F(Sections, AFlightEndedBeforeItCameDownTellsNoLanding) {
    constexpr int no = globals::kNotYet;
    struct Case {
        const char* name;
        bool separated, towerGone;
        double altitudeM;
        int drogue, main;  // deployed at, or no
        std::vector<const char*> said, unsaid;
        int points;  // besides the section's own 100
    };
    const Case cases[] = {
        {"a stack falling with its tower on", false, false, 1500, no, no, {},
         {"parachute", "Parachute", "fresh-air Snorkel", "Landing Bag was", "Landing Bag deployment", "Rescue Package",
          "final descent was", "before the capsule came down"},
         0},
        {"a capsule above the drogue's height", true, true, 9000, no, no, {"The flight ended at 00:10:00 MET, before "
                                                                           "the capsule came down, at an altitude of "},
         {"parachute", "Parachute", "fresh-air Snorkel", "Landing Bag was", "Landing Bag deployment", "Rescue Package",
          "final descent was"},
         0},
        {"a capsule on its drogue below the snorkel's height", true, true, 5000, 580, no,
         {"Drogue parachute deployment was triggered, on schedule", "Snorkel was not deployed",
          "final descent was"},
         {"Main parachute was never", "Landing Bag was not", "Rescue Package"}, -10},
        {"a capsule just under its main", true, true, 2500, 560, 595,
         {"The Main parachute was deployed, on schedule", "Snorkel was not deployed"},
         {"Landing Bag was", "Landing Bag deployment", "Rescue Package"}, -10},
        {"a capsule under its main past the bag's moment", true, true, 1500, 560, 580,
         {"There was an anomaly with Landing Bag deployment. ", "made no attempt"}, {"Rescue Package"}, -20},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Sub-Orbital";
        g::currTime = 600;
        g::sepCapsuleTime = c.separated ? 150 : no;
        if (!c.separated) g::abortTime = 60;
        g::jettTowerTime = c.towerGone ? 150 : no;
        trajectoryMethods::altitude = c.altitudeM;
        g::drogueTime = c.drogue;
        g::mainTime = c.main;
        if (g::marked(c.main)) eventMethods::appendEvent(c.main + 10, "mainFullDeploy", "go");
        g::landingBagFailure = true;
        g::rescueAidsFailure = true;
        rm::Report r = fresh();
        rm::descentReport(r);
        for (const char* words : c.said) EXPECT_TRUE(contains(r.text, words)) << c.name << ": " << words << "\n" << r.text;
        for (const char* words : c.unsaid) {
            EXPECT_FALSE(contains(r.text, words)) << c.name << ": " << words << "\n" << r.text;
        }
        EXPECT_EQ(r.rating(), 200 + c.points) << c.name << "\n" << r.text;
        EXPECT_EQ(r.deathsCharged(), 0) << c.name;
    }
}

TEST_F(Sections, RecoveryTimes) {
    struct Case {
        double error;
        int aids;
        const char* text;
        int points;
    };
    constexpr int no = globals::kNotYet;
    const Case cases[] = {
        {50000, 1, "recovered by Navy personnel 13 minutes after landing.<p>", 10},
        {50000, no, "recovered by Navy personnel 33 minutes after landing.<p>", -10},
        {3659.9, 1, "recovered by Navy personnel immediately after landing.<p>", 10},
        {3660, 1, "recovered by Navy personnel 01 minutes after landing.<p>", 10},
        {250000, 1, "recovered by Navy personnel one hour and 09 minutes after landing.<p>", -15},
        {500000, 1, "recovered by Navy personnel 02 hours and 18 minutes after landing.<p>", -30},
    };
    for (const Case& c : cases) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Orbital";
        g::splashdownTime = 16900;
        g::splashdownVelocity = 9;
        g::landingBagTime = 16800;
        g::snorkelTime = 16700;
        g::drogueTime = 16650;
        g::mainTime = 16690;
        g::manFuelQuan = g::autoFuelQuan = 0;
        g::rescueAidsTime = c.aids;
        rm::landingError = c.error;
        rm::landingZone = "3A";
        rm::landingArea = "Atlantic";
        rm::impact = "Atlantic Ocean";
        rm::Report r = fresh();
        rm::descentReport(r);
        EXPECT_TRUE(contains(r.text, c.text)) << c.error << "\n" << r.text;
        EXPECT_TRUE(contains(r.text, "landing zone 3A, a recovery area designated for Atlantic. The capsule came down "
                                     "in the Atlantic Ocean. "))
            << r.text;
        EXPECT_EQ(r.rating(), 200 + c.points) << c.error;
    }
}

// Where the capsule came down is a sentence of its own after the zone's, naming the region the
// landing scenery was chosen for, whatever zone the landing is rated against.
TEST_F(Sections, TheReportTellsTheRegionTheCapsuleCameDownIn) {
    struct Case {
        const char* scenery;  // what the landing scenery named
        const char* told;
    };
    const Case cases[] = {
        {"Indian Ocean", "The capsule came down in the Indian Ocean. "},
        {"Continent of Africa", "The capsule came down in the Continent of Africa. "},
        {"Pacific Ocean", "The capsule came down in the Pacific Ocean. "},
        {"Gulf of Mexico", "The capsule came down in the Gulf of Mexico. "},
    };
    // A splashdown 5000 km from zone H, in the scenery given.
    const auto landedFarFromZoneH = [this](const char* scenery) {
        reporttest::resetMissionState();
        g::SimulatorMode = "Orbital";
        g::splashdownTime = 16900;
        g::splashdownVelocity = 9;
        g::mainTime = 16690;
        g::landingBagTime = 16800;
        rm::landingError = 5.0e6;
        rm::landingZone = "H";
        rm::landingArea = "East Atlantic, south of the Canary Islands";
        rm::impact = scenery;
        rm::Report r = fresh();
        rm::descentReport(r);
        return r;
    };
    for (const Case& c : cases) {
        const rm::Report r = landedFarFromZoneH(c.scenery);
        EXPECT_TRUE(contains(r.text, std::string("from landing zone H, a recovery area designated for East Atlantic, "
                                                 "south of the Canary Islands. ") +
                                         c.told))
            << c.scenery << "\n" << r.text;
    }
    // No landing scenery chosen: no place is told.
    const rm::Report r = landedFarFromZoneH("");
    EXPECT_TRUE(contains(r.text, "designated for East Atlantic, south of the Canary Islands. ")) << r.text;
    EXPECT_FALSE(contains(r.text, "came down")) << r.text;
}

// A landed flight whose values hold no rating (opened from a file that kept none): the report
// rates it where the capsule lies, against the zone table.
TEST_F(Sections, ALandingLeftUnratedIsToldAgainstTheNearestZone) {
    namespace tm_ = trajectoryMethods;
    g::SimulatorMode = "Orbital";
    g::splashdownTime = 16900;
    g::splashdownVelocity = 9;
    g::mainTime = 16690;
    tm_::recoID = {"", "A", "B"};
    tm_::recoPass = {"", "Atlantic, off Cape Canaveral", "Atlantic, near Bermuda"};
    tm_::recoLat = {0, 28.5, 32.3};
    tm_::recoLon = {0, -79.0, -64.8};
    tm_::recoTime = {0, 0, 0};
    tm_::latitude = 32.0;
    tm_::longitude = -65.0;
    for (const char* kept : {"", "B"}) {
        rm::landingZone = kept;  // a zone without its area counts as no rating
        rm::landingArea.clear();
        rm::Report r = fresh();
        rm::descentReport(r);
        EXPECT_TRUE(contains(r.text, "from landing zone B, a recovery area designated for Atlantic, near Bermuda. "))
            << r.text;
    }
    // The zone table is the program's, not the mission's: no other test reads this one.
    tm_::recoID = {""};
    tm_::recoPass = {""};
    tm_::recoLat = {0};
    tm_::recoLon = {0};
    tm_::recoTime = {0};
}

TEST_F(Sections, TasksAfterAnAbortAndInASubOrbitalFlight) {
    g::abortTime = 30;
    rm::Report aborted = fresh();
    rm::taskReport(aborted);
    EXPECT_TRUE(contains(aborted.text, "Due to the aborted mission, no scheduled tasks were performed.<p>"));
    EXPECT_EQ(aborted.rating(), 200);

    g::abortTime = g::kNotYet;
    g::SimulatorMode = "Sub-Orbital";
    experimentMethods::boosterMinTrackTime = 20;
    g::objTrackingTimes.assign(54, 0);
    g::objTrackingTimes[15] = 41;
    rm::Report sub = fresh();
    rm::taskReport(sub);
    EXPECT_TRUE(contains(sub.text, "Redstone Booster Tracking Experiment"));
    EXPECT_TRUE(contains(sub.text, "was able to track the Redstone Booster for 00:00:41. This was a much longer"));
    EXPECT_FALSE(contains(sub.text, "Blood Pressure"));
    EXPECT_EQ(sub.rating(), 210);
}

TEST_F(Sections, OrbitalTasks) {
    g::SimulatorMode = "ORBITAL";
    trajectoryMethods::orbitalPasses = 3;
    experimentMethods::bloodPressMinReports = 1;
    for (int k = 1; k <= 2; ++k) {
        experimentMethods::bloodPressReportTime.push_back(4523 * k);
        experimentMethods::bloodPressReportSys.push_back(120 + k);
        experimentMethods::bloodPressReportDia.push_back(80);
    }
    g::beaconTime = 5025;
    g::beaconDeployAttitude = {-34.4, 0.6, 12.2, 0};
    g::beaconTrackingTimes = {400, 0, 100, 999};
    rm::fbwTestCorrectModePct = 87;
    rm::fbwTestMaxPitch = 3.4;
    rm::fbwTestMaxYaw = 1.6;
    rm::fbwTestMaxRoll = 7.2;
    experimentMethods::fbwTestTolerance = 5;
    rm::mpTestCorrectModePct = 40;
    experimentMethods::mpTestTolerance = 5;
    rm::rscsTestCorrectModePct = 0;
    experimentMethods::driftTestTolerance = 5;
    experimentMethods::driftTestDelay = 300;
    rm::driftInitialPitch = -60.2;
    rm::driftInitialYaw = 358;
    rm::driftInitialRoll = 20.5;
    rm::driftTestTime = 6000;
    rm::driftTestSysBMode = "MP";

    rm::Report r = fresh();
    rm::taskReport(r);
    const std::string& t = r.text;
    EXPECT_TRUE(contains(t, "<td width=\"25%\" align=\"center\">01:15:23</td><td width=\"25%\" "
                            "align=\"center\">121</td>"))
        << t;
    EXPECT_TRUE(contains(t, "less than called for in the flight plan. <p>"));
    EXPECT_TRUE(contains(t, "at 01:23:45 MET, at an attitude of -34&deg; pitch, 1&deg; yaw, 12&deg; roll. <p>Beacon "
                            "Sightings\n<table width=\"50%\""))
        << t;
    EXPECT_TRUE(contains(t, ">00:08:20<"));  // total of the first three passes only
    EXPECT_TRUE(contains(t, "during some passes. However, the beacon could not be acquired during some orbits.<p>"));
    EXPECT_TRUE(contains(t, ">3&deg<") && contains(t, ">2&deg<") && contains(t, ">7&deg<") && contains(t, ">87%<") &&
                contains(t, ">13%<"));
    EXPECT_TRUE(contains(t, "for most of the test period. Astronaut Halvard had problems keeping the spacecraft "
                            "within the required tolerance of +/- 5&deg.<p>"))
        << t;
    EXPECT_TRUE(contains(t, "Since the test was only conducted in Manual Proportional for 40% of the time allotted"));
    EXPECT_TRUE(contains(t, "Since the Rate Stabilization and Control System was not activated"));
    EXPECT_TRUE(contains(t, "After drifting for 00:05:00 minutes, the attitude of the spacecraft was Pitch:-60&deg, "
                            "Yaw:358&deg, Roll:21&deg. "))
        << t;
    EXPECT_TRUE(contains(t, "At that time, System B's control mode was MP.<p>")) << t;
    // 100, blood -5, booster not tracked -10, beacon +10 -5, FBW -5, MP (invalid 0) +0 verdict: maxima 0 within, RSCS -15.
    EXPECT_EQ(r.rating(), 100 + 100 - 5 - 10 + 5 - 5 - 15);
}

}  // namespace
