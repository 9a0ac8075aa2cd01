// The console's radio window, auto-phrase editor, channel buttons, flight director fields and
// flight document windows, offscreen, through the console program's own application object:
// the Window menu, the keys, the buttons and the link's radio messages. Also the received area
// both programs' radio windows share, on its own.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTextDocument>
#include <cstdlib>

#include "console/core/console_list.hpp"
#include "console/core/console_state.hpp"
#include "console/core/flight_director.hpp"
#include "console/core/radio.hpp"
#include "console/ui/console_app.hpp"
#include "console/ui/radio_page_controls.hpp"
#include "platform/base/data_folder.hpp"
#include "sim/network/radio_text.hpp"
#include "sim/network/wire.hpp"
#include "sim/network/ui/radio_lines_view.hpp"
#include "tests/app/paint_counter.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace g = mcc::globals;
using B = mcc::RadioChannels::Button;

QStringList popupItems(const QComboBox* popup) {
    QStringList items;
    for (int i = 0; i < popup->count(); ++i) items << popup->itemText(i);
    return items;
}

class RadioWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        for (bool* flag : g::consoleFlags()) *flag = false;
        g::hostConnected = false;
        mcc::radioModel() = mcc::RadioModel();
        mcc::flightNotes() = std::string(mcc::kNotesStart);
        app_ = std::make_unique<console::ConsoleApp>(300, 400);
        app_->open();
        g::enableTimeStamp = false;
        radio_ = &app_->radioWindow();
    }
    void TearDown() override {
        app_.reset();
        g::hostConnected = false;
        for (bool* flag : g::consoleFlags()) *flag = false;
    }
    // The capsule communicator page's channel button.
    console::ChannelButton* channelButton(B b) {
        return qobject_cast<console::ChannelButton*>(app_->window().item(mcc::RadioChannels::name(b)));
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    std::unique_ptr<console::ConsoleApp> app_;
    console::RadioWindow* radio_ = nullptr;
};

