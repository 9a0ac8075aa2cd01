/*
 * Pure arithmetic on a switch position: one function turns a press into the next position by the
 * rule's mode, the other brings a stored number into range, and neither keeps state, so storing
 * the result is left to the caller.
 */
#include "sim/panels/panel_kinds.hpp"

#include <algorithm>

namespace zenora::panels {

std::int32_t nextPosition(const KindRule& rule, std::int32_t position, int x, int y) {
    const bool upper = (rule.axis == Axis::x ? x : y) >= rule.split;
    switch (rule.mode) {
        case StepMode::towardSide:
        case StepMode::towardSideReversed: {
            // True means a step toward max. With split 33, a press at x 33 is upper: towardSide
            // goes up, towardSideReversed down.
            const bool up = upper == (rule.mode == StepMode::towardSide);
            // Widened to 64 bits so that a stored INT32_MAX or INT32_MIN cannot overflow before
            // the clamp.
            const std::int64_t stepped = static_cast<std::int64_t>(position) + (up ? 1 : -1);
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, rule.min, rule.max));
        }
        case StepMode::wrap: {
            const std::int64_t stepped = static_cast<std::int64_t>(position) + (upper ? 1 : -1);
            if (stepped > rule.max) return rule.min;
            if (stepped < rule.min) return rule.max;
            return static_cast<std::int32_t>(stepped);
        }
        case StepMode::setBySide:
            return upper ? rule.max : rule.min;
        case StepMode::pullOnce:
            return position == rule.min ? rule.max : position;
        case StepMode::flip:
            return position == rule.min ? rule.max : rule.min;
        case StepMode::count:
            return position < INT32_MAX ? position + 1 : position;
        case StepMode::none:
            return position;
    }
    return position;
}

std::int32_t withinRange(const KindRule& rule, std::int32_t position) {
    // The push button kinds have min and max both 0, so a clamp would wipe out their count.
    if (rule.mode == StepMode::count || rule.mode == StepMode::none) return position;
    return std::clamp(position, rule.min, rule.max);
}

}  // namespace zenora::panels
