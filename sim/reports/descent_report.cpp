// The descent-and-landing section: the six descent devices and how each was deployed, the
// descent event table, the landing outcome, where the capsule came down and its recovery.

#include "platform/base/numbers.hpp"
#include "sim/flight/events/events.hpp"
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

// How one descent device is told: deployed on schedule, by its emergency fuse(s), by its
// manual control, or not deployed with its failure set (with or without an attempt).
struct Device {
    std::int32_t time;
    bool failure;
    bool onSchedule, emergency, manual, attempt;
    const char* scheduled;
    const char* emergencyText;  // follows "Astronaut " + name
    const char* manualText;
};

// Case A: the first of on schedule, emergency (+5), manual (+2) that holds.
void deployed(Report& r, const Device& d, const std::string& name) {
    if (d.onSchedule) {
        r << d.scheduled;
    } else if (d.emergency) {
        r << "Astronaut " << name << d.emergencyText;
        r.rate(5, "device by the emergency procedure");
    } else if (d.manual) {
        r << d.manualText;
        r.rate(2, "device by hand");
    }
}

void attemptOutcome(Report& r, bool attempt, std::string_view attemptText, std::string_view noAttemptText) {
    if (attempt) {
        r << attemptText;
        r.rate(5, "emergency deployment tried");
    } else {
        r << noAttemptText;
        r.rate(-10, "emergency deployment not tried");
    }
}

// The reefed main opened: only then does its handler put the full opening, 10 s later, on the
// timeline (a saved mission keeps the timeline's rows).
bool mainCanopyOpened() { return eventMethods::searchEvent("mainFullDeploy"); }

// Which devices' moments came, for those that did not deploy: a device is told missing, and
// charged, only once its moment came. For a capsule that came down every moment came. One that
// had not come down when the flight ended had passed the moments of the switches it fell below
// once its chutes were armed (the arming delay after the escape tower went: a flight ended in
// those seconds had no moment yet); the landing bag's comes the Programmer's delay after the main
// chute, the rescue aids' at impact.
struct Moments {
    bool drogue, snorkel, main, landingBag, rescueAids;
};
Moments moments() {
    namespace traj = trajectoryMethods;
    if (g::marked(g::splashdownTime)) return {true, true, true, true, true};
    const bool enabled =
        g::marked(g::jettTowerTime) && g::currTime >= g::jettTowerTime + eventMethods::kChuteArmingDelayS;
    const auto below = [enabled](double switchAltitudeM) { return enabled && traj::altitude < switchAltitudeM; };
    const bool bagDue = g::marked(g::mainTime) ? g::currTime - g::mainTime >= eventMethods::kLandingBagDelayS
                                               : below(traj::kMainSwitchAltitudeM);
    return {below(traj::kDrogueSwitchAltitudeM), below(traj::kSnorkelSwitchAltitudeM), below(traj::kMainSwitchAltitudeM),
            bagDue, false};
}

// Ends a paragraph that holds something.
void endParagraph(Report& r, std::size_t startedAt) {
    if (r.text.size() > startedAt) r << kPara;
}

