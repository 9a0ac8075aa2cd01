#pragma once

#include <string>
#include <vector>

namespace platform {

// One input element of a game device. Axes report unsigned ranges (minimum..maximum);
// buttons 0 or 1; a hat reports its position 0 (centred) to 8 clockwise from up (1).
struct GameInputElement {
    enum class Kind { Axis, Button, Hat };
    Kind kind = Kind::Axis;
    std::string name;  // stable: "X Axis", "Button 1", "Hat 1"
    int minimum = 0;
    int maximum = 0;
};

struct GameInputDevice {
    std::string name;
    std::vector<GameInputElement> elements;
};

class GameInputService {
public:
    virtual ~GameInputService() = default;
    // Reads the devices' current values; called once per tick before value().
    virtual void poll() = 0;
    virtual std::vector<GameInputDevice> devices() const = 0;
    // The element's value as of the last poll; 0 for an unknown device or element.
    virtual int value(int device, int element) const = 0;
};

}  // namespace platform
