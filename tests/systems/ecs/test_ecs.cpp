#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using ecsMethods::CabinInputs;
using ecsMethods::CabinState;
using ecsMethods::stepCabin;

// A quiet cabin: no heat, no drift, nothing moving unless a test sets it.
CabinInputs quietInputs() {
    CabinInputs in;
    in.dtS = 0.002;
    in.dayNightOffset = 0.0;
    in.astroMetabolicRate = 0.0;
    in.fanCoolingFactor = 0.0;
    return in;
}

// Shared state, panels and links back to their start values around each test.
class EcsShared : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        globals::resetSharedState();
        zenora::resetAllPanels();
        ecsMethods::initVariables();
        ecsMethods::links = {};
    }

    void recordLinks() {
        ecsMethods::links.audioAlarmOn = [this] { calls.push_back("alarmOn"); };
        ecsMethods::links.audioAlarmOff = [this] { calls.push_back("alarmOff"); };
        ecsMethods::links.endMission = [this](globals::EndReason reason) {
            calls.push_back("end:" + std::string(globals::wordText(reason)));
        };
    }

    testing_support::FakeServices services;
    std::vector<std::string> calls;
};

// ---- Pressures -------------------------------------------------------------------------------

TEST_F(EcsShared, AtThePadTheCabinTakesTheOutsidePressureAtTheFirstStep) {
    ecsMethods::ecsUpdate(0.002, 0.0);
    EXPECT_DOUBLE_EQ(globals::atmosphericPress, 16.0);
    EXPECT_DOUBLE_EQ(ecsMethods::cabinPress, 16.0);
    EXPECT_DOUBLE_EQ(ecsMethods::suitPress, 16.1);
}

TEST(EcsPressure, ClimbingPastTheRegulatedPressureTheCabinHoldsItsLastValue) {
    CabinState s;
    CabinInputs in = quietInputs();
    double lastFollowed = 0.0;
    for (double altitude = 0.0; altitude <= 40000.0; altitude += 50.0) {
        in.altitudeM = altitude;
        stepCabin(s, in);
        if (s.atmosphericPress >= 5.5) lastFollowed = s.cabinPress;
    }
    EXPECT_LT(s.atmosphericPress, 5.5);
    EXPECT_GE(lastFollowed, 5.5);
    EXPECT_DOUBLE_EQ(s.cabinPress, lastFollowed) << "the regulated cabin keeps its pressure";
    EXPECT_DOUBLE_EQ(s.leakRate, 0.0);
}

TEST(EcsPressure, WithoutOxygenRegulationTheCabinFollowsTheAirThenLeaksAboveOneHundredKm) {
    CabinState s;
    s.o2RegulationStatus = "nogo";
    s.leakRate = 0.05;
    CabinInputs in = quietInputs();
    in.altitudeM = 30000.0;
    stepCabin(s, in);
    EXPECT_NEAR(s.cabinPress, 16.0 * std::pow(0.96, 30.0) - 0.05 * 0.002, 1e-12);

    s.cabinPress = 5.0;
    in.altitudeM = 150000.0;
    in.dtS = 0.25;
    for (int i = 0; i < 8; ++i) stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.leakRate, 0.125);
    EXPECT_NEAR(s.cabinPress, 5.0 - 0.125 * 2.0, 1e-12) << "0.125 psi per second";
}

// Below the deepest altitude the air's steps reach (only an edited file gets there), the air
// and the cabin take the pressure there: a number, never an infinite one.
TEST(EcsPressure, UnderTheDeepestAltitudeTheAirKeepsThePressureThere) {
    for (const double altitude : {trajectoryMethods::kLowestAltitudeM, -1e8, -1e100}) {
        CabinState s;
        CabinInputs in = quietInputs();
        in.altitudeM = altitude;
        stepCabin(s, in);
        EXPECT_DOUBLE_EQ(s.atmosphericPress, 16.0 * std::pow(0.96, trajectoryMethods::kLowestAltitudeM / 1000.0))
            << altitude;
        EXPECT_TRUE(std::isfinite(s.cabinPress)) << altitude;
    }
}

