#pragma once

// Axis calibration: the user sweeps the pitch, yaw and roll elements through their travel while
// their raw values are sampled; the recorded range then becomes each axis's ScaleHID and MinHID.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/input/input_methods.hpp"

namespace inputMethods {

// Largest and smallest raw value seen per axis (pitch, yaw, roll). Both start at 0, so the
// recorded range always includes 0.
struct AxisCalibration {
    std::array<double, axisCount> MaxVal{};
    std::array<double, axisCount> MinVal{};
    void restart() {
        MaxVal = {};
        MinVal = {};
    }
};

// One sampling tick (every 10 ms while the calibration window is open). `names` are the element
// names now chosen for pitch, yaw and roll; each is looked up on device HIDDevice (first match,
// any case; "" matches nothing). The service is polled first. Returns the raw value read per
// axis; an axis without an element (or no device at all) is not sampled and gives nothing.
std::array<std::optional<int32>, axisCount> calibrationSample(const std::array<std::string, axisCount>& names,
                                                               AxisCalibration& calibration);

// Ends a calibration: each axis with a usable range (MaxVal > MinVal) gets ScaleHID = 2 / range
// and MinHID = MinVal, so that its swept range maps onto -1..1. An axis whose range is empty
// keeps its previous scale and minimum. Returns, per axis, whether it was calibrated.
std::array<bool, axisCount> finalCalibration(const AxisCalibration& calibration);

}  // namespace inputMethods