TEST_F(RadioWindowsTest, TheWindowMenuShowsAndHidesTheRadioWithItsCheckMark) {
    QAction* item = app_->window().action("RadioWindow");
    ASSERT_NE(item, nullptr);
    app_->window().refreshMenus(false);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(radio_->isVisible()) << "created hidden at start-up";
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(radio_->windowTitle(), "Radio");
    EXPECT_EQ(radio_->size(), QSize(446, 335));
    EXPECT_FALSE(radio_->windowFlags() & Qt::WindowCloseButtonHint) << "the user cannot close it";

    app_->choose("RadioWindow");
    EXPECT_TRUE(radio_->isVisible());
    EXPECT_TRUE(item->isChecked());
    app_->choose("RadioWindow");
    EXPECT_FALSE(radio_->isVisible());
    EXPECT_FALSE(item->isChecked());

    // A radio message from the host shows the window and its text: only while logged on.
    app_->link().received("radio,Intercom,FLIGHT-All stations\n");
    EXPECT_FALSE(radio_->isVisible());
    g::hostConnected = true;
    app_->link().received("radio,Intercom,FLIGHT-All stations, listen\n");
    EXPECT_TRUE(radio_->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(radio_->recvField()->toPlainText(), "FLIGHT-All stations, listen\n") << "the comma and what follows kept";
    app_->link().received("radio,UHF,ASTRO-Hello\n");
    EXPECT_EQ(radio_->recvField()->toPlainText(), "FLIGHT-All stations, listen\n") << "UHF not received";

    // Reset Consoles lifts the channel buttons.
    channelButton(B::recvUHF)->click();
    channelButton(B::monUHF)->click();
    app_->link().received("radio,UHF,ASTRO-Hello\n");
    EXPECT_TRUE(radio_->recvField()->toPlainText().endsWith("ASTRO-Hello\n"));
    app_->choose("ConnectReset");
    EXPECT_FALSE(mcc::radioChannels().down(B::recvUHF));
    EXPECT_FALSE(channelButton(B::recvUHF)->isChecked());
}

// A host that sends radio text without pause, telemetry among it, as the link reads it: the
// received area takes a turn's lines in one change, not one a line, so the lines cost the console
// next to nothing; after each turn the area holds every kept line, the newest last, and every
// telemetry message between the lines is shown.
TEST_F(RadioWindowsTest, ARadioFloodGoesIntoTheReceivedAreaOnceATurn) {
    g::hostConnected = true;
    app_->link().received("radio,Intercom,CAPCOM-Radio check\n");
    ASSERT_TRUE(radio_->isVisible());
    QTextDocument* area = radio_->recvField()->document();
    int changes = 0;
    QObject::connect(area, &QTextDocument::contentsChange, [&](int, int, int) { ++changes; });
    // A few lines are added to the area; more are drawn afresh with the lines kept before them.
    for (const int lines : {20, 100, 3000}) {
        SCOPED_TRACE(lines);
        std::string read;
        for (int i = 0; i < lines; ++i) {
            read += "radio,Intercom,CAPCOM-Line " + std::to_string(i) + "\n";
            if (i % 100 == 99) {
                zenora::wire::Telemetry t;
                t.mode = "Orbital";
                t.missionTime = i;
                read += zenora::wire::frame(zenora::wire::telemetryMessage(t));
            }
        }
        changes = 0;
        int turns = 1;
        for (bool more = app_->link().received(read); more; more = app_->link().serve()) {
            ++turns;
            EXPECT_EQ(radio_->recvField()->toPlainText().toStdString(), mcc::radioModel().received());
            QCoreApplication::processEvents();
        }
        EXPECT_LE(changes, 3 * turns) << "the lines of a turn added together";
        EXPECT_EQ(radio_->recvField()->toPlainText().toStdString(), mcc::radioModel().received());
        EXPECT_TRUE(radio_->recvField()->toPlainText().endsWith("CAPCOM-Line " + QString::number(lines - 1) + "\n"));
        if (lines >= 100) {
            EXPECT_EQ(g::currTime, lines - 1);
        }
    }
    g::hostConnected = false;
}

TEST_F(RadioWindowsTest, KeysSendStepConsolesAndKeepTheTextWithoutAChannel) {
    g::consoleCapComEnabled = true;
    g::consoleFlightEnabled = true;
    mcc::updateConsoleList();
    app_->choose("RadioWindow");
    QLineEdit* xmit = radio_->xmitField();
    xmit->setFocus();
    QTest::keyClicks(xmit, "Go");
    EXPECT_EQ(mcc::radioModel().xmitText, "Go");

    // Return with no transmit button down: nothing happens.
    QTest::keyClick(xmit, Qt::Key_Return);
    EXPECT_EQ(xmit->text(), "Go");
    EXPECT_EQ(radio_->recvField()->toPlainText(), "");

    // The arrow keys step the consoles and still move the caret.
    EXPECT_EQ(xmit->cursorPosition(), 2);
    QTest::keyClick(xmit, Qt::Key_Left);
    EXPECT_EQ(app_->window().titleText(), "FLIGHT DIRECTOR");
    EXPECT_EQ(xmit->cursorPosition(), 1);
    QTest::keyClick(radio_->recvField(), Qt::Key_Right);
    EXPECT_EQ(app_->window().titleText(), "WORLD MAP");
    QTest::keyClick(xmit, Qt::Key_Right);
    EXPECT_EQ(app_->window().titleText(), "CAPSULE COMMUNICATOR");

    // Logged off, a send is shown marked and the text stays.
    channelButton(B::xmitHF)->click();
    QTest::keyClick(xmit, Qt::Key_Return);
    EXPECT_EQ(radio_->recvField()->toPlainText(), "Go (not sent)\n");
    EXPECT_EQ(xmit->text(), "Go");

    radio_->clearButton()->click();
    EXPECT_EQ(radio_->recvField()->toPlainText(), "");
    EXPECT_EQ(xmit->text(), "");
}

TEST_F(RadioWindowsTest, ChannelButtonsLiftTheirPartnersOnScreen) {
    for (std::size_t b = 0; b < B::kCount; ++b) {
        ASSERT_NE(channelButton(static_cast<B>(b)), nullptr) << mcc::RadioChannels::name(static_cast<B>(b));
    }
    EXPECT_EQ(app_->window().item("xmitIntcCtl")->geometry().size(), QSize(40, 30));
    console::ChannelButton* uhf = channelButton(B::xmitUHF);
    console::ChannelButton* hf = channelButton(B::xmitHF);
    console::ChannelButton* intercom = channelButton(B::xmitIntc);
    console::ChannelButton* recv = channelButton(B::recvUHF);
    EXPECT_EQ(uhf->text(), "UHF");
    EXPECT_EQ(intercom->text(), "ON");
    for (auto* b : {uhf, hf, intercom, recv}) EXPECT_FALSE(b->isChecked());
    uhf->click();
    recv->click();
    hf->click();
    EXPECT_FALSE(uhf->isChecked());
    EXPECT_TRUE(hf->isChecked());
    EXPECT_TRUE(recv->isChecked()) << "another group";
    intercom->click();
    EXPECT_TRUE(intercom->isChecked());
    EXPECT_FALSE(hf->isChecked());
    intercom->click();
    EXPECT_FALSE(intercom->isChecked()) << "pressed again, lifted";
    EXPECT_EQ(mcc::radioChannels().transmitChannel(), "");
}

TEST_F(RadioWindowsTest, PhrasesAndTheirEditor) {
    app_->choose("RadioWindow");
    QComboBox* popup = radio_->phraseMenu();
    EXPECT_EQ(popupItems(popup), QStringList({"Auto Phrase List", "Over", "Say Again", "Copy"}));
    radio_->xmitField()->setText(QStringLiteral("typed"));
    emit radio_->xmitField()->textEdited(radio_->xmitField()->text());
    popup->setCurrentIndex(1);
    emit popup->activated(1);
    EXPECT_EQ(radio_->xmitField()->text(), "Over: ");
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(radio_->xmitField()->cursorPosition(), 6);

    // Cancel drops every change.
    radio_->editButton()->click();
    console::AutoPhraseEditor* editor = radio_->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isModal());
    EXPECT_EQ(editor->windowTitle(), "Auto Phrase Editor");
    EXPECT_EQ(editor->list()->count(), 3);
    EXPECT_EQ(editor->doneButton()->geometry(), QRect(243, 187, 69, 20));
    EXPECT_EQ(editor->cancelButton()->geometry(), QRect(154, 187, 69, 20));
    editor->list()->setCurrentRow(0);
    editor->deleteRow();
    editor->addRow();
    editor->cancelButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(radio_->editor(), nullptr) << "closed, not kept";
    EXPECT_EQ(popupItems(popup), QStringList({"Auto Phrase List", "Over", "Say Again", "Copy"}));

    // A fresh editor from the popup; Add twice, Delete without a selection, a cell renamed and
    // still open when Done is pressed.
    radio_->editButton()->click();
    editor = radio_->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->list()->count(), 3);
    editor->addRow();
    editor->addRow();
    editor->list()->clearSelection();
    editor->deleteRow();
    ASSERT_EQ(editor->list()->count(), 5);
    editor->list()->setCurrentRow(1);
    editor->list()->editItem(editor->list()->item(1));
    auto* cell = editor->list()->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    cell->setText(QStringLiteral("Stand by"));
    editor->doneButton()->click();
    EXPECT_EQ(popupItems(popup),
              QStringList({"Auto Phrase List", "Over", "Stand by", "Copy", "NEW PHRASE", "NEW PHRASE"}));
    EXPECT_EQ(popup->currentIndex(), 0);
    emit popup->activated(2);
    EXPECT_EQ(radio_->xmitField()->text(), "Stand by: ");

    // Every row deleted: the header alone.
    radio_->editButton()->click();
    editor = radio_->editor();
    while (editor->list()->count() > 0) {
        editor->list()->setCurrentRow(0);
        editor->deleteRow();
    }
    editor->doneButton()->click();
    EXPECT_EQ(popupItems(popup), QStringList({"Auto Phrase List"}));
}

