// The console client through its own application object, offscreen: start-up with a fresh
// preferences file, the menus, the preferences and about windows, and the link to the real
// simulator host library over loopback (127.0.0.1): log-on, telemetry decoded into the window,
// log-off reaching the host, the lost-telemetry watchdog (shortened) and the reconnect after a
// lost link.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "console/core/console_list.hpp"
#include "console/core/console_state.hpp"
#include "console/core/menu.hpp"
#include "console/core/gauge_geometry.hpp"
#include "console/core/pages.hpp"
#include "console/core/preferences_file.hpp"
#include "console/core/radio.hpp"
#include "console/ui/console_app.hpp"
#include "console/ui/instrument_widgets.hpp"
#include "console/ui/radio_window.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/user_entries.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/app/paint_counter.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/network/loopback_console.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace g = mcc::globals;
using loopback::waitUntil;

void application() { app_testing::ensureTestApplication(); }

// A flood of megabytes takes its time on a machine with every core busy: the wait for its end.
constexpr int kFloodLimitMs = 600000;

// A host of the test's own on 127.0.0.1: it answers each log-on with "logonOkay,Orbital", sends
// what the test hands it, and closes or resets the connection when told.
class FakeHost {
public:
    FakeHost() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* next = server.nextPendingConnection()) {
                socket = next;
                QObject::connect(next, &QTcpSocket::readyRead, [this, next] {
                    const QByteArray bytes = next->readAll();
                    buffer.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
                    while (auto line = buffer.next()) {
                        acks += zenora::wire::keywordIs(*line, zenora::wire::keyword::ack) ? 1 : 0;
                        if (!zenora::wire::keywordIs(*line, zenora::wire::keyword::logon)) continue;
                        ++logons;
                        send(zenora::wire::logonOkayMessage("Orbital"));
                    }
                });
            }
        });
    }
    int port() const { return server.serverPort(); }
    void send(std::string_view message) { sendBytes(zenora::wire::frame(message)); }
    void sendBytes(const std::string& bytes) {
        socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket->flush();
    }
    static std::string telemetry(std::int32_t missionTime, double longitude = -80.5) {
        zenora::wire::Telemetry t;
        t.mode = "Orbital";
        t.missionTime = missionTime;
        t.retroTime = 16000;
        t.dcAmps = 21;
        t.velocity = 7800;
        t.altitude = 160000;
        t.downrange = 1200000;
        t.acceleration = 0;
        t.latitude = 28.5;
        t.longitude = longitude;
        return zenora::wire::telemetryMessage(t);
    }

    QTcpServer server;
    QPointer<QTcpSocket> socket;
    zenora::wire::LineBuffer buffer;
    int logons = 0;
    int acks = 0;
};

// What a clock of the console window shows each time it is drawn: what a user watching it
// during a flood sees.
class ClockWatch final : public QObject {
public:
    explicit ClockWatch(QWidget* item) : clock_(dynamic_cast<console::ClockWidget*>(item)) {
        if (clock_ != nullptr) clock_->installEventFilter(this);
    }
    bool watching() const { return clock_ != nullptr; }
    // The clock was drawn showing the flight's time during a flood of messages from `first` to
    // `last` seconds, in order, and last showed the newest: it ran, not only caught up at the end.
    void expectRan(std::int32_t first, std::int32_t last) const {
        std::vector<std::int32_t> during;
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(during),
                     [&](std::int32_t s) { return s >= first && s <= last; });
        ASSERT_FALSE(during.empty()) << "never drawn";
        EXPECT_TRUE(std::is_sorted(during.begin(), during.end())) << "the time shown never goes back";
        EXPECT_EQ(shown.back(), last) << "the newest shown";
        EXPECT_LT(during.front(), last) << "drawn during the flood, not only after it";
    }
    std::vector<std::int32_t> shown;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) shown.push_back(clock_->seconds());
        return false;
    }

private:
    console::ClockWidget* clock_;
};

class ConsoleAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        for (bool* flag : g::consoleFlags()) *flag = false;
        g::hostAddress.clear();
        g::hostPort = 0;
        g::clientName.clear();
        g::hostConnected = false;
        // The log-on time-out and the watchdog at a minute: on a machine with every core busy a
        // log-on over loopback may take seconds. A test of the watchdog shortens it.
        app_ = std::make_unique<console::ConsoleApp>(60000, 60000);
        app_->open();
    }
    void TearDown() override {
        app_.reset();
        g::hostConnected = false;
    }
    // The simulator's host on a free loopback port, an orbital flight running, and the
    // console's preferences pointing at it.
    static void hostAFlight(network::TcpConsoleHost& host) {
        MCCModule::installHost(&host.host());
        globals::enableNetworking = true;
        globals::SimulatorMode = "Orbital";
        globals::status = "on";
        globals::hostPort = loopback::freePort();
        std::string why;
        ASSERT_TRUE(MCCModule::startHosting(why)) << why;
        g::hostAddress = "127.0.0.1";
        g::hostPort = globals::hostPort;
    }
    // Connect > Log On to the test's own host, as FIDO.
    void logOnTo(const FakeHost& host) {
        g::hostAddress = "127.0.0.1";
        g::hostPort = host.port();
        g::clientName = "FIDO";
        app_->choose("ConnectLogon");
        ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    }
    bool enabled(const char* item) {
        app_->window().refreshMenus(app_->link().connecting());
        return app_->window().action(item)->isEnabled();
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    std::unique_ptr<console::ConsoleApp> app_;
};

