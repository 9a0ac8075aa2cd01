/*
 * Turns the spacecraft model and two view cameras from captured orientations to fixed targets.
 * start reads the three orientations through their links, sets the targets and puts the position
 * at 0; each localVerticalUpdate writes the poses for that position and then advances it.
 * localVerticalEvent carries the sequence "off", "start", "done", and an alignment begins only
 * from "off". Failures are recorded instead of being passed to the caller.
 */
#include "sim/flight/attitude/local_vertical.hpp"

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/attitude/attitude_state.hpp"

namespace attitudeMethods {

namespace {

// Tests the link first, so an unset one gives a message naming the object; the public functions
// catch and record it.
Quaternion readOrientation(const OrientationLink& link, const char* what) {
    if (!link.read) throw zenora::NilObjectException(std::string("No ") + what + " to align");
    return link.read();
}

void writeOrientation(const OrientationLink& link, const Quaternion& q, const char* what) {
    if (!link.write) throw zenora::NilObjectException(std::string("No ") + what + " to align");
    link.write(q);
}

// The targets are those of the original presentation: a half turn about Y (3.141594 rad, not
// exactly pi) for the model, -1.570797 rad about X for the window camera.
void start(const Quaternion& modelTurn, double increment) {
    if (!zenora::equalsIgnoreCase(localVerticalEvent, "off")) return;
    localVerticalEvent = "start";
    localVerticalIncrement = increment;
    localVerticalStart = readOrientation(spacecraftOrientation, "spacecraft model");
    localVerticalWindowStart = readOrientation(capsuleWindowCameraOrientation, "capsule window camera");
    localVerticalPeriscopeStart = readOrientation(periscopeCameraOrientation, "periscope camera");
    // The one-argument localVerticalInit passes the identity, which leaves just the half turn.
    localVerticalFinal = product(modelTurn, Quaternion::rotation(3.141594, 0.0, 1.0, 0.0));
    localVerticalWindowFinal = Quaternion::rotation(-1.570797, 1.0, 0.0, 0.0);
    // An angle of 0 makes this the identity whatever the axis, so the periscope camera ends
    // unrotated.
    localVerticalPeriscopeFinal = Quaternion::rotation(0.0, 1.0, 0.0, 0.0);
    localVerticalPosition = 0.0;
}

}  // namespace

void localVerticalInit(double increment) {
    try {
        start(Quaternion{}, increment);
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void localVerticalInit(double angleRad, double increment) {
    try {
        start(Quaternion::rotation(angleRad, 1.0, 0.0, 0.0), increment);
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

void localVerticalUpdate() {
    try {
        if (!zenora::equalsIgnoreCase(localVerticalEvent, "start")) return;
        // Strictly above 1, so a position of exactly 1 is still written. With an increment of 0.25
        // the calls write 0, 0.25, 0.5, 0.75 and 1, and the sixth sets "done".
        if (localVerticalPosition > 1.0) {
            localVerticalEvent = "done";
            return;
        }
        if (!localVerticalStart || !localVerticalWindowStart || !localVerticalPeriscopeStart ||
            !localVerticalFinal || !localVerticalWindowFinal || !localVerticalPeriscopeFinal) {
            // A mission restored mid-alignment: the file carries no orientations and none
            // were captured since start-up, so there is nothing to turn between.
            localVerticalEvent = "done";
            return;
        }
        // Each pose is worked out from the captured start, not from the last pose written, so
        // rounding does not build up from step to step.
        const double p = localVerticalPosition;
        writeOrientation(spacecraftOrientation, slerp(*localVerticalStart, *localVerticalFinal, p),
                         "spacecraft model");
        writeOrientation(capsuleWindowCameraOrientation,
                         slerp(*localVerticalWindowStart, *localVerticalWindowFinal, p), "capsule window camera");
        writeOrientation(periscopeCameraOrientation,
                         slerp(*localVerticalPeriscopeStart, *localVerticalPeriscopeFinal, p), "periscope camera");
        // Advanced last, so the first step writes the captured start itself. If a write throws,
        // the position stays put and the next call repeats the step.
        localVerticalPosition = p + localVerticalIncrement;
    } catch (...) {
        recordFailure(std::current_exception());
    }
}

}  // namespace attitudeMethods
