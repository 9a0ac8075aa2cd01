// Hosting through the program's own wiring: start-up, Simulation > Host MCC Clients, a
// console logging on, Simulation > Run with the loop's telemetry step, a console's hold (and
// telemetry going on through the hold), Windows > Radio and Windows > MCC Clients List.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "sim/app/commands.hpp"
#include "sim/network/console_host.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/network/hosting_fixture.hpp"
#include "tests/network/loopback_console.hpp"

namespace {

using loopback::waitUntil;

using HostingFlowTest = hosting::HostingTest;

TEST_F(HostingFlowTest, AConsoleFollowsAndCommandsAFlightThroughTheMenus) {
    hostFromTheMenu();
    if (HasFatalFailure()) return;

    loopback::Console fido;
    ASSERT_TRUE(fido.connectTo(globals::hostPort));
    ASSERT_TRUE(fido.logOn("FIDO"));

    startupCode::setupDefaultMission("Orbital", "Launch");
    EXPECT_EQ(*fido.last("logonOkay"), "logonOkay,Sub-Orbital") << "the mode at the log-on";
    app::SimulationRun();
    ASSERT_EQ(globals::status, "on");
    fly(1.2);
    ASSERT_TRUE(waitUntil([&] { return fido.count("telemetry") >= 3; })) << fido.count("telemetry");
    const zenora::wire::TelemetryView telemetry(*fido.last("telemetry"));
    EXPECT_EQ(telemetry.count(), 68);
    EXPECT_EQ(telemetry.text(zenora::wire::TelemetryField::mode), "Orbital");
    EXPECT_NEAR(telemetry.number(zenora::wire::TelemetryField::missionTime), globals::currTime, 1.0);

    // The console holds the flight; telemetry goes on at its rate through the hold.
    fido.say(zenora::wire::holdMessage);
    ASSERT_TRUE(waitUntil([] { return globals::status == "pause"; }));
    const int beforeHold = fido.count("telemetry");
    const std::int32_t heldTime = globals::currTime;
    fly(1.1);
    ASSERT_TRUE(waitUntil([&] { return fido.count("telemetry") >= beforeHold + 3; }));
    EXPECT_EQ(zenora::wire::TelemetryView(*fido.last("telemetry")).number(zenora::wire::TelemetryField::missionTime),
              heldTime);
    fido.say(zenora::wire::continueMessage);
    ASSERT_TRUE(waitUntil([] { return globals::status == "on"; }));

    // Radio window and consoles list through the Windows menu.
    app::WindowsRadio();
    ASSERT_NE(windows_.radioWindow(), nullptr);
    EXPECT_TRUE(windows_.radioWindow()->isVisible());
    app::WindowsConsole();
    ASSERT_NE(windows_.consolesWindow(), nullptr);
    ASSERT_EQ(windows_.consolesWindow()->list()->topLevelItemCount(), 1);
    EXPECT_EQ(windows_.consolesWindow()->list()->topLevelItem(0)->text(0), "FIDO");
    app::WindowsConsole();
    EXPECT_FALSE(app::menu().item("WindowsConsole").checked);

    // The mission set-up's confirmation reaches the console.
    MCCModule::sendStartSim();
    ASSERT_TRUE(waitUntil([&] { return fido.count("clientStartSim") == 1; }));
    EXPECT_EQ(*fido.last("clientStartSim"), "clientStartSim,Orbital");

    // Hosting off: the console's line is closed.
    app::SimulationHostMCCClients();
    EXPECT_FALSE(app::menu().item("SimulationHostMCCClients").checked);
    ASSERT_TRUE(waitUntil([&] { return fido.socket.state() == QAbstractSocket::UnconnectedState; }));
}

// A peer on its own thread that writes the same text over and over as fast as the host takes
// it, after an opening line, until it is stopped.
class FloodingPeer {
public:
    FloodingPeer(int port, std::string opening, std::string unit) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        std::string block;
        while (block.size() < 64 * 1024) block += unit;
        thread_ = std::thread([this, opening = std::move(opening), block = std::move(block)] {
            if (!connected_ || !sendAll(opening)) return;
            while (!stop_ && sendAll(block)) {
            }
        });
    }
    ~FloodingPeer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    bool connected() const { return connected_; }
    std::size_t bytesSent() const { return sent_; }

private:
    bool sendAll(const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
            sent_ += static_cast<std::size_t>(n);
        }
        return true;
    }
    int fd_ = -1;
    bool connected_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

