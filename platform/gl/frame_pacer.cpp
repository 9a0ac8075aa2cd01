#include "platform/gl/frame_pacer.hpp"

#include <algorithm>

namespace gl {

namespace {

// Weight of the newest frame in the smoothed cost.
constexpr double kNewest = 0.3;
// A wait shorter than this is not worth a timer: the frame is drawn at once.
constexpr double kShortestWaitMs = 1.0;

}  // namespace

void FramePacer::frameDrawn(double cpuMs, long long pixels) {
    if (pixels <= 0 || !(cpuMs >= 0.0)) return;
    const double cost = cpuMs * 1e6 / static_cast<double>(pixels);
    costNsPerPixel_ = costNsPerPixel_ < 0.0 ? cost : costNsPerPixel_ + kNewest * (cost - costNsPerPixel_);
}

void FramePacer::frameBeganAfter(double ms) {
    if (!(ms >= 0.0)) return;
    // A frame held up by other work (a dialog, the loop) says nothing of the usual delay.
    delayMs_ += kNewest * (std::min(ms, kDisplayMs) - delayMs_);
}

double FramePacer::spacingMs() const {
    if (costNsPerPixel_ <= kCpuNsPerPixel) return kDisplayMs;
    return std::min(kDisplayMs * costNsPerPixel_ / kCpuNsPerPixel, 1000.0 / kFewestPerSecond);
}

double FramePacer::waitMs(double sinceLastMs) const {
    const double spacing = spacingMs();
    if (spacing <= kDisplayMs) return 0.0;
    const double wait = spacing - sinceLastMs - delayMs_;
    return wait >= kShortestWaitMs ? wait : 0.0;
}

}  // namespace gl
