#include <cstdlib>
#include <random>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "console/core/pages.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/network/wire.hpp"
#include "sim/state/state_words.hpp"

namespace mcc {

namespace {

using zenora::equalsIgnoreCase;
using zenora::wire::TelemetryView;
using F = zenora::wire::TelemetryField;
// The attitude control laws as the host names them: the simulator's own list of them.
using ::globals::AttitudeMode;

void scaled(Gauge& g, double scale, double offset = 0.0) {
    g.value = 0.0;
    g.scale = scale;
    g.offset = offset;
}

std::int32_t integer(const TelemetryView& t, F field) { return zenora::toInt32(t.number(field)); }

// The minute of mission time that holds second `t` (minute -1 holds -60 to -1).
std::int32_t minuteOf(std::int32_t t) { return t / 60 - (t % 60 < 0 ? 1 : 0); }

// What every telemetry message gives, shown or not: the map's track and the plots.
void followFlight(Instruments& in, const TelemetryView& t) {
    // A host's message whose mission time is behind the newest one's belongs to another flight
    // (reset and run again, or a mission opened) even when the host's word of it did not come:
    // the two flights' tracks and plots are never joined. The console's own blank text is no
    // message and tells nothing of a flight.
    if (equalsIgnoreCase(t.text(0), zenora::wire::keyword::telemetry)) {
        const std::int32_t time = integer(t, F::missionTime);
        if (in.flightTime && time < *in.flightTime) {
            startTrack(in);
            initPlotters(in);
        }
        in.flightTime = time;
    }
    // The first message of each minute gives its position to the track, once: the other messages
    // of that minute, a page change and a host that repeats itself add nothing.
    const std::int32_t minute = minuteOf(integer(t, F::missionTime));
    if (in.trackMinute != minute) {
        if (in.groundTrack.size() >= Instruments::kMaxTrackPoints) in.groundTrack.erase(in.groundTrack.begin());
        in.groundTrack.push_back({t.number(F::longitude), t.number(F::latitude)});
        in.trackMinute = minute;
        ++in.trackRevision;
    }
    in.plots[0].addDataPoint(t.number(F::missionTime), t.number(F::velocity));
    in.plots[1].addDataPoint(t.number(F::downrange), t.number(F::altitude));
    in.plots[2].addDataPoint(t.number(F::missionTime), t.number(F::altitude));
    in.plots[3].addDataPoint(t.number(F::longitude), t.number(F::latitude));
}

void commonStep(Instruments& in, const TelemetryView& t) {
    globals::currTime = integer(t, F::missionTime);
    globals::latitude = t.number(F::latitude);
    globals::longitude = t.number(F::longitude);
    followFlight(in, t);
    const std::int32_t time = globals::currTime;
    const std::int32_t retro = integer(t, F::retroTime);
    in.countdown = time < 0 ? static_cast<std::int32_t>(std::min<long long>(std::llabs(time), INT32_MAX)) : 0;
    in.elapsed = time < 0 ? 0 : time;
    in.retroTime = retro;
    in.timeToRetro = static_cast<std::int32_t>(
        std::clamp<long long>(static_cast<long long>(retro) - in.elapsed, INT32_MIN, INT32_MAX));
}

// Whether System B's word is one of its rate command laws.
bool rateCommand(std::string_view modeB) {
    const auto mode = ::globals::wordNamed<AttitudeMode>(modeB);
    return mode == AttitudeMode::rscsRateControl || mode == AttitudeMode::rscsReentryRateDamping;
}

void attitudePage(Instruments& in, const TelemetryView& t) {
    in.pitch[0].value = t.number(F::pitch);
    in.yaw[0].value = t.number(F::yaw);
    in.roll[0].value = t.number(F::roll);
    in.pitchRate[0].value = t.number(F::pitchRate);
    in.yawRate[0].value = t.number(F::yawRate);
    in.rollRate[0].value = t.number(F::rollRate);
    in.autoQuan.value = t.number(F::autoFuel);
    in.manQuan.value = t.number(F::manualFuel);
    if (!equalsIgnoreCase(t.text(F::ascsStatus), "go")) {
        in.ascs = Lamp::off;
    } else {
        const auto modeA = ::globals::wordNamed<AttitudeMode>(t.text(F::sysAMode));
        if (modeA == AttitudeMode::ascsRateDamping) {
            in.auxDamp = Lamp::yellow;
            in.ascs = Lamp::off;
        } else if (modeA == AttitudeMode::fbw) {
            in.auxDamp = Lamp::off;
            in.ascs = Lamp::off;
        } else {
            in.auxDamp = Lamp::off;
            in.ascs = Lamp::yellow;
        }
        in.rscs = rateCommand(t.text(F::sysBMode)) ? Lamp::blue : Lamp::off;
    }
    in.mp = ::globals::isWord(t.text(F::sysBMode), AttitudeMode::mp) ? Lamp::blue : Lamp::off;
    in.sysAPitch = t.number(F::pitchHandle) == 0.0 ? Lamp::yellow : Lamp::off;
    in.sysAYaw = t.number(F::yawHandle) == 0.0 ? Lamp::yellow : Lamp::off;
    in.sysARoll = t.number(F::rollHandle) == 0.0 ? Lamp::yellow : Lamp::off;
}

// An engine's light and chamber gauge by its state word; the level is that of a running
// engine, `failed` that of a failed one (none: a failure word changes nothing).
void engine(std::string_view status, Lamp& lamp, Gauge& chamber, double running, double failedLevel,
            bool failureShown, double r) {
    if (equalsIgnoreCase(status, "ON")) {
        lamp = Lamp::blue;
        chamber.value = running + 2 * r;
    } else if (equalsIgnoreCase(status, "OFF")) {
        lamp = Lamp::off;
        chamber.value = 2 * r;
    } else if (failureShown && equalsIgnoreCase(status, "FAIL")) {
        lamp = Lamp::red;
        chamber.value = failedLevel + 2 * r;
    }
}

void boosterPage(Instruments& in, const TelemetryView& t, const std::function<double()>& random) {
    const bool orbital = globals::orbital();
    if (equalsIgnoreCase(t.text(F::sepCapsule), "F")) {
        in.pitch[1].value = t.number(F::pitch);
        in.yaw[1].value = t.number(F::yaw);
        in.roll[1].value = t.number(F::roll);
        in.pitchRate[1].value = t.number(F::pitchRate);
        in.yawRate[1].value = t.number(F::yawRate);
        in.rollRate[1].value = t.number(F::rollRate);
        in.boosterFuel.value = t.number(F::boosterPropellant);
        in.boosterLox.value = t.number(F::boosterPropellant);
        const std::string_view sustainer = t.text(F::sustainerEngine);
        if (orbital) {
            engine(sustainer, in.sustainerEngine, in.sustainerChamber, 96, 0, false, random());
            const std::string_view boosters = t.text(F::boosterEngines);
            const double left = random();
            const double right = random();
            if (equalsIgnoreCase(boosters, "ON")) {
                in.leftEngine = in.rightEngine = Lamp::blue;
                in.leftChamber.value = 96 + 2 * left;
                in.rightChamber.value = 96 + 2 * right;
            } else if (equalsIgnoreCase(boosters, "OFF")) {
                in.leftEngine = in.rightEngine = Lamp::off;
                in.leftChamber.value = 2 * left;
                in.rightChamber.value = 2 * right;
            } else if (equalsIgnoreCase(boosters, "FAIL")) {
                in.rightEngine = Lamp::red;
                in.leftEngine = Lamp::blue;
                in.leftChamber.value = 80 + 2 * left;
                in.rightChamber.value = 10 + 2 * right;
            }
        } else {
            engine(sustainer, in.sustainerEngine, in.sustainerChamber, 90, 50, true, random());
        }
        return;
    }
    for (auto* g : {&in.pitch[1], &in.yaw[1], &in.roll[1], &in.pitchRate[1], &in.yawRate[1], &in.rollRate[1],
                    &in.boosterFuel, &in.boosterLox, &in.sustainerChamber}) {
        g->value = 0.0;
    }
    in.sustainerEngine = Lamp::off;
    if (orbital) {
        in.leftEngine = in.rightEngine = Lamp::off;
        in.leftChamber.value = in.rightChamber.value = 0.0;
    }
}

// The host sends the power status words; a word other than "go" is a failure.
Lamp failureLamp(std::string_view status) {
    return equalsIgnoreCase(status, "T") || equalsIgnoreCase(status, "nogo") ? Lamp::red : Lamp::off;
}

}  // namespace

Instruments& instruments() {
    static Instruments in;
    return in;
}

void initBoosterConsole(Instruments& in) {
    in.sustainerEngine = in.leftEngine = in.rightEngine = Lamp::off;
    for (Gauge* g : {&in.sustainerChamber, &in.leftChamber, &in.rightChamber}) scaled(*g, 1.47);
    const bool orbital = globals::orbital();
    in.sustainerLabel = orbital ? "SUSTAIN" : "BOOSTER";
    in.leftLabel = orbital ? "LEFT" : "";
    in.rightLabel = orbital ? "RIGHT" : "";
    in.sustainerLightLabel = orbital ? "SUSTAINER" : "BOOSTER";
    in.leftLightLabel = orbital ? "LEFT" : "";
    in.rightLightLabel = orbital ? "RIGHT" : "";
    const double scale = orbital ? 0.001318787791793013 : 0.0060618556701030925;
    scaled(in.boosterFuel, scale);
    scaled(in.boosterLox, scale);
    ++in.revision;
}

void initPlotters(Instruments& in) {
    mcc::initPlotters(in.plots, globals::orbital(), globals::enableMetric);
    ++in.revision;
}

void initIndicators(Instruments& in) {
    // Only what the set-up gives a starting state is touched; everything else (the ground track
    // flown so far, the event lights, the scopes' time base, gain and offsets) is kept.
    initPlotters(in);
    setUpPageInstruments(in);
    // The radar lock light goes out only while its page is on show.
    if (globals::currConsole == 6) in.radarLock = "off";
    initSurgeonControls(in.surgeon);
    initBoosterConsole(in);
}

void updateConsole(Instruments& in, std::int32_t page, const std::function<double()>& random) {
    const std::string text = globals::telemetryString;
    const TelemetryView t(text);
    commonStep(in, t);
    switch (page) {
        case 1:
            attitudePage(in, t);
            break;
        case 2:
            boosterPage(in, t, random);
            break;
        case 3:
            in.uhfLevel = t.number(F::uhfLevel);
            in.hfLevel = t.number(F::hfLevel);
            in.telemetryLevel = t.number(F::telemetryLevel);
            break;
        case 4:
            in.dcAmps.value = t.number(F::dcAmps);
            in.mainDC.value = t.number(F::dcVolts);
            in.stbyDC.value = t.number(F::stbyBattVolts);
            in.isolDC.value = t.number(F::isolBusVolts);
            in.fansAC.value = t.number(F::fansBusAcVolts);
            in.ascsAC.value = t.number(F::ascsBusAcVolts);
            in.mainBattFail = failureLamp(t.text(F::dcStatus));
            in.mainInvFail = failureLamp(t.text(F::acStatus));
            break;
        case 5:
            in.cabinPress.value = t.number(F::cabinPress);
            in.cabinTemp.value = t.number(F::cabinTemp);
            in.suitPress.value = t.number(F::suitPress);
            in.suitTemp.value = t.number(F::suitTemp);
            in.o2Pri.value = t.number(F::o2Primary);
            in.o2Sec.value = t.number(F::o2Secondary);
            in.coolant.value = t.number(F::coolant);
            break;
        case 6:
            if (!t.text(F::velocity).empty()) {
                in.radarLock = "green";
                ++in.plotRedraws;
            } else {
                in.radarLock = "off";
            }
            break;
        case 8:
            for (int i = 0; i < zenora::wire::kTelemetryEvents; ++i) {
                in.events[static_cast<std::size_t>(i)] = t.flag(zenora::wire::eventField(i)) ? "green" : "off";
            }
            break;
        case 10:
            in.heartFreq = t.number(F::pulse);
            in.breathFreq = t.number(F::breathRate);
            in.heartRate.value = in.heartFreq;
            in.breathRate.value = in.breathFreq;
            in.bodyTemp.value = t.number(F::suitTemp);
            in.systolic.value = t.number(F::systolic);
            in.diastolic.value = t.number(F::diastolic);
            break;
        default:
            break;  // 0: the map is redrawn from the position; 7 and 9 have no telemetry instruments
    }
    ++in.revision;
}

void followTelemetry(Instruments& in, std::string_view message) { followFlight(in, TelemetryView(message)); }

void startTrack(Instruments& in) {
    // A track that is empty already stays as drawn.
    if (!in.groundTrack.empty()) ++in.trackRevision;
    in.groundTrack.clear();
    in.trackMinute.reset();
    in.flightTime.reset();
}

}  // namespace mcc
