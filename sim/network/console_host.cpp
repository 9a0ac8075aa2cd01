#include "sim/network/console_host.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/text.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/network/network_windows.hpp"
#include "sim/network/telemetry.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/time_units.hpp"

namespace MCCModule {

namespace {

namespace wire = zenora::wire;
namespace kw = zenora::wire::keyword;
using zenora::equalsIgnoreCase;

bool statusIs(std::string_view word) { return equalsIgnoreCase(globals::status, word); }

// The console's new retrofire time passes the checks of the simulator's own dialog: a time
// "HH:MM:SS" later than the mission time.
void resetRetroTime(std::string_view text) {
    const std::int32_t t = globals::time2Sec(text);
    if (t < 0 || t <= globals::currTime) {
        DebugMethods::AddTrace("clientRetroTimerReset refused: " + std::string(text), 0);
        return;
    }
    globals::currRetroTime = t;
    zenora::epiClockPanel.retroTimeInd = globals::sec2Time(globals::currRetroTime);
    globals::setNewRetroTime(globals::currRetroTime);
}

ConsoleHost* installed = nullptr;

}  // namespace

bool ConsoleHost::start(std::int32_t port, bool allInterfaces, std::string& why) {
    if (hosting_) stop();
    if (port < 1 || port > 65535) {
        why = "The port " + std::to_string(port) + " is not a TCP port.";
        return false;
    }
    hosting_ = transport_.listen(port, allInterfaces, why);
    return hosting_;
}

void ConsoleHost::stop() {
    transport_.stopListening();
    clients_.clear();
    hosting_ = false;
    consolesChanged();
}

bool ConsoleHost::accept(ClientId id, std::string address) {
    if (clients_.size() >= kMaxConsoles) {
        // A connection that never logs on (a port scan, a stalled peer) must not hold a place
        // a console needs: the oldest such gives its place up.
        const auto idle = std::find_if(clients_.begin(), clients_.end(), [](const ConsoleClient& c) { return !c.loggedOn; });
        if (idle == clients_.end()) return false;
        DebugMethods::AddTrace("console " + idle->address + " never logged on; disconnected", 0);
        drop(idle->id);
    }
    ConsoleClient client;
    client.id = id;
    client.address = std::move(address);
    clients_.push_back(std::move(client));
    return true;
}

ConsoleClient* ConsoleHost::find(ClientId id) {
    return const_cast<ConsoleClient*>(std::as_const(*this).find(id));
}

const ConsoleClient* ConsoleHost::find(ClientId id) const {
    const auto it = std::find_if(clients_.begin(), clients_.end(), [id](const ConsoleClient& c) { return c.id == id; });
    return it == clients_.end() ? nullptr : &*it;
}

ConsoleHost::Budget ConsoleHost::budget(ClientId id) const { return loggedOn(id) ? kLoggedOnBudget : kStrangerBudget; }

bool ConsoleHost::loggedOn(ClientId id) const {
    const ConsoleClient* client = find(id);
    return client != nullptr && client->loggedOn;
}

bool ConsoleHost::received(ClientId id, std::string_view bytes) {
    ConsoleClient* client = find(id);
    if (client == nullptr) return false;
    if (!client->received.append(bytes)) {
        DebugMethods::AddTrace("console " + client->address + " sent an overlong line; disconnected", 0);
        const bool listed = client->loggedOn;
        drop(id);
        if (listed) consolesChanged();
        return false;
    }
    return serve(id);
}

bool ConsoleHost::serve(ClientId id) {
    // The budget of the turn is the one the connection started it with: a log-on does not
    // open the larger budget before the next turn.
    const std::size_t lines = budget(id).lines;
    for (std::size_t handled = 0; handled < lines; ++handled) {
        // A message may remove its own console (log-off): look it up again for each line.
        ConsoleClient* client = find(id);
        if (client == nullptr) return false;
        std::optional<std::string> message = client->received.next();
        if (!message) return false;
        handle(*client, *message);
    }
    return linesWaiting(id);
}

bool ConsoleHost::linesWaiting(ClientId id) const {
    const ConsoleClient* client = find(id);
    return client != nullptr && client->received.hasLine();
}

void ConsoleHost::handle(ConsoleClient& client, const std::string& message) {
    DebugMethods::AddTrace("TCP/IP Packet Recvd", 0);
    const ClientId id = client.id;
    if (wire::keywordIs(message, kw::logon)) {
        DebugMethods::AddTrace("logonCommand", 1);
        // Listed without the blanks around it: " Bob" and "Bob " would read as "Bob".
        const std::string_view name = wire::consoleName(wire::logonName(message));
        if (!wire::acceptableConsoleName(name)) {
            // A name that could not be told apart in the list, would garble it, or that the
            // list would cut (wire::consoleNameProblem): refused, unanswered.
            DebugMethods::AddTrace("log-on without a usable name refused", 1);
            const bool listed = client.loggedOn;
            drop(id);
            if (listed) consolesChanged();
            return;
        }
        client.Name = std::string(name);
        client.loggedOn = true;
        writeNow(client, wire::frame(wire::logonOkayMessage(globals::SimulatorMode)));
        consolesChanged();
        return;
    }
    if (wire::keywordIs(message, kw::logoff)) {
        DebugMethods::AddTrace("logoffCommand", 1);
        // The reply is written before the socket is closed; the transport releases it later.
        writeNow(client, wire::frame(wire::logoffOkayMessage));
        drop(id);
        consolesChanged();
        return;
    }
    if (!client.loggedOn) {
        // Whatever else a stranger sends is ignored, but only up to a line's limit: past it the
        // connection would cost the host its reading for as long as the peer cared to send.
        // Each line counts what it took of the connection, its end (LF or CR LF) included.
        client.strangerBytes += client.received.lastLineBytes();
        if (client.strangerBytes > kMaxStrangerBytes) {
            DebugMethods::AddTrace("console " + client.address + " sent much and never logged on; disconnected", 0);
            drop(id);
        }
        return;
    }
    if (wire::keywordIs(message, kw::radio)) {
        if (links.radioOpen && links.radioOpen() && links.radioRecv) {
            links.radioRecv(wire::field(message, 2), wire::radioText(message));
        }
        return;
    }
    obeyCommand(message);
}

void obeyCommand(const std::string& message) {
    const std::string_view keyword = wire::field(message, 1);
    if (statusIs("on") || statusIs("fast")) {
        if (equalsIgnoreCase(keyword, kw::hold)) {
            globals::hold();
            return;
        }
        if (!globals::flightTakesInput(keyword)) return;
        if (equalsIgnoreCase(keyword, kw::abort)) {
            eventMethods::abortInitiate(globals::eventCount);
        } else if (equalsIgnoreCase(keyword, kw::beacons)) {
            // Only with the beacon switch in its ground-command position.
            if (zenora::communicationsPanel.beaconSwPos == 0) {
                globals::beaconsOn = equalsIgnoreCase(wire::field(message, 2), "On");
            }
        } else if (equalsIgnoreCase(keyword, kw::reserveDeploy)) {
            eventMethods::reserveReefedDeploy();
        } else if (equalsIgnoreCase(keyword, kw::retroTimerReset)) {
            resetRetroTime(wire::field(message, 2));
        } else if (equalsIgnoreCase(keyword, kw::retroSeqStart)) {
            eventMethods::retroSeq();
        } else if (equalsIgnoreCase(keyword, kw::retroAttitudeBypass)) {
            if (equalsIgnoreCase(wire::field(message, 2), "Bypass")) {
                globals::retroAttBypass = true;
            } else {
                globals::retroAttBypass = false;
                // A fresh check replaces any in progress.
                globals::rac = std::make_unique<retroAttitudeCheckClass>();
            }
        }
        return;
    }
    if (statusIs("pause") && equalsIgnoreCase(keyword, kw::continueSim)) globals::hold();
}

void ConsoleHost::writeNow(ConsoleClient& client, std::string bytes) {
    client.Done = false;
    transport_.write(client.id, bytes);
}

void ConsoleHost::sendComplete(ClientId id) {
    ConsoleClient* client = find(id);
    if (client == nullptr) return;
    if (!client->waiting.empty()) {
        std::string next = std::move(client->waiting.front());
        client->waiting.pop_front();
        client->waitingBytes -= next.size();
        writeNow(*client, std::move(next));
        return;
    }
    client->Done = true;
}

void ConsoleHost::error(ClientId id) {
    // A failed write leaves the socket free for the next broadcast, which tries it again.
    if (ConsoleClient* client = find(id)) client->Done = true;
}

void ConsoleHost::disconnected(ClientId id) {
    const ConsoleClient* client = find(id);
    if (client == nullptr) return;
    const bool listed = client->loggedOn;
    remove(id);
    if (listed) consolesChanged();
}

void ConsoleHost::broadcast(std::string_view message, bool telemetry) {
    std::string framed;
    std::vector<ClientId> overrun;
    for (ConsoleClient& client : clients_) {
        if (!client.loggedOn) continue;
        if (framed.empty()) framed = wire::frame(message);
        if (client.Done) {
            writeNow(client, framed);
        } else if (!telemetry) {
            client.waitingBytes += framed.size();
            client.waiting.push_back(framed);
            if (client.waitingBytes > kMaxWaitingBytes) overrun.push_back(client.id);
        }
    }
    for (ClientId id : overrun) {
        DebugMethods::AddTrace("console stopped reading; disconnected", 0);
        drop(id);
    }
    if (!overrun.empty()) consolesChanged();
}

std::size_t ConsoleHost::loggedOnCount() const {
    return static_cast<std::size_t>(
        std::count_if(clients_.begin(), clients_.end(), [](const ConsoleClient& c) { return c.loggedOn; }));
}

void ConsoleHost::remove(ClientId id) {
    clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [id](const ConsoleClient& c) { return c.id == id; }),
                   clients_.end());
}

