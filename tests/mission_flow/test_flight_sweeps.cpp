// Sweeps of whole flights through the program's wiring: a press (the ABORT key, FIRE RETRO,
// RETRO SEQ, or RETRO ATT to BYPASS then FIRE RETRO) at second after second of the ascent and
// of the retro window, both missions, with and without the separation failure; each timed
// failure armed at lift-off, at each cut-off and between; failures flown with the ABORT key.
// Every flight is flown at the 50 ms step with Fast Fwd to its end and checked against its own
// report: each sentence that tells an event agrees with the marks and flags the flight made, the
// end's cause is one the report tells, the flight ends where its rules end it, no value is left
// without a number, the roster after the report's credit agrees with whether the booster
// launched; and a save made at a seeded random second of it, opened and flown on, comes to the
// same end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/asset_loader.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/panels/sequence1_panel.hpp"
#include "sim/panels/sequence2_panel.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/reports/report.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/panel_state.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/mission_flow/saved_values.hpp"
#include "tests/panels/panel_clicks.hpp"

namespace {

namespace g = globals;
namespace tm_ = trajectoryMethods;
using zenora::equalsIgnoreCase;

enum class Press { none, abortKey, fireRetro, retroSeq, bypassFireRetro, jettRetro, end };

const char* pressName(Press press) {
    switch (press) {
        case Press::abortKey: return "ABORT";
        case Press::fireRetro: return "FIRE RETRO";
        case Press::retroSeq: return "RETRO SEQ";
        case Press::bypassFireRetro: return "RETRO ATT BYPASS + FIRE RETRO";
        case Press::jettRetro: return "JETT RETRO";
        case Press::end: return "Simulation > End";
        case Press::none: break;
    }
    return "no press";
}

// A flight flown once to a second and saved there, for the flights that go on from it: the saved
// mission's text and the event table the flight recorded until then (a save keeps none).
struct KeptFlight {
    std::string save;
    std::pair<std::vector<std::int32_t>, std::vector<std::string>> record;
};

// The loop's step the sweeps fly at, and the simulator's own (the 2 ms timer).
constexpr double kSweepStepS = 0.05;
constexpr double kTimerStepS = 0.002;

struct Flight {
    std::string mode = "Orbital";
    bool sepFailure = false;
    Press press = Press::none;
    int pressAt = 0;
    std::vector<std::pair<std::string, int>> armed{};  // catalogue flag and mission second
    const KeptFlight* from = nullptr;                   // opened from this save, not flown from the launch
    Press then = Press::none;                           // a second press, after the first
    int thenAt = 0;
    double stepS = kSweepStepS;

    // The flight's name without the press's second: "Orbital sepFailure FIRE RETRO".
    std::string kind() const {
        std::string out = mode + (sepFailure ? " sepFailure" : "");
        if (press != Press::none) out += std::string(" ") + pressName(press);
        for (const auto& [flag, second] : armed) out += " " + flag + "@" + std::to_string(second);
        return out;
    }
    std::string name() const {
        std::string out = kind() + (press != Press::none ? " at " + std::to_string(pressAt) : "");
        if (then != Press::none) out += std::string(", ") + pressName(then) + " at " + std::to_string(thenAt);
        if (stepS != kSweepStepS) out += ", " + std::to_string(static_cast<int>(stepS * 1000 + 0.5)) + " ms step";
        return out;
    }
};

// What a flight showed while it flew.
struct Seen {
    std::set<std::string> phases;
    std::string nonFinite;  // the first value seen that is no number
    int saveSecond = 0;
    // The highest altitude the vehicle reached in its powered ascent (m) and the second of it.
    double ascentTop = -1e9;
    int ascentTopAt = 0;
    // The pitch the failed pitch programme turned the booster to: the lowest pitch seen once it
    // struck, while the booster's engines burnt with the capsule on it and the programme had not
    // started or ended since (its rate only lowers the pitch; the ascent stops it at the limit,
    // the engines' cut-off with them, the programme's start or end with its own rate).
    std::optional<double> pitchFailureLowest;
    // The highest the vehicle went (m), watched at every step before the landing.
    double highest = 0;
    bool passed(const char* phase) const { return phases.count(phase) != 0; }
};

// Whether the flight now flown was ended by Simulation > End.
bool endedByTheUser = false;

// A flight ended with no fatal condition is "landed", unless the user ended it: whether it came
// down is checked against its marks and what it was seen to do.
std::string outcome() {
    if (!g::endMissionReason.empty()) return g::endMissionReason;
    if (equalsIgnoreCase(g::status, "end")) return endedByTheUser ? "ended by the user" : "landed";
    return "stopped:" + g::status + ":" + tm_::trajectoryState.text();
}

bool flying() { return equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast"); }

bool has(const std::string& text, const char* words) { return text.find(words) != std::string::npos; }

// The flight's own record: the recorder's event table, each event at its mission second, in the
// order it came.
struct Recorded {
    int second;
    std::string name;
};
std::vector<Recorded> eventTable() {
    std::vector<Recorded> out;
    const std::size_t n = std::min(g::eventTimeDataTrack.size(), g::eventDataTrack.size());
    for (std::size_t i = 0; i < n; ++i) out.push_back({g::eventTimeDataTrack[i] + g::currStartTime, g::eventDataTrack[i]});
    return out;
}
// Where `name` first stands in the record (its index), if it does.
std::optional<std::size_t> indexOf(const std::vector<Recorded>& record, std::string_view name) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i].name == name) return i;
    }
    return std::nullopt;
}
std::optional<int> secondOf(const std::vector<Recorded>& record, std::string_view name) {
    const auto at = indexOf(record, name);
    if (!at) return std::nullopt;
    return record[*at].second;
}

// Each timed failure as the flight records it when it strikes, and the words the report tells
// its second after ("... at HH:MM:SS MET") or before ("At HH:MM:SS MET the ..."); none when
// the report tells no second of it.
struct FailureRecord {
    const char* flag;
    const char* recorded;
    const char* toldAfter;
    const char* toldBefore;
};
constexpr FailureRecord kFailureRecords[] = {
    {"ascsFailure", "ASCS Failure", "Automatic Stabilization and Control System (ASCS) at ", nullptr},
    {"programmerFailure", "Programmer Failure", nullptr, nullptr},
    {"mainDCFailure", "Main DC Battery Failure", "undervolt condition was detected on the Main DC Batteries at ",
     nullptr},
    {"isolatedDCFailure", "Isolated DC Battery Failure",
     "undervolt condition was detected on the Isolated Squib DC Battery at ", nullptr},
    {"mainACInverterFailure", "ASCS AC Inverter Failure", "A failure occured in the ASCS AC Inverter at ", nullptr},
    {"fansACInverterFailure", "Fans AC Inverter Failure", "A failure occured in the Fans AC Inverter at ", nullptr},
    {"stbyACInverterFailure", "Standby AC Inverter Failure", nullptr, nullptr},
    {"boosterPitchProgramFailure", "Excessive Booster Pitch Rate", nullptr, "developed an excessive pitch rate"},
    {"boosterRollProgramFailure", "Excessive Booster Roll Rate", nullptr, "developed an excessive roll rate"},
    {"singleEngineBoosterFailure", "Single Booster Engine Failure", nullptr, ", and an altitude of "},
    {"cabinPressureFailure", "Cabin Leak Failure", nullptr, nullptr},
    {"o2RegulationFailure", "Oxygen Regulation Failure", nullptr, nullptr},
    {"sysAFailure", "System A Thruster Failure", "system A developed a problem at ", nullptr},
    {"sysBFailure", "System B Thruster Failure", "system B developed a problem at ", nullptr},
    {"telemetryFailure", "Telemetry Failure", "telemetry downlink was lost at", nullptr},
};

// A failure struck in the flight: its record holds it.
bool struck(const std::vector<Recorded>& record, std::string_view flag) {
    for (const FailureRecord& f : kFailureRecords) {
        if (flag == f.flag) return indexOf(record, f.recorded).has_value();
    }
    ADD_FAILURE() << "no record name for " << flag;
    return false;
}

// "HH:MM:SS MET" (or "T-HH:MM:SS") at `at` in the text as a mission second.
std::optional<int> metAt(const std::string& text, std::size_t at) {
    bool before = text.compare(at, 2, "T-") == 0;
    if (before) at += 2;
    if (at + 8 > text.size() || text[at + 2] != ':' || text[at + 5] != ':') return std::nullopt;
    int parts[3] = {};
    for (int k = 0; k < 3; ++k) {
        const char a = text[at + 3 * k], b = text[at + 3 * k + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
        parts[k] = (a - '0') * 10 + (b - '0');
    }
    const int seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return before ? -seconds : seconds;
}
// Every second the report tells right after `words`.
std::vector<std::optional<int>> toldAfter(const std::string& text, std::string_view words) {
    std::vector<std::optional<int>> out;
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        std::size_t time = at + words.size();
        while (time < text.size() && text[time] == ' ') ++time;
        out.push_back(metAt(text, time));
    }
    return out;
}
// Every second the report tells in "At HH:MM:SS MET<words>" (the words a little after the time).
std::vector<std::optional<int>> toldBefore(const std::string& text, std::string_view words) {
    std::vector<std::optional<int>> out;
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const std::size_t from = text.rfind("At ", at);
        out.push_back(from == std::string::npos ? std::nullopt : metAt(text, from + 3));
    }
    return out;
}

