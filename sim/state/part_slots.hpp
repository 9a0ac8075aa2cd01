#pragma once

// The slot and frame numbers of the spacecraft model's part table. Everything outside the 3D
// model (attitude control, flight events, the trajectory, tasks, the mission file) reaches a part
// by these numbers and animates it by these frame indices, so they are defined here once, by
// name, in the shared state that every room may read.

namespace zno3DGlobals {

// The part table holds slots 0..kLastPartSlot; slot 0 is never used.
inline constexpr int kLastPartSlot = 53;

namespace part {

enum Slot : int {
    capsule = 1,              // the capsule's cabin
    antennaFairing = 2,
    escapeTower = 3,
    towerFlames = 4,          // escape tower rocket flames
    towerJettFlames = 5,      // tower jettison rocket flames
    retropack = 6,
    retroFlameB = 7,
    retroFlameL = 8,
    retroFlameR = 9,
    atlasSustainer = 10,
    atlasSustainerFlame = 11,
    atlasVernierFlames = 12,
    atlasBooster = 13,
    atlasBoosterFlameA = 14,  // booster engine flame, first side (+x)
    redstone = 15,
    redstoneFlame = 16,
    drogueChute = 17,
    mainChute = 18,           // also the reserve chute
    landingBag = 19,
    sysARollRightHigh = 20,
    sysARollLeftHigh = 21,
    sysAYawRightHigh = 22,
    sysAYawLeftHigh = 23,
    sysAPitchUpHigh = 24,
    sysAPitchDownHigh = 25,
    sysARollRightLow = 26,
    sysARollLeftLow = 27,
    sysAYawRightLow = 28,
    sysAYawLeftLow = 29,
    sysAPitchUpLow = 30,
    sysAPitchDownLow = 31,
    beaconCase = 32,
    beaconLight = 33,
    periscope = 34,
    periscopeDoor = 35,
    empty = 36,               // an object without shape, drawn nowhere
    reentryGlow = 37,         // seen from outside
    cabinReentryGlow = 38,    // seen from the cabin
    recoveryAntenna = 39,
    atlasBoosterFlameB = 40,  // booster engine flame, second side (-x)
    sysBRollRight = 41,
    sysBRollLeft = 42,
    sysBYawRight = 43,
    sysBYawLeft = 44,
    sysBPitchUp = 45,
    sysBPitchDown = 46,
    destabilizerFlap = 47,
    retroCapL = 48,
    retroCapR = 49,
    retroCapB = 50,
    retroStrapL = 51,
    retroStrapR = 52,
    retroStrapT = 53,
};

}  // namespace part

// Frame (shape) indices of the parts that hold more than one model, in the order the build
// adds them. A saved mission stores these indices, so the order never changes.
namespace frame {

// Slot 4: the escape rocket flickers between the first two.
enum TowerFlames : int { towerFlicker0 = 0, towerFlicker1 = 1, towerFlames2 = 2, towerFlames3 = 3 };

// Slots 11, 14 and 40: two flame shapes alternating, so stepping 0..3 makes them flicker.
// Slot 12 holds four different vernier images at the same indices.
enum EngineFlame : int { engineFlame0 = 0, engineFlame1 = 1, engineFlame2 = 2, engineFlame3 = 3 };
inline constexpr int kEngineFlameFrames = 4;

// Slot 16.
enum RedstoneFlame : int { redstoneFlame1 = 0, redstoneFlame2 = 1 };

// Slot 17: the drogue's opening stages.
enum Drogue : int { drogue0 = 0, drogue25 = 1, drogue50 = 2, drogueFull = 3 };

// Slot 18: the main (and reserve) chute's opening stages; reefed up to main60.
enum MainChute : int { main0 = 0, main20 = 1, main40 = 2, main60 = 3, main80 = 4, mainFull = 5 };

// Slot 19.
enum LandingBag : int { landingBag50 = 0, landingBagFull = 1 };

// Slot 33.
enum Beacon : int { beaconOff = 0, beaconOn = 1 };

// Slot 35: the door closing as the periscope retracts.
enum PeriscopeDoor : int { doorFull = 0, door60 = 1, door30 = 2 };

// Slots 37 (frames 0..3) and 38 (frames 0..4): deceleration beyond 0.05, 1, 2, 3 and 4 g.
enum ReentryGlow : int { glowWeak = 0, glow1g = 1, glow2g = 2, glow3g = 3, glow4g = 4 };

}  // namespace frame

}  // namespace zno3DGlobals
