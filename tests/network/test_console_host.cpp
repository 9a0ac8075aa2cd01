// The console host without sockets: log-on and log-off, commands by run status and log-on
// state, the broadcast's flow rule, the limits on consoles and lines, and the radio window's
// sending and hearing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/network/console_host.hpp"
#include "sim/network/radio.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using MCCModule::ClientId;

// Records writes; sends complete only when the test says so.
class FakeTransport final : public MCCModule::HostTransport {
public:
    bool listen(std::int32_t port, bool all, std::string&) override {
        listening = true;
        listenedPort = port;
        allInterfaces = all;
        return true;
    }
    void stopListening() override { listening = false; }
    void write(ClientId id, const std::string& bytes) override { written[id].push_back(bytes); }
    void drop(ClientId id) override { dropped.push_back(id); }

    bool listening = false;
    std::int32_t listenedPort = 0;
    bool allInterfaces = false;
    std::map<ClientId, std::vector<std::string>> written;
    std::vector<ClientId> dropped;
};

class ConsoleHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::status = "on";
        globals::SimulatorMode = "Orbital";
        globals::currTime = 1000;
        globals::currRetroTime = 16316;
        globals::beaconsOn = false;
        globals::retroAttBypass = false;
        globals::rac.reset();
        zenora::communicationsPanel = {};
        std::string why;
        ASSERT_TRUE(host.start(6000, false, why));
    }
    void TearDown() override {
        globals::cancelPendingWaits();
        globals::status = "off";
        globals::rac.reset();
    }

    // A console connected and logged on, its reply sent.
    ClientId logOn(const std::string& name, const std::string& address = "127.0.0.1") {
        const ClientId id = next++;
        EXPECT_TRUE(host.accept(id, address));
        host.received(id, "clientLogon," + name + ",\n");
        host.sendComplete(id);
        return id;
    }
    void say(ClientId id, const std::string& message) { host.received(id, message + "\n"); }
    std::vector<std::string>& out(ClientId id) { return transport.written[id]; }

    testing_support::FakeServices services;
    FakeTransport transport;
    MCCModule::ConsoleHost host{transport};
    ClientId next = 1;
};

TEST_F(ConsoleHostTest, LogOnNamesTheSocketAndAnswersWithTheMode) {
    int changes = 0;
    host.links.consolesChanged = [&] { ++changes; };
    const ClientId a = logOn("FLIGHT");
    const ClientId b = logOn("FIDO");
    ASSERT_EQ(host.clients().size(), 2u);
    EXPECT_EQ(host.clients()[0].Name, "FLIGHT");
    EXPECT_EQ(host.clients()[1].Name, "FIDO");
    EXPECT_EQ(out(a), (std::vector<std::string>{"logonOkay,Orbital\n"}));
    EXPECT_EQ(out(b), (std::vector<std::string>{"logonOkay,Orbital\n"}));
    EXPECT_EQ(changes, 2);
    // Both consoles on one address are two consoles.
    EXPECT_EQ(host.loggedOnCount(), 2u);

    // Log-off: the reply, then the socket is closed and leaves the list.
    say(a, "CLIENTLOGOFF,");
    EXPECT_EQ(out(a).back(), "logoffOkay\n");
    EXPECT_EQ(transport.dropped, (std::vector<ClientId>{a}));
    ASSERT_EQ(host.clients().size(), 1u);
    EXPECT_EQ(host.clients()[0].id, b);
}

