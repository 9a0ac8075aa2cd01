#include "console/qt/link_socket.hpp"

#include <QCoreApplication>
#include <QEvent>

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
        // A turn already asked for reads what came meanwhile.
        if (socket == socket_ && !turnAsked_) takeTurn();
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
        // What the host sent before the end is handled first, as it came.
        while (turn()) {
        }
        if (generation != generation_ || socket_ == nullptr || link_ == nullptr) return;
        const bool wasUp = up_;
        up_ = false;
        wasUp ? link_->connectionEnded() : link_->connectFailed();
    };
    connect(socket, &QTcpSocket::disconnected, this, ended, Qt::QueuedConnection);
    connect(socket, &QTcpSocket::errorOccurred, this, ended, Qt::QueuedConnection);
    // A port outside 0..65535 cannot be reached; the connect simply fails like a refusal.
    socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port >= 0 && port <= 65535 ? port : 0));
}

namespace {

const QEvent::Type kTurnEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

bool LinkSocket::turn() {
    // A question or message that a message's handling shows runs events: the turn under way
    // goes on once it is answered.
    if (inTurn_ || socket_ == nullptr || link_ == nullptr) return false;
    QTcpSocket* socket = socket_;
    inTurn_ = true;
    bool waiting = false;
    if (link_->linesWaiting()) {
        waiting = link_->serve();
    } else {
        const QByteArray bytes = socket->read(kReadBytesPerTurn);
        if (bytes.isEmpty()) {
            inTurn_ = false;
            return false;
        }
        waiting = link_->received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    inTurn_ = false;
    // The link may have hung up or connected afresh: the new socket's input has its own turns.
    return socket == socket_ && (waiting || socket->bytesAvailable() > 0);
}

void LinkSocket::takeTurn() {
    if (!turn() || turnAsked_) return;
    // Posted at the low priority of a window's repaint request and after it: the window shows
    // this turn's messages, and the user's input is answered, before the next turn.
    turnAsked_ = true;
    QCoreApplication::postEvent(this, new QEvent(kTurnEvent), Qt::LowEventPriority);
}

void LinkSocket::customEvent(QEvent* event) {
    if (event->type() != kTurnEvent) return;
    turnAsked_ = false;
    takeTurn();
}

void LinkSocket::write(const std::string& bytes) {
    // A connection the host has closed is no longer open for writing, though its end is
    // reported only after what it sent before has been handled: what would answer that goes
    // nowhere.
    if (socket_ != nullptr && socket_->isWritable()) socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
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
