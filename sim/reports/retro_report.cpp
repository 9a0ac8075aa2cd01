// The retrograde-and-reentry section: retro timer, the three retro rockets and their firing
// table, retro package jettison, the .05 g manoeuvre, the reentry acceleration and the ways a
// flight ends in this phase.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/retro_schedule.hpp"
#include "sim/flight/trajectory/thresholds.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/reports/section_helpers.hpp"

namespace reportMethods {

using namespace detail;
namespace g = globals;

namespace {

struct Rocket {
    std::int32_t time;
    bool failure;
    const std::array<double, 3>& attitude;  // pitch, yaw, roll at burn-out
    std::int32_t fuse;
};

namespace schedule = eventMethods::retroSchedule;

// Whether the retrograde package jettison put a lit rocket's flame out before its burn's end.
bool cutShort(const Rocket& k) {
    return g::marked(k.time) && g::marked(g::retroJettTime) && g::retroJettTime >= k.time &&
           g::retroJettTime - k.time < schedule::kBurnS;
}

// An orbital flight still in its ascent at `second`: the capsule on its booster, the sustainer
// still burning.
bool inTheAscent(std::int32_t second) {
    const bool beforeSeco = !g::marked(g::secoTime) || second < g::secoTime;
    const bool beforeSeparation = !g::marked(g::sepCapsuleTime) || second < g::sepCapsuleTime;
    return orbital() && beforeSeco && beforeSeparation;
}

// The vehicle climbed out of the dense atmosphere: above the altitude where a reentry ends (the
// capsule's heating and glow stop below it). A stack that never rose so high had no reentry.
bool leftTheAtmosphere() { return trajectoryMethods::highestAltitude >= trajectoryMethods::kReentryEndAltitudeM; }

// Whether a lit rocket's flame went out (burnt out, or put out by the jettison): its attitude
// then was kept. A rocket still burning when the flight ended has none.
bool burnEnded(const Rocket& k) {
    if (!g::marked(k.time)) return false;
    return (g::marked(g::retroJettTime) && g::retroJettTime >= k.time) || g::currTime - k.time >= schedule::kBurnS;
}

std::array<Rocket, 3> rockets() {
    const auto& f = zenora::fusePanel;
    return {Rocket{g::retro1Time, g::retro1Failure, g::retro1Att, f.no1RetroRcktFusePos},
            Rocket{g::retro2Time, g::retro2Failure, g::retro2Att, f.no2RetroRcktFusePos},
            Rocket{g::retro3Time, g::retro3Failure, g::retro3Att, f.no3RetroRcktFusePos}};
}

// Rockets of the capsule's own that burnt their whole time: lit off the booster, and neither
// still burning nor put out by the jettison.
int capsuleBurntOut() {
    const auto rs = rockets();
    int count = 0;
    for (std::size_t i = 0; i < rs.size(); ++i) {
        const bool burntOut = burnEnded(rs[i]) && !cutShort(rs[i]);
        count += (burntOut && !g::retroOnBooster[i]) ? 1 : 0;
    }
    return count;
}

// Rockets whose turn to fire never came, as the retrofire kept them: the retrofire ended first
// (the pack's jettison, or the flight's end). A rocket that did not light once its turn came was
// due all the same, as was one a later rocket lit after (the turns come in order).
std::array<bool, 3> neverDue(const std::array<Rocket, 3>& rs) {
    std::array<bool, 3> out{};
    bool laterLit = false;
    for (std::size_t i = rs.size(); i-- > 0;) {
        out[i] = !g::marked(rs[i].time) && !g::marked(g::retroTurnTime[i]) && !laterLit;
        laterLit = laterLit || g::marked(rs[i].time);
    }
    return out;
}

// "one", "two and three", "one, two and three".
std::string rocketWords(const std::array<bool, 3>& which) {
    static constexpr const char* words[3] = {"one", "two", "three"};
    std::vector<const char*> named;
    for (std::size_t i = 0; i < which.size(); ++i) {
        if (which[i]) named.push_back(words[i]);
    }
    std::string out;
    for (std::size_t k = 0; k < named.size(); ++k) {
        if (k > 0) out += k + 1 == named.size() ? " and " : ", ";
        out += named[k];
    }
    return out;
}

// The first rocket the Programmer's retrofire lit off its turn, or none when every lit rocket
// lit at its turn of the retrofire's schedule: the retrofire begins at the retro time (retro
// delay at INST) or the delay after it (NORM), whichever the rockets' seconds follow.
std::optional<std::size_t> firstLitLate(const std::array<Rocket, 3>& rs) {
    const auto onTurns = [&rs](std::int32_t start) {
        for (std::size_t i = 0; i < rs.size(); ++i) {
            const std::int32_t previousLit = i > 0 ? rs[i - 1].time : g::kNotYet;
            if (g::marked(rs[i].time) && rs[i].time != schedule::turn(i, start, previousLit)) return i;
        }
        return rs.size();
    };
    const std::size_t inst = onTurns(g::currRetroTime);
    const std::size_t norm = onTurns(g::currRetroTime + schedule::kDelayS);
    if (inst == rs.size() || norm == rs.size()) return std::nullopt;
    // The start the most rockets followed is the one the retrofire kept.
    return std::max(inst, norm);
}

// "18 minutes and 37 seconds", "40 seconds", "1 minute".
std::string spanText(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    const auto unit = [](std::int32_t n, const char* one, const char* many) {
        return intText(n) + " " + (n == 1 ? one : many);
    };
    if (minutes == 0) return unit(rest, "second", "seconds");
    if (rest == 0) return unit(minutes, "minute", "minutes");
    return unit(minutes, "minute", "minutes") + " and " + unit(rest, "second", "seconds");
}

void retroFiring(Report& r) {
    const std::string last = html(r.aLName);
    const bool launchValue = (orbital() && g::currRetroTime == 16316) ||
                             (is(g::SimulatorMode, "sub-orbital") && g::currRetroTime == 285);
    if (launchValue) {
        r << "The retrograde sequence timer was set to its launch value of " << dispMET(g::currRetroTime) << ". ";
    } else {
        r << "The retro timer was reset to start the retrograde sequence at " << dispMET(g::currRetroTime) << ". ";
    }

    const auto rs = rockets();
    const std::array<bool, 3> notDue = neverDue(rs);
    for (std::size_t i = 0; i < rs.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        if (g::marked(rs[i].time) && rs[i].fuse == 2) {
            r << "The backup fuse position was used to fire retro #" << n << ". ";
            r.rate(5, "retro rocket by its backup fuse");
        } else if (!g::marked(rs[i].time) && rs[i].failure && !notDue[i]) {
            // An armed failure shows only when the rocket's turn came.
            r << "There was an anomaly with retro #" << n << ". ";
        }
    }

    static constexpr const char* words[3] = {"one ", "two ", "three "};
    static constexpr const char* firstOfTwo[3] = {"one and ", "two and ", ""};
    std::array<std::size_t, 3> ignited{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < rs.size(); ++i) {
        if (g::marked(rs[i].time)) ignited[count++] = i;
    }
    const std::size_t dueCount = 3 - static_cast<std::size_t>(std::count(notDue.begin(), notDue.end(), true));
    if (count == 3) {
        r << "Retrograde rockets one, two and three all ignited properly. ";
    } else if (count > 0 && count == dueCount) {
        // Every rocket whose turn came lit; the others' never came.
        std::array<bool, 3> lit{};
        for (std::size_t k = 0; k < count; ++k) lit[ignited[k]] = true;
        r << (count == 1 ? "Retrograde rocket " : "Retrograde rockets ") << rocketWords(lit) << " ignited properly. ";
    } else if (count == 2) {
        r << "Only retrograde rockets " << firstOfTwo[ignited[0]] << words[ignited[1]] << "ignited successfully. ";
    } else if (count == 1) {
        r << "Only retrograde rocket " << words[ignited[0]] << "ignited successfully. ";
    } else {
        r << "No retrograde rockets were ignited. ";
        return;
    }
    if (dueCount < 3) {
        // What ended the retrofire before their turn: the pack's jettison puts every flame out
        // and stops it, whether or not the flight ended in the same second; else the flight's end.
        const bool jettisoned = g::marked(g::retroJettTime);
        r << (jettisoned ? "The retrograde package was jettisoned" : "The flight ended") << " before retrograde "
          << (dueCount == 2 ? "rocket " : "rockets ") << rocketWords(notDue) << (dueCount == 2 ? " was" : " were")
          << " due to fire. ";
    }
    // The rockets lit with the capsule still on its booster, as each was decided at its ignition.
    std::array<std::size_t, 3> onBooster{};
    std::size_t onBoosterCount = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (g::retroOnBooster[ignited[k]]) onBooster[onBoosterCount++] = ignited[k];
    }
    if (onBoosterCount == count) {
        r << "The retrograde rockets were fired with the capsule still on its booster; their thrust did not slow "
             "the capsule. ";
    } else if (onBoosterCount == 2) {
        r << "Retrograde rockets " << firstOfTwo[onBooster[0]] << words[onBooster[1]]
          << "were fired with the capsule still on its booster; their thrust did not slow the capsule. ";
    } else if (onBoosterCount == 1) {
        r << "Retrograde rocket " << words[onBooster[0]]
          << "was fired with the capsule still on its booster; its thrust did not slow the capsule. ";
    }
    for (std::size_t i = 0; i < rs.size(); ++i) {
        if (!cutShort(rs[i])) continue;
        const std::int32_t burnt = g::retroJettTime - rs[i].time;
        r << "The retrograde package was jettisoned while retrograde rocket " << words[i] << "was firing, ";
        if (burnt == 0) {
            r << "in the second of its ignition. ";
        } else {
            r << intText(burnt) << (burnt == 1 ? " second" : " seconds") << " after its ignition. ";
        }
    }