void ConsoleHost::drop(ClientId id) {
    transport_.drop(id);
    remove(id);
}

void ConsoleHost::consolesChanged() {
    if (links.consolesChanged) links.consolesChanged();
}

// ---- The program's host ------------------------------------------------------------------------

void installHost(ConsoleHost* host) { installed = host; }

ConsoleHost* host() { return installed; }

bool startHosting(std::string& why) {
    if (installed == nullptr) {
        why = "Hosting is not available.";
        return false;
    }
    return installed->start(globals::hostPort, globals::enableNetworking, why);
}

void stopHosting() {
    if (installed != nullptr) installed->stop();
}

bool hostingOn() { return installed != nullptr && installed->hosting(); }

void sendCommand(std::string_view text) {
    if (installed != nullptr) installed->broadcast(text, false);
    if (DebugMethods::TraceWanted(0)) {
        DebugMethods::AddTrace("sendCommand()", 0);
        DebugMethods::AddTrace(text, 1);
    }
}

void telemetryUpdate() {
    if (!globals::enableNetworking || installed == nullptr) return;
    installed->broadcast(telemetryText(), true);
}

void sendStartSim() {
    if (!globals::enableNetworking) return;
    sendCommand(zenora::wire::startSimMessage(globals::SimulatorMode));
}

}  // namespace MCCModule

namespace MCCModule {

namespace {
NetworkWindows* installedWindows = nullptr;
}

void installNetworkWindows(NetworkWindows* windows) { installedWindows = windows; }

NetworkWindows* networkWindows() { return installedWindows; }

}  // namespace MCCModule
