/*
 * Resets the shared attitude variables and keeps the log of failures caught in the attitude
 * routines. A catching routine calls recordFailure, which only counts and stores text;
 * takeFailureMessages later turns the counts into messages outside the step. On a reset
 * initVariables runs before initState, and the two clear different variables, so both are needed.
 */
#include "sim/flight/attitude/attitude_state.hpp"

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"

namespace attitudeMethods {

// Other leaves the switch and shares the final return with any value outside the enum.
std::string_view failureMessage(FailureKind kind) {
    switch (kind) {
        case FailureKind::StackOverflow: return "Stack Overflow";
        case FailureKind::OutOfBounds: return "Out of Bounds";
        case FailureKind::Other: break;
    }
    return "Other Problem";
}

void recordFailure(std::exception_ptr failure) noexcept {
    FailureKind kind = FailureKind::Other;
    switch (zenora::classifyFailure(failure)) {
        case zenora::FailureKind::StackOverflow: kind = FailureKind::StackOverflow; break;
        case zenora::FailureKind::OutOfBounds: kind = FailureKind::OutOfBounds; break;
        default: break;
    }
    // Counted before the text is copied, so a failed copy cannot lose the count. The enum value is
    // the array index.
    ++failures.count[static_cast<int>(kind)];
    try {
        failures.lastText = zenora::failureText(failure);
    } catch (...) {
        // Out of memory while copying the text: the count is what matters.
    }
}

std::vector<std::string> takeFailureMessages() {
    std::vector<std::string> messages;
    // The bound matches the three FailureKind values. Five out-of-bounds failures give one "Out of
    // Bounds"; later calls skip that kind because shown stays set.
    for (int k = 0; k < 3; ++k) {
        if (failures.count[k] > 0 && !failures.shown[k]) {
            failures.shown[k] = true;
            messages.emplace_back(failureMessage(static_cast<FailureKind>(k)));
        }
    }
    return messages;
}

// Compares the whole word, so "P" gives Pitch but "pitch" gives nullopt.
std::optional<Axis> axisFromWord(std::string_view word) {
    if (zenora::equalsIgnoreCase(word, "p")) return Axis::Pitch;
    if (zenora::equalsIgnoreCase(word, "y")) return Axis::Yaw;
    if (zenora::equalsIgnoreCase(word, "r")) return Axis::Roll;
    return std::nullopt;
}

void initVariables() {
    pitchOrientationMode = false;
    yawOrientationMode = false;
    rollOrientationMode = false;
    hiTorqueMode = false;
    gyroPitch = 0.0;
    // Differs from the yaw of 180 set by initState until attitudeUpdate, with the gyros uncaged,
    // copies the true yaw.
    gyroYaw = 0.0;
    gyroRoll = 0.0;
    gyroError = 0.0;
    gyroPitchStop = false;
    gyroYawStop = false;
    gyroRollStop = false;
    ignoreScanners = false;
    sysAEmpty = false;
    sysBEmpty = false;
    scannerPitch = 0.0;
    scannerHorizonLag = 0.0;
}

void initState() {
    pitch = 0.0;
    yaw = 180.0;
    roll = 0.0;
    pitchRate = 0.0;
    yawRate = 0.0;
    rollRate = 0.0;
    pitchThrust = 0.0;
    yawThrust = 0.0;
    rollThrust = 0.0;
    horizonRef = Quaternion{};
    horizonRefAngle = 0.0;
    localVerticalEvent = "Off";
    // Nothing captured: a flight before its first alignment holds no orientations to turn
    // between, as at program start.
    for (auto* captured : {&localVerticalStart, &localVerticalWindowStart, &localVerticalPeriscopeStart,
                           &localVerticalFinal, &localVerticalWindowFinal, &localVerticalPeriscopeFinal}) {
        captured->reset();
    }
    sysAJetFiring.fill(false);
    sysBJetFiring.fill(false);
    InitThrustSounds();
}

}  // namespace attitudeMethods
