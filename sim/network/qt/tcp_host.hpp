#pragma once

// The console host's sockets: one listening server and one socket per console, on Qt Network.
// Socket events go to the core ConsoleHost; sockets are released with deleteLater, never
// inside their own signal.
//
// Reading goes in turns: a socket that has received something is read on the next turn, at
// most its budget (ConsoleHost::budget), and stays in the turn while it has more. Turns follow
// each other after kTurnPauseMs while any socket has more, so a peer that never stops sending
// costs the GUI thread one budget a turn and the rest of its text waits in the network: each
// socket buffers at most kReadBufferBytes.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <set>
#include <string>

#include "sim/network/console_host.hpp"

class QHostAddress;
class QTcpServer;
class QTcpSocket;

namespace network {

// A peer's address as the consoles list shows it: IPv4 peers as plain IPv4 ("127.0.0.1").
std::string peerAddressText(const QHostAddress& address);

class TcpConsoleHost final : public QObject, public MCCModule::HostTransport {
    Q_OBJECT
public:
    // `loopbackOnly`: never listen beyond 127.0.0.1, whatever the host asks (tests, benchmarks).
    explicit TcpConsoleHost(bool loopbackOnly = false, QObject* parent = nullptr);
    ~TcpConsoleHost() override;

    MCCModule::ConsoleHost& host() { return host_; }
    // The port actually listened on (useful with port 0 in tests); 0 while not listening.
    quint16 serverPort() const;

    bool listen(std::int32_t port, bool allInterfaces, std::string& why) override;
    void stopListening() override;
    void write(MCCModule::ClientId id, const std::string& bytes) override;
    void drop(MCCModule::ClientId id) override;

    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr int kTurnPauseMs = 1;

private:
    void acceptPending();
    void release(MCCModule::ClientId id);
    // A socket has something to read: it joins the next turn.
    void wantsTurn(MCCModule::ClientId id);
    void readTurn();
    // One socket's share of a turn. True when it has more to read or handle.
    bool serve(MCCModule::ClientId id, QTcpSocket& socket);

    MCCModule::ConsoleHost host_{*this};
    QTcpServer* server_ = nullptr;
    std::map<MCCModule::ClientId, QPointer<QTcpSocket>> sockets_;
    std::set<MCCModule::ClientId> inTurn_;  // sockets with something to read or handle
    QTimer turn_;
    MCCModule::ClientId nextId_ = 1;
    bool loopbackOnly_ = false;
};

}  // namespace network
