// Both programs through their own wiring on the loopback interface: the simulator started and
// hosting from its Simulation menu with its radio window open from the Windows menu, and the
// console client logged on from its Connect menu. Radio text typed and chosen from the auto
// phrases goes each way over the wire and shows in the other program's radio window.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "console/core/console_list.hpp"
#include "console/core/console_state.hpp"
#include "console/core/radio.hpp"
#include "console/ui/radio_page_controls.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/console/both_programs.hpp"
#include "tests/network/loopback_console.hpp"

namespace {

namespace g = mcc::globals;
using B = mcc::RadioChannels::Button;
using loopback::waitUntil;

class RadioLinkTest : public both_programs::BothProgramsTest {
protected:
    void TearDown() override {
        BothProgramsTest::TearDown();
        g::consoleCapComEnabled = false;
    }

    // The capsule communicator page's channel button.
    console::ChannelButton* channelButton(B b) {
        return qobject_cast<console::ChannelButton*>(console_->window().item(mcc::RadioChannels::name(b)));
    }

};

TEST_F(RadioLinkTest, RadioAndAutoPhrasesGoBothWaysOverTheWire) {
    // The simulator: hosting on, its radio window open, the capsule's radio able to send and hear.
    hostFromTheMenu();
    if (HasFatalFailure()) return;
    globals::enableTimeStamp = false;
    globals::enableAutoId = true;
    app::WindowsRadio();
    network::RadioWindow* capsule = windows_.radioWindow();
    ASSERT_NE(capsule, nullptr);
    zenora::communicationsPanel.vorPwrSwPos = 1;
    zenora::communicationsPanel.transmitSwPos = 2;  // UHF
    zenora::communicationsPanel.uhfVolSwPos = 3;
    commMethods::commStatus = "go";
    commMethods::stationID = {"", "CNV"};
    commMethods::stationLat = {0.0, 28.5};
    commMethods::stationLon = {0.0, -80.5};
    trajectoryMethods::latitude = 28.5;
    trajectoryMethods::longitude = -80.5;
    commMethods::commInRange = 2;

    // The console: started, the capsule communicator's console offered and shown, logged on.
    console_ = std::make_unique<console::ConsoleApp>(60000, 100000);
    console_->open();
    g::enableTimeStamp = false;
    g::enableAutoID = true;
    g::consoleCapComEnabled = true;
    mcc::updateConsoleList();
    console_->choose("ConsoleCapsuleCommunicator");
    g::hostAddress = "127.0.0.1";
    g::hostPort = globals::hostPort;
    g::clientName = "CAPCOM";
    console_->choose("ConnectLogon");
    ASSERT_TRUE(waitUntil([] { return g::hostConnected; }));
    ASSERT_TRUE(waitUntil([&] { return tcp_.host().loggedOnCount() == 1 && tcp_.host().clients()[0].Done; }));
    console::RadioWindow& radio = console_->radioWindow();
    EXPECT_FALSE(radio.isVisible());

    // Console to capsule on UHF, with the console's identifier.
    channelButton(B::xmitUHF)->click();
    channelButton(B::recvUHF)->click();
    console_->choose("RadioWindow");
    radio.xmitField()->setText(QStringLiteral("Seven, you are go for orbit"));
    emit radio.xmitField()->textEdited(radio.xmitField()->text());
    radio.sendButton()->click();
    EXPECT_EQ(radio.recvField()->toPlainText(), "Seven, you are go for orbit\n");
    EXPECT_TRUE(radio.xmitField()->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return capsule->recvField()->toPlainText().contains("CAPCOM-Seven"); }))
        << capsule->recvField()->toPlainText().toStdString();
    EXPECT_EQ(capsule->recvField()->toPlainText(), "CAPCOM-Seven, you are go for orbit\n") << "every typed word arrives";

    // Capsule to console: the hidden radio window comes up with the text.
    console_->choose("RadioWindow");
    ASSERT_FALSE(radio.isVisible());
    capsule->xmitField()->setText(QStringLiteral("Roger, all systems go"));
    capsule->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return radio.recvField()->toPlainText().contains("ASTRO-Roger"); }));
    EXPECT_TRUE(radio.isVisible());
    EXPECT_TRUE(console_->window().action("RadioWindow")->isChecked());
    EXPECT_EQ(radio.recvField()->toPlainText(), "Seven, you are go for orbit\nASTRO-Roger, all systems go\n")
        << "every typed word arrives";

    // A phrase made in the console's editor starts the next message.
    radio.editButton()->click();
    console::AutoPhraseEditor* editor = radio.editor();
    ASSERT_NE(editor, nullptr);
    editor->addRow();
    editor->list()->item(3)->setText(QStringLiteral("Retrofire in one minute"));
    editor->doneButton()->click();
    emit radio.phraseMenu()->activated(4);
    ASSERT_EQ(radio.xmitField()->text(), "Retrofire in one minute: ");
    radio.xmitField()->insert(QStringLiteral("stand by"));
    emit radio.xmitField()->textEdited(radio.xmitField()->text());
    radio.sendButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        return capsule->recvField()->toPlainText().contains("CAPCOM-Retrofire in one minute: stand by");
    }));

    // The capsule's own phrase back.
    emit capsule->phraseMenu()->activated(3);
    ASSERT_EQ(capsule->xmitField()->text(), "Copy: ");
    capsule->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return radio.recvField()->toPlainText().endsWith("ASTRO-Copy: \n"); }));

    // Intercom never reaches the capsule's radio; logged off, the console marks its text.
    channelButton(B::xmitIntc)->click();
    radio.xmitField()->setText(QStringLiteral("Flight, CAPCOM"));
    emit radio.xmitField()->textEdited(radio.xmitField()->text());
    radio.sendButton()->click();
    const QString heard = capsule->recvField()->toPlainText();
    services.dialogs.answers = {true};
    console_->choose("ConnectLogoff");
    ASSERT_FALSE(g::hostConnected);
    ASSERT_TRUE(waitUntil([&] { return tcp_.host().clients().empty(); }));
    EXPECT_EQ(capsule->recvField()->toPlainText(), heard);
    radio.xmitField()->setText(QStringLiteral("Anyone?"));
    emit radio.xmitField()->textEdited(radio.xmitField()->text());
    radio.sendButton()->click();
    EXPECT_TRUE(radio.recvField()->toPlainText().endsWith("Anyone? (not sent)\n"));
    EXPECT_EQ(radio.xmitField()->text(), "Anyone?");

    app::SimulationHostMCCClients();
    globals::status = "off";
}

}  // namespace
