#pragma once

// Needle gauges: the one rule per instrument that turns a value into a needle, used alike by
// the dial face painted in a panel's backdrop and by the needle drawn over it, so a needle
// always reads its own dial.
//
// The convention every needle gauge follows: a value gives an angle in radians with the
// literal constants 3.14 and 1.57 (the dial faces were laid out with them, not with pi), the
// angle gives the end points around a pivot in the gauge canvas's own pixels (x right, y
// down), and each coordinate becomes a whole pixel by wholePixel(), truncation toward zero,
// the one conversion of every needle and lamp caption. A gauge repaints when its whole-pixel
// end points change, not when its value does.
//
// A panel adds its gauges here as a pivot, a radius pair and an angle rule: a LinearDial for a
// straight scale, an explicit function for a scale with jumps (an interpolation table would
// smooth the jumps away).

#include <cstdint>

namespace zenora::panels {

inline constexpr double kDialPi = 3.14;
inline constexpr double kDialHalfPi = 1.57;

// The one conversion of a computed coordinate to a whole pixel: truncation toward zero
// (clamped to int32, NaN gives 0).
std::int32_t wholePixel(double coordinate) noexcept;

struct DialPoint {
    double x = 0;
    double y = 0;
};

struct NeedleLine {
    DialPoint from;
    DialPoint to;
};

struct PixelLine {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PixelLine&) const = default;
};

PixelLine toPixels(const NeedleLine& line) noexcept;

// Which trigonometric function gives x: (cos, sin) turns clockwise on screen from the right,
// (sin, cos) counter-clockwise from straight down.
enum class DialFrame { cosSin, sinCos };

// The point at `radius` from `pivot` for the angle `theta`.
DialPoint dialPoint(DialPoint pivot, double theta, double radius, DialFrame frame) noexcept;

// A straight scale: theta = (scale * value + bias) * 3.14 / span - 1.57.
struct LinearDial {
    double scale = 1;
    double bias = 0;
    double span = 200;
    double angle(double value) const noexcept { return (scale * value + bias) * kDialPi / span - kDialHalfPi; }
};

// A needle from radius `inner` to radius `outer` around `pivot` (inner 0: from the pivot).
struct NeedleGeometry {
    DialPoint pivot;
    double inner = 0;
    double outer = 0;
    DialFrame frame = DialFrame::cosSin;

    NeedleLine at(double theta) const noexcept {
        return {dialPoint(pivot, theta, inner, frame), dialPoint(pivot, theta, outer, frame)};
    }
};

// ---- Sequence panel 1 ------------------------------------------------------------------
// Canvas pixels of each gauge; the dial faces in the panel backdrop use the same rules.
namespace seq1Dials {

// Longitudinal accelerometer, g: 0.2 radian per g clockwise, 8 g straight up.
inline constexpr LinearDial acceleration{1, -8, 15.7};
inline constexpr NeedleGeometry accelerometer{{53, 53}, 0, 45, DialFrame::cosSin};
NeedleLine accelerometerNeedle(double g) noexcept;

// Rate of descent, whole feet per second: counter-clockwise through the lower half of the
// dial in three segments (1-40, 41-60, 61-139), held at the left end for 0 and less and at
// the right end from 140 on. `descentRateAngle` is the rule inside the segments.
inline constexpr NeedleGeometry descentRate{{53, 52}, 0, 45, DialFrame::sinCos};
double descentRateAngle(double feetPerSecond) noexcept;
NeedleLine descentRateNeedle(std::int32_t feetPerSecond) noexcept;

// The two fuel quantity needles, in percent of the tank: 0 % at 45 degrees below the
// horizontal, 100 % at 45 degrees above; mirror images of each other. Without DC power both
// rest at 0 %.
inline constexpr LinearDial autoFuel{1, 150, 200};
inline constexpr LinearDial manFuel{1, 250, 200};
inline constexpr NeedleGeometry autoFuelGeometry{{10, 52}, 19, 33, DialFrame::sinCos};
inline constexpr NeedleGeometry manFuelGeometry{{40, 52}, 19, 33, DialFrame::cosSin};
inline constexpr double autoFuelPercentPerKg = 7;
inline constexpr double manFuelPercentPerKg = 9.5;
NeedleLine autoFuelNeedle(double quantityKg, bool dcPowerGo) noexcept;
NeedleLine manFuelNeedle(double quantityKg, bool dcPowerGo) noexcept;

}  // namespace seq1Dials

