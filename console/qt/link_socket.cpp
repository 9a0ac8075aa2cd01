#include "console/qt/link_socket.hpp"

namespace mccqt {

LinkSocket::~LinkSocket() { release(false); }

void LinkSocket::connectTo(const std::string& host, int port) {
    release(false);
    auto* socket = new QTcpSocket(this);
    socket->setReadBufferSize(kReadBufferBytes);
    socket_ = socket;
    const quint64 generation = ++generation_;
    up_ = false;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        if (socket != socket_) return;
        up_ = true;
        if (link_ != nullptr) link_->connected();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        while (socket == socket_ && socket->bytesAvailable() > 0 && link_ != nullptr) {
            const QByteArray bytes = socket->read(kReadBufferBytes);
            if (bytes.isEmpty()) break;
            link_->received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
    });
    // The end of a connection that was up, closed or reset by the host, and a connect that was
    // refused or could not reach the host. The link hears of it after the socket's own signal
    // has returned, as it may ask a question and let the socket go; the first report is the one
    // that counts.
    const auto ended = [this, generation] {
        if (generation != generation_ || socket_ == nullptr || link_ == nullptr) return;
        const QAbstractSocket::SocketState state = socket_->state();
        if (state == QAbstractSocket::ConnectedState) return;
        // A connect still under way (the next address of a host name) has not failed yet.
        if (!up_ && state != QAbstractSocket::UnconnectedState) return;
        const bool wasUp = up_;
        up_ = false;
        wasUp ? link_->connectionEnded() : link_->connectFailed();
    };
    connect(socket, &QTcpSocket::disconnected, this, ended, Qt::QueuedConnection);
    connect(socket, &QTcpSocket::errorOccurred, this, ended, Qt::QueuedConnection);
    // A port outside 0..65535 cannot be reached; the connect simply fails like a refusal.
    socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port >= 0 && port <= 65535 ? port : 0));
}

void LinkSocket::write(const std::string& bytes) {
    if (socket_ != nullptr) socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::size_t LinkSocket::unsentBytes() const {
    return socket_ != nullptr ? static_cast<std::size_t>(socket_->bytesToWrite()) : 0;
}

void LinkSocket::closeGracefully() { release(true); }

void LinkSocket::hangUp() {
    if (socket_ == nullptr) return;
    const bool wasUp = up_;
    release(false);
    reportLater(generation_, wasUp);
}

void LinkSocket::reportLater(quint64 generation, bool wasUp) {
    up_ = false;
    QMetaObject::invokeMethod(
        this,
        [this, generation, wasUp] {
            if (generation != generation_ || link_ == nullptr) return;
            wasUp ? link_->connectionEnded() : link_->connectFailed();
        },
        Qt::QueuedConnection);
}

void LinkSocket::abort() { release(false); }

void LinkSocket::release(bool graceful) {
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    if (socket == nullptr) return;
    socket->disconnect(this);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // What was written goes out before the connection closes.
        socket->flush();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
        return;
    }
    socket->abort();
    socket->deleteLater();
}

}  // namespace mccqt