TEST_F(ConsoleHostTest, CommandsByRunStatusAndLogOnState) {
    const ClientId stranger = next++;
    ASSERT_TRUE(host.accept(stranger, "127.0.0.1"));
    const ClientId console = logOn("FLIGHT");

    // Not logged on: ignored.
    say(stranger, "clientHold,");
    EXPECT_EQ(globals::status, "on");

    // Hold while running, in any letter case; a second hold on hold does nothing.
    say(console, "ClientHold,");
    EXPECT_EQ(globals::status, "pause");
    say(console, "clientHold,");
    EXPECT_EQ(globals::status, "pause");
    // On hold only continue acts.
    say(console, "clientBeacons,ON");
    EXPECT_FALSE(globals::beaconsOn);
    say(console, "clientContinue,");
    EXPECT_EQ(globals::status, "on");
    say(console, "clientContinue,");
    EXPECT_EQ(globals::status, "on") << "continue while running does nothing";

    // Beacons only with the switch at ground command.
    zenora::communicationsPanel.beaconSwPos = 1;
    say(console, "clientBeacons,ON");
    EXPECT_FALSE(globals::beaconsOn);
    zenora::communicationsPanel.beaconSwPos = 0;
    say(console, "clientBeacons,on");
    EXPECT_TRUE(globals::beaconsOn);
    say(console, "clientBeacons,OFF");
    EXPECT_FALSE(globals::beaconsOn);

    // Retro attitude: bypass leaves the check; off starts a fresh one.
    say(console, "clientRetroAttitudeBypass,BYPASS");
    EXPECT_TRUE(globals::retroAttBypass);
    EXPECT_EQ(currentRetroAttitudeCheck(), nullptr);
    say(console, "clientRetroAttitudeBypass,Off");
    EXPECT_FALSE(globals::retroAttBypass);
    ASSERT_NE(currentRetroAttitudeCheck(), nullptr);
    EXPECT_FALSE(currentRetroAttitudeCheck()->attitudeGo);

    // A merged read whose first message is an acknowledgement: the hold after it is lost.
    say(console, "clientAck,clientHold,");
    EXPECT_EQ(globals::status, "on");
    // Two messages, each with its line feed, in one read: both are obeyed.
    host.received(console, "clientAck,\nclientHold,\n");
    EXPECT_EQ(globals::status, "pause");
    // No command is answered.
    EXPECT_EQ(out(console), (std::vector<std::string>{"logonOkay,Orbital\n"}));
}

TEST_F(ConsoleHostTest, RetrofireTimeFromAConsolePassesTheDialogsChecks) {
    const ClientId console = logOn("RETRO");
    const struct {
        const char* text;
        std::int32_t expected;
    } table[] = {
        {"04:40:00", 16800},  // accepted
        {"4:40:00", 16800},   // malformed: unchanged
        {"00:10:00", 16800},  // earlier than the mission time (1000 s): unchanged
        {"00:16:40", 16800},  // equal to the mission time: unchanged
        {"00:16:41", 1001},
        {"", 1001},
    };
    for (const auto& row : table) {
        say(console, std::string("clientRetroTimerReset,") + row.text);
        EXPECT_EQ(globals::currRetroTime, row.expected) << row.text;
    }
    EXPECT_EQ(zenora::epiClockPanel.retroTimeInd, "00:16:41");
    globals::status = "pause";
    say(console, "clientRetroTimerReset,05:00:00");
    EXPECT_EQ(globals::currRetroTime, 1001) << "only while running";
}

TEST_F(ConsoleHostTest, BroadcastDropsOnlySupersededTelemetryForABusyConsole) {
    const ClientId ready = logOn("CAPCOM");
    const ClientId busy = logOn("SURGEON");
    const ClientId stranger = next++;
    ASSERT_TRUE(host.accept(stranger, "127.0.0.1"));

    host.broadcast("telemetry,one,", true);
    // `busy` is still sending the first message when the next two broadcasts come.
    host.sendComplete(ready);
    host.broadcast("telemetry,two,", true);
    host.broadcast("radio,UHF,ASTRO-Over", false);
    EXPECT_EQ(out(ready), (std::vector<std::string>{"logonOkay,Orbital\n", "telemetry,one,\n", "telemetry,two,\n"}));
    EXPECT_EQ(out(busy), (std::vector<std::string>{"logonOkay,Orbital\n", "telemetry,one,\n"}));
    // Its send completes: the queued radio text follows; the second telemetry is gone.
    host.sendComplete(busy);
    EXPECT_EQ(out(busy).back(), "radio,UHF,ASTRO-Over\n");
    EXPECT_EQ(out(busy).size(), 3u);
    EXPECT_TRUE(out(stranger).empty()) << "not logged on: no broadcast";
}