TEST_F(RadioWindowsTest, FlightDirectorNotesAndDocumentFields) {
    g::consoleFlightEnabled = true;
    g::consoleSurgeonEnabled = true;
    mcc::updateConsoleList();
    app_->choose("ConsoleFlightDirector");
    auto* notes = qobject_cast<console::NotesField*>(app_->window().item("EditFieldNotes"));
    auto* plan = qobject_cast<console::DocumentField*>(app_->window().item("EditFieldFlightPlan"));
    auto* emergency = qobject_cast<console::DocumentField*>(app_->window().item("EditFieldEmergChecklist"));
    auto* clear = qobject_cast<console::ClearNotesButton*>(app_->window().item("BevelButtonClearNotes"));
    ASSERT_TRUE(notes && plan && emergency && clear);
    EXPECT_EQ(plan->geometry().size(), QSize(400, 120));
    EXPECT_EQ(notes->geometry().size(), QSize(192, 276));
    EXPECT_FALSE(plan->toPlainText().isEmpty());
    EXPECT_EQ(plan->toPlainText(), QString::fromStdString(g::FlightPlanText));
    EXPECT_EQ(emergency->toPlainText(), QString::fromStdString(g::EmergCheckListText));
    EXPECT_EQ(notes->toPlainText(), "For Notes");

    // Typing goes at the end wherever the caret is; Backspace takes the last character.
    notes->moveCursor(QTextCursor::Start);
    QTest::keyClicks(notes, "ab");
    EXPECT_EQ(notes->toPlainText(), "For Notesab");
    QTest::keyClick(notes, Qt::Key_Backspace);
    EXPECT_EQ(notes->toPlainText(), "For Notesa");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "GO");
    EXPECT_EQ(notes->toPlainText(), "For Notesa\nGO");
    QTest::keyClick(notes, Qt::Key_Right);
    EXPECT_EQ(app_->window().titleText(), "FLIGHT SURGEON");
    EXPECT_EQ(notes->toPlainText(), "For Notesa\nGO");

    // In a document field only the arrows act.
    const QString before = plan->toPlainText();
    QTest::keyClicks(plan, "x");
    QTest::keyClick(plan, Qt::Key_Backspace);
    EXPECT_EQ(plan->toPlainText(), before);
    QTest::keyClick(plan, Qt::Key_Left);
    EXPECT_EQ(app_->window().titleText(), "FLIGHT DIRECTOR");

    clear->click();
    EXPECT_EQ(notes->toPlainText(), "");
    QTest::keyClicks(notes, "T");
    EXPECT_EQ(notes->toPlainText(), "T");

    // The host's new mission mode shows its documents in the fields; the notes stay. A field
    // changes its page at most once a display frame: one changed just before (the documents
    // the console's first start read) shows the mode's with the next frame.
    app_->link().received("clientStartSim,Orbital\n");
    ASSERT_EQ(g::SimulatorMode, "Orbital");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->toPlainText() == QString::fromStdString(g::FlightPlanText); }));
    EXPECT_EQ(notes->toPlainText(), "T");

    // The modes in turn: a mode's document, shown before, is brought forward as it was laid out,
    // not filled in again.
    const QString orbitalPlan = plan->toPlainText();
    QPlainTextEdit* orbitalPage = plan->shownPage();
    app_->link().received("clientStartSim,Sub-Orbital\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->toPlainText() != orbitalPlan; }));
    EXPECT_EQ(plan->toPlainText(), QString::fromStdString(g::FlightPlanText));
    app_->link().received("clientStartSim,Orbital\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan->toPlainText() == orbitalPlan; }));
    EXPECT_EQ(plan->shownPage(), orbitalPage);
}

// Window > Flight Plan when the mode's flight plan was not found: the menu tells why and opens
// no empty window; the documents that were found open as before.
TEST_F(RadioWindowsTest, AMissingDocumentIsToldByItsMenuItemAndOpensNoWindow) {
    testing_support::TempFolder program;
    const auto data = testing_support::copyDataFolder(program, ZENORA_TEST_DATA_DIR, {"xml", "text"});
    std::filesystem::remove(data / "text" / "OrbFlightPlan.txt");
    zenora::setProgramFolder(program.path());
    app_->link().received("clientStartSim,Orbital\n");
    ASSERT_EQ(g::SimulatorMode, "Orbital");
    QCoreApplication::processEvents();
    services_.dialogs.messages.clear();

    app_->choose("HelpFlightPlan");
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "Missing file: OrbFlightPlan.txt, in the text folder.\nThe flight plan cannot be shown.");
    EXPECT_EQ(app_->documentWindows().count(), 0u);

    app_->choose("HelpChecklist");
    EXPECT_NE(app_->documentWindows().find("Orbital Checklist"), nullptr);
    EXPECT_EQ(services_.dialogs.messages.size(), 1u);
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
}