// The times, failures, retro rockets and cut-offs the report tells, each against the flight's
// event table (and, for the ascent's highest point and the failed pitch programme's angle, what
// the sweep saw it do); one line per disagreement.
void timeFaultsOf(const Seen& seen, const std::string& text, std::vector<std::string>& faults) {
    const auto fault = [&faults, &text](const std::string& check, const char* words) {
        faults.push_back(check + ": " + flow::reportSentenceWith(text, words));
    };
    const std::vector<Recorded> record = eventTable();
    const auto second = [&record](const char* name) { return secondOf(record, name); };

    // Each failure's second, as the report tells it, is the second the flight recorded it.
    for (const FailureRecord& f : kFailureRecords) {
        std::vector<std::optional<int>> told;
        if (f.toldAfter != nullptr) told = toldAfter(text, f.toldAfter);
        if (f.toldBefore != nullptr) told = toldBefore(text, f.toldBefore);
        const auto struckAt = second(f.recorded);
        for (const std::optional<int>& t : told) {
            const char* words = f.toldAfter != nullptr ? f.toldAfter : f.toldBefore;
            if (!struckAt) {
                fault(std::string("failure told, never struck: ") + f.flag, words);
            } else if (t != struckAt) {
                fault(std::string(f.flag) + " told at " + (t ? std::to_string(*t) : "no time") + ", struck at " +
                          std::to_string(*struckAt),
                      words);
            }
        }
    }

    // Booster cut-off: nominal only when the booster's engines cut off in the ascent, before any
    // abort (an abort's own cut-off is no staging).
    const auto beco = second("BECO");
    const auto abortAt = second("Abort Initiated");
    if (has(text, "Booster Engine Cut Off was nominal") && (!beco || (abortAt && *abortAt <= *beco))) {
        fault("nominal BECO", "Booster Engine Cut Off was nominal");
    }

    // The retro rockets: lit at the seconds the record holds, each on the booster when it lit
    // ahead of the capsule's separation.
    static const char* const rocketEvents[3] = {"Retro One", "Retro Two", "Retro Three"};
    static const char* const words[3] = {"one", "two", "three"};
    const auto named = [](const std::array<bool, 3>& which) {
        std::vector<const char*> list;
        for (std::size_t i = 0; i < 3; ++i) {
            if (which[i]) list.push_back(words[i]);
        }
        std::string out;
        for (std::size_t k = 0; k < list.size(); ++k) out += (k == 0 ? "" : k + 1 == list.size() ? " and " : ", ") + std::string(list[k]);
        return out;
    };
    std::array<std::optional<std::size_t>, 3> litIndex{};
    std::array<std::optional<int>, 3> lit{};
    std::array<bool, 3> isLit{};
    for (std::size_t i = 0; i < 3; ++i) {
        litIndex[i] = indexOf(record, rocketEvents[i]);
        lit[i] = second(rocketEvents[i]);
        isLit[i] = lit[i].has_value();
    }
    const int litCount = static_cast<int>(std::count(isLit.begin(), isLit.end(), true));
    const bool retroSection = has(text, "RETROGRADE AND REENTRY PHASE");

    const auto separated = indexOf(record, "Sep Capsule");
    std::array<bool, 3> onBooster{};
    for (std::size_t i = 0; i < 3; ++i) onBooster[i] = litIndex[i] && (!separated || *litIndex[i] < *separated);
    const int onBoosterCount = static_cast<int>(std::count(onBooster.begin(), onBooster.end(), true));
    if (retroSection && litCount > 0) {
        std::string expected;
        if (onBoosterCount == litCount) {
            expected = "The retrograde rockets were fired with the capsule still on its booster";
        } else if (onBoosterCount > 0) {
            expected = std::string(onBoosterCount == 1 ? "Retrograde rocket " : "Retrograde rockets ") + named(onBooster) +
                       (onBoosterCount == 1 ? " was" : " were") + " fired with the capsule still on its booster";
        }
        if (expected.empty() ? has(text, "with the capsule still on its booster") : !has(text, expected.c_str())) {
            fault("rockets on the booster (" + std::to_string(onBoosterCount) + " lit before the separation)",
                  "with the capsule still on its booster");
        }
    }

    // Which rockets were due: the retrofire's turns come at its start and 6 and 11 s after, each
    // at least 5 s after the rocket before lit, for as long as the retrofire ran (to the
    // package's jettison, or the flight's end); the flight records the second each turn came.
    // A recorded turn is the schedule's second. A turn the flight never recorded, once the
    // rocket before had lit, had not come when the retrofire ended: in the end's own second a
    // jettison can come before the retrofire looks at the clock, so that second may go either way.
    const auto started = second("Retrofire Start");
    const auto jettison = second("Jett Retro");
    static constexpr int kTurn[3] = {0, 6, 11};
    std::array<bool, 3> due{};
    if (started) {
        const int end = jettison && *jettison >= *started ? *jettison : g::currTime;
        for (std::size_t i = 0; i < 3; ++i) {
            int turn = *started + kTurn[i];
            if (i > 0 && lit[i - 1]) turn = std::max(turn, *lit[i - 1] + 5);
            const std::int32_t recorded = g::retroTurnTime[i];
            const std::string rocket = std::string("rocket ") + words[i] + "'s turn (due at " + std::to_string(turn);
            if (g::marked(recorded) && recorded != turn) {
                fault(rocket + ") recorded at " + std::to_string(recorded), "RETROGRADE AND REENTRY PHASE");
            } else if (!g::marked(recorded) && (i == 0 || lit[i - 1]) && end > turn) {
                fault(rocket + ") never came, the retrofire ran to " + std::to_string(end),
                      "RETROGRADE AND REENTRY PHASE");
            }
            due[i] = isLit[i] || g::marked(recorded);
        }
    }
    if (retroSection && litCount > 0 && litCount < 3) {
        const bool everyDueLit = due == isLit;
        if (has(text, "Only retrograde rocket") && everyDueLit) {
            fault("only some rockets ignited, though every rocket due ignited", "Only retrograde rocket");
        }
        std::array<bool, 3> notDue{};
        for (std::size_t i = 0; i < 3; ++i) notDue[i] = !due[i];
        const int notDueCount = static_cast<int>(std::count(notDue.begin(), notDue.end(), true));
        if (notDueCount > 0 && started) {
            const std::string expected = std::string(" before retrograde ") + (notDueCount == 1 ? "rocket " : "rockets ") +
                                         named(notDue) + (notDueCount == 1 ? " was" : " were") + " due to fire";
            if (!has(text, expected.c_str())) fault("rockets never due untold", "ignited");
        } else if (has(text, "due to fire")) {
            fault("rockets told never due", "due to fire");
        }
    }

    // What ended the retrofire before the rockets whose turn never came: the pack's jettison when
    // the record holds one once the retrofire had begun, whether or not the flight ended in its
    // second; else the flight's end.
    const bool cutByTheJettison = started && jettison && *jettison >= *started;
    if (has(text, "The flight ended before retrograde") && cutByTheJettison) {
        fault("retrofire cut by the jettison at " + std::to_string(*jettison) + ", told as the flight's end",
              "The flight ended before retrograde");
    }
    if (has(text, "The retrograde package was jettisoned before retrograde") && !cutByTheJettison) {
        fault("retrofire told cut by a jettison the record does not hold", "The retrograde package was jettisoned before");
    }

    // On schedule: the Programmer's retrofire began at the retro time (or the retro delay's 30 s
    // after it) and every rocket lit at its turn.
    bool onTurns = started && (*started == g::currRetroTime || *started == g::currRetroTime + 30);
    std::optional<std::size_t> firstLate;
    for (std::size_t i = 0; i < 3 && started; ++i) {
        if (lit[i] && *lit[i] != *started + kTurn[i] && !firstLate) firstLate = i;
    }
    onTurns = onTurns && !firstLate;
    if (has(text, "The retro rockets were fired, on schedule") && !onTurns) {
        fault("retrofire on schedule (retrofire began " + (started ? std::to_string(*started) : std::string("never")) +
                  ", retro time " + std::to_string(g::currRetroTime) + ")",
              "The retro rockets were fired, on schedule");
    }
    if (has(text, "The retro rockets were fired late")) {
        const std::string late = firstLate ? std::string("retrograde rocket ") + words[*firstLate] + " ignited at " : "";
        const std::size_t at = late.empty() ? std::string::npos : text.find(late);
        if (onTurns || at == std::string::npos || metAt(text, at + late.size()) != lit[*firstLate]) {
            fault("retrofire late", "The retro rockets were fired late");
        }
    }

    // The failed pitch programme's angle is the one the sweep saw it bring the booster to: as
    // far as the sweep saw it go, or a little further (at 2 deg/s) between two of its looks.
    const std::string angleWords = "severe pitch angle of ";
    if (const std::size_t at = text.find(angleWords); at != std::string::npos) {
        const double told = std::atof(text.c_str() + at + angleWords.size());
        if (!seen.pitchFailureLowest || told > *seen.pitchFailureLowest + 0.1 || told < *seen.pitchFailureLowest - 1.5) {
            fault("pitch failure angle (seen " +
                      (seen.pitchFailureLowest ? std::to_string(*seen.pitchFailureLowest) : std::string("none")) + ")",
                  "severe pitch angle of");
        }
    }

    // A reentry only for a vehicle that climbed out of the atmosphere, above the altitude where
    // a reentry ends.
    for (const char* words : {"reentered the earth's atmosphere", "tumbled during reentry"}) {
        if (has(text, words) && seen.highest < trajectoryMethods::kReentryEndAltitudeM) {
            fault("reentry below the atmosphere's edge (highest " + std::to_string(static_cast<int>(seen.highest)) + " m)",
                  words);
        }
    }

    // A ballistic apogee comes after the engine's cut-off: a highest point reached with the
    // engine burning is no ballistic one.
    if (has(text, "ballistic apogee") && (!beco || *beco > seen.ascentTopAt)) {
        fault("ballistic apogee under power (highest at " + std::to_string(seen.ascentTopAt) + ", BECO " +
                  (beco ? std::to_string(*beco) : std::string("never")) + ")",
              "ballistic apogee");
    }
}

