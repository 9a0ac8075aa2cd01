/*
 * Disturbs the body rates in two stages that share updateDynamics and reentryAmplitude.
 * attitudeDynamics flips the pitch and yaw rates according to the phase and sets the flag and, in
 * most swinging phases, the amplitude; attitudeDynamicsUpdate then pushes those two rates further
 * from zero on each sub-step until the next flip. Flips and growth together make the swing. Two
 * further functions give the capsule random rates in orbit and at separation. Failures go to
 * recordFailure and do not reach the caller.
 */
#include "sim/flight/attitude/disturbances.hpp"

#include <algorithm>

#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/local_vertical.hpp"
#include "sim/state/globals.hpp"

namespace attitudeMethods {

namespace {

using zenora::equalsIgnoreCase;

// Growth follows air density up to the caller's bound: 0.1 kg/m3 gives 0.5, or the factor if that
// is smaller.
void growOscillation(const DynamicsInput& in) {
    reentryAmplitude = std::min(5.0 * in.rhoKgM3, in.reentryAmplitudeFactor);
}

void reversePitchYaw() {
    pitchRate = -pitchRate;
    yawRate = -yawRate;
}

// Each of the two outcomes of a draw is equally likely.
bool firstOutcome(double draw) { return draw < 0.5; }

}  // namespace

DynamicsResult attitudeDynamics(const DynamicsInput& in) {
    DynamicsResult result;
    // Copied before anything can fail, so a caught failure still returns the marker's present
    // scale and not 0.
    result.dyeMarkerScale = in.dyeMarkerScale;
    try {
        using globals::FlightPhase;
        using globals::isWord;
        const bool descending = isWord(in.phase, FlightPhase::descent) || isWord(in.phase, FlightPhase::abortDescent);
        const bool reentering = isWord(in.phase, FlightPhase::reentry) || isWord(in.phase, FlightPhase::abortReentry);
        const bool landed = isWord(in.phase, FlightPhase::landing);
        if (descending && (globals::marked(in.mainTime) || globals::marked(in.reserveTime)) && in.mainDeployOkay) {
            // Main or reserve chute: damped, no growth; roll only slowed, never reversed.
            updateDynamics = true;
            if (rollRate > 2.0) rollRate -= 0.25;
            // Only positive rates are cut. A pitch rate of -3 just flips to 3; the next call cuts
            // it to 2.5 and flips it to -2.5, so an axis loses rate on every second call until it
            // is down to 1.
            if (pitchRate > 1.0) pitchRate -= 0.5;
            if (yawRate > 1.0) yawRate -= 0.5;
            reversePitchYaw();
            reentryAmplitude = 0.0;
        } else if (descending && globals::marked(in.drogueTime) && in.drogueDeployOkay) {
            updateDynamics = true;
            // Unlike the main chute, the drogue leaves the growth on, so the cuts of 0.2 work
            // against what the sub-steps add.
            growOscillation(in);
            if (pitchRate > 2.0) pitchRate -= 0.2;
            if (yawRate > 2.0) yawRate -= 0.2;
            reversePitchYaw();
        } else if (descending) {
            updateDynamics = true;
            growOscillation(in);
            reversePitchYaw();
        } else if (reentering && in.acceleration < -1.0) {
            updateDynamics = true;
            growOscillation(in);
            reversePitchYaw();
        } else if (!landed) {
            // Reached in orbit, for example, or in a re-entry not yet decelerating harder than 1
            // g. The growth stops, but the rates keep their values.
            updateDynamics = false;
        } else if (in.seaVisible || !(in.rangeM < 2000.0)) {
            // Rocking on the water.
            reversePitchYaw();
            // reentryAmplitude is not set here, so the sub-steps go on with its last value; the
            // main-chute branch sets it to 0.
            updateDynamics = true;
            // The marker grows only if the caller passes the returned scale back in; from 0 it
            // then takes about 400 calls to reach 10.
            if (in.dyeMarkerVisible && in.dyeMarkerScale < 10.0) result.dyeMarkerScale = in.dyeMarkerScale + 0.025;
        }
    } catch (...) {
        recordFailure(std::current_exception());
    }
    return result;
}

void attitudeDynamicsUpdate(double dtS) {
    if (!updateDynamics) return;
    try {
        // The amplitude is a growth per 0.05 s of flight, whatever the sub-step.
        const double growth = reentryAmplitude * dtS / kAmplitudeStepS;
        // A rate of exactly 0 takes the second branch and starts off negative.
        pitchRate = pitchRate > 0.0 ? pitchRate + growth : pitchRate - growth;
        yawRate = yawRate > 0.0 ? yawRate + growth : yawRate - growth;
        // Roll is drawn towards 0.5 deg/s instead of swinging. The second test sees the result of
        // the first: with growth 0.2, a roll of 0.4 rises to 0.6 and drops back to 0.4, while 0.1
        // simply becomes 0.3.
        if (rollRate <= 0.5) rollRate += growth;
        if (rollRate > 0.5) rollRate -= growth;
        for (double* rate : {&pitchRate, &yawRate, &rollRate}) {
            *rate = std::clamp(*rate, -kFastestOscillationDegS, kFastestOscillationDegS);
        }
        // Sits behind the updateDynamics test, so a running alignment waits while that flag is
        // false.
        localVerticalUpdate();
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void nonZeroAttitudeRates(std::string_view phase, std::string_view difficulty) {
    try {
        if (!globals::isWord(phase, globals::FlightPhase::orbit)) return;
        // Drawn before the difficulty is read, so in orbit each call uses one number whatever the
        // difficulty.
        const double sign = firstOutcome(zenora::random().uniform()) ? 1.0 : -1.0;
        double k = 0.0;
        if (equalsIgnoreCase(difficulty, "average")) {
            k = 0.3125;
        } else if (equalsIgnoreCase(difficulty, "difficult")) {
            k = 0.625;
        } else {
            return;
        }
        // One sign serves all three axes: at full rest on "average" they all get 0.3125 or all get
        // -0.3125.
        if (yawRate == 0.0) yawRate = sign * k;
        if (rollRate == 0.0) rollRate = sign * k;
        if (pitchRate == 0.0) pitchRate = sign * k;
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void induceCapSepRates(std::string_view difficulty) {
    try {
        // Comes before the difficulty test, so an unknown word still uses one draw. "easy" uses
        // three in all, the other two levels four.
        const bool first = firstOutcome(zenora::random().uniform());
        double k = 0.0;
        bool touchRoll = true;
        // Roll turns with yaw on "difficult", against it on "average".
        bool rollWithYaw = true;
        if (equalsIgnoreCase(difficulty, "easy")) {
            k = 0.025;
            touchRoll = false;
        } else if (equalsIgnoreCase(difficulty, "average")) {
            k = 0.05;
            rollWithYaw = false;
        } else if (equalsIgnoreCase(difficulty, "difficult")) {
            k = 0.1;
        } else {
            return;
        }
        const double yawSign = first ? 1.0 : -1.0;
        // Added to the present rate, not put in its place. On "average" a draw of 0.4 gives 0.05 +
        // 0.05 * 0.4 = 0.07 deg/s.
        yawRate += yawSign * (k + k * zenora::random().uniform());
        if (touchRoll) {
            const double rollSign = rollWithYaw ? yawSign : -yawSign;
            rollRate += rollSign * (k + k * zenora::random().uniform());
        }
        pitchRate -= k + k * zenora::random().uniform();
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void induceCapSepRates() { induceCapSepRates(globals::difficulty); }

}  // namespace attitudeMethods