    // Manual only when a press lit a rocket: a press after the Programmer fired them all, or
    // one the rockets did not follow, fired nothing. FIRE RETRO fired them itself; RETRO SEQ
    // started the sequence that fired them. Without a press and without the Programmer (the
    // ground's command) neither sentence holds.
    if (g::retroFiredByPress && g::retrofireByPress) {
        r << "The retro rockets were fired manually by Astronaut " << last << ". ";
        r.rate(2, "retrofire by hand");
    } else if (g::retroFiredByPress && g::retroSeqByPress) {
        r << "The retro rockets were fired by the retrograde sequence Astronaut " << last << " started manually. ";
        r.rate(2, "retro sequence by hand");
    } else if (is(g::programmerStatus, "go")) {
        const std::optional<std::size_t> late = firstLitLate(rs);
        if (!late) {
            r << "The retro rockets were fired, on schedule, by the event Programmer. ";
        } else if (rs[*late].time <= g::currRetroTime) {
            // Lit by a sequence begun before the retro time was set where it stands now.
            r << "The retro rockets were fired by the event Programmer. ";
        } else {
            // Held back past their turns: the Programmer's retrofire waits for the retrofire
            // attitude before it lights a rocket.
            const std::int32_t litAt = rs[*late].time;
            r << "The retro rockets were fired late by the event Programmer: retrograde rocket " << words[*late]
              << "ignited at " << dispMET(litAt) << ", " << spanText(litAt - g::currRetroTime)
              << " after the retro time of " << dispMET(g::currRetroTime) << ". ";
        }
    }
    if (zenora::communicationsPanel.retroManFusePos == 2) {
        r << "Astronaut " << last << " responded to a complete failure of the primary "
          << "retrograde firing circuit by switching the RETRO MAN fuse to position two. ";
        r.rate(5, "RETRO MAN fuse");
    }
    r << "The table below shows each retro rocket's firing time and the spacecraft's attitude at the end of each "
         "firing."
      << kPara;

