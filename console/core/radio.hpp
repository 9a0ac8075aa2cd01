#pragma once

// The console's text radio: the seven channel buttons of the capsule communicator's page, the
// radio window's received lines, transmit field and auto phrases, and the auto-phrase editor's
// working rows. The radio window (console/ui) shows these and forwards its controls' input;
// it keeps nothing of its own.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/network/radio_text.hpp"

namespace mcc {

// The channel buttons, each down (true) or up (false). A press flips the pressed button and
// lifts its partners, so each group (transmit UHF/HF/intercom, receive UHF/HF, monitor UHF/HF)
// has at most one button down. Setting a value from outside (`releaseAll`) presses nothing.
class RadioChannels {
public:
    enum Button : std::size_t { xmitUHF, xmitHF, xmitIntc, recvUHF, recvHF, monUHF, monHF, kCount };

    bool down(Button b) const { return down_[b]; }
    // The user's press: the button flips; its partners go up.
    void press(Button b);
    // Start-up and Reset Consoles: all seven up.
    void releaseAll() { down_.fill(false); }

    // The transmit channel, intercom before HF before UHF: "Intercom", "HF", "UHF", or empty
    // while no transmit button is down.
    std::string_view transmitChannel() const;
    // Whether text on `channel` is shown while `page` is on show: intercom always; a band only
    // while its receive button is down, and off the capsule communicator's page only while its
    // monitor button is down too. Other channels never. Channels compare without regard to case.
    bool hears(std::string_view channel, std::int32_t page) const;

    // The button's caption on its page ("UHF", "HF", "ON") and its control name ("xmitUHFCtl").
    static std::string_view caption(Button b);
    static std::string_view name(Button b);
    // The button of a control name; kCount for none.
    static Button byName(std::string_view name);

private:
    std::array<bool, kCount> down_{};
};

// The one set of channel buttons of the console window.
RadioChannels& radioChannels();

// The console identifier put before sent text while auto ID is on: "CAPCOM-" for page 3 and
// so on; empty for the world map (page 0) and outside 0..10.
std::string_view getConsoleID(std::int32_t page);

class RadioModel : public zenora::radio::RadioText {
public:
    enum class SendResult { noChannel, sent, notSent };
    // Send and Return in the transmit field. Without a transmit channel nothing happens. While
    // logged on, "radio," + channel + "," + (the identifier of `page` while auto ID is on) +
    // the typed text goes to `sendCommand`, the typed text is shown as a line and the field is
    // emptied. While not logged on nothing goes out: the line is marked "(not sent)" and the
    // text stays for another try.
    SendResult send(const RadioChannels& channels, std::int32_t page,
                    const std::function<void(std::string_view)>& sendCommand);

    // A host's radio text; shown when the channel buttons let it through (RadioChannels::hears).
    // Answers whether it was shown.
    bool radioRecv(std::string_view channel, std::string_view text, const RadioChannels& channels,
                   std::int32_t page);

    // Appends one line: the mission time and "-" first while time stamps are on.
    void radioDisplay(std::string_view text);
};

// The console's one radio window's state; lives for the whole run.
RadioModel& radioModel();

using PhraseEditor = zenora::radio::PhraseEditor;

}  // namespace mcc
