// The report header and the launch-and-ascent section: launch summary, staging table and
// narrative, booster malfunctions, and the accidents and aborts of the ascent.

#include <cmath>
#include <ctime>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/reports/section_helpers.hpp"
#include "sim/state/time_units.hpp"

namespace reportMethods {

using namespace detail;
namespace g = globals;

namespace {

std::string localText(const char* pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, pattern, &local);
    return std::string(buf, n);
}

std::string longDateNow() { return currentLongDate != nullptr ? currentLongDate() : localText("%A, %B %d, %Y"); }
std::string longTimeNow() { return currentLongTime != nullptr ? currentLongTime() : localText("%H:%M:%S"); }

std::string str(double value) { return numberText(value); }

void stagingRow(Report& r, std::string_view label, std::int32_t time, double altitude, double range, double velocity) {
    if (g::marked(time)) {
        r << dataRow({label, dispMETabv(time), dispLengthAbv(altitude), dispLengthAbv(range), dispSpeedAbv(velocity)});
    } else {
        r << dataRow({label, "n/a", "n/a", "n/a", "n/a"});
    }
}

void metSentence(Report& r) {
    if (g::currTime >= 0) r << "The Mission Elapsed Time (MET) was " << g::sec2Time(g::currTime) << ". ";
}

void towerNarrative(Report& r) {
    const auto& fuse = zenora::fusePanel;
    const auto& seq1 = zenora::seq1Panel;
    if (g::marked(g::jettTowerTime)) {
        const bool anyFuse = fuse.towerSepContlFusePos == 2 || fuse.emerTowerSepFusePos == 2 ||
                             fuse.emerTowerJettFusePos == 2 || fuse.emerEscapeRcktFusePos == 2;
        if (seq1.jettTowerSwPos == 0 && !anyFuse) {
            r << "Escape Tower Jettison was triggered, on schedule, by the event Programmer. ";
        } else if (fuse.towerSepContlFusePos == 2 && fuse.emerTowerSepFusePos == 2 &&
                   (fuse.emerTowerJettFusePos == 2 || fuse.emerEscapeRcktFusePos == 2)) {
            r << "The Escape Tower was jettisoned manually using emergency procedures, correcting the failure in the "
                 "primary tower jettison mechanism. ";
            r.rate(5, "tower jettisoned by the emergency procedure");
        } else if (seq1.jettTowerSwPos == 1) {
            r << "Escape Tower Jettison was triggered manually by the astronaut. ";
            r.rate(2, "tower jettisoned by hand");
        }
    } else if (g::jettTowerFailure) {
        // What the astronaut did: the ring pulled in flight (not on the pad, nor after the
        // capsule came down), or a tower fuse moved to its emergency position (the emergency
        // separation fuse stands there from the switch set-up).
        const bool attempted = g::jettTowerRingPulledInFlight || fuse.towerSepContlFusePos == 2 ||
                               fuse.emerTowerJettFusePos == 2 || fuse.emerEscapeRcktFusePos == 2;
        r << "There was an anomaly with the Escape Tower jettison. "
          << (attempted ? "The astronaut did initiate" : "It appears that the astronaut did not attempt to initiate")
          << " Escape Tower jettison using established emergency procedures, despite the failure of that system. ";
        r.rate(-10, "tower jettison failure");
    }
}

void separationNarrative(Report& r) {
    const auto& fuse = zenora::fusePanel;
    const auto& seq1 = zenora::seq1Panel;
    if (g::marked(g::sepCapsuleTime)) {
        if (separatedByTheAbort()) {
            r << "Capsule Separation was triggered by the abort sequence. ";
        } else if (seq1.sepCapsuleSwPos == 0 && fuse.emerPosgrdFusePos != 2 && fuse.emerCapSepContlFusePos != 2) {
            r << "Capsule Separation was triggered, on schedule, by the event Programmer. ";
        } else if (fuse.emerPosgrdFusePos == 2 && fuse.emerCapSepContlFusePos == 2) {
            r << "Astronaut " << html(r.aName)
              << " triggered Capsule Separation manually using emergency procedures, correcting the failure in the "
                 "primary separation circuit. ";
            r.rate(5, "separation by the emergency procedure");
        } else if (seq1.sepCapsuleSwPos == 1) {
            r << "Capsule Separation was triggered manually by the astronaut. ";
            r.rate(2, "separation by hand");
        }
    } else if (g::sepCapsuleFailure) {
        r << "There was an anomaly with Capsule Separation. "
          << "It appears that the astronaut did not attempt to initiate separation from the booster using "
             "established emergency procedures, despite the failure of that system. ";
        r.rate(-10, "separation failure");
    }
}

void rollParagraph(Report& r) {
    r << "At " << dispMET(g::boosterRollProgramFailureTime) << ", the " << html(booster) << " developed an excessive roll rate of "
      << str(std::fabs(boosterRollFailureRollRate)) << "&deg;/second, at an altitude of "
      << dispLength(boosterRollFailureAltitude) << " that threatened the structural integrity of the vehicle. " << kPara;
}

void pitchParagraph(Report& r) {
    r << "At " << dispMET(g::boosterPitchProgramFailureTime) << " the " << html(booster)
      << " developed an excessive pitch rate of " << str(std::fabs(boosterPitchFailurePitchRate)) << "&deg;/second "
      << "that resulted in a severe pitch angle of " << formatAngle(boosterPitchFailurePitch) << "&deg; at an altitude of "
      << dispLength(boosterPitchFailureAltitude) << ". " << kPara;
}

void engineParagraph(Report& r) {
    r << "At " << dispMET(g::singleEngineBoosterFailureTime) << ", and an altitude of "
      << dispLength(singleEngineBoosterFailureAltitude);
    if (orbital()) {
        r << ", the Atlas booster's right engine shut down resulting in insufficent thrust. "
          << "The cause was traced to a failure in the right engine fuel pump. ";
    } else {
        r << ", the Redstone's engine started to develop insufficent thrust. "
          << "The cause was traced to a leak in the LOX line at the point where it connects to the LOX turbo pump. ";
    }
    r << kPara;
}

// Whether each booster failure happened: its mark, or its time, set when it struck (a mission
// saved before the marks were kept reads its failure times of 0 as none).
bool rollFailed() { return g::boosterRollProgramFailureHappened || fired(g::boosterRollProgramFailureTime); }
bool pitchFailed() { return g::boosterPitchProgramFailureHappened || fired(g::boosterPitchProgramFailureTime); }
bool engineFailed() { return g::singleEngineBoosterFailureHappened || fired(g::singleEngineBoosterFailureTime); }

// The paragraphs of the booster failures that happened, earliest first (a failure at lift-off
// happened at 0).
void boosterMalfunctions(Report& r) {
    const std::int32_t R = g::boosterRollProgramFailureTime;
    const std::int32_t P = g::boosterPitchProgramFailureTime;
    const std::int32_t E = g::singleEngineBoosterFailureTime;
    if ((orbital() && g::currTime < 16200) || (is(g::SimulatorMode, "sub-orbital") && g::currTime < 420)) {
        r << "The mission did not last as long as planned for reasons outlined later in this report.";
    }
    r << kPara;
    const auto rollAndPitch = [&] {
        if (R < P) {
            if (rollFailed()) rollParagraph(r);
            if (pitchFailed()) pitchParagraph(r);
        } else {
            if (pitchFailed()) pitchParagraph(r);
            if (rollFailed()) rollParagraph(r);
        }
    };
    if (R < E && P < E) {
        rollAndPitch();
        if (engineFailed()) engineParagraph(r);
    } else {
        if (engineFailed()) engineParagraph(r);
        rollAndPitch();
    }
}

// What an abort that could not pull the capsule off its booster did, as the stack's end was
// decided (stackEnd): the stack stayed on the pad, or the escape rocket lifted all of it off the
// pad, or, the booster launched, the abort shut its engines (or came after the tower had gone)
// and the stack fell back. A stack that came down is told by the descent section, which charges
// its impact, and one an accident of the ascent ended by that accident's paragraph; one that
// burnt up on its way down is told here, and that death is charged here.
void heldNarrative(Report& r) {
    const std::string name = html(booster);
    const StackEnd end = stackEnd();
    r << "The capsule did not separate from the booster. ";
    if (end == StackEnd::onThePad) {
        r << "The escape rocket could not lift the whole stack, and the abort left the capsule on the launch pad, "
             "still attached to the "
          << name << ". ";
        r << kPara;
        return;
    }
    if (end == StackEnd::liftedOffThePad) {
        r << "The escape rocket lifted the whole stack off the launch pad, the capsule still attached to the " << name
          << ". " << kPara;
        return;
    }
    const bool cameDown = end == StackEnd::cameDown;
    if (g::postStagingAbort) {
        // After the tower: no escape rocket to pull the capsule off, and the separation failed.
        r << "The escape tower had already been jettisoned, and the abort could not separate the capsule from the "
          << name << (cameDown ? ", which fell back with the capsule still attached. " : ". ");
    } else {
        r << "The abort shut down the " << name << "'s engines, but the escape rocket could not pull the capsule "
          << "free" << (cameDown ? ", and the " + name + " fell back with the capsule still attached. " : ". ");
    }
    if (end == StackEnd::burntUp) {
        r << "With the " << name << " still attached, the capsule reentered the earth's atmosphere, and Astronaut "
          << html(r.aName) << " was unable to control the spacecraft properly. The capsule and astronaut were "
          << "incinerated as the capsule tumbled during reentry. The capsule was tracked by radar until it burned "
             "up. ";
        r.chargeDeath("burnt up on the booster");
    } else if (end == StackEnd::endedBeforeItCameDown) {
        r << "The flight ended before the stack came down. ";
    }
    r << kPara;
}

// Accidents and aborts; returns false when the flight ended in an accident of the ascent.
bool accidentsAndAborts(Report& r) {
    bool wentOn = true;
    const bool programFailure = rollFailed() || pitchFailed();
    const bool malfunction = programFailure || engineFailed();
    const std::string& reason = g::endMissionReason;
    const std::string last = html(r.aLName);

    if (malfunction) r << "The Abort Sensing and Implemention System failed, preventing an automatic abort." << kPara;

    if (globals::isWord(reason, globals::EndReason::boosterCapsuleCollision)) {
        r << "The capsule separated from the booster during ascent causing the booster to crash into the capsule. "
          << "The resultant explosion compromised the structural integrity of the craft, causing loss of telemetry "
             "with the vehicle. ";
        if (trajectoryMethods::altitude > 6000) {
            r << "Radar tracked the tumbling wreckage until it crashed into the sea. "
              << "The capsule and astronaut's body were lost when the capsule sank. " << kPara;
        } else {
            r << "The booster and capsule crashed near the launch pad. " << kPara;
        }
        if (zenora::seq1Panel.sepCapsuleSwPos == 1) {
            r << "Telemetry indicates that Astronaut " << last
              << " initiated the separation incorrectly by pulling the manual SEP CAPSULE ring." << kPara;
        } else {
            r << "The post-accident review board found no direct cause for the uncommanded separation. Based on "
                 "previous failure analysis, it is highly probable that an electrical short, caused the separation."
              << kPara;
        }
        r.chargeDeath("booster and capsule collided");
        wentOn = false;
    }
    if (globals::isWord(reason, globals::EndReason::incorrectAscentFlightPath)) {
        r << "The launch vehicle developed an erratic flight path that resulted in a crash at " << dispMET(g::currTime)
          << ", approximately " << dispLength(trajectoryMethods::rangeval)
          << (trajectoryMethods::rangeval > 2000 ? " from the launch site." : " from the launch pad.") << kPara;
        r.chargeDeath("crashed in the ascent");
        wentOn = false;
    }
    if (globals::isWord(reason, globals::EndReason::chuteDeployedDuringAscent)) {
        r << chuteOutInFlight("ascent");
        r.chargeDeath("parachute in the ascent");
        wentOn = false;
    }

    if (g::marked(g::abortTime)) {
        r << subHeading("Mission Abort");
        // Too late: a booster programme failure had turned the vehicle past the abort's limits when
        // the abort came, and the flight then ended for a reason of its own (whichever). A capsule
        // its booster held is told as what the stack did below: no abort could have freed it.
        const bool late = !heldByTheBooster() && !reason.empty() && (g::abortRoll < 0 || g::abortPitch < -5) &&
                          programFailure;
        if (late) {
            r << "Telemetry downlink indicated that Astronaut " << last
              << " had tried to initiate the abort sequence at the time of the explosion. "
              << "It is believed that had the abort command come sooner, " << "the abort might have been successful."
              << kPara;
            // The wreckage tells the death only when no other section tells it (the descent
            // section's impact, a phase's fatal end).
            if (astronautDied()) {
                r.keepPlaceForDeath("Radar tracked the tumbling wreckage until it crashed into the sea. The capsule "
                                    "and astronaut's body were lost when the capsule sank. " +
                                        std::string(kPara),
                                    "lost with the wreckage after a late abort");
            }
        } else if (g::currTime < 1) {
            r << "Astronaut " << last << " initiated an abort sequence during the countdown at " << dispMET(g::abortTime)
              << ". Negative times in the report represent time-to-launch times. ";
            r.rate(25, "abort in the countdown");
        } else {
            // Successful: the abort freed the capsule and brought the astronaut down alive.
            const bool successful = !heldByTheBooster() && cameDownAlive();
            r << "Astronaut " << last << " initiated " << (successful ? "a successful" : "an")
              << " abort sequence at " << dispMET(g::abortTime) << ", at an altitude of "
              << dispLength(g::abortAltitude) << ". "
              << "At the time of the abort, the spacecraft was " << dispLength(g::abortRange)
              << " downrange and had a total velocity of " << dispSpeed(g::abortVelocity) << ". " << kPara;
            r.rate(25, "abort in flight");
        }
        if (heldByTheBooster()) heldNarrative(r);
        if (!malfunction && reason.empty()) {
            r << "There seems have be no apparent reason for Astronaut " << last << " to initiate the abort sequence. "
              << "First examination of telemetry indicates no malfunctioning launch vehicle or capsule systems. "
              << kPara;
            r.rate(-75, "abort without a cause");
        }
    } else if (ascentAccident() && (attitudeMethods::roll < 0 || attitudeMethods::pitch < -5) && programFailure) {
        // Why the accident told above was not escaped; its death is charged there.
        r << "The astronaut was not able to manually start the abort sequence. " << kPara;
    }
    return wentOn;
}

}  // namespace