TEST_F(ConsoleAppTest, FirstStartMenusPagesAndPreferences) {
    const auto file = folder_.path() / "Zenora! MCC Preferences";
    ASSERT_TRUE(std::filesystem::exists(file)) << "written from the defaults";
    EXPECT_EQ(services_.sound.volume(), 100);
    EXPECT_EQ(app_->window().titleText(), "WORLD MAP");
    EXPECT_TRUE(enabled("ConnectLogon"));
    EXPECT_FALSE(enabled("ConnectLogoff"));
    EXPECT_TRUE(enabled("ConsoleWorldMap"));
    EXPECT_FALSE(enabled("ConsoleFlightDirector"));

    // Preferences: the owner's name fills an empty name; Cancel puts every value back.
    app_->choose("EditPreferences");
    auto* prefs = app_->preferencesWindow();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(g::clientName, mcc::ownerName());
    auto boxes = prefs->findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes) {
        if (box->text() == "Flight Director") box->setChecked(true);
    }
    prefs->findChildren<QSlider*>().front()->setValue(30);
    EXPECT_EQ(services_.sound.volume(), 30) << "the slider is heard at once";
    EXPECT_TRUE(g::consoleFlightEnabled);
    for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
        if (b->text() == "Cancel") b->click();
    }
    EXPECT_FALSE(g::consoleFlightEnabled);
    EXPECT_EQ(g::sndVol, 100);
    EXPECT_EQ(services_.sound.volume(), 100);
    EXPECT_TRUE(g::clientName.empty());

    // Save keeps them: the Console menu offers the console, the arrow keys reach it.
    app_->choose("EditPreferences");
    prefs = app_->preferencesWindow();
    for (QCheckBox* box : prefs->findChildren<QCheckBox*>()) {
        if (box->text() == "Flight Director") box->setChecked(true);
    }
    for (QLineEdit* field : prefs->findChildren<QLineEdit*>()) {
        if (field->text() == "0") {
            field->setText(QStringLiteral("99999"));
            emit field->textEdited(field->text());
        }
    }
    EXPECT_EQ(g::hostPort, 0) << "no such port";
    for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
        if (b->text() == "Save") b->click();
    }
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text, zenora::kPortRangeMessage) << "told; the port in force is kept";
    services_.dialogs.messages.clear();
    EXPECT_TRUE(enabled("ConsoleFlightDirector"));
    g::consoleFlightEnabled = false;
    mcc::loadPreferenceFile(file);
    EXPECT_TRUE(g::consoleFlightEnabled) << "saved";
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&app_->window(), &right);
    EXPECT_EQ(app_->window().titleText(), "FLIGHT DIRECTOR");
    EXPECT_EQ(app_->window().shownPage(), 7);
    app_->window().arrow(+1);
    EXPECT_EQ(app_->window().titleText(), "WORLD MAP");
    EXPECT_EQ(app_->window().shownPage(), 0);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&app_->window(), &left);
    EXPECT_EQ(app_->window().shownPage(), 7) << "the left arrow wraps to the last console";

    // Console items and the about window.
    g::consolePROEnabled = true;
    app_->choose("ConsoleCapsuleProceduresOfficer");
    EXPECT_EQ(app_->window().titleText(), "CAPSULE PROCEDURES OFFICER");
    EXPECT_EQ(app_->window().shownPage(), 8);
    EXPECT_TRUE(app_->window().pageText().contains("LIFT OFF"));
    // Logged off, a command button stays up and says it was not sent.
    auto* abort = qobject_cast<QPushButton*>(app_->window().item("abortButton", 0));
    ASSERT_NE(abort, nullptr);
    abort->click();
    EXPECT_TRUE(app_->window().lastNotice().contains("not sent"));
    app_->choose("About");
    ASSERT_NE(app_->aboutWindow(), nullptr);
    app_->choose("About");
    EXPECT_EQ(QApplication::topLevelWidgets().count(app_->aboutWindow()), 1);
    g::consolePROEnabled = false;

    // Quit answered No keeps the window.
    services_.dialogs.answers = {false};
    app_->choose("FileQuit");
    EXPECT_EQ(services_.dialogs.questions.back(), "Do you really want to quit\nZenora! Vidized Control Center?");
    EXPECT_EQ(services_.dialogs.questionIcons.back(), platform::MessageKind::Stop);
    EXPECT_TRUE(services_.dialogs.messages.empty());
}

TEST_F(ConsoleAppTest, LogOnToTheRealHostDecodesTelemetryAndLogsOff) {
    network::TcpConsoleHost host(true);
    ASSERT_NO_FATAL_FAILURE(hostAFlight(host));
    g::clientName = "FIDO";
    g::consoleELCEnabled = true;
    app_->choose("ConnectLogon");
    ASSERT_NE(app_->connectingWindow(), nullptr);
    EXPECT_EQ(app_->connectingWindow()->text(),
              QStringLiteral("Connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: %1").arg(g::hostPort));
    EXPECT_FALSE(enabled("ConnectLogon"));
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    EXPECT_EQ(g::SimulatorMode, "Orbital");
    EXPECT_TRUE(enabled("ConnectLogoff"));
    ASSERT_TRUE(waitUntil([&] { return host.host().loggedOnCount() == 1 && host.host().clients()[0].Done; }));
    EXPECT_EQ(host.host().clients()[0].Name, "FIDO");

    app_->choose("ConsoleElectricalSystemsOfficer");
    globals::currTime = 75;
    globals::dcStatus = "nogo";
    MCCModule::telemetryUpdate();
    ASSERT_TRUE(waitUntil([] { return g::currTime == 75; }));
    EXPECT_TRUE(app_->window().pageText().contains(QRegularExpression("MAIN BATT FAILURE\\s+RED")));
    EXPECT_TRUE(app_->window().pageText().contains(QRegularExpression("dcAmpsGauge")));
    globals::dcStatus = "go";

    // The page's gauge follows the message.
    const mcc::PageItem& amps = *mcc::findItem("dcAmpsGauge");
    EXPECT_EQ(dynamic_cast<console::VGaugeWidget*>(app_->window().item("dcAmpsGauge"))->shownRow(),
              mcc::geometry::pointerRow(mcc::bind(mcc::instruments(), amps).gauge->value, 2.94, 0));

    // The page's hold button holds the simulation.
    auto* hold = qobject_cast<QPushButton*>(app_->window().item("holdButton", 3));
    ASSERT_NE(hold, nullptr);
    hold->click();
    EXPECT_TRUE(hold->isChecked());
    ASSERT_TRUE(waitUntil([] { return globals::status == "pause"; }));
    EXPECT_EQ(g::hold, 1);
    // A command from the console reaches the simulation.
    app_->link().sendCommand(zenora::wire::holdMessage);
    ASSERT_TRUE(waitUntil([] { return globals::status == "pause"; }));

    services_.dialogs.answers = {true};
    app_->choose("ConnectLogoff");
    EXPECT_EQ(services_.dialogs.questions.back().rfind("Log Off Zenora! Host?\n", 0), 0u);
    EXPECT_EQ(services_.dialogs.questionIcons.back(), platform::MessageKind::Stop);
    EXPECT_FALSE(g::hostConnected);
    ASSERT_TRUE(waitUntil([&] { return host.host().clients().empty(); })) << "the log-off reached the host";

    MCCModule::stopHosting();
    MCCModule::installHost(nullptr);
    globals::cancelPendingWaits();
    globals::status = "off";
    globals::enableNetworking = false;
    g::consoleELCEnabled = false;
}

