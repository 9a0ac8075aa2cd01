/*
 * Learns how far each stick axis travels and turns that into the scale and minimum that convert
 * raw readings to positions. Repeated sampling widens the caller's extremes; the closing step
 * reads them and writes the shared ScaleHID and MinHID, so it must come after the sweep.
 */
#include "sim/input/calibration.hpp"

#include <cmath>

namespace inputMethods {

std::array<std::optional<int32>, axisCount> calibrationSample(const std::array<std::string, axisCount>& names,
                                                               AxisCalibration& calibration) {
    std::array<std::optional<int32>, axisCount> readings{};
    if (mGameInputManager == nullptr) return readings;
    mGameInputManager->poll();
    const std::optional<platform::GameInputDevice> device = deviceAt(HIDDevice);
    if (!device) return readings;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::optional<ElementRef> element = findElement(HIDDevice, *device, names[i]);
        if (!element) continue;
        const int32 v = elementValue(*element);
        readings[i] = v;
        const auto value = static_cast<double>(v);
        // Two separate tests, not if/else, widen the range at either end. Starting from 0,
        // readings 300 and then -100 leave MaxVal 300 and MinVal -100.
        if (calibration.MaxVal[i] < value) calibration.MaxVal[i] = value;
        if (value < calibration.MinVal[i]) calibration.MinVal[i] = value;
    }
    return readings;
}

std::array<bool, axisCount> finalCalibration(const AxisCalibration& calibration) {
    std::array<bool, axisCount> applied{};
    for (std::size_t i = 0; i < applied.size(); ++i) {
        const double range = calibration.MaxVal[i] - calibration.MinVal[i];
        // An axis that never moved has range 0, making this infinite, and the test below skips it.
        // Extremes -100 and 300 give 2 / 400 = 0.005, so a raw 100 becomes (100 + 100) x 0.005 - 1
        // = 0.
        const double scale = 2.0 / range;
        if (range > 0.0 && std::isfinite(scale)) {
            ScaleHID[i] = scale;
            MinHID[i] = calibration.MinVal[i];
            applied[i] = true;
        }
    }
    return applied;
}

}  // namespace inputMethods