TEST_F(ConsoleHostTest, AnEndedConnectionFreesItsPlaceAtOnce) {
    int changes = 0;
    host.links.consolesChanged = [&] { ++changes; };
    const ClientId a = logOn("A");
    const ClientId gone = logOn("B");
    const ClientId loggingOn = next++;
    ASSERT_TRUE(host.accept(loggingOn, "127.0.0.1"));
    const ClientId c = logOn("C");
    changes = 0;
    host.disconnected(gone);
    EXPECT_EQ(changes, 1) << "a listed console that goes changes the list";
    host.disconnected(loggingOn);
    EXPECT_EQ(changes, 1) << "an unlisted connection is not news to the list";
    host.broadcast("telemetry,x,", true);
    EXPECT_EQ(out(gone).size(), 1u) << "an ended connection gets nothing";
    std::vector<ClientId> ids;
    for (const auto& client : host.clients()) ids.push_back(client.id);
    EXPECT_EQ(ids, (std::vector<ClientId>{a, c}));

    // More connections than there are places, each closing without logging on (a port scan):
    // a console that comes afterwards is served.
    for (int i = 0; i < 70; ++i) {
        const ClientId scan = next++;
        ASSERT_TRUE(host.accept(scan, "10.0.0.9")) << "connection " << i;
        host.disconnected(scan);
    }
    const ClientId late = logOn("LATE");
    host.broadcast("telemetry,y,", true);
    EXPECT_EQ(out(late), (std::vector<std::string>{"logonOkay,Orbital\n", "telemetry,y,\n"}));
}

TEST_F(ConsoleHostTest, IdleConnectionsGiveWayAndOnlyConsolesFillTheTable) {
    // Connections that stay open without logging on: each newcomer takes the oldest's place.
    std::vector<ClientId> idle;
    for (std::size_t i = 0; i < MCCModule::ConsoleHost::kMaxConsoles; ++i) {
        idle.push_back(next++);
        ASSERT_TRUE(host.accept(idle.back(), "10.0.0.1"));
    }
    const ClientId console = logOn("FLIGHT");
    EXPECT_EQ(transport.dropped, (std::vector<ClientId>{idle.front()}));
    EXPECT_EQ(host.clients().size(), MCCModule::ConsoleHost::kMaxConsoles);
    EXPECT_EQ(host.clients().back().id, console);
    EXPECT_EQ(out(console).front(), "logonOkay,Orbital\n");

    // A table of logged-on consoles turns the next connection away.
    host.stop();
    std::string why;
    ASSERT_TRUE(host.start(6000, false, why));
    for (std::size_t i = 0; i < MCCModule::ConsoleHost::kMaxConsoles; ++i) logOn("C" + std::to_string(i));
    EXPECT_FALSE(host.accept(next++, "10.0.0.1"));
    EXPECT_EQ(host.loggedOnCount(), MCCModule::ConsoleHost::kMaxConsoles);
}

TEST_F(ConsoleHostTest, ALogOnWithoutAUsableNameIsRefused) {
    using namespace std::string_literals;
    int changes = 0;
    host.links.consolesChanged = [&] { ++changes; };
    for (const std::string& message :
         {"clientLogon,,"s, "clientLogon,"s, "clientLogon"s, "clientLogon,  ,"s, "clientLogon,\t,"s,
          "clientLogon,\0,"s, "clientLogon,\xC2\xA0,"s, "clientLogon,\xE2\x80\x8B,"s, "clientLogon,FI\x01" "DO,"s,
          "clientLogon,FIDO\x7F,"s}) {
        SCOPED_TRACE(testing::PrintToString(message));
        const ClientId id = next++;
        ASSERT_TRUE(host.accept(id, "127.0.0.1"));
        say(id, message);
        host.broadcast("telemetry,z,", true);
        EXPECT_TRUE(out(id).empty()) << "no reply, no telemetry";
        ASSERT_FALSE(transport.dropped.empty());
        EXPECT_EQ(transport.dropped.back(), id);
        EXPECT_TRUE(host.clients().empty()) << "not listed";
    }
    EXPECT_EQ(changes, 0);
}

// Whatever a peer sends at once, one turn handles a few of its lines: a connection that has
// not logged on gets less than a console, and the rest waits for later turns, in order.
TEST_F(ConsoleHostTest, EachTurnHandlesAtMostTheBudgetOfAConnection) {
    using Host = MCCModule::ConsoleHost;
    const ClientId stranger = next++;
    ASSERT_TRUE(host.accept(stranger, "127.0.0.1"));
    EXPECT_EQ(host.budget(stranger).lines, Host::kStrangerBudget.lines);
    std::string junk;
    for (std::size_t i = 0; i < 2 * Host::kStrangerBudget.lines; ++i) junk += "x\n";
    EXPECT_TRUE(host.received(stranger, junk + "clientLogon,LATE,\n"));
    EXPECT_FALSE(host.loggedOn(stranger)) << "its log-on waits behind its junk";
    EXPECT_TRUE(host.serve(stranger));
    EXPECT_FALSE(host.loggedOn(stranger));
    EXPECT_FALSE(host.serve(stranger));
    EXPECT_TRUE(host.loggedOn(stranger)) << "third turn";
    EXPECT_EQ(host.budget(stranger).lines, Host::kLoggedOnBudget.lines);

    // A console streaming commands: a hold and a continue behind a run of acknowledgements.
    const ClientId console = logOn("FLOOD");
    std::string acks;
    for (std::size_t i = 0; i < Host::kLoggedOnBudget.lines; ++i) acks += "clientAck,\n";
    EXPECT_TRUE(host.received(console, acks + "clientHold,\n"));
    EXPECT_EQ(globals::status, "on");
    EXPECT_FALSE(host.serve(console));
    EXPECT_EQ(globals::status, "pause");
    EXPECT_FALSE(host.linesWaiting(console));
    globals::cancelPendingWaits();
}

