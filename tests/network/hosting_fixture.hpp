#pragma once

// The simulator with its console host on real sockets, through its own wiring: the whole
// program without windows (tests/mission_flow/flow_fixture.hpp), its host installed as the
// application installs it, and its loop flown 2 ms a firing with the sockets served between.
// Simulation > Host MCC Clients, Windows > Radio and Windows > MCC Clients List start
// unchecked. Tests of hosting alone and tests of both programs together start from here.

#include <QCoreApplication>
#include <limits>

#include "sim/app/ui/console_hosting.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/network/ui/host_windows.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/network/loopback_console.hpp"

namespace hosting {

class HostingTest : public flow::FlowTest {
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

    // Start-up, networking on, then Simulation > Host MCC Clients on a free port.
    void hostFromTheMenu() {
        openProgram();
        globals::enableNetworking = true;
        globals::hostPort = loopback::freePort();
        app::enableMenuItems(app::menu(), app::currentMenuInputs());
        ASSERT_TRUE(app::menu().item("SimulationHostMCCClients").enabled);
        app::SimulationHostMCCClients();
        ASSERT_TRUE(app::menu().item("SimulationHostMCCClients").checked) << messageTexts().size();
    }

    // Loop firings 2 ms apart until the mission clock shows `second` (or `limitS` of firings
    // have passed), with the sockets served between them.
    void flyUntil(globals::int32 second, double limitS = 30.0) {
        for (int i = 0; i < static_cast<int>(limitS / 0.002 + 0.5) && globals::currTime < second; ++i) {
            windows.clock.advance(0.002);
            if (shell.timerRunning) globals::mlt->fire();
            if (i % 25 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    void fly(double seconds) { flyUntil(std::numeric_limits<globals::int32>::max(), seconds); }

    network::TcpConsoleHost tcp_{true};
    network::QtNetworkWindows windows_;
};

}  // namespace hosting