// The loop's wake-ups on the clock of the machine, as the program's loop timer makes them (the
// firings due every 8 ms), until the flight has flown `flightS` seconds of mission time and
// `also` holds, or five minutes of real time have passed however busy the machine; `eachWake`
// runs before each wake-up's firings. Answers the mission time flown.
double flyOnTheClock(zenora::ManualClock& clock, const bool& timerRunning, double flightS,
                     const std::function<bool()>& also, const std::function<void()>& eachWake = {}) {
    QElapsedTimer real;
    real.start();
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, [&] {
        if (eachWake) eachWake();
        clock.set(static_cast<double>(real.nsecsElapsed()) * 1e-9);
        if (timerRunning) globals::mlt->fireDue();
    });
    clock.set(0.0);
    globals::mlt->LastFrameTime = 0.0;
    const double startS = globals::mlt->internalTime;
    wake.start(8);
    waitUntil([&] { return globals::mlt->internalTime - startS >= flightS && also(); }, 300000);
    wake.stop();
    return globals::mlt->internalTime - startS;
}

// Two peers flood the host while a mission flies on the real clock: a console that has logged
// on streams acknowledgements, a connection that never logs on streams short lines. The loop,
// woken as the program wakes it, goes on stepping the mission, and a console that only watches
// gets its telemetry all along.
TEST_F(HostingFlowTest, FloodingPeersSlowNeitherTheFlightNorTheOtherConsoles) {
    hostFromTheMenu();
    if (HasFatalFailure()) return;
    loopback::Console flight;
    ASSERT_TRUE(flight.connectTo(globals::hostPort));
    ASSERT_TRUE(flight.logOn("FLIGHT"));
    startupCode::setupDefaultMission("Orbital", "Launch");
    app::SimulationRun();
    ASSERT_EQ(globals::status, "on");

    FloodingPeer console(globals::hostPort, "clientLogon,FLOOD,\n", "clientAck,\n");
    FloodingPeer stranger(globals::hostPort, "", "x\n");
    ASSERT_TRUE(console.connected());
    ASSERT_TRUE(stranger.connected());

    // The flight goes on while both peers flood.
    const int startTelemetry = flight.count("telemetry");
    const double flownS = flyOnTheClock(windows.clock, shell.timerRunning, 3.0, [&] {
        return console.bytesSent() + stranger.bytesSent() > (1u << 20);
    });

    EXPECT_GT(console.bytesSent() + stranger.bytesSent(), 1u << 20) << "the peers did flood";
    EXPECT_EQ(tcp_.host().loggedOnCount(), 2u) << "the flooding console is served";
    EXPECT_GE(flownS, 3.0) << "the flight went on";
    // What the host has sent reaches the watching console however late.
    waitUntil([&] { return flight.count("telemetry") - startTelemetry > static_cast<int>(flownS / 0.25 / 2); });
    const int telemetry = flight.count("telemetry") - startTelemetry;
    EXPECT_GT(telemetry, static_cast<int>(flownS / 0.25 / 2)) << telemetry << " messages over " << flownS << " s";
    app::SimulationHostMCCClients();
}

