#pragma once

// Both programs in one test process, each through its own wiring on the loopback interface: the
// simulator (a whole program without windows, tests/mission_flow/flow_fixture.hpp) with its
// console host on real sockets, and the console client's application object, which the test
// makes. Simulation > Host MCC Clients, Windows > Radio and Windows > MCC Clients List start
// unchecked.

#include <memory>

#include "console/core/console_state.hpp"
#include "console/ui/console_app.hpp"
#include "sim/app/ui/console_hosting.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/network/ui/host_windows.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace both_programs {

class BothProgramsTest : public flow::FlowTest {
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
        console_.reset();
        app::removeConsoleHost();
        FlowTest::TearDown();
        globals::enableNetworking = false;
        mcc::globals::hostConnected = false;
    }

    network::TcpConsoleHost tcp_{true};
    network::QtNetworkWindows windows_;
    std::unique_ptr<console::ConsoleApp> console_;
};

}  // namespace both_programs