void header(Report& r) {
    r << "<html><head><title>Zenora! Mission Report</title><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=utf-8\"></head><body bgcolor=\"#FFFFFF\"><font face=\"sans-serif\" size=\"+1\" "
         "color=\"#666666\"><b><font color=\"#003366\">RESULTS OF THE</font></b></font><br><font face=\"sans-serif\" "
         "size=\"+2\"><b>FIRST UNITED STATES<br>";
    r << (orbital() ? "MANNED ORBITAL SPACE FLIGHT</b></font><br>" : "MANNED SUB-ORBITAL SPACE FLIGHT</b></font><br>");
    r << "<font face=\"sans-serif\" size=\"+1\" color=\"#003366\"><b>"
      << html(g::launchDate.empty() ? longDateNow() : g::launchDate) << "</b></font><br>";
    r << "<table width=\"100%\" border=\"0\"><tr><td align=\"right\" valign=\"bottom\" width=\"90%\" "
         "height=\"41\"><font face=\"sans-serif\" size=\"+1\" color=\"#666666\"><b><font color=\"#003366\">VIDIZED "
         "SPACECRAFT CENTER</font></b></font></td><td rowspan=\"2\" width=\"20%\" align=\"center\"><img "
         "src=\"images/report_nl.jpg\" width=\"100\" height=\"100\"></td></tr><tr><td align=\"right\" "
         "valign=\"top\" width=\"90%\"><p><font face=\"sans-serif\" size=\"+1\"><b>NATIONAL "
         "SPACE<br>ADMINISTRATION</b></font></p></td></tr></table>";
    r << kPara;
}