// The cells after the label of the report's table row that opens with `label` ("SEP CAP").
std::vector<std::string> rowCells(const std::string& text, const std::string& label) {
    std::vector<std::string> cells;
    const std::string opening = ">" + label + "</td>";
    std::size_t at = text.find(opening);
    if (at == std::string::npos) return cells;
    at += opening.size();
    const std::size_t rowEnd = text.find("</tr>", at);
    for (std::size_t cell = text.find("<td", at); cell < rowEnd; cell = text.find("<td", at)) {
        const std::size_t from = text.find('>', cell) + 1;
        const std::size_t to = text.find("</td>", from);
        cells.push_back(text.substr(from, to - from));
        at = to + 5;
    }
    return cells;
}

// A length as the report's tables write it ("5282.0 ft", "403.21 nm", "12.5 km", "3.0 m"), read
// back in metres with the most its rounding can hide (feet are whole feet of 3.281 to the metre,
// nautical miles 0.000539613 to the metre, the rest in hundredths); none for no length.
struct Length {
    double metres = 0;
    double roundingM = 0;
};
std::optional<Length> lengthIn(const std::string& cell) {
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    if (end == cell.c_str()) return std::nullopt;
    const std::string unit(end);
    if (unit == " ft") return Length{value / 3.281, 0.6 / 3.281};
    if (unit == " nm") return Length{value / 0.000539613, 0.006 / 0.000539613};
    if (unit == " km") return Length{value * 1000.0, 6.0};
    if (unit == " m") return Length{value, 0.006};
    return std::nullopt;
}

// The abort's own events and the flight's credit, each against the flight's own record: the
// marks it made (the abort's second, the separation's), the abort's range, the highest it was
// seen to go, and whether the astronaut came down alive.
std::vector<std::string> abortFaultsOf(const Seen& seen, const std::string& text) {
    std::vector<std::string> faults;
    const auto fault = [&faults, &text](const std::string& check, const char* words) {
        faults.push_back(check + ": " + flow::reportSentenceWith(text, words));
    };
    const bool aborted = g::marked(g::abortTime);
    const bool separated = g::marked(g::sepCapsuleTime);
    // The abort fires the separation in its own second; a capsule it could not free stayed on.
    const bool freedByTheAbort = aborted && separated && g::sepCapsuleTime == g::abortTime;
    const bool held = aborted && !separated;
    // Came down alive: a touchdown that can be lived through, and no end that killed him after it.
    const bool alive = g::marked(g::splashdownTime) && g::splashdownVelocity <= 19.5 && g::endMissionReason.empty();
    const bool stagingTable = has(text, ">SEP CAP</td>");

    // Who separated the capsule.
    if (stagingTable && freedByTheAbort && !has(text, "Capsule Separation was triggered by the abort sequence")) {
        fault("separation by the abort untold", "Capsule Separation was triggered");
    }
    if (has(text, "Capsule Separation was triggered by the abort sequence") && !freedByTheAbort) {
        fault("separation by no abort", "Capsule Separation was triggered by the abort sequence");
    }
    // Where: the SEP CAP row of the abort's separation at the abort's range.
    if (stagingTable && freedByTheAbort) {
        const std::vector<std::string> cells = rowCells(text, "SEP CAP");
        const std::optional<Length> range = cells.size() == 4 ? lengthIn(cells[2]) : std::nullopt;
        if (!range) {
            faults.push_back("SEP CAP row unread");
        } else if (std::fabs(range->metres - g::abortRange) > range->roundingM + 1e-4 * g::abortRange) {
            faults.push_back("SEP CAP at " + cells[2] + ", the abort at " + std::to_string(g::abortRange) + " m");
        }
    }
    // Successful: a capsule freed that came down with the astronaut alive.
    if (has(text, "initiated a successful abort sequence") && !(freedByTheAbort && alive)) {
        fault(std::string("successful abort, ") + (alive ? "capsule held" : "astronaut lost"),
              "initiated a successful abort sequence");
    }
    if (freedByTheAbort && alive && g::currTime >= 1 && !has(text, "initiated a successful abort sequence")) {
        fault("successful abort untold", "abort sequence");
    }
    // Left the pad: the highest the sweep saw it go, a metre or more.
    if (has(text, "never left the launch pad") && seen.highest >= 1.0) {
        fault("never left the pad, seen at " + std::to_string(seen.highest) + " m", "never left the launch pad");
    }
    if (held && seen.highest < 0.5 && g::currTime >= 1 && !has(text, "never left the launch pad")) {
        faults.push_back("held on the pad, never left it untold");
    }
    // Landed: came down to the surface and stayed there.
    if (outcome() == "landed" && (!g::marked(g::splashdownTime) || !seen.passed("landing"))) {
        faults.push_back(std::string("landed with ") + (g::marked(g::splashdownTime) ? "no landing" : "no splashdown"));
    }
    return faults;
}

// The rating the report gives is its starting 100 and every change it recorded, over the rated
// sections it wrote (their headings), the fraction dropped. A death costs its rating: an astronaut
// who did not come down alive (by the flight's own record: no splashdown mark, or an end that
// killed him) is neither commended nor rated above 100%.
std::vector<std::string> ratingFaultsOf(const reportMethods::Report& report) {
    std::vector<std::string> faults;
    const std::string& text = report.text;
    static const char* const ratedSections[] = {"LAUNCH AND ASCENT PHASE",      "ORBITAL PHASE",
                                                "SUB-ORBITAL COAST PHASE",      "ASTRONAUT TASKS",
                                                "RETROGRADE AND REENTRY PHASE", "DESCENT AND LANDING PHASE"};
    int sections = 0;
    for (const char* heading : ratedSections) {
        for (std::size_t at = text.find(heading); at != std::string::npos; at = text.find(heading, at + 1)) ++sections;
    }
    long sum = reportMethods::Report::kStartingRating;
    for (const reportMethods::RatingChange& change : report.ratingChanges()) sum += change.points;
    const int expected = sections > 0 ? static_cast<int>(static_cast<double>(sum) / sections) : 0;
    const std::string ledger = "100 and the changes recorded come to " + std::to_string(sum) + " over " +
                               std::to_string(sections) + " rated sections: " + std::to_string(expected);
    if (report.finalRating() != expected) {
        faults.push_back("rating " + std::to_string(report.finalRating()) + " kept; " + ledger);
    }
    const std::string given = "was given a performance rating of ";
    const std::size_t at = text.find(given);
    if (at == std::string::npos) return faults;
    const int told = std::atoi(text.c_str() + at + given.size());
    if (told != expected) faults.push_back("rating " + std::to_string(told) + "% told; " + ledger);
    // A flight the user ended with no fatal end is no loss, wherever the capsule was.
    const bool alive = g::endMissionReason.empty() && (g::marked(g::splashdownTime) || endedByTheUser);
    if (!alive && (told > 100 || has(text, "commends the astronaut"))) {
        faults.push_back("astronaut lost (" + (g::endMissionReason.empty() ? std::string("no splashdown") : g::endMissionReason) +
                         ") rated: " + flow::reportSentenceWith(text, given.c_str()));
    }
    return faults;
}