TEST_F(ConsoleAppTest, TimeOutWithoutAHostAndReconnectAfterALostLink) {
    app_.reset();
    app_ = std::make_unique<console::ConsoleApp>(60000, 400);
    app_->open();
    g::hostAddress = "127.0.0.1";
    g::clientName = "FIDO";
    g::hostPort = loopback::freePort();  // nobody listens there
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([&] { return !app_->link().connecting(); }));
    ASSERT_FALSE(services_.dialogs.messages.empty());
    EXPECT_EQ(services_.dialogs.messages.back().text,
              "Problem connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: " + std::to_string(g::hostPort));
    EXPECT_TRUE(enabled("ConnectLogon"));

    // Logged on, then the host goes silent: the watchdog logs on again by itself.
    g::clientName = "CAPCOM";  // the host serves no console without a name
    network::TcpConsoleHost host(true);
    MCCModule::installHost(&host.host());
    globals::hostPort = g::hostPort;
    std::string why;
    ASSERT_TRUE(MCCModule::startHosting(why)) << why;
    globals::enableNetworking = true;
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    ASSERT_TRUE(waitUntil([&] { return host.host().loggedOnCount() == 1 && host.host().clients()[0].Done; }));
    const MCCModule::ClientId first = host.host().clients()[0].id;
    // The telemetry arms the watchdog (0.4 s here), which may run out before a busy machine lets
    // the test look: the test waits for what follows, a reset and a new log-on on a new
    // connection, which the host answers; the old connection's place is free at once.
    MCCModule::telemetryUpdate();
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto& clients = host.host().clients();
            return clients.size() == 1 && clients[0].id != first && clients[0].loggedOn;
        }));
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    EXPECT_TRUE(app_->window().linkLostShown()) << "nothing current since the silence";
    MCCModule::stopHosting();
    MCCModule::installHost(nullptr);
    globals::enableNetworking = false;
}

// A console logged on to a host that drops the connection in the middle of a telemetry message,
// by closing it or by resetting it: the window shows the lost link at once (the watchdog, set to
// a minute here, has no part in it), the stop-icon question or the automatic log-on follows, and
// the next telemetry makes the displays live again.
TEST_F(ConsoleAppTest, AHostThatDropsTheLinkIsShownAtOnce) {
    app_.reset();
    app_ = std::make_unique<console::ConsoleApp>(60000, 60000);
    app_->open();
    app_->window().show();
    FakeHost host;
    g::hostAddress = "127.0.0.1";
    g::hostPort = host.port();
    g::clientName = "EECOM";
    g::consoleELCEnabled = true;
    const std::string message = FakeHost::telemetry(600);

    // The host ends the connection, or sends a line longer than any message, which the console
    // will not take: it drops the link, and then it is lost the same way.
    enum class End { closed, reset, overlong };
    for (const End end : {End::closed, End::reset, End::overlong}) {
        SCOPED_TRACE(static_cast<int>(end));
        g::enableAutoReConnect = false;
        app_->choose("ConnectLogon");
        ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
        app_->choose("ConsoleElectricalSystemsOfficer");
        host.send(message);
        ASSERT_TRUE(waitUntil([] { return g::currTime == 600; }));
        EXPECT_FALSE(app_->window().linkLostShown());
        EXPECT_TRUE(app_->window().pageText().contains(QRegularExpression("dcAmpsGauge\\s+21.00")));

        // Half a message, then the connection goes.
        host.sendBytes(message.substr(0, message.size() / 2));
        if (end == End::overlong) host.sendBytes(std::string(zenora::wire::kMaxLineBytes + 1, '9'));
        if (end == End::reset) host.socket->abort();
        if (end == End::closed) host.socket->disconnectFromHost();
        ASSERT_TRUE(waitUntil([&] { return app_->window().linkLostShown(); }));
        EXPECT_FALSE(g::hostConnected);
        EXPECT_TRUE(app_->window().isVisible());
        ASSERT_FALSE(services_.dialogs.questions.empty());
        EXPECT_EQ(services_.dialogs.questions.back(),
                  "Lost Connection to Zenora! Host\nHost Address: 127.0.0.1\nPort: " + std::to_string(host.port()) +
                      "\nRe-connect?");
        EXPECT_EQ(services_.dialogs.questionIcons.back(), platform::MessageKind::Stop);
        EXPECT_TRUE(enabled("ConnectLogon")) << "answered No: logged off";
        EXPECT_EQ(g::currTime, 600) << "the cut message was not taken";
    }

    // With automatic re-connection the console logs on again by itself; the link shows as lost
    // until telemetry comes.
    g::enableAutoReConnect = true;
    const std::size_t questions = services_.dialogs.questions.size();
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    const int logons = host.logons;
    host.socket->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return host.logons == logons + 1 && g::hostConnected; }));
    EXPECT_EQ(services_.dialogs.questions.size(), questions) << "nothing asked";
    EXPECT_TRUE(app_->window().linkLostShown());
    host.send(FakeHost::telemetry(660));
    ASSERT_TRUE(waitUntil([] { return g::currTime == 660; }));
    EXPECT_FALSE(app_->window().linkLostShown());
    g::consoleELCEnabled = false;
}

