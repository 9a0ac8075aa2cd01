/*
 * Checks the hiss of the thruster jets against the log of calls that the fake sound service keeps.
 * An "on" or "off" for a named jet goes through sysAThrustSnd or sysBThrustSnd to that jet's own
 * loop object, whose isLooping flag decides whether the service is called. The log therefore shows
 * changes of state, not the number of commands. The last test covers allThrustOff, which shuts
 * down flames, thrust and loops of both systems together.
 */
#include "tests/flight/attitude/attitude_fixture.hpp"

using namespace attitudeMethods;

namespace {

const ThrustSound& soundA(SysAJet jet) { return ThrustSoundsSysA[static_cast<int>(jet)]; }
const ThrustSound& soundB(SysBJet jet) { return ThrustSoundsSysB[static_cast<int>(jet)]; }

}  // namespace

TEST_F(AttitudeTest, ASystemAJetStartsOnceAndStopsOnce) {
    for (int i = 0; i < 3; ++i) sysAThrustSnd("pitchUpH", "on");
    // Three "on" commands leave one start sound and one loop, because the second and third find
    // the loop already running.
    EXPECT_EQ(services.sound.calls,
              (std::vector<std::string>{"play:thrustStartSnd", "loop:thrustHiLoopSnd@pitchUpH"}));
    EXPECT_EQ(thrustStartSndVolume, 70);
    EXPECT_EQ(services.sound.soundVolume("thrustStartSnd"), 70);
    EXPECT_EQ(services.sound.soundVolume("thrustHiLoopSnd@pitchUpH"), 90);
    EXPECT_EQ(soundA(SysAJet::pitchUpH).volume, 90);
    EXPECT_TRUE(soundA(SysAJet::pitchUpH).isLooping);
    sysAThrustSnd("pitchUpH", "OFF");
    sysAThrustSnd("pitchUpH", "off");
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@pitchUpH");
    // The log holds start, loop and one stop. The second "off" finds the loop stopped and adds
    // nothing, and "OFF" shows that the word's case is ignored.
    EXPECT_EQ(services.sound.calls.size(), 3u);

    // An L jet is quieter than an H jet in both sounds: 40 against 70 for the start, 50 against 90
    // for the loop.
    sysAThrustSnd("rollLeftL", "on");
    EXPECT_EQ(thrustStartSndVolume, 40);
    EXPECT_EQ(soundA(SysAJet::rollLeftL).volume, 50);
}

TEST_F(AttitudeTest, EachJetLoopsItsOwnCopyAtItsOwnVolume) {
    sysAThrustSnd("yawLeftH", "on");
    sysBThrustSnd("rollLeft", 0.4, "on");
    sysAThrustSnd("yawLeftH", "off");
    // The part after @ gives every jet a separate sound under a shared base name, so stopping one
    // cannot silence another. System B adds no start sound here.
    EXPECT_EQ(services.sound.calls,
              (std::vector<std::string>{"play:thrustStartSnd", "loop:thrustHiLoopSnd@yawLeftH",
                                        "loop:thrustHiLoopSnd@rollLeft", "stop:thrustHiLoopSnd@yawLeftH"}));
    EXPECT_TRUE(services.sound.isPlaying("thrustHiLoopSnd@rollLeft")) << "the other jet keeps hissing";
    EXPECT_EQ(services.sound.soundVolume("thrustHiLoopSnd@rollLeft"), 40);
    sysBThrustSnd("rollLeft", 0.0, "off");
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@rollLeft");
}

TEST_F(AttitudeTest, TheLoopSoundKeepsItsStateWithoutAskingTheSound) {
    LoopSoundClass loop("thrustHiLoopSnd@test");
    EXPECT_FALSE(loop.isLooping);
    EXPECT_TRUE(services.sound.calls.empty()) << "a new loop plays nothing";
    // Setting the volume reaches the service at once but does not start the loop, so a volume can
    // be set before playing.
    loop.Volume(30);
    EXPECT_FALSE(loop.isLooping);
    EXPECT_EQ(services.sound.soundVolume("thrustHiLoopSnd@test"), 30);
    loop.PlayLooping();
    loop.PlayLooping();  // the callers test isLooping; the class asks again
    EXPECT_TRUE(loop.isLooping);
    loop.Stop();
    EXPECT_FALSE(loop.isLooping);
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"loop:thrustHiLoopSnd@test", "loop:thrustHiLoopSnd@test",
                                                              "stop:thrustHiLoopSnd@test"}));
}

TEST_F(AttitudeTest, ASystemBJetSoundFollowsTheCommandSize) {
    sysBThrustSnd("yawLeft", 0.5, "on");
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 50);
    // The sign gives direction, not loudness: -0.3 sounds at 30.
    sysBThrustSnd("yawLeft", -0.3, "on");
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 30);
    sysBThrustSnd("yawLeft", 1.0, "on");
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 90);
    // The limit has to apply before the value becomes an integer, since 100 times 1e300 fits a
    // double but no int, and that conversion is undefined in C++.
    sysBThrustSnd("yawLeft", 1e300, "on");  // an unclamped joystick reading
    EXPECT_EQ(soundB(SysBJet::yawLeft).volume, 90);
    // Four commands of different size yield one loop call; later ones adjust the volume of the
    // running loop.
    EXPECT_EQ(services.sound.calls, std::vector<std::string>{"loop:thrustHiLoopSnd@yawLeft"});
    // A command of zero with "on" still starts the loop, silently. The word decides whether it
    // runs, the number how loud it is.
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
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@pitchDownL");
}

TEST_F(AttitudeTest, AnUnknownJetNameFails) {
    // System A names end in H or L and System B names do not, so each name here is valid for the
    // other system only. A wrong name throws instead of being ignored.
    EXPECT_THROW(sysAThrustSnd("pitchUp", "on"), zenora::NilObjectException);
    EXPECT_THROW(sysBThrustSnd("pitchUpH", 1.0, "on"), zenora::NilObjectException);
}

TEST_F(AttitudeTest, AllThrustOffStopsBothSystemsAndKeepsTanksAndLatches) {
    // With nothing firing, the call must stay silent and not send a stop for every jet.
    allThrustOff();
    EXPECT_TRUE(services.sound.calls.empty());

    sysAThrust(0.1, "h", 1, "on", "p");
    sysBThrust(0.1, 1.0, 1.0, "on", "y");
    // The tank levels are read after both commands have burned fuel, so the later comparison
    // isolates what allThrustOff itself does.
    const double autoFuel = globals::autoFuelQuan;
    const double manFuel = globals::manFuelQuan;
    allThrustOff();
    EXPECT_EQ(firingA(), "");
    EXPECT_EQ(firingB(), "");
    EXPECT_EQ(pitchThrust + yawThrust + rollThrust, 0.0);
    EXPECT_FALSE(soundA(SysAJet::pitchUpH).isLooping || soundB(SysBJet::yawLeft).isLooping);
    // System B's loop is stopped after System A's, which makes yawLeft the last entry.
    EXPECT_EQ(services.sound.calls.back(), "stop:thrustHiLoopSnd@yawLeft");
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
