#pragma once

// The rotational state of the vehicle: true attitude and body rates, the attitude the gyros
// show, the accelerations of the jets firing now, the flags of both reaction-control systems,
// the attitude disturbances and the local-vertical alignment of the 3D views.
//
// Angles in degrees (yaw 0..360, 180 on the pad; pitch and roll -180..180), rates in deg/s,
// jet accelerations in deg/s per second. Everything here is read and written directly by the
// instruments, telemetry, recorder, reports, 3D model and the mission file.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/flight/attitude/quaternion.hpp"
#include "sim/state/helpers/loop_sound.hpp"

namespace attitudeMethods {

// ---- true attitude and rates --------------------------------------------------------------
inline double pitch = 0.0;
inline double yaw = 180.0;
inline double roll = 0.0;
inline double pitchRate = 0.0;
inline double yawRate = 0.0;
inline double rollRate = 0.0;

// ---- gyros --------------------------------------------------------------------------------
// What System A holds, the attitude instruments show and the retro-attitude check tests.
inline double gyroPitch = 0.0;
inline double gyroYaw = 0.0;
inline double gyroRoll = 0.0;
// That gyro has tumbled and no longer follows the attitude; cleared only by caging or reset.
inline bool gyroPitchStop = false;
inline bool gyroYawStop = false;
inline bool gyroRollStop = false;
// Drift step of the horizon-scanner update: 0.001, 0.005, 0.01 by difficulty.
inline double gyroError = 0.0;
inline bool ignoreScanners = false;
inline double scannerPitch = 0.0;
// Degrees the local horizon has turned about the orbit's normal under a capsule that did not
// follow it (while the scanners lost the horizon the capsule held its attitude in space): what
// the scanners read beyond the attitude's own pitch. The alignment after the turnaround takes it
// into the pitch and clears it.
inline double scannerHorizonLag = 0.0;
// Local-horizon reference orientation (set by the orbit step) and its pitch-axis angle, deg.
inline Quaternion horizonRef{};
inline double horizonRefAngle = 0.0;

// ---- System A attitude hold ---------------------------------------------------------------
// Per-axis slew flag: set while an axis is brought back from far off with the high jets.
inline bool pitchOrientationMode = false;
inline bool yawOrientationMode = false;
inline bool rollOrientationMode = false;
// Retrofire under way: the retro hold uses its high-torque variant.
inline bool hiTorqueMode = false;

// ---- jets ---------------------------------------------------------------------------------
// Acceleration of the jet last commanded "on" on the axis, 0 when the axis's jets are
// stopped. The jet routines change the rates themselves; the integration does not read these.
inline double pitchThrust = 0.0;
inline double yawThrust = 0.0;
inline double rollThrust = 0.0;
// Latch: that tank has been found empty and the empty shut-off has run.
inline bool sysAEmpty = false;
inline bool sysBEmpty = false;

enum class Axis : std::uint8_t { Pitch = 0, Yaw = 1, Roll = 2 };

// System A's twelve jets, in the order of their sound table.
enum class SysAJet : std::uint8_t {
    pitchUpL, pitchDownL, rollRightL, rollLeftL, yawRightL, yawLeftL,
    pitchUpH, pitchDownH, rollRightH, rollLeftH, yawRightH, yawLeftH
};
// System B's six jets, in the order of their sound table.
enum class SysBJet : std::uint8_t { pitchUp, pitchDown, rollRight, rollLeft, yawRight, yawLeft };

inline constexpr int sysAJetCount = 12;
inline constexpr int sysBJetCount = 6;

struct SysAJetInfo {
    std::string_view name;  // also the key of its sound
    Axis axis;
    bool high;              // high-thrust jet: 6 deg/s^2 and 0.1 fuel/s; low: 0.25 and 0.01
    int direction;          // +1 raises the axis rate, -1 lowers it
    int flameSlot;          // part slot of its flame in the spacecraft model
};
struct SysBJetInfo {
    std::string_view name;
    Axis axis;
    int direction;
    int flameSlot;
};

inline constexpr std::array<SysAJetInfo, sysAJetCount> sysAJets{{
    {"pitchUpL", Axis::Pitch, false, 1, 30},   {"pitchDownL", Axis::Pitch, false, -1, 31},
    {"rollRightL", Axis::Roll, false, 1, 26},  {"rollLeftL", Axis::Roll, false, -1, 27},
    {"yawRightL", Axis::Yaw, false, -1, 28},   {"yawLeftL", Axis::Yaw, false, 1, 29},
    {"pitchUpH", Axis::Pitch, true, 1, 24},    {"pitchDownH", Axis::Pitch, true, -1, 25},
    {"rollRightH", Axis::Roll, true, 1, 20},   {"rollLeftH", Axis::Roll, true, -1, 21},
    {"yawRightH", Axis::Yaw, true, -1, 22},    {"yawLeftH", Axis::Yaw, true, 1, 23},
}};
inline constexpr std::array<SysBJetInfo, sysBJetCount> sysBJets{{
    {"pitchUp", Axis::Pitch, 1, 45},   {"pitchDown", Axis::Pitch, -1, 46},
    {"rollRight", Axis::Roll, 1, 41},  {"rollLeft", Axis::Roll, -1, 42},
    {"yawRight", Axis::Yaw, -1, 43},   {"yawLeft", Axis::Yaw, 1, 44},
}};

// Whether each jet fires now. A jet fires from its "on" command until an "off" for its size
// and axis (System A), its axis (System B) or the complete shut-off. The 3D spacecraft model
// shows a jet's flame exactly while its flag is set; the flag is the flame's logical state.
inline std::array<bool, sysAJetCount> sysAJetFiring{};
inline std::array<bool, sysBJetCount> sysBJetFiring{};

// One looping sound per jet, each its own copy of "thrustHiLoopSnd" ("thrustHiLoopSnd@pitchUpH"),
// so every jet loops and sets its volume on its own.
using ThrustSound = LoopSoundClass;
std::array<ThrustSound, sysAJetCount> newThrustSoundsSysA();
std::array<ThrustSound, sysBJetCount> newThrustSoundsSysB();
inline std::array<ThrustSound, sysAJetCount> ThrustSoundsSysA = newThrustSoundsSysA();
inline std::array<ThrustSound, sysBJetCount> ThrustSoundsSysB = newThrustSoundsSysB();
// Volume last given to the shared start sound "thrustStartSnd" (0..100).
inline int thrustStartSndVolume = 100;
// Kept only for the mission file ("loopedSounds"); nothing else reads or sets them.
inline bool thrustLoLoopSndRestore = false;
inline bool thrustHiLoopSndRestore = false;

// ---- disturbances -------------------------------------------------------------------------
// Growth of the pitch and yaw rate oscillation, deg/s added per sub-step.
inline double reentryAmplitude = 0.0;
// The per-sub-step oscillation is active.
inline bool updateDynamics = false;
// Bounces left after a touchdown on land.
inline double landingBounce = 0.0;

// ---- local-vertical alignment -------------------------------------------------------------
// "off" (or "Off" after initialisation): idle; "start": running; "done": finished.
inline std::string localVerticalEvent = "Off";
inline double localVerticalIncrement = 0.0;
inline double localVerticalPosition = 0.0;
// Captured and target orientations; empty until the first alignment captures them.
inline std::optional<Quaternion> localVerticalStart;
inline std::optional<Quaternion> localVerticalWindowStart;
inline std::optional<Quaternion> localVerticalPeriscopeStart;
inline std::optional<Quaternion> localVerticalFinal;
inline std::optional<Quaternion> localVerticalWindowFinal;
inline std::optional<Quaternion> localVerticalPeriscopeFinal;

// How the alignment reaches an orientation it turns: the spacecraft model's, or a view
// camera's. Installed by the 3D model and the two panels when they build their objects; an
// empty link counts as a missing object.
struct OrientationLink {
    std::function<Quaternion()> read;
    std::function<void(const Quaternion&)> write;
};
inline OrientationLink spacecraftOrientation;
inline OrientationLink capsuleWindowCameraOrientation;
inline OrientationLink periscopeCameraOrientation;

// ---- failures -----------------------------------------------------------------------------
// The attitude routines that run every step catch what fails inside them, skip the rest of
// that call and go on. The kind is recorded here; the application shell shows each kind's
// message once, outside the step.
enum class FailureKind : std::uint8_t { StackOverflow = 0, OutOfBounds = 1, Other = 2 };
// "Stack Overflow", "Out of Bounds", "Other Problem".
std::string_view failureMessage(FailureKind kind);

struct FailureLog {
    std::array<int, 3> count{};   // failures caught, by kind, since program start
    std::array<bool, 3> shown{};  // that kind's message has been handed to the shell
    std::string lastText;         // what the last failure said, for the trace log
};
inline FailureLog failures;

// Records a caught exception by kind. Called from the catching routines only.
void recordFailure(std::exception_ptr failure) noexcept;
// Messages of the kinds caught but not yet shown, each kind at most once in the program's
// life; marks them shown. The shell calls this after the tick and shows each one.
std::vector<std::string> takeFailureMessages();

// ---- axis helpers -------------------------------------------------------------------------
inline double& rateOf(Axis axis) {
    return axis == Axis::Pitch ? pitchRate : axis == Axis::Yaw ? yawRate : rollRate;
}
inline double& thrustOf(Axis axis) {
    return axis == Axis::Pitch ? pitchThrust : axis == Axis::Yaw ? yawThrust : rollThrust;
}
inline double& gyroOf(Axis axis) {
    return axis == Axis::Pitch ? gyroPitch : axis == Axis::Yaw ? gyroYaw : gyroRoll;
}
inline bool& slewFlagOf(Axis axis) {
    return axis == Axis::Pitch ? pitchOrientationMode
                               : axis == Axis::Yaw ? yawOrientationMode : rollOrientationMode;
}
// "p", "y" or "r" (any case); nullopt for any other word.
std::optional<Axis> axisFromWord(std::string_view word);

// ---- hand controller ----------------------------------------------------------------------
// The three hand-controller positions (nominally -1..1, 0 the centre; the joystick does not
// clamp them) and the dead zone, as the input subsystem last wrote them. Both control laws
// take them as an argument.
struct HandController {
    double pitchPos = 0.0;
    double rollPos = 0.0;
    double yawPos = 0.0;
    double deviceNull = 0.01;
};

// ---- initialisation -----------------------------------------------------------------------
// The attitude part of the shell's initVariables (start-up and every reset, first): slew
// flags, hiTorqueMode, gyro angles, gyroError, stop flags, ignoreScanners, sysAEmpty,
// sysBEmpty, scannerPitch. (The two mode words are the shared module's.)
void initVariables();
// The attitude part of the shell's initState (after initVariables): pitch 0, yaw 180, roll 0,
// rates and jet accelerations 0, a new horizonRef, horizonRefAngle 0, localVerticalEvent
// "Off" with no orientations captured, no jet firing, then InitThrustSounds().
void initState();

}  // namespace attitudeMethods