// A preferences file with one bad value, found by the start-up: by the time its message is
// shown the file already holds the good values (the console's name, the port) with the bad one
// at its default, and the file as it was is kept beside. A console that ends while the message
// waits (killed, the user logged out) starts next time quietly, with the user's values.
TEST_F(ConsoleAppTest, ABadPreferenceIsRewrittenBeforeItsMessageWaits) {
    const auto file = folder_.path() / "Zenora! MCC Preferences";
    g::clientName = "Retro Desk";
    g::hostPort = 6123;
    g::sndVol = 77;
    std::string text = mcc::preferencesDocument();
    text.replace(text.find("sndVol=\"77\""), 11, "sndVol=\"abc\"");
    zenora::writeFileAtomic(file, text);
    app_.reset();
    g::clientName.clear();
    g::hostPort = 0;
    services_.dialogs.messages.clear();
    // What is on disk while the message is open.
    std::optional<std::string> onDisk;
    std::optional<std::string> keptBeside;
    services_.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message& message) {
        if (message.text.find(file.string()) == std::string::npos) return;
        if (std::filesystem::exists(file)) onDisk = zenora::readWholeFile(file);
        if (std::filesystem::exists(file.string() + ".damaged")) keptBeside = zenora::readWholeFile(file.string() + ".damaged");
    };
    app_ = std::make_unique<console::ConsoleApp>(60000, 60000);
    app_->open();
    services_.dialogs.whileShown = nullptr;
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text.substr(0, services_.dialogs.messages[0].text.find('\n')),
              "Some values in the file " + file.string() + " cannot be read.");
    ASSERT_TRUE(onDisk) << "no preferences file while the message waits";
    EXPECT_EQ(keptBeside, text);
    g::clientName.clear();
    g::hostPort = 0;
    ASSERT_EQ(mcc::readPreferences(*onDisk), mcc::PreferencesRead::Complete);
    EXPECT_EQ(g::clientName, "Retro Desk");
    EXPECT_EQ(g::hostPort, 6123);
    EXPECT_EQ(g::sndVol, 100) << "the bad value at its default";

    // The console ended while the message was open: the file is as the message found it.
    app_.reset();
    zenora::writeFileAtomic(file, *onDisk);
    g::clientName.clear();
    g::hostPort = 0;
    services_.dialogs.messages.clear();
    app_ = std::make_unique<console::ConsoleApp>(60000, 60000);
    app_->open();
    EXPECT_TRUE(services_.dialogs.messages.empty()) << services_.dialogs.messages[0].text;
    EXPECT_EQ(g::clientName, "Retro Desk");
    EXPECT_EQ(g::hostPort, 6123);
    EXPECT_EQ(zenora::readWholeFile(file), *onDisk);
}

// Edit > Preferences refuses, with a message, a name the host would refuse, and keeps the window
// open on it; Connect > Log On with such a name (from a file edited by hand) tells the same and
// does not connect. A name the host takes is saved.
// A port field left with a text that is no port (out of range, letters for digits) is told as
// the simulator's Preferences tells it; the port in force stays and the field shows it again.
TEST_F(ConsoleAppTest, PreferencesRefuseATextThatIsNoPort) {
    g::hostPort = 5000;
    const struct {
        const char* typed;
        std::int32_t port;  // in force afterwards
        bool told;
    } rows[] = {{"70000", 5000, true}, {"6OOO", 5000, true}, {"0", 5000, true}, {"-80", 5000, true},
                {"6000 ", 5000, true}, {"6000", 6000, false}, {"65535", 65535, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        g::hostPort = 5000;
        services_.dialogs.messages.clear();
        app_->choose("EditPreferences");
        QWidget* prefs = app_->preferencesWindow();
        ASSERT_NE(prefs, nullptr);
        auto* port = prefs->findChild<QLineEdit*>(QStringLiteral("hostPort"));
        ASSERT_NE(port, nullptr);
        // Typed a character at a time, as a user does: "70000" passes through the port 7000.
        port->clear();
        const QString typed = QString::fromLatin1(row.typed);
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            port->setText(typed.left(n));
            emit port->textEdited(port->text());
        }
        emit port->editingFinished();
        EXPECT_EQ(g::hostPort, row.port);
        EXPECT_EQ(port->text(), row.told ? QStringLiteral("5000") : QString::fromLatin1(row.typed));
        ASSERT_EQ(services_.dialogs.messages.size(), row.told ? 1u : 0u);
        if (row.told) {
            EXPECT_EQ(services_.dialogs.messages[0].text, zenora::kPortRangeMessage);
        }
        for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
            if (b->text() == "Save") b->click();
        }
        EXPECT_EQ(services_.dialogs.messages.size(), row.told ? 1u : 0u) << "Save tells nothing more";
        EXPECT_EQ(g::hostPort, row.port);
    }
}

TEST_F(ConsoleAppTest, PreferencesAndLogOnRefuseANameTheHostWouldRefuse) {
    const auto file = folder_.path() / "Zenora! MCC Preferences";
    FakeHost host;
    g::hostAddress = "127.0.0.1";
    g::hostPort = host.port();
    const struct {
        const char* name;
        const char* told;
    } names[] = {
        {"\u202E" "MOCPAC", "formatting character"},
        {"CAP\u200B" "COM", "formatting character"},
        {"\u0301", "no visible character"},
        {"Smith, J.", "comma"},
        {"An Extremely Long Flight Controller Name", "more than 32 characters"},
        {"\uFFFD", "no character that can be read"},
        {" \uE000\u0378 ", "no character that can be read"},
        {"Ana\u200D ", "zero-width joiner that joins nothing"},
        {"Ana \u200C" "Bo", "zero-width non-joiner"},
    };
    for (const auto& row : names) {
        SCOPED_TRACE(row.name);
        app_->choose("EditPreferences");
        QPointer<QWidget> prefs = app_->preferencesWindow();
        ASSERT_NE(prefs, nullptr);
        for (QLineEdit* field : prefs->findChildren<QLineEdit*>()) {
            if (QString::fromStdString(g::clientName) != field->text()) continue;
            field->setText(QString::fromUtf8(row.name));
            emit field->textEdited(field->text());
        }
        ASSERT_EQ(g::clientName, row.name);
        const std::size_t told = services_.dialogs.messages.size();
        const std::string saved = zenora::readWholeFile(file);
        for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
            if (b->text() == "Save") b->click();
        }
        ASSERT_EQ(services_.dialogs.messages.size(), told + 1);
        EXPECT_NE(services_.dialogs.messages.back().text.find(row.told), std::string::npos)
            << services_.dialogs.messages.back().text;
        EXPECT_TRUE(prefs != nullptr && prefs->isVisible()) << "still open on the name";
        EXPECT_EQ(zenora::readWholeFile(file), saved) << "nothing saved";

        // Cancel; the name as a file edited by hand would give it: Log On tells, and waits for none.
        for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
            if (b->text() == "Cancel") b->click();
        }
        g::clientName = row.name;
        app_->choose("ConnectLogon");
        ASSERT_EQ(services_.dialogs.messages.size(), told + 2);
        EXPECT_EQ(services_.dialogs.messages.back().text, services_.dialogs.messages[told].text);
        EXPECT_FALSE(app_->link().connecting());
        QCoreApplication::processEvents();
        EXPECT_EQ(host.logons, 0);
    }
    app_->choose("EditPreferences");
    QWidget* prefs = app_->preferencesWindow();
    for (QLineEdit* field : prefs->findChildren<QLineEdit*>()) {
        if (QString::fromStdString(g::clientName) != field->text()) continue;
        field->setText(QStringLiteral("Smith J. \u00C9lodie"));
        emit field->textEdited(field->text());
    }
    for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
        if (b->text() == "Save") b->click();
    }
    g::clientName.clear();
    mcc::loadPreferenceFile(file);
    EXPECT_EQ(g::clientName, "Smith J. \u00C9lodie") << "saved";
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
}

