#pragma once

// The mission report as one HTML text built in memory: the sections in flight order, each a
// function of the state the mission left (shared state, panels, report values) that appends its
// text and its rating points to a Report. Nothing here touches a file, a window or the roster
// in memory: the astronaut's roster entry is credited on the report's own copy, which the
// report file step commits once the report has been written (report_file.hpp).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/mission/roster/roster.hpp"

namespace reportMethods {

// Appends one piece of report text (a sentence, a part of one, a figure or markup) to `text`,
// spacing the seam as sentences are spaced whatever the two sides hold there: a sentence's
// closing full stop, question or exclamation mark and a word after it get one blank between
// them, as a word ending in a small letter and a figure after it do; blanks before a comma or
// a closing full stop go (a decimal point before its digits is no closing full stop). Every
// section appends through it.
void appendPiece(std::string& text, std::string_view piece);

// One change of the astronaut's rating and what it was for. A death is charged once, by the one
// section that tells it.
struct RatingChange {
    std::int32_t points = 0;
    std::string what;
    bool death = false;
};

struct Report {
    std::string text;
    std::int32_t rating = 100;  // the ascent's 100 is this start value
    std::int32_t ratingDivisor = 0;  // rated sections so far
    // Every change the sections made to `rating`, in the order they made them.
    std::vector<RatingChange> ratingChanges;

    // The sections change the rating only through these two.
    void rate(std::int32_t points, std::string_view what) {
        rating += points;
        ratingChanges.push_back(RatingChange{points, std::string(what), false});
    }
    // The astronaut's death: 100 points, charged by the section that tells how he died.
    void chargeDeath(std::string_view how) {
        rating -= kDeathPoints;
        ratingChanges.push_back(RatingChange{-kDeathPoints, std::string(how), true});
    }
    static constexpr std::int32_t kDeathPoints = 100;
    // How many deaths the report charged.
    int deathsCharged() const {
        return static_cast<int>(
            std::count_if(ratingChanges.begin(), ratingChanges.end(), [](const RatingChange& c) { return c.death; }));
    }

    // Set by the astronaut section for the later ones: the full roster name and last name.
    std::string aName, aLName;
    // Verdicts of the orbital section.
    bool fuelUseHigh = false;
    bool o2UseHigh = false;
    std::string tempExtreme;  // "", "cold" or "hot"

    // The flown astronaut's roster entry as this report leaves it, and whether the report
    // credits the flight (false when the roster was already credited for this mission, and for a
    // flight that never left the pad).
    std::int32_t rosterIndex = 0;
    roster::Astronaut astronaut;
    bool creditsRoster = false;

    Report& operator<<(std::string_view piece) {
        appendPiece(text, piece);
        return *this;
    }
};

// The whole report, in order: header, astronaut background, ascent, and as far as the flight
// went on the orbital, task, retrograde and descent sections, then the evaluation. The
// orbital section of an orbital mission is written once the ascent reached its sustainer
// cut-off (or the mission started in orbit); the sub-orbital coast section always. The
// retrograde section is written once the flight began its retrograde sequence or came back
// down, or when the mission ended in a way that section tells; the descent section once the
// capsule began its descent. A flight that ended before lift-off has an ascent section that says
// so (and tells an abort on the pad), and no section after it. Throws
// zenora::OutOfBoundsException when the mission's astronaut is not on the roster.
Report buildMissionReport();

// The sections. The flight-phase ones return false when the flight ended in their phase.
void header(Report& r);
void astroReport(Report& r);
bool ascentReport(Report& r);
bool orbitReport(Report& r);
void taskReport(Report& r);
bool retroReport(Report& r);
void descentReport(Report& r);

// Whether the mission ended in a way the retrograde section tells: one of its end reasons, or
// a capsule that fell back into the atmosphere still on its booster.
bool endsInRetroSection();
void ratingReport(Report& r);

// The fuel and oxygen use tests: true when less is left (kg, both tanks) than the share of
// the full load expected for the mission mode and the orbit in progress.
bool calculateFuelUse(double a, double b);
bool calculateO2Use(double a, double b);

// The last name of a roster name: its last blank-separated word, or with a "Jr"/"Jr." suffix
// the word before it with its first comma removed.
std::string lastName(std::string_view fullName);

// The wall-clock texts used when no launch was recorded: long date and long time of now.
// Tests replace them.
inline std::string (*currentLongDate)() = nullptr;
inline std::string (*currentLongTime)() = nullptr;

}  // namespace reportMethods