bool ascentReport(Report& r) {
    r.beginAscentSection();
    r << sectionHeading("LAUNCH AND ASCENT PHASE");
    if (endedBeforeLiftOff()) {
        // Nothing of an ascent to tell; an abort on the pad is told as such.
        r << "The flight ended before lift-off. " << kPara;
        accidentsAndAborts(r);
        return false;
    }
    if (stackEnd() == StackEnd::onThePad) {
        r << "The " << html(booster) << " booster and Vidized spacecraft never left the launch pad. ";
    } else if (!g::boosterLaunched()) {
        r << "The " << html(booster) << " booster was not launched: the abort came on the launch pad. ";
    } else {
        r << "The launch of the " << html(booster) << " booster and Vidized spacecraft occurred at "
          << html(g::launchDate.empty() ? longTimeNow() : g::launchTime) << " Eastern Standard Time. ";
    }
    // Not after an abort, nor with a booster malfunction this section tells below.
    const bool boosterFailed = rollFailed() || pitchFailed() || engineFailed();
    if (!g::marked(g::abortTime) && !boosterFailed) r << "The boost phase of the flight was nominal. ";
    metSentence(r);
    r << kPara;

    r << tableStart({"Event", "MET", "Altitude", "Downrange", "Velocity"});
    stagingRow(r, "BECO", ascentBeco() ? g::becoTime : g::kNotYet, g::becoAltitude, g::becoRange, g::becoVelocity);
    stagingRow(r, "JETT TOWER", g::jettTowerTime, g::jettTowerAltitude, g::jettTowerRange, g::jettTowerVelocity);
    if (orbital()) {
        stagingRow(r, "SECO", ascentSeco() ? g::secoTime : g::kNotYet, g::secoAltitude, g::secoRange, g::secoVelocity);
    }
    stagingRow(r, "SEP CAP", g::sepCapsuleTime, g::sepCapsuleAltitude, g::sepCapsuleRange, g::sepCapsuleVelocity);
    r << kTableClose << kPara;

    if (ascentBeco()) r << "Booster Engine Cut Off was nominal. ";
    towerNarrative(r);
    if (ascentSeco() && orbital()) r << "Sustainer Engine Cut Off was also nominal. ";
    separationNarrative(r);
    r << kPara;

    r << "The maximum longitudinal acceleration during ascent was " << formatTenths(g::accelerationMax) << " G. "
      << kPara;

    boosterMalfunctions(r);
    return accidentsAndAborts(r);
}

}  // namespace reportMethods