// The names people have, typed in Preferences with blanks around them: saved, shown and sent
// to the host without the blanks, and listed by the host as they read. A name with blanks kept
// from a file edited by hand logs on without them too.
TEST_F(ConsoleAppTest, PreferencesAndLogOnSendTheNameWithoutTheBlanksAroundIt) {
    network::TcpConsoleHost host(true);
    ASSERT_NO_FATAL_FAILURE(hostAFlight(host));
    const auto file = folder_.path() / "Zenora! MCC Preferences";

    const struct {
        const char* typed;
        const char* kept;
        bool inPreferences;  // else as a file edited by hand gives it
    } names[] = {
        {" \U0001F469\u200D\U0001F680 Ana ", "\U0001F469\u200D\U0001F680 Ana", true},
        {"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627\u3000", "\u0639\u0644\u06CC\u200C\u0631\u0636\u0627", true},
        {"Nguye\u0302\u0303n Thi\u0323 Ngo\u0323c Phu\u031Bo\u031Bng Ha\u0306\u0300ng",
         "Nguye\u0302\u0303n Thi\u0323 Ngo\u0323c Phu\u031Bo\u031Bng Ha\u0306\u0300ng", true},
        {"  Bob ", "Bob", false},
        // England's flag: the black flag, the tags of "gbeng" and the cancel tag.
        {" \U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F Ana",
         "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F Ana", true},
    };
    for (const auto& row : names) {
        SCOPED_TRACE(row.typed);
        const std::size_t told = services_.dialogs.messages.size();
        if (row.inPreferences) {
            app_->choose("EditPreferences");
            QPointer<QWidget> prefs = app_->preferencesWindow();
            ASSERT_NE(prefs, nullptr);
            QLineEdit* nameField = nullptr;
            for (QLineEdit* field : prefs->findChildren<QLineEdit*>()) {
                if (QString::fromStdString(g::clientName) == field->text()) nameField = field;
            }
            ASSERT_NE(nameField, nullptr);
            nameField->setText(QString::fromUtf8(row.typed));
            emit nameField->textEdited(nameField->text());
            for (QPushButton* b : prefs->findChildren<QPushButton*>()) {
                if (b->text() == "Save") b->click();
            }
            EXPECT_EQ(services_.dialogs.messages.size(), told) << services_.dialogs.messages.back().text;
            ASSERT_TRUE(waitUntil([&] { return prefs == nullptr || !prefs->isVisible(); })) << "saved and closed";
            g::clientName.clear();
            mcc::loadPreferenceFile(file);
            EXPECT_EQ(g::clientName, row.kept) << "saved without the blanks";
        } else {
            g::clientName = row.typed;
        }
        app_->choose("ConnectLogon");
        ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
        ASSERT_TRUE(waitUntil([&] { return host.host().loggedOnCount() == 1; }));
        EXPECT_EQ(host.host().clients()[0].Name, row.kept);
        EXPECT_EQ(g::clientName, row.kept);
        EXPECT_EQ(services_.dialogs.messages.size(), told);
        services_.dialogs.answers = {true};
        app_->choose("ConnectLogoff");
        ASSERT_TRUE(waitUntil([&] { return host.host().clients().empty(); }));
    }
    MCCModule::stopHosting();
    MCCModule::installHost(nullptr);
    globals::cancelPendingWaits();
    globals::status = "off";
    globals::enableNetworking = false;
}

// A refused connection is told at once, without waiting for the log-on time-out (a minute here).
TEST_F(ConsoleAppTest, ARefusedConnectionIsToldAtOnce) {
    app_.reset();
    app_ = std::make_unique<console::ConsoleApp>(60000, 60000);
    app_->open();
    g::hostAddress = "127.0.0.1";
    g::hostPort = loopback::freePort();  // nobody listens there
    g::clientName = "GUIDO";
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([&] { return !app_->link().connecting(); }));
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "Problem connecting to Zenora! Host\nHost Address: 127.0.0.1\nPort: " + std::to_string(g::hostPort));
    EXPECT_TRUE(app_->connectingWindow() == nullptr || !app_->connectingWindow()->isVisible())
        << "the connecting window closed";
    EXPECT_TRUE(enabled("ConnectLogon"));
}