TEST(EcsPressure, DecompressOnOrbitVentsTheCabinAndPushingBackStopsTheLeak) {
    CabinState s;
    s.cabinPress = 5.5;
    s.atmosphericPress = 0.0;
    s.leakRate = 0.5;  // the decompress handle's share
    CabinInputs in = quietInputs();
    in.altitudeM = 160000.0;
    in.decompressPulled = true;
    in.dtS = 0.1;
    for (int i = 0; i < 10; ++i) stepCabin(s, in);
    EXPECT_NEAR(s.cabinPress, 5.0, 1e-12);
    for (int i = 0; i < 200; ++i) stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.cabinPress, 0.0) << "never below 0";

    s.cabinPress = 2.0;
    in.decompressPulled = false;
    stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.leakRate, 0.0);
    EXPECT_DOUBLE_EQ(s.cabinPress, 2.0);
}

TEST(EcsPressure, CabinPressLightOnlyAboveOneHundredKm) {
    CabinState s;
    s.o2RegulationStatus = "nogo";
    CabinInputs in = quietInputs();
    in.cabinPressTone = true;
    in.altitudeM = 60000.0;  // outside air near 1.3 psi
    auto result = stepCabin(s, in);
    EXPECT_LT(s.cabinPress, 4.5);
    EXPECT_EQ(s.cabinPressLight, "off");
    EXPECT_EQ(result.requests.alarmsOn, 0);

    in.altitudeM = 120000.0;
    result = stepCabin(s, in);
    EXPECT_EQ(s.cabinPressLight, "on");
    EXPECT_EQ(result.requests.alarmsOn, 1);
    result = stepCabin(s, in);
    EXPECT_EQ(result.requests.alarmsOn, 0) << "one request per transition";

    s.cabinPress = 5.0;
    result = stepCabin(s, in);
    EXPECT_EQ(s.cabinPressLight, "off");
    EXPECT_EQ(result.requests.alarmsOff, 1) << "the light lit with its tone on held a request";

    // Lit again with the tone switch at OFF (no request raised): putting it out drops none.
    s.cabinPress = 4.0;
    in.cabinPressTone = false;
    result = stepCabin(s, in);
    EXPECT_EQ(s.cabinPressLight, "on");
    EXPECT_EQ(result.requests.alarmsOn, 0);
    s.cabinPress = 5.0;
    result = stepCabin(s, in);
    EXPECT_EQ(s.cabinPressLight, "off");
    EXPECT_EQ(result.requests.alarmsOff, 0) << "only a request that was raised is dropped";
}

TEST(EcsPressure, EmptyBottleOnOrbitBelowThreePsiEndsTheMissionEvenWithOxygenInTheOther) {
    CabinState s;
    s.o2PriQuan = 0.0;
    s.o2SecQuan = 0.15;  // not enough for the automatic change
    s.o2QuanLight = "on";
    s.o2RegulationStatus = "nogo";
    s.cabinPress = 3.05;
    CabinInputs in = quietInputs();
    in.altitudeM = 200000.0;
    in.dtS = 0.25;
    std::optional<globals::EndReason> reason;
    for (int i = 0; i < 10 && !reason; ++i) reason = stepCabin(s, in).requests.endMission;
    EXPECT_EQ(reason, globals::EndReason::noOxygen);
    EXPECT_EQ(s.o2Flow, "pri");
}

// ---- Oxygen -------------------------------------------------------------------------------

TEST(EcsOxygen, PrimaryBottleRunningLow) {
    struct Row {
        double pri;
        double sec;
        bool tone;
        const char* light;
        const char* flow;
        int alarms;
    };
    const Row rows[] = {
        {0.1800001, 1.8, true, "on", "sec", 1},
        {0.18, 1.8, true, "on", "sec", 1},  // exactly a tenth counts as low
        {0.1800001, 1.8, false, "on", "sec", 0},
        {0.1800001, 0.18, true, "on", "pri", 1},
        {0.5, 1.8, true, "off", "pri", 0},
    };
    for (const Row& row : rows) {
        CabinState s;
        s.o2PriQuan = row.pri;
        s.o2SecQuan = row.sec;
        CabinInputs in = quietInputs();
        in.o2QuanTone = row.tone;
        in.astroMetabolicRate = 1.0;
        in.dtS = 0.25;
        const auto result = stepCabin(s, in);
        EXPECT_EQ(s.o2QuanLight, row.light) << "pri=" << row.pri << " sec=" << row.sec;
        EXPECT_EQ(s.o2Flow, row.flow) << "pri=" << row.pri << " sec=" << row.sec;
        EXPECT_EQ(result.requests.alarmsOn, row.alarms) << "pri=" << row.pri << " tone=" << row.tone;
    }
}

