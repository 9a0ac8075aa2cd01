/*
 * Keeps a list of open SDL joysticks with a snapshot of their readings. The constructor starts
 * SDL's joystick subsystem and opens what is attached; each poll() then matches the list to the
 * attached devices and reads them anew, while devices() and value() answer from the stored state
 * without calling SDL. An element's number is its place in description.elements, and values runs
 * parallel to it, so refreshDevices() and readValues() must walk axes, buttons and hats in the
 * same order. A device's number is its place in devices_, so it drops by one when an earlier
 * device is removed.
 */
#include "platform/sdl/game_input.hpp"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

SdlGameInput::SdlGameInput() {
    // Joystick events are read by polling, also while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SIGTERM and SIGINT belong to the program (it quits on them), not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hints come before this call because SDL looks at the signal hint while it initialises.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
        started_ = true;
        refreshDevices();
    } else {
        // Copied into a string at once, as a later SDL error overwrites SDL's own buffer.
        startError_ = SDL_GetError();
    }
}

SdlGameInput::~SdlGameInput() {
    // The joysticks are closed while the subsystem still runs, since quitting it can invalidate
    // their handles.
    for (Device& d : devices_) SDL_JoystickClose(d.joystick);
    devices_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::string SdlGameInput::axisName(int axis) {
    static const char* const names[] = {"X Axis", "Y Axis", "Z Axis", "Rx Axis", "Ry Axis", "Rz Axis"};
    if (axis >= 0 && axis < 6) return names[axis];
    return "Axis " + std::to_string(axis + 1);
}

int SdlGameInput::hatPosition(std::uint8_t sdlHat) {
    switch (sdlHat) {
        case SDL_HAT_UP: return 1;
        case SDL_HAT_RIGHTUP: return 2;
        case SDL_HAT_RIGHT: return 3;
        case SDL_HAT_RIGHTDOWN: return 4;
        case SDL_HAT_DOWN: return 5;
        case SDL_HAT_LEFTDOWN: return 6;
        case SDL_HAT_LEFT: return 7;
        case SDL_HAT_LEFTUP: return 8;
        default: return 0;  // centred, or an impossible combination
    }
}

void SdlGameInput::refreshDevices() {
    // Drop devices that went away.
    for (auto it = devices_.begin(); it != devices_.end();) {
        if (!SDL_JoystickGetAttached(it->joystick)) {
            SDL_JoystickClose(it->joystick);
            it = devices_.erase(it);
        } else {
            ++it;
        }
    }
    // Open devices not seen before.
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // An SDL index only holds for the current list, so devices are recognised by instance id.
        // A device plugged in again gets a new id and joins at the end of devices_.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const bool known = std::any_of(devices_.begin(), devices_.end(), [id](const Device& d) { return d.instance == id; });
        if (known) continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (joystick == nullptr) continue;
        Device d;
        d.joystick = joystick;
        d.instance = SDL_JoystickInstanceID(joystick);
        const char* name = SDL_JoystickName(joystick);
        d.description.name = name != nullptr ? name : "Game device";
        // SDL reports a failed count as a negative number, which becomes no elements here.
        d.axes = std::max(0, SDL_JoystickNumAxes(joystick));
        d.buttons = std::max(0, SDL_JoystickNumButtons(joystick));
        d.hats = std::max(0, SDL_JoystickNumHats(joystick));
        using Kind = platform::GameInputElement::Kind;
        for (int i = 0; i < d.axes; ++i) d.description.elements.push_back({Kind::Axis, axisName(i), 0, 65535});
        for (int i = 0; i < d.buttons; ++i) {
            d.description.elements.push_back({Kind::Button, "Button " + std::to_string(i + 1), 0, 1});
        }
        for (int i = 0; i < d.hats; ++i) d.description.elements.push_back({Kind::Hat, "Hat " + std::to_string(i + 1), 0, 8});
        d.values.assign(d.description.elements.size(), 0);
        // Read at once, so a new device has real values before it is listed.
        readValues(d);
        devices_.push_back(std::move(d));
    }
}

void SdlGameInput::readValues(Device& d) {
    std::size_t e = 0;
    // Shifts SDL's signed range to start at zero: -32768 gives 0, 0 gives 32768 and 32767 gives
    // 65535.
    for (int i = 0; i < d.axes; ++i) d.values[e++] = SDL_JoystickGetAxis(d.joystick, i) + 32768;
    for (int i = 0; i < d.buttons; ++i) d.values[e++] = SDL_JoystickGetButton(d.joystick, i) != 0 ? 1 : 0;
    for (int i = 0; i < d.hats; ++i) d.values[e++] = hatPosition(SDL_JoystickGetHat(d.joystick, i));
}

void SdlGameInput::poll() {
    if (!started_) return;
    SDL_JoystickUpdate();
    refreshDevices();
    for (Device& d : devices_) readValues(d);
}

std::vector<platform::GameInputDevice> SdlGameInput::devices() const {
    std::vector<platform::GameInputDevice> out;
    out.reserve(devices_.size());
    for (const Device& d : devices_) out.push_back(d.description);
    return out;
}

int SdlGameInput::value(int device, int element) const {
    // 0 is also a real reading, such as a released button, so it does not by itself reveal an
    // unknown element.
    if (device < 0 || device >= static_cast<int>(devices_.size())) return 0;
    const Device& d = devices_[static_cast<std::size_t>(device)];
    if (element < 0 || element >= static_cast<int>(d.values.size())) return 0;
    return d.values[static_cast<std::size_t>(element)];
}

}  // namespace platform::sdl