// A host that sends telemetry as fast as the network carries it: the console shows the newest
// message of what it reads at a time and lets the rest go (one acknowledgement for each shown),
// so it keeps up, its clocks run on screen and its window answers; the map's track still takes
// the first message of every minute.
TEST_F(ConsoleAppTest, ATelemetryFloodShowsTheNewestAndLetsTheRestGo) {
    app_->window().show();
    ClockWatch clock(app_->window().item("metDisp"));
    ASSERT_TRUE(clock.watching());
    FakeHost host;
    ASSERT_NO_FATAL_FAILURE(logOnTo(host));
    mcc::startTrack(mcc::instruments());
    const std::uint64_t decodedBefore = mcc::instruments().revision;
    constexpr int kMessages = 20000;
    constexpr int kFirst = 100000;  // minute 1666, second 40
    std::string flood;
    std::vector<mcc::Point> minutes;  // each minute's first message, its longitude the minute's
    for (int i = 0; i < kMessages; ++i) {
        const int second = kFirst + i;
        const double longitude = second / 60 % 360 - 180;
        if (i == 0 || second % 60 == 0) minutes.push_back({longitude, 28.5});
        flood += zenora::wire::frame(FakeHost::telemetry(second, longitude));
    }
    clock.shown.clear();
    host.sendBytes(flood);
    ASSERT_TRUE(waitUntil([] { return g::currTime == kFirst + kMessages - 1; }, kFloodLimitMs)) << g::currTime;
    ASSERT_TRUE(waitUntil([&] { return !clock.shown.empty() && clock.shown.back() == kFirst + kMessages - 1; }));
    clock.expectRan(kFirst, kFirst + kMessages - 1);
    // How many are let go depends on how the network splits the flood into reads (a busy
    // machine reads more often, each read holding less); each one shown is answered.
    const auto decoded = static_cast<int>(mcc::instruments().revision - decodedBefore);
    ASSERT_TRUE(waitUntil([&] { return host.acks >= decoded; }));
    EXPECT_EQ(host.acks, decoded) << "one acknowledgement for each message shown";
    EXPECT_EQ(mcc::instruments().groundTrack, minutes) << "a point for every minute, none lost";
    // The world map draws them all.
    app_->choose("ConsoleWorldMap");
    auto* map = dynamic_cast<console::WorldMapWidget*>(app_->window().item("MCCMap"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->track().size(), minutes.size());
    // The window goes on answering the user.
    g::consoleFDOEnabled = true;
    app_->choose("ConsoleFlightDynamicsOfficer");
    EXPECT_EQ(app_->window().shownPage(), 6);
    g::consoleFDOEnabled = false;
}

// A host that floods mission starts, telemetry among them: each start a user could tell from
// the next is set up, a run of starts once, from the data read at the log-on (the files may
// even have gone since: nothing is read or told again), and the clocks run on screen through
// the flood, every telemetry message between the starts shown and answered.
TEST_F(ConsoleAppTest, AFloodOfMissionStartsLeavesTheClocksRunning) {
    testing_support::TempFolder program;
    const auto data = testing_support::copyDataFolder(program, ZENORA_TEST_DATA_DIR, {"xml", "text"});
    zenora::setProgramFolder(program.path());
    app_->window().show();
    ClockWatch clock(app_->window().item("metDisp"));
    ASSERT_TRUE(clock.watching());
    FakeHost host;
    ASSERT_NO_FATAL_FAILURE(logOnTo(host));
    const std::vector<std::string> stations = g::stationID;
    ASSERT_GT(stations.size(), 1u);
    std::filesystem::remove_all(data / "xml");
    std::filesystem::remove_all(data / "text");
    const std::size_t told = services_.dialogs.messages.size();

    constexpr int kTelemetry = 100;
    constexpr int kStartsBetween = 1000;
    constexpr int kFirst = 1000;
    std::string flood;
    for (int i = 0; i < kTelemetry; ++i) {
        flood += zenora::wire::frame(FakeHost::telemetry(kFirst + i));
        for (int k = 0; k < kStartsBetween; ++k) flood += zenora::wire::frame(zenora::wire::startSimMessage("Orbital"));
    }
    clock.shown.clear();
    host.sendBytes(flood);
    constexpr int kLast = kFirst + kTelemetry - 1;
    ASSERT_TRUE(waitUntil([] { return g::currTime == kLast; }, kFloodLimitMs)) << g::currTime;
    ASSERT_TRUE(waitUntil([&] { return !clock.shown.empty() && clock.shown.back() == kLast; }));
    clock.expectRan(kFirst, kLast);
    ASSERT_TRUE(waitUntil([&] { return host.acks >= kTelemetry; }));
    EXPECT_EQ(host.acks, kTelemetry) << "every message between the starts shown and answered";
    EXPECT_EQ(g::stationID, stations);
    EXPECT_EQ(services_.dialogs.messages.size(), told) << "no file missed: none read again";
    EXPECT_TRUE(mcc::instruments().groundTrack.empty()) << "the last start began a new flight";
    // The window goes on answering the user.
    app_->choose("ConsoleWorldMap");
    EXPECT_EQ(app_->window().shownPage(), 0);
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

// With re-connecting off, a log-on made is told in a note. While the note waits for the user's
// OK, the host's messages are handled: its telemetry is shown and answered.
TEST_F(ConsoleAppTest, TheSuccessfulConnectionNoteHoldsNoTelemetry) {
    FakeHost host;
    g::enableAutoReConnect = false;
    bool noteShown = false;
    bool heardWhileOpen = false;
    services_.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message& message) {
        if (!message.text.starts_with("Successful connection to Zenora! Host")) return;
        noteShown = true;
        host.send(FakeHost::telemetry(4242));
        heardWhileOpen = waitUntil([&] { return g::currTime == 4242 && host.acks == 1; }, 30000);
    };
    ASSERT_NO_FATAL_FAILURE(logOnTo(host));
    ASSERT_TRUE(waitUntil([&] { return noteShown; }));
    EXPECT_TRUE(heardWhileOpen) << "shown at " << g::currTime << " with " << host.acks << " answers";
    services_.dialogs.whileShown = nullptr;
}

// A mode whose data file is missing or cut short (not well-formed), announced by the host: one
// message box tells it, naming the file, after the turn that read the start; while it waits for
// the user's OK the host's telemetry is shown and answered; and later starts of that mode tell
// nothing more while the file stays as it is.
TEST_F(ConsoleAppTest, ADataFileThatCannotBeReadIsToldOnceWithoutHoldingTelemetry) {
    const struct {
        const char* file;
        bool cutShort;
        const char* told;
    } table[] = {
        {"suborbitalNetwork.xml", false, "Missing suborbitalNetwork.xml file.\nThe console goes on without it."},
        {"suborbitalNetwork.xml", true, "XML2 Syntax Error in file: suborbitalNetwork.xml.\nThe console goes on without it."},
        {"suborbitalRecoveryZones.xml", true,
         "XML2 Syntax Error in file: suborbitalRecoveryZones.xml.\nThe console goes on without it."},
    };
    std::int32_t second = 4000;
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.file) + (row.cutShort ? " cut short" : " missing"));
        testing_support::TempFolder program;
        const auto data = testing_support::copyDataFolder(program, ZENORA_TEST_DATA_DIR, {"xml", "text"});
        const auto file = data / "xml" / row.file;
        if (row.cutShort) {
            // Cut inside a tag half way through: the file ends where no markup may end.
            const std::string whole = zenora::readWholeFile(file);
            testing_support::writeText(file, whole.substr(0, whole.rfind('<', whole.size() / 2) + 3));
        } else {
            std::filesystem::remove(file);
        }
        zenora::setProgramFolder(program.path());
        FakeHost host;
        ASSERT_NO_FATAL_FAILURE(logOnTo(host));
        services_.dialogs.messages.clear();
        int told = 0;
        bool heardWhileOpen = false;
        services_.dialogs.whileShown = [&](const testing_support::FakeDialogs::Message& message) {
            if (message.text != row.told) return;
            ++told;
            EXPECT_EQ(message.kind, platform::MessageKind::Stop);
            host.send(FakeHost::telemetry(++second));
            heardWhileOpen = waitUntil([&] { return g::currTime == second && host.acks == 1; }, 30000);
        };
        host.send(zenora::wire::startSimMessage("Sub-Orbital"));
        ASSERT_TRUE(waitUntil([&] { return told > 0; }));
        EXPECT_TRUE(heardWhileOpen) << "shown at " << g::currTime << " with " << host.acks << " answers";
        EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");

        // The next starts of that mode, the other mode's between.
        for (const char* mode : {"Orbital", "Sub-Orbital", "Sub-Orbital"}) host.send(zenora::wire::startSimMessage(mode));
        host.send(FakeHost::telemetry(++second));
        ASSERT_TRUE(waitUntil([&] { return g::currTime == second && host.acks == 2; }));
        EXPECT_EQ(told, 1);
        std::vector<std::string> shown;
        for (const auto& message : services_.dialogs.messages) shown.push_back(message.text);
        EXPECT_EQ(shown, std::vector<std::string>{row.told}) << "one box, the XML reader's notices gathered in none";
        services_.dialogs.whileShown = nullptr;
        app_->link().resetConnection();
    }
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

