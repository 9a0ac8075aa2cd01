#pragma once

// The console's socket to the host on Qt Network. Each connect uses a fresh socket; a socket
// that is let go is deleted later, never inside its own signal. The socket holds at most
// kReadBufferBytes of received text: a host that sends faster than the console reads is held
// back by the network rather than by the console's memory.

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include "console/core/connection.hpp"

namespace mccqt {

class LinkSocket final : public QObject, public mcc::LinkTransport {
    Q_OBJECT
public:
    explicit LinkSocket(QObject* parent = nullptr) : QObject(parent) {}
    ~LinkSocket() override;

    // Where the socket's events go; set once before the first connect.
    void attach(mcc::ConsoleLink& link) { link_ = &link; }

    void connectTo(const std::string& host, int port) override;
    void write(const std::string& bytes) override;
    void closeGracefully() override;
    void abort() override;
    void hangUp() override;
    std::size_t unsentBytes() const override;

    static constexpr qint64 kReadBufferBytes = 256 * 1024;

private:
    void release(bool graceful);
    // Tells the link, after the current event, that connect number `generation` ended (it was
    // up) or failed (it never came up), unless another connect has been made since.
    void reportLater(quint64 generation, bool wasUp);

    mcc::ConsoleLink* link_ = nullptr;
    QPointer<QTcpSocket> socket_;
    // Counts the connects: an event queued for a socket let go since is not passed on.
    quint64 generation_ = 0;
    bool up_ = false;  // the current socket's connection came up
};

}  // namespace mccqt
