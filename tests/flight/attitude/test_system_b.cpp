/*
 * Checks how System B turns a mode word and a stick reading into jet firings, rate changes, fuel
 * use and sound. Most checks go through runSysBLaw, which the local helper feeds; the tank,
 * failure and two-system tests call sysBThrust or the update functions directly. The results land
 * in shared attitude variables and globals, so commands within a test build on one another, and
 * the loops over cases run SetUp again to start from a clean state.
 */
#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

// The order is pitch, roll, yaw, so a yaw-only command needs two zeros before it. Omitted axes are
// centred.
SysBLawInput law(const char* mode, double pitch = 0, double roll = 0, double yaw = 0) {
    SysBLawInput in;
    in.mode = mode;
    in.stick = HandController{pitch, roll, yaw, 0.01};
    return in;
}

}  // namespace

TEST_F(AttitudeTest, RateCommandHoldsTheRateWithinOneOfTheCommand) {
    struct Case {
        double stick, rate;
        const char* firing;
        double change;  // over dt 0.1
    };
    // Full stick commands 15, and the band of one either side includes its edges: stick 0.5 aims
    // at 7.5, so 6.4 fires up, 8.6 fires down and 6.6 to 8.4 coast. Stick 0.01 counts as centred:
    // taken literally it would aim at 0.15 and let 1.1 coast, but 1.1 fires down.
    const Case cases[] = {
        {0.5, 6.4, "pitchUp", 0.6},    {0.5, 6.6, "", 0},     {0.5, 8.4, "", 0},
        {0.5, 8.6, "pitchDown", -0.6}, {0.01, 1.0, "", 0},    {-0.01, -1.0, "", 0},
        {0.01, 1.1, "pitchDown", -0.6}, {1.0, 13.9, "pitchUp", 0.6}, {1.0, 16.0, "", 0},
        {-1.0, -13.9, "pitchDown", -0.6},
    };
    for (const Case& c : cases) {
        SetUp();
        pitchRate = c.rate;
        runSysBLaw(0.1, law("RSCS-Rate Control", c.stick));
        EXPECT_EQ(firingB(), c.firing) << "stick " << c.stick << " rate " << c.rate;
        // A firing jet changes the rate by 6 per second, hence 0.6 over 0.1.
        EXPECT_NEAR(pitchRate - c.rate, c.change, 1e-12) << "stick " << c.stick << " rate " << c.rate;
    }
}

TEST_F(AttitudeTest, ReentryRateDampingFixesRollAtTenWhateverTheStick) {
    struct Case {
        double rate;
        const char* firing;
    };
    for (const Case& c : {Case{8.9, "rollRight"}, Case{9, ""}, Case{11, ""}, Case{11.1, "rollLeft"}}) {
        SetUp();
        rollRate = c.rate;
        runSysBLaw(0.1, law("rscs-reentry rate damping", 0, -1.0, 0));
        EXPECT_EQ(firingB(), c.firing) << "roll rate " << c.rate;
    }
    // Roll sits at its fixed 10 and stays quiet, while pitch and yaw still obey the stick from
    // rest.
    SetUp();
    rollRate = 10;
    runSysBLaw(0.1, law("RSCS-Reentry Rate Damping", 0.5, 0, -0.5));
    EXPECT_EQ(firingB(), "pitchUp yawRight");
}

TEST_F(AttitudeTest, ManualProportionalThrustFollowsTheStick) {
    runSysBLaw(1.0, law("MP", 0.5));
    // Thrust is 6 times the stick, so 0.5 gives 3, and one second turns that into a rate of 3.
    // Fuel burns at 0.1 times the stick per second.
    EXPECT_DOUBLE_EQ(pitchThrust, 3.0);
    EXPECT_DOUBLE_EQ(pitchRate, 3.0);
    EXPECT_DOUBLE_EQ(globals::manFuelQuan, 10.5 - 0.05);
    EXPECT_EQ(ThrustSoundsSysB[static_cast<int>(SysBJet::pitchUp)].volume, 50);
    EXPECT_EQ(services.sound.calls, std::vector<std::string>{"loop:thrustHiLoopSnd@pitchUp"});

    runSysBLaw(1.0, law("MP", 0.5, 0, -1.0));
    EXPECT_DOUBLE_EQ(yawThrust, -6.0);
    EXPECT_DOUBLE_EQ(globals::manFuelQuan, 10.5 - 0.05 - 0.05 - 0.1);
    // Volume is 100 times the stick but stops at 90, so full stick does not reach 100.
    EXPECT_EQ(ThrustSoundsSysB[static_cast<int>(SysBJet::yawRight)].volume, 90);
    EXPECT_EQ(firingB(), "pitchUp yawRight");
    EXPECT_EQ(sysBJets[static_cast<int>(SysBJet::yawRight)].flameSlot, 43);

    // Exactly at the dead zone the axis is stopped.
    runSysBLaw(1.0, law("MP", 0.01, 0, -0.01));
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(pitchThrust, 0.0);
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@yawRight");
}

