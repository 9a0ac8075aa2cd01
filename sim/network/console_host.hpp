#pragma once

// The simulator's console host (`MCCModule`): the consoles connected over TCP, their log-on
// and log-off, the broadcast of telemetry, radio text and mission start, and the consoles'
// commands carried out on the running simulation. Core code: the sockets are behind
// HostTransport (Qt Network in sim/network/qt, a recording fake in tests), and everything
// runs on the GUI thread, called from the socket events, the menu and the loop.
//
// A console is the socket it speaks on: several consoles on one machine each have their own
// name, telemetry and log-off. Commands and radio text count only from sockets that have
// logged on; every value from a console is checked before it touches the simulation.
//
// Flow: a socket takes the next broadcast once everything written to it has been sent
// (`Done`). A broadcast that finds it still sending drops telemetry (the next message
// supersedes it) and queues radio text and mission start for it, in order.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/network/wire.hpp"

namespace MCCModule {

using ClientId = std::uint64_t;

// The sockets, as the host uses them.
class HostTransport {
public:
    virtual ~HostTransport() = default;
    // Starts listening on the port: on every interface or on the loopback interface only.
    // False (with the reason in `why`) when the port cannot be had.
    virtual bool listen(std::int32_t port, bool allInterfaces, std::string& why) = 0;
    // Closes the listener and every console socket; nothing more is sent.
    virtual void stopListening() = 0;
    // Queues bytes on one socket; sendComplete follows once everything queued has gone.
    virtual void write(ClientId id, const std::string& bytes) = 0;
    // Closes one socket once what was written has gone; the socket object is released later,
    // never inside its own event handler.
    virtual void drop(ClientId id) = 0;
};

// One connected console.
struct ConsoleClient {
    ClientId id = 0;
    std::string address;   // the peer's IP address as text
    std::string Name;      // from the log-on; empty until then
    bool loggedOn = false;
    bool Done = false;     // ready for the next broadcast
    std::deque<std::string> waiting;  // framed radio text and mission starts not yet written
    std::size_t waitingBytes = 0;
    zenora::wire::LineBuffer received;
    // Before the log-on: the bytes of the lines that were not a log-on, their ends included.
    std::size_t strangerBytes = 0;
};

// What the host calls above it; the application installs these (empty: nothing happens).
struct HostLinks {
    // The Windows > Radio item is checked (the radio window is on screen).
    std::function<bool()> radioOpen;
    // A console's radio text: channel (field 2) and text (field 3).
    std::function<void(std::string_view channel, std::string_view text)> radioRecv;
    // The list of consoles changed (a log-on, a log-off, a refresh).
    std::function<void()> consolesChanged;
};

class ConsoleHost {
public:
    // Connections held at once. When all are taken, a new connection takes the place of the
    // oldest one that has not logged on; only a table of logged-on consoles turns it away.
    static constexpr std::size_t kMaxConsoles = 64;
    // A console whose waiting radio text and mission starts pass this is disconnected: it has
    // stopped reading.
    static constexpr std::size_t kMaxWaitingBytes = 1024 * 1024;

    // What one connection's input may cost in one turn of the host's reading: bytes read from
    // its socket and messages handled. A console sends a few short lines a second; a
    // connection that has not logged on needs one line. Whatever one peer sends, the loop and
    // the other consoles keep their pace, and the rest waits in the network for later turns.
    struct Budget {
        std::size_t bytes;
        std::size_t lines;
    };
    static constexpr Budget kLoggedOnBudget{2048, 32};
    static constexpr Budget kStrangerBudget{256, 4};
    // A connection that has not logged on needs its log-on line alone: one that has sent more
    // than a line's limit of other lines is no console, and is closed.
    static constexpr std::size_t kMaxStrangerBytes = zenora::wire::kMaxLineBytes;
    Budget budget(ClientId id) const;
    bool loggedOn(ClientId id) const;

    explicit ConsoleHost(HostTransport& transport) : transport_(transport) {}
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    // Hosting on: listens on the port (see HostTransport::listen). Hosting off: every socket
    // is closed and the list emptied, with nothing sent first.
    bool start(std::int32_t port, bool allInterfaces, std::string& why);
    void stop();
    bool hosting() const { return hosting_; }

    // Socket events, from the transport.
    // A socket connected; false when kMaxConsoles logged-on consoles are already connected (the
    // transport then closes it and forgets it).
    bool accept(ClientId id, std::string address);
    // Bytes read from a socket (at most budget(id).bytes in one turn): its whole lines are
    // handled in order, at most budget(id).lines of them. True when handled lines are left
    // for later turns (serve), which read nothing new meanwhile.
    bool received(ClientId id, std::string_view bytes);
    // The next turn for a connection with lines left: handles at most budget(id).lines more.
    // True while lines are still left.
    bool serve(ClientId id);
    bool linesWaiting(ClientId id) const;
    void sendComplete(ClientId id);
    void error(ClientId id);
    // The connection ended (closed or reset by the peer): its place is free at once, logged on
    // or not.
    void disconnected(ClientId id);

    // Writes a message on every logged-on console (see the flow rule above).
    void broadcast(std::string_view message, bool telemetry);

    const std::vector<ConsoleClient>& clients() const { return clients_; }
    std::size_t loggedOnCount() const;

    HostLinks links;

private:
    ConsoleClient* find(ClientId id);
    const ConsoleClient* find(ClientId id) const;
    void handle(ConsoleClient& client, const std::string& message);
    void writeNow(ConsoleClient& client, std::string bytes);
    void remove(ClientId id);
    void drop(ClientId id);
    void consolesChanged();

    HostTransport& transport_;
    std::vector<ConsoleClient> clients_;
    bool hosting_ = false;
};

// Carries out a logged-on console's command on the simulation, as the run status allows:
// hold, abort, retro sequence, retro attitude bypass, reserve chute, beacons and retrofire
// time while running; continue while on hold. Anything else, and anything while the
// simulation is not running, does nothing; so does every command but hold once the flight
// takes no input (globals::flightTakesInput: the wreck of a destroyed vehicle burns out).
void obeyCommand(const std::string& message);

// ---- The program's host ------------------------------------------------------------------------

// The host the program's sockets feed (null: hosting is not available, as in most tests).
void installHost(ConsoleHost* host);
ConsoleHost* host();

// Simulation > Host MCC Clients: starts hosting on globals::hostPort (on every interface
// when networking is enabled, else the loopback only) or stops it. False with `why` when
// hosting could not start.
bool startHosting(std::string& why);
void stopHosting();
bool hostingOn();

// Broadcasts a radio text or mission start to the logged-on consoles.
void sendCommand(std::string_view text);

// The loop's telemetry step: builds the telemetry message from the simulation (the blank form
// while the telemetry link is down) and broadcasts it; nothing while networking is off.
void telemetryUpdate();

// "clientStartSim," and the mission mode to every logged-on console, while networking is on:
// at the mission set-up's confirmation, and as each new flight begins (the loop's flightStart).
void sendStartSim();

}  // namespace MCCModule