TEST_F(RadioWindowsTest, DocumentWindowsOpenWhereTheirKindWasClosedAndAreFoundAgain) {
    app_->choose("HelpChecklist");
    console::FlightPlanWindow* checklist = app_->documentWindows().find("Sub-Orbital Checklist");
    ASSERT_NE(checklist, nullptr);
    EXPECT_TRUE(checklist->isVisible());
    EXPECT_EQ(checklist->geometry(), QRect(140, 140, 300, 300));
    EXPECT_EQ(checklist->textField()->toPlainText(), QString::fromStdString(g::CheckListText));
    EXPECT_EQ(checklist->textField()->geometry(), QRect(0, 0, 300, 290));

    // Among several open windows the checklist is found again, not opened twice.
    app_->choose("HelpFlightPlan");
    app_->choose("HelpEmergencyChecklist");
    ASSERT_EQ(app_->documentWindows().count(), 3u);
    EXPECT_EQ(app_->documentWindows().find("Sub-Orbital Flight Plan")->geometry(), QRect(100, 100, 300, 300));
    EXPECT_EQ(app_->documentWindows().find("Sub-Orbital Emergency Checklist")->geometry(), QRect(180, 180, 300, 300));
    app_->choose("HelpChecklist");
    EXPECT_EQ(app_->documentWindows().count(), 3u);
    EXPECT_EQ(app_->documentWindows().find("sub-orbital checklist"), checklist);

    // Moved, resized and closed: the next checklist (of the other mode too) opens there.
    checklist->setGeometry(500, 60, 420, 380);
    EXPECT_EQ(checklist->textField()->geometry(), QRect(0, 0, 420, 370)) << "10 pixels short of the bottom";
    checklist->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app_->documentWindows().count(), 2u);
    EXPECT_EQ(app_->documentWindows().find("Sub-Orbital Checklist"), nullptr);
    g::SimulatorMode = "Orbital";
    app_->choose("HelpChecklist");
    console::FlightPlanWindow* orbital = app_->documentWindows().find("Orbital Checklist");
    ASSERT_NE(orbital, nullptr);
    EXPECT_EQ(orbital->geometry(), QRect(500, 60, 420, 380));
    EXPECT_EQ(mcc::openingPlace("Orbital Flight Plan"), (mcc::WindowPlace{100, 100, 300, 300}));

    // Reset Consoles keeps the remembered places.
    app_->choose("ConnectReset");
    EXPECT_EQ(mcc::openingPlace("Orbital Checklist"), (mcc::WindowPlace{60, 500, 420, 380}));
}

