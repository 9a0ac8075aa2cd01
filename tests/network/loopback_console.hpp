#pragma once

// A test console on the loopback interface: a plain socket that speaks the wire protocol, and
// a bounded wait that runs the event loop until a condition holds.

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>
#include <functional>
#include <string>
#include <vector>

#include "sim/network/wire.hpp"

namespace loopback {

// Runs the event loop until `done` holds or `limitMs` has passed; answers `done`. The limit is
// only there to end a test that fails: a minute, which a machine with every core busy does not
// run out of, and the wait ends as soon as `done` holds.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A port free on 127.0.0.1 at this moment.
inline int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// Qt's words for a write to (or read from) a connection that is closed, heard while this lives.
class ClosedDeviceWarnings {
public:
    ClosedDeviceWarnings() {
        seen_ = &seen;
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (seen_ != nullptr && text.contains(QStringLiteral("not open"))) seen_->push_back(text.toStdString());
        });
    }
    ClosedDeviceWarnings(const ClosedDeviceWarnings&) = delete;
    ClosedDeviceWarnings& operator=(const ClosedDeviceWarnings&) = delete;
    ~ClosedDeviceWarnings() {
        qInstallMessageHandler(previous_);
        seen_ = nullptr;
    }
    std::vector<std::string> seen;

private:
    static inline std::vector<std::string>* seen_ = nullptr;
    QtMessageHandler previous_;
};

class Console {
public:
    bool connectTo(int port) {
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = socket.readAll();
            buffer.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            while (auto line = buffer.next()) lines.push_back(*line);
        });
        return waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; });
    }
    void send(std::string_view bytes) {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket.flush();
    }
    void say(std::string_view message) { send(zenora::wire::frame(message)); }
    bool logOn(const std::string& name) {
        say(zenora::wire::logonMessage(name));
        return waitUntil([this] { return count("logonOkay") > 0; });
    }
    int count(std::string_view keyword) const {
        int n = 0;
        for (const std::string& line : lines) n += zenora::wire::keywordIs(line, keyword) ? 1 : 0;
        return n;
    }
    const std::string* last(std::string_view keyword) const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (zenora::wire::keywordIs(*it, keyword)) return &*it;
        }
        return nullptr;
    }

    QTcpSocket socket;
    zenora::wire::LineBuffer buffer;
    std::vector<std::string> lines;
};

}  // namespace loopback