// ---- Environmental panel ---------------------------------------------------------------
// The five round dials turn clockwise around (54, 54) of their 106 x 106 canvas with a needle
// 40 long; the two oxygen needles are short strokes from radius 17 to 32, a mirrored pair.
// Nothing limits a value: a needle beyond either end of its scale turns on past it.
namespace envDials {

inline constexpr NeedleGeometry round{{54, 54}, 0, 40, DialFrame::cosSin};
// psi: 12 straight up, about 15 degrees per psi.
inline constexpr LinearDial cabinPress{10, -120, 120};
// deg F: 150 straight up, a full turn is 410 deg F.
inline constexpr LinearDial cabinTemp{1, -150, 205};
// percent: 76 straight up.
inline constexpr LinearDial humidity{1, -76, 50};
// percent of the full 17.7 (5.65 per unit): 0 straight down, 80 straight up.
inline constexpr double coolantPercentPerUnit = 5.65;
inline constexpr LinearDial coolantPercent{1, -80, 80};
// deg F: 80 straight up, 0 straight down.
inline constexpr LinearDial suitTemp{1, -80, 80};

// Oxygen quantity (a full bottle 1.8): empty 45 degrees below the horizontal, full 45 above.
inline constexpr double o2PercentPerUnit = 55.55;
inline constexpr LinearDial o2Pri{1, 150, 200};
inline constexpr LinearDial o2Sec{1, 250, 200};
inline constexpr NeedleGeometry o2PriGeometry{{10, 52}, 17, 32, DialFrame::sinCos};
inline constexpr NeedleGeometry o2SecGeometry{{40, 52}, 17, 32, DialFrame::cosSin};

NeedleLine cabinPressNeedle(double psi) noexcept;
NeedleLine cabinTempNeedle(double degF) noexcept;
NeedleLine humidityNeedle(double percent) noexcept;
// These four read the DC power: without it they rest where an empty tank or 0 deg F puts them.
NeedleLine coolantNeedle(double quantity, bool dcPowerGo) noexcept;
NeedleLine suitTempNeedle(double degF, bool dcPowerGo) noexcept;
NeedleLine o2PriNeedle(double quantity, bool dcPowerGo) noexcept;
NeedleLine o2SecNeedle(double quantity, bool dcPowerGo) noexcept;

}  // namespace envDials

// ---- Electrical panel -------------------------------------------------------------------
// The three meters share one needle: a stroke from radius 20 to 50 around (53, 65) of their
// 106 x 106 canvas, turning clockwise as the reading rises; each scale is (reading - offset)
// * 3.14 / span - 1.57, so the reading equal to the offset stands straight up. Nothing limits
// a reading: beyond the printed dial the needle turns on as far as the rule gives.
namespace elecDials {

inline constexpr NeedleGeometry meter{{53, 65}, 20, 50, DialFrame::cosSin};
// Volts: 15 straight up, 52 per half turn (41 horizontal to the right).
inline constexpr LinearDial dcVolts{1, -15, 52};
// Volts: 75 straight up, 258 per half turn (204 to the right).
inline constexpr LinearDial acVolts{1, -75, 258};
// Amperes: 25 straight up, 88 per half turn (69 to the right).
inline constexpr LinearDial amps{1, -25, 88};

NeedleLine dcVoltsNeedle(double volts) noexcept;
NeedleLine acVoltsNeedle(double volts) noexcept;
// The ammeter reads the current only with its switch at ON (2); at BYPASS and OFF it reads 0.
NeedleLine ammeterNeedle(double amps, std::int32_t ammeterSwPos) noexcept;

}  // namespace elecDials

// ---- Attitude instruments ----------------------------------------------------------------
// The roll, pitch and yaw dials turn clockwise from straight up, one degree of attitude per
// degree of dial; the pitch dial is offset so that pitch 0 stands 45 degrees left of straight
// up. The rate indicator moves three bars: a horizontal pitch bar and vertical roll (upper
// half) and yaw (lower half) needles, 2.666 pixels per degree per second times the scale.
namespace attitudeDials {

inline constexpr LinearDial dial{1, 0, 180};
inline constexpr double pitchOffsetDeg = -45;
inline constexpr NeedleGeometry roll{{53, 53}, 0, 40, DialFrame::cosSin};
inline constexpr NeedleGeometry pitch{{53, 53}, 0, 40, DialFrame::cosSin};
inline constexpr NeedleGeometry yaw{{45, 45}, 0, 30, DialFrame::cosSin};
// Without DC power every dial reads zero (the pitch needle at its pitch-0 place).
NeedleLine rollNeedle(double gyroRollDeg, bool dcPowerGo) noexcept;
NeedleLine pitchNeedle(double gyroPitchDeg, bool dcPowerGo) noexcept;
NeedleLine yawNeedle(double gyroYawDeg, bool dcPowerGo) noexcept;

inline constexpr double ratePixelsPerDegS = 2.666;
inline constexpr double normalRateScale = 2.5;   // the orbital scale
inline constexpr double reentryRateScale = 1.0;  // 15 degrees per second across
// The three bars in the 90 x 90 indicator's pixels, each limited to its travel (the pitch bar
// 5..84, the needles 0..87); at rest without DC power.
NeedleLine ratePitchBar(double pitchRateDegS, double scale, bool dcPowerGo) noexcept;
NeedleLine rateYawNeedle(double yawRateDegS, double scale, bool dcPowerGo) noexcept;
NeedleLine rateRollNeedle(double rollRateDegS, double scale, bool dcPowerGo) noexcept;

}  // namespace attitudeDials

}  // namespace zenora::panels
