#pragma once

// The panel windows of the program over a main window, as this room's tests use them: a fake
// sound service, the loop's helper hosts pointing at the windows, the shared state and every
// panel at their defaults before each test and after it.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/support/fake_services.hpp"

namespace panel_window_testing {

// The application exists before the fixture's widgets.
struct WithApplication {
    WithApplication() { app_testing::ensureTestApplication(); }
};

class PanelWindowTest : public ::testing::Test, private WithApplication {
protected:
    void SetUp() override {
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        platform::installServices({&sound, nullptr, nullptr, nullptr});
        globals::clearTaskSlots();
        globals::ltu.reset();
        globals::resetSharedState();
        resetModels();
        zenora::resetAllPanels();
        globals::enableSndFx = true;
        owner.resize(1024, 768);
        panelsui::registerBuiltPanels(panels);
        globals::installHelperHosts({nullptr, &panels, nullptr, {}});
    }
    void TearDown() override {
        globals::installHelperHosts({});
        globals::clearTaskSlots();
        globals::ltu.reset();
        globals::status = "off";
        resetModels();
        zenora::resetAllPanels();
        platform::installServices({});
    }
    // The systems a fixture's panels read, set to their start with the shared state.
    virtual void resetModels() {}

    testing_support::FakeSound sound;
    QMainWindow owner;
    panelsui::QtPanelHost panels{&owner};
};

}  // namespace panel_window_testing
