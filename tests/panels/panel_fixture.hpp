#pragma once

// A panel's table tested with the sound recorded, the shared state, the environmental model and
// every panel at their start values.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/services/services.hpp"
#include "sim/panels/panel_controls.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/support/fake_services.hpp"

namespace panel_testing {

class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        globals::clearTaskSlots();
        globals::resetSharedState();
        ecsMethods::initVariables();
        zenora::resetAllPanels();
        globals::enableSndFx = true;
    }
    void TearDown() override {
        globals::clearTaskSlots();
        ecsMethods::initVariables();
        zenora::resetAllPanels();
        platform::installServices({});
    }

    // The index of the row named so; fails the test for a name the table lacks.
    static std::size_t rowOf(const zenora::panels::PanelTable& t, std::string_view name) {
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            if (t.rows[i].name == name) return i;
        }
        ADD_FAILURE() << name;
        return 0;
    }

    testing_support::FakeSound sound;
};

}  // namespace panel_testing