// A host that floods mission starts of the flight's mode with other lines between while the
// World Map is shown: the map shows the same empty track, stations and zones all along, so it
// is not painted again however many turns hold a start.
TEST_F(ConsoleAppTest, StartsBetweenOtherLinesLeaveTheWorldMapAsDrawn) {
    app_->window().show();
    FakeHost host;
    ASSERT_NO_FATAL_FAILURE(logOnTo(host));
    app_->choose("ConsoleWorldMap");
    QWidget* map = app_->window().item("MCCMap");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(waitUntil([&] { return map->isVisible(); }));
    // The radio window, which the end of the flood comes to, open already: its showing changes
    // nothing on the map.
    app_->choose("RadioWindow");
    g::enableTimeStamp = false;
    mcc::radioModel().clear();
    std::string flood;
    for (int i = 0; i < 3000; ++i) flood += "clientStartSim,Orbital\nnoise," + std::to_string(i) + "\n";
    // The end of the flood, which draws nothing on the map.
    flood += "radio,Intercom,end\n";
    for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
    const app_testing::PaintCounter counter(*map);
    host.sendBytes(flood);
    ASSERT_TRUE(waitUntil([] { return !mcc::radioModel().lines().empty(); }, kFloodLimitMs));
    EXPECT_LE(counter.paints, 1) << "painted at most once more, not after every turn that held a start";
    EXPECT_TRUE(mcc::instruments().groundTrack.empty());
    mcc::radioModel().clear();
}

// A host that floods mission starts of both modes in turn, another line after each, whatever
// page is shown: each turn sets a mode up afresh (the plots, the booster page's captions, the
// map's stations), yet everything on the window is painted at most once a display frame. The
// frame is made longer than the test, so that only its end (endFrame) lets a second paint come.
TEST_F(ConsoleAppTest, StartsOfBothModesArePaintedAtMostOnceAFrameOnEveryPage) {
    app_->window().show();
    for (bool* flag : g::consoleFlags()) *flag = true;
    mcc::updateConsoleList();
    FakeHost host;
    ASSERT_NO_FATAL_FAILURE(logOnTo(host));
    // The radio window, which the end of each flood comes to, open already.
    app_->choose("RadioWindow");
    g::enableTimeStamp = false;
    console::DisplayFrame& frame = app_->window().displayFrame();
    frame.setFrameMs(3'600'000);
    // Each start followed by a turn's worth of other lines: the turns set the modes up in turn.
    std::string flood;
    for (int i = 0; i < 200; ++i) {
        flood += i % 2 == 0 ? "clientStartSim,Sub-Orbital\n" : "clientStartSim,Orbital\n";
        for (std::size_t k = 0; k < mcc::ConsoleLink::kMessagesPerTurn; ++k) flood += "noise," + std::to_string(k) + "\n";
    }
    flood += "radio,Intercom,end\n";
    for (const mcc::MenuItemDef& page : mcc::consoleMenuItems()) {
        if (page.page < 0) continue;
        SCOPED_TRACE(std::string(page.name));
        app_->choose(std::string(page.name));
        ASSERT_EQ(app_->window().shownPage(), page.page);
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
        frame.endFrame();
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
        // Everything on show: the header and the page's items.
        std::vector<std::pair<QWidget*, std::unique_ptr<app_testing::PaintCounter>>> shown;
        for (QWidget* widget : app_->window().centralWidget()->findChildren<QWidget*>()) {
            if (widget->isVisible()) shown.emplace_back(widget, std::make_unique<app_testing::PaintCounter>(*widget));
        }
        ASSERT_FALSE(shown.empty());
        mcc::radioModel().clear();
        host.sendBytes(flood);
        ASSERT_TRUE(waitUntil([] { return !mcc::radioModel().lines().empty(); }, kFloodLimitMs));
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
        for (const auto& [widget, counter] : shown) {
            EXPECT_LE(counter->paints, 1) << widget->objectName().toStdString() << " painted more than once in a frame";
        }
        frame.endFrame();
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
        for (const auto& [widget, counter] : shown) {
            EXPECT_LE(counter->paints, 2) << widget->objectName().toStdString() << " painted more than once more";
        }
    }
    frame.setFrameMs(console::DisplayFrame::kFrameMs);
    frame.endFrame();
    mcc::radioModel().clear();
}