// A connection that has not logged on may send up to a line's limit of other lines (commands
// sent too soon, empty lines) and still log on; a byte more and it is closed, whatever it
// sends after, its lines ended by LF or CR LF alike. Once logged on, nothing it sends counts
// toward that limit.
TEST_F(ConsoleHostTest, AStrangerIsClosedPastALinesLimitOfAnythingButALogOn) {
    using Host = MCCModule::ConsoleHost;
    const auto feed = [&](ClientId id, const std::string& bytes) {
        if (host.received(id, bytes)) {
            while (host.serve(id)) {
            }
        }
    };
    // Lines of acknowledgements and empty lines ended by `end`, `bytes` in all, ends counted
    // (an odd byte left over is a line feed alone).
    const auto lines = [](std::size_t bytes, const std::string& end) {
        const std::string ack = "clientAck," + end;
        std::string text;
        while (text.size() + ack.size() <= bytes) text += ack;
        while (text.size() + end.size() <= bytes) text += end;
        return text + std::string(bytes - text.size(), '\n');
    };
    const struct {
        const char* what;
        std::size_t bytes;
        bool kept;
    } cases[] = {
        {"nothing before its log-on", 0, true},
        {"exactly the limit", Host::kMaxStrangerBytes, true},
        {"a byte over", Host::kMaxStrangerBytes + 1, false},
        {"many times the limit", 16 * Host::kMaxStrangerBytes, false},
    };
    for (const std::string end : {"\n", "\r\n"}) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(row.what) + (end == "\n" ? ", LF" : ", CR LF"));
            transport.dropped.clear();
            const ClientId id = next++;
            ASSERT_TRUE(host.accept(id, "127.0.0.1"));
            const std::string sent = lines(row.bytes, end);
            ASSERT_EQ(sent.size(), row.bytes);
            feed(id, sent);
            feed(id, "clientLogon,LATE" + std::to_string(id) + "," + end);
            EXPECT_EQ(host.loggedOn(id), row.kept);
            EXPECT_EQ(transport.dropped, row.kept ? std::vector<ClientId>{} : std::vector<ClientId>{id});
            if (!row.kept) continue;
            feed(id, lines(4 * Host::kMaxStrangerBytes, end));
            EXPECT_TRUE(host.loggedOn(id)) << "a console's own lines are not counted";
        }
    }
}

TEST_F(ConsoleHostTest, LimitsOnConsolesLinesAndUnreadText) {
    logOn("A");
    ASSERT_TRUE(host.accept(next++, "10.0.0.1"));
    host.stop();
    EXPECT_FALSE(transport.listening);
    EXPECT_TRUE(host.clients().empty());
    std::string why;
    ASSERT_TRUE(host.start(6001, true, why));
    EXPECT_EQ(transport.listenedPort, 6001);
    EXPECT_FALSE(host.start(70000, true, why));
    EXPECT_FALSE(why.empty());
    ASSERT_TRUE(host.start(6000, false, why));

    // A line without end: disconnected.
    const ClientId flood = logOn("FLOOD");
    host.received(flood, std::string(zenora::wire::kMaxLineBytes + 1, 'x'));
    EXPECT_EQ(transport.dropped, (std::vector<ClientId>{flood}));
    EXPECT_TRUE(host.clients().empty());

    // A console that stops reading: its radio text piles up to the limit, then it is dropped.
    const ClientId stalled = logOn("STALLED");
    host.broadcast("telemetry,", true);
    const std::string text(1000, 'r');
    for (int i = 0; i < 1100 && !host.clients().empty(); ++i) host.broadcast("radio,UHF," + text, false);
    EXPECT_EQ(transport.dropped.back(), stalled);
    EXPECT_TRUE(host.clients().empty());
}

