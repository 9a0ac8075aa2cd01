#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

const ThrustSound& soundA(SysAJet jet) { return ThrustSoundsSysA[static_cast<int>(jet)]; }
const ThrustSound& soundB(SysBJet jet) { return ThrustSoundsSysB[static_cast<int>(jet)]; }

}  // namespace

TEST_F(AttitudeTest, ASystemAJetStartsOnceAndStopsOnce) {
    for (int i = 0; i < 3; ++i) sysAThrustSnd("pitchUpH", "on");
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"play:thrustStartSnd", "loop:thrustHiLoopSnd"}));
    EXPECT_EQ(thrustStartSndVolume, 70);
    EXPECT_EQ(soundA(SysAJet::pitchUpH).volume, 90);
    EXPECT_TRUE(soundA(SysAJet::pitchUpH).isLooping);
    sysAThrustSnd("pitchUpH", "OFF");
    sysAThrustSnd("pitchUpH", "off");
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd");
    EXPECT_EQ(services.sound.calls.size(), 3u);

    sysAThrustSnd("rollLeftL", "on");
    EXPECT_EQ(thrustStartSndVolume, 40);
    EXPECT_EQ(soundA(SysAJet::rollLeftL).volume, 50);
}

TEST_F(AttitudeTest, TheSharedLoopSoundsWhileAnyJetLoops) {
    sysAThrustSnd("yawLeftH", "on");
    sysBThrustSnd("rollLeft", 1.0, "on");
    sysAThrustSnd("yawLeftH", "off");
    EXPECT_EQ(services.sound.calls,
              (std::vector<std::string>{"play:thrustStartSnd", "loop:thrustHiLoopSnd"}));
    sysBThrustSnd("rollLeft", 0.0, "off");
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd");
}

TEST_F(AttitudeTest, ASystemBJetSoundFollowsTheCommandSize) {
    sysBThrustSnd("yawLeft", 0.5, "on");
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 50);
    sysBThrustSnd("yawLeft", -0.3, "on");
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 30);
    sysBThrustSnd("yawLeft", 1.0, "on");
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 90);
    sysBThrustSnd("yawLeft", 1e300, "on");  // an unclamped joystick reading
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 90);
    EXPECT_EQ(services.sound.calls, std::vector<std::string>{"loop:thrustHiLoopSnd"});
    sysBThrustSnd("pitchUp", 0.0, "on");
    EXPECT_TRUE(soundB(SysBJet::pitchUp).isLooping);
    EXPECT_EQ(soundB(SysBJet::pitchUp).volume, 0);
}

TEST_F(AttitudeTest, WithSoundEffectsOffOnlyOffActs) {
    sysAThrustSnd("pitchDownL", "on");
    globals::enableSndFx = false;
    sysAThrustSnd("pitchUpH", "on");
    sysBThrustSnd("pitchUp", 1.0, "on");
    EXPECT_FALSE(soundA(SysAJet::pitchUpH).isLooping);
    EXPECT_FALSE(soundB(SysBJet::pitchUp).isLooping);
    // A loop started before is still stopped: it must not hiss for ever.
    sysAThrustSnd("pitchDownL", "off");
    EXPECT_FALSE(soundA(SysAJet::pitchDownL).isLooping);
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd");
}

TEST_F(AttitudeTest, AnUnknownJetNameFails) {
    EXPECT_THROW(sysAThrustSnd("pitchUp", "on"), zenora::NilObjectException);
    EXPECT_THROW(sysBThrustSnd("pitchUpH", 1.0, "on"), zenora::NilObjectException);
}

TEST_F(AttitudeTest, AllThrustOffStopsBothSystemsAndKeepsTanksAndLatches) {
    allThrustOff();
    EXPECT_TRUE(services.sound.calls.empty());

    sysAThrust(0.1, "h", 1, "on", "p");
    sysBThrust(0.1, 1.0, 1.0, "on", "y");
    const double autoFuel = globals::autoFuelQuan;
    const double manFuel = globals::manFuelQuan;
    allThrustOff();
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(pitchThrust + yawThrust + rollThrust, 0.0);
    EXPECT_FALSE(soundA(SysAJet::pitchUpH).isLooping || soundB(SysBJet::yawLeft).isLooping);
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd");
    EXPECT_EQ(globals::autoFuelQuan, autoFuel);
    EXPECT_EQ(globals::manFuelQuan, manFuel);
    EXPECT_FALSE(sysAEmpty || sysBEmpty);

    // Sound effects off: flames and thrust still go.
    sysAThrust(0.1, "h", 1, "on", "p");
    globals::enableSndFx = false;
    services.sound.calls.clear();
    allThrustOff();
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(pitchThrust, 0.0);
}
