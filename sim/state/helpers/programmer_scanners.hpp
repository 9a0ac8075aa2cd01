#pragma once

// The sequence programmer and the horizon scanners.

#include <cstdint>
#include <string>

namespace globals {

// The programmer is unavailable with its fuse off (communicationsPanel.programrFusePos 1), or
// programmerStatus or dcStatus "nogo"; available with the fuse not off and both words "go".
// While unavailable every programmer event of the table ("jettTower", "sepCapsule",
// "fiveMinRetroWarning", "retroSeq", "fireRetro", "periscopePosition", "jettRetro",
// "landingBagDeploy", "rescueDeploy") is disarmed ("nogo"); once available they are re-armed.
// Only status words change; times stay.
void programmerStatusUpdate();

// "nogo" while the programmer is unavailable, else "go".
std::string programmerStatusCheck();

// An orientation (w, x, y, z).
struct Quaternion {
    double w = 1.0, x = 0.0, y = 0.0, z = 0.0;
};

// The horizon reference angle, degrees: the first of the three angles of horizonRef
// (zno3DGlobals::quat2Euler), plus 360 when it is negative and the vehicle's own first angle
// is not.
double horizonRefAngle(const Quaternion& spacecraft, const Quaternion& horizonRef);

// The horizon scanners' pitch, degrees from -180 to 180: the pitch of the vehicle to the local
// horizon as the attitude module counts it (0 level, -34 the retrofire attitude, 90 upright on
// the pad), read from the orientation of the vehicle's 3D group and the local horizon
// reference. The yaw and roll between them can make one orientation read as pitch p with yaw y
// or as p + 180 with yaw y + 180 (and roll + 180); the reading is the one that goes with
// `yaw`, the attitude module's true yaw, so retrofire pairs a pitch and yaw that belong together.
double horizonPitch(const Quaternion& spacecraft, const Quaternion& horizonRef, double yaw);

// What the scanner model reads and writes of the attitude and trajectory modules; the loop
// hands the modules' values in and takes the written ones back. Degrees, deg/s.
struct ScannerModel {
    double yaw = 0.0, pitch = 0.0, roll = 0.0;  // true attitude, read
    double gyroYaw = 0.0, gyroPitch = 0.0, gyroRoll = 0.0;  // the gyros, stepped
    double gyroError = 0.0;  // correction or drift per call
    bool ignoreScanners = false;
    double horizonRefAngle = 0.0;  // written
    double scannerPitch = 0.0;  // written
    double orbitalPitchRate = 0.0;  // written
    double orbitalPitchRateConstant = 0.0;  // read
};

// One call of the horizon scanners (once per loop sub-step after capsule separation): the
// horizon reference angle (horizonRefAngle) and the scanner pitch (horizonPitch with the
// model's true yaw) are written.
// spacecraft: the orientation of the vehicle's 3D group; horizonRef: the local horizon
// reference; gyroSwitchPos: attitudePanel.ascsGyroSwPos (2 caged).
//
// Seeing the horizon (scanners not ignored, |roll| < 50 and |pitch| < 50) the orbital pitch
// rate follows the orbital constant and each gyro steps by gyroError toward the true angle,
// by the shorter way round (the signed difference wrapped to -180..180), and is wrapped
// (yaw to 0..360, pitch and roll to -180..180). Not seeing it, the orbital pitch rate drops to
// 0 when it was the constant, and uncaged gyros drift away from the true angles.
void scannerUpdate(ScannerModel& model, const Quaternion& spacecraft, const Quaternion& horizonRef,
                   std::int32_t gyroSwitchPos);

}  // namespace globals
