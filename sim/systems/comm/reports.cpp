// The astronaut's Transmit reports, the roger and the go/no-go status report.

#include <cmath>
#include <cstdlib>

#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"

namespace commMethods {

namespace {

using zenora::equalsIgnoreCase;

// Shares of a full load, percent.
constexpr double kO2Percent = 55.55;
// Percent per unit of the stored quantity: 100 percent is reached at about 17.7 units of coolant,
// 14.3 of automatic fuel and 10.5 of manual fuel.
constexpr double kCoolantPercent = 5.65;
constexpr double kAutoFuelPercent = 7.0;
constexpr double kManFuelPercent = 9.5;
constexpr double kFeetPerNauticalMile = 6076.0;
// Both AC buses above this, in volts, count as good power; either below it is an electrical warning.
constexpr double kAcBusGoodVolts = 100.0;

using globals::FlightPhase;

bool phaseIs(FlightPhase phase) { return trajectoryMethods::trajectoryState.is(phase); }
bool onPad() { return phaseIs(FlightPhase::pad); }
bool metric() { return globals::enableMetric; }

// Sends on the band already in use. recvMsg still applies its own tests, so with the radio not
// "go" or the band's volume position at 8 or above the phrase is not queued.
void word(const std::string& phrase) { recvMsg(phrase, commFreq); }

// A spoken number: the whole part (fraction dropped toward zero) or the nearest whole number.
void wholePart(double value) { digits2Speech(zenora::toInt32(value)); }
// Halves round away from zero: 4.5 is spoken as 5, where wholePart gives 4.
void nearest(double value) { digits2Speech(zenora::toInt32(std::round(value))); }

void staticClick() {
    if (globals::enableSndFx) platform::sound().play(kStaticSnd);
}

// The transmitter test and the telemetry test of the reports that read telemetry values.
bool telemetryReportCanGo() {
    // The transmitter comes first because the telemetry failure is itself a transmitted phrase. On
    // false the crew has already been answered with static or that phrase, so callers just return.
    if (!xmitStatus()) {
        staticClick();
        return false;
    }
    if (!equalsIgnoreCase(globals::telemetryStatus, "go")) {
        word("tlm fail");
        return false;
    }
    return true;
}

// The readings come through a link that must be set before any ECS or status report; an unset link
// throws instead of reporting made-up values.
CabinReadings cabin() {
    if (!links.cabinReadings) throw zenora::NilObjectException("commMethods: the cabin readings are not linked");
    return links.cabinReadings();
}

double priO2Percent() { return globals::o2PriQuan * kO2Percent; }
double secO2Percent() { return globals::o2SecQuan * kO2Percent; }
double autoFuelPercent() { return globals::autoFuelQuan * kAutoFuelPercent; }
double manFuelPercent() { return globals::manFuelQuan * kManFuelPercent; }

// Speaks a retrofire time; zone i only when the zone exists.
bool zoneExists(int32 i) {
    // Index 0 is never a zone. Testing i >= 1 first also keeps a negative index from turning into
    // a huge unsigned one, and both lists must reach i because callers read the time and the id.
    return i >= 1 && static_cast<std::size_t>(i) < trajectoryMethods::recoTime.size() &&
           static_cast<std::size_t>(i) < trajectoryMethods::recoID.size();
}
// Does no bounds check; callers establish the index first, through zoneExists or from the list's
// own size.
void zoneTime(int32 i) {
    time2Speech(false, globals::sec2Time(trajectoryMethods::recoTime[static_cast<std::size_t>(i)]));
}

void kilometres(int32 n) { word(n == 1 ? "kilometer" : "kilometers"); }

}  // namespace

// Needs the radio "go" and both switches set before it looks up the station. The lookup must
// precede the commInRange tests so that they use the present position. Range 2 is enough by
// itself, while range 1, the edge of coverage, also needs uhfSelSwPos at 1.
bool xmitStatus() {
    if (!equalsIgnoreCase(commStatus, "go") || zenora::communicationsPanel.vorPwrSwPos != 1 ||
        zenora::communicationsPanel.transmitSwPos == 1) {
        return false;
    }
    currStationID(trajectoryMethods::longitude, trajectoryMethods::latitude);
    if (commInRange == 2) return true;
    if (commInRange == 1) return zenora::communicationsPanel.uhfSelSwPos == 1;
    return false;
}

// Ignored while phrases are still queued, so a roger cannot come before the message has been taken
// off the queue. On the pad it counts even without a working transmitter.
void rogerAcknowledge() {
    if (!commDone()) return;
    if (xmitStatus() || onPad()) {
        rogerFlag = true;
    } else {
        staticClick();
    }
}

// In the four ascent, descent and abort phases the report is spoken whether or not it was
// requested, and ends with the status report. In other flight phases it is spoken only on request,
// with altitude alone.
void altitudeReport(bool request) {
    DebugMethods::AddTrace("altitudeReport()", 1);
    if (onPad()) return;
    if (!xmitStatus()) {
        staticClick();
        return;
    }
    const double altitudeM = trajectoryMethods::altitude;
    const double rangeM = trajectoryMethods::rangeval;
    // Range is spoken during ascent in either mode, and in every reporting phase of a sub-orbital
    // flight.
    const bool withRange = phaseIs(FlightPhase::ascent) || equalsIgnoreCase(globals::SimulatorMode, "Sub-Orbital");
    if (phaseIs(FlightPhase::ascent) || phaseIs(FlightPhase::descent) || phaseIs(FlightPhase::abortAscent) ||
        phaseIs(FlightPhase::abortDescent)) {
        if (metric()) {
            // Nothing below a kilometre, not even the status report.
            if (!(altitudeM > 1000.0)) return;
            // The unit is chosen from the rounded number, so 1,400 m is spoken as 1 "kilometer"
            // and 1,600 m as 2 "kilometers".
            const int32 km = zenora::toInt32(std::round(altitudeM / 1000.0));
            word("altitude");
            digits2Speech(km);
            kilometres(km);
            if (rangeM > 1000.0 && withRange) {
                const int32 rangeKm = zenora::toInt32(std::round(rangeM / 1000.0));
                digits2Speech(rangeKm);
                kilometres(rangeKm);
                word("downrange");
            }
        } else {
            const double feet = globals::meters2Feet(altitudeM);
            // Unlike the metric branch, a low altitude skips only the altitude phrases; range and
            // the status report still follow.
            if (feet > 999.0) {
                word("altitude");
                // Below 100,000 feet the number is in thousands, so 45,600 feet gives 46
                // "thousand" "feet". From there on it is in nautical miles: 100,000 / 6076 is
                // 16.46, spoken as 16.
                if (feet < 100000.0) {
                    nearest(feet / 1000.0);
                    word("thousand");
                    word("feet");
                } else {
                    const int32 nm = zenora::toInt32(std::round(feet / kFeetPerNauticalMile));
                    digits2Speech(nm);
                    word(nm == 1 ? "nauticalMile" : "nauticalMiles");
                }
            }
            const double rangeNm = globals::m2nm(rangeM);
            if (rangeNm > 1.0 && withRange) {
                // The fraction is dropped here, so 12.9 nautical miles is spoken as 12, while the
                // metric range is rounded.
                wholePart(rangeNm);
                word("nauticalMiles");
                word("downrange");
            }
        }
        statusReport();
        return;
    }
    if (!request) return;
    word("altitude");
    if (metric()) {
        nearest(altitudeM / 1000.0);
        word("kilometers");
    } else {
        nearest(globals::meters2Feet(altitudeM) / kFeetPerNauticalMile);
        word("nauticalMiles");
    }
}

void attitudeReport() {
    if (!telemetryReportCanGo()) return;
    word("pitch at");
    wholePart(attitudeMethods::pitch);
    word("degrees");
    word("yaw at");
    wholePart(attitudeMethods::yaw);
    word("degrees");
    word("roll at");
    wholePart(attitudeMethods::roll);
    word("degrees");
}

void ecsReport() {
    if (!telemetryReportCanGo()) return;
    // Read before the first phrase, so an unlinked source throws without leaving half a report in
    // the queue.
    const CabinReadings readings = cabin();
    word("cabin pressure");
    nearest(readings.cabinPressPsi);
    word("psi");
    word("primary o2");
    nearest(priO2Percent());
    word("percent");
    word("secondary o2");
    nearest(secO2Percent());
    word("percent");
    word("cabin temp");
    nearest(readings.cabinTempF);
    word("degrees");
    word("coolant level");
    nearest(globals::coolantQuan * kCoolantPercent);
    word("percent");
}

// Fractions are dropped, so a level just under the status report's 50 percent limit is not spoken
// as 50: 7.1 units of automatic fuel are 49.7 percent, spoken as 49.
void fuelReport() {
    if (!telemetryReportCanGo()) return;
    word("auto fuel");
    wholePart(autoFuelPercent());
    word("percent");
    word("man fuel");
    wholePart(manFuelPercent());
    word("percent");
}

void powerReport() {
    if (!telemetryReportCanGo()) return;
    word("main dc");
    nearest(globals::dcBusVolts);
    word("volts");
    word("isolated dc");
    nearest(globals::isolBusVolts);
    word("volts");
    word("ascs ac");
    nearest(globals::ascsBusAcVolts);
    word("volts");
    word("fans ac");
    nearest(globals::fansBusAcVolts);
    word("volts");
    // The current has no leading label; the word "amps" after it is what tells it from the
    // voltages.
    nearest(globals::dcAmps);
    word("amps");
}

void radioCheckReport() {
    if (!xmitStatus()) {
        staticClick();
        return;
    }
    word("confirm xmit");
    // Any band other than "hf" is announced as "uhf".
    word(equalsIgnoreCase(commFreq, "hf") ? "hf" : "uhf");
    recvStationID(currStationID(trajectoryMethods::longitude, trajectoryMethods::latitude));
}

void retroTimeReport() {
    const auto& recoTime = trajectoryMethods::recoTime;
    // An empty list gives -1 here, and the test on lastZone below then keeps back() from being
    // called on it. A last time of 0 counts as times not yet known.
    const auto lastZone = static_cast<int32>(recoTime.size()) - 1;
    const bool timesKnown = lastZone >= 1 && recoTime.back() != 0;
    const bool noRetroFired = !globals::marked(globals::retro1Time) && !globals::marked(globals::retro2Time) &&
                              !globals::marked(globals::retro3Time);
    // Any retrorocket already marked as fired also ends the report in static, since a new
    // retrofire time has no use by then.
    if (!xmitStatus() || !timesKnown || !noRetroFired) {
        staticClick();
        return;
    }
    // Outside orbit the report stays silent, without even the static click.
    if (!phaseIs(FlightPhase::orbit)) return;
    word("standby");
    const int32 next = trajectoryMethods::recoZoneIndex;
    if (zoneExists(next)) {
        const std::string& id = trajectoryMethods::recoID[static_cast<std::size_t>(next)];
        // The empty test protects the substr calls below, where size() - 1 would wrap around. An
        // id such as "2B" is spoken as "2" then "B"; zones F, G and H get no phrase of their own
        // here.
        if (!id.empty() && id != "F" && id != "G" && id != "H") {
            word("new retro");
            word(id.substr(0, 1));
            word(id.substr(id.size() - 1));
            zoneTime(next);
        }
    }
    // 0 stands for "no such phrase" and works because zone numbers start at 1. Only pass counts 1
    // and 2 select a zone, 7 and 13.
    const int32 passZone = trajectoryMethods::orbitalPasses == 1 ? 7 : (trajectoryMethods::orbitalPasses == 2 ? 13 : 0);
    if (passZone != 0 && zoneExists(passZone)) {
        word("new retro orb");
        zoneTime(passZone);
    }
    word("new retro mis");
    // Needs no zoneExists test: timesKnown already established that lastZone is at least 1, and it
    // is the list's last index.
    zoneTime(lastZone);
}

void timeHackReport() {
    const int32 now = globals::currTime;
    if (onPad()) {
        recvIntercomMsg("tMinus");
        // Time before launch is negative and is spoken as a positive count: -90 gives 90 seconds.
        // INT32_MIN has no positive counterpart, so it is replaced by INT32_MAX instead of
        // overflowing.
        time2Speech(false, globals::sec2Time(now < 0 ? (now == INT32_MIN ? INT32_MAX : -now) : now));
        return;
    }
    if (!xmitStatus()) {
        staticClick();
        return;
    }
    word("mission time");
    // Speaks the time three seconds ahead, 103 for a current time of 100, and holds at INT32_MAX
    // where the addition would overflow.
    time2Speech(false, globals::sec2Time(now > INT32_MAX - 3 ? INT32_MAX : now + 3));
}

// Makes no transmitter test of its own; altitudeReport does that before calling it. It speaks
// either one go phrase or the warnings that apply, and a telemetry failure replaces both.
void statusReport() {
    if (!globals::enableWarnings) return;
    if (!equalsIgnoreCase(globals::telemetryStatus, "go") || zenora::attitudePanel.hiTlmSwPos != 0) {
        DebugMethods::AddTrace("statusReport(): TLM fail\n", 1);
        word("tlmFail");
        return;
    }
    const CabinReadings readings = cabin();
    const bool orbit = phaseIs(FlightPhase::orbit);
    const bool descent = phaseIs(FlightPhase::descent);
    const double pitch = attitudeMethods::pitch;
    const double yaw = attitudeMethods::yaw;
    const double roll = attitudeMethods::roll;
    // Yaw and roll wrap at 360, so within 50 degrees of zero means below 50 or above 310: 320
    // passes and 180 fails. Pitch is signed, hence the absolute value.
    const bool attitudeOk = (yaw < 50.0 || yaw > 310.0) && (roll < 50.0 || roll > 310.0) && std::fabs(pitch) < 60.0;
    const bool busesOk = globals::fansBusAcVolts > kAcBusGoodVolts && globals::ascsBusAcVolts > kAcBusGoodVolts;
    const bool cabinOk = readings.cabinTempF < 95.0 && readings.cabinPressPsi > 4.0 && priO2Percent() > 10.0 &&
                         secO2Percent() > 10.0;
    const bool launchSeqFailed = globals::sepCapsuleFailure || globals::jettTowerFailure;
    // Counts as failed only when no retrorocket is left: the second and third must both have
    // failed, together with either the first or the sequence itself.
    const bool retroFailed = (globals::retroSeqFailure || globals::retro1Failure) && globals::retro2Failure &&
                             globals::retro3Failure;
    const bool landingSeqFailed = globals::drogueFailure || globals::mainFailure || globals::reserveFailure ||
                                  globals::landingBagFailure || globals::rescueAidsFailure;
    const bool fuelOk = autoFuelPercent() > 50.0 && manFuelPercent() > 50.0;
    const bool programmerOk = !equalsIgnoreCase(globals::programmerStatus, "nogo");

    // Conditions count only where they matter: attitude in orbit, the retro and landing sequences
    // in descent, and cabin values everywhere except descent. The remaining conditions hold in
    // every phase.
    const bool go = equalsIgnoreCase(globals::ascsStatus, "go") && equalsIgnoreCase(globals::dcStatus, "go") &&
                    busesOk && (!orbit || attitudeOk) && (descent || cabinOk) && !launchSeqFailed &&
                    (!descent || !retroFailed) && (!descent || !landingSeqFailed) && fuelOk && programmerOk;
    if (go) {
        DebugMethods::AddTrace("statusReport(): Go\n", 1);
        // In orbital mode, from 431 to 439 seconds inclusive, the go is worded as "orbit go".
        const bool insertion = equalsIgnoreCase(globals::SimulatorMode, "Orbital") && globals::currTime >= 431 &&
                               globals::currTime <= 439;
        word(insertion ? "orbit go" : "status go");
        return;
    }

    DebugMethods::AddTrace("statusReport(): Warnings\n", 1);
    // The "silence" phrase after each warning separates it from the next, as several can be queued
    // in one report.
    const auto warn = [](const char* phrase) {
        word(phrase);
        word("silence");
    };
    if (globals::fansBusAcVolts < kAcBusGoodVolts || globals::ascsBusAcVolts < kAcBusGoodVolts ||
        equalsIgnoreCase(globals::dcStatus, "nogo")) {
        warn("elect warn");
    }
    if (!cabinOk) warn("env warn");
    if (!programmerOk) warn("programmer warn");
    if (launchSeqFailed && (phaseIs(FlightPhase::ascent) || phaseIs(FlightPhase::abortAscent))) {
        warn("launch seq warn");
    }
    // A single failed retrorocket is enough for this warning, unlike retroFailed, which needs all
    // of them out.
    if ((globals::retro1Failure || globals::retro2Failure || globals::retro3Failure || globals::retroSeqFailure) && orbit) {
        warn("retro seq warn");
    }
    if (landingSeqFailed && (descent || phaseIs(FlightPhase::abortDescent))) warn("land seq warn");
    if ((equalsIgnoreCase(globals::ascsStatus, "nogo") || equalsIgnoreCase(globals::ascsStatus, "nogoPower")) && orbit) {
        warn("ascs warn");
    }
    if (orbit && !attitudeOk) warn("att warn");
    if (orbit && !fuelOk) warn("fuel warn");
}

}  // namespace commMethods
