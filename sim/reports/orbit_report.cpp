// The orbital (or sub-orbital coast) section: orbit or coast figures, Programmer and telemetry,
// electrical systems, attitude control and fuel, environmental control and oxygen.

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/reports/section_helpers.hpp"
#include "platform/base/numbers.hpp"
#include "sim/state/time_units.hpp"

namespace reportMethods {

using namespace detail;
namespace g = globals;
namespace traj = trajectoryMethods;

namespace {

// The share of the full load expected to be left, by the orbit in progress when the flight
// ended (sub-orbital: one share whatever the count); 0 from the fourth orbit on.
double expectedShare(const double (&orbitShares)[4], double subOrbitalShare) {
    // The mission mode is tested before the orbit count is read, so a sub-orbital flight never
    // indexes the table.
    if (!orbital()) return subOrbitalShare;
    const std::int32_t passes = traj::orbitalPasses;
    // The range test guards the four-entry table against a negative or larger count. The 0.0
    // fallback switches the use tests off: an amount left of zero or more is never below 0 times
    // the full load, so such a flight is not called wasteful.
    return passes >= 0 && passes <= 3 ? orbitShares[passes] : 0.0;
}

// Cabin temperature verdict: the marks are held in degrees Fahrenheit and judged in Celsius.
std::string temperatureVerdict() {
    // An empty verdict means neither limit was passed, or no mark was set. The electrical and
    // environmental sections test for the two words and stay silent on anything else.
    std::string verdict;
    if (g::marked(g::cabinTempLoTime) && g::f2C(g::cabinTempLo) < 10) verdict = "cold";
    // Tested second, so a cabin that went past both limits is reported as hot. The limit of 43
    // Celsius is 109.4 Fahrenheit: a high mark of 109 passes and 110 does not. The low limit of 10
    // Celsius is 50 Fahrenheit.
    if (g::marked(g::cabinTempHiTime) && g::f2C(g::cabinTempHi) > 43) verdict = "hot";
    return verdict;
}

// Tells how the powered flight ended and what path followed, and changes no rating. The heading is
// written in every case; the sentences under it depend on which events left a time mark.
void figures(Report& r) {
    if (orbital()) {
        r << sectionHeading("ORBITAL PHASE");
        // Built ahead of the branches because the orbit and the failed-orbit paragraphs both open
        // with it. An aborted flight that made no orbit uses neither string and gets the heading
        // alone.
        const std::string sustainer = "The Altas sustainer engine shut down at an altitude of " +
                                      dispLength(g::secoAltitude) + " and a velocity of " + dispSpeed(g::secoVelocity) +
                                      ". ";
        const std::string period = "The orbital period was " + g::sec2Time(zenora::toInt32(initialPeriod)) + ". ";
        if (traj::orbitGo) {
            r << sustainer << "The spacecraft was inserted into an orbit with an apogee of " << dispLength(initialApogee)
              << " and a perigee of " << dispLength(initialPerigee) << ". "
              << "The velocity at apogee was " << dispSpeed(initialApogeeVelocity) << " with the velocity reaching "
              << dispSpeed(initialPerigeeVelocity) << " at perigee. " << period << kPara;
        } else if (!g::marked(g::abortTime)) {
            // Reached only without an abort mark, so a shortfall is put down to the orbit figures
            // and not to an abort. The apogee and perigee velocities are left out here.
            r << sustainer << "The spacecraft did not reach minimal orbit parameters with an apogee of "
              << dispLength(initialApogee) << " and a perigee of " << dispLength(initialPerigee) << ". " << period
              << kPara;
        }
    } else {
        r << sectionHeading("SUB-ORBITAL COAST PHASE");
        // A stack that turned down with its engine still burning reached its highest point under
        // power: no ballistic apogee, and its engine's cut-off (when it came) followed.
        const bool underPower = g::marked(g::peakTime) && (!g::marked(g::becoTime) || g::becoTime > g::peakTime);
        // With a peak at 130 seconds and cut-off at 140, or no cut-off mark at all, the flight
        // peaked under power. With cut-off at 140 and a peak at 300 it coasted to a ballistic
        // apogee. Equal times count as a coast, since the comparison is strict.
        if (underPower) {
            r << "The Redstone reached its highest altitude of " << dispLength(g::peakAltitude) << " at "
              << dispMET(zenora::toInt32(g::peakTime)) << ", " << dispLength(g::peakRange)
              << " downrange, with its engine still burning, and turned back down. ";
            // The engine may have no cut-off mark in this branch, and then its altitude and
            // velocity are not quoted.
            if (g::marked(g::becoTime)) {
                r << "The Redstone booster shut down at an altitude of " << dispLength(g::becoAltitude)
                  << " and a velocity of " << dispSpeed(g::becoVelocity) << ". ";
            }
            r << kPara;
        } else if (g::marked(g::peakTime)) {
            // Cut-off is sure to be marked here and to come no later than the peak, because the
            // branch above took every other case with a marked peak. With no peak mark at all,
            // nothing follows the heading.
            r << "The Redstone booster shut down at an altitude of " << dispLength(g::becoAltitude)
              << " and a velocity of " << dispSpeed(g::becoVelocity) << ". "
              << "The spacecraft reached a  ballistic apogee of " << dispLength(g::peakAltitude) << " at "
              << dispMET(zenora::toInt32(g::peakTime)) << ", and was " << dispLength(g::peakRange) << " downrange. "
              << "Total velocity at apogee was " << dispSpeed(g::peakVelocity) << ". " << kPara;
        }
    }
}

void programmerAndTelemetry(Report& r) {
    // The name is set by astroReport, which therefore has to run before this section. It goes
    // through html() because the report text is markup.
    const std::string last = html(r.aLName);
    const std::int32_t fuse = zenora::communicationsPanel.programrFusePos;
    if (!is(g::programmerStatus, "nogo")) {
        // A working Programmer with its fuse in position two is read as a repair by the astronaut
        // and earns points. Any other position with a working Programmer is plain nominal
        // operation and leaves the rating alone.
        if (fuse == 2) {
            r << "Astronaut " << last
              << " was able to rectify a malfunction in the mission event Programmer by moving the Programmer Fuse to "
                 "position two. ";
            r.rate(5, "Programmer fuse");
        } else {
            r << "The spacecraft's mission event Programmer operated nominally during the flight. ";
        }
    } else if (fuse == 1) {
        // Position one with a dead Programmer is told as switched off, not as a malfunction, and
        // costs nothing. It must be tested before the malfunction branch, which would otherwise
        // count it as a repair attempt.
        r << "The event Programmer was apparently switched off during the flight. " << "Astronaut " << last
          << " did not explain this deviation from the flight plan. ";
    } else {
        r << "A malfunction in the mission event Programmer required some events to be initiated manually by Astronaut "
          << last << ".  ";
        // Position one was handled above, so a nonzero fuse here means the astronaut moved it to
        // another position without success. The attempt still earns 5 points; leaving the fuse at
        // zero costs 10.
        if (fuse != 0) {
            r << "The astronaut could not reactivate it, using established procedures. ";
            r.rate(5, "Programmer reactivation tried");
        } else {
            r << "The astronaut did not attempt to reactivate the Programmer. ";
            r.rate(-10, "Programmer not reactivated");
        }
    }
    r << kPara;

    const std::int32_t tlmFuse = zenora::fusePanel.tlmHiFreqFusePos;
    if (!is(g::telemetryStatus, "nogo")) {
        // The switch is looked at before the fuse, so a downlink switched off is told as such,
        // without points, even when the fuse stands in position two.
        if (zenora::attitudePanel.hiTlmSwPos == 1) {
            r << "Telemetry downlink was apparently switched off during the flight. " << "Astronaut  " << last
              << " did not explain this deviation from the flight plan. ";
        } else if (tlmFuse == 2) {
            r << "By moving the TLM HI Freq Fuse to position two, a telemetry malfunction was eliminated. "
              << "The ground stations received reliable telemetry for the remainder of the flight. ";
            r.rate(5, "telemetry fuse");
        } else {
            r << "The spacecraft telemetry systems operated as expected, providing the ground"
              << " stations with reliable information throughout the flight. ";
        }
    } else if (fired(g::telemetryFailureTime)) {
        // The loss is described only when a failure time has fired, since the sentence quotes it.
        // A "nogo" status without one adds no telemetry sentence and no rating change.
        r << "Due to a yet-undetermined system problem, telemetry downlink was lost at "
          << dispMET(g::telemetryFailureTime) << ".  ";
        // Any nonzero fuse position counts as an attempt here, position one included, unlike the
        // Programmer's fuse above.
        if (tlmFuse != 0) {
            r << "Despite Astronaut  " << last << "'s attempts, telemetry could not be restored. ";
            r.rate(5, "telemetry restoration tried");
        } else {
            r << "It does not appear that Astronaut  " << last
              << " attempted to restore telemetry using established emergency procedures. ";
            r.rate(-10, "telemetry not restored");
        }
    }
    r << kPara;
}

void electrical(Report& r) {
    const bool mainDC = fired(g::mainDCFailureTime);
    const bool isolDC = fired(g::isolatedDCFailureTime);
    const bool mainAC = fired(g::mainACInverterFailureTime);
    const bool stbyAC = fired(g::stbyACInverterFailureTime);
    r << subHeading("Electrical Systems");
    // One fired failure time among the four is enough to replace the "perfect" sentence with the
    // notice of problems; the paragraphs after the table then go through them one by one.
    if (!mainDC && !stbyAC && !isolDC && !mainAC) {
        r << "The spacecraft's Electrical Systems operated perfectly. ";
    } else {
        r << "The spacecraft's Electrical Systems developed problems during the flight. These anomolies are discussed "
             "in detail below. ";
    }
    r << "The following electrical readings are based on latest telemetry received from the spacecraft: " << kPara;
    r << tableStart({"Main DC Bus", "Isolated Squib DC Bus", "ASCS AC Bus", "Fans AC Bus", "Amps"});
    // The cells must stay in the order of the five headings above, as nothing else ties a reading
    // to its column.
    r << dataRow({formatHundredths(g::dcBusVolts) + " VDC", formatHundredths(g::isolBusVolts) + " VDC",
                  formatHundredths(g::ascsBusAcVolts) + " VAC", formatHundredths(g::fansBusAcVolts) + " VAC",
                  formatHundredths(g::dcAmps) + " DC amps"});
    r << kTableClose << kPara;
    // The figure is the midpoint of the lowest and highest draw, not a mean over time: extremes of
    // 20 and 40 amps give 30, however long each lasted.
    r << "The average power consumption for the spacecraft was " << formatHundredths((g::dcAmpsLo + g::dcAmpsHi) / 2)
      << " amps. ";
    // An extreme is quoted only when its time was marked, because the sentence needs both the
    // value and the moment. The low and the high are independent of each other.
    if (g::marked(g::dcAmpsLoTime)) {
        r << "The lowest power consumption rate during the flight was " << formatHundredths(g::dcAmpsLo) << " amps at "
          << dispMET(g::dcAmpsLoTime) << ". ";
    }
    if (g::marked(g::dcAmpsHiTime)) {
        r << "The highest rate occured at " << dispMET(g::dcAmpsHiTime)
          << " at which point the spacecraft systems were drawing " << formatHundredths(g::dcAmpsHi) << " amps. ";
    }
    r << kPara;
    if (mainDC) {
        r << "An undervolt condition was detected on the Main DC Batteries at " << dispMET(g::mainDCFailureTime)
          << ".  ";
    }
    if (isolDC) {
        r << "An undervolt condition was detected on the Isolated Squib DC Battery at "
          << dispMET(g::isolatedDCFailureTime) << ".  ";
    }
    if (mainAC) {
        // One failure time serves both main inverters, so their status words decide which of them
        // is named. Either, both or neither sentence may appear.
        if (!is(g::ascsInvStatus, "go")) {
            r << "A failure occured in the ASCS AC Inverter at " << dispMET(g::mainACInverterFailureTime) << ".  ";
        }
        if (!is(g::fansInvStatus, "go")) {
            // The fans inverter has no failure time of its own; its moment is told as 300 seconds
            // after the shared one. A shared time of 1000 seconds is reported as 1300 here.
            r << "A failure occured in the Fans AC Inverter at " << dispMET(g::mainACInverterFailureTime + 300)
              << ".  ";
        }
        // Patching in the standby inverter earns points. Finding it out of service brings a
        // sentence but no charge against the astronaut.
        if (is(g::stbyInvStatus, "go")) {
            r << "The Standby AC Inverter was patched in by the astronaut.  ";
            r.rate(5, "standby inverter patched in");
        } else {
            r << "The Standby AC Inverter was also inoperative, leaving many spacecraft systems inoperable.  ";
        }
    }
    r << kPara;
    // Possible causes and the loss of contact are told only when all four supplies failed. The
    // temperature verdict used here is set by orbitReport before this section runs.
    if (mainDC && stbyAC && isolDC && mainAC) {
        if (is(r.tempExtreme, "hot") || is(r.tempExtreme, "cold")) {
            r << "It is believed that the extreme cabin temperature was the cause of the electrical failure. ";
        }
        if (g::humidityHi > 70) r << "Very high humidity may have contributed to the electrical failures. ";
        r << kPara;
        // The end reason is checked inside the four-failure test, so the stranding is told only
        // along with a complete loss of power.
        if (globals::isWord(g::endMissionReason, globals::EndReason::noPower)) {
            r << "Due to a complete electrical failure, all contact with the capsule was lost. "
              << " Without DC power to fire the retrograde rockets, the capsule was stranded in orbit. " << kPara;
        }
    }
}

void attitudeControl(Report& r) {
    const std::string last = html(r.aLName);
    r << subHeading("Attitude Control Systems");
    if (is(g::ascsStatus, "nogo") || is(g::ascsStatus, "nogoPower")) {
        // A recorded failure outranks the power switch as the explanation. If neither applies, the
        // system being down is left without a sentence.
        if (fired(g::ascsFailureTime)) {
            r << "A failure was detected in the Automatic Stabilization and Control System (ASCS) at "
              << dispMET(g::ascsFailureTime)
              << ".  This forced the astronaut to maintain attitude manually for the remainder of the mission.  ";
        } else if (zenora::electricalPanel.electPwrSwPos == 0) {
            r << "Astronaut " << last
              << " shut down power to the Automatic Stabilization and Control System (ASCS) sometime during the "
                 "flight. ";
        }
    } else {
        r << "The Automatic Stabilization and Control System (ASCS) performed nominally during the mission. ";
    }
    // The two flags give four exclusive cases, each telling which control modes were left. None of
    // them changes the rating.
    const bool a = fired(g::sysAFailureTime);
    const bool b = fired(g::sysBFailureTime);
    if (!a && !b) {
        r << "Both Reaction Control System (RCS) A and B were completely operational during the mission. ";
    } else if (a && !b) {
        r << "Reaction Control System (RCS) B operated properly. However, system A developed a problem at "
          << dispMET(g::sysAFailureTime) << ".  "
          << "The resulting loss of Fly-By-Wire control and ASCS control required the astronaut to use Manual "
             "Proportional and RSCS for attitude control. ";
    } else if (!a && b) {
        r << "Reaction Control System (RCS) A operated properly. However, system B developed a problem at "
          << dispMET(g::sysBFailureTime) << ".  "
          << "The resulting loss of Manual Proportional and Rate Stabilzation and Control System (RSCS) restricted "
             "manual attitude control to Fly-By-Wire. ";
    } else {
        r << "Both Reaction Control Systems failed completely. System A developed a problem at "
          << dispMET(g::sysAFailureTime) << " and the System B anomalay occurred at " << dispMET(g::sysBFailureTime)
          << ".  " << "This resulted in the total loss of manual and automatic attitude control. ";
    }
    r << kPara;

    r << "The Attitude Control System fuel quantities";
    // Both stored quantities must be nonzero to be used. If either is zero, both tanks are taken
    // from the latest readings, so the two figures always come from the same source.
    if (g::manFuelQuanTerm != 0 && g::autoFuelQuanTerm != 0) {
        r << ", which are based on telemetry received prior to fuel dump, are " << dispWeight(g::manFuelQuanTerm)
          << " left in the Manual fuel tank and " << dispWeight(g::autoFuelQuanTerm) << " left in the Automatic fuel tank. ";
        // The verdict is taken from the same pair the sentence quotes. The tanks are passed in the
        // opposite order to the text, which makes no difference because only their sum is judged.
        r.fuelUseHigh = calculateFuelUse(g::autoFuelQuanTerm, g::manFuelQuanTerm);
    } else {
        r << ", which are based on latest telemetry received, are " << dispWeight(g::manFuelQuan)
          << " left in the Manual fuel tank and " << dispWeight(g::autoFuelQuan) << " left in the Automatic fuel tank. ";
        r.fuelUseHigh = calculateFuelUse(g::autoFuelQuan, g::manFuelQuan);
    }
    if (r.fuelUseHigh) {
        r << "Fuel usage was much higher than expected. ";
        r.rate(-25, "high fuel use");
    }
    r << kPara;
}

void environment(Report& r) {
    const std::string last = html(r.aLName);
    r << subHeading("Environmental Control System");
    if (fired(g::cabinPressureFailureTime)) {
        r << "The cabin developed a pressure leak at " << dispMET(g::cabinPressureFailureTime) << ". The astronaut "
          << "was protected by the space suit, which functioned properly. " << kPara;
    }
    if (fired(g::o2RegulationFailureTime)) {
        r << "The suit oxygen regulator valve failed at " << dispMET(g::o2RegulationFailureTime) << ". ";
        // A rate of 10 stands for the emergency valve engaged and 20 for not engaged. Any other
        // rate after a regulator failure leaves just the failure sentence, with no points either
        // way.
        if (g::o2Rate == 10) {
            r << "Astronaut " << last << " engaged the Emergency O2 Rate "
              << "Valve which lowered the oxygen flow rate to an acceptable level. ";
            r.rate(5, "oxygen flow lowered");
        } else if (g::o2Rate == 20) {
            r << "It appears that Astronaut " << last << " did not engage the Emergency O2 Rate "
              << "Valve which would have lowered the oxygen flow rate to an acceptable level. ";
            r.rate(-10, "oxygen flow not lowered");
        }
        r << kPara;
    } else if (g::o2Rate == 10 && !g::marked(g::snorkelTime)) {
        // Reached only when the regulator did not fail, so the valve had no fault to answer. A
        // marked snorkel time rules the charge out, because the rate after deployment is not held
        // against the astronaut.
        r << "For some reason, Astronaut " << last << " engaged the Emergency O2 Rate "
          << "Valve even though the oxygen was being regulated properly. "
          << "This resulted in unexceptably high oxygen usage. " << kPara;
        r.rate(-30, "oxygen flow high");
    }

    r << "The final Environmental Control System telemetry indicated ";
    // This flag picks the stored quantities for both tanks together, and decides below whether the
    // text says they date from before deployment.
    const bool snorkel = g::marked(g::snorkelTime);
    const double p = snorkel ? g::o2PriQuanTerm : g::o2PriQuan;
    const double s = snorkel ? g::o2SecQuanTerm : g::o2SecQuan;
    r << "an oxygen quantity of " << dispWeight(p) << " left in the primary tank and " << dispWeight(s)
      << " in the secondary tank. ";
    // The verdict is kept on the report as well as told here. The sum of both tanks counts, so a
    // full secondary tank can make up for a low primary one.
    r.o2UseHigh = calculateO2Use(p, s);
    if (r.o2UseHigh) {
        r << "Oxygen use was higher than expected for a flight of this length. ";
        r.rate(-25, "high oxygen use");
    }
    if (snorkel) r << "These O2 quantities are based on telemetry received prior to snorkel deployment. ";
    r << kPara;

    if (globals::isWord(g::endMissionReason, globals::EndReason::noOxygen)) {
        // The mission's current time serves as the time of death, since the flight ended for this
        // reason.
        r << "Astronaut " << html(r.aName) << "'s vital signs ceased at " << dispMET(g::currTime)
          << ", due to a lack of oxygen. ";
        if (is(r.tempExtreme, "hot")) {
            r << "The temperature in the cabin was extremely high, which resulted in heavy oxygen consumption. ";
        }
        if (g::o2Rate == 40) {
            r << "The Cabin Repress valve was open which may have contributed to the excessive oxygen depletion. ";
        }
        r << kPara;
        // Charging the death here also settles any death another section kept a place for:
        // Report::close() tells a kept one only when no death has been charged.
        r.chargeDeath("lack of oxygen");
    }

    r << "The quantity of water left in the coolant tank was " << dispWeight(g::coolantQuan) << ". ";
    // The midpoint needs both extremes. With just one marked, the last reading is given instead,
    // and the marked extreme still gets its own sentence below.
    if (g::marked(g::cabinTempLoTime) && g::marked(g::cabinTempHiTime)) {
        r << "The average cabin temperature during the mission was " << dispTemp((g::cabinTempLo + g::cabinTempHi) / 2)
          << ". ";
    } else {
        r << "The last cabin temperature reading from the spacecraft was " << dispTemp(ecsMethods::cabinTemp) << ". ";
    }
    if (g::marked(g::cabinTempLoTime)) {
        r << "The lowest cabin temperature during the flight was " << dispTemp(g::cabinTempLo) << " at "
          << dispMET(g::cabinTempLoTime) << ". ";
    }
    if (g::marked(g::cabinTempHiTime)) {
        r << "The highest temperature was recorded at " << dispMET(g::cabinTempHiTime)
          << ", at which point the interior of the spacecraft reached a temperature of " << dispTemp(g::cabinTempHi)
          << ". ";
    }
    // The charge is made once, whether the cabin passed one limit or both, because the verdict
    // holds a single word.
    if (is(r.tempExtreme, "hot") || is(r.tempExtreme, "cold")) {
        r << "Astronaut " << last << " took no action to control the extreme temperatures in the cabin. ";
        r.rate(-25, "cabin temperature not controlled");
    }
    r << kPara;

    // The same rule as for the temperature: the midpoint of low and high when both are marked,
    // otherwise the last reading. Marks of 40 and 60 give 50 percent.
    if (g::marked(g::humidityLoTime) && g::marked(g::humidityHiTime)) {
        r << "The average cabin humidity during the mission was " << formatTenths((g::humidityLo + g::humidityHi) / 2)
          << "%. ";
    } else {
        r << "The last cabin humidity reading from the spacecraft was " << formatTenths(ecsMethods::humidity) << "%. ";
    }
    if (g::marked(g::humidityLoTime)) {
        r << "The lowest cabin humidity during the flight was " << formatTenths(g::humidityLo) << "% at "
          << dispMET(g::humidityLoTime) << ". ";
    }
    if (g::marked(g::humidityHiTime)) {
        r << "The highest humidity during the flight was recorded at " << dispMET(g::humidityHiTime)
          << ", at which point the humidity in the cabin was " << formatTenths(g::humidityHi) << "%. ";
    }
    if (zenora::environmentalPanel.cabinFanSwPos == 0) {
        r << "Astronaut " << last << " took no action to control the extreme humidity in the cabin. ";
        r.rate(-10, "cabin humidity not controlled");
    }
    r << kPara;
}

}  // namespace

bool calculateFuelUse(double a, double b) {
    static constexpr double shares[4] = {0.9, 0.75, 0.6, 0.3};
    // The least amounts not called high use are 22.41, 18.675, 14.94 and 7.47 kg for orbit counts
    // 0 to 3, and 19.92 kg for a sub-orbital flight. With a count of 1, 10 and 8 kg left make 18,
    // which is high use. An amount exactly on the limit is not.
    return a + b < 24.9 * expectedShare(shares, 0.8);
}

bool calculateO2Use(double a, double b) {
    static constexpr double shares[4] = {0.9, 0.8, 0.7, 0.5};
    // The limits are 3.24, 2.88, 2.52 and 1.8 kg for orbit counts 0 to 3, and 2.88 kg for a
    // sub-orbital flight. With a count of 2, 2.0 and 0.4 kg left make 2.4, which is high use.
    return a + b < 3.6 * expectedShare(shares, 0.8);
}

bool orbitReport(Report& r) {
    // Adds this section's own 100 points and raises the divisor with them, so its changes weigh in
    // the average. After an ascent at 100, a section that loses 20 gives 180 over 2, a final
    // rating of 90.
    r.beginRatedSection("orbital section");
    // Must come before the electrical and environmental parts, which both read the verdict.
    r.tempExtreme = temperatureVerdict();
    figures(r);
    programmerAndTelemetry(r);
    electrical(r);
    attitudeControl(r);
    environment(r);
    // Nothing in this section stops the report, so buildMissionReport goes on to the task section
    // even after a death or a loss of power told here.
    return true;
}

}  // namespace reportMethods