// A console sends radio text as fast as the host takes it, lines of 60 000 bytes and of 80,
// while the Radio window is open (Windows > Radio) and a mission flies on the real clock: the
// flight goes on, the window holds the newest lines only, each cut to its limit, and it
// is never drawn afresh for a new line.
TEST_F(HostingFlowTest, ARadioFloodSlowsNeitherTheFlightNorTheRadioWindow) {
    hostFromTheMenu();
    if (HasFatalFailure()) return;
    startupCode::setupDefaultMission("Orbital", "Launch");
    app::SimulationRun();
    ASSERT_EQ(globals::status, "on");
    app::WindowsRadio();
    network::RadioWindow* radio = windows_.radioWindow();
    ASSERT_NE(radio, nullptr);
    QTextDocument* text = radio->recvField()->document();
    using zenora::radio::RadioText;

    for (const std::size_t lineBytes : {std::size_t{60000}, std::size_t{80}}) {
        SCOPED_TRACE(lineBytes);
        radio->clearButton()->click();
        // Drawn afresh: everything shown removed before it is put back (the scroll-back's trimming
        // only removes lines at the top, a new line is only added at the end).
        int afresh = 0;
        const auto watch = QObject::connect(text, &QTextDocument::contentsChange, [&](int at, int removed, int added) {
            afresh += at == 0 && removed > 0 && added == 0 && text->isEmpty() ? 1 : 0;
        });
        FloodingPeer console(globals::hostPort, "clientLogon,CAPCOM,\n",
                             "radio,UHF," + std::string(lineBytes - 11, 'r') + "\n");
        ASSERT_TRUE(console.connected());
        // The capsule hears the console: the link up, a station in range, the UHF wheel low.
        zenora::communicationsPanel.uhfVolSwPos = 0;
        const auto hearing = [] {
            commMethods::commStatus = "go";
            commMethods::commInRange = 2;
        };

        const double flownS = flyOnTheClock(
            windows.clock, shell.timerRunning, 3.0,
            [&] { return console.bytesSent() > (1u << 20) && text->blockCount() > 2; }, hearing);
        QObject::disconnect(watch);

        EXPECT_GT(console.bytesSent(), 1u << 20) << "the console did flood";
        EXPECT_GE(flownS, 3.0) << "the flight went on";
        ASSERT_GT(text->blockCount(), 2) << "lines were shown";
        EXPECT_LE(static_cast<std::size_t>(text->blockCount()), RadioText::kMaxLines + 1);
        std::size_t longest = 0;
        for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
            longest = std::max(longest, static_cast<std::size_t>(block.text().toUtf8().size()));
        }
        EXPECT_LE(longest, RadioText::kMaxLineBytes + RadioText::kCutMark.size());
        EXPECT_EQ(afresh, 0) << "a new line never draws the window afresh";
    }
    app::SimulationHostMCCClients();
}

TEST_F(HostingFlowTest, NetworkingTurnedOffInThePreferencesStopsHosting) {
    openProgram();
    globals::enableNetworking = true;
    globals::hostPort = loopback::freePort();
    app::enableMenuItems(app::menu(), app::currentMenuInputs());
    app::SimulationHostMCCClients();
    ASSERT_TRUE(app::menu().item("SimulationHostMCCClients").checked);
    loopback::Console fido;
    ASSERT_TRUE(fido.connectTo(globals::hostPort));
    ASSERT_TRUE(fido.logOn("FIDO"));

    // Edit > Preferences, where the user turns networking off and saves.
    const auto kept = prefs::editorLinks.showWindow;
    prefs::editorLinks.showWindow = [] { globals::enableNetworking = false; };
    app::EditPreferences();
    prefs::editorLinks.showWindow = kept;
    EXPECT_FALSE(app::menu().item("SimulationHostMCCClients").checked);
    EXPECT_FALSE(app::menu().item("SimulationHostMCCClients").enabled);
    EXPECT_FALSE(MCCModule::hostingOn());
    ASSERT_TRUE(waitUntil([&] { return fido.socket.state() == QAbstractSocket::UnconnectedState; }));
    // The port is closed: a new console is refused.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(globals::hostPort));
    ASSERT_TRUE(waitUntil([&] { return late.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(late.error(), QAbstractSocket::ConnectionRefusedError);

    // Networking on again: hosting waits for the menu, which is offered again.
    prefs::editorLinks.showWindow = [] { globals::enableNetworking = true; };
    app::EditPreferences();
    prefs::editorLinks.showWindow = kept;
    EXPECT_TRUE(app::menu().item("SimulationHostMCCClients").enabled);
    EXPECT_FALSE(app::menu().item("SimulationHostMCCClients").checked);
}

TEST_F(HostingFlowTest, APortInUseIsToldAndLeavesHostingOff) {
    openProgram();
    globals::enableNetworking = true;
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    globals::hostPort = squatter.serverPort();
    app::SimulationHostMCCClients();
    EXPECT_FALSE(app::menu().item("SimulationHostMCCClients").checked);
    ASSERT_FALSE(services.dialogs.messages.empty());
    EXPECT_EQ(services.dialogs.messages.back().text,
              "Zenora! cannot host MCC clients on port " + std::to_string(globals::hostPort) + ".");
}

}  // namespace
