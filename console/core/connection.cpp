#include "console/core/connection.hpp"

#include "console/core/console_state.hpp"
#include "console/core/data_files.hpp"
#include "console/core/instruments.hpp"
#include "console/core/radio.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"

namespace mcc {

namespace {

namespace g = globals;
namespace wire = zenora::wire;
namespace kw = zenora::wire::keyword;

bool dialogsInstalled() { return platform::installedServices().dialogs != nullptr; }

}  // namespace

std::string ConsoleLink::hostLines() {
    return "Host Address: " + g::hostAddress + "\nPort: " + std::to_string(g::hostPort);
}

void ConsoleLink::logon() {
    if (g::hostConnected || connecting_) return;
    // The name the host would list, without the blanks around it; a name the host would refuse
    // (one kept from a file edited by hand): told, not tried.
    g::clientName = std::string(wire::consoleName(g::clientName));
    if (const auto problem = wire::consoleNameProblem(g::clientName); problem != wire::ConsoleNameProblem::none) {
        if (dialogsInstalled()) {
            platform::dialogs().showMessage(platform::MessageKind::Stop, wire::consoleNameProblemText(problem), "");
        }
        return;
    }
    connecting_ = true;
    buffer_.clear();
    transport_.connectTo(g::hostAddress, g::hostPort);
    if (hooks.showConnecting) hooks.showConnecting("Connecting to Zenora! Host\n" + hostLines());
    if (hooks.connectTimer) hooks.connectTimer(true);
    changed();
}

void ConsoleLink::logoff() {
    sendCommand(wire::logoffMessage);
    g::hostConnected = false;
    connecting_ = false;
    if (hooks.watchdog) hooks.watchdog(false);
    transport_.closeGracefully();
    buffer_.clear();
    g::telemetryString = g::kBlankTelemetry;
    changed();
}

void ConsoleLink::resetConnection() {
    g::hostConnected = false;
    connecting_ = false;
    if (hooks.watchdog) hooks.watchdog(false);
    if (hooks.connectTimer) hooks.connectTimer(false);
    transport_.abort();
    buffer_.clear();
    g::telemetryString = g::kBlankTelemetry;
    changed();
}

void ConsoleLink::sendCommand(std::string_view message) {
    if (g::hostConnected) transport_.write(wire::frame(message));
}

void ConsoleLink::connected() {
    // The log-on goes out directly: sendCommand sends nothing before the host's reply.
    if (connecting_) transport_.write(wire::frame(wire::logonMessage(g::clientName)));
}

void ConsoleLink::connectionEnded() {
    if (g::hostConnected) {
        lost();
    } else if (connecting_) {
        // The host closed the connection before its reply: this log-on cannot complete.
        connectingFailed();
    }
}

void ConsoleLink::connectFailed() {
    // Refused or unreachable: told at once rather than at the time-out.
    if (connecting_ && !g::hostConnected) connectingFailed();
}

bool ConsoleLink::received(std::string_view bytes) {
    if (!buffer_.append(bytes)) {
        // A host that sends an endless line is not one to talk to: the link is dropped, and
        // then lost like any other (or the log-on fails).
        transport_.hangUp();
        return false;
    }
    return serve();
}

bool ConsoleLink::serve() {
    // The newest telemetry message of a run, handled once the next message shows whether a newer
    // one supersedes it. Any other message is handled after it, in the order sent.
    std::string telemetry;
    bool telemetryWaiting = false;
    std::size_t handled = 0;
    while (handled < kMessagesPerTurn) {
        std::optional<std::string> message = buffer_.next();
        if (!message) break;
        if (wire::keywordIs(*message, kw::telemetry)) {
            if (g::hostConnected) {
                // The flight this message is of, set up before the message is taken: the set-up
                // starts the plots afresh, and would clear what it gives them.
                setUpAnnouncedMode();
                // A superseded telemetry message still reaches the map's track and the plots.
                if (telemetryWaiting) followTelemetry(instruments(), telemetry);
            }
            telemetry.swap(*message);
            telemetryWaiting = true;
            continue;
        }
        if (telemetryWaiting) {
            handle(telemetry);
            telemetryWaiting = false;
            ++handled;
        }
        // A mission start only notes the mode (setUpAnnouncedMode), and a radio line only goes
        // into the radio model: neither costs a turn.
        if (!wire::keywordIs(*message, kw::startSim) && !wire::keywordIs(*message, kw::radio)) ++handled;
        handle(*message);
    }
    if (telemetryWaiting) handle(telemetry);
    setUpAnnouncedMode();
    if (windowsDue_) {
        windowsDue_ = false;
        changed();
    }
    if (radioDue_) {
        radioDue_ = false;
        if (hooks.radio) hooks.radio();
    }
    return buffer_.hasLine();
}

void ConsoleLink::setUpAnnouncedMode() {
    if (!modeAnnounced_) return;
    modeAnnounced_ = false;
    setUpForMode(announcedMode_, [this](platform::MessageKind kind, const std::string& text) { tellLater(kind, text); });
    windowsDue_ = true;
}

void ConsoleLink::tellLater(platform::MessageKind kind, const std::string& text) {
    if (hooks.noteLater) {
        hooks.noteLater(kind, text);
    } else if (dialogsInstalled()) {
        platform::dialogs().showMessage(kind, text, "");
    }
}

void ConsoleLink::handle(const std::string& message) {
    const std::string_view keyword = wire::field(message, 1);
    using zenora::equalsIgnoreCase;
    if (equalsIgnoreCase(keyword, kw::telemetry)) {
        if (!g::hostConnected) return;
        // The flight this message is of.
        setUpAnnouncedMode();
        if (hooks.watchdog) hooks.watchdog(false);
        g::telemetryString = message;
        g::linkLost = false;
        if (transport_.unsentBytes() <= kAckBacklogBytes) sendCommand(wire::ackMessage);
        updateConsole(instruments(), g::currConsole, random);
        if (hooks.decoded) hooks.decoded();
        if (hooks.watchdog) hooks.watchdog(true);
    } else if (equalsIgnoreCase(keyword, kw::logonOkay)) {
        // Only the answer to our own log-on counts.
        if (!connecting_) return;
        modeAnnounced_ = false;
        setUpForMode(wire::field(message, 2),
                     [this](platform::MessageKind kind, const std::string& text) { tellLater(kind, text); });
        g::hostConnected = true;
        connecting_ = false;
        if (hooks.connectTimer) hooks.connectTimer(false);
        if (hooks.closeConnecting) hooks.closeConnecting();
        changed();
        if (!g::enableAutoReConnect) {
            tellLater(platform::MessageKind::Note, "Successful connection to Zenora! Host\n" + hostLines());
        }
    } else if (equalsIgnoreCase(keyword, kw::startSim)) {
        // A new flight: its ground track starts afresh. The mode is set up before the next
        // telemetry message or at the end of the turn, whichever comes first: of the starts
        // between, only the newest counts, and the windows follow once a turn.
        startTrack(instruments());
        announcedMode_ = wire::field(message, 2);
        modeAnnounced_ = true;
    } else if (equalsIgnoreCase(keyword, kw::telemetryOff)) {
        if (hooks.watchdog) hooks.watchdog(false);
        g::telemetryString = g::kBlankTelemetry;
    } else if (equalsIgnoreCase(keyword, kw::radio)) {
        if (!g::hostConnected) return;
        radioModel().radioRecv(wire::field(message, 2), wire::radioText(message), radioChannels(), g::currConsole);
        radioDue_ = true;
    }
}

void ConsoleLink::cancelConnecting() {
    if (!connecting_) {
        if (hooks.closeConnecting) hooks.closeConnecting();
        return;
    }
    resetConnection();
    if (hooks.closeConnecting) hooks.closeConnecting();
}

void ConsoleLink::connectTimedOut() {
    if (connecting_) connectingFailed();
}

void ConsoleLink::connectingFailed() {
    resetConnection();
    if (hooks.closeConnecting) hooks.closeConnecting();
    if (dialogsInstalled()) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, "Problem connecting to Zenora! Host\n" + hostLines(),
                                        "");
    }
}

void ConsoleLink::watchdogExpired() { lost(); }

void ConsoleLink::lost() {
    // The reset redraws the window, which then shows the link lost; the connection is reset
    // whatever the answer, so it goes first and nothing can arrive while the question is up.
    g::linkLost = true;
    resetConnection();
    if (g::enableAutoReConnect) {
        logon();
        return;
    }
    if (dialogsInstalled() &&
        platform::dialogs().askYesNoWithIcon(platform::MessageKind::Stop,
                                             "Lost Connection to Zenora! Host\n" + hostLines() + "\nRe-connect?", "")) {
        logon();
    }
}

void ConsoleLink::resetConsoles() {
    initIndicators(instruments());
    radioChannels().releaseAll();
    if (g::hold > 0) {
        g::hold = 0;
        sendCommand(wire::continueMessage);
    }
    if (hooks.decoded) hooks.decoded();
}

}  // namespace mcc
