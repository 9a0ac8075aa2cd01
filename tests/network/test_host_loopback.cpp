// The console host on real sockets, loopback only: log-on, telemetry, acknowledgement,
// commands and log-off; several consoles on one machine; a flood of garbage, an endless line
// and too many connections while a logged-on console goes on being served; the windows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/network/ui/host_windows.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/network/loopback_console.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using loopback::waitUntil;

class HostLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        globals::status = "on";
        globals::SimulatorMode = "Orbital";
        globals::enableNetworking = true;
        globals::telemetryStatus = "go";
        commMethods::commInRange = 2;
        port_ = loopback::freePort();
        MCCModule::installHost(&tcp_.host());
        globals::hostPort = port_;
        std::string why;
        ASSERT_TRUE(MCCModule::startHosting(why)) << why;
    }
    void TearDown() override {
        tcp_.host().links = {};
        MCCModule::stopHosting();
        MCCModule::installHost(nullptr);
        globals::cancelPendingWaits();
        globals::status = "off";
        globals::enableNetworking = false;
    }
    bool loggedOn(std::size_t n) {
        return waitUntil([&] {
            std::size_t ready = 0;
            for (const auto& c : tcp_.host().clients()) ready += c.loggedOn && c.Done ? 1 : 0;
            return ready == n;
        });
    }

    testing_support::FakeServices services_;
    network::TcpConsoleHost tcp_{true};
    network::QtNetworkWindows windows;
    int port_ = 0;
};

TEST_F(HostLoopbackTest, LogOnTelemetryAckCommandLogOff) {
    loopback::Console console;
    ASSERT_TRUE(console.connectTo(port_));
    // Before log-on no broadcast reaches it.
    MCCModule::telemetryUpdate();
    ASSERT_TRUE(console.logOn("FIDO"));
    EXPECT_EQ(console.lines.front(), "logonOkay,Orbital");
    ASSERT_TRUE(loggedOn(1));
    EXPECT_EQ(console.count("telemetry"), 0);

    MCCModule::telemetryUpdate();
    ASSERT_TRUE(waitUntil([&] { return console.count("telemetry") == 1; }));
    EXPECT_EQ(zenora::wire::fields(*console.last("telemetry")).size(), 69u);
    console.say(zenora::wire::ackMessage);

    // A command split over two writes still arrives whole.
    console.send("clientHo");
    QCoreApplication::processEvents();
    console.send("ld,\n");
    ASSERT_TRUE(waitUntil([] { return globals::status == "pause"; }));

    MCCModule::sendCommand("radio,UHF,ASTRO-Holding");
    ASSERT_TRUE(waitUntil([&] { return console.count("radio") == 1; }));

    console.say(zenora::wire::logoffMessage);
    ASSERT_TRUE(waitUntil([&] { return console.count("logoffOkay") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return console.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(tcp_.host().clients().empty());
}

TEST_F(HostLoopbackTest, ConsolesOnOneMachineAreApartAndTheListShowsThem) {
    tcp_.host().links.consolesChanged = [&] { windows.consolesChanged(); };
    loopback::Console flight;
    loopback::Console surgeon;
    ASSERT_TRUE(flight.connectTo(port_));
    ASSERT_TRUE(surgeon.connectTo(port_));
    ASSERT_TRUE(flight.logOn("FLIGHT"));
    ASSERT_TRUE(surgeon.logOn("SURGEON"));
    ASSERT_TRUE(loggedOn(2));
    windows.setConsolesWindowOpen(true);
    QTreeWidget* list = windows.consolesWindow()->list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "FLIGHT");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "127.0.0.1");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "SURGEON");
    EXPECT_EQ(list->headerItem()->text(0), "Controller Name");
    EXPECT_EQ(list->headerItem()->text(1), "IP Address");

    // Each gets its own telemetry; one logging off leaves the other.
    MCCModule::telemetryUpdate();
    ASSERT_TRUE(waitUntil([&] { return flight.count("telemetry") == 1 && surgeon.count("telemetry") == 1; }));
    flight.say(zenora::wire::logoffMessage);
    ASSERT_TRUE(waitUntil([&] { return list->topLevelItemCount() == 1; }));
    EXPECT_EQ(list->topLevelItem(0)->text(0), "SURGEON");

    // A console that drops its line leaves the list at the next change.
    surgeon.socket.abort();
    ASSERT_TRUE(waitUntil([&] { return tcp_.host().loggedOnCount() == 0; }));
    windows.setConsolesWindowOpen(false);
    ASSERT_TRUE(waitUntil([&] { return windows.consolesWindow() == nullptr; }));
}

