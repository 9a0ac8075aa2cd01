/*
 * Checks how the control mode words of Systems A and B follow from the panel switches, the abort
 * light and the flight marks. chooseControlModes takes all of these in one struct and returns both
 * words, with a flag that asks for the slew flags to be cleared. attitudeControlModeUpdate fills
 * that struct from the shared state and the panels, then stores the words and acts on the flag.
 */
#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

// One row: the input, the text of each system's mode, empty for none, and whether a running slew
// has to be forgotten.
struct ModeCase {
    const char* name;
    ModeSelectionInput in;
    const char* sysA;
    const char* sysB;
    bool clearsSlewFlags;
};

// Separated at second 100 with the retropack still on.
ModeSelectionInput separated(int currTime = 200) {
    ModeSelectionInput in;
    in.sepCapsuleTime = 100;
    in.currTime = currTime;
    return in;
}

// Takes the input by value and returns the changed copy, so a table row can state its differences
// from a base in a single expression.
template <typename F>
ModeSelectionInput with(ModeSelectionInput in, F change) {
    change(in);
    return in;
}

}  // namespace

TEST_F(AttitudeTest, ModeWordsFollowTheSwitchesAbortLightAndFlightMarks) {
    // The rows also fix the precedence. Mode switch position 2 gives fly-by-wire and keeps System
    // B empty even with both of its switches on, while position 1 gives rate damping and lets
    // manual run beside it. Manual wins over rate command, and either one empties System A's word
    // when the mode switch is at its default. In a post-staging abort, damping lasts up to 5 s
    // after separation: 105 - 100 = 5 still damps, 106 - 100 = 6 already holds.
    const ModeCase cases[] = {
        {"fly-by-wire excludes System B",
         with(separated(), [](auto& i) { i.ascsModeSelSwPos = 2; i.manualSwPos = 1; i.rateCmdSwPos = 1; }),
         "FBW", "", false},
        {"retro hold, high torque",
         with(separated(), [](auto& i) { i.hiTorqueMode = true; }),
         "ASCS-Retro Attitude Hold-Hi Torque", "", true},
        {"retro hold", separated(), "ASCS-Retro Attitude Hold", "", true},
        {"after retropack jettison", with(separated(), [](auto& i) { i.retroJettTime = 150; }),
         "ASCS-Reentry Attitude Hold", "", true},
        {"after 0.05 g", with(separated(), [](auto& i) { i.retroJettTime = 150; i.ascs05gTime = 160; }),
         "ASCS-Reentry Rate Damping", "", false},
        {"before separation", ModeSelectionInput{}, "ASCS-Reentry Attitude Hold", "", true},
        {"post-staging abort, 5 s after separation",
         with(separated(105), [](auto& i) { i.abortLightRed = true; i.postStagingAbort = true; }),
         "ASCS-Rate Damping", "", false},
        {"post-staging abort, 6 s after separation",
         with(separated(106), [](auto& i) { i.abortLightRed = true; i.postStagingAbort = true; }),
         "ASCS-Retro Attitude Hold", "", true},
        {"post-staging abort after 0.05 g",
         with(separated(), [](auto& i) { i.abortLightRed = true; i.postStagingAbort = true; i.retroJettTime = 1; i.ascs05gTime = 2; }),
         "ASCS-Reentry Rate Damping", "", false},
        {"early abort", with(separated(), [](auto& i) { i.abortLightRed = true; i.ascs05gTime = 3; }),
         "ASCS-Rate Damping", "", false},
        {"rate command", with(separated(), [](auto& i) { i.rateCmdSwPos = 1; }), "", "RSCS-Rate Control", false},
        {"rate command after 0.05 g", with(separated(), [](auto& i) { i.rateCmdSwPos = 1; i.ascs05gTime = 9; }),
         "", "RSCS-Reentry Rate Damping", false},
        {"manual over rate command", with(separated(), [](auto& i) { i.rateCmdSwPos = 1; i.manualSwPos = 1; }),
         "", "MP", false},
        {"aux damp with manual", with(separated(), [](auto& i) { i.ascsModeSelSwPos = 1; i.manualSwPos = 1; }),
         "ASCS-Rate Damping", "MP", false},
    };
    for (const ModeCase& c : cases) {
        const ModeSelection got = chooseControlModes(c.in);
        EXPECT_EQ(globals::wordText(got.sysAMode), c.sysA) << c.name;
        EXPECT_EQ(globals::wordText(got.sysBMode), c.sysB) << c.name;
        // In the table the flag is true exactly where the chosen word is an attitude hold. Damping
        // and fly-by-wire leave the slew flags alone.
        EXPECT_EQ(got.clearSlewFlags, c.clearsSlewFlags) << c.name;
    }
}

TEST_F(AttitudeTest, ModeUpdateReadsThePanelsAndClearsSlewFlagsOnlyForAHold) {
    globals::sepCapsuleTime = 100;
    globals::currTime = 200;
    // A leftover System B word shows that the update empties it when no System B switch is on.
    globals::attitudeControlSysBMode = globals::AttitudeMode::mp;
    zenora::seq1Panel.abortIndStatus = "Red";  // counts as red
    // Without the post-staging mark the abort gives rate damping however long ago separation was,
    // here 100 s.
    globals::postStagingAbort = false;
    // Raised once for both calls: damping must keep the flags, and the hold that follows must
    // lower them.
    pitchOrientationMode = yawOrientationMode = rollOrientationMode = true;
    attitudeControlModeUpdate();
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Rate Damping");
    EXPECT_EQ(globals::attitudeControlSysBMode, "");
    EXPECT_TRUE(pitchOrientationMode && yawOrientationMode && rollOrientationMode);

    zenora::seq1Panel.abortIndStatus = "off";
    // With the light off, the same flight marks give the retro hold, and the high torque switch
    // adds its suffix.
    hiTorqueMode = true;
    attitudeControlModeUpdate();
    EXPECT_EQ(globals::attitudeControlSysAMode, "ASCS-Retro Attitude Hold-Hi Torque");
    EXPECT_FALSE(pitchOrientationMode || yawOrientationMode || rollOrientationMode);

    zenora::attitudePanel.rateCmdSwPos = 1;
    attitudeControlModeUpdate();
    EXPECT_EQ(globals::attitudeControlSysAMode, "");
    EXPECT_EQ(globals::attitudeControlSysBMode, "RSCS-Rate Control");
}
