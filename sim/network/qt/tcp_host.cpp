#include "sim/network/qt/tcp_host.hpp"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace network {

namespace {

// Read in pieces no larger than the line limit, so an endless line is caught early.
constexpr qint64 kReadChunk = static_cast<qint64>(zenora::wire::kMaxLineBytes);

}  // namespace

std::string peerAddressText(const QHostAddress& address) {
    // A listener on every interface sees IPv4 peers as IPv4-mapped IPv6 ("::ffff:10.0.0.2").
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return (isIpv4 ? QHostAddress(ipv4) : address).toString().toStdString();
}

TcpConsoleHost::TcpConsoleHost(bool loopbackOnly, QObject* parent) : QObject(parent), loopbackOnly_(loopbackOnly) {}

TcpConsoleHost::~TcpConsoleHost() {
    host_.links = {};
    stopListening();
}

quint16 TcpConsoleHost::serverPort() const { return server_ != nullptr && server_->isListening() ? server_->serverPort() : 0; }

bool TcpConsoleHost::listen(std::int32_t port, bool allInterfaces, std::string& why) {
    stopListening();
    server_ = new QTcpServer(this);
    server_->setMaxPendingConnections(static_cast<int>(MCCModule::ConsoleHost::kMaxConsoles));
    const QHostAddress address = allInterfaces && !loopbackOnly_ ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost);
    if (!server_->listen(address, static_cast<quint16>(port))) {
        why = server_->errorString().toStdString();
        server_->deleteLater();
        server_ = nullptr;
        return false;
    }
    connect(server_, &QTcpServer::newConnection, this, &TcpConsoleHost::acceptPending);
    return true;
}

void TcpConsoleHost::stopListening() {
    if (server_ != nullptr) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    for (auto& [id, socket] : sockets_) {
        if (socket == nullptr) continue;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    sockets_.clear();
}

void TcpConsoleHost::acceptPending() {
    while (server_ != nullptr && server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        if (socket == nullptr) return;
        const MCCModule::ClientId id = nextId_++;
        if (!host_.accept(id, peerAddressText(socket->peerAddress()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        sockets_[id] = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, id, socket] {
            while (socket->bytesAvailable() > 0 && sockets_.count(id) != 0) {
                const QByteArray bytes = socket->read(kReadChunk);
                if (bytes.isEmpty()) break;
                host_.received(id, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            }
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, id, socket] {
            if (socket->bytesToWrite() == 0) host_.sendComplete(id);
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, id] { host_.error(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] {
            host_.disconnected(id);
            release(id);
        });
    }
}

void TcpConsoleHost::write(MCCModule::ClientId id, const std::string& bytes) {
    const auto it = sockets_.find(id);
    if (it == sockets_.end() || it->second == nullptr) return;
    it->second->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TcpConsoleHost::drop(MCCModule::ClientId id) {
    const auto it = sockets_.find(id);
    if (it == sockets_.end()) return;
    QPointer<QTcpSocket> socket = it->second;
    sockets_.erase(it);
    if (socket == nullptr) return;
    socket->disconnect(this);
    // What was written (the log-off reply) goes out first; the object goes once closed.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
}

void TcpConsoleHost::release(MCCModule::ClientId id) {
    const auto it = sockets_.find(id);
    if (it == sockets_.end()) return;
    if (it->second != nullptr) {
        it->second->disconnect(this);
        it->second->deleteLater();
    }
    sockets_.erase(it);
}

}  // namespace network
