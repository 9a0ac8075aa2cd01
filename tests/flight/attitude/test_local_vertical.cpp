/*
 * Checks the slow turn that brings the spacecraft model and two cameras to fixed orientations.
 * localVerticalInit stores the start and target of each view and changes the event from off to
 * start. Each localVerticalUpdate then sets the views part of the way between the two and advances
 * the position, until the event becomes done. The views are reached through pairs of read and
 * write functions, which the tests link to plain quaternions. The quaternion helpers behind the
 * turn are checked first.
 */
#include <cmath>

#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

// For unit quaternions a dot product of size 1 means the same orientation, whatever the sign, so
// this also accepts the negated form that an interpolation may return.
void expectNear(const Quaternion& a, const Quaternion& b, const char* what) {
    // q and -q are one orientation.
    const double dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    EXPECT_NEAR(std::abs(dot), 1.0, 1e-12) << what << ": (" << a.w << "," << a.x << "," << a.y << "," << a.z
                                           << ") vs (" << b.w << "," << b.x << "," << b.y << "," << b.z << ")";
}

// Three orientations standing in for the spacecraft model and the two cameras.
struct Views {
    Quaternion model = Quaternion::rotation(0.3, 0, 0, 1);
    Quaternion window{};
    Quaternion periscope = Quaternion::rotation(-0.4, 0, 1, 0);

    // The functions capture this object by address, so a Views must stay where it is and outlive
    // every alignment call. SetUp replaces them before another test runs.
    void link() {
        spacecraftOrientation = {[this] { return model; }, [this](const Quaternion& q) { model = q; }};
        capsuleWindowCameraOrientation = {[this] { return window; }, [this](const Quaternion& q) { window = q; }};
        periscopeCameraOrientation = {[this] { return periscope; }, [this](const Quaternion& q) { periscope = q; }};
    }
};

}  // namespace

TEST_F(AttitudeTest, QuaternionOperations) {
    const Quaternion half = Quaternion::rotation(M_PI, 0, 1, 0);
    // A turn by pi has w = cos(pi / 2) = 0, which leaves 1 on the axis.
    expectNear(half, Quaternion{0, 0, 1, 0}, "half turn about Y");
    expectNear(product(Quaternion::rotation(0.5, 1, 0, 0), Quaternion::rotation(0.25, 1, 0, 0)),
               Quaternion::rotation(0.75, 1, 0, 0), "turns about one axis add");
    expectNear(slerp(Quaternion{}, Quaternion::rotation(1.0, 0, 0, 1), 0.25), Quaternion::rotation(0.25, 0, 0, 1),
               "a quarter of the way");
    // The ends differ in sign alone, so the way between them must be no turn at all instead of a
    // long way round.
    expectNear(slerp(Quaternion{}, Quaternion{-1, 0, 0, 0}, 0.5), Quaternion{}, "the same orientation");
    // Equal ends enclose an angle of zero, where the usual weights would divide by sin 0. The
    // result has to be the input exactly.
    EXPECT_EQ(slerp(Quaternion{}, Quaternion{}, 0.7), Quaternion{});
}

TEST_F(AttitudeTest, AnAlignmentRunsTwentyStepsAndEndsShortOfItsTarget) {
    Views views;
    views.link();
    const Quaternion modelStart = views.model;
    const Quaternion periscopeStart = views.periscope;
    localVerticalEvent = "off";
    localVerticalInit(0.05);
    ASSERT_EQ(localVerticalEvent, "start");
    // The model's target is about half a turn round Y, the window camera's about a quarter turn
    // round X, and the periscope's is the unturned orientation.
    const Quaternion target = Quaternion::rotation(3.141594, 0, 1, 0);
    const Quaternion windowTarget = Quaternion::rotation(-1.570797, 1, 0, 0);
    // A step uses the position it finds and advances it afterwards. Step 1 therefore turns to 0
    // and step 20 to 19 * 0.05 = 0.95, which leaves the position at the end of the way.
    for (int i = 0; i < 20; ++i) localVerticalUpdate();
    expectNear(views.model, slerp(modelStart, target, 0.95), "model after 20 steps");
    expectNear(views.window, slerp(Quaternion{}, windowTarget, 0.95), "window camera after 20 steps");
    expectNear(views.periscope, slerp(periscopeStart, Quaternion{}, 0.95), "periscope after 20 steps");
    EXPECT_EQ(localVerticalEvent, "start");
    const Quaternion last = views.model;
    // Step 21 finds the way used up: it changes the event to done and does not write to the views,
    // so they stay at 0.95.
    localVerticalUpdate();
    EXPECT_EQ(localVerticalEvent, "done");
    EXPECT_EQ(views.model, last);
    localVerticalUpdate();
    EXPECT_EQ(views.model, last);
}

