/*
 * Flies an SDL virtual stick through the real game-input service and the input code, up to the
 * jets' thrust. Set-up attaches the stick, installs the service and resolves the saved names; the
 * tests then set virtual axes, buttons or the hat and call inputUpdate to have them read.
 * Calibration has to come before positions mean anything, because the scales start at 0. The last
 * test hands the positions to the attitude law. Input settings, links and attitude values are
 * global, so set-up and clean-up have to be kept in step.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "platform/sdl/game_input.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/input/calibration.hpp"
#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/input_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

// From an SDL virtual stick through the game-input service, calibration, reversal and the
// System B proportional law's dead zone: what flying with a joystick amounts to.
namespace {

using namespace inputMethods;

// Owns the virtual device and the service that reads it. A fatal failure in SetUp skips the test
// body but not TearDown, so the handle and the index start with values that mark them as not yet
// obtained.
class JoystickFlightTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both settings have to be made before SDL starts, which is why they are here and not in
        // SetUp, where the service is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    }
    void SetUp() override {
        sdl_ = std::make_unique<platform::sdl::SdlGameInput>();
        ASSERT_TRUE(sdl_->startError().empty()) << sdl_->startError();
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 3;
        desc.nbuttons = 2;
        desc.nhats = 1;
        desc.name = "Virtual Hand Controller";
        virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(virtualIndex_, 0) << SDL_GetError();
        handle_ = SDL_JoystickOpen(virtualIndex_);
        ASSERT_NE(handle_, nullptr) << SDL_GetError();
        sdl_->poll();

        // Starts from the services already installed and replaces game input alone, so the others
        // stay as they were.
        platform::Services installed = platform::installedServices();
        installed.gameInput = sdl_.get();
        platform::installServices(installed);

        releaseInput();
        device = "HID";
        deviceNull = 0.05;
        HIDDevice = 0;
        // The different casing makes the lookup by name ignore case, as a saved name may need.
        HIDDeviceName = "virtual HAND controller";
        // The slots run pitch, yaw, roll, so pitch reads element 1, yaw element 2 and roll element
        // 0. The crossed order exposes code that takes the slot number for the element number.
        HIDInputAssignments = {"Y Axis", "Z Axis", "X Axis", "Button 1", "Button 2", "Hat 1", "", "", ""};
        ScaleHID = {};
        MinHID = {};
        globals::reversePitch = globals::reverseYaw = globals::reverseRoll = false;
        links() = {};
        links().abortInitiate = [this] { calls.emplace_back("abort"); };
        links().externalViewCommand = [this](char c) { calls.push_back(std::string("view:") + c); };
        initInput();
    }
    void TearDown() override {
        // Input is released while the service still exists. The handle is closed before its device
        // is detached, and the service goes last because the SDL calls need the joystick subsystem
        // running.
        releaseInput();
        links() = {};
        if (handle_ != nullptr) SDL_JoystickClose(handle_);
        if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
        sdl_.reset();
    }
    // A fatal assertion in a helper ends the helper and not the test, so the caller carries on
    // after a failed write.
    void axis(int a, Sint16 v) { ASSERT_EQ(SDL_JoystickSetVirtualAxis(handle_, a, v), 0) << SDL_GetError(); }

    void calibrateFullSweep() {
        AxisCalibration cal;
        const std::array<std::string, axisCount> names{HIDInputAssignments[0], HIDInputAssignments[1],
                                                       HIDInputAssignments[2]};
        // The sweep touches both ends of the range, so the span is 65535 and the scale 2 / 65535.
        // A sample is taken after each move, because the extremes are learned from samples.
        for (Sint16 v : {Sint16(0), Sint16(-32768), Sint16(32767), Sint16(0)}) {
            for (int a = 0; a < 3; ++a) axis(a, v);
            calibrationSample(names, cal);
        }
        EXPECT_EQ(finalCalibration(cal), (std::array<bool, 3>{true, true, true}));
    }

    testing_support::FakeServices fakes;
    std::unique_ptr<platform::sdl::SdlGameInput> sdl_;
    int virtualIndex_ = -1;
    SDL_Joystick* handle_ = nullptr;
    std::vector<std::string> calls;
};

TEST_F(JoystickFlightTest, AxesDriveThePositionsThroughCalibrationAndReversal) {
    ASSERT_TRUE(InputElement[PitchSlot]);
    EXPECT_EQ(InputElement[PitchSlot]->element, 1);
    calibrateFullSweep();
    EXPECT_DOUBLE_EQ(ScaleHID[0], 2.0 / 65535);

    struct Case { Sint16 raw; bool reverse; double expected; };
    // Raw 0 lies 32768 above the lowest value, so it gives 65536 / 65535 - 1 = 1 / 65535 and not
    // exactly zero.
    for (const Case& c : {Case{-32768, false, -1.0}, Case{32767, false, 1.0}, Case{0, false, 1.0 / 65535},
                          Case{-32768, true, 1.0}, Case{32767, true, -1.0}}) {
        globals::reversePitch = globals::reverseYaw = globals::reverseRoll = c.reverse;
        axis(1, c.raw);  // pitch
        axis(2, c.raw);  // yaw
        axis(0, c.raw);  // roll
        inputUpdate();
        EXPECT_NEAR(controllerPitchPos, c.expected, 1e-12) << "raw " << c.raw << " reverse " << c.reverse;
        EXPECT_NEAR(controllerYawPos, c.expected, 1e-12) << "raw " << c.raw;
        EXPECT_NEAR(controllerRollPos, c.expected, 1e-12) << "raw " << c.raw;
    }
}

TEST_F(JoystickFlightTest, ButtonsAndHatIssueCommands) {
    inputUpdate();
    EXPECT_TRUE(calls.empty()) << "a centred hat and released buttons do nothing";
    SDL_JoystickSetVirtualHat(handle_, 0, SDL_HAT_LEFT);
    inputUpdate();
    // The hat is still held left here, yet the third update adds just the abort: the button comes
    // before the hat.
    SDL_JoystickSetVirtualButton(handle_, 0, 1);
    inputUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"view:l", "abort"}));
}

TEST_F(JoystickFlightTest, CentredStickStaysInsideTheDeadZoneOfManualProportionalControl) {
    globals::resetSharedState();
    attitudeMethods::initVariables();
    attitudeMethods::initState();
    calibrateFullSweep();
    // The resting position of 1 / 65535 is far below the dead zone of 0.05, so the law has to
    // leave the three thrusts at exactly zero.
    for (int a = 0; a < 3; ++a) axis(a, 0);
    inputUpdate();
    attitudeMethods::runSysBLaw(0.002, {"MP", handController()});
    EXPECT_EQ(attitudeMethods::pitchThrust, 0.0);
    EXPECT_EQ(attitudeMethods::yawThrust, 0.0);
    EXPECT_EQ(attitudeMethods::rollThrust, 0.0);

    // 16384 lies 49152 above the minimum, and 49152 * 2 / 65535 - 1 is about 0.5, ten times the
    // dead zone.
    axis(1, 16384);  // pitch half forward: outside the dead zone
    inputUpdate();
    attitudeMethods::runSysBLaw(0.002, {"MP", handController()});
    const double forward = attitudeMethods::pitchThrust;
    EXPECT_NE(forward, 0.0);
    // The stick does not move. Reversal is applied while polling, so inputUpdate has to run again
    // before handController() carries the new sign.
    globals::reversePitch = true;
    inputUpdate();
    attitudeMethods::runSysBLaw(0.002, {"MP", handController()});
    // A product below zero means opposite signs, and it also fails if the second thrust is zero.
    EXPECT_LT(attitudeMethods::pitchThrust * forward, 0.0) << "reversal swaps the jet";
    // The thrusts lie outside the fixture and TearDown does not clear them, so the jets are turned
    // off here.
    attitudeMethods::sysBJetsOff();
}

}  // namespace