// A host that closes its connection while the console still has its messages to handle (each
// one it handles it would answer): nothing is written to the closed connection.
TEST_F(ConsoleAppTest, AHostThatClosesWithMessagesQueuedIsNotWrittenTo) {
    loopback::ClosedDeviceWarnings warnings;
    FakeHost host;
    ASSERT_NO_FATAL_FAILURE(logOnTo(host));
    // Telemetry with other lines between, each shown and answered: more than the console handles
    // in a turn, so the close is seen with messages still waiting.
    std::string burst;
    for (int i = 0; i < 4000; ++i) burst += zenora::wire::frame(FakeHost::telemetry(100 + i)) + "noise,\n";
    host.sendBytes(burst);
    host.socket->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return host.logons == 2; }, kFloodLimitMs)) << "re-connected after the close";
    EXPECT_GT(g::currTime, 100) << "what came before the close was shown";
    EXPECT_TRUE(warnings.seen.empty()) << warnings.seen.size() << " times: " << warnings.seen.front();
}

// A host that sends radio text without pause: the console keeps and shows only the newest lines,
// each cut to its limit, as a terminal keeps its scroll-back.
TEST_F(ConsoleAppTest, ARadioFloodKeepsTheNewestLinesOnly) {
    using zenora::radio::RadioText;
    FakeHost host;
    g::hostAddress = "127.0.0.1";
    g::hostPort = host.port();
    g::clientName = "FIDO";
    g::enableTimeStamp = false;
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    mcc::radioModel().clear();
    constexpr int kLines = 3 * static_cast<int>(RadioText::kMaxLines);
    std::string flood;
    for (int i = 0; i < kLines; ++i) {
        flood += zenora::wire::frame("radio,Intercom," + std::to_string(i) + " " + std::string(20000, 'x'));
    }
    host.sendBytes(flood);
    const std::string last = std::to_string(kLines - 1) + " ";
    ASSERT_TRUE(waitUntil([&] { return !mcc::radioModel().lines().empty() && mcc::radioModel().lines().back().starts_with(last); }, kFloodLimitMs));
    EXPECT_EQ(mcc::radioModel().lines().size(), RadioText::kMaxLines);
    QPlainTextEdit* shown = app_->radioWindow().recvField();
    EXPECT_TRUE(app_->radioWindow().isVisible());
    EXPECT_EQ(static_cast<std::size_t>(shown->blockCount()), RadioText::kMaxLines + 1) << "the lines and the empty last";
    EXPECT_TRUE(shown->document()->firstBlock().text().startsWith(QString::number(kLines - RadioText::kMaxLines) + " "));
    EXPECT_EQ(static_cast<std::size_t>(shown->document()->firstBlock().text().toUtf8().size()),
              RadioText::kMaxLineBytes + RadioText::kCutMark.size());
    mcc::radioModel().clear();
}

// A new flight (the host's start message, after its Reset and a new mission) starts a new ground
// track on the world map, as the map starts at start-up: the last flight's orbits are gone.
TEST_F(ConsoleAppTest, ANewFlightStartsANewGroundTrack) {
    app_->window().show();
    FakeHost host;
    g::hostAddress = "127.0.0.1";
    g::hostPort = host.port();
    g::clientName = "FIDO";
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    app_->choose("ConsoleWorldMap");
    auto* map = dynamic_cast<console::WorldMapWidget*>(app_->window().item("MCCMap"));
    ASSERT_NE(map, nullptr);
    for (const std::int32_t second : {5400, 5460, 5520}) {
        host.send(FakeHost::telemetry(second, second / 60.0));
        ASSERT_TRUE(waitUntil([second] { return g::currTime == second; }));
    }
    ASSERT_GE(map->track().size(), 3u) << "the first flight";

    host.send(zenora::wire::startSimMessage("Orbital"));
    ASSERT_TRUE(waitUntil([&] { return mcc::instruments().groundTrack.empty(); }));
    EXPECT_TRUE(map->track().empty()) << "drawn without the first flight's track";
    host.send(FakeHost::telemetry(374, -70.0));
    ASSERT_TRUE(waitUntil([] { return g::currTime == 374; }));
    ASSERT_EQ(map->track().size(), 1u);
    EXPECT_EQ(map->track().front().lon, -70.0);
}

// Connect > Reset Consoles: the ground track flown so far stays on the world map, and the radar
// lock light of the flight dynamics page goes out and stays out until a message lights it.
TEST_F(ConsoleAppTest, ResetConsolesKeepsTheGroundTrackAndPutsOutTheRadarLock) {
    FakeHost host;
    g::hostAddress = "127.0.0.1";
    g::hostPort = host.port();
    g::clientName = "FIDO";
    g::consoleFDOEnabled = true;
    mcc::startTrack(mcc::instruments());  // the instruments outlive the earlier tests' windows
    app_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    for (const std::int32_t minute : {60, 120, 180}) {
        host.send(FakeHost::telemetry(minute));
        ASSERT_TRUE(waitUntil([minute] { return g::currTime == minute; }));
    }
    ASSERT_EQ(mcc::instruments().groundTrack.size(), 3u);
    app_->choose("ConsoleFlightDynamicsOfficer");  // decodes the last message again: no new point
    const std::vector<mcc::Point> track = mcc::instruments().groundTrack;
    auto* lock = dynamic_cast<console::EventLightWidget*>(app_->window().item("radarLocInd"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->colourWord(), "green");

    app_->choose("ConnectReset");
    EXPECT_EQ(mcc::instruments().groundTrack, track);
    EXPECT_EQ(lock->colourWord(), "off");
    EXPECT_EQ(mcc::instruments().radarLock, "off") << "the last message is not decoded again";
    host.send(FakeHost::telemetry(185));
    ASSERT_TRUE(waitUntil([] { return g::currTime == 185; }));
    EXPECT_EQ(lock->colourWord(), "green") << "a message with tracking data lights it";
    g::consoleFDOEnabled = false;
}

// Edit > Copy copies the selection of the text field that has the focus.
TEST_F(ConsoleAppTest, EditCopyCopiesTheFocusedSelection) {
    g::consoleFlightEnabled = true;
    app_->choose("ConsoleFlightDirector");
    app_->window().show();
    app_->window().activateWindow();
    auto* notes = qobject_cast<QPlainTextEdit*>(app_->window().item("EditFieldNotes"));
    ASSERT_NE(notes, nullptr);
    notes->setPlainText(QStringLiteral("GO for orbit"));
    notes->selectAll();
    notes->setFocus();
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(enabled("EditCopy"));
    app_->window().action("EditCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("GO for orbit"));
    g::consoleFlightEnabled = false;
}

}  // namespace
