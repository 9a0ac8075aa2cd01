#include "sim/panels/needles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace zenora::panels;
namespace d = seq1Dials;

struct EndCase {
    const char* what;
    NeedleLine line;
    double x1, y1, x2, y2;
};

void expectEnds(const EndCase& c) {
    // The published end points are rounded to one decimal.
    EXPECT_NEAR(c.line.from.x, c.x1, 0.051) << c.what;
    EXPECT_NEAR(c.line.from.y, c.y1, 0.051) << c.what;
    EXPECT_NEAR(c.line.to.x, c.x2, 0.051) << c.what;
    EXPECT_NEAR(c.line.to.y, c.y2, 0.051) << c.what;
}

TEST(Needles, SequencePanel1EndPointsAtTheScalesKeyValues) {
    const EndCase cases[] = {
        {"accel 8 g", d::accelerometerNeedle(8), 53, 53, 53.0, 8.0},
        {"accel 0 g", d::accelerometerNeedle(0), 53, 53, 8.0, 54.3},
        {"accel 16 g", d::accelerometerNeedle(16), 53, 53, 98.0, 54.3},
        {"accel -1 g", d::accelerometerNeedle(-1), 53, 53, 9.2, 63.2},
        {"accel 11 g", d::accelerometerNeedle(11), 53, 53, 78.4, 15.9},
        {"descent 0", d::descentRateNeedle(0), 53, 52, 8, 52},
        {"descent -30", d::descentRateNeedle(-30), 53, 52, 8, 52},
        {"descent 1", d::descentRateNeedle(1), 53, 52, 8.1, 55.6},
        {"descent 40", d::descentRateNeedle(40), 53, 52, 54.8, 97.0},
        {"descent 41", d::descentRateNeedle(41), 53, 52, 53.0, 97.0},
        {"descent 60", d::descentRateNeedle(60), 53, 52, 83.5, 85.1},
        {"descent 61", d::descentRateNeedle(61), 53, 52, 85.1, 83.6},
        {"descent 100", d::descentRateNeedle(100), 53, 52, 93.8, 71.0},
        {"descent 139", d::descentRateNeedle(139), 53, 52, 97.8, 56.3},
        {"descent 140", d::descentRateNeedle(140), 53, 52, 98, 52},
        {"descent orbital", d::descentRateNeedle(25000), 53, 52, 98, 52},
        {"auto fuel 0", d::autoFuelNeedle(0, true), 23.4, 65.4, 33.3, 75.3},
        {"auto fuel 7.2", d::autoFuelNeedle(7.2, true), 29.0, 51.9, 43.0, 51.8},
        {"auto fuel 14.4", d::autoFuelNeedle(14.4, true), 23.3, 38.4, 33.1, 28.4},
        {"man fuel 0", d::manFuelNeedle(0, true), 26.6, 65.5, 16.7, 75.4},
        {"man fuel 5.25", d::manFuelNeedle(5.25, true), 21.0, 52.1, 7.0, 52.1},
        {"man fuel 10.5", d::manFuelNeedle(10.5, true), 26.5, 38.6, 16.5, 28.8},
        // Without DC power both fuel needles rest at 0 %.
        {"auto fuel no power", d::autoFuelNeedle(14.4, false), 23.4, 65.4, 33.3, 75.3},
        {"man fuel no power", d::manFuelNeedle(10.5, false), 26.6, 65.5, 16.7, 75.4},
    };
    for (const EndCase& c : cases) expectEnds(c);
}

// The electrical panel's three meters share one needle, from radius 20 to 50 around (53, 65):
// whole-pixel end points at each scale's key values.
TEST(Needles, ElectricalMetersEndPointsAtTheirKeyValues) {
    namespace e = elecDials;
    struct Case {
        const char* what;
        NeedleLine line;
        PixelLine pixels;
    };
    const Case cases[] = {
        // The offset stands straight up.
        {"15 V DC", e::dcVoltsNeedle(15), {53, 45, 53, 15}},
        {"75 V AC", e::acVoltsNeedle(75), {53, 45, 53, 15}},
        {"25 A", e::ammeterNeedle(25, 2), {53, 45, 53, 15}},
        // Offset plus half the span lies horizontal to the right.
        {"41 V DC", e::dcVoltsNeedle(41), {73, 65, 103, 65}},
        {"204 V AC", e::acVoltsNeedle(204), {73, 65, 103, 65}},
        {"69 A", e::ammeterNeedle(69, 2), {73, 65, 103, 65}},
        // Offset minus half the span: horizontal to the left, a hair above the pivot row (3.14
        // is not pi), so truncation takes the row above.
        {"-11 V DC", e::dcVoltsNeedle(-11), {33, 64, 3, 64}},
        // Nothing clamps: half a turn past the top points straight down, just short of whole rows.
        {"67 V DC", e::dcVoltsNeedle(67), {53, 84, 53, 114}},
        // The ammeter reads nothing at BYPASS (0) and OFF (1), whatever the current.
        {"BYPASS", e::ammeterNeedle(40, 0), toPixels(e::meter.at((-25 * 3.14) / 88 - 1.57))},
        {"OFF", e::ammeterNeedle(40, 1), toPixels(e::meter.at((-25 * 3.14) / 88 - 1.57))},
    };
    for (const Case& c : cases) EXPECT_EQ(toPixels(c.line), c.pixels) << c.what;
    // The resting angle of the switched-off ammeter: up and to the left.
    EXPECT_NEAR(e::amps.angle(0), -2.462, 0.001);
    const PixelLine rest = toPixels(e::ammeterNeedle(40, 1));
    EXPECT_LT(rest.x2, 53);
    EXPECT_LT(rest.y2, 45);
}

TEST(Needles, WholePixelsTruncateTowardZero) {
    EXPECT_EQ(wholePixel(52.99), 52);
    EXPECT_EQ(wholePixel(-1.7), -1);
    EXPECT_EQ(wholePixel(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(wholePixel(1e12), std::numeric_limits<std::int32_t>::max());
    // The 7.2 kg case lies just under whole numbers: truncation takes the lower pixel.
    EXPECT_EQ(toPixels(d::autoFuelNeedle(7.2, true)), (PixelLine{28, 51, 42, 51}));
    EXPECT_EQ(toPixels(d::accelerometerNeedle(8)), (PixelLine{53, 53, 53, 8}));
}

TEST(Needles, TheDialMarkForAValueLiesOnTheNeedleForIt) {
    // The backdrop's scales place their marks with the same rule and geometry as the needles.
    for (double g = -2; g <= 16; g += 1) {
        const NeedleLine needle = d::accelerometerNeedle(g);
        const DialPoint mark = dialPoint(d::accelerometer.pivot, d::acceleration.angle(g), 41, d::accelerometer.frame);
        const double cross = (needle.to.x - needle.from.x) * (mark.y - needle.from.y) -
                             (needle.to.y - needle.from.y) * (mark.x - needle.from.x);
        EXPECT_NEAR(cross, 0, 1e-9) << g;
    }
    for (int f = 1; f < 140; f += 7) {
        const NeedleLine needle = d::descentRateNeedle(f);
        const DialPoint mark = dialPoint(d::descentRate.pivot, d::descentRateAngle(f), 41, d::descentRate.frame);
        EXPECT_NEAR(std::atan2(mark.y - 52, mark.x - 53), std::atan2(needle.to.y - 52, needle.to.x - 53), 1e-9) << f;
    }
}

}  // namespace
