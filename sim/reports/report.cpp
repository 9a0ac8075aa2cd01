// The report as a whole: the order of its sections, the astronaut background section and the
// astronaut evaluation.

#include "sim/reports/report.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/reports/section_helpers.hpp"
#include "sim/state/time_units.hpp"

namespace reportMethods {

using namespace detail;
namespace g = globals;

namespace {

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Whole hours of an orbital flight, a started hour counting as one.
double orbitalFlightHours(std::int32_t seconds) { return seconds / 3600 + (seconds % 3600 > 0 ? 1 : 0); }

// Why the flight is no space flight, the opening of a sentence that goes on " does not count as
// a space flight": it ended before lift-off, or the abort came on the pad and the booster never
// launched.
std::string noSpaceFlight() {
    if (endedBeforeLiftOff()) return "The flight ended before lift-off and";
    return "The abort came on the launch pad and the " + html(booster) + " booster was never launched, so the flight";
}

bool asciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool asciiLetter(char c) { return asciiLower(c) || (c >= 'A' && c <= 'Z'); }
bool asciiDigit(char c) { return c >= '0' && c <= '9'; }

// A comma, or a full stop that is not a decimal point, at `at`.
bool closingMark(std::string_view text, std::size_t at) {
    if (text[at] == ',') return true;
    return text[at] == '.' && (at + 1 == text.size() || !asciiDigit(text[at + 1]));
}

}  // namespace

void appendPiece(std::string& text, std::string_view piece) {
    if (!text.empty() && !piece.empty()) {
        const std::size_t mark = piece.find_first_not_of(' ');
        if (mark != std::string_view::npos && closingMark(piece, mark)) {
            piece.remove_prefix(mark);
            while (!text.empty() && text.back() == ' ') text.pop_back();
        } else {
            const char last = text.back();
            const char first = piece.front();
            const bool sentenceEnd = last == '.' || last == '!' || last == '?';
            if ((sentenceEnd && asciiLetter(first)) || (asciiLower(last) && asciiDigit(first))) text += ' ';
        }
    }
    text += piece;
}

std::string lastName(std::string_view fullName) {
    const std::vector<std::string_view> w = words(fullName);
    if (w.empty()) return "";
    if (w.size() >= 2 && (is(w.back(), "jr") || is(w.back(), "jr."))) {
        std::string name(w[w.size() - 2]);
        if (const auto comma = name.find(','); comma != std::string::npos) name.erase(comma, 1);
        return name;
    }
    return std::string(w.back());
}

void astroReport(Report& r) {
    // The astronaut who flew: another copy may have retired him while he flew, and then the
    // flight is his and credits no one.
    const std::optional<roster::Astronaut> retired = roster::retiredWhileFlying();
    const std::int32_t n = retired ? 0 : g::selectedNumAstro;
    const std::optional<roster::Astronaut> entry = retired ? retired : roster::astronaut(n);
    if (!entry) throw zenora::OutOfBoundsException("astroReport: astronaut " + std::to_string(n) + " is not on the roster");
    r.rosterIndex = n;
    r.astronaut = *entry;
    r.creditsRoster = !retired && !rosterUpdated && spaceFlight();
    r.aName = entry->name;
    r.aLName = lastName(entry->name);

    roster::Astronaut& a = r.astronaut;
    // The report counts the flight flown, credited or not (a retired astronaut's flight credits
    // no one, yet it was his).
    if (r.creditsRoster || (retired && spaceFlight())) {
        // The credit stays within what the roster reads back: the count stops at the largest
        // whole number the file holds, the hours at the most an astronaut may have.
        if (a.missions < std::numeric_limits<std::int32_t>::max()) a.missions += 1;
        a.status = "Flown";
        const double flown = orbital() ? orbitalFlightHours(g::currTime) : 0.25;
        a.flightHours = std::min(a.flightHours + flown, roster::kMostFlightHours);
    }

    const std::string full = html(r.aName);
    const std::string last = html(r.aLName);
    r << sectionHeading("ASTRONAUT BACKGROUND DATA");
    if (!is(r.aName, "Ham") && !is(r.aName, "Enos")) {
        r << "The astronaut for this mission was " << full << ". ";
        if (!spaceFlight()) {
            r << noSpaceFlight() << " does not count as a space flight for Astronaut " << last << ". " << kPara;
        } else if (a.missions == 1) {
            r << "This was Astronaut " << last << "'s first space flight. " << kPara;
        } else {
            r << "This mission was space flight #" << intText(a.missions) << " for Astronaut " << last << ". " << kPara;
        }
    } else {
        r << "The Vidized Spacecraft Center was forced to fly another chimp due to a lack of astronaut applicants. "
          << "For the record, the engaging little critter's name was " << last << ". " << kPara;
    }
    const bool metric = g::enableMetric;
    r << tableStart({"Age ", "Height ", "Weight ", "Flight Experience "});
    r << dataRow({numberText(a.age),
                  metric ? numberText(a.heightM * 100) + " cm" : numberText(g::m2in(a.heightM)) + " in",
                  metric ? numberText(a.weightKg) + " kg" : numberText(g::kg2lbs(a.weightKg)) + " lbs",
                  numberText(a.flightHours) + " hours"});
    r << kTableClose << kPara;
}

void Report::requireOpen(std::string_view what) const {
    if (closed_) throw std::logic_error("Report::" + std::string(what) + ": the report is closed");
}

void Report::close() {
    if (closed_) return;
    if (untoldDeath_ && deathsCharged() == 0) {
        text.insert(untoldDeath_->at, untoldDeath_->paragraph);
        chargeDeath(untoldDeath_->how);
    }
    untoldDeath_.reset();
    closed_ = true;
}

std::int32_t Report::finalRating() const {
    if (!closed_) throw std::logic_error("Report::finalRating: the report is still open");
    return zenora::toInt32(static_cast<double>(rating_) / static_cast<double>(ratingDivisor_));
}

void ratingReport(Report& r) {
    r.close();
    const std::int32_t final = r.finalRating();
    r << kPara << sectionHeading("ASTRONAUT EVALUATION");
    if (!spaceFlight()) {
        // No space flight: nothing to rate or praise, and nothing for the roster.
        r << noSpaceFlight() << " does not count as a space flight: astronaut " << html(r.aName)
          << " is given no performance rating for this mission. " << kPara;
        return;
    }
    r << "For this mission, astronaut " << html(r.aName) << " was given a performance rating of " << intText(final)
      << "%. ";
    r << "The Vidized Spacecraft Center ";
    if (final > 100) {
        r << "commends the astronaut on an exemplary performance. ";
    } else if (final >= 80) {
        r << "is very satisfied with the astronaut's performance. ";
    } else if (final >= 65) {
        r << "is concerned with the astronaut's marginal performance and recommends additional simulator time. ";
    } else {
        r << "recommends removing the astronaut from flight duty until a full evaluation of the mission can be "
             "completed.";
    }
    r << kPara;
    if (r.creditsRoster) r.astronaut.rating = roster::foldedRating(r.astronaut.rating, final);
}

Report buildMissionReport() {
    Report r;
    header(r);
    astroReport(r);
    // An orbital flight that never reached its sustainer cut-off has no orbital section.
    if (ascentReport(r) && (!orbitalPhaseFlown() || orbitReport(r))) {
        taskReport(r);
        // A capsule that never left the pad has no descent to tell.
        if ((retroFlown() || endsInRetroSection()) && retroReport(r) && descentFlown() &&
            stackEnd() != StackEnd::onThePad) {
            descentReport(r);
        }
    }
    ratingReport(r);
    return r;
}

}  // namespace reportMethods
