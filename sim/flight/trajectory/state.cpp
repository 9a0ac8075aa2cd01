#include "sim/flight/trajectory/trajectory.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/text.hpp"
#include "sim/flight/trajectory/internal.hpp"
#include "sim/state/globals.hpp"

namespace trajectoryMethods {

void trace(const std::string& text, int level) {
    if (links.addTrace) links.addTrace(text, level);
}

void recordEvent(const std::string& name) {
    if (links.eventDataRecorder) links.eventDataRecorder(name);
}

bool partIsVisible(int slot) { return links.partVisible ? links.partVisible(slot) : false; }

int partShapeOf(int slot) { return links.partShape ? links.partShape(slot) : 0; }

void showPart(int slot, bool visible) {
    if (links.setPartVisible) links.setPartVisible(slot, visible);
}

void setShape(int slot, int shape) {
    if (links.setPartShape) links.setPartShape(slot, shape);
}

std::int32_t recoZoneCount() {
    // The five arrays are kept the same length; element 0 holds nothing.
    return recoID.empty() ? 0 : static_cast<std::int32_t>(recoID.size() - 1);
}

namespace detail {

bool orbitalMode() { return zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital"); }

bool phaseIs(globals::FlightPhase phase) { return trajectoryState.is(phase); }

double airDensity(double seaLevel) { return seaLevel * std::pow(0.9, std::max(altitude, kLowestAltitudeM) / 1000.0); }

double heldSpeed(double speedMps) { return std::clamp(speedMps, -kFastestMps, kFastestMps); }

void keepMotion() {
    for (double* speed : {&velocity, &velocityX, &velocityY, &velocityXPrev, &velocityYPrev}) {
        *speed = heldSpeed(*speed);
    }
    altitude = std::max(altitude, kLowestAltitudeM);
    altitudePrev = std::max(altitudePrev, kLowestAltitudeM);
}

void noteAccelerationExtremes(double reading, bool keepMax, bool keepMin) {
    if (keepMax && reading > globals::accelerationMax) globals::accelerationMax = reading;
    if (keepMin && reading < globals::accelerationMin) globals::accelerationMin = reading;
}

void noteDescentExtremes(double reading) {
    if (reading > globals::accelerationDescentMax) globals::accelerationDescentMax = reading;
    if (reading < globals::accelerationDescentMin) globals::accelerationDescentMin = reading;
}

void requestAscs05g() {
    // Asked on every step until the mark is set: a failure cleared meanwhile lets the roll
    // happen (the event itself raises the stress of a refusal only once).
    if (links.ascs05GManeuver) links.ascs05GManeuver();
}

void localVertical(std::optional<double> angle, double step) {
    if (links.localVerticalInit) links.localVerticalInit(angle, step);
}

void attitudeControlModeUpdate() {
    if (links.attitudeControlModeUpdate) links.attitudeControlModeUpdate();
}

void landingEvent() {
    // The main chute's barostat rates the landing on the way down; a capsule that came down
    // without that rating (chutes never armed, the Programmer off, a flight opened from a
    // file that holds none) is rated where it reached the surface.
    if (links.landingRated && !links.landingRated()) evaluateLandingAccuracy(longitude, latitude);
    if (links.landingEvent) links.landingEvent();
}

void explosionStart(globals::EndReason reason) {
    trajectoryState = FlightPhase::explosion;
    if (links.explosionStart) links.explosionStart(reason);
}

void resetSky() {
    if (links.resetSky) links.resetSky();
}

}  // namespace detail

void resetState() {
    trajectoryState = FlightPhase::pad;
    Rho = 0;
    accelerationY = 0;
    accelerationYPrev = 0;
    accelerationX = 0;
    accelerationXPrev = 0;
    acceleration = 0.1;
    accelerationTerminal = -9.8;
    fallDragAreaM2 = 0;
    apogee = 0;
    perigee = 0;
    period = 0;
    altitude = 0;
    altitudePrev = 0;
    rangeval = 0;
    rangePrev = 0;
    velocityY = 0;
    velocityYPrev = 0;
    velocityX = 0;
    velocityXPrev = 0;
    velocity = 0;
    currOrbitalAngle = 0;
    currOrbitalRadius = 0;
    orbitalEcc = 0;
    orbitalSemiLatus = 0;
    orbitalDeltaAngle = 0;
    orbitalInclination = 32.5;
    orbitalPitchRate = 0;
    orbitalPasses = 0;
    vehicleXLoc = 0;
    vehicleYLoc = 0;
    vehicleZLoc = 0;
    // The orbit step adds the way from this one: a new flight's orbit starts from 0, not from
    // where the flight before ended.
    vehicleZLocPrev = 0;
    reentryEnd = false;
    reentrySndOn = false;
    boosterLoopSndRestore = false;
    sustainerLoopSndRestore = false;
    reentrySndRestore = false;
    airSndRestore = false;
    ignitionUpdateRate = 0;
    latitude = 28.6;
    longitude = -80.6;
    recoZoneIndex = 3;
    abortApogeeRecorded = false;
    towerJettisonTrySecond = INT32_MIN;
    highestAltitude = 0;
    globals::accelerationMax = 0;
    globals::accelerationMin = 0;
    globals::accelerationDescentMax = 0;
    globals::accelerationDescentMin = 0;
}

namespace {

// The motion step of the flight's phase.
void phaseStep(double dt, AttitudeIo& attitude) {
    using detail::phaseIs;
    if (detail::orbitalMode()) {
        if (phaseIs(FlightPhase::ignition)) ignitionUpdate(dt);
        else if (phaseIs(FlightPhase::ascent)) ascentUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::orbit)) orbitUpdate(dt);
        else if (phaseIs(FlightPhase::reentry)) reentryUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::descent)) descentUpdate(dt);
        else if (phaseIs(FlightPhase::abortAscent)) abortAscentUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::abortDescent)) abortDescentUpdate(dt);
        else if (phaseIs(FlightPhase::abortReentry)) abortReentryUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::landing)) landingUpdate(dt, attitude);
    } else {
        if (phaseIs(FlightPhase::ignition)) subIgnitionUpdate(dt);
        else if (phaseIs(FlightPhase::ascent)) subAscentUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::descent)) subDescentUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::abortAscent)) abortAscentUpdate(dt, attitude);
        else if (phaseIs(FlightPhase::abortDescent)) abortDescentUpdate(dt);
        else if (phaseIs(FlightPhase::landing)) landingUpdate(dt, attitude);
    }
}

}  // namespace

void trajectoryUpdate(double dt, AttitudeIo& attitude) {
    detail::keepMotion();
    phaseStep(dt, attitude);
    detail::keepMotion();
    // In flight: a capsule come down bobs a metre on the water, or rests on land, after it.
    if (!detail::phaseIs(FlightPhase::landing)) highestAltitude = std::max(highestAltitude, altitude);
}

}  // namespace trajectoryMethods