TEST(EcsOxygen, DrawIsPerSecondAndTheEmptyBottleStopsRegulation) {
    CabinState s;
    CabinInputs in = quietInputs();
    in.astroMetabolicRate = 2.0;
    in.astroStressFactor = 1.5;
    in.o2Rate = 10.0;
    in.dtS = 0.1;
    stepCabin(s, in);
    const double perSecond = 2.0 * ((78.0 - 32.0) * 0.5555) * 1.5 * 0.000765 * 0.002;
    EXPECT_NEAR(s.astroO2Rate, perSecond, 1e-15);
    EXPECT_NEAR(s.o2PriQuan, 1.8 - 10.0 * perSecond * 0.1, 1e-12);

    s.o2Flow = "sec";
    s.o2SecQuan = 1e-6;
    stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.o2SecQuan, 0.0);
    EXPECT_EQ(s.o2RegulationStatus, "nogo");
    EXPECT_DOUBLE_EQ(s.leakRate, 0.05);
}

// A freezing cabin, or a stress factor or flow below zero as an opened file may give them, turns
// the draw's product negative: the bottles never fill up from it.
TEST(EcsOxygen, NoCabinStressOrFlowPutsOxygenBack) {
    struct Case {
        double cabinTempF;
        double stress;
        double o2Rate;
    };
    for (const Case c : {Case{0.0, 1.0, 1.0}, Case{78.0, -1e100, 1.0}, Case{78.0, 1.0, -1e100},
                         Case{-1e100, 1e100, 1e100}}) {
        for (const char* flow : {"pri", "sec"}) {
            CabinState s;
            CabinInputs in = quietInputs();
            in.astroMetabolicRate = 1.6;
            s.cabinTemp = c.cabinTempF;
            in.astroStressFactor = c.stress;
            in.o2Rate = c.o2Rate;
            s.o2Flow = flow;
            stepCabin(s, in);
            EXPECT_DOUBLE_EQ(s.o2PriQuan, 1.8) << c.cabinTempF << " " << c.stress << " " << c.o2Rate << " " << flow;
            EXPECT_DOUBLE_EQ(s.o2SecQuan, 1.8) << c.cabinTempF << " " << c.stress << " " << c.o2Rate << " " << flow;
        }
    }
}

// ---- Humidity, coolant, temperature -----------------------------------------------------------

TEST(EcsCabin, HumidityHeldAtFortyKeepsTheLowMarkAndFollowsTheTime) {
    CabinState s;
    s.humidity = 40.0;
    s.humidityLo = 40.0;
    CabinInputs in = quietInputs();
    for (int t = 10; t <= 12; ++t) {
        in.currTime = t;
        stepCabin(s, in);
    }
    EXPECT_DOUBLE_EQ(s.humidity, 40.0);
    EXPECT_DOUBLE_EQ(s.humidityLo, 40.0);
    EXPECT_EQ(s.humidityLoTime, 12);
}

TEST(EcsCabin, WithoutPowerNoCoolantNoCoolingNoDrying) {
    CabinState s;
    CabinInputs in = quietInputs();
    in.dcGo = false;
    in.astroMetabolicRate = 0.5;
    in.fanCoolingFactor = 1.0;
    in.dtS = 1.0;
    stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.coolantQuan, 17.7);
    EXPECT_DOUBLE_EQ(s.humidity, 50.5) << "the astronaut moistens the cabin";
    EXPECT_GT(s.cabinTemp, 78.0 - 1e-9) << "no cooling subtracted";

    in.dcGo = true;
    stepCabin(s, in);
    EXPECT_NEAR(s.coolantQuan, 17.7 - 5 * 0.000068287, 1e-12);
    EXPECT_NEAR(s.humidity, 50.5 - 0.005, 1e-12);
}