// Whether the astronaut died, read from the flight's own record: it ended in a way that kills
// (any end but the loss of power, which ends the flight with him alive), or the capsule met the
// surface faster than anyone lives through.
bool diedInTheFlight() {
    const std::string& reason = g::endMissionReason;
    if (!reason.empty() && reason != "No Power") return true;
    return g::marked(g::splashdownTime) && g::splashdownVelocity > 19.5;
}

// One death, one story, one charge: an astronaut who lived is told no death and charged none; one
// who died is charged exactly once, whichever section tells it.
std::vector<std::string> deathFaultsOf(const reportMethods::Report& report) {
    std::vector<std::string> faults;
    const bool died = diedInTheFlight();
    const std::string end = outcome() + " at " + std::to_string(g::currTime);
    std::string charges;
    for (const reportMethods::RatingChange& change : report.ratingChanges()) {
        if (change.death) charges += (charges.empty() ? "" : ", ") + change.what;
    }
    const int deaths = report.deathsCharged();
    if (deaths > 1) faults.push_back("one death charged " + std::to_string(deaths) + " times (" + charges + "), " + end);
    if (!died && deaths > 0) faults.push_back("death charged (" + charges + ") for a flight that ended alive, " + end);
    if (died && deaths == 0) faults.push_back("death not charged, " + end);
    // A stack the abort could not free, launched and ended by the user before it came down.
    const bool heldInTheAir = g::marked(g::abortTime) && !g::marked(g::sepCapsuleTime) && g::boosterLaunched() &&
                              !g::marked(g::splashdownTime);
    if (endedByTheUser && heldInTheAir && !has(report.text, "The flight ended before the stack came down")) {
        faults.push_back("held stack ended by the user in the air, untold: " +
                         flow::reportSentenceWith(report.text, "The capsule did not separate"));
    }
    if (!died) {
        static const char* const deathWords[] = {"incinerated",   "astronaut's body", "destroyed the capsule upon impact",
                                                 "died ",         "succumbing",       "vital signs ceased",
                                                 "destroyed as the stack tumbled", "destroyed the spacecraft"};
        for (const char* words : deathWords) {
            if (has(report.text, words)) {
                faults.push_back("death told for a flight that ended alive (" + end +
                                 "): " + flow::reportSentenceWith(report.text, words));
            }
        }
    }
    return faults;
}

// A late abort, by the flight's own record: the flight ended in a fatal condition, a booster
// programme failure had struck, and the gyros showed the vehicle rolled below 0 or pitched below
// -5 degrees at the abort. Told as late exactly then, with no credit for the abort, unless the
// booster held the capsule (no abort could have freed it).
std::vector<std::string> lateAbortFaultsOf(const reportMethods::Report& report) {
    std::vector<std::string> faults;
    const std::string& text = report.text;
    const std::vector<Recorded> record = eventTable();
    const bool aborted = g::marked(g::abortTime);
    const bool held = aborted && !g::marked(g::sepCapsuleTime);
    const bool programmeFailed = indexOf(record, "Excessive Booster Roll Rate").has_value() ||
                                 indexOf(record, "Excessive Booster Pitch Rate").has_value();
    const bool late = aborted && !held && !g::endMissionReason.empty() && (g::abortRoll < 0 || g::abortPitch < -5) &&
                      programmeFailed;
    const std::string why = std::string(" (roll ") + std::to_string(g::abortRoll) + ", pitch " +
                            std::to_string(g::abortPitch) + ", " +
                            (g::endMissionReason.empty() ? std::string("no end reason") : g::endMissionReason) + "): ";
    if (has(text, "had tried to initiate the abort sequence at the time of the explosion") != late) {
        faults.push_back((late ? "late abort untold" : "late abort told") + why +
                         flow::reportSentenceWith(text, "initiate"));
    }
    if (!late) return faults;
    if (has(text, " initiated a")) faults.push_back("late abort told as an abort" + why + flow::reportSentenceWith(text, " initiated a"));
    for (const reportMethods::RatingChange& change : report.ratingChanges()) {
        if (change.points == 25) faults.push_back("late abort credited: " + change.what);
    }
    return faults;
}

// The roster after the program's own credit (the report written as the user writes it) against
// `before`, the flown astronaut's entry before it, and the report's words for the flight: a
// flight whose booster launched (lift-off's second passed, and no abort came on the pad) is a
// space flight, one more mission, "Flown" and its hours; any other credits nothing.
std::vector<std::string> creditFaultsOf(const roster::Astronaut& before, const roster::Astronaut& after,
                                        const std::string& text) {
    std::vector<std::string> faults;
    const bool launched = g::currTime > 0 && !(g::marked(g::abortTime) && g::abortTime <= 0);
    const bool told = has(text, "first space flight") || has(text, "This mission was space flight #");
    if (launched) {
        if (after.missions != before.missions + 1 || after.status != "Flown" || !(after.flightHours > before.flightHours)) {
            faults.push_back("space flight not credited: missions " + std::to_string(before.missions) + " to " +
                             std::to_string(after.missions) + ", " + after.status);
        }
        if (!told) faults.push_back("space flight untold: " + flow::reportSentenceWith(text, "space flight"));
    } else {
        if (!(after == before)) {
            faults.push_back("no space flight, credited: missions " + std::to_string(before.missions) + " to " +
                             std::to_string(after.missions) + ", " + after.status);
        }
        if (told || !has(text, "does not count as a space flight")) {
            faults.push_back("no space flight, told as one: " + flow::reportSentenceWith(text, "space flight"));
        }
    }
    return faults;
}

