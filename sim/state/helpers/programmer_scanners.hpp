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
    // This step: the local horizon's turn (the orbit's angle gained) and the capsule's turn
    // following it (the orbital pitch rate the 3D step used), degrees; read.
    double horizonTurn = 0.0, followTurn = 0.0;
    double horizonLag = 0.0;  // attitudeMethods::scannerHorizonLag, stepped
};

// One call of the horizon scanners (once per loop sub-step after capsule separation): the
// horizon reference angle (horizonRefAngle) is written; the horizon lag gains what the capsule
// followed less what the horizon turned, and the scanner pitch is the true pitch the gyros
// follow plus that lag, both wrapped to -180..180. So the scanners read the attitude the gyros
// and the attitude instruments show, whatever yaw and roll the flight went through (a roll
// forced during the booster's pitch programme included), and beyond it only the horizon's own
// turn under a capsule that stopped following it.
// spacecraft: the orientation of the vehicle's 3D group; horizonRef: the local horizon
// reference; gyroSwitchPos: attitudePanel.ascsGyroSwPos (2 caged).
//
// Seeing the horizon (scanners not ignored, |roll| < 50 and |pitch| < 50) the orbital pitch
// rate follows the orbital constant and each gyro steps by gyroError toward the true angle,
// by the shorter way round (the signed difference wrapped to -180..180), and is wrapped
// (yaw to 0..360, pitch and roll to -180..180). Not seeing it, the orbital pitch rate drops to
// 0 when it was the constant, and uncaged gyros drift away from the true angles, wrapped alike.
void scannerUpdate(ScannerModel& model, const Quaternion& spacecraft, const Quaternion& horizonRef,
                   std::int32_t gyroSwitchPos);

}  // namespace globals
