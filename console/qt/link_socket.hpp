#pragma once

// The console's socket to the host on Qt Network. Each connect uses a fresh socket; a socket
// that is let go is deleted later, never inside its own signal. The socket holds at most
// kReadBufferBytes of received text: a host that sends faster than the console reads is held
// back by the network rather than by the console's memory.
//
// What the host sends is taken in turns: a turn reads at most kReadBytesPerTurn bytes, or
// serves the messages still waiting from an earlier read (ConsoleLink::serve), and the next
// turn waits behind the window's repaint and the user's input. However fast the host sends,
// the clocks and gauges are drawn as the messages come and the window answers.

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
    static constexpr qint64 kReadBytesPerTurn = 64 * 1024;

protected:
    void customEvent(QEvent* event) override;

private:
    // One turn of the current socket's input: true while input is left for another.
    bool turn();
    // A turn, then the next asked for while input is left.
    void takeTurn();
    void release(bool graceful);
    // Tells the link, after the current event, that connect number `generation` ended (it was
    // up) or failed (it never came up), unless another connect has been made since.
    void reportLater(quint64 generation, bool wasUp);

    mcc::ConsoleLink* link_ = nullptr;
    QPointer<QTcpSocket> socket_;
    // Counts the connects: an event queued for a socket let go since is not passed on.
    quint64 generation_ = 0;
    bool up_ = false;  // the current socket's connection came up
    bool turnAsked_ = false;  // a turn is posted and has not come yet
    bool inTurn_ = false;     // a turn is under way (a question it opens runs events)
};

}  // namespace mccqt
