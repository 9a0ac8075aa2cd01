/*
 * Turns instrument readings into needle and bar end points. A turning needle takes one path: the
 * reading, or zero when its power or switch condition fails, becomes an angle through a
 * LinearDial, and a NeedleGeometry makes two points of it with dialPoint(). The descent rate has
 * its own stepped rule, and the rate bars slide instead of turning. No state is kept, so equal
 * arguments give equal lines.
 */
#include "sim/panels/needles.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"

namespace zenora::panels {

std::int32_t wholePixel(double coordinate) noexcept { return zenora::toInt32(coordinate); }

PixelLine toPixels(const NeedleLine& line) noexcept {
    return {wholePixel(line.from.x), wholePixel(line.from.y), wholePixel(line.to.x), wholePixel(line.to.y)};
}

// Both frames add to y, which grows downward. At theta -1.57 cosSin points straight up and sinCos
// left; at 0 they point right and straight down.
DialPoint dialPoint(DialPoint pivot, double theta, double radius, DialFrame frame) noexcept {
    const double c = std::cos(theta), s = std::sin(theta);
    if (frame == DialFrame::cosSin) return {pivot.x + radius * c, pivot.y + radius * s};
    return {pivot.x + radius * s, pivot.y + radius * c};
}

namespace seq1Dials {

NeedleLine accelerometerNeedle(double g) noexcept { return accelerometer.at(acceleration.angle(g)); }

// The segments do not join smoothly: 40 gives 82 * 3.14 / 160 - 1.57 = 0.039, just right of
// straight down, while 41 gives 80 and so exactly 0, a small step back.
double descentRateAngle(double f) noexcept {
    if (f <= 40) return (2 * f + 2) * kDialPi / 160 - kDialHalfPi;
    if (f <= 60) return (2 * f - 2) * kDialPi / 160 - kDialHalfPi;
    return (f + 210) * kDialPi / 360 - kDialHalfPi;
}

NeedleLine descentRateNeedle(std::int32_t f) noexcept {
    const DialPoint pivot = descentRate.pivot;
    // Set outright because the rule stops short of the horizontal: at 140 it would give 350 * 3.14
    // / 360 - 1.57 = 1.48, not 1.57.
    if (f >= 140) return {pivot, {pivot.x + descentRate.outer, pivot.y}};
    if (f <= 0) return {pivot, {pivot.x - descentRate.outer, pivot.y}};
    return descentRate.at(descentRateAngle(f));
}

NeedleLine autoFuelNeedle(double quantityKg, bool dcPowerGo) noexcept {
    return autoFuelGeometry.at(autoFuel.angle(dcPowerGo ? autoFuelPercentPerKg * quantityKg : 0.0));
}

NeedleLine manFuelNeedle(double quantityKg, bool dcPowerGo) noexcept {
    return manFuelGeometry.at(manFuel.angle(dcPowerGo ? manFuelPercentPerKg * quantityKg : 0.0));
}

}  // namespace seq1Dials

namespace envDials {

NeedleLine cabinPressNeedle(double psi) noexcept { return round.at(cabinPress.angle(psi)); }
NeedleLine cabinTempNeedle(double degF) noexcept { return round.at(cabinTemp.angle(degF)); }
NeedleLine humidityNeedle(double percent) noexcept { return round.at(humidity.angle(percent)); }

NeedleLine coolantNeedle(double quantity, bool dcPowerGo) noexcept {
    return round.at(coolantPercent.angle(dcPowerGo ? coolantPercentPerUnit * quantity : 0.0));
}

NeedleLine suitTempNeedle(double degF, bool dcPowerGo) noexcept {
    return round.at(suitTemp.angle(dcPowerGo ? degF : 0.0));
}

NeedleLine o2PriNeedle(double quantity, bool dcPowerGo) noexcept {
    return o2PriGeometry.at(o2Pri.angle(dcPowerGo ? o2PercentPerUnit * quantity : 0.0));
}

NeedleLine o2SecNeedle(double quantity, bool dcPowerGo) noexcept {
    return o2SecGeometry.at(o2Sec.angle(dcPowerGo ? o2PercentPerUnit * quantity : 0.0));
}

}  // namespace envDials

namespace elecDials {

NeedleLine dcVoltsNeedle(double volts) noexcept { return meter.at(dcVolts.angle(volts)); }
NeedleLine acVoltsNeedle(double volts) noexcept { return meter.at(acVolts.angle(volts)); }
// Zero current does not point straight up: -25 * 3.14 / 88 - 1.57 = -2.46, which is up and to the
// left.
NeedleLine ammeterNeedle(double current, std::int32_t ammeterSwPos) noexcept {
    return meter.at(amps.angle(ammeterSwPos == 2 ? current : 0.0));
}

}  // namespace elecDials

namespace attitudeDials {

NeedleLine rollNeedle(double gyroRollDeg, bool dcPowerGo) noexcept {
    return roll.at(dial.angle(dcPowerGo ? gyroRollDeg : 0.0));
}

NeedleLine pitchNeedle(double gyroPitchDeg, bool dcPowerGo) noexcept {
    // The offset is added outside the power test, so the unpowered needle keeps its pitch-0 place.
    return pitch.at(dial.angle((dcPowerGo ? gyroPitchDeg : 0.0) + pitchOffsetDeg));
}

NeedleLine yawNeedle(double gyroYawDeg, bool dcPowerGo) noexcept {
    return yaw.at(dial.angle(dcPowerGo ? gyroYawDeg : 0.0));
}

namespace {
// A bar's place: whole pixels first, then the travel limits.
double barAt(double rest, double rateDegS, double signedScale, bool dcPowerGo, int low, int high) noexcept {
    // With rest 45, rate 4 and signed scale -2.5 the sum is 45 - 26.66 = 18.34, so the bar stands
    // at 18.
    std::int32_t at = dcPowerGo ? wholePixel(rateDegS * signedScale * ratePixelsPerDegS + rest) : wholePixel(rest);
    if (at > high) at = high;
    if (at < low) at = low;
    return at;
}
}  // namespace

NeedleLine ratePitchBar(double pitchRateDegS, double scale, bool dcPowerGo) noexcept {
    // The scale is negated because y grows downward: a positive pitch rate lifts the bar.
    const double y = barAt(45, pitchRateDegS, -scale, dcPowerGo, 5, 84);
    return {{2, y}, {90, y}};
}

NeedleLine rateYawNeedle(double yawRateDegS, double scale, bool dcPowerGo) noexcept {
    const double x = barAt(46, yawRateDegS, scale, dcPowerGo, 0, 87);
    return {{x, 52}, {x, 85}};
}

NeedleLine rateRollNeedle(double rollRateDegS, double scale, bool dcPowerGo) noexcept {
    const double x = barAt(46, rollRateDegS, scale, dcPowerGo, 0, 87);
    return {{x, 5}, {x, 38}};
}

}  // namespace attitudeDials

}  // namespace zenora::panels