TEST(EcsCabin, ExhaustedCoolantStopsTheCooling) {
    CabinState s;
    s.coolantQuan = 0.0001;
    CabinInputs in = quietInputs();
    in.dtS = 2.0;
    stepCabin(s, in);
    EXPECT_LE(s.coolantQuan, 0.0);
    EXPECT_DOUBLE_EQ(s.coolantRate, 0.0);
    EXPECT_DOUBLE_EQ(s.coolingRate, 0.0);
}

TEST(EcsCabin, TemperatureLimitsAndTheirOrder) {
    CabinState s;
    s.cabinTemp = 55.5;
    CabinInputs in = quietInputs();
    in.dayNightOffset = -0.0015;  // -0.75 F per second
    in.dtS = 2.0;                 // -1.5 F in this step: computed 54
    in.coolingRateSuitDifferential = 0.0;
    stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.cabinTemp, 55.0);
    EXPECT_DOUBLE_EQ(s.suitTemp, 54.0) << "the suit is derived before the cabin limit";

    s.cabinTemp = 249.0;
    in.dayNightOffset = 0.002;
    const auto result = stepCabin(s, in);
    EXPECT_DOUBLE_EQ(s.cabinTemp, 250.0);
    EXPECT_DOUBLE_EQ(s.suitTemp, 100.0);
    EXPECT_EQ(result.requests.endMission, globals::EndReason::excessiveTemperature);
}

// The re-entry writes its heat for the step just taken (already times dt); the cabin takes it
// as it comes, so a second of heating warms it alike at a 2 ms and at a 50 ms loop, by as much
// as the per-step rule gives at 2 ms.
TEST(EcsCabin, ReentryHeatOfASecondWarmsTheCabinAlikeAtAnyStepLength) {
    constexpr double kHeatPerSecond = 1.8;  // |g| x difficulty factor x attitude error
    auto run = [](double dtS) {
        CabinState s;
        CabinInputs in = quietInputs();
        in.dtS = dtS;
        in.externalHeatInput = kHeatPerSecond * dtS;
        const int steps = static_cast<int>(std::lround(1.0 / dtS));
        for (int i = 0; i < steps; ++i) stepCabin(s, in);
        return s.cabinTemp - 78.0;
    };
    const double fine = run(0.002);
    EXPECT_NEAR(fine, 500 * kHeatPerSecond * 0.002 / 9.16189, 1e-9);
    for (double dtS : {0.01, 0.05, 0.25}) EXPECT_NEAR(run(dtS), fine, 1e-9) << "dt=" << dtS;
}

TEST(EcsCabin, OneMinuteGivesTheSameCabinAtAnyStepLength) {
    auto run = [](double dtS, int steps) {
        CabinState s;
        s.o2PriQuan = 0.1805;  // the low-bottle change happens within the minute
        CabinInputs in;
        in.dtS = dtS;
        in.altitudeM = 150000.0;
        in.o2Rate = 10.0;
        in.astroMetabolicRate = 0.05;
        in.astroStressFactor = 1.2;
        in.astroHeatInput = 0.2;
        in.electricalHeatInput = 0.45;
        in.fanCoolingFactor = 1.0;
        in.dayNightOffset = -0.002;
        in.decompressPulled = true;
        s.leakRate = 0.05;
        s.cabinPress = 5.5;
        in.coolingRateSuitDifferential = 3.0;
        for (int i = 0; i < steps; ++i) {
            in.currTime = static_cast<ecsMethods::int32>(i * dtS);
            stepCabin(s, in);
        }
        return s;
    };
    const CabinState fine = run(0.002, 30000);
    const CabinState coarse = run(0.05, 1200);

    EXPECT_GT(std::abs(fine.cabinTemp - 78.0), 1.0) << "the cabin temperature moved";
    EXPECT_NEAR(fine.cabinTemp, coarse.cabinTemp, 1e-6);
    EXPECT_NEAR(fine.suitTemp, coarse.suitTemp, 1e-6);
    EXPECT_NEAR(fine.cabinPress, coarse.cabinPress, 1e-9);
    EXPECT_NEAR(fine.humidity, coarse.humidity, 1e-9);
    EXPECT_NEAR(fine.coolantQuan, coarse.coolantQuan, 1e-9);
    // The bottle change falls within one step of each run: up to one coarse step's draw apart.
    EXPECT_NEAR(fine.o2PriQuan, coarse.o2PriQuan, 2e-6);
    // The draw follows the warming cabin; the step lengths differ only by that first-order term.
    EXPECT_NEAR(fine.o2PriQuan + fine.o2SecQuan, coarse.o2PriQuan + coarse.o2SecQuan, 1e-6);
    EXPECT_EQ(fine.cabinPressLight, coarse.cabinPressLight);
    EXPECT_EQ(fine.o2Flow, coarse.o2Flow);
    EXPECT_EQ(fine.o2QuanLight, coarse.o2QuanLight);
}

