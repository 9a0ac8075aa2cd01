#pragma once

// Both programs in one test process, each through its own wiring on the loopback interface: the
// simulator with its console host on real sockets (tests/network/hosting_fixture.hpp), and the
// console client's application object, which the test makes.

#include <memory>

#include "console/core/console_state.hpp"
#include "console/ui/console_app.hpp"
#include "tests/network/hosting_fixture.hpp"

namespace both_programs {

class BothProgramsTest : public hosting::HostingTest {
protected:
    void TearDown() override {
        console_.reset();
        HostingTest::TearDown();
        mcc::globals::hostConnected = false;
    }

    std::unique_ptr<console::ConsoleApp> console_;
};

}  // namespace both_programs