// Both radio windows' received area under a peer's flood, a line in each pass of the event loop
// (a typed sentence, and a long line cut to its limit and wrapped): whoever reads the area finds
// every line as soon as it is shown, yet the area is painted once in a display frame, not once
// a line, and at the frame's end it shows the newest line.
TEST(RadioLinesViewTest, AFloodIsReadAtOnceAndDrawnOnceAFrame) {
    app_testing::ensureTestApplication();
    using zenora::radio::RadioText;
    for (const std::size_t bytes : {std::size_t{80}, std::size_t{3000}}) {
        SCOPED_TRACE(bytes);
        QPlainTextEdit area;
        area.resize(406, 118);
        // A frame longer than the test: only endFrame ends it.
        network::RadioLinesView view(area, 3'600'000);
        RadioText text;
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        QCoreApplication::processEvents();
        const app_testing::PaintCounter counter(*area.viewport());

        for (std::size_t i = 0; i < RadioText::kMaxLines + 100; ++i) {
            text.appendLine(std::to_string(i) + std::string(bytes, 'r'));
            view.show(text);
            // The line after the last line feed is empty.
            ASSERT_EQ(area.document()->lastBlock().previous().text().toStdString(), text.lines().back()) << i;
            QCoreApplication::processEvents();
        }
        EXPECT_LE(counter.paints, 1) << "painted once in the frame";
        EXPECT_EQ(area.toPlainText().toStdString(), text.received());

        view.endFrame();
        QCoreApplication::processEvents();
        EXPECT_GE(counter.paints, 1);
        EXPECT_LE(counter.paints, 2) << "painted once more at the frame's end";
        const QScrollBar* bar = area.verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the newest line in view";
    }
}

}  // namespace
