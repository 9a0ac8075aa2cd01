// Hosting through the program's own wiring: start-up, Simulation > Host MCC Clients, a
// console logging on, Simulation > Run with the loop's telemetry step, a console's hold (and
// telemetry going on through the hold), Windows > Radio and Windows > MCC Clients List.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTreeWidget>

#include "sim/app/commands.hpp"
#include "sim/app/ui/console_hosting.hpp"
#include "sim/network/console_host.hpp"
#include "sim/prefs/editor/preferences_editor.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/network/loopback_console.hpp"

namespace {

using loopback::waitUntil;

class HostingFlowTest : public flow::FlowTest {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        FlowTest::SetUp();
        for (const char* item : {"SimulationHostMCCClients", "WindowsRadio", "WindowsConsole"}) {
            app::menu().setChecked(item, false);
        }
        app::installConsoleHost(tcp_.host(), windows_);
    }
    void TearDown() override {
        app::removeConsoleHost();
        FlowTest::TearDown();
        globals::enableNetworking = false;
    }
    // Loop firings 2 ms apart, with the sockets served between them.
    void fly(double seconds) {
        const int firings = static_cast<int>(seconds / 0.002 + 0.5);
        for (int i = 0; i < firings; ++i) {
            windows.clock.advance(0.002);
            if (shell.timerRunning) globals::mlt->fire();
            if (i % 25 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    network::TcpConsoleHost tcp_{true};
    network::QtNetworkWindows windows_;
};

TEST_F(HostingFlowTest, AConsoleFollowsAndCommandsAFlightThroughTheMenus) {
    openProgram();
    globals::enableNetworking = true;
    globals::hostPort = loopback::freePort();
    app::enableMenuItems(app::menu(), app::currentMenuInputs());
    ASSERT_TRUE(app::menu().item("SimulationHostMCCClients").enabled);
    app::SimulationHostMCCClients();
    ASSERT_TRUE(app::menu().item("SimulationHostMCCClients").checked) << messageTexts().size();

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