// The radio window's behaviour with a station in range and the voice radio on.
class RadioTest : public ConsoleHostTest {
protected:
    void SetUp() override {
        ConsoleHostTest::SetUp();
        MCCModule::installHost(&host);
        commMethods::stationID = {"", "CNV"};
        commMethods::stationLat = {0.0, 28.5};
        commMethods::stationLon = {0.0, -80.5};
        trajectoryMethods::latitude = 28.5;
        trajectoryMethods::longitude = -80.5;
        trajectoryMethods::trajectoryState = globals::FlightPhase::orbit;
        commMethods::commStatus = "go";
        zenora::communicationsPanel.vorPwrSwPos = 1;
        zenora::communicationsPanel.transmitSwPos = 2;
        globals::enableAutoId = true;
        globals::enableTimeStamp = false;
        globals::enableSndFx = true;
        globals::currTime = 90;
    }
    void TearDown() override {
        MCCModule::installHost(nullptr);
        ConsoleHostTest::TearDown();
    }
    MCCModule::RadioModel radio;
};

// The received lines are a bounded scroll-back, whatever a console sends: the newest lines, each
// cut at a whole character with a mark; a window told what it has shown adds only what is new.
TEST(RadioTextTest, KeepsTheNewestLinesEachCutToItsLimit) {
    using zenora::radio::RadioText;
    RadioText text;
    RadioText::Shown shown;
    EXPECT_EQ(text.linesToShow(shown), RadioText::kShowAll) << "a new window draws everything";
    // "é" (two bytes) across the cut: the cut goes before it, never inside it.
    const std::string accented = std::string(RadioText::kMaxLineBytes - 10, 'a') + "\xC3\xA9" + std::string(60000, 'b');
    text.appendLine(accented, "00:01:30");
    ASSERT_EQ(text.lines().size(), 1u);
    EXPECT_EQ(text.lines()[0], "00:01:30-" + std::string(RadioText::kMaxLineBytes - 10, 'a') + std::string(RadioText::kCutMark));
    text.appendLine(std::string(RadioText::kMaxLineBytes, 'c'));
    EXPECT_EQ(text.lines()[1], std::string(RadioText::kMaxLineBytes, 'c')) << "exactly the limit is kept whole";
    EXPECT_EQ(text.linesToShow(shown), 2u);
    EXPECT_EQ(text.linesToShow(shown), 0u);

    for (std::size_t i = 0; i < 3 * RadioText::kMaxLines; ++i) text.appendLine("line " + std::to_string(i));
    EXPECT_EQ(text.lines().size(), RadioText::kMaxLines);
    EXPECT_EQ(text.lines().front(), "line " + std::to_string(2 * RadioText::kMaxLines));
    EXPECT_EQ(text.lines().back(), "line " + std::to_string(3 * RadioText::kMaxLines - 1));
    EXPECT_EQ(text.linesToShow(shown), RadioText::kShowAll) << "more came than are kept";
    text.appendLine("one more");
    EXPECT_EQ(text.linesToShow(shown), 1u);
    text.clear();
    text.appendLine("after Clear");
    EXPECT_EQ(text.linesToShow(shown), RadioText::kShowAll);
    EXPECT_EQ(text.received(), "after Clear\n");
}

// The stamp is written once a second for a flood of lines, and never outlives its second or the
// way it was written.
TEST(RadioTextTest, AStampedLineCarriesTheStampOfItsOwnSecond) {
    using zenora::radio::RadioText;
    static int formatted = 0;
    const auto clock = [](std::int32_t s) { ++formatted; return "T" + std::to_string(s); };
    const auto other = [](std::int32_t s) { ++formatted; return "U" + std::to_string(s); };
    RadioText text;
    const struct {
        std::int32_t second;
        std::string (*format)(std::int32_t);
        const char* line;
        int formattedSoFar;
    } rows[] = {
        {0, +clock, "T0-a", 1},      // second 0 is stamped on the first line, not taken as known
        {0, +clock, "T0-a", 1},
        {7, +clock, "T7-a", 2},
        {7, +clock, "T7-a", 2},
        {7, +other, "U7-a", 3},      // another writer of the same second
        {-3, +other, "U-3-a", 4},
        {7, +clock, "T7-a", 5},
    };
    for (const auto& row : rows) {
        text.appendStampedLine("a", row.second, row.format);
        EXPECT_EQ(text.lines().back(), row.line) << "second " << row.second;
        EXPECT_EQ(formatted, row.formattedSoFar) << "second " << row.second;
    }
}

