#pragma once

// Where the console's gauges put their pointers, and the faces printed behind them. The
// painter of the faces and the gauges share these numbers, so a face's marks stand where a
// gauge set up for that face points.
//
// Vertical gauge (45 x 160): the pointer's top row is 151 - (value + offset) * scale with the
// fraction dropped; its arrow, three strokes 5, 3 and 1 rows high, has its tip two rows lower,
// at the left end of the shortest stroke (x 20). Dial (106 x 106): the needle turns about
// (53, 70) at (value - 20.5) * 3.14 / 56 - 1.27 radians (screen angles, clockwise), from radius
// 12 to 50.
//
// A reading far beyond its face (1e308 from a broken host, an infinity, NaN) is brought into
// range before anything becomes an integer: NaN reads as 0, a pointer row stays within one
// gauge height of the face (off the face either way, as any reading beyond the scale), and a
// dial reading stays within half a turn of its marks.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace mcc::geometry {

inline constexpr int kGaugeWidth = 45, kGaugeHeight = 160;
inline constexpr int kZeroRow = 151;
inline constexpr int kTipDrop = 2;     // the arrow's tip lies this many rows below the pointer row
inline constexpr int kTipColumn = 20;  // and at this column
inline constexpr double kFullTravel = 147.0;

inline int pointerRow(double value, double scale, double offset) {
    double row = kZeroRow - ((std::isnan(value) ? 0.0 : value) + offset) * scale;
    if (std::isnan(row)) row = kZeroRow;  // an infinite reading times a zero scale
    row = std::clamp(row, -static_cast<double>(kGaugeHeight), 2.0 * kGaugeHeight);
    return static_cast<int>(row);  // toward zero, as the pointer
}
inline int pointerTipRow(double value, double scale, double offset) { return pointerRow(value, scale, offset) + kTipDrop; }

struct Stroke {
    int fromX, toX, row, height;
};
// The pointer's three strokes for a pointer row.
inline std::array<Stroke, 3> pointerStrokes(int row) {
    return {{{24, 36, row, 5}, {22, 36, row + 1, 3}, {kTipColumn, 36, row + 2, 1}}};
}

inline constexpr int kDialSize = 106;
// The dial's reading range: its marks run 0 to 40 (below), and 56 units are half a turn.
inline constexpr double kDialLowest = -56.0, kDialHighest = 96.0;
inline constexpr double kPivotX = 53.0, kPivotY = 70.0, kNeedleInner = 12.0, kNeedleOuter = 50.0;
inline double needleAngle(double value) {
    const double reading = std::isnan(value) ? 0.0 : std::clamp(value, kDialLowest, kDialHighest);
    return (reading - 20.5) * 3.14 / 56 - 1.27;
}
struct Needle {
    int innerX, innerY, outerX, outerY;
};
inline Needle needle(double value) {
    const double a = needleAngle(value);
    return {static_cast<int>(std::cos(a) * kNeedleInner + kPivotX), static_cast<int>(std::sin(a) * kNeedleInner + kPivotY),
            static_cast<int>(std::cos(a) * kNeedleOuter + kPivotX), static_cast<int>(std::sin(a) * kNeedleOuter + kPivotY)};
}

// A vertical gauge face: its scale runs from `low` (on the zero row) to `high` (147 rows up),
// printed with a mark every `minor`, a longer mark and a number every `major`. A quantity face
// is shared by gauges of different full scales and so prints fractions of full, E to F.
struct GaugeFace {
    std::string_view name;
    double low, high, major, minor;
    bool fractionOfFull;
};

inline constexpr GaugeFace kGaugeFaces[] = {
    {"pitchRollGaugePict", -180, 180, 90, 30, false},
    {"yawGaugePict", 0, 360, 90, 30, false},
    {"rateGaugePict", -12, 12, 6, 2, false},
    {"quanGaugePict", 0, 1, 0.25, 0.125, true},
    {"psiGaugePict", 0, 16, 4, 1, false},
    {"cabinTempGaugePict", 0, 240, 60, 20, false},
    {"suitTempGaugePict", 0, 120, 30, 10, false},
    {"dcAmpsGaugePict", 0, 50, 10, 5, false},
    {"dcGaugePict", 0, 30, 10, 2, false},
    {"acGaugePict", 0, 160, 40, 10, false},
};

inline const GaugeFace* findGaugeFace(std::string_view name) {
    for (const GaugeFace& f : kGaugeFaces) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// The scale and offset that a face's printing assumes (a quantity face: full = 147 rows).
inline double faceScale(const GaugeFace& f) { return kFullTravel / (f.high - f.low); }
inline double faceOffset(const GaugeFace& f) { return -f.low; }
// The row of a face's mark for a reading, where the arrow's tip stands for it.
inline int faceMarkRow(const GaugeFace& f, double reading) { return pointerTipRow(reading, faceScale(f), faceOffset(f)); }

// The dial face: a mark every 5 from 0 to 40, numbered every 10.
inline constexpr double kDialLow = 0, kDialHigh = 40, kDialMinor = 5, kDialMajor = 10;

}  // namespace mcc::geometry