void devices(Report& r) {
    const auto& seq2 = zenora::seq2Panel;
    const auto& fuse = zenora::fusePanel;
    const std::string last = html(r.aLName);
    const std::string full = html(r.aName);
    const std::string didAttempt = " did attempt to initiate deployment using established emergency procedures. ";
    const std::string noAttempt = " made no attempt to initiate deployment using established emergency procedures. ";
    const Moments due = moments();
    std::size_t paragraph = r.text.size();

    // Drogue.
    const Device drogue{g::drogueTime, g::drogueFailure, seq2.drogueSwPos == 0, fuse.emerDrogueDeployFusePos == 2,
                        seq2.drogueSwPos >= 1, fuse.emerDrogueDeployFusePos == 2,
                        "Drogue parachute deployment was triggered, on schedule, by the event Programmer. ",
                        " deployed the Drogue parachute manually using emergency procedures. ",
                        "Drogue deployment was triggered manually by the astronaut. "};
    if (g::marked(drogue.time)) {
        deployed(r, drogue, last);
    } else if (due.drogue && drogue.failure) {
        r << "There was an anomaly with Drogue Parachute deployment. " << "It appears that Astronaut " << last;
        attemptOutcome(r, drogue.attempt, didAttempt, noAttempt);
    } else if (due.drogue) {
        r << "For some as yet undetermined reason, the Drogue parachute was not deployed. ";
    }

    // Snorkel: no failure flag and no emergency fuse.
    if (g::marked(g::snorkelTime)) {
        if (seq2.snorkelSwPos == 0) {
            r << "Snorkel deployment was triggered, on schedule, by the event Programmer. ";
        } else if (seq2.snorkelSwPos == 1) {
            r << "The fresh-air Snorkel was deployed manually by the astronaut. ";
            r.rate(2, "snorkel by hand");
        }
    } else if (due.snorkel) {
        r.rate(-10, "snorkel not deployed");
        r << "The fresh-air Snorkel was not deployed at the required time resulting in a slower cooling rate during "
             "final descent.";
    }
    endParagraph(r, paragraph);
    paragraph = r.text.size();

    // Main: its emergency fuse counts even with the ring in; the emergency sentence names the
    // astronaut in full.
    const Device main{g::mainTime, g::mainFailure, seq2.mainSwPos == 0 && fuse.emerMainDeployFusePos != 2,
                      fuse.emerMainDeployFusePos == 2, seq2.mainSwPos == 1, fuse.emerMainDeployFusePos == 2,
                      "The Main parachute was deployed, on schedule, by the event Programmer. ",
                      " deployed the Main parachute manually using emergency procedures. ",
                      "Main deployment was triggered manually by the astronaut. "};
    if (g::marked(main.time) && !mainCanopyOpened()) {
        // It came out but never opened (no drogue, or rates beyond the canopy's envelope): an
        // anomaly, whoever deployed it; an astronaut's deployment is still told.
        r << "There was an anomaly with Main parachute deployment. ";
        if (!main.onSchedule) deployed(r, main, full);
    } else if (g::marked(main.time)) {
        deployed(r, main, full);
    } else if (due.main && main.failure) {
        r << "There was an anomaly with Main parachute deployment. " << "It appears that Astronaut " << last;
        attemptOutcome(r, main.attempt, didAttempt, noAttempt);
    } else if (due.main) {
        r << "The Main parachute was never deployed. ";
    }

    // Reserve: both of its fuses for an emergency deployment or an attempt.
    const bool reserveFuses = fuse.reserveDeployFusePos == 2 && fuse.emerReserveDeployFusePos == 2;
    const Device reserve{g::reserveTime, g::reserveFailure,
                         seq2.reserveSwPos == 0 && fuse.reserveDeployFusePos != 2 && fuse.emerReserveDeployFusePos != 2,
                         reserveFuses, seq2.reserveSwPos == 1, reserveFuses,
                         "The Reserve parachute was deployed, on schedule, by the event Programmer. ",
                         " deployed the Reserve parachute manually using emergency procedures. ",
                         "Reserve deployment was triggered manually by the astronaut. "};
    if (g::marked(reserve.time)) {
        deployed(r, reserve, last);
    } else if (due.main && reserve.failure) {
        r << "There was an anomaly with Reserve parachute deployment. ";
        if (reserve.attempt) {
            r << "It appears that Astronaut " << last
              << " did attempt to initiate the event using established emergency procedures. ";
            r.rate(5, "reserve emergency deployment tried");
        } else {
            r << "For some unknown reason, Astronaut " << last
              << " made no attempt to initiate the event using established emergency procedures. ";
            r.rate(-10, "reserve emergency deployment not tried");
        }
    } else if (due.main && g::mainFailure) {
        r.rate(-10, "reserve never deployed");
        r << "Despite problems with the Main parachute, the Reserve parachute was never deployed. ";
    }
    endParagraph(r, paragraph);
    paragraph = r.text.size();

    // Landing bag: on schedule whenever its switch is not at MAN.
    const Device bag{g::landingBagTime, g::landingBagFailure, seq2.landingBagSwPos != 2, fuse.emerLandBagFusePos == 2,
                     true, fuse.emerLandBagFusePos == 2,
                     "The Landing Bag was deployed, on schedule, by the event Programmer. ",
                     " deployed the Landing Bag manually using emergency procedures. ",
                     "Landing Bag deployment was triggered manually by the astronaut. "};
    if (g::marked(bag.time)) {
        deployed(r, bag, last);
    } else if (due.landingBag && bag.failure) {
        r << "There was an anomaly with Landing Bag deployment. " << "Astronaut " << last;
        attemptOutcome(r, bag.attempt, " tried to initiate the event using established emergency procedures. ",
                       " made no attempt to initiate the event using established emergency procedures. ");
    } else if (due.landingBag) {
        r << "The Landing Bag was not deployed. ";
    }

    // Rescue aids.
    const auto rescueSw = zenora::attitudePanel.rescueSwPos;
    const Device aids{g::rescueAidsTime, g::rescueAidsFailure, rescueSw == 0, fuse.emerRescueAidsFusePos == 2,
                      rescueSw == 1, fuse.emerRescueAidsFusePos == 2,
                      "Rescue Package was deployed upon impact. Deployment was automatically initiated by impact "
                      "sensors within the capsule. ",
                      " deployed the Rescue Aids manually using emergency procedures. ",
                      "Deployment of the Rescue Aids was triggered manually by the astronaut. "};
    if (g::marked(aids.time)) {
        deployed(r, aids, last);
    } else if (due.rescueAids && aids.failure) {
        r << "Upon impact, there was an anomaly with Rescue Package deployment. ";
        if (aids.attempt) {
            r << "Astronaut " << last << " tried to initiate the event using established emergency procedures. ";
            r.rate(5, "rescue aids deployment tried");
        } else {
            r << "It appears that Astronaut " << last
              << " made no attempt to initiate the event using established emergency procedures. ";
            r.rate(-10, "rescue aids deployment not tried");
        }
    } else if (due.rescueAids) {
        r << "For an as yet undetermined reason, there was no Rescue Package deployment upon impact. ";
    }
    endParagraph(r, paragraph);
}

