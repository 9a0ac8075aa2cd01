#pragma once

// The mission setup's and the roster's windows offscreen, over a program folder of their own
// (the assembled data, its own copy of the xml folder) and recording fakes of the services.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/data_folder.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/wiring.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace setup_testing {

class SetupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        zenora::setProgramFolder(flow::makeProgramFolder(folder_ / "program"));
        std::filesystem::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        globals::status = "off";
        startupCode::initVariables();
        globals::enableMetric = false;
        globals::enableNetworking = false;
        globals::difficulty = "Average";
        roster::keepUnsavedChanges(false);
    }
    void TearDown() override {
        globals::installHelperHosts({});
        roster::keepUnsavedChanges(false);
    }

    // Writes the roster file of the program folder.
    static void writeRoster(const std::string& astronauts) {
        const std::string text =
            "<?xml version=\"1.0\" standalone=\"yes\"?>\r<roster>\r" + astronauts + "</roster>\r";
        std::FILE* f = std::fopen(roster::rosterFilePath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    static std::string astronaut(const std::string& name, const std::string& age, const std::string& height = "1.8",
                                 const std::string& weight = "75", int missions = 0, int rating = 100) {
        std::string escaped;
        for (char c : name) escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
        return "<astronaut name=\"" + escaped + "\" age=\"" + age + "\" sex=\"M\" height=\"" + height + "\" weight=\"" +
               weight + "\" flighthours=\"2000\" missions=\"" + std::to_string(missions) + "\" rating=\"" +
               std::to_string(rating) + "\" status=\"Flown\"/>\r";
    }

    // A press of the mouse on a widget, as the user's click begins.
    static void press(QWidget* w) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    static void focusOut(QWidget* w) {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &event);
    }
    // Runs `action` on the modal window that the next call opens, once it is up.
    static void whenModal(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            action(modal);
        });
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
};

}  // namespace setup_testing