TEST_F(AttitudeTest, AlignmentStartsOnlyFromOff) {
    Views views;
    views.link();
    localVerticalInit(0.05);  // "Off" after initialisation counts as off
    ASSERT_EQ(localVerticalEvent, "start");
    localVerticalUpdate();
    localVerticalUpdate();
    // Refused while a turn is running: the increment stays 0.05 and the position keeps the two
    // steps made, 2 * 0.05 = 0.1.
    localVerticalInit(0.5);
    EXPECT_EQ(localVerticalIncrement, 0.05);
    EXPECT_NEAR(localVerticalPosition, 0.1, 1e-15);
    localVerticalEvent = "done";
    localVerticalInit(0.5);
    EXPECT_EQ(localVerticalEvent, "done");
    // Steps while off change nothing.
    localVerticalEvent = "off";
    const Quaternion model = views.model;
    localVerticalUpdate();
    EXPECT_EQ(views.model, model);
}

TEST_F(AttitudeTest, TheTwoStartFormsShareTheirTargetsAtAngleZero) {
    Views views;
    views.link();
    localVerticalInit(0.05);
    const Quaternion plain = *localVerticalFinal;
    // The event has to go back to off before each new start. Otherwise the call would be ignored,
    // and the comparison would see the old target again.
    localVerticalEvent = "off";
    localVerticalInit(0.0, 0.05);
    EXPECT_EQ(*localVerticalFinal, plain);
    localVerticalEvent = "off";
    localVerticalInit(M_PI / 4, 0.05);
    // The extra turn about X is the left factor of the product. Quaternion products depend on
    // order, so swapping the two would describe another target.
    expectNear(*localVerticalFinal, product(Quaternion::rotation(M_PI / 4, 1, 0, 0), plain), "turned target");
}

TEST_F(AttitudeTest, ACameraAlreadyAtItsTargetStaysThere) {
    Views views;
    views.periscope = Quaternion{};
    views.link();
    localVerticalInit(0.005);
    // 50 steps of 0.005 cover a quarter of the way, enough for the model to move visibly while the
    // periscope must not drift at all.
    for (int i = 0; i < 50; ++i) localVerticalUpdate();
    EXPECT_EQ(views.periscope, Quaternion{});
    EXPECT_NE(views.model, Quaternion::rotation(0.3, 0, 0, 1));
}

TEST_F(AttitudeTest, AMissingViewIsRecordedAndLeavesWhatWasSet) {
    // No view is linked here, so reading the first one fails. The event already says start by
    // then, but no start orientation has been stored.
    localVerticalInit(0.05);
    EXPECT_EQ(localVerticalEvent, "start");
    EXPECT_FALSE(localVerticalStart.has_value());
    EXPECT_EQ(takeFailureMessages(), std::vector<std::string>{"Other Problem"});
    // Nothing captured to turn between (also a mission restored mid-alignment): it ends.
    localVerticalUpdate();
    EXPECT_EQ(localVerticalEvent, "done");
}

TEST_F(AttitudeTest, TheAlignmentAdvancesOnlyWithTheOscillationStep) {
    Views views;
    views.link();
    localVerticalInit(0.05);
    updateDynamics = false;
    // The sub-step of the oscillation is what drives the alignment. With updateDynamics off, the
    // turn waits at position 0 without being ended.
    attitudeDynamicsUpdate(kAmplitudeStepS);
    EXPECT_EQ(localVerticalPosition, 0.0);
    updateDynamics = true;
    attitudeDynamicsUpdate(kAmplitudeStepS);
    EXPECT_EQ(localVerticalPosition, 0.05);
}