TEST_F(AttitudeTest, OtherModeWordsCommandNothing) {
    pitchRate = 5;
    for (const char* mode : {"", "FBW", "RSCS", "ASCS-Rate Damping"}) {
        runSysBLaw(0.1, law(mode));
        EXPECT_EQ(pitchRate, 5.0) << mode;
    }
    // The same update does act once a known mode is set: a centred stick aims at zero, so 5 loses
    // 0.6.
    globals::attitudeControlSysBMode = globals::AttitudeMode::rscsRateControl;
    attitudeCtlSysBUpdate(0.1, HandController{});
    EXPECT_DOUBLE_EQ(pitchRate, 4.4);
}

TEST_F(AttitudeTest, TheEmptyManualTankLatches) {
    sysAThrust(0.0, true, 1, true, Axis::Roll);
    sysBThrust(0.1, 1.0, true, Axis::Pitch);
    globals::manFuelQuan = 0.0;
    sysBThrust(0.1, 1.0, 0.0, "on", "y");
    EXPECT_TRUE(sysBEmpty);
    // Running dry puts out System A's roll jet too, unlike the failure case below, where System A
    // keeps firing.
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(yawRate, 0.0);
    // Once the latch is set, neither a further "on" nor an "off" may reach the sound service
    // again.
    const auto calls = services.sound.calls.size();
    sysBThrust(0.1, 1.0, 0.0, "on", "y");
    sysBThrust(0.1, 0.0, 0.0, "off", "y");
    EXPECT_EQ(services.sound.calls.size(), calls);
    EXPECT_EQ(yawRate, 0.0);
}

TEST_F(AttitudeTest, AFailedSystemBDarkensItsJetsAndThenDoesNothing) {
    // A zero time step lights the jet without burning fuel, which is why the tank must still read
    // exactly 10.5 later.
    sysBThrust(0.0, -0.5, true, Axis::Roll);
    sysAThrust(0.0, true, 1, true, Axis::Pitch);
    rollThrust = -3;
    globals::sysBStatus = "nogo";
    sysBThrust(0.1, 1.0, 1.0, "on", "p");
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(firingA(), "pitchUpH");
    // The failing call names pitch, yet the roll thrust left behind is cleared as well.
    EXPECT_EQ(rollThrust, 0.0);
    EXPECT_EQ(pitchRate, 0.0);
    EXPECT_EQ(globals::manFuelQuan, 10.5);
    sysBThrust(0.1, 0.0, 1.0, "off", "p");
    EXPECT_EQ(globals::manFuelQuan, 10.5);
}

TEST_F(AttitudeTest, BothSystemsOnOneAxisEachAddTheirChange) {
    globals::attitudeControlSysAMode = globals::AttitudeMode::ascsRateDamping;
    globals::attitudeControlSysBMode = globals::AttitudeMode::rscsRateControl;
    pitchRate = 3;
    attitudeCtlSysAUpdate(0.1, HandController{});
    attitudeCtlSysBUpdate(0.1, HandController{});
    // System A brings 3 down to 2.4, which is still outside System B's band around zero, so System
    // B takes off another 0.6. The rates add up while pitchThrust is overwritten, so it reads -6
    // and not -12.
    EXPECT_DOUBLE_EQ(pitchRate, 3 - 0.6 - 0.6);
    EXPECT_EQ(pitchThrust, -6.0);  // the last command on the axis
}
