#pragma once

// The mission report as one HTML text built in memory: the sections in flight order, each a
// function of the state the mission left (shared state, panels, report values) that appends its
// text and its rating points to a Report. Nothing here touches a file, a window or the roster
// in memory: the astronaut's roster entry is credited on the report's own copy, which the
// report file step commits once the report has been written (report_file.hpp).

#include <algorithm>
#include <cstdint>
#include <optional>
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

// The report in the making: its text, the astronaut's rating and what each change of the rating
// was for. The rating starts at 100, the ascent section's share; every later rated section brings
// its own 100; the evaluation gives the average over the rated sections. Nothing writes the rating
// but the members below, so every point it holds stands in `ratingChanges()`. Once every section
// has been written the report is closed, and only a closed report gives its final rating: a death
// a section kept untold is told and charged by the closing, so no rating is read without it.
// Rating a closed report, or keeping a death's place in one, throws std::logic_error.
class Report {
public:
    std::string text;

    // The ascent section opens: it counts once in the average, its 100 the rating's start.
    void beginAscentSection() {
        requireOpen("beginAscentSection");
        ++ratingDivisor_;
    }
    // A rated section after the ascent opens: it counts once in the average and brings its own 100.
    void beginRatedSection(std::string_view section) {
        requireOpen("beginRatedSection");
        ++ratingDivisor_;
        rate(kSectionPoints, section);
    }
    // A change of the rating, made right after the sentence that gives its reason.
    void rate(std::int32_t points, std::string_view what) {
        requireOpen("rate");
        rating_ += points;
        ratingChanges_.push_back(RatingChange{points, std::string(what), false});
    }
    // The astronaut's death: 100 points, charged by the section that tells how he died.
    void chargeDeath(std::string_view how) {
        requireOpen("chargeDeath");
        rating_ -= kDeathPoints;
        ratingChanges_.push_back(RatingChange{-kDeathPoints, std::string(how), true});
    }

    // A death a section tells only when no other section tells it: its paragraph's place, here at
    // the end of the text, is kept, and the closing writes it there and charges it, if no section
    // charged a death.
    void keepPlaceForDeath(std::string paragraph, std::string how) {
        requireOpen("keepPlaceForDeath");
        untoldDeath_ = UntoldDeath{text.size(), std::move(paragraph), std::move(how)};
    }

    // Every section has been written: the death kept untold, if any, is told and charged, and the
    // rating is final. Closing a closed report changes nothing.
    void close();
    bool closed() const { return closed_; }

    std::int32_t rating() const { return rating_; }
    std::int32_t ratingDivisor() const { return ratingDivisor_; }
    // The rating the evaluation gives: the average over the rated sections, its fraction dropped.
    // Only a closed report has one: throws std::logic_error while the report is open.
    std::int32_t finalRating() const;
    // Every change the sections made to the rating, in the order they made them.
    const std::vector<RatingChange>& ratingChanges() const { return ratingChanges_; }
    // How many deaths the report charged.
    int deathsCharged() const {
        return static_cast<int>(std::count_if(ratingChanges_.begin(), ratingChanges_.end(),
                                              [](const RatingChange& c) { return c.death; }));
    }

    static constexpr std::int32_t kStartingRating = 100;
    static constexpr std::int32_t kSectionPoints = 100;
    static constexpr std::int32_t kDeathPoints = 100;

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

private:
    void requireOpen(std::string_view what) const;

    struct UntoldDeath {
        std::size_t at;
        std::string paragraph;
        std::string how;
    };
    std::optional<UntoldDeath> untoldDeath_;
    std::int32_t rating_ = kStartingRating;
    std::int32_t ratingDivisor_ = 0;  // rated sections so far
    std::vector<RatingChange> ratingChanges_;
    bool closed_ = false;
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
// The evaluation, the report's last section: it closes the report (report.close()) and tells
// the final rating.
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
