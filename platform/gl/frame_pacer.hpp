#pragma once

// How closely a view's frames may follow one another, from what its last frames cost.
//
// On a software renderer a frame's cost follows the pixels it fills, and a few seconds of a
// flight fill each pixel many times over (the launch smoke rolling past the camera). A view
// whose frames cost no more than kCpuNsPerPixel of processor time per pixel draws at every
// display frame; a dearer one spaces its frames so that it keeps to the processor share it
// would have at that cost, but never draws fewer than kFewestPerSecond frames a second. The
// share grows with the view's size, so a view the user enlarges is not held back for its size.
// On a graphics card the processor does little of the drawing and nothing is ever held back.

namespace gl {

class FramePacer {
public:
    // Processor time per pixel that a frame may take and still be drawn at every display frame:
    // 6.8 ms for a 640x480 view, a little above what the External View costs in the climb.
    static constexpr double kCpuNsPerPixel = 22.0;
    static constexpr double kDisplayMs = 1000.0 / 60.0;
    static constexpr double kFewestPerSecond = 30.0;

    // A frame of `pixels` pixels took `cpuMs` of processor time, all threads together.
    void frameDrawn(double cpuMs, long long pixels);
    // A frame began `ms` after it was asked for (the window system's own delay).
    void frameBeganAfter(double ms);
    // Milliseconds to wait before asking for the next frame, `sinceLastMs` after the last one
    // began, so that it begins one spacing after it; 0 to ask at once.
    double waitMs(double sinceLastMs) const;
    // Milliseconds between the starts of two frames at the recent cost.
    double spacingMs() const;
    void reset() {
        costNsPerPixel_ = -1.0;
        delayMs_ = 0.0;
    }

private:
    // Smoothed over the last few frames, so that the spacing does not jump from frame to frame.
    double costNsPerPixel_ = -1.0;
    double delayMs_ = 0.0;  // from asking for a frame to its beginning, smoothed
};

}  // namespace gl
