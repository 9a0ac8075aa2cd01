#pragma once

// Sequence panel 2's altimeter: the needle rule that the dial face painted in the panel's
// backdrop and the needle drawn over it both use (the convention of needles.hpp).

#include <algorithm>

#include "sim/panels/needles.hpp"

namespace zenora::panels::seq2Dials {

// Feet from metres with the altimeter's own factor (3.28, not 3.2808). The scale ends at
// 100,000 ft; below 0 nothing holds the needle, it goes on turning anticlockwise.
inline constexpr double kFeetPerMetre = 3.28;
inline constexpr double kTopFeet = 100000;
inline double altimeterFeet(double altitudeM) noexcept { return std::min(altitudeM * kFeetPerMetre, kTopFeet); }

// 3.27 degrees clockwise per 1,000 ft, 0 ft 160 degrees anticlockwise from straight up, so the
// dial spans 327 degrees and 100,000 ft lies just right of the bottom. Canvas pixels of the
// 136 x 136 gauge: the needle runs from the centre 50 pixels out.
inline constexpr LinearDial altimeter{0.00327, -160, 180};
inline constexpr NeedleGeometry altimeterGeometry{{68, 68}, 0, 50, DialFrame::cosSin};

inline NeedleLine altimeterNeedle(double altitudeM) noexcept {
    return altimeterGeometry.at(altimeter.angle(altimeterFeet(altitudeM)));
}

}  // namespace zenora::panels::seq2Dials
