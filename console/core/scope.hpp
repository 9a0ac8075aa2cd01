#pragma once

// The flight surgeon page's two oscilloscopes and their controls. A scope shows no sampled
// signal: it draws a synthetic heart or breath waveform whose density follows the rate the
// telemetry gives (per minute) and the time base chosen with the SEC/DIV buttons, on a round
// screen with a cross-hair graticule. Three knobs per scope step the trace's vertical position,
// sideways shift and height, each within seven steps down and eight up from the set-up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mcc {

struct ScopeSettings {
    double secondScale = 1.0;    // time-base factor: 13, 7, 4, 2 or 1 from the SEC/DIV buttons
    std::int32_t amplitude = 30;  // trace height, pixels per unit of the waveform
    std::int32_t yOffset = 70;    // row of the trace's zero line
    std::int32_t xOffset = 0;     // phase: the step counter is xOffset - 1 in the first column
    std::int32_t center = 70;     // row and column of the graticule's axes
    std::string type;             // "heartRate" (any case) draws the heart, anything else the breath
    bool operator==(const ScopeSettings&) const = default;
};

struct ScopeLine {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const ScopeLine&) const = default;
};

// A trace segment and its green level (the trace brightens from left to right).
struct TraceLine {
    ScopeLine line;
    int green = 0;
};

inline constexpr std::int32_t kScopeSide = 140;

// The graticule of a square scope of `side` pixels: the two axes, then the tick pairs
// (vertical tick, horizontal tick) every 15 pixels from 10.
std::vector<ScopeLine> scopeGraticule(std::int32_t center, std::int32_t side = kScopeSide);
// The trace for the rate `freq` (per minute), one line per column from 10 to side - 10.
std::vector<TraceLine> scopeTrace(const ScopeSettings& scope, double freq, std::int32_t side = kScopeSide);

enum class ScopeKnob { yOffset, xOffset, gain };

// The page's controls: the two scopes (0 heart, 1 breath), the SEC/DIV button pressed in each
// column (0 "2.0" ... 4 "0.125"; -1 none) and each knob's step count (0 to 15).
struct SurgeonControls {
    std::array<ScopeSettings, 2> scopes;
    std::array<int, 2> rateButton{-1, -1};
    std::array<std::array<std::int32_t, 3>, 2> knob{};  // [scope][ScopeKnob]
    bool operator==(const SurgeonControls&) const = default;
};

inline constexpr std::array<const char*, 5> kRateCaptions{"2.0", "1.0", "0.5", "0.25", "0.125"};
// The time-base factor of each button, top to bottom (not 16 and 8 for the two slowest).
inline constexpr std::array<double, 5> kRateFactors{13.0, 7.0, 4.0, 2.0, 1.0};

// The set-up: the scopes' trace types, "0.125" pressed in both columns, every knob at 7. The
// time base, gain and offsets in force are kept.
void initSurgeonControls(SurgeonControls& c);
// A SEC/DIV button: the scope takes its factor; it stays pressed and the others of its column
// are released.
void pressRateButton(SurgeonControls& c, int scope, int button);
// A click at x (knob pixels, 30 wide) on a knob: the left half counts the knob down, the right
// half up, and the scope value moves by the knob's step; at either end of 0..15 the click is
// absorbed. True when the value moved.
bool pressKnob(SurgeonControls& c, int scope, ScopeKnob knob, std::int32_t x);
// The knob's picture: "epiSw0" for an even step count, "epiSw1" for an odd one.
const char* knobPicture(std::int32_t position);

}  // namespace mcc
