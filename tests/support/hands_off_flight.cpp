#include "tests/support/hands_off_flight.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/helpers/astronaut.hpp"

namespace flow {

namespace g = globals;
namespace tm = trajectoryMethods;
using zenora::equalsIgnoreCase;

HandsOffFlight::HandsOffFlight(FakeAppWindows& windows, std::string mode, std::string difficulty, double dtS,
                               double limitS)
    : windows_(windows), mode_(std::move(mode)), difficulty_(std::move(difficulty)), dtS_(dtS), limitS_(limitS) {}

void HandsOffFlight::start() {
    zenora::random().seed(kSeed);
    // The firings' clock from 0, as every flight of the tests starts it (the loop steps whole
    // microseconds, so the reading does not change a step).
    windows_.clock.set(0.0);
    startupCode::setupDefaultMission(mode_, "Launch");
    g::difficulty = difficulty_;
    g::updateDifficulty();
    // As the data recording window sets it: the control modes and the events recorded.
    g::attitudeControlModeDataRec = true;
    g::eventDataRec = true;
    app::SimulationRun();
    flown_ = Flown{};
    flown_.started = g::status == "on";
    flown_.partTableComplete = !zno3DGlobals::partTableIncomplete();
}

Flown HandsOffFlight::flyToTheEnd() {
    const auto running = [] { return equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast"); };
    // The display's redraw brings the 3D picture up to date about 60 times a second of the
    // clock, as the program's does.
    constexpr double kRedrawS = 1.0 / 60.0;
    double sinceRedrawS = 0.0;
    std::size_t wake = 0;
    while (running() && g::currTime <= limitS_) {
        // UpdateRate as the firings read it: the fast-forward below changes it between them.
        const double subStepsPerFiring = g::mlt->UpdateRate;
        if (wakeIntervalsS.empty()) {
            windows_.clock.advance(dtS_);
            sinceRedrawS += dtS_;
            if (sinceRedrawS >= kRedrawS) {
                sinceRedrawS = 0.0;
                zno3DGlobals::updatePicture();
            }
            if (g::mlt->fire()) flown_.subSteps += static_cast<long long>(subStepsPerFiring);
        } else {
            windows_.clock.advance(wakeIntervalsS[wake % wakeIntervalsS.size()]);
            const int due = g::mlt->firingsDue();
            if (g::mlt->fireDue()) flown_.subSteps += static_cast<long long>(subStepsPerFiring) * due;
            if (++wake % 2 == 0) zno3DGlobals::updatePicture();
        }
        note();
        if (afterFiring) afterFiring();
        if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(tm::trajectoryState, "pad") &&
            app::menu().item("SimulationFastFwd").enabled) {
            app::SimulationFastFwd();
        }
    }
    for (auto& m : loopMessages::take()) flown_.messages.push_back(m.text);
    if (g::marked(g::splashdownTime) && equalsIgnoreCase(g::status, "end") && g::endMissionReason.empty()) {
        flown_.outcome = "landed";
    } else if (!g::endMissionReason.empty()) {
        flown_.outcome = g::endMissionReason;
    } else {
        flown_.outcome = "stopped:" + g::status + ":" + tm::trajectoryState.text();
    }
    return flown_;
}

void HandsOffFlight::note() {
    Flown& f = flown_;
    // System A's fuel as the flight left it, before the dump under the main chute.
    if (g::fdu) f.dumped = true;
    if (!f.dumped) f.fuelA = g::autoFuelQuan;
    if (f.phases.empty() || f.phases.back() != tm::trajectoryState) f.phases.push_back(tm::trajectoryState);
    f.maxSpeed = std::max(f.maxSpeed, tm::velocity);
    if (f.modes.empty() || f.modes.back().first != g::attitudeControlSysAMode ||
        f.modes.back().second != g::attitudeControlSysBMode) {
        f.modes.emplace_back(g::attitudeControlSysAMode, g::attitudeControlSysBMode);
    }
    if (f.cutoffAltitude == 0 && g::marked(g::secoTime)) {
        f.cutoffAltitude = tm::altitude;
        f.cutoffSpeed = tm::velocity;
    }
    if (!f.orbitGo && g::currTime >= 400 && tm::orbitGo) {
        f.orbitGo = true;
        f.perigee = tm::perigee;
        f.apogee = tm::apogee;
        f.period = tm::period;
    }
    if (f.retrofireSecond == 0 && g::marked(g::retro1Time)) {
        f.retrofireSecond = g::retro1Time;
        f.orbitsAtRetrofire = tm::orbitalPasses - 1;
    }
    if (f.splashLat == 0 && g::marked(g::splashdownTime)) {
        f.splashLat = tm::latitude;
        f.splashLon = tm::longitude;
    }
}

namespace {

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
std::string km(double metres) { return number(metres / 1000.0, 2); }

}  // namespace

std::string HandsOffFlight::lines(const Flown& f) const {
    std::string text;
    if (equalsIgnoreCase(mode_, "Sub-Orbital")) {
        text += "suborbital apogee_km=" + km(g::peakAltitude) + " range_km=" + km(tm::rangeval) +
                " max_speed_ms=" + number(f.maxSpeed, 1) + " flight_s=" + std::to_string(g::splashdownTime) + "\n";
    } else {
        text += "orbital cutoff_alt_km=" + km(f.cutoffAltitude) + " cutoff_speed_ms=" + number(f.cutoffSpeed, 1) +
                " perigee_km=" + km(f.perigee) + " apogee_km=" + km(f.apogee) +
                " period_min=" + number(f.period / 60.0, 1) + " orbit_go=" + (f.orbitGo ? "true" : "false") + "\n";
        text += "orbital orbits=" + std::to_string(f.orbitsAtRetrofire) +
                " retrofire_met_s=" + std::to_string(f.retrofireSecond) + " splash_lat=" + number(f.splashLat, 2) +
                " splash_lon=" + number(f.splashLon, 2) + " flight_s=" + std::to_string(g::splashdownTime) + "\n";
    }
    // The largest loads of the flight as the report gives them: the ascent (and an orbital
    // re-entry's) readouts, and those of the descent (an orbital descent reads braking
    // positive, a sub-orbital one negative).
    text += "peak_g ascent=" + number(g::accelerationMax, 2) + " reentry=" + number(g::accelerationMin, 2) +
            " descent_max=" + number(g::accelerationDescentMax, 2) +
            " descent_min=" + number(g::accelerationDescentMin, 2) + "\n";
    text += "control=real difficulty=" + difficulty_ + " dt=" + zenora::formatDouble(dtS_) +
            " fuel_a=" + number(f.fuelA, 2) + " outcome=" + f.outcome + "\n";
    return text;
}

}  // namespace flow