TEST_F(EcsShared, SharedStepRaisesAlarmRequestsThroughTheLinks) {
    recordLinks();
    globals::o2PriQuan = 0.180005;
    globals::astroMetabolicRate = 1.0;
    zenora::warningLightsPanel.o2QuanSwPos = 0;
    ecsMethods::ecsUpdate(0.25, 0.0);
    EXPECT_EQ(zenora::warningLightsPanel.o2QuanStatus, "on");
    EXPECT_EQ(globals::o2Flow, "sec");
    EXPECT_EQ(calls, (std::vector<std::string>{"alarmOn"}));
}

// ---- Excess coolant flow ---------------------------------------------------------------------

TEST(EcsCoolantCheck, OutsideOrbitNothingChanges) {
    ecsMethods::CoolantCheckState s;
    s.excessCabinH2oLight = "on";
    ecsMethods::CoolantCheckInputs in;
    in.inOrbit = false;
    in.coolantRate = 11 * ecsMethods::kCoolantRatePerKnobStep;
    const auto requests = ecsMethods::checkCoolant(s, in);
    EXPECT_EQ(s.excessCabinH2oLight, "on");
    EXPECT_EQ(requests.alarmsOn + requests.alarmsOff, 0);
}

TEST(EcsCoolantCheck, CabinKnobRaisedThreeStepsThenLoweredBack) {
    const double step = ecsMethods::kCoolantRatePerKnobStep;
    ecsMethods::CoolantCheckState s;
    s.prevCoolantRate = 5 * step;
    ecsMethods::CoolantCheckInputs in;
    in.excessCabinH2oTone = true;
    in.coolantRate = 8 * step;
    auto requests = ecsMethods::checkCoolant(s, in);
    EXPECT_EQ(s.excessCabinH2oLight, "on");
    EXPECT_EQ(requests.alarmsOn, 1);
    EXPECT_DOUBLE_EQ(s.prevCoolantRate, 5 * step) << "the excess is not accepted";
    EXPECT_DOUBLE_EQ(s.excessCoolantFlowFactor, 1.0) << "only the suit check lowers the cooling";

    in.coolantRate = 6 * step;
    requests = ecsMethods::checkCoolant(s, in);
    EXPECT_EQ(s.excessCabinH2oLight, "off");
    EXPECT_EQ(requests.alarmsOff, 1);
    EXPECT_DOUBLE_EQ(s.prevCoolantRate, 6 * step);

    // With the tone switch at OFF the light comes and goes without a request either way.
    in.excessCabinH2oTone = false;
    in.coolantRate = 9 * step;
    requests = ecsMethods::checkCoolant(s, in);
    EXPECT_EQ(s.excessCabinH2oLight, "on");
    in.coolantRate = 6 * step;
    requests = ecsMethods::checkCoolant(s, in);
    EXPECT_EQ(s.excessCabinH2oLight, "off");
    EXPECT_EQ(requests.alarmsOn + requests.alarmsOff, 0);
}

