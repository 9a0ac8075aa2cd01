#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/game_input.hpp"

struct _SDL_Joystick;

namespace platform::sdl {

// Joysticks and game controllers through SDL2's joystick layer. Each device's elements are its
// axes, then its buttons, then its hats, in SDL's order, named "X Axis", "Y Axis", "Z Axis",
// "Rx Axis", "Ry Axis", "Rz Axis", "Axis 7", ...; "Button 1", ...; "Hat 1", .... Axes read
// 0..65535 (centre 32768), buttons 0 or 1, hats 0 (centred) or 1..8 clockwise from up.
// Devices plugged in or pulled out are noticed at the next poll. With no device, or when SDL's
// joystick layer cannot start, there are simply no devices.
class SdlGameInput final : public platform::GameInputService {
public:
    SdlGameInput();
    ~SdlGameInput() override;
    SdlGameInput(const SdlGameInput&) = delete;
    SdlGameInput& operator=(const SdlGameInput&) = delete;

    void poll() override;
    std::vector<platform::GameInputDevice> devices() const override;
    int value(int device, int element) const override;

    // Empty when SDL's joystick layer started; its error otherwise.
    const std::string& startError() const { return startError_; }

    static std::string axisName(int axis);
    // SDL's hat bits to 0 (centred) .. 8 clockwise from up.
    static int hatPosition(std::uint8_t sdlHat);

private:
    struct Device {
        _SDL_Joystick* joystick = nullptr;
        std::int32_t instance = -1;
        platform::GameInputDevice description;
        int axes = 0, buttons = 0, hats = 0;
        std::vector<int> values;
    };
    void refreshDevices();
    void readValues(Device& device);

    bool started_ = false;
    std::string startError_;
    std::vector<Device> devices_;
};

}  // namespace platform::sdl