TEST_F(RadioTest, SendGoesToTheConsolesWithChannelAndIdentification) {
    const ClientId console = logOn("CAPCOM");
    radio.xmitText = "Over: all well, out";
    EXPECT_TRUE(radio.send());
    EXPECT_EQ(out(console).back(), "radio,UHF,ASTRO-Over: all well, out\n");
    EXPECT_EQ(radio.received(), "Over: all well, out\n");
    EXPECT_TRUE(radio.xmitText.empty());

    host.sendComplete(console);
    zenora::communicationsPanel.transmitSwPos = 0;
    globals::enableAutoId = false;
    globals::enableTimeStamp = true;
    EXPECT_TRUE(radio.send());
    EXPECT_EQ(out(console).back(), "radio,HF,\n") << "an empty text is sent all the same";
    EXPECT_EQ(radio.received(), "Over: all well, out\n00:01:30-\n");

    // Transmitter off: nothing at all.
    zenora::communicationsPanel.transmitSwPos = 1;
    radio.xmitText = "kept";
    EXPECT_FALSE(radio.send());
    EXPECT_EQ(radio.xmitText, "kept");
    EXPECT_EQ(radio.received(), "Over: all well, out\n00:01:30-\n");
}

TEST_F(RadioTest, SendWithNoConsoleKeepsTheTextAndMarksItNotSent) {
    radio.xmitText = "Hello";
    EXPECT_FALSE(radio.send());
    EXPECT_EQ(radio.xmitText, "Hello");
    EXPECT_EQ(radio.received(), "Hello (not sent)\n");
}

TEST_F(RadioTest, HearingByLinkBandAndVolume) {
    auto& panel = zenora::communicationsPanel;
    panel.uhfVolSwPos = 7;
    radio.radioRecv("UHF", "shown");
    panel.uhfVolSwPos = 8;
    radio.radioRecv("UHF", "too quiet");
    radio.radioRecv("hf", "HF wheel at 0");
    radio.radioRecv("Intercom", "never on the capsule's radio");
    EXPECT_EQ(radio.received(), "shown\nHF wheel at 0\n");
    EXPECT_TRUE(services.sound.calls.empty());

    commMethods::commStatus = "nogo";
    radio.radioRecv("UHF", "static");
    globals::enableSndFx = false;
    radio.radioRecv("UHF", "silent");
    EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"play:commStaticSnd"}));
    EXPECT_EQ(radio.received(), "shown\nHF wheel at 0\n");

    // A console's radio text reaches the window through the host only while it is open.
    commMethods::commStatus = "go";
    bool open = false;
    host.links.radioOpen = [&] { return open; };
    host.links.radioRecv = [&](std::string_view channel, std::string_view text) { radio.radioRecv(channel, text); };
    const ClientId console = logOn("CAPCOM");
    say(console, "radio,HF,dropped");
    open = true;
    say(console, "radio,HF,CAPCOM-Copy, go for");
    EXPECT_EQ(radio.received(), "shown\nHF wheel at 0\nCAPCOM-Copy, go for\n") << "a comma in the text is kept";
}

TEST_F(RadioTest, PhrasesAndTheirEditor) {
    EXPECT_EQ(radio.phrases, (std::vector<std::string>{"Over", "Say Again", "Copy"}));
    radio.xmitText = "typed";
    radio.choosePhrase(2);
    EXPECT_EQ(radio.xmitText, "Say Again: ");
    radio.choosePhrase(0);
    EXPECT_EQ(radio.xmitText, "Say Again: ");

    MCCModule::PhraseEditor editor(radio);
    editor.remove(-1);
    editor.add();
    editor.remove(0);
    editor.rows[0] = "";
    EXPECT_EQ(radio.phrases.size(), 3u) << "nothing changes before Done";
    editor.apply(radio);
    EXPECT_EQ(radio.phrases, (std::vector<std::string>{"", "Copy", "NEW PHRASE"}));
    radio.choosePhrase(1);
    EXPECT_EQ(radio.xmitText, ": ");
    radio.clear();
    EXPECT_TRUE(radio.received().empty());
    EXPECT_TRUE(radio.xmitText.empty());
}

}  // namespace
