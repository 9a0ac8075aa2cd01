/*
 * Checks how SdlGameInput turns SDL joysticks into numbered devices and elements, with a virtual
 * stick in place of hardware. The fixture owns the stick and a second handle to it: a test builds
 * its SdlGameInput, attaches the stick, moves it through the handle, polls, and then reads the
 * values. Device counts are compared with one taken beforehand, so controllers already connected
 * don't upset the results. The last test checks the hat and axis helpers without a device.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "platform/sdl/game_input.hpp"

namespace {

using Kind = platform::GameInputElement::Kind;
using platform::sdl::SdlGameInput;

// Headless: no video, no hidapi probing; SDL's virtual joysticks stand in for a device.
class GameInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // These must be set before SDL starts, since it picks its drivers at initialisation; the
        // fixture itself makes no SDL_Init call.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    }
    void TearDown() override {
        // The guards let a test that unplugs the stick itself reset both members and skip this.
        // The handle is closed before its device is detached.
        if (handle_ != nullptr) SDL_JoystickClose(handle_);
        if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
    }
    // Attaches a virtual stick and opens the test's own handle to move it.
    void attach(int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = "Test Hand Controller";
        virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(virtualIndex_, 0) << SDL_GetError();
        handle_ = SDL_JoystickOpen(virtualIndex_);
        ASSERT_NE(handle_, nullptr) << SDL_GetError();
    }
    int virtualIndex_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

TEST_F(GameInputTest, NoDeviceMeansNoElementsAndZeroValues) {
    SdlGameInput input;
    ASSERT_TRUE(input.startError().empty()) << input.startError();
    input.poll();
    const auto before = input.devices().size();
    // One past the last device, so the index is out of range however many controllers are
    // connected.
    EXPECT_EQ(input.value(static_cast<int>(before), 0), 0);
    EXPECT_EQ(input.value(-1, 0), 0);
}

TEST_F(GameInputTest, VirtualStickElementsNamesRangesAndValues) {
    SdlGameInput input;
    input.poll();
    const auto before = input.devices().size();
    attach(3, 2, 1);
    input.poll();
    const auto devices = input.devices();
    ASSERT_EQ(devices.size(), before + 1);
    const int dev = static_cast<int>(before);
    const auto& stick = devices[before];
    EXPECT_EQ(stick.name, "Test Hand Controller");
    struct Expect {
        Kind kind;
        const char* name;
        int minimum, maximum;
    };
    // Elements are numbered axes first, then buttons, then hats: here 0-2, 3-4 and 5. Axis values
    // are SDL's -32768..32767 shifted up by 32768.
    const Expect expected[] = {{Kind::Axis, "X Axis", 0, 65535},  {Kind::Axis, "Y Axis", 0, 65535},
                               {Kind::Axis, "Z Axis", 0, 65535},  {Kind::Button, "Button 1", 0, 1},
                               {Kind::Button, "Button 2", 0, 1}, {Kind::Hat, "Hat 1", 0, 8}};
    ASSERT_EQ(stick.elements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(stick.elements[i].kind, expected[i].kind) << i;
        EXPECT_EQ(stick.elements[i].name, expected[i].name) << i;
        EXPECT_EQ(stick.elements[i].minimum, expected[i].minimum) << i;
        EXPECT_EQ(stick.elements[i].maximum, expected[i].maximum) << i;
    }
    // At rest: axes centred, buttons up, the hat centred (not "up").
    EXPECT_EQ(input.value(dev, 0), 32768);
    EXPECT_EQ(input.value(dev, 3), 0);
    EXPECT_EQ(input.value(dev, 5), 0);

    SDL_JoystickSetVirtualAxis(handle_, 0, -32768);
    SDL_JoystickSetVirtualAxis(handle_, 1, 32767);
    // SDL counts buttons from 0 within their kind, so this is "Button 2", element 3 + 1 = 4.
    SDL_JoystickSetVirtualButton(handle_, 1, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(handle_, 0, SDL_HAT_RIGHTUP);
    EXPECT_EQ(input.value(dev, 0), 32768);  // values change at the next poll only
    input.poll();
    EXPECT_EQ(input.value(dev, 0), 0);
    EXPECT_EQ(input.value(dev, 1), 65535);
    EXPECT_EQ(input.value(dev, 2), 32768);
    EXPECT_EQ(input.value(dev, 3), 0);
    EXPECT_EQ(input.value(dev, 4), 1);
    EXPECT_EQ(input.value(dev, 5), 2);
    EXPECT_EQ(input.value(dev, 6), 0);  // no such element

    SDL_JoystickSetVirtualHat(handle_, 0, SDL_HAT_CENTERED);
    input.poll();
    EXPECT_EQ(input.value(dev, 5), 0);

    // Pulled out: gone at the next poll.
    SDL_JoystickClose(handle_);
    handle_ = nullptr;
    SDL_JoystickDetachVirtual(virtualIndex_);
    virtualIndex_ = -1;
    input.poll();
    EXPECT_EQ(input.devices().size(), before);
}

TEST(GameInputNames, HatsAndAxes) {
    // Positions run clockwise from 1 for up to 8 for left-up. SDL's hat value is a bit mask, so
    // right-up is 2 | 1 = 3 and maps to position 2; opposite directions together count as centred.
    const std::pair<Uint8, int> hats[] = {
        {SDL_HAT_CENTERED, 0}, {SDL_HAT_UP, 1},       {SDL_HAT_RIGHTUP, 2}, {SDL_HAT_RIGHT, 3},
        {SDL_HAT_RIGHTDOWN, 4}, {SDL_HAT_DOWN, 5},    {SDL_HAT_LEFTDOWN, 6}, {SDL_HAT_LEFT, 7},
        {SDL_HAT_LEFTUP, 8},   {SDL_HAT_UP | SDL_HAT_DOWN, 0}};
    for (const auto& [bits, position] : hats) EXPECT_EQ(SdlGameInput::hatPosition(bits), position) << int(bits);
    EXPECT_EQ(SdlGameInput::axisName(5), "Rz Axis");
    // Indices count from 0, but the fallback name counts from 1, so index 6 gives "Axis 7".
    EXPECT_EQ(SdlGameInput::axisName(6), "Axis 7");
}

}  // namespace