TEST(EcsCoolantCheck, SuitKnobTwoStepsIsFineThreeStepsIsAnExcess) {
    struct Row {
        double rise;
        const char* light;
        double factor;
    };
    for (const Row& row : {Row{3.0, "off", 1.0}, Row{4.5, "on", 0.75}, Row{-6.0, "off", 1.0}}) {
        ecsMethods::CoolantCheckState s;
        s.prevCoolingRateSuitDifferential = 6.0;
        ecsMethods::CoolantCheckInputs in;
        in.coolingRateSuitDifferential = 6.0 + row.rise;
        ecsMethods::checkCoolant(s, in);
        EXPECT_EQ(s.excessSuitH2oLight, row.light) << "rise=" << row.rise;
        EXPECT_DOUBLE_EQ(s.excessCoolantFlowFactor, row.factor) << "rise=" << row.rise;
    }
}

TEST(EcsTerminator, DayAndNightByLongitude) {
    struct Row {
        double lon;
        double offset;
    };
    for (const Row& row : {Row{0.0, -0.002}, Row{149.99, -0.002}, Row{-149.99, -0.002}, Row{150.0, -0.003},
                           Row{-150.0, -0.003}, Row{179.0, -0.003}}) {
        EXPECT_DOUBLE_EQ(ecsMethods::dayNightOffset(row.lon), row.offset) << "lon=" << row.lon;
    }
}

// ---- Fans ---------------------------------------------------------------------------------------

TEST(EcsFans, CoolingFactorTable) {
    struct Row {
        bool dc, fuse, cabin, suit;
        double factor;
    };
    const Row rows[] = {
        {true, true, true, true, 1.0},    {true, true, true, false, 0.75}, {true, true, false, true, 0.75},
        {true, true, false, false, 0.5},  {true, false, true, true, 0.5},  {false, true, true, true, 0.0},
        {false, false, true, true, 0.0},  {false, true, false, true, 0.25}, {false, true, false, false, 0.5},
    };
    for (const Row& row : rows) {
        ecsMethods::FanInputs in{row.dc, row.fuse, row.cabin, row.suit};
        EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactorFor(in), row.factor)
            << "dc=" << row.dc << " fuse=" << row.fuse << " cabin=" << row.cabin << " suit=" << row.suit;
    }
}

class EcsFanSounds : public EcsShared {
protected:
    void SetUp() override {
        EcsShared::SetUp();
        globals::dcStatus = "go";
        zenora::communicationsPanel.envrContrlFusePos = 0;
        zenora::communicationsPanel.suitFanFusePos = 0;
        zenora::environmentalPanel.cabinFanSwPos = 1;
    }
    std::vector<std::string>& sounds() { return services.sound.calls; }
};

TEST_F(EcsFanSounds, StartSoundNeverBlocksAndTheLoopFollowsItOnALaterStep) {
    ecsMethods::fansPowerUpdate();
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 1.0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"play:fanStartSnd"})) << "one start sound for both fans";

    ecsMethods::fansPowerUpdate();  // another switch moved while the start sound plays
    ecsMethods::ecsUpdate(0.002, 0.0);
    EXPECT_EQ(sounds().size(), 1u);

    services.sound.finish("fanStartSnd");
    ecsMethods::ecsUpdate(0.002, 0.0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"play:fanStartSnd", "loop:fanLoopSnd"}));
    ecsMethods::fansPowerUpdate();
    EXPECT_EQ(sounds().size(), 2u) << "the running loop needs no new start";
}

TEST_F(EcsFanSounds, PowerLostStopsTheFansOnce) {
    ecsMethods::fansPowerUpdate();
    services.sound.finish("fanStartSnd");
    ecsMethods::fanSoundUpdate(0.002);
    sounds().clear();

    globals::dcStatus = "nogo";
    ecsMethods::fansPowerUpdate();
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 0.0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stop:fanLoopSnd", "play:fanStopSnd"}));
    ecsMethods::fansPowerUpdate();
    EXPECT_EQ(sounds().size(), 2u);
}

