/*
 * Computes the line segments of a square scope and turns clicks on its controls into new settings.
 * scopeTrace draws purely from the ScopeSettings, rate and size it is given, so a click shows once
 * the trace is computed again. pressRateButton and pressKnob update a control's position together
 * with the setting behind it.
 */
#include "console/core/scope.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

namespace mcc {

namespace {

constexpr std::int32_t kFirstColumn = 10;
constexpr std::int32_t kPeriod = 120;  // steps before the counter wraps (on scopes wider than 140)
constexpr std::int32_t kKnobSteps = 15;
// Leaves seven steps to the left and eight to the right within 0..15.
constexpr std::int32_t kKnobStart = 7;

// What a click on the left half does to the scope value; the right half does the opposite.
std::int32_t leftStep(int scope, ScopeKnob knob) {
    if (knob != ScopeKnob::gain) return +1;  // the offsets move against the step count
    return scope == 0 ? -3 : -4;
}

std::int32_t& valueOf(ScopeSettings& s, ScopeKnob knob) {
    switch (knob) {
        case ScopeKnob::yOffset: return s.yOffset;
        case ScopeKnob::xOffset: return s.xOffset;
        case ScopeKnob::gain: break;
    }
    return s.amplitude;
}

}  // namespace

std::vector<ScopeLine> scopeGraticule(std::int32_t center, std::int32_t side) {
    std::vector<ScopeLine> lines{{center, 10, center, side - 10}, {10, center, side - 10, center}};
    // Ticks sit every 15 units on both axes. A side of 140 gives p = 10, 25 and so on to 130: nine
    // positions, 18 ticks.
    std::int32_t p = 10;
    do {
        lines.push_back({p, center - 10, p, center + 10});
        lines.push_back({center - 10, p, center + 10, p});
        p += 15;
    } while (p <= side - 10);
    return lines;
}

std::vector<TraceLine> scopeTrace(const ScopeSettings& scope, double freq, std::int32_t side) {
    const bool heart = zenora::equalsIgnoreCase(scope.type, "heartRate");
    // Scales the angle per step: a rate of 91 at a second scale of 1 gives 91 / 4550 = 0.02 for
    // the heart trace. Doubling the scale doubles k and packs in twice the cycles.
    const double k = freq / ((heart ? 4550.0 : 7150.0) / scope.secondScale);
    const std::int32_t last = side - 10;
    std::vector<TraceLine> out;
    // A side under 20 has no column to draw. Leaving here also keeps a negative count out of the
    // reserve below.
    if (last < kFirstColumn) return out;
    out.reserve(static_cast<std::size_t>(last - kFirstColumn + 1));
    // Wide enough for any offset the knobs reach; kept in 64 bits so no sum can overflow.
    std::int64_t t = static_cast<std::int64_t>(scope.xOffset) - 2;
    int green = 100;
    std::int32_t px = kFirstColumn;
    std::int32_t py = scope.yOffset;
    for (std::int32_t x = kFirstColumn; x <= last; ++x) {
        // Brightens from left to right: the first segment gets 102, and the 78th reaches the cap
        // of 255.
        green = std::min(green + 2, 255);
        if (++t >= static_cast<std::int64_t>(scope.xOffset) + kPeriod) t = scope.xOffset;
        const double step = static_cast<double>(t);
        const double v = heart ? std::sin((6.0 * step) * k) * std::cos((2.0 * step) * k)
                               : std::sin((3.14 * step) * k) * std::cos((3.14 * step) * k);
        const std::int32_t y = zenora::toInt32(scope.yOffset - v * scope.amplitude);
        out.push_back({{px, py, x, y}, green});
        px = x;
        py = y;
    }
    return out;
}

// Expects freshly built controls: second scale, offsets and amplitude are left as they are, so
// only then do they match the button and knob positions set here.
void initSurgeonControls(SurgeonControls& c) {
    c.scopes[0].type = "heartRate";
    c.scopes[1].type = "breathRate";
    c.rateButton = {4, 4};
    for (auto& knobs : c.knob) knobs.fill(kKnobStart);
}

void pressRateButton(SurgeonControls& c, int scope, int button) {
    if (scope < 0 || scope > 1 || button < 0 || button >= static_cast<int>(kRateFactors.size())) return;
    const auto s = static_cast<std::size_t>(scope);
    c.scopes[s].secondScale = kRateFactors[static_cast<std::size_t>(button)];
    c.rateButton[s] = button;
}

bool pressKnob(SurgeonControls& c, int scope, ScopeKnob knob, std::int32_t x) {
    if (scope < 0 || scope > 1) return false;
    const auto s = static_cast<std::size_t>(scope);
    std::int32_t& position = c.knob[s][static_cast<std::size_t>(knob)];
    const bool left = x < 15;
    const std::int32_t next = position + (left ? -1 : +1);
    // At either end stop the click changes neither position nor value, which keeps the two in
    // step. From 15, a right click gives 16, is clamped back to 15 and answers false.
    if (next < 0 || next > kKnobSteps) {
        position = std::clamp(next, 0, kKnobSteps);
        return false;
    }
    position = next;
    valueOf(c.scopes[s], knob) += left ? leftStep(scope, knob) : -leftStep(scope, knob);
    return true;
}

const char* knobPicture(std::int32_t position) { return position % 2 == 0 ? "epiSw0" : "epiSw1"; }

}  // namespace mcc