    r << tableStart({"Retro #1", "Retro #2", "Retro #3"});
    r << kRowOpen;
    for (const Rocket& k : rs) r << kCellOpen << (g::marked(k.time) ? dispMET(k.time) : "n/a") << kCellClose;
    r << kRowClose << kRowOpen;
    for (const Rocket& k : rs) {
        r << kCellOpen;
        if (burnEnded(k)) {
            r << formatAngle(k.attitude[0]) << "&deg; pitch" << kBr << formatAngle(k.attitude[1]) << "&deg; yaw" << kBr
              << formatAngle(k.attitude[2]) << "&deg; roll";
        } else {
            r << "n/a";
        }
        r << kCellClose;
    }
    r << kRowClose << kTableClose << kPara;
}

// The capsule never left its booster, and it fell back (told once the flight's end put it
// here): what became of the stack, as stackEnd decided. A death is told, and returned to be
// charged, only when the flight ended in it; a flight ended first tells no more than it saw.
std::optional<std::string> unseparatedStack(Report& r, StackEnd end, const std::string& full) {
    // A stack that turned back below the reentry's lower bound never left the air it fell
    // back into: there was no reentry to tell.
    const bool reentered = leftTheAtmosphere();
    const bool died = end == StackEnd::burntUp;
    r << "The capsule did not separate from the booster after engine shutdown. ";
    if (reentered) {
        r << "Due to the added weight of the booster, the capsule reentered the earth's atmosphere. ";
    } else {
        r << "The stack never climbed out of the atmosphere: it reached an altitude of "
          << dispLength(trajectoryMethods::highestAltitude) << " at most, and fell back with the booster still attached. ";
    }
    if (died || end == StackEnd::cameDown) {
        r << (reentered ? "With the booster still attached, Astronaut " : "Astronaut ") << full
          << " was unable to control the spacecraft properly. ";
    }
    if (!died) {
        // Came down, the descent section tells the impact and where; or the flight ended first.
        if (end == StackEnd::endedBeforeItCameDown) r << "The flight ended before the stack came down. ";
        r << kPara;
        return std::nullopt;
    }
    if (reentered) {
        r << "The capsule and astronaut were incinerated as the capsule tumbled during reentry. The capsule was "
             "tracked by radar until it burned up."
          << kPara;
        return "burnt up on the booster";
    }
    r << "The capsule and astronaut were destroyed as the stack tumbled in its dive. The capsule was tracked by "
         "radar until it was lost."
      << kPara;
    return "broke up in the dive on the booster";
}

// The ways the flight can end in this phase after the retrofire: the paragraph of the one it
// ended in, and the death to charge for it (none when the flight did not end in a death told
// here).
std::optional<std::string> deathOfThisPhase(Report& r, const std::string& full, const std::string& last) {
    using globals::EndReason;
    const std::string& reason = g::endMissionReason;
    const StackEnd stack = stackEnd();
    if (globals::isWord(reason, EndReason::strandedByRetrofireAttitude)) {
        r << (capsuleBurntOut() >= 2 ? "Due to severe attitude mis-alignment during retrofire, "
                                     : "The retrograde package was jettisoned during retrofire. Since there was not "
                                       "enough of a delta V to change the orbit, ")
          << "the capsule was stranded in Earth orbit. " << "Astronaut " << full
          << " died 10 hours later due to lack of oxygen." << kPara;
        return "stranded by the retrofire";
    }
    if (globals::isWord(reason, EndReason::shallowReentryByRetrofireAttitude)) {
        r << "Due to significant attitude mis-alignment during retrofire, "
          << "the capsule reentered the Earth's atmosphere at a very shallow angle. "
          << "This resulted in an excessively long reentry heat pulse. " << "Astronaut " << full
          << " died when the capsule burned up." << kPara;
        return "shallow reentry";
    }
    if (globals::isWord(reason, EndReason::chuteDeployedDuringOrbit)) {
        r << chuteOutInFlight("orbit");
        return "parachute in orbit";
    }
    if (globals::isWord(reason, EndReason::landingBagDeployedDuringReentry)) {
        r << "A premature deployment of the landing bag caused the heat shield to "
          << "separate from the capsule. The capsule and astronaut were "
          << "incinerated as the capsule reentered the earth's atmosphere. "
          << "The capsule was tracked by radar until it burned up." << kPara;
        return "landing bag in the reentry";
    }
    // A stack the abort could not free is told by the abort, its burn-up charged there; one that
    // never separated without an abort is told here. A death of another cause is told below
    // whatever the stack did.
    if (stack != StackEnd::separated) {
        if (!heldByTheBooster()) {
            if (const std::optional<std::string> death = unseparatedStack(r, stack, full)) return death;
        }
    } else if (globals::isWord(reason, EndReason::incorrectReentryAttitude)) {
        r << "During reentry, severe attitude angles of " << formatAngle(attitudeMethods::pitch) << "&deg; pitch and "
          << formatAngle(attitudeMethods::yaw) << "&deg; yaw, " << "exceeded the heat protection "
          << "capacity of the heat shield. The capsule and astronaut were "
          << "incinerated as the capsule reentered the earth's atmosphere. "
          << "The capsule was tracked by radar until it burned up." << kPara;
        return "burnt up in the reentry";
    }
    if (globals::isWord(reason, EndReason::excessiveTemperature)) {
        r << "The extremely excessive cabin temperature caused Astronaut " << last
          << " to pass out before succumbing to heat exhaustion." << kPara;
        return "heat exhaustion";
    }
    return std::nullopt;
}

// Jettison, .05 g, acceleration and the outcomes; false when the flight ended in this phase.
bool reentry(Report& r) {
    bool wentOn = true;
    const std::string last = html(r.aLName);
    const std::string full = html(r.aName);
    const auto& seq2 = zenora::seq2Panel;
    const auto& fuse = zenora::fusePanel;
    const bool programmerGo = is(g::programmerStatus, "go");

    if (g::marked(g::retroJettTime)) {
        r << "Retrograde package jettison ocurred at " << dispMET(g::retroJettTime) << ". ";
        const bool noRetrofire = !g::marked(g::retroSeqTime) && !g::marked(g::retro1Time) && !g::marked(g::retro2Time) && !g::marked(g::retro3Time);
        if (g::marked(g::abortTime) && noRetrofire && seq2.retroJettSwPos == 0 && fuse.emerRetroJettFusePos != 2) {
            // An abort with no retrofire: the abort sequence threw the package clear.
            r << "This event was triggered by the abort sequence. ";
        } else if (programmerGo && seq2.retroJettSwPos == 0) {
            // The Programmer jettisons the package a minute after the retrofire starts: timed
            // from the astronaut's FIRE RETRO when a rocket lit from it, or from the sequence a
            // RETRO SEQ press started; after a press that lit nothing, no schedule was kept.
            if (g::retroFiredByPress && g::retrofireByPress) {
                r << "This event was triggered by the event Programmer, timed from Astronaut " << last
                  << "'s manual retrofire. ";
            } else if (g::retroFiredByPress && g::retroSeqByPress) {
                r << "This event was triggered by the event Programmer, timed from the retrograde sequence Astronaut "
                  << last << " started manually. ";
            } else if (g::retrofireByPress || g::retroSeqByPress) {
                r << "This event was triggered by the event Programmer. ";
            } else {
                r << "This event was triggered, on schedule, by the event Programmer. ";
            }
        } else if (fuse.emerRetroJettFusePos == 2) {
            r << "Astronaut " << last << " triggered the retrograde jettison manually using emergency procedures. ";
            r.rate(5, "retro jettison by the emergency procedure");
        } else if (seq2.retroJettSwPos > 0) {
            r << "The jettison of the retrograde package was triggered manually by the astronaut. ";
            r.rate(2, "retro jettison by hand");
        }
    } else if (g::retroJettFailure) {
        r << "There was an anomaly with Retrograde Package jettison. "
          << "Post-flight examination of telemetry indicates that Astronaut " << last
          << " made no attempt to initiate the event using established emergency procedures. " << kEndOfLine;
        r.rate(-10, "retro jettison failure");
    }
    r << kPara;

    if (g::marked(g::ascs05gTime)) {
        r << "The .05G manuever was initiated at " << dispMET(g::ascs05gTime) << ". ";
        if (programmerGo && seq2.ascs05GSwPos == 0) {
            r << "It was triggered by the event Programmer, when .05G longitudinal acceleration was sensed. ";
        } else if (fuse.ascs05gFusePos == 2 && fuse.emer05gFusePos == 2) {
            r << "Astronaut " << last << " triggered the .05G manuever manually using emergency procedures. ";
            r.rate(5, ".05 g by the emergency procedure");
        } else if (seq2.ascs05GSwPos > 0) {
            r << "The jettison of the .05G manuever was triggered manually by the astronaut. ";
            r.rate(2, ".05 g by hand");
        }
    } else if (g::ascs05gFailure) {
        r << "There was an anomaly with .05G manuever. " << "It appears that Astronaut " << last
          << " made no attempt to initiate the .05G manuever using established emergency procedures. " << kEndOfLine;
        r.rate(-10, ".05 g failure");
    }

    // The reentry peak is told once the flight came back into the atmosphere and recorded a
    // deceleration (the mark only falls; a mission started in orbit presets it): not a stack the
    // abort left on its booster, which never went up so far.
    if (g::accelerationMin < 0 && reentryFlown() && !heldByTheBooster()) {
        r << "The maximum longitudinal acceleration during reentry was " << formatTenths(g::accelerationMin) << " G. ";
    }
    r << kPara;

    const std::string& reason = g::endMissionReason;
    if (globals::isWord(reason, globals::EndReason::earlyRetroJett)) {
        // What left the capsule without its rockets, then the fate that is charged.
        if (g::marked(g::retroJettTime) && inTheAscent(g::retroJettTime)) {
            r << "The retrograde package was jettisoned during the ascent, before the capsule separated from its "
                 "booster. Without its retrograde rockets, ";
            r.rate(-50, "retro package lost in the ascent");
        } else if (g::retroPackSpentOnBooster()) {
            r << "The retrograde rockets were spent during the ascent, with the capsule still on its booster. "
                 "Without them, ";
            r.rate(-50, "retro rockets spent on the booster");
        } else if (g::marked(g::retroJettTime)) {
            r << "Due to premature jettison of the retrograde package, ";
            r.rate(-50, "premature retro jettison");
        } else {
            r << "Due to serious system failures prior to retrofire, ";
        }
        r << "the capsule was stranded in Earth orbit. " << "Astronaut " << full
          << " died 10 hours later due to lack of oxygen." << kPara;
        r.chargeDeath("stranded in orbit");
        wentOn = false;
    } else if (const std::optional<std::string> death = deathOfThisPhase(r, full, last)) {
        r.chargeDeath(*death);
        wentOn = false;
    }
    return wentOn;
}

}  // namespace

bool endsInRetroSection() {
    using globals::EndReason;
    static constexpr EndReason reasons[] = {EndReason::earlyRetroJett,
                                            EndReason::strandedByRetrofireAttitude,
                                            EndReason::shallowReentryByRetrofireAttitude,
                                            EndReason::chuteDeployedDuringOrbit,
                                            EndReason::landingBagDeployedDuringReentry,
                                            EndReason::incorrectReentryAttitude,
                                            EndReason::excessiveTemperature};
    // Still on its booster: told once it fell back into the atmosphere (a deceleration was
    // recorded, or its marks say so), not for a flight that ended on its way up.
    if (!g::marked(g::sepCapsuleTime) && (g::accelerationMin < 0 || reentryFlown())) return true;
    for (EndReason reason : reasons) {
        if (globals::isWord(g::endMissionReason, reason)) return true;
    }
    return false;
}

bool retroReport(Report& r) {
    r.beginRatedSection("retrograde section");
    r << sectionHeading("RETROGRADE AND REENTRY PHASE");
    retroFiring(r);
    return reentry(r);
}

}  // namespace reportMethods