// The sentences of the report that tell an event, each against what the flight did; one line
// per disagreement, "check: sentence".
std::vector<std::string> faultsOf(const Flight& flight, const Seen& seen, const std::string& text) {
    std::vector<std::string> faults;
    const auto fault = [&faults, &text](const char* check, const char* words) {
        faults.push_back(std::string(check) + ": " + flow::reportSentenceWith(text, words));
    };
    const bool orbital = equalsIgnoreCase(g::SimulatorMode, "orbital");
    const bool aborted = g::marked(g::abortTime);
    const std::string reason = g::endMissionReason;

    // The ascent's cut-offs and separation.
    if (has(text, "Sustainer Engine Cut Off was also nominal") &&
        (!g::marked(g::secoTime) || (aborted && g::abortTime <= g::secoTime))) {
        fault("nominal SECO", "Sustainer Engine Cut Off was also nominal");
    }
    if (has(text, "The boost phase of the flight was nominal") &&
        (aborted || g::boosterRollProgramFailureHappened || g::boosterPitchProgramFailureHappened ||
         g::singleEngineBoosterFailureHappened || reason == "Incorrect Ascent Flight Path")) {
        fault("nominal boost", "The boost phase of the flight was nominal");
    }
    if (has(text, "Capsule Separation was triggered") && !g::marked(g::sepCapsuleTime)) {
        fault("separation", "Capsule Separation was triggered");
    }
    if (has(text, "anomaly with Capsule Separation") && (!g::sepCapsuleFailure || g::marked(g::sepCapsuleTime))) {
        fault("separation anomaly", "anomaly with Capsule Separation");
    }
    if (has(text, "did not separate from the booster after engine shutdown") &&
        (g::marked(g::sepCapsuleTime) ||
         !(seen.passed("reentry") || seen.passed("abortReentry") || (!orbital && seen.passed("descent")) ||
           reason == "Incorrect Reentry Attitude" || reason == "Landing Bag Deployed During Reentry"))) {
        fault("reentry on the booster", "did not separate from the booster after engine shutdown");
    }
    // The jettisons and the retrofire.
    if (has(text, "Escape Tower Jettison was triggered, on schedule") && !g::marked(g::jettTowerTime)) {
        fault("tower on schedule", "Escape Tower Jettison was triggered, on schedule");
    }
    if (has(text, "This event was triggered, on schedule, by the event Programmer") &&
        (!g::marked(g::retroJettTime) || aborted || g::retrofireByPress || g::retroSeqByPress)) {
        fault("jettison on schedule", "This event was triggered, on schedule, by the event Programmer");
    }
    if (has(text, "The retro rockets were fired, on schedule") &&
        ((!g::marked(g::retro1Time) && !g::marked(g::retro2Time) && !g::marked(g::retro3Time)) ||
         g::retroFiredByPress)) {
        fault("retrofire on schedule", "The retro rockets were fired, on schedule");
    }
    if (has(text, "fired manually by Astronaut") && !g::retroFiredByPress) {
        fault("manual retrofire", "fired manually by Astronaut");
    }
    if (has(text, "mis-alignment during retrofire") &&
        (g::retrosLitOnBooster() == 3 || !g::marked(g::sepCapsuleTime) || aborted)) {
        fault("retrofire misalignment", "mis-alignment during retrofire");
    }
    // The descent.
    if (has(text, "injuries due to an undeployed landing bag") &&
        (g::marked(g::landingBagTime) || !g::marked(g::splashdownTime))) {
        fault("landing bag injury", "injuries due to an undeployed landing bag");
    }
    if (has(text, "and an undeployed landing bag") && g::marked(g::landingBagTime)) {
        fault("landing bag injury", "and an undeployed landing bag");
    }
    if (has(text, "The Landing Bag was deployed, on schedule") && !g::marked(g::landingBagTime)) {
        fault("landing bag on schedule", "The Landing Bag was deployed, on schedule");
    }
    if (has(text, "The Main parachute was deployed, on schedule") && !g::marked(g::mainTime)) {
        fault("main on schedule", "The Main parachute was deployed, on schedule");
    }
    // A capsule that never came down: no impact, landing or recovery is told, and no final
    // descent before a parachute came out.
    if (!g::marked(g::splashdownTime)) {
        for (const char* words : {"upon impact", "descent rate", "recovered", "The landing was", "The crash was"}) {
            if (has(text, words)) fault("never came down", words);
        }
        const bool chute = g::marked(g::drogueTime) || g::marked(g::mainTime) || g::marked(g::reserveTime);
        if (!chute && has(text, "G loads during final descent")) {
            fault("final descent with no parachute", "G loads during final descent");
        }
    }
    // Failures that struck, and systems that worked.
    if (has(text, "developed an excessive pitch rate") != g::boosterPitchProgramFailureHappened) {
        fault("pitch programme failure", "developed an excessive pitch rate");
    }
    if (has(text, "developed an excessive roll rate") != g::boosterRollProgramFailureHappened) {
        fault("roll programme failure", "developed an excessive roll rate");
    }
    if (has(text, "resulting in insufficent thrust") != (orbital && g::singleEngineBoosterFailureHappened)) {
        fault("engine failure", "resulting in insufficent thrust");
    }
    const std::vector<Recorded> record = eventTable();
    const bool electricalStruck = struck(record, "mainDCFailure") || struck(record, "isolatedDCFailure") ||
                                  struck(record, "mainACInverterFailure") || struck(record, "stbyACInverterFailure");
    if (has(text, "Electrical Systems operated perfectly") && electricalStruck) {
        fault("electrical perfect", "Electrical Systems operated perfectly");
    }
    if (has(text, "Electrical Systems developed problems") && !electricalStruck) {
        fault("electrical problems", "Electrical Systems developed problems");
    }
    if (has(text, "Programmer operated nominally") && struck(record, "programmerFailure")) {
        fault("programmer nominal", "Programmer operated nominally");
    }
    if (has(text, "telemetry downlink was lost") && !struck(record, "telemetryFailure")) {
        fault("telemetry lost", "telemetry downlink was lost");
    }

    // The end: a cause the report tells, at the place its rules end the flight.
    struct Told {
        const char* reason;
        std::vector<const char*> words;
    };
    static const std::vector<Told> told = {
        {"Incorrect Ascent Flight Path", {"erratic flight path"}},
        {"Booster/Capsule Collision", {"causing the booster to crash into the capsule"}},
        {"Chute Deployed During Ascent", {"deployed during ascent"}},
        {"Chute Deployed During Orbit", {"deployed during orbit"}},
        {"Early Retro Jett", {"could not have returned from orbit", "stranded in Earth orbit"}},
        {"Stranded Due To Incorrect Retrofire Attitude", {"stranded in Earth orbit"}},
        {"Shallow Reentry Due To Incorrect Retrofire Attitude", {"at a very shallow angle"}},
        {"Incorrect Reentry Attitude",
         {"severe attitude angles", "incinerated as the capsule tumbled during reentry",
          "destroyed as the stack tumbled in its dive"}},
        {"Landing Bag Deployed During Reentry", {"premature deployment of the landing bag"}},
        {"Excessive Descent Velocity", {"destroyed the capsule upon impact"}},
        {"Capsule Sank", {"destroyed the capsule upon impact", "sank"}},
        {"Excessive Temperature", {"excessive cabin temperature"}},
        {"No Oxygen", {"due to a lack of oxygen"}},
        {"No Power", {"complete electrical failure"}},
        // A stack held on the pad ends "landed" where it stood.
        {"landed",
         {"The descent rate was", "sustained minor injuries", "sustained major injuries", "never left the launch pad"}},
        // Ended by the user: what the report must then say depends on where the flight was (a
        // stack still falling is checked with the deaths).
        {"ended by the user", {}},
    };
    const std::string end = outcome();
    const auto row = std::find_if(told.begin(), told.end(), [&end](const Told& t) { return end == t.reason; });
    if (row == told.end()) {
        faults.push_back("end " + end + " is no end of a flight");
    } else if (!row->words.empty() &&
               std::none_of(row->words.begin(), row->words.end(), [&text](const char* w) { return has(text, w); })) {
        faults.push_back("end " + end + " untold");
    }
    const bool retroAttitudeEnd =
        end == "Stranded Due To Incorrect Retrofire Attitude" || end == "Shallow Reentry Due To Incorrect Retrofire Attitude";
    if (retroAttitudeEnd && (!orbital || aborted || !g::marked(g::sepCapsuleTime) || g::retroPackSpentOnBooster())) {
        faults.push_back("end " + end + " with no burn of a capsule free in orbit");
    }
    if (end == "Early Retro Jett" && (!orbital || aborted || (!g::marked(g::retroJettTime) && !g::retroPackSpentOnBooster()))) {
        faults.push_back("end " + end + " with no pack lost");
    }
    if (orbital && !aborted && g::retroPackSpentOnBooster() && g::marked(g::sepCapsuleTime) &&
        (end != "Early Retro Jett" || g::currTime - g::sepCapsuleTime > 10)) {
        faults.push_back("pack spent on the booster, yet " + end + " at " + std::to_string(g::currTime) +
                         " after separation at " + std::to_string(g::sepCapsuleTime));
    }

    // No value without a number, in the flight or in what a save would write.
    if (!seen.nonFinite.empty()) faults.push_back("no number: " + seen.nonFinite);
    const std::vector<std::string> refused = flow::valuesASaveRefuses();
    if (!refused.empty()) faults.push_back("a save is refused: " + refused.front());
    if (text.find("nan") != std::string::npos && text.find(">nan") != std::string::npos) {
        faults.push_back("no number in the report");
    }

    std::size_t pitchEnds = 0;
    for (const std::string& event : g::eventDataTrack) pitchEnds += event == "Pitch Program End" ? 1 : 0;
    if (pitchEnds > 1) {
        std::string record;
        for (const Recorded& event : eventTable()) record += " " + std::to_string(event.second) + " " + event.name + ";";
        faults.push_back("Pitch Program End recorded " + std::to_string(pitchEnds) + " times:" + record);
    }
    timeFaultsOf(seen, text, faults);
    const std::vector<std::string> abortFaults = abortFaultsOf(seen, text);
    faults.insert(faults.end(), abortFaults.begin(), abortFaults.end());
    (void)flight;
    return faults;
}


// The models and pictures the flights load, each read from its file once for the whole sweep:
// every Run and Open loads them again, and decoding them is most of a short flight's cost.
class ReadOnceLoader : public scene::AssetLoader {
public:
    explicit ReadOnceLoader(scene::AssetLoader& files) : files_(files) {}
    std::shared_ptr<scene::Shape> loadShape(const std::filesystem::path& file) override {
        auto& kept = shapes_[file];
        if (!kept) kept = files_.loadShape(file);
        return std::make_shared<scene::Shape>(*kept);
    }
    std::shared_ptr<scene::Shape> shapeFromText(std::string_view objText, std::string_view what,
                                                std::string_view mtlText) override {
        return files_.shapeFromText(objText, what, mtlText);
    }
    std::shared_ptr<scene::Image> loadImage(const std::filesystem::path& file) override {
        auto& kept = images_[file];
        if (!kept) kept = files_.loadImage(file);
        // The cloud shell's picture is masked in place once loaded: a copy of its own. The
        // others are only read.
        if (file.parent_path().filename() == "global") return std::make_shared<scene::Image>(*kept);
        return kept;
    }

private:
    scene::AssetLoader& files_;
    std::map<std::filesystem::path, std::shared_ptr<scene::Shape>> shapes_;
    std::map<std::filesystem::path, std::shared_ptr<scene::Image>> images_;
};

class Sweep : public flow::FlowTest {
protected:
    // A flight is given this long before it counts as one that does not end.
    static constexpr int kLatestEnd = 40000;

    void SetUp() override {
        FlowTest::SetUp();
        scene::installAssetLoader(&readOnce_);
        openProgram();
        // The smallest Earth pictures, as the preferences offer them: every Run and Open builds
        // the world again, and nothing of a flight depends on its pictures' detail.
        g::videoCardResolution = "0";
    }