TEST_F(EcsFanSounds, PowerLostDuringTheStartSoundCancelsTheLoop) {
    ecsMethods::fansPowerUpdate();
    globals::dcStatus = "nogo";
    ecsMethods::fansPowerUpdate();
    services.sound.finish("fanStartSnd");
    ecsMethods::fanSoundUpdate(0.002);
    EXPECT_FALSE(services.sound.isPlaying("fanLoopSnd"));
    EXPECT_EQ(sounds().back(), "play:fanStopSnd");
}

TEST_F(EcsFanSounds, FusePulledKeepsTheLoopAndSoundsOffPlaysNothing) {
    ecsMethods::fansPowerUpdate();
    services.sound.finish("fanStartSnd");
    ecsMethods::fanSoundUpdate(0.002);
    zenora::communicationsPanel.envrContrlFusePos = 1;
    ecsMethods::fansPowerUpdate();
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 0.5);
    EXPECT_TRUE(services.sound.isPlaying("fanLoopSnd"));

    ecsMethods::initVariables();
    services.sound.stopAll();
    sounds().clear();
    globals::enableSndFx = false;
    zenora::communicationsPanel.envrContrlFusePos = 0;
    ecsMethods::fansPowerUpdate();
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 1.0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(EcsFanSounds, AStartSoundThatNeverEndsIsWaitedForOnlySoLong) {
    ecsMethods::fansPowerUpdate();
    ecsMethods::fanSoundUpdate(ecsMethods::kFanStartWaitLimitS / 2);
    EXPECT_FALSE(services.sound.isPlaying("fanLoopSnd"));
    ecsMethods::fanSoundUpdate(ecsMethods::kFanStartWaitLimitS / 2);
    EXPECT_TRUE(services.sound.isPlaying("fanLoopSnd"));
}

TEST_F(EcsShared, InitVariablesRestoresTheStartValues) {
    double* const reals[] = {&ecsMethods::cabinTemp,      &ecsMethods::suitTemp,
                             &ecsMethods::cabinPress,     &ecsMethods::suitPress,
                             &ecsMethods::humidity,       &ecsMethods::leakRate,
                             &ecsMethods::coolingRate,    &ecsMethods::coolantRate,
                             &ecsMethods::prevCoolantRate, &ecsMethods::coolingRateSuitDifferential,
                             &ecsMethods::prevCoolingRateSuitDifferential, &ecsMethods::fanCoolingFactor,
                             &ecsMethods::excessCoolantFlowFactor, &ecsMethods::fanLoopPendingS};
    for (double* value : reals) *value = -1.0;
    ecsMethods::fanLoopPending = true;
    ecsMethods::initVariables();
    EXPECT_DOUBLE_EQ(ecsMethods::cabinTemp, 78.0);
    EXPECT_DOUBLE_EQ(ecsMethods::suitTemp, 78.0);
    EXPECT_DOUBLE_EQ(ecsMethods::cabinPress, 15.5);
    EXPECT_DOUBLE_EQ(ecsMethods::suitPress, 15.8);
    EXPECT_DOUBLE_EQ(ecsMethods::humidity, 50.0);
    EXPECT_DOUBLE_EQ(ecsMethods::leakRate, 0.0);
    EXPECT_DOUBLE_EQ(ecsMethods::coolingRate, 0.625);
    EXPECT_DOUBLE_EQ(ecsMethods::coolantRate, 5 * 0.000068287);
    EXPECT_DOUBLE_EQ(ecsMethods::prevCoolantRate, ecsMethods::coolantRate);
    EXPECT_DOUBLE_EQ(ecsMethods::coolingRateSuitDifferential, 0.0);
    EXPECT_DOUBLE_EQ(ecsMethods::prevCoolingRateSuitDifferential, 0.0);
    EXPECT_DOUBLE_EQ(ecsMethods::fanCoolingFactor, 0.5);
    EXPECT_DOUBLE_EQ(ecsMethods::excessCoolantFlowFactor, 1.0);
    EXPECT_DOUBLE_EQ(ecsMethods::fanLoopPendingS, 0.0);
    EXPECT_FALSE(ecsMethods::fanLoopPending);
}

}  // namespace
