#include "sim/network/qt/tcp_host.hpp"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace network {

std::string peerAddressText(const QHostAddress& address) {
    // A listener on every interface sees IPv4 peers as IPv4-mapped IPv6 ("::ffff:10.0.0.2").
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return (isIpv4 ? QHostAddress(ipv4) : address).toString().toStdString();
}

TcpConsoleHost::TcpConsoleHost(bool loopbackOnly, QObject* parent) : QObject(parent), loopbackOnly_(loopbackOnly) {
    turn_.setSingleShot(true);
    connect(&turn_, &QTimer::timeout, this, &TcpConsoleHost::readTurn);
}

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
    inTurn_.clear();
    turn_.stop();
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
        socket->setReadBufferSize(kReadBufferBytes);
        sockets_[id] = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { wantsTurn(id); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, id, socket] {
            if (socket->bytesToWrite() == 0) host_.sendComplete(id);
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, id] { host_.error(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id, socket] {
            // What a console said before it went still counts (a command, its log-off): the
            // little its socket holds is handled now. A stranger's text is not worth it.
            if (host_.loggedOn(id)) {
                while (sockets_.count(id) != 0 && serve(id, *socket)) {
                }
            }
            host_.disconnected(id);
            release(id);
        });
    }
}

void TcpConsoleHost::wantsTurn(MCCModule::ClientId id) {
    inTurn_.insert(id);
    if (!turn_.isActive()) turn_.start(0);
}

void TcpConsoleHost::readTurn() {
    const std::set<MCCModule::ClientId> due = std::move(inTurn_);
    inTurn_.clear();
    for (const MCCModule::ClientId id : due) {
        const auto it = sockets_.find(id);
        if (it == sockets_.end() || it->second == nullptr) continue;
        const QPointer<QTcpSocket> socket = it->second;
        if (serve(id, *socket) && sockets_.count(id) != 0 && socket != nullptr) inTurn_.insert(id);
    }
    if (!inTurn_.empty() && !turn_.isActive()) turn_.start(kTurnPauseMs);
}

bool TcpConsoleHost::serve(MCCModule::ClientId id, QTcpSocket& socket) {
    // Lines left from an earlier read go first; nothing new is read while they wait.
    if (host_.linesWaiting(id)) return host_.serve(id) || socket.bytesAvailable() > 0;
    // A socket Qt has closed (a failed write aborts it, and its disconnected signal comes from
    // inside that close) has nothing more to give.
    if (!socket.isReadable()) return false;
    const QByteArray bytes = socket.read(static_cast<qint64>(host_.budget(id).bytes));
    if (bytes.isEmpty()) return false;
    const bool linesLeft = host_.received(id, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The console may be gone now (a log-off, an overlong line), its socket with it.
    if (sockets_.count(id) == 0) return false;
    return linesLeft || socket.bytesAvailable() > 0;
}

void TcpConsoleHost::write(MCCModule::ClientId id, const std::string& bytes) {
    const auto it = sockets_.find(id);
    // A console's connection that has closed (the console went, or a failed write aborted it)
    // is still listed until its end is handled, and the replies to what it said before go
    // nowhere.
    if (it == sockets_.end() || it->second == nullptr || !it->second->isWritable()) return;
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