    void fire() {
        if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(tm_::trajectoryState, "pad") &&
            app::menu().item("SimulationFastFwd").enabled) {
            app::SimulationFastFwd();
        }
        windows.clock.advance(stepS_);
        zno3DGlobals::updatePicture();
        g::mlt->fire();
        seen_.phases.insert(tm_::trajectoryState.text());
        if (equalsIgnoreCase(tm_::trajectoryState, "ascent")) {
            if (tm_::altitude > seen_.ascentTop) {
                seen_.ascentTop = tm_::altitude;
                seen_.ascentTopAt = g::currTime;
            }
            const bool boosterBurning = !g::marked(equalsIgnoreCase(g::SimulatorMode, "orbital") ? g::secoTime : g::becoTime) &&
                                        !g::marked(g::sepCapsuleTime) && !g::marked(g::abortTime);
            // A pitch programme that starts or ends after the failure turns the booster its own way.
            bool programmeSince = false;
            bool failed = false;
            for (const std::string& event : g::eventDataTrack) {
                failed = failed || event == "Excessive Booster Pitch Rate";
                programmeSince = programmeSince || (failed && (event == "Pitch Program Start" || event == "Pitch Program End"));
            }
            if (g::boosterPitchProgramFailureHappened && boosterBurning && !programmeSince) {
                seen_.pitchFailureLowest = std::min(seen_.pitchFailureLowest.value_or(attitudeMethods::pitch),
                                                    attitudeMethods::pitch);
            }
        }
        if (!tm_::trajectoryState.is(g::FlightPhase::landing)) seen_.highest = std::max(seen_.highest, tm_::altitude);
        if (seen_.nonFinite.empty()) {
            const std::pair<const char*, double> values[] = {
                {"altitude", tm_::altitude}, {"velocity", tm_::velocity}, {"range", tm_::rangeval},
                {"pitch", attitudeMethods::pitch}, {"yaw", attitudeMethods::yaw}, {"roll", attitudeMethods::roll},
                {"deltaV", g::deltaV}, {"latitude", tm_::latitude}, {"longitude", tm_::longitude}};
            for (const auto& [name, value] : values) {
                if (!std::isfinite(value)) {
                    seen_.nonFinite = std::string(name) + " at " + std::to_string(g::currTime);
                    break;
                }
            }
        }
    }
    void flyUntil(const std::function<bool()>& done) {
        while (flying() && !done() && g::currTime < kLatestEnd) fire();
    }

    void saveTo(const std::filesystem::path& file) {
        services.dialogs.files = {file};
        ASSERT_TRUE(app::commandHandlers().at("FileSaveMission")());
        runFor(g::holdPhraseWaitLimitS + 0.5);
    }
    // File > Open of a saved mission over whatever flight stands, as the user may open one.
    void open(const std::filesystem::path& file) {
        services.dialogs.answers = {true, true};
        services.dialogs.messages.clear();
        services.dialogs.files = {file};
        ASSERT_TRUE(app::commandHandlers().at("FileOpenMissionProfile")());
        ASSERT_TRUE(services.dialogs.messages.empty()) << services.dialogs.messages.front().text;
        services.dialogs.messages.clear();
        if (equalsIgnoreCase(g::status, "pause")) app::SimulationHold();
        ASSERT_TRUE(flying() || equalsIgnoreCase(g::status, "end")) << g::status;
    }

    // The flight from the launch: the default mission of its mode, the mission Reset sets up
    // again after a flight (so each flight is set up alike, and the world is built once).
    void start(const Flight& flight) {
        zenora::random().seed(kSeed);
        endedByTheUser = false;
        if (equalsIgnoreCase(g::status, "off") && flight.from == nullptr) {
            startupCode::setupDefaultMission(flight.mode, "Launch");
        }
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_TRUE(flight.from != nullptr || equalsIgnoreCase(g::SimulatorMode, flight.mode)) << g::SimulatorMode;
        services.dialogs.messages.clear();
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        if (flight.from != nullptr) {
            const auto file = folder_ / "Kept flight.xml";
            testing_support::writeText(file, flight.from->save);
            open(file);
            g::eventTimeDataTrack = flight.from->record.first;
            g::eventDataTrack = flight.from->record.second;
        } else {
            g::difficulty = "Average";
            g::updateDifficulty();
            for (const auto& [flag, second] : flight.armed) {
                const missionSetup::FailureRow* row = missionSetup::failureRow(flag);
                ASSERT_NE(row, nullptr) << flag;
                *row->flag = true;
                if (row->time != nullptr) *row->time = second;
            }
            if (flight.sepFailure) g::sepCapsuleFailure = true;
            ASSERT_TRUE(app::SimulationRun());
        }
        g::eventDataRec = true;
    }

    void press(Press kind) {
        switch (kind) {
            case Press::abortKey: inputMethods::keyboardInputUpdate("a", {}); break;
            case Press::fireRetro: panel_testing::click(zenora::panels::seq1Table(), "fireRetroSw"); break;
            case Press::retroSeq: panel_testing::click(zenora::panels::seq1Table(), "retroSeqSw"); break;
            case Press::bypassFireRetro:
                if (zenora::seq1Panel.retroAttSwPos == 0) panel_testing::click(zenora::panels::seq1Table(), "retroAttSw", 40, 5);
                panel_testing::click(zenora::panels::seq1Table(), "fireRetroSw");
                break;
            case Press::jettRetro: panel_testing::click(zenora::panels::seq2Table(), "jettRetroSw"); break;
            case Press::end:
                // Simulation > End, answered Yes.
                services.dialogs.answers = {true};
                endedByTheUser = true;
                ASSERT_TRUE(app::commandHandlers().at("SimulationEnd")());
                break;
            case Press::none: break;
        }
    }

    // Flies the flight to its end with a save at `saveAt` (after the end, when it ends sooner),
    // reports it and checks it, then opens that save and flies it on to its end; returns the
    // faults of the flight, its report and the opened flight.
    std::vector<std::string> fly(const Flight& flight, int saveAt) {
        seen_ = Seen{};
        stepS_ = flight.stepS;
        auto t0 = std::chrono::steady_clock::now();
        const auto lap = [&t0](const char* what) {
            if (std::getenv("ZENORA_SWEEP_TIMES") == nullptr) return;
            const auto now = std::chrono::steady_clock::now();
            std::printf("  %s %.2f s\n", what, std::chrono::duration<double>(now - t0).count());
            t0 = now;
        };
        start(flight);
        lap("start");
        const auto saved = folder_ / "Saved at random.xml";
        // Whether the press, and the one after it, have been made.
        using Pressed = std::pair<bool, bool>;
        Pressed pressed{flight.press == Press::none, flight.then == Press::none};
        std::optional<Pressed> pressedAtSave;
        const auto pressIfDue = [&] {
            if (!pressed.first && g::currTime >= flight.pressAt) {
                pressed.first = true;
                press(flight.press);
            }
            if (pressed.first && !pressed.second && g::currTime >= flight.thenAt) {
                pressed.second = true;
                press(flight.then);
            }
        };
        flyUntil([&] {
            if (!pressedAtSave && g::currTime >= saveAt) {
                pressedAtSave = pressed;
                seen_.saveSecond = g::currTime;
                saveTo(saved);
                app::SimulationHold();
            }
            pressIfDue();
            return false;
        });
        if (!pressedAtSave) {
            pressedAtSave = pressed;
            seen_.saveSecond = g::currTime;
            saveTo(saved);
        }
        lap("flight");
        std::vector<std::string> faults;
        if (!equalsIgnoreCase(g::status, "end")) faults.push_back("did not end: " + outcome());
        const reportMethods::Report report = reportMethods::buildMissionReport();
        const std::string& text = report.text;
        // By hand: ZENORA_SWEEP_REPORTS=folder keeps each flight's report there, named as the flight.
        if (const char* keep = std::getenv("ZENORA_SWEEP_REPORTS")) {
            testing_support::writeText(std::filesystem::path(keep) / (flight.name() + ".htm"), text);
        }
        const auto checked = faultsOf(flight, seen_, text);
        faults.insert(faults.end(), checked.begin(), checked.end());
        const auto deathFaults = deathFaultsOf(report);
        faults.insert(faults.end(), deathFaults.begin(), deathFaults.end());
        const auto ratingFaults = ratingFaultsOf(report);
        faults.insert(faults.end(), ratingFaults.begin(), ratingFaults.end());
        const auto lateAbortFaults = lateAbortFaultsOf(report);
        faults.insert(faults.end(), lateAbortFaults.begin(), lateAbortFaults.end());
        credit(text, faults);
        const std::string end = outcome();
        const int endSecond = g::currTime;

        lap("report");
        // The save, opened and flown on, ends as the flight did.
        open(saved);
        lap("open");
        pressed = *pressedAtSave;
        flyUntil([&] {
            pressIfDue();
            return false;
        });
        lap("flown on");
        if (outcome() != end || std::abs(g::currTime - endSecond) > 2) {
            faults.push_back("saved at " + std::to_string(seen_.saveSecond) + " and opened: " + outcome() + " at " +
                             std::to_string(g::currTime) + " in place of " + end + " at " + std::to_string(endSecond));
        }
        return faults;
    }

    // The credit as the user takes it, the report written, checked against the roster after it.
    void credit(const std::string& text, std::vector<std::string>& faults) {
        const std::optional<roster::Astronaut> before = roster::astronaut(g::selectedNumAstro);
        services.dialogs.messages.clear();
        if (!before || !reportMethods::createMissionReport("Sweep.htm", false)) {
            faults.push_back("report not written" +
                             (services.dialogs.messages.empty() ? "" : ": " + services.dialogs.messages.front().text));
        } else {
            const auto credited = creditFaultsOf(*before, *roster::astronaut(g::selectedNumAstro), text);
            faults.insert(faults.end(), credited.begin(), credited.end());
        }
        std::filesystem::remove(reportMethods::reportsFolder() / "Sweep.htm");
    }

    // Flies every flight, each with its save at a seeded random second between its start and
    // `saveBy`, and fails the test with every fault found.
    void sweep(const std::vector<Flight>& flights, int saveFrom, int saveBy) {
        std::mt19937 pick(20261216);
        std::ostringstream unexpected;
        int faultsSeen = 0;
        std::map<std::string, int> ends;
        // By hand: ZENORA_SWEEP_EVERY=n flies every n-th flight only;
        // ZENORA_SWEEP_VERBOSE prints each flight's end.
        const char* every = std::getenv("ZENORA_SWEEP_EVERY");
        const std::size_t stride = every != nullptr ? std::max(1, std::atoi(every)) : 1;
        const bool verbose = std::getenv("ZENORA_SWEEP_VERBOSE") != nullptr;
        // ZENORA_SWEEP_ONLY=text flies only the flights whose names hold it.
        const char* only = std::getenv("ZENORA_SWEEP_ONLY");
        for (std::size_t i = 0; i < flights.size(); ++i) {
            const Flight& flight = flights[i];
            const int saveAt = std::uniform_int_distribution<int>(saveFrom, saveBy)(pick);
            if (i % shards_ != shard_ || (i / shards_) % stride != 0) continue;
            if (only != nullptr && flight.name().find(only) == std::string::npos) continue;
            const auto faults = fly(flight, saveAt);
            ++ends[outcome()];
            if (verbose) {
                std::string phases;
                for (const std::string& phase : seen_.phases) phases += " " + phase;
                std::printf("%s: %s at %d, phases%s\n", flight.name().c_str(), outcome().c_str(), g::currTime,
                            phases.c_str());
            }
            if (HasFatalFailure()) return;
            for (const std::string& f : faults) {
                ++faultsSeen;
                unexpected << flight.name() << ": " << f << "\n";
            }
        }
        std::printf("%zu flights:", flights.size());
        for (const auto& [end, count] : ends) std::printf(" %s %d;", end.c_str(), count);
        std::printf("\n");
        EXPECT_EQ(faultsSeen, 0) << unexpected.str();
    }

    // Keeps the flight flown now to `second` for the flights that go on from it.
    KeptFlight keep(const std::string& mode, int second) {
        if (!equalsIgnoreCase(g::status, "off")) {
            services.dialogs.answers = {true};
            app::SimulationReset();
        }
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(mode, "Launch");
        g::difficulty = "Average";
        g::updateDifficulty();
        if (!app::SimulationRun()) {
            ADD_FAILURE() << "Run refused";
            return {};
        }
        g::eventDataRec = true;
        flyUntil([second] { return g::currTime >= second; });
        const auto file = folder_ / "Kept flight.xml";
        saveTo(file);
        return KeptFlight{zenora::readWholeFile(file), {g::eventTimeDataTrack, g::eventDataTrack}};
    }

    // The flights `make` gives for each second from `first` to `last`, each opened from the flight
    // of `mode` kept at `keptAt`, flown at the sweeps' step and again at the simulator's own.
    void sweepAtBothSteps(const std::string& mode, int keptAt, int first, int last, int saveBy,
                          const std::function<Flight(const KeptFlight&, int, double)>& make) {
        for (double step : {kSweepStepS, kTimerStepS}) {
            stepS_ = step;
            const KeptFlight kept = keep(mode, keptAt);
            ASSERT_FALSE(kept.save.empty());
            std::vector<Flight> flights;
            for (int s = first; s <= last; ++s) flights.push_back(make(kept, s, step));
            sweep(flights, keptAt + 2, saveBy);
        }
    }

    Seen seen_;
    double stepS_ = kSweepStepS;
    ReadOnceLoader readOnce_{models};
    // This test flies every shards_-th flight of its sweep from the shard_-th on.
    std::size_t shard_ = 0;
    std::size_t shards_ = 1;
};