TEST_F(HostLoopbackTest, FloodOfGarbageLongLinesAndConnectionsLosesNoCommand) {
    loopback::Console console;
    ASSERT_TRUE(console.connectTo(port_));
    ASSERT_TRUE(console.logOn("FLIGHT"));
    ASSERT_TRUE(loggedOn(1));

    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < 200; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
        crowd.push_back(std::move(socket));
    }
    loopback::Console garbage;
    ASSERT_TRUE(garbage.connectTo(port_) || true);
    loopback::Console longLine;
    ASSERT_TRUE(longLine.connectTo(port_) || true);
    garbage.send(std::string("\x01\xff,,,clientHold\n\n,,,\nclientLogoff\x00zz\n", 30));
    longLine.send(std::string(1024 * 1024, 'x'));

    // Meanwhile: telemetry, and the logged-on console's commands, each obeyed.
    int sent = 0;
    for (int round = 0; round < 5; ++round) {
        MCCModule::telemetryUpdate();
        ++sent;
        ASSERT_TRUE(waitUntil([&] { return console.count("telemetry") == sent; })) << "round " << round;
        console.say(round % 2 == 0 ? zenora::wire::holdMessage : zenora::wire::continueMessage);
        const char* expected = round % 2 == 0 ? "pause" : "on";
        ASSERT_TRUE(waitUntil([&] { return globals::status == expected; })) << "round " << round;
    }
    EXPECT_LE(tcp_.host().clients().size(), MCCModule::ConsoleHost::kMaxConsoles);
    ASSERT_TRUE(waitUntil([&] { return longLine.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(tcp_.host().loggedOnCount(), 1u);
}

// Connections that close without logging on (a port scan) free their places at once: seventy of
// them, more than the host holds, and a console that comes afterwards is served.
TEST_F(HostLoopbackTest, ConnectionsThatCloseWithoutLoggingOnLeaveRoomForAConsole) {
    for (int round = 0; round < 7; ++round) {
        std::vector<std::unique_ptr<QTcpSocket>> scan;
        for (int i = 0; i < 10; ++i) {
            scan.push_back(std::make_unique<QTcpSocket>());
            scan.back()->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
        }
        ASSERT_TRUE(waitUntil([&] { return tcp_.host().clients().size() == scan.size(); })) << "round " << round;
        for (auto& socket : scan) socket->disconnectFromHost();
        ASSERT_TRUE(waitUntil([&] { return tcp_.host().clients().empty(); })) << "round " << round;
    }
    loopback::Console console;
    ASSERT_TRUE(console.connectTo(port_));
    ASSERT_TRUE(console.logOn("FLIGHT"));
    ASSERT_TRUE(loggedOn(1));
    MCCModule::telemetryUpdate();
    ASSERT_TRUE(waitUntil([&] { return console.count("telemetry") == 1; }));
}

// A log-on without a name gets nothing and is not listed; the connection is closed.
TEST_F(HostLoopbackTest, ALogOnWithoutANameGetsNothing) {
    tcp_.host().links.consolesChanged = [&] { windows.consolesChanged(); };
    windows.setConsolesWindowOpen(true);
    loopback::Console unnamed;
    ASSERT_TRUE(unnamed.connectTo(port_));
    unnamed.say(zenora::wire::logonMessage(""));
    ASSERT_TRUE(waitUntil([&] { return unnamed.socket.state() == QAbstractSocket::UnconnectedState; }));
    MCCModule::telemetryUpdate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(unnamed.lines.empty()) << "no logonOkay, no telemetry";
    EXPECT_TRUE(tcp_.host().clients().empty());
    EXPECT_EQ(windows.consolesWindow()->list()->topLevelItemCount(), 0);
    windows.setConsolesWindowOpen(false);
}

// Names that could pass for another console, that the list would show empty, cut or as boxes,
// or that are not UTF-8 get no answer over the socket and are not listed. The names people
// have are listed as they read, without the blanks sent around them.
TEST_F(HostLoopbackTest, ALogOnUnderANameTheListCannotShowFaithfullyGetsNothing) {
    const std::string refused[] = {
        "\xE2\x80\xAE" "MOCPAC", "CAP\xE2\x80\x8B" "COM", "\xEF\xBB\xBF" "FIDO", "\xCC\x81",
        std::string(60000, 'F'),   "\xFF\xFE",                "\xC0\xAF",                 "\x80\x80",
        "Smith, J.",               "\uFFFD",                  "\u0378",                   "\uE000",
        " \uFFFD ",                "Ana\u200D",               "Ana\u200D ",               "\u3000",
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name.substr(0, 12));
        loopback::Console console;
        ASSERT_TRUE(console.connectTo(port_));
        console.say(zenora::wire::logonMessage(name));
        ASSERT_TRUE(waitUntil([&] { return console.socket.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_EQ(console.count("logonOkay"), 0);
    }
    tcp_.host().links.consolesChanged = [&] { windows.consolesChanged(); };
    windows.setConsolesWindowOpen(true);
    const struct {
        std::string sent;
        std::string listed;
    } taken[] = {
        {"Smith J. \xC3\x89lodie", "Smith J. \xC3\x89lodie"},
        {"Bob", "Bob"},
        {" Bob", "Bob"},
        {"Bob ", "Bob"},
        {"\u00A0 FIDO\u3000", "FIDO"},
        {"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627", "\u0639\u0644\u06CC\u200C\u0631\u0636\u0627"},
        {"\U0001F469\u200D\U0001F680 Ana", "\U0001F469\u200D\U0001F680 Ana"},
        {"Nguye\u0302\u0303n Thi\u0323 Ngo\u0323c Phu\u031Bo\u031Bng Ha\u0306\u0300ng",
         "Nguye\u0302\u0303n Thi\u0323 Ngo\u0323c Phu\u031Bo\u031Bng Ha\u0306\u0300ng"},
    };
    std::vector<std::unique_ptr<loopback::Console>> consoles;
    for (const auto& row : taken) {
        SCOPED_TRACE(row.sent);
        consoles.push_back(std::make_unique<loopback::Console>());
        ASSERT_TRUE(consoles.back()->connectTo(port_));
        ASSERT_TRUE(consoles.back()->logOn(row.sent));
    }
    ASSERT_TRUE(loggedOn(std::size(taken)));
    QTreeWidget* list = windows.consolesWindow()->list();
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(std::size(taken)));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const auto& row = taken[static_cast<std::size_t>(i)];
        EXPECT_EQ(tcp_.host().clients()[static_cast<std::size_t>(i)].Name, row.listed);
        EXPECT_EQ(list->topLevelItem(i)->text(0), QString::fromStdString(row.listed)) << row.sent;
    }
    windows.setConsolesWindowOpen(false);
    ASSERT_TRUE(waitUntil([&] { return windows.consolesWindow() == nullptr; }));
}

// Hosting as the program does it with networking on, on every interface: a console from
// 127.0.0.1 is listed as 127.0.0.1, not as an IPv4-mapped IPv6 address.
TEST_F(HostLoopbackTest, IPv4PeersAreShownAsPlainIPv4) {
    EXPECT_EQ(network::peerAddressText(QHostAddress(QStringLiteral("::ffff:127.0.0.1"))), "127.0.0.1");
    EXPECT_EQ(network::peerAddressText(QHostAddress(QStringLiteral("::ffff:10.1.2.3"))), "10.1.2.3");
    EXPECT_EQ(network::peerAddressText(QHostAddress(QStringLiteral("192.168.0.7"))), "192.168.0.7");
    EXPECT_EQ(network::peerAddressText(QHostAddress(QStringLiteral("::1"))), "::1");
    EXPECT_EQ(network::peerAddressText(QHostAddress(QStringLiteral("fe80::1"))), "fe80::1");

    network::TcpConsoleHost everywhere(false);
    std::string why;
    ASSERT_TRUE(everywhere.host().start(loopback::freePort(), true, why)) << why;
    loopback::Console console;
    ASSERT_TRUE(console.connectTo(everywhere.serverPort()));
    ASSERT_TRUE(console.logOn("GUIDO"));
    ASSERT_EQ(everywhere.host().clients().size(), 1u);
    EXPECT_EQ(everywhere.host().clients()[0].address, "127.0.0.1");
    everywhere.host().stop();
}

// A line counts its own bytes however the reads cut it: a radio line of 65 559 bytes sent whole
// with its line feed disconnects its console unheard, one of exactly the limit is heard.
TEST_F(HostLoopbackTest, ALineOverTheLimitSentWholeDisconnectsItsConsole) {
    std::vector<std::size_t> heard;
    tcp_.host().links.radioOpen = [] { return true; };
    tcp_.host().links.radioRecv = [&](std::string_view, std::string_view text) { heard.push_back(text.size()); };
    const std::string head = "radio,UHF,";
    loopback::Console atLimit;
    ASSERT_TRUE(atLimit.connectTo(port_));
    ASSERT_TRUE(atLimit.logOn("CAPCOM"));
    atLimit.send(head + std::string(zenora::wire::kMaxLineBytes - head.size(), 'a') + "\n");
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], zenora::wire::kMaxLineBytes - head.size());

    loopback::Console over;
    ASSERT_TRUE(over.connectTo(port_));
    ASSERT_TRUE(over.logOn("FIDO"));
    over.send(head + std::string(65559 - head.size(), 'b') + "\n" + "radio,UHF,after\n");
    ASSERT_TRUE(waitUntil([&] { return over.socket.state() == QAbstractSocket::UnconnectedState; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.size(), 1u) << "neither the long line nor what followed it";
    EXPECT_EQ(tcp_.host().loggedOnCount(), 1u);
}

// A line's end is not part of it: a radio line of exactly the limit is heard whether it ends in
// LF or CR LF; a byte more disconnects its console, whichever its end.
TEST_F(HostLoopbackTest, ALineOfTheLimitIsHeardWithEitherEnd) {
    std::vector<std::size_t> heard;
    tcp_.host().links.radioOpen = [] { return true; };
    tcp_.host().links.radioRecv = [&](std::string_view, std::string_view text) { heard.push_back(text.size()); };
    const std::string head = "radio,UHF,";
    const struct {
        std::size_t bytes;  // the line without its end
        const char* end;
        bool heard;
    } cases[] = {
        {zenora::wire::kMaxLineBytes, "\r\n", true},
        {zenora::wire::kMaxLineBytes, "\n", true},
        {zenora::wire::kMaxLineBytes + 1, "\r\n", false},
        {zenora::wire::kMaxLineBytes + 1, "\n", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.bytes) + (row.end[0] == '\r' ? " CR LF" : " LF"));
        heard.clear();
        loopback::Console console;
        ASSERT_TRUE(console.connectTo(port_));
        ASSERT_TRUE(console.logOn("CAPCOM"));
        console.send(head + std::string(row.bytes - head.size(), 'a') + row.end + "radio,UHF,after\n");
        if (row.heard) {
            ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
            EXPECT_EQ(heard, (std::vector<std::size_t>{row.bytes - head.size(), 5}));
            EXPECT_EQ(console.socket.state(), QAbstractSocket::ConnectedState);
            console.say(zenora::wire::logoffMessage);
        } else {
            ASSERT_TRUE(waitUntil([&] { return console.socket.state() == QAbstractSocket::UnconnectedState; }));
            QCoreApplication::processEvents();
            EXPECT_TRUE(heard.empty()) << "neither the long line nor what followed it";
        }
        ASSERT_TRUE(waitUntil([&] { return tcp_.host().clients().empty(); }));
    }
}

// Connections that never log on and stream lines (a console that forgot its log-on, a flood):
// each is closed once it has sent more than a line's limit, while a console logged on beside
// them goes on getting its telemetry.
TEST_F(HostLoopbackTest, StrangersThatSendMoreThanALinesLimitAreClosed) {
    loopback::Console console;
    ASSERT_TRUE(console.connectTo(port_));
    ASSERT_TRUE(console.logOn("FLIGHT"));
    ASSERT_TRUE(loggedOn(1));
    std::string lines;
    while (lines.size() < 1024 * 1024) lines += "clientAck,\n";
    std::vector<std::unique_ptr<loopback::Console>> strangers;
    for (int i = 0; i < 3; ++i) {
        strangers.push_back(std::make_unique<loopback::Console>());
        ASSERT_TRUE(strangers.back()->connectTo(port_));
        strangers.back()->send(lines);
    }
    int sent = 0;
    const bool closed = waitUntil(
        [&] {
            if (console.count("telemetry") == sent) {
                MCCModule::telemetryUpdate();
                ++sent;
            }
            return std::all_of(strangers.begin(), strangers.end(), [](const auto& s) {
                return s->socket.state() == QAbstractSocket::UnconnectedState;
            });
        },
        120000);
    ASSERT_TRUE(closed) << "still on the host: " << tcp_.host().clients().size() - 1;
    EXPECT_EQ(tcp_.host().clients().size(), 1u);
    EXPECT_EQ(tcp_.host().loggedOnCount(), 1u);
    ASSERT_TRUE(waitUntil([&] { return console.count("telemetry") == sent; }));
    for (const auto& stranger : strangers) EXPECT_TRUE(stranger->lines.empty()) << "a stranger gets nothing";
}

// A write to a console that has reset its connection fails, and Qt then aborts the socket: it
// is closed before its disconnected signal comes. The console leaves the list, and nothing is
// read from the closed socket (Qt would say "device not open" on the program's output). The
// test aborts the host's socket of one console as Qt does; the other console is served on.
TEST_F(HostLoopbackTest, AConsoleWhoseSocketQtClosedLeavesWithoutAReadAfterTheClose) {
    static std::vector<std::string>* warnings = nullptr;
    std::vector<std::string> seen;
    warnings = &seen;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (warnings != nullptr) warnings->push_back(text.toStdString());
    });
    loopback::Console flight;
    ASSERT_TRUE(flight.connectTo(port_));
    ASSERT_TRUE(flight.logOn("FLIGHT"));
    loopback::Console gone;
    ASSERT_TRUE(gone.connectTo(port_));
    ASSERT_TRUE(gone.logOn("GONE"));
    ASSERT_TRUE(loggedOn(2));
    const MCCModule::ClientId goneId = tcp_.host().clients().back().id;
    // The host's socket of the second console: the newest one it holds.
    QList<QTcpSocket*> sockets = tcp_.findChildren<QTcpSocket*>();
    ASSERT_EQ(sockets.size(), 2);
    QTcpSocket* hostSide = sockets.back();
    ASSERT_EQ(hostSide->peerPort(), gone.socket.localPort());
    hostSide->abort();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    warnings = nullptr;

    for (const std::string& text : seen) EXPECT_EQ(text.find("not open"), std::string::npos) << text;
    ASSERT_EQ(tcp_.host().clients().size(), 1u);
    EXPECT_NE(tcp_.host().clients().front().id, goneId);
    MCCModule::telemetryUpdate();
    ASSERT_TRUE(waitUntil([&] { return flight.count("telemetry") == 1; }));
}

