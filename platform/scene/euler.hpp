#pragma once

#include "platform/scene/math.hpp"

// Conversions between the program's three angles in degrees and the scene's quaternions.
// The angles turn about X, then Y, then Z in fixed axes: q = qZ(third) * qY(second) * qX(first).
// The degree factors are the program's own decimal ones (0.0174533 and 57.29577951), so a round
// trip scales the angles by 1.0000004285.
namespace zno3DGlobals {

inline constexpr double kDegreesToRadians = 0.0174533;
inline constexpr double kRadiansToDegrees = 57.29577951;

scene::Quaternion euler2Quat(double first, double second, double third);
void quat2Euler(const scene::Quaternion& q, double& first, double& second, double& third);
// The first of the three, as quat2Euler gives it, without the other two.
double firstEulerAngle(const scene::Quaternion& q);

}  // namespace zno3DGlobals
