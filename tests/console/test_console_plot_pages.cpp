// The flight dynamics, retrofire controller and flight surgeon pages through the console's own
// application object, logged on to the real simulator host over loopback: telemetry reaches the
// plots and scopes (one repaint per message), the plot labels follow the mode and units of the
// log-on reply, the erase button restarts a plot, the scope knobs and time-base buttons change
// the trace, and the retrofire time is composed with the arrows, checked and sent to the
// simulation.
//
// With ZENORA_SCREENSHOT_DIR set, the three pages are also written there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "console/ui/console_app.hpp"
#include "console/ui/console_pictures.hpp"
#include "console/ui/plotter_widget.hpp"
#include "console/ui/retro_time_widgets.hpp"
#include "console/ui/scope_widgets.hpp"
#include "platform/base/data_folder.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/network/loopback_console.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace g = mcc::globals;
namespace tm = trajectoryMethods;
using loopback::waitUntil;

class PlotPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        for (bool* flag : g::consoleFlags()) *flag = false;
        g::hostConnected = false;
        app_ = std::make_unique<console::ConsoleApp>(60000, 60000);
        app_->open();
        g::consoleFDOEnabled = g::consoleRetroEnabled = g::consoleSurgeonEnabled = true;
        // Imperial units: the log-on reply's set-up must follow them.
        g::enableMetric = false;

        MCCModule::installHost(&host_.host());
        globals::enableNetworking = true;
        globals::SimulatorMode = "Orbital";
        globals::status = "on";
        globals::telemetryStatus = "go";
        globals::beaconsOn = true;
        globals::hostPort = loopback::freePort();
        std::string why;
        ASSERT_TRUE(MCCModule::startHosting(why)) << why;
        g::hostAddress = "127.0.0.1";
        g::hostPort = globals::hostPort;
        g::clientName = "FIDO";
        app_->choose("ConnectLogon");
        ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
        ASSERT_TRUE(waitUntil([this] { return host_.host().loggedOnCount() == 1; }));
    }
    void TearDown() override {
        MCCModule::stopHosting();
        MCCModule::installHost(nullptr);
        globals::cancelPendingWaits();
        globals::status = "off";
        globals::enableNetworking = false;
        globals::beaconsOn = false;
        app_.reset();
        g::hostConnected = false;
    }

    // One telemetry message at mission time `t`, decoded by the console.
    void telemetryAt(std::int32_t t) {
        globals::currTime = t;
        MCCModule::telemetryUpdate();
        ASSERT_TRUE(waitUntil([t] { return g::currTime == t; })) << t;
    }
    template <typename W>
    W* item(const char* name, int index = -1) {
        return dynamic_cast<W*>(app_->window().item(name, index));
    }
    QString label(const char* name, int index = -1) {
        auto* l = item<QLabel>(name, index);
        return l == nullptr ? QStringLiteral("<none>") : l->text();
    }
    void screenshot(const char* name) {
        const char* dir = std::getenv("ZENORA_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        QApplication::processEvents();
        app_->window().grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + ".png");
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    network::TcpConsoleHost host_{true};
    std::unique_ptr<console::ConsoleApp> app_;
};

