/*
 * Decides whether radio text passes between the astronaut and the consoles. send checks the
 * transmitter, then that a console is logged on, before it broadcasts; radioRecv checks link,
 * range and volume. Text that passes ends in radioDisplay, which appends it with or without the
 * mission time.
 */
#include "sim/network/radio.hpp"

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/wire.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"

namespace MCCModule {

namespace {

using zenora::equalsIgnoreCase;

// With no host installed this answers false, so send marks the line and keeps the typed text for
// another try.
bool anyConsoleLoggedOn() {
    const ConsoleHost* h = host();
    return h != nullptr && h->loggedOnCount() > 0;
}

}  // namespace

bool RadioModel::send() {
    if (!commMethods::xmitStatus()) return false;
    if (!anyConsoleLoggedOn()) {
        radioDisplay(xmitText + std::string(kNotSent));
        return false;
    }
    // Position 0 is HF, and every other position is UHF. The prefix goes to the consoles only; the
    // local line shows the text as typed.
    const std::string_view channel = zenora::communicationsPanel.transmitSwPos == 0 ? "HF" : "UHF";
    const std::string prefix = globals::enableAutoId ? "ASTRO-" : "";
    sendCommand(zenora::wire::radioMessage(channel, prefix + xmitText));
    radioDisplay(xmitText);
    xmitText.clear();
    return true;
}

void RadioModel::radioRecv(std::string_view channel, std::string_view text) {
    const bool canReceive = equalsIgnoreCase(commMethods::commStatus, "go") &&
                            (commMethods::commInRange == 1 || commMethods::commInRange == 2);
    if (!canReceive) {
        if (globals::enableSndFx) platform::sound().play(commMethods::kStaticSnd);
        return;
    }
    const auto& panel = zenora::communicationsPanel;
    // A wheel at 7 shows the text; at 8 it is dropped without static, as is a channel that is
    // neither band.
    if ((equalsIgnoreCase(channel, "UHF") && panel.uhfVolSwPos < 8) ||
        (equalsIgnoreCase(channel, "HF") && panel.hfVolSwPos < 8)) {
        radioDisplay(text);
    }
}

void RadioModel::radioDisplay(std::string_view text) {
    if (globals::enableTimeStamp) {
        appendStampedLine(text, globals::currTime, &globals::sec2Time);
    } else {
        appendLine(text);
    }
}

}  // namespace MCCModule
