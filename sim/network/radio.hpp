#pragma once

// The radio window's state and behaviour (`RadioWin`): the astronaut's typed radio while the
// simulator hosts consoles. The window (sim/network/ui) shows these fields and calls these
// operations; it keeps nothing of its own.

#include <string_view>

#include "sim/network/radio_text.hpp"

namespace MCCModule {

class RadioModel : public zenora::radio::RadioText {
public:
    // Send, Return in the transmit field, Cmd+Return in the received area. Nothing at all
    // while the capsule cannot transmit. Otherwise "radio" + ",HF," or ",UHF," (the
    // transmitter switch) + "ASTRO-" (auto identification) + the typed text goes to the
    // logged-on consoles, the text is shown as a line and the field emptied. With no console
    // logged on nothing goes out: the line is marked "(not sent)" and the text kept.
    // Answers whether the message went out.
    bool send();

    // A console's radio text (channel "UHF", "HF" or "Intercom"). Shown when the capsule can
    // receive (link "go", a station at least at the edge of range) on UHF or HF with that
    // band's volume wheel below 8; otherwise, with the link down, the static sound plays.
    void radioRecv(std::string_view channel, std::string_view text);

    // Appends one line: the mission time and "-" first when time stamps are on.
    void radioDisplay(std::string_view text);
};

using PhraseEditor = zenora::radio::PhraseEditor;

}  // namespace MCCModule