TEST_F(PlotPagesTest, FlightDynamicsPlotsFollowTheTelemetry) {
    app_->choose("ConsoleFlightDynamicsOfficer");
    app_->window().show();
    auto* plot1 = item<console::PlotterWidget>("plotter1");
    auto* plot4 = item<console::PlotterWidget>("plotter4");
    ASSERT_NE(plot1, nullptr);
    ASSERT_NE(plot4, nullptr);
    EXPECT_EQ(item<console::PlotEraseButton>("plotterEraseButton2"), nullptr) << "the range plot has no erase";
    EXPECT_EQ(console::consolePicture("plotterBgPict").size(), QSize(180, 180));

    // The log-on reply set the plots up for the orbital mode in imperial units.
    EXPECT_EQ(label("plotter1YLabel"), QStringLiteral("Velocity\nfeet/sec"));
    EXPECT_EQ(label("plotteryMaxLabel", 0), QStringLiteral("30,000"));
    EXPECT_EQ(label("plotterxMaxLabel", 0), QStringLiteral("00:10:00"));
    EXPECT_EQ(label("plotteryMaxLabel", 1), QStringLiteral("170"));
    EXPECT_EQ(label("plotterxMinLabel", 3), QStringLiteral("-80"));
    EXPECT_EQ(label("plotter4XLabel"), QStringLiteral("Longitude"));

    // A climbing flight: every fourth message keeps a point, and each point kept repaints the plots
    // once (the messages between change nothing drawn).
    const long before = plot1->repaints();
    for (int i = 1; i <= 40; ++i) {
        tm::velocity = 200.0 * i;
        tm::altitude = 4000.0 * i;
        tm::rangeval = 20000.0 * i;
        tm::latitude = 28.5 + 0.5 * i;
        tm::longitude = -80.5 + 1.0 * i;
        telemetryAt(10 * i);
    }
    EXPECT_EQ(plot1->plotter().dataCount(), 10);
    // The last kept point is one of the last four offered (the host's own first message set
    // the thinning phase), on the flight's velocity line.
    const mcc::PlotPoint last = plot1->plotter().points().back();
    EXPECT_GE(last.x, 370);
    EXPECT_DOUBLE_EQ(last.y, 20.0 * last.x);
    EXPECT_EQ(plot1->plotter().segments().size(), 9u);
    EXPECT_EQ(plot1->repaints() - before, 10) << "one repaint per point kept";
    EXPECT_EQ(plot4->plotter().dataCount(), 10);
    screenshot("flight-dynamics");

    // The erase button beside the ground-track plot starts it at the capsule's longitude.
    QTest::mouseClick(item<console::PlotEraseButton>("plotterEraseButton4"), Qt::LeftButton);
    EXPECT_EQ(plot4->plotter().dataCount(), 0);
    EXPECT_EQ(label("plotterxMinLabel", 3), QStringLiteral("-41"));
    EXPECT_EQ(label("plotterxMaxLabel", 3), QStringLiteral("-1"));
    QTest::mouseClick(item<console::PlotEraseButton>("plotterEraseButton1"), Qt::LeftButton);
    EXPECT_EQ(label("plotterxMinLabel", 0), QStringLiteral("00:06:40"));
    EXPECT_EQ(label("plotterxMaxLabel", 0), QStringLiteral("00:12:40"));

    // Without tracking data the plots keep collecting but are not redrawn.
    globals::beaconsOn = false;
    const long quiet = plot1->repaints();
    telemetryAt(410);
    EXPECT_EQ(plot1->repaints(), quiet);

    // Another page: points are still collected, nothing on page 6 repaints.
    app_->choose("ConsoleWorldMap");
    globals::beaconsOn = true;
    for (int i = 0; i < 8; ++i) telemetryAt(420 + i);
    EXPECT_EQ(plot1->repaints(), quiet);
    EXPECT_EQ(plot1->plotter().dataCount(), 2);
}