// A sweep flown in shards side by side: the parameter is the shard.
class SweepShard : public Sweep, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Sweep::SetUp();
        shard_ = static_cast<std::size_t>(GetParam());
        shards_ = kShards;
    }

public:
    static constexpr int kShards = 3;
};

// Seconds from `from` to `to` every `step`, starting at `from + offset`.
std::vector<int> seconds(int from, int to, int step, int offset = 0) {
    std::vector<int> out;
    for (int s = from + offset; s <= to; s += step) out.push_back(s);
    return out;
}

// The four presses over the ascent of `mode` from T-10 to `lastSecond`: the ABORT key every
// `abortStep` seconds, each retro press every `retroStep` seconds, the kinds a third of a step
// apart, so that together they cover the seconds between.
std::vector<Flight> ascentPresses(const std::string& mode, bool sepFailure, int lastSecond, int abortStep,
                                  int retroStep) {
    std::vector<Flight> out;
    for (int s : seconds(-10, lastSecond, abortStep)) {
        out.push_back(Flight{.mode = mode, .sepFailure = sepFailure, .press = Press::abortKey, .pressAt = s});
    }
    const Press kinds[] = {Press::fireRetro, Press::retroSeq, Press::bypassFireRetro};
    for (int k = 0; k < 3; ++k) {
        for (int s : seconds(-10, lastSecond, retroStep, 1 + k * retroStep / 3)) {
            out.push_back(Flight{.mode = mode, .sepFailure = sepFailure, .press = kinds[k], .pressAt = s});
        }
    }
    return out;
}

}  // namespace

// ---- presses over the ascent ---------------------------------------------------------------
// From T-10 to 30 s after the separation (about 304 s on the Atlas, 145 s on the Redstone).

TEST_P(SweepShard, OrbitalAscentPresses) { sweep(ascentPresses("Orbital", false, 334, 8, 15), -10, 340); }
TEST_P(SweepShard, OrbitalAscentPressesCapsuleHeld) { sweep(ascentPresses("Orbital", true, 334, 10, 20), -10, 340); }
TEST_P(SweepShard, SubOrbitalAscentPresses) { sweep(ascentPresses("Sub-Orbital", false, 175, 6, 12), -10, 400); }
TEST_P(SweepShard, SubOrbitalAscentPressesCapsuleHeld) {
    sweep(ascentPresses("Sub-Orbital", true, 175, 8, 16), -10, 400);
}

// ---- presses across the retro window -------------------------------------------------------

// The nominal orbital flight saved a little before its retro sequence (16 286 s), opened again
// for each press.
TEST_F(Sweep, OrbitalRetroWindowPresses) {
    const KeptFlight beforeTheWindow = keep("Orbital", 16240);
    ASSERT_FALSE(beforeTheWindow.save.empty());
    std::vector<Flight> flights;
    const Press kinds[] = {Press::fireRetro, Press::retroSeq, Press::bypassFireRetro, Press::abortKey};
    for (int k = 0; k < 4; ++k) {
        for (int s : seconds(16245, 16400, k == 3 ? 100 : 20, k * 7)) {
            flights.push_back(Flight{.press = kinds[k], .pressAt = s, .from = &beforeTheWindow});
        }
    }
    sweep(flights, 16242, 16500);
}

TEST_F(Sweep, SubOrbitalRetroWindowPresses) {
    std::vector<Flight> flights;
    const Press kinds[] = {Press::fireRetro, Press::retroSeq, Press::bypassFireRetro};
    for (bool held : {false, true}) {
        for (int k = 0; k < 3; ++k) {
            for (int s : seconds(240, 340, 15, k * 5 + (held ? 2 : 0))) {
                flights.push_back(Flight{.mode = "Sub-Orbital", .sepFailure = held, .press = kinds[k], .pressAt = s});
            }
        }
    }
    sweep(flights, -10, 450);
}

// ---- failures armed at lift-off, at each cut-off and between --------------------------------

namespace {

const char* const kTimedFailures[] = {"ascsFailure",
                                      "programmerFailure",
                                      "mainDCFailure",
                                      "isolatedDCFailure",
                                      "mainACInverterFailure",
                                      "stbyACInverterFailure",
                                      "boosterPitchProgramFailure",
                                      "boosterRollProgramFailure",
                                      "singleEngineBoosterFailure",
                                      "cabinPressureFailure",
                                      "o2RegulationFailure",
                                      "sysAFailure",
                                      "sysBFailure",
                                      "telemetryFailure"};

std::vector<Flight> failureFlights(const std::string& mode, std::initializer_list<int> times) {
    std::vector<Flight> out;
    for (const char* flag : kTimedFailures) {
        for (int second : times) out.push_back(Flight{.mode = mode, .armed = {{flag, second}}});
    }
    return out;
}

}  // namespace