void eventRow(Report& r, std::string_view label, std::int32_t time, double altitude, bool altitudeKnown = true) {
    if (g::marked(time)) {
        r << dataRow({label, dispMETabv(time), altitudeKnown ? dispLengthAbv(altitude) : std::string("n/a")});
    } else {
        r << dataRow({label, "n/a", "n/a"});
    }
}

// The event table, the G load and the landing outcome; returns the outcome word.
std::string landing(Report& r) {
    r << tableStart({"Event", "MET", "Altitude"});
    eventRow(r, "Drogue Chute Deploy", g::drogueTime, g::drogueAltitude);
    eventRow(r, "Snorkel Deploy", g::snorkelTime, g::snorkelAltitude);
    eventRow(r, "Main Chute Deploy", g::mainTime, g::mainAltitude);
    if (g::marked(g::reserveTime)) eventRow(r, "Reserve Chute Deploy", g::reserveTime, g::reserveAltitude);
    eventRow(r, "Landing Bag Deploy", g::landingBagTime, g::landingBagAltitude);
    eventRow(r, "Rescue Aids Deploy", g::rescueAidsTime, 0, false);
    r << kTableClose << kPara;

    // The final descent began once a parachute came out, or the capsule came down.
    const bool finalDescent = g::marked(g::drogueTime) || g::marked(g::mainTime) || g::marked(g::reserveTime) ||
                              g::marked(g::splashdownTime);
    if (finalDescent) {
        r << "The maximum positive G loads during final descent was " << formatTenths(g::accelerationDescentMax)
          << " G. " << kPara;
    }
    if (!g::marked(g::splashdownTime)) {
        // No landing to tell: where the flight ended, for a capsule on its own (a stack its booster
        // held is told where its story is).
        if (stackEnd() == StackEnd::separated) {
            r << "The flight ended at " << dispMET(g::currTime) << ", before the capsule came down, at an altitude of "
              << dispLength(trajectoryMethods::altitude) << ". " << kPara;
        }
        return "";
    }

    const std::string last = html(r.aLName);
    const double v = g::splashdownVelocity;
    const bool fuelLeft = g::manFuelQuan > 0 && g::autoFuelQuan > 0;
    std::string outcome;
    if (v > trajectoryMethods::kSurvivableTouchdownMs) {
        outcome = "crash";
        r << "An excessive descent rate of " << dispSpeed(v) << " destroyed the capsule upon impact. ";
        r.chargeDeath("impact");
    } else if (v > 15) {
        outcome = "landing";
        if (g::marked(g::landingBagTime)) {
            r << "Astronaut " << last << " sustained minor injuries due to a slightly excessive descent rate of "
              << dispSpeed(v) << ". ";
            r.rate(-20, "minor landing injuries");
        } else {
            r << "Astronaut " << last << " sustained major injuries due to a slightly excessive descent rate of "
              << dispSpeed(v) << " and an undeployed landing bag. ";
            r.rate(-25, "major landing injuries");
        }
        if (fuelLeft) {
            r << "Astronaut " << last << " was unconscious when the recovery forces arrived. "
              << "Poisoning was from hydrogen peroxide fuel (apparently unjettisoned) that leaked out of some fuel "
                 "lines that were ruptured upon impact. ";
        }
    } else {
        outcome = "landing";
        r << "The descent rate was a nominal " << dispSpeed(v) << ". ";
        if (g::marked(g::landingBagTime)) {
            r << "Astronaut " << last << " was recovered safely. ";
        } else {
            r << "However, Astronaut " << last << " sustained injuries due to an undeployed landing bag. ";
            r.rate(-20, "landing bag not deployed");
        }
        if (fuelLeft) {
            r << "Recovery operations were delayed by hydrogen peroxide (apparently unjettisoned) leaking from a "
                 "ruptured fuel line. ";
            r.rate(-10, "recovery delayed by leaking fuel");
        }
    }
    r << kPara;
    return outcome;
}