TEST_F(PlotPagesTest, FlightSurgeonKnobsAndTimeBaseShowWithTheNextMessage) {
    app_->choose("ConsoleFlightSurgeon");
    app_->window().show();
    auto* heart = item<console::ScopeWidget>("heartBeatScope");
    auto* breath = item<console::ScopeWidget>("breathRateScope");
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(breath, nullptr);
    mcc::Instruments& in = mcc::instruments();
    EXPECT_EQ(in.surgeon.scopes[0].type, "heartRate");

    globals::astroPulse = 72;
    globals::astroBreathRate = 12;
    telemetryAt(200);
    EXPECT_DOUBLE_EQ(in.heartFreq, 72);
    const long shown = heart->repaints();
    const long breathShown = breath->repaints();

    // A left click on the heart gain knob: one step down, the gain 3 lower; the scope shows it
    // with the next message, not before.
    auto* gain = item<console::ScopeKnobWidget>("GainCntl");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->picture().size(), QSize(30, 30)) << "the knob pictures are in the data folder";
    const QImage odd = gain->picture();
    QTest::mouseClick(gain, Qt::LeftButton, Qt::NoModifier, QPoint(5, 15));
    EXPECT_EQ(gain->position(), 6);
    EXPECT_NE(gain->picture(), odd) << "each accepted step shows the other picture";
    EXPECT_EQ(in.surgeon.scopes[0].amplitude, 27);
    QTest::mouseClick(gain, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    EXPECT_EQ(gain->position(), 7) << "x = 15 is the right half";
    EXPECT_EQ(in.surgeon.scopes[0].amplitude, 30);
    EXPECT_EQ(heart->repaints(), shown);

    // "2.0" of the heart column: the time base 13, the column's other buttons released.
    auto* slow = item<QPushButton>("rate2SecBtn");
    auto* fast = item<QPushButton>("rate125SecBtn");
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(fast->isChecked());
    QTest::mouseClick(slow, Qt::LeftButton);
    EXPECT_TRUE(slow->isChecked());
    EXPECT_FALSE(fast->isChecked());
    EXPECT_TRUE(item<QPushButton>("rate125secBtn2")->isChecked()) << "the breath column is its own";
    EXPECT_EQ(in.surgeon.scopes[0].secondScale, 13.0);
    QTest::mouseClick(slow, Qt::LeftButton);
    EXPECT_TRUE(slow->isChecked()) << "pressed again it stays pressed";

    telemetryAt(201);
    EXPECT_EQ(heart->repaints(), shown + 1);
    EXPECT_EQ(breath->repaints(), breathShown) << "its rate and settings as they were: nothing to paint again";
    screenshot("flight-surgeon");

    // Reset Consoles: buttons and knobs to their start, the scopes keep their time base.
    app_->choose("ConnectReset");
    EXPECT_TRUE(fast->isChecked());
    EXPECT_FALSE(slow->isChecked());
    EXPECT_EQ(in.surgeon.scopes[0].secondScale, 13.0);
    EXPECT_EQ(gain->position(), 7);
}

TEST_F(PlotPagesTest, RetrofireTimeComposedCheckedAndSent) {
    app_->choose("ConsoleRetrofireController");
    app_->window().show();
    auto* hours = item<console::RetroTimeArrows>("hoursCtl");
    auto* minutes = item<console::RetroTimeArrows>("minutesCtl");
    auto* display = item<console::ClockWidget>("newRetroTimeCtl");
    auto* send = item<console::RetroTimeSendButton>("retroTimerResetCtl");
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(minutes, nullptr);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(send, nullptr);
    g::newRetroTime = 0;
    telemetryAt(1000);

    // One hour up, then one minute down: 00:59:00 on the display.
    QTest::mouseClick(minutes, Qt::LeftButton, Qt::NoModifier, QPoint(6, 18));
    EXPECT_EQ(g::newRetroTime, 0) << "no whole minute to take away";
    QTest::mouseClick(hours, Qt::LeftButton, Qt::NoModifier, QPoint(6, 4));
    QTest::mouseClick(minutes, Qt::LeftButton, Qt::NoModifier, QPoint(6, 18));
    EXPECT_EQ(g::newRetroTime, 3540);
    EXPECT_EQ(display->text(), QStringLiteral("00:59:00"));
    screenshot("retrofire-controller");

    // Later than the mission time: the simulation takes it.
    globals::currRetroTime = 9999;
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return globals::currRetroTime == 3540; }));
    EXPECT_TRUE(services_.dialogs.messages.empty());

    // Not later than the mission time: the simulator dialog's caution, nothing sent.
    telemetryAt(3540);
    QTest::mouseClick(hours, Qt::LeftButton, Qt::NoModifier, QPoint(6, 18));  // nothing to take
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "The new retrograde time you have chosen, 00:59:00, is earlier than the current Mission Elapsed Time, "
              "00:59:00. Please change to a time later than 00:59:00.");
    globals::currRetroTime = 5000;
    telemetryAt(3541);
    EXPECT_EQ(globals::currRetroTime, 5000) << "nothing reached the host";
    EXPECT_EQ(g::newRetroTime, 3540) << "the composed time stays";

    // Not logged on, both times 0 as after start-up: SEND sends nothing and says nothing.
    app_->link().resetConnection();
    g::currTime = 0;
    g::newRetroTime = 0;
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_EQ(services_.dialogs.messages.size(), 1u) << "no caution while logged off";
}

}  // namespace
