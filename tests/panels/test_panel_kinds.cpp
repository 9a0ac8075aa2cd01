#include "sim/panels/panel_kinds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace zenora::panels;

struct StepCase {
    const SwitchKind* kind;
    std::int32_t position;
    int x;
    int y;
    std::int32_t expected;
};

std::string describe(const StepCase& c) {
    return std::string(c.kind->name) + " at " + std::to_string(c.position) + ", press (" + std::to_string(c.x) +
           ", " + std::to_string(c.y) + ")";
}

TEST(PanelKinds, EveryRuleStepsByItsSplitAndStopsAtItsEnds) {
    const StepCase cases[] = {
        // Two-position toggle: x 32 steps down, x 33 up; past either end stays.
        {&kinds::twoPositionToggle, 1, 32, 5, 0},
        {&kinds::twoPositionToggle, 0, 33, 5, 1},
        {&kinds::twoPositionToggle, 1, 61, 5, 1},
        {&kinds::twoPositionToggle, 0, 0, 5, 0},
        {&kinds::twoPositionToggle, 7, 40, 5, 1},  // outside the range from another writer: back in
        // Set by side: the side alone decides.
        {&kinds::twoPositionToggleBySide, 1, 32, 5, 0},
        {&kinds::twoPositionToggleBySide, 0, 32, 5, 0},
        {&kinds::twoPositionToggleBySide, 0, 33, 5, 1},
        // Three-position toggle: one step per press.
        {&kinds::threePositionToggle, 0, 33, 0, 1},
        {&kinds::threePositionToggle, 1, 33, 0, 2},
        {&kinds::threePositionToggle, 2, 33, 0, 2},
        {&kinds::threePositionToggle, 2, 32, 0, 1},
        // Fuse: split on y at 15.
        {&kinds::fuse, 1, 20, 14, 0},
        {&kinds::fuse, 1, 0, 15, 2},
        {&kinds::fuse, 0, 0, 3, 0},
        {&kinds::fuse, 2, 0, 27, 2},
        // Pull ring: out once, wherever pressed; a pulled ring stays.
        {&kinds::ringPull, 0, 0, 0, 1},
        {&kinds::ringPull, 0, 35, 62, 1},
        {&kinds::ringPull, 1, 10, 10, 1},
        // Pull handle: flips on every press.
        {&kinds::pullHandle, 0, 3, 3, 1},
        {&kinds::pullHandle, 1, 3, 3, 0},
        // Eight-position rotary: x 30 turns back, x 31 forward; both ends come round; a
        // position another writer stored outside the range comes back in at an end.
        {&kinds::eightPositionRotary, 3, 30, 5, 2},
        {&kinds::eightPositionRotary, 3, 31, 5, 4},
        {&kinds::eightPositionRotary, 7, 31, 5, 0},
        {&kinds::eightPositionRotary, 0, 30, 5, 7},
        {&kinds::eightPositionRotary, 0, 59, 59, 1},
        {&kinds::eightPositionRotary, 7, 0, 0, 6},
        {&kinds::eightPositionRotary, 12, 31, 5, 0},
        {&kinds::eightPositionRotary, -3, 30, 5, 7},
        {&kinds::eightPositionRotary, INT32_MAX, 31, 5, 0},
        {&kinds::eightPositionRotary, INT32_MIN, 30, 5, 7},
        // Push buttons: counted by the rule, or left to the action.
        {&kinds::pushButton, 0, 1, 1, 1},
        {&kinds::pushButton, 41, 1, 1, 42},
        {&kinds::pushButtonCountedByAction, 3, 1, 1, 3},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(nextPosition(c.kind->rule, c.position, c.x, c.y), c.expected) << describe(c);
    }
}

TEST(PanelKinds, SoundsAndPicturesOfTheKinds) {
    EXPECT_EQ(kinds::twoPositionToggle.soundWhen, SoundWhen::onChange);
    EXPECT_EQ(kinds::twoPositionToggleBySide.soundWhen, SoundWhen::everyPress);
    EXPECT_EQ(kinds::fuse.sound, "fuseSwSnd");
    EXPECT_EQ(kinds::ringPull.sound, "pullSwSnd");
    EXPECT_EQ(kinds::pushButton.soundWhen, SoundWhen::never);
    EXPECT_EQ(kinds::eightPositionRotary.sound, "rotarySwSnd");
    EXPECT_EQ(kinds::eightPositionRotary.soundWhen, SoundWhen::everyPress);
    EXPECT_TRUE(kinds::pushButton.isPushButton());
    EXPECT_FALSE(kinds::ringPull.isPushButton());
    // One picture per position of every kind that carries its own pictures.
    for (const SwitchKind* kind : {&kinds::twoPositionToggle, &kinds::threePositionToggle, &kinds::fuse, &kinds::ringPull,
                                   &kinds::eightPositionRotary}) {
        for (std::int32_t p = kind->rule.min; p <= kind->rule.max; ++p) {
            EXPECT_FALSE(kind->pictures[static_cast<std::size_t>(p - kind->rule.min)].empty()) << kind->name << " " << p;
        }
    }
}

}  // namespace