void recovery(Report& r, const std::string& outcome) {
    // A capsule that never came down has no landing place to tell.
    if (outcome.empty()) return;
    // A flight opened from a file that holds no rating is rated where the capsule lies.
    trajectoryMethods::LandingRating rating{landingZone, landingArea, landingError};
    if (rating.zone.empty() || rating.area.empty()) {
        rating = trajectoryMethods::rateLanding(trajectoryMethods::longitude, trajectoryMethods::latitude)
                     .value_or(rating);
    }
    const std::string zone = html(rating.zone);
    const std::string area = html(rating.area);
    // Where the capsule came down, in a sentence of its own after the zone's (a landing far from
    // every zone is not where its zone is): the region the landing scenery was chosen for, so the
    // report tells the splashdown or the landing the flight had; none before that choice.
    const std::string cameDown = impact.empty() ? "" : "The capsule came down in the " + html(impact) + ". ";
    r << "The " << outcome << " was " << dispLength(rating.errorM) << " from ";
    if (orbital()) {
        if (is(rating.area, "offshore")) {
            r << "the launch pad. ";
        } else if (is(rating.area, "abort")) {
            r << "the " << area << " recovery area, specifically, zone " << zone << ". " << cameDown;
        } else {
            r << "landing zone " << zone << ", a recovery area designated for " << area << ". " << cameDown;
        }
    } else if (is(rating.area, "abort")) {
        r << "the " << area << " recovery area, specifically, zone " << zone << ". " << cameDown;
    } else {
        r << "landing zone " << zone << ", one of the prime recovery areas designated for this sub-orbital mission. ";
    }
    if (outcome != "landing") return;

    std::int32_t t = zenora::toInt32(rating.errorM) / 60;
    if (!g::marked(g::rescueAidsTime)) {
        r << "Since the recovery beacon and dye marker were not deployed, "
          << "an additional 20 minutes were required to obtain a fix on the capsule's location. ";
        t += 1200;
        r.rate(-10, "rescue aids not deployed");
    }
    const std::string text = dispMETabv(t);
    const std::string hh = text.substr(0, text.find(':'));
    const std::string mm = text.substr(hh.size() + 1, 2);
    r << "The capsule was recovered by Navy personnel ";
    if (t > 60) {
        if (hh == "01") {
            r << "one hour and ";
            if (orbital()) r.rate(-15, "recovery after an hour");
        } else if (hh != "00") {
            r << hh << " hours and ";
            if (orbital()) r.rate(-30, "recovery after hours");
        }
        r << mm << " minutes after landing.";
    } else {
        r << "immediately after landing.";
    }
    r << kPara;
    if (orbital() && hh == "00" && std::stoi(mm) < 30) r.rate(10, "quick recovery");
}

}  // namespace

void descentReport(Report& r) {
    r.beginRatedSection("descent section");
    r << sectionHeading("DESCENT AND LANDING PHASE");
    devices(r);
    recovery(r, landing(r));
}

}  // namespace reportMethods