// A console that closes its connection with commands the host has not read yet: the host still
// obeys them as it handles the end, and writes none of its replies to the closed connection.
TEST_F(HostLoopbackTest, AConsoleThatClosesWithCommandsQueuedIsNotWrittenTo) {
    loopback::ClosedDeviceWarnings warnings;
    loopback::Console console;
    ASSERT_TRUE(console.connectTo(port_));
    ASSERT_TRUE(console.logOn("FIDO"));
    ASSERT_TRUE(loggedOn(1));
    // Each log-on is answered: far more of them than the host reads before it sees the close.
    std::string burst;
    for (int i = 0; i < 30000; ++i) burst += zenora::wire::frame(zenora::wire::logonMessage("FIDO"));
    console.send(burst);
    console.socket.disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return tcp_.host().clients().empty(); }));
    EXPECT_TRUE(warnings.seen.empty()) << warnings.seen.size() << " times: " << warnings.seen.front();
}

TEST_F(HostLoopbackTest, RadioWindowSendsHearsAndEditsItsPhrases) {
    globals::enableTimeStamp = false;
    zenora::communicationsPanel.vorPwrSwPos = 1;
    zenora::communicationsPanel.transmitSwPos = 2;
    commMethods::commStatus = "go";
    commMethods::stationID = {"", "CNV"};
    commMethods::stationLat = {0.0, 28.5};
    commMethods::stationLon = {0.0, -80.5};
    trajectoryMethods::latitude = 28.5;
    trajectoryMethods::longitude = -80.5;
    tcp_.host().links.radioOpen = [] { return true; };
    tcp_.host().links.radioRecv = [&](std::string_view c, std::string_view t) { windows.radioRecv(c, t); };
    windows.setRadioVisible(true);
    network::RadioWindow* radio = windows.radioWindow();
    ASSERT_NE(radio, nullptr);

    // No console yet: kept and marked.
    radio->xmitField()->setText(QStringLiteral("Hello"));
    radio->sendButton()->click();
    EXPECT_EQ(radio->xmitField()->text(), "Hello");
    EXPECT_EQ(radio->recvField()->toPlainText(), "Hello (not sent)\n");

    loopback::Console capcom;
    ASSERT_TRUE(capcom.connectTo(port_));
    ASSERT_TRUE(capcom.logOn("CAPCOM"));
    ASSERT_TRUE(loggedOn(1));
    radio->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return capcom.count("radio") == 1; }));
    EXPECT_EQ(*capcom.last("radio"), "radio,UHF,ASTRO-Hello");
    EXPECT_TRUE(radio->xmitField()->text().isEmpty());

    capcom.say("radio,UHF,CAPCOM-Copy");
    ASSERT_TRUE(waitUntil([&] { return radio->recvField()->toPlainText().endsWith("CAPCOM-Copy\n"); }));

    // A phrase chosen from the popup replaces the typed text.
    radio->xmitField()->setText(QStringLiteral("typed"));
    emit radio->phraseMenu()->activated(2);
    EXPECT_EQ(radio->xmitField()->text(), "Say Again: ");
    EXPECT_EQ(radio->phraseMenu()->currentIndex(), 0);

    // The editor: add a row, Done; the popup gains it after the title.
    {
        network::AutoPhraseEditor editor(*radio);
        EXPECT_EQ(editor.list()->count(), 3);
        editor.addRow();
        editor.deleteRow();  // nothing selected: nothing removed
        editor.applyRows();
    }
    ASSERT_EQ(radio->phraseMenu()->count(), 5);
    EXPECT_EQ(radio->phraseMenu()->itemText(0), "Auto Phrase List");
    EXPECT_EQ(radio->phraseMenu()->itemText(4), "NEW PHRASE");

    // Hidden, the window keeps its text; closed, it is gone.
    windows.setRadioVisible(false);
    windows.setRadioVisible(true);
    EXPECT_EQ(windows.radioWindow(), radio);
    EXPECT_TRUE(radio->recvField()->toPlainText().contains("CAPCOM-Copy"));
    bool closed = false;
    windows.radioClosed = [&] { closed = true; };
    radio->close();
    EXPECT_TRUE(closed);
    ASSERT_TRUE(waitUntil([&] { return windows.radioWindow() == nullptr; }));
}

}  // namespace
