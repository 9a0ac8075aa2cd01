#pragma once

// The console host's sockets: one listening server and one socket per console, on Qt Network.
// Socket events go to the core ConsoleHost; sockets are released with deleteLater, never
// inside their own signal.

#include <QObject>
#include <QPointer>
#include <map>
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

private:
    void acceptPending();
    void release(MCCModule::ClientId id);

    MCCModule::ConsoleHost host_{*this};
    QTcpServer* server_ = nullptr;
    std::map<MCCModule::ClientId, QPointer<QTcpSocket>> sockets_;
    MCCModule::ClientId nextId_ = 1;
    bool loopbackOnly_ = false;
};

}  // namespace network
