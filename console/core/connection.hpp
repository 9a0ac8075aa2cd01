#pragma once

// The console's link to the simulator host: log-on with its connecting wait and 30-second
// time-out, the host's messages (telemetry, log-on reply, mission start, radio, telemetry
// off), the commands sent while logged on, log-off, and the 100-second lost-telemetry watchdog
// that logs on again or asks. Core code: the socket is behind LinkTransport, the connecting
// window and the timers behind LinkHooks; questions and messages go through
// platform::dialogs().

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/services/dialogs.hpp"
#include "sim/network/wire.hpp"

namespace mcc {

class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    // Starts connecting a fresh socket; connected() or nothing follows.
    virtual void connectTo(const std::string& host, int port) = 0;
    virtual void write(const std::string& bytes) = 0;
    // Closes once what was written has been sent; the socket is released afterwards.
    virtual void closeGracefully() = 0;
    // Drops the socket at once.
    virtual void abort() = 0;
    // Drops a connection that is up, or a connect under way, and reports it ended
    // (ConsoleLink::connectionEnded) once the event under way has returned: the link then goes
    // the way of one the host dropped.
    virtual void hangUp() = 0;
    // Bytes written and not yet taken by the network: grows while the host reads nothing.
    virtual std::size_t unsentBytes() const = 0;
};

// What the link asks of the windows and timers (each may be left empty).
struct LinkHooks {
    std::function<void(const std::string& text)> showConnecting;  // the connecting window, with its text
    std::function<void()> closeConnecting;
    std::function<void(bool run)> connectTimer;   // the 30 s log-on time-out, single shot
    std::function<void(bool run)> watchdog;       // the 100 s lost-telemetry watchdog, single shot
    std::function<void()> decoded;                // new telemetry decoded: redraw
    // Radio text came in the turn (heard or not, it is in radioModel()): the radio window comes
    // forward and draws it, once a turn however many lines came.
    std::function<void()> radio;
    std::function<void()> changed;                // connection or mode changed: menus and window
    // A message for the user (the log-on note, a mode's missing file) shown once the event under
    // way has returned, so that the host's messages go on being handled while it waits for its
    // answer (shown at once when empty).
    std::function<void(platform::MessageKind kind, const std::string& text)> noteLater;
};

class ConsoleLink {
public:
    explicit ConsoleLink(LinkTransport& transport) : transport_(transport) {}

    // Connect > Log On (and the watchdog's reconnect): connects to the host of the
    // preferences and shows the connecting window. Nothing while logged on or connecting.
    void logon();
    // Connect > Log Off and a confirmed Quit: "clientLogoff," reaches the host, then the
    // connection closes.
    void logoff();
    // Drops the connection at once, logged off, blank telemetry, watchdog stopped.
    void resetConnection();
    // Writes one message while logged on; drops it otherwise.
    void sendCommand(std::string_view message);

    // Transport events. connectionEnded: a connection that was up has ended (the host closed or
    // reset it, or the link hung up). connectFailed: a connect was refused or could not reach
    // the host.
    void connected();
    // What the host sent, as read, then a turn of serve(). True when whole messages are left
    // for later turns.
    bool received(std::string_view bytes);
    // One turn of the host's messages: they are handled in order, at most kMessagesPerTurn of
    // them, so the window repaints and the user's input is answered between turns however much
    // the host sends. Of several telemetry messages in a row only the newest is shown and
    // answered: a host that sends faster than the console can show loses the gauge readings
    // nobody would have seen (the map's track and the plots take every message,
    // followTelemetry). A mission start begins a new ground track and names the mode; the mode
    // is set up before the next telemetry message is taken or at the end of the turn, so of
    // several starts with no telemetry between (whatever else comes between) only the newest is
    // set up, and the windows follow at most once a turn. Radio text goes into the radio model
    // as it comes and the radio window draws it once at the end of the turn. A message so
    // superseded, and a radio line, costs next to nothing, so a run of them is read at the pace
    // of the network. True while whole messages are left.
    bool serve();
    bool linesWaiting() const { return buffer_.hasLine(); }
    static constexpr std::size_t kMessagesPerTurn = 32;
    void connectionEnded();
    void connectFailed();

    // The connecting window's Cancel, the 30 s time-out and the watchdog.
    void cancelConnecting();
    void connectTimedOut();
    void watchdogExpired();

    // Connect > Reset Consoles: the instruments set up afresh, the radio channel buttons up; a hold
    // in force is released.
    void resetConsoles();

    bool connecting() const { return connecting_; }

    // A "clientAck," is left out while this much written text still waits for a host that does
    // not read: the host needs none, and the console's memory stays bounded.
    static constexpr std::size_t kAckBacklogBytes = 4096;

    LinkHooks hooks;
    // The chamber gauges' tremor; tests fix it.
    std::function<double()> random = [this] { return uniform_(engine_); };

    static std::string hostLines();  // "Host Address: ...\nPort: ..."

private:
    void handle(const std::string& message);
    // The mode the newest mission start named, set up if a start is waiting; the windows are
    // told at the end of the turn.
    void setUpAnnouncedMode();
    // A message for the user, after the event under way (LinkHooks::noteLater).
    void tellLater(platform::MessageKind kind, const std::string& text);
    // The link went while logged on: the instruments stop looking live, then the console logs on
    // again or asks, as its preferences say.
    void lost();
    // A log-on that cannot complete: logged off, with the problem message.
    void connectingFailed();
    void changed() {
        if (hooks.changed) hooks.changed();
    }

    LinkTransport& transport_;
    zenora::wire::LineBuffer buffer_;
    bool connecting_ = false;
    std::string announcedMode_;
    bool modeAnnounced_ = false;  // a mission start named announcedMode_, not set up yet
    bool windowsDue_ = false;     // the mode changed this turn: the windows follow at its end
    bool radioDue_ = false;       // radio text came this turn: the radio window draws it at its end
    std::mt19937 engine_{std::random_device{}()};
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

}  // namespace mcc
