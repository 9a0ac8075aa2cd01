#pragma once

// The console's command buttons as data and their press rule: what each button is called, the
// two texts it sends, its icon and whether it stays down; the hold buttons of every page share
// one count, so the simulator hears one hold for the first put down and one continue for the
// last let up. A press while the console is not connected changes nothing and is not sent.

#include <cstdint>
#include <span>
#include <string_view>

namespace mcc {

struct CommandButtonSetUp {
    std::string_view name;  // the button, or the control set of hold or abort buttons
    std::string_view label;
    std::string_view onCommand;
    std::string_view offCommand;
    std::string_view icon;  // picture centred on the face
    bool toggle;            // stays down after a press; a push button comes back up
};

std::span<const CommandButtonSetUp> commandButtonSetUps();
// The set-up of a button by its name; nullptr when there is none.
const CommandButtonSetUp* findCommandButton(std::string_view name);

enum class PressOutcome {
    sent,      // `text` went to the simulator
    counted,   // a hold or continue that only moved the shared count
    notSent,   // not connected: nothing changed
};

struct Press {
    PressOutcome outcome;
    std::string_view text;  // what was (or would have been) sent
};

// One press of a button whose state is `on` (false: the next press is an "on" press), with the
// shared hold count. `send` writes a text to the simulator; it is called only while connected.
template <class Send>
Press pressCommandButton(const CommandButtonSetUp& b, bool& on, std::int32_t& hold, bool connected, Send&& send) {
    const std::string_view text = on ? b.offCommand : b.onCommand;
    if (!connected) return {PressOutcome::notSent, text};
    bool goes = true;
    if (!on && text == "clientHold,") {
        goes = ++hold == 1;
    } else if (on && text == "clientContinue,") {
        goes = --hold < 1;
        if (goes) hold = 0;
    }
    on = !on;
    if (!goes) return {PressOutcome::counted, text};
    send(text);
    return {PressOutcome::sent, text};
}

}  // namespace mcc
