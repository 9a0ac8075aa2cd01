#include <cstdlib>
#include <random>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "console/core/pages.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "sim/network/wire.hpp"

namespace mcc {

namespace {

using zenora::equalsIgnoreCase;
using zenora::wire::TelemetryView;

void scaled(Gauge& g, double scale, double offset = 0.0) {
    g.value = 0.0;
    g.scale = scale;
    g.offset = offset;
}

std::int32_t integer(const TelemetryView& t, int k) { return zenora::toInt32(t.number(k)); }

void commonStep(Instruments& in, const TelemetryView& t) {
    globals::currTime = integer(t, 28);
    globals::latitude = t.number(63);
    globals::longitude = t.number(64);
    // The map's track gains the position at every whole minute.
    if (globals::currTime % 60 == 0) in.groundTrack.push_back({globals::longitude, globals::latitude});
    in.plots[0].addDataPoint(t.number(28), t.number(59));
    in.plots[1].addDataPoint(t.number(62), t.number(61));
    in.plots[2].addDataPoint(t.number(28), t.number(61));
    in.plots[3].addDataPoint(t.number(64), t.number(63));
    const std::int32_t time = globals::currTime;
    const std::int32_t retro = integer(t, 29);
    in.countdown = time < 0 ? static_cast<std::int32_t>(std::min<long long>(std::llabs(time), INT32_MAX)) : 0;
    in.elapsed = time < 0 ? 0 : time;
    in.retroTime = retro;
    in.timeToRetro = static_cast<std::int32_t>(
        std::clamp<long long>(static_cast<long long>(retro) - in.elapsed, INT32_MIN, INT32_MAX));
}

void attitudePage(Instruments& in, const TelemetryView& t) {
    in.pitch[0].value = t.number(2);
    in.yaw[0].value = t.number(3);
    in.roll[0].value = t.number(4);
    in.pitchRate[0].value = t.number(5);
    in.yawRate[0].value = t.number(6);
    in.rollRate[0].value = t.number(7);
    in.autoQuan.value = t.number(8);
    in.manQuan.value = t.number(9);
    if (!equalsIgnoreCase(t.text(10), "go")) {
        in.ascs = Lamp::off;
    } else {
        const std::string_view modeA = t.text(11);
        if (equalsIgnoreCase(modeA, "ASCS-Rate Damping")) {
            in.auxDamp = Lamp::yellow;
            in.ascs = Lamp::off;
        } else if (equalsIgnoreCase(modeA, "FBW")) {
            in.auxDamp = Lamp::off;
            in.ascs = Lamp::off;
        } else {
            in.auxDamp = Lamp::off;
            in.ascs = Lamp::yellow;
        }
        const std::string_view modeB = t.text(12);
        in.rscs = modeB.size() >= 4 && equalsIgnoreCase(modeB.substr(0, 4), "RSCS") ? Lamp::blue : Lamp::off;
    }
    in.mp = equalsIgnoreCase(t.text(12), "MP") ? Lamp::blue : Lamp::off;
    in.sysAPitch = t.number(65) == 0.0 ? Lamp::yellow : Lamp::off;
    in.sysAYaw = t.number(66) == 0.0 ? Lamp::yellow : Lamp::off;
    in.sysARoll = t.number(67) == 0.0 ? Lamp::yellow : Lamp::off;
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
    if (equalsIgnoreCase(t.text(41), "F")) {
        in.pitch[1].value = t.number(2);
        in.yaw[1].value = t.number(3);
        in.roll[1].value = t.number(4);
        in.pitchRate[1].value = t.number(5);
        in.yawRate[1].value = t.number(6);
        in.rollRate[1].value = t.number(7);
        in.boosterFuel.value = t.number(34);
        in.boosterLox.value = t.number(34);
        const std::string_view sustainer = t.text(36);
        if (orbital) {
            engine(sustainer, in.sustainerEngine, in.sustainerChamber, 96, 0, false, random());
            const std::string_view boosters = t.text(35);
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
            in.uhfLevel = t.number(56);
            in.hfLevel = t.number(57);
            in.telemetryLevel = t.number(58);
            break;
        case 4:
            in.dcAmps.value = t.number(20);
            in.mainDC.value = t.number(21);
            in.stbyDC.value = t.number(22);
            in.isolDC.value = t.number(23);
            in.fansAC.value = t.number(25);
            in.ascsAC.value = t.number(24);
            in.mainBattFail = failureLamp(t.text(26));
            in.mainInvFail = failureLamp(t.text(27));
            break;
        case 5:
            in.cabinPress.value = t.number(13);
            in.cabinTemp.value = t.number(14);
            in.suitPress.value = t.number(15);
            in.suitTemp.value = t.number(16);
            in.o2Pri.value = t.number(17);
            in.o2Sec.value = t.number(18);
            in.coolant.value = t.number(19);
            break;
        case 6:
            if (!t.text(59).empty()) {
                in.radarLock = "green";
                ++in.plotRedraws;
            } else {
                in.radarLock = "off";
            }
            break;
        case 8:
            for (int k = 37; k <= 55; ++k) in.events[static_cast<std::size_t>(k - 37)] = t.flag(k) ? "green" : "off";
            break;
        case 10:
            in.heartFreq = t.number(30);
            in.breathFreq = t.number(31);
            in.heartRate.value = in.heartFreq;
            in.breathRate.value = in.breathFreq;
            in.bodyTemp.value = t.number(16);
            in.systolic.value = t.number(32);
            in.diastolic.value = t.number(33);
            break;
        default:
            break;  // 0: the map is redrawn from the position; 7 and 9 have no telemetry instruments
    }
    ++in.revision;
}

}  // namespace mcc