// The Redstone's cut-off comes at about 142 s; the Atlas's booster at about 130 s, its
// sustainer at 302 s. An orbital flight is saved and opened late in its flight, so that the
// long orbit is flown once.
TEST_P(SweepShard, SubOrbitalFailures) { sweep(failureFlights("Sub-Orbital", {0, 70, 142, 200}), -10, 500); }
TEST_P(SweepShard, OrbitalFailures) { sweep(failureFlights("Orbital", {0, 130, 302}), 16000, 17600); }

// ---- times told as flown --------------------------------------------------------------------

// A capsule left drifting (RCS A or the ASCS failed a little before the retro time) with its
// package's jettison failed: the Programmer's retrofire waits for the attitude window, and its
// last rocket lights minutes late.
TEST_P(SweepShard, OrbitalLateRetrofire) {
    std::vector<Flight> flights;
    for (const char* flag : {"sysAFailure", "ascsFailure"}) {
        for (int second : {16250, 16310}) {
            flights.push_back(Flight{.armed = {{flag, second}, {"retroJettFailure", 0}}});
        }
    }
    sweep(flights, 16000, 17600);
}

// RETRO ATT to BYPASS and FIRE RETRO just before the Atlas's separation: the separation ends the
// flight before the third rocket's turn.
TEST_F(Sweep, OrbitalRetrofireCutByTheSeparation) {
    std::vector<Flight> flights;
    for (int s : {294, 296, 297, 298}) flights.push_back(Flight{.press = Press::bypassFireRetro, .pressAt = s});
    sweep(flights, -10, 340);
}

// RETRO ATT to BYPASS and FIRE RETRO in orbit at 600 s, rocket one lighting at once, and JETT
// RETRO at each second from that ignition to the end of rocket three's burn (lit at 611, out at
// 622): the pack's jettison stops the retrofire before the later rockets' turns, in the second of
// a turn or between; at the sweeps' step and at the simulator's own 2 ms one, each from its own
// flight saved before the retrofire.
TEST_P(SweepShard, OrbitalJettisonDuringTheRetrofire) {
    sweepAtBothSteps("Orbital", 590, 600, 622, 700, [](const KeptFlight& kept, int s, double step) {
        return Flight{.press = Press::bypassFireRetro, .pressAt = 600, .from = &kept, .then = Press::jettRetro,
                      .thenAt = s, .stepS = step};
    });
}

// The Redstone flight's own retrofire (retro sequence at 285 s, rockets from 315 s), its pack
// jettisoned at each second from before rocket one's turn to the burn's end.
TEST_P(SweepShard, SubOrbitalJettisonDuringTheRetrofire) {
    sweepAtBothSteps("Sub-Orbital", 300, 313, 338, 450, [](const KeptFlight& kept, int s, double step) {
        return Flight{.mode = "Sub-Orbital", .press = Press::jettRetro, .pressAt = s, .from = &kept, .stepS = step};
    });
}

// The Redstone's pitch programme failed in its climb: the stack tips over and dives with its
// engine still burning.
TEST_F(Sweep, SubOrbitalPitchProgramFailures) {
    std::vector<Flight> flights;
    for (int second : {20, 45, 60, 90, 120}) {
        flights.push_back(Flight{.mode = "Sub-Orbital", .armed = {{"boosterPitchProgramFailure", second}}});
    }
    sweep(flights, -10, 400);
}
// ---- a failure and the ABORT key in one flight ---------------------------------------------

namespace {

// Each mission: the tower that will not go, aborted with it on (the capsule leaves with its
// tower) and after its jettison came due; the separation that holds the capsule, aborted in the
// countdown, in lift-off's second and after the tower; booster failures the abort answers; and
// timed failures set for after the abort, whose timeline the abort stopped.
std::vector<Flight> failureAbortFlights(const std::string& mode) {
    std::vector<Flight> out;
    const auto add = [&out](const std::string& mode, bool sepFailure, std::vector<std::pair<std::string, int>> armed,
                            int abortAt) {
        out.push_back(Flight{.mode = mode, .sepFailure = sepFailure, .press = Press::abortKey, .pressAt = abortAt,
                             .armed = std::move(armed)});
    };
    const bool orbital = mode == "Orbital";
    // The tower's jettison comes about 150 s; the Atlas's SECO at 302 s, the Redstone's
    // separation at 154 s.
    for (int s : {40, orbital ? 170 : 153}) add(mode, false, {{"jettTowerFailure", 0}}, s);
    for (int s : orbital ? std::vector<int>{-5, 0, 160, 250, 296} : std::vector<int>{-5, 0, 153}) add(mode, true, {}, s);
    add(mode, false, {{"boosterPitchProgramFailure", 40}}, 45);
    add(mode, false, {{"boosterRollProgramFailure", 40}}, 43);
    add(mode, false, {{"singleEngineBoosterFailure", 60}}, 66);
    for (const char* flag : {"boosterPitchProgramFailure", "programmerFailure", "mainDCFailure", "telemetryFailure"}) {
        add(mode, false, {{flag, 100}}, 30);
    }
    add(mode, false, {{"jettTowerFailure", 0}, {"boosterPitchProgramFailure", 100}}, -5);
    return out;
}

}  // namespace

TEST_P(SweepShard, OrbitalFailuresWithAnAbort) { sweep(failureAbortFlights("Orbital"), -10, 400); }
TEST_P(SweepShard, SubOrbitalFailuresWithAnAbort) { sweep(failureAbortFlights("Sub-Orbital"), -10, 400); }

// ---- a capsule its booster held ----------------------------------------------------------------

namespace {

// The separation that holds the capsule, and the ABORT key before the tower's jettison and after
// it (the Redstone's engine is out by then, and an abort with it), alone and after a booster
// programme failure; each flown to its own end and ended by the
// user (Simulation > End) at seconds of the stack's fall.
std::vector<Flight> heldStackFlights(const std::string& mode) {
    struct Held {
        std::vector<std::pair<std::string, int>> armed;
        int abortAt;
    };
    const std::vector<Held> held =
        mode == "Orbital"
            ? std::vector<Held>{{{}, 100},
                                {{}, 200},
                                {{{"boosterRollProgramFailure", 252}}, 269},
                                {{{"boosterRollProgramFailure", 160}}, 175},
                                {{{"boosterPitchProgramFailure", 200}}, 215},
                                {{{"boosterPitchProgramFailure", 250}}, 265}}
            : std::vector<Held>{{{}, 60},
                                {{}, 140},
                                {{{"boosterPitchProgramFailure", 40}}, 50},
                                {{{"boosterRollProgramFailure", 40}}, 55}};
    std::vector<Flight> out;
    for (const Held& h : held) {
        const Flight flight{.mode = mode, .sepFailure = true, .press = Press::abortKey, .pressAt = h.abortAt,
                            .armed = h.armed};
        out.push_back(flight);
        for (int after : {15, 30, 60}) {
            Flight ended = flight;
            ended.then = Press::end;
            ended.thenAt = h.abortAt + after;
            out.push_back(ended);
        }
    }
    return out;
}

}  // namespace

TEST_P(SweepShard, OrbitalHeldStackEnds) {
    sweep(heldStackFlights("Orbital"), -10, 400);
}
TEST_P(SweepShard, SubOrbitalHeldStackEnds) {
    sweep(heldStackFlights("Sub-Orbital"), -10, 250);
}

// ---- an abort after a booster programme failure -----------------------------------------------

namespace {

// The roll or the pitch programme failed at a few seconds of the climb, and the ABORT key a few
// seconds after it: soon enough for the abort to save the capsule, and too late.
std::vector<Flight> lateAbortFlights(const std::string& mode) {
    const bool orbital = mode == "Orbital";
    const std::vector<int> struckAt = orbital ? std::vector<int>{40, 120, 200} : std::vector<int>{20, 45, 90};
    const std::vector<int> after = orbital ? std::vector<int>{3, 10, 25, 50} : std::vector<int>{3, 10, 30, 70, 72};
    std::vector<Flight> out;
    for (const char* flag : {"boosterRollProgramFailure", "boosterPitchProgramFailure"}) {
        for (int second : struckAt) {
            for (int wait : after) {
                out.push_back(Flight{.mode = mode, .press = Press::abortKey, .pressAt = second + wait,
                                     .armed = {{flag, second}}});
            }
        }
    }
    return out;
}

}  // namespace

TEST_P(SweepShard, OrbitalLateAborts) {
    sweep(lateAbortFlights("Orbital"), -10, 400);
}
TEST_P(SweepShard, SubOrbitalLateAborts) {
    sweep(lateAbortFlights("Sub-Orbital"), -10, 300);
}

INSTANTIATE_TEST_SUITE_P(Shards, SweepShard, ::testing::Range(0, SweepShard::kShards));
