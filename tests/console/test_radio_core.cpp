// The console's radio and flight director logic without windows: the channel buttons and what
// they let through, the radio message a send makes, the received lines, the auto phrases and
// their editor, the notes' key rule, and the document windows' places and look-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/console_state.hpp"
#include "console/core/flight_director.hpp"
#include "console/core/radio.hpp"

namespace {

namespace g = mcc::globals;
using B = mcc::RadioChannels::Button;

// Pages are plain numbers that also pick the identifier a send puts before its text: 3 gives
// "CAPCOM-", 7 gives "FLIGHT-" and 0 gives none. The cases below use 9 and 10 as bare numbers in
// the same way.
constexpr std::int32_t kCapcom = 3, kFlight = 7, kMap = 0;

// The buttons down, as names in button order.
std::string downNames(const mcc::RadioChannels& c) {
    std::string s;
    // The walk follows the order of the enum, not of the presses, so recvUHF, monHF, xmitHF still
    // reads "xmitHFCtl recvUHFCtl monHFCtl". The expected strings below depend on that order.
    for (std::size_t b = 0; b < B::kCount; ++b) {
        if (c.down(static_cast<B>(b))) s += std::string(s.empty() ? "" : " ") + std::string(mcc::RadioChannels::name(static_cast<B>(b)));
    }
    return s;
}

// The radio logic reads its settings from globals shared by the whole test program, so SetUp gives
// every test the same start: connected, identifiers on, time stamps off, clock at 0. A test may
// change them without putting them back for the next test of this fixture.
class RadioCore : public ::testing::Test {
protected:
    void SetUp() override {
        g::hostConnected = true;
        g::enableAutoID = true;
        g::enableTimeStamp = false;
        g::currTime = 0;
    }
    // Only the connection flag is put back here; the other three globals keep the last values
    // until the next SetUp.
    void TearDown() override { g::hostConnected = false; }

    // Starts with every button up and presses in the order given. The order matters, because a
    // later press lifts its partner in the same group.
    mcc::RadioChannels press(std::initializer_list<B> presses) {
        mcc::RadioChannels c;
        for (B b : presses) c.press(b);
        return c;
    }

    std::vector<std::string> sent;
    // Stands in for the link: each message is copied into sent, since a string_view need not
    // outlive the call. It captures this, so it must not be used after the fixture is gone.
    std::function<void(std::string_view)> sender = [this](std::string_view m) { sent.emplace_back(m); };
};

TEST_F(RadioCore, ChannelButtonsLiftTheirPartnersOnly) {
    const struct {
        std::initializer_list<B> presses;
        const char* down;
    } cases[] = {
        {{B::xmitUHF}, "xmitUHFCtl"},
        {{B::xmitUHF, B::xmitHF}, "xmitHFCtl"},
        {{B::xmitUHF, B::xmitHF, B::xmitIntc}, "xmitIntcCtl"},
        {{B::xmitIntc, B::xmitIntc}, ""},  // pressing the one down lifts it: none left
        {{B::xmitIntc, B::xmitUHF}, "xmitUHFCtl"},
        {{B::recvUHF, B::recvHF}, "recvHFCtl"},
        {{B::monHF, B::monUHF}, "monUHFCtl"},
        // The groups leave each other alone.
        {{B::recvUHF, B::monHF, B::xmitHF}, "xmitHFCtl recvUHFCtl monHFCtl"},
        {{B::recvUHF, B::xmitUHF, B::monUHF, B::xmitHF}, "xmitHFCtl recvUHFCtl monUHFCtl"},
    };
    for (const auto& c : cases) {
        const mcc::RadioChannels channels = press(c.presses);
        EXPECT_EQ(downNames(channels), c.down) << "after " << c.presses.size() << " presses";
    }
    // One button from each group is down, so releaseAll has to clear all three groups to pass.
    mcc::RadioChannels all = press({B::xmitHF, B::recvUHF, B::monHF});
    all.releaseAll();
    EXPECT_EQ(downNames(all), "");
    EXPECT_EQ(mcc::RadioChannels::byName("recvHFCtl"), B::recvHF);
    // kCount doubles as the "no such button" answer, so a caller has to check for it before using
    // the result as a button.
    EXPECT_EQ(mcc::RadioChannels::byName("nope"), B::kCount);
}

TEST_F(RadioCore, ReceivedTextIsShownByBandReceiveMonitorAndPage) {
    // Intercom passes with no button down. A band needs its own receive button and, on every page
    // tried here but the communicator's, its own monitor button too: "UHF" on page 7 with recvUHF
    // and monHF down is refused. Upper and lower case count the same, and an empty or unknown
    // channel is refused.
    const struct {
        std::initializer_list<B> presses;
        const char* channel;
        std::int32_t page;
        bool shown;
    } cases[] = {
        {{}, "Intercom", kMap, true},
        {{}, "intercom", kFlight, true},
        {{}, "UHF", kCapcom, false},                      // receive button up
        {{B::monUHF}, "UHF", kFlight, false},             // monitoring without receiving
        {{B::recvUHF}, "UHF", kCapcom, true},             // the communicator needs no monitor
        {{B::recvUHF}, "uhf", kCapcom, true},
        {{B::recvUHF}, "UHF", kFlight, false},
        {{B::recvUHF, B::monUHF}, "UHF", kFlight, true},
        {{B::recvUHF, B::monUHF}, "UHF", kMap, true},
        {{B::recvUHF, B::monHF}, "UHF", kFlight, false},  // the other band's monitor
        {{B::recvUHF, B::monHF}, "HF", kCapcom, false},   // HF not received
        {{B::recvHF}, "HF", kCapcom, true},
        {{B::recvHF, B::monHF}, "hf", 10, true},
        {{B::recvHF}, "HF", 9, false},
        {{B::recvUHF, B::monUHF}, "", kCapcom, false},
        {{B::recvUHF, B::monUHF}, "VHF", kCapcom, false},
    };
    for (const auto& c : cases) {
        mcc::RadioModel model;
        EXPECT_EQ(model.radioRecv(c.channel, "Go", press(c.presses), c.page), c.shown)
            << "channel '" << c.channel << "' page " << c.page;
        // The return value and the text must agree: refused text leaves no trace. With time stamps
        // off, an accepted line is just the text and a line end.
        EXPECT_EQ(model.received(), c.shown ? "Go\n" : "");
    }
}

TEST_F(RadioCore, SendMakesOneMessageOnTheFirstTransmitChannel) {
    const struct {
        std::initializer_list<B> presses;
        bool autoId;
        std::int32_t page;
        const char* text;
        const char* message;  // "" for none
    } cases[] = {
        {{B::xmitHF}, true, kFlight, "Go", "radio,HF,FLIGHT-Go"},
        {{B::xmitUHF}, true, kCapcom, "Roger, out", "radio,UHF,CAPCOM-Roger, out"},  // commas sent whole
        {{B::xmitUHF}, true, kMap, "Go", "radio,UHF,Go"},                            // the map has no identifier
        {{B::xmitIntc}, false, 10, "Pulse fine", "radio,Intercom,Pulse fine"},
        {{B::xmitHF}, true, kCapcom, "", "radio,HF,CAPCOM-"},                        // empty text still goes
        {{B::xmitUHF}, true, 9, "x", "radio,UHF,RETRO-x"},
    };
    for (const auto& c : cases) {
        // The list of messages and the identifier setting outlast one pass of the loop, so both
        // are set again for each case; otherwise the size check would fail from the second case
        // on.
        sent.clear();
        g::enableAutoID = c.autoId;
        mcc::RadioModel model;
        model.xmitText = c.text;
        EXPECT_EQ(model.send(press(c.presses), c.page, sender), mcc::RadioModel::SendResult::sent);
        ASSERT_EQ(sent.size(), 1u) << c.message;
        EXPECT_EQ(sent[0], c.message);
        EXPECT_EQ(model.received(), std::string(c.text) + "\n") << "the line carries the typed text alone";
        // A send that went out empties the typed text; the next test shows that the other two
        // results keep it.
        EXPECT_EQ(model.xmitText, "");
    }
    // Intercom and UHF both down cannot happen by pressing; intercom wins over any band.
    mcc::RadioChannels channels;
    channels.press(B::xmitUHF);
    EXPECT_EQ(channels.transmitChannel(), "UHF");
    // This press also lifts UHF, so intercom is the only transmit button down when the channel is
    // read.
    channels.press(B::xmitIntc);
    EXPECT_EQ(channels.transmitChannel(), "Intercom");
}

TEST_F(RadioCore, SendWithoutChannelOrConnectionKeepsTheText) {
    mcc::RadioModel model;
    model.xmitText = "Standing by";
    // The console is connected here, so the missing channel alone stops the send. Unlike a send
    // while logged off, it adds no line to the received text.
    EXPECT_EQ(model.send(mcc::RadioChannels{}, kCapcom, sender), mcc::RadioModel::SendResult::noChannel);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(model.received(), "");
    EXPECT_EQ(model.xmitText, "Standing by");

    g::hostConnected = false;
    EXPECT_EQ(model.send(press({B::xmitUHF}), kCapcom, sender), mcc::RadioModel::SendResult::notSent);
    EXPECT_TRUE(sent.empty()) << "nothing reaches the link while logged off";
    EXPECT_EQ(model.received(), "Standing by (not sent)\n");
    EXPECT_EQ(model.xmitText, "Standing by") << "kept for another try";

    g::hostConnected = true;
    // The text is still the one set at the top of the test, so a retry needs no retyping. The
    // single entry in sent also shows that the two failed tries never called the sender.
    EXPECT_EQ(model.send(press({B::xmitUHF}), kCapcom, sender), mcc::RadioModel::SendResult::sent);
    EXPECT_EQ(sent, std::vector<std::string>{"radio,UHF,CAPCOM-Standing by"});
}

TEST_F(RadioCore, LinesCarryTheMissionTimeWhileTimeStampsAreOn) {
    // 3725 s is 3600 + 2 * 60 + 5, hence 01:02:05. Before liftoff the sign stands once in front
    // and the rest counts as a positive time, so -20 gives -00:00:20.
    const struct {
        bool stamp;
        std::int32_t time;
        const char* line;
    } cases[] = {
        {true, 3725, "01:02:05-Copy\n"},
        {true, -20, "-00:00:20-Copy\n"},
        {true, 0, "00:00:00-Copy\n"},
        {false, 3725, "Copy\n"},
    };
    for (const auto& c : cases) {
        g::enableTimeStamp = c.stamp;
        g::currTime = c.time;
        mcc::RadioModel model;
        model.radioDisplay("Copy");
        EXPECT_EQ(model.received(), c.line);
    }
    // An empty send with time stamps on shows the stamp and "-" alone.
    g::enableTimeStamp = true;
    g::currTime = 90;
    mcc::RadioModel model;
    model.send(press({B::xmitHF}), kCapcom, sender);
    model.radioDisplay("second");
    EXPECT_EQ(model.received(), "00:01:30-\n00:01:30-second\n");
    // Taken before clear, so the last check shows that emptying the text raises the number just as
    // a change should.
    const auto revision = model.revision();
    model.xmitText = "typed";
    model.clear();
    EXPECT_EQ(model.received(), "");
    EXPECT_EQ(model.xmitText, "");
    EXPECT_GT(model.revision(), revision);
}

TEST_F(RadioCore, PhrasesReplaceTheTextAndTheEditorWritesBackOnDone) {
    mcc::RadioModel model;
    ASSERT_EQ(model.phrases, (std::vector<std::string>{"Over", "Say Again", "Copy"}));
    model.xmitText = "typed";
    EXPECT_FALSE(model.choosePhrase(0)) << "the title is no phrase";
    // Choices count from the title at 0, so phrase n sits at phrases[n - 1]. With three phrases 3
    // is the last valid choice and 4 is refused, leaving the typed text alone.
    EXPECT_FALSE(model.choosePhrase(4));
    EXPECT_EQ(model.xmitText, "typed");
    EXPECT_TRUE(model.choosePhrase(1));
    EXPECT_EQ(model.xmitText, "Over: ");

    // The editor works on its own copy of the phrases; the model sees nothing of it until apply.
    mcc::PhraseEditor editor(model);
    editor.add();
    editor.add();
    EXPECT_EQ(editor.rows, (std::vector<std::string>{"Over", "Say Again", "Copy", "NEW PHRASE", "NEW PHRASE"}));
    editor.remove(-1);
    // Rows count from 0, without a title, so with five rows 4 is the last and 5 is already
    // outside.
    editor.remove(5);
    EXPECT_EQ(editor.rows.size(), 5u) << "no selection, nothing removed";
    // An emptied row is kept, not dropped, so the phrases after it keep their places in the menu:
    // choice 2 below is this empty one.
    editor.rows[1] = "";
    EXPECT_EQ(model.phrases.size(), 3u) << "nothing changes before Done";
    editor.apply(model);
    EXPECT_EQ(model.phrases, (std::vector<std::string>{"Over", "", "Copy", "NEW PHRASE", "NEW PHRASE"}));
    EXPECT_TRUE(model.choosePhrase(2));
    EXPECT_EQ(model.xmitText, ": ") << "an emptied phrase leaves the colon alone";

    mcc::PhraseEditor none(model);
    while (!none.rows.empty()) none.remove(0);
    // An empty list is a valid result and replaces the old phrases; it does not bring the default
    // ones back.
    none.apply(model);
    EXPECT_TRUE(model.phrases.empty());
    EXPECT_FALSE(model.choosePhrase(1));
}

TEST_F(RadioCore, EveryPageHasItsIdentifier) {
    // The place in this list is the page number. The dash belongs to the identifier, so a send can
    // join it straight to the text, and page 0 adds no stray dash.
    const char* ids[] = {"", "ACS-", "BOOSTER-", "CAPCOM-", "ELC-", "ENV-", "FDO-", "FLIGHT-", "PRO-", "RETRO-", "SURGEON-"};
    for (std::int32_t page = 0; page <= 10; ++page) EXPECT_EQ(mcc::getConsoleID(page), ids[page]) << page;
    // Numbers on either side of the table give the empty identifier, as the map does, instead of
    // reading past its ends.
    EXPECT_EQ(mcc::getConsoleID(-1), "");
    EXPECT_EQ(mcc::getConsoleID(11), "");
}

TEST(FlightDirectorNotes, KeysGoAtTheEndAndBackspaceDeletes) {
    // Each key is the text it produces. A tab deletes just as a backspace does, deleting from
    // empty notes does nothing, and "\r" is stored as "\n". The accented letter is two bytes in
    // UTF-8, and both must go, or the notes would end in a broken character.
    const struct {
        const char* before;
        std::vector<std::string> keys;
        const char* after;
    } cases[] = {
        {"For Notes", {"a", "b"}, "For Notesab"},
        {"For Notesab", {"\t"}, "For Notesa"},
        {"For Notesab", {"\b", "\b"}, "For Notes"},
        {"", {"\b"}, ""},
        {"", {"\t"}, ""},
        {"", {"x"}, "x"},
        {"line", {"\r", "next"}, "line\nnext"},
        {"caf\xC3\xA9", {"\b"}, "caf"},   // a whole character, not half of one
        {"ok", {"\x1b", "\x16"}, "ok"},  // Escape and Ctrl+V add nothing invisible
        {"ok", {""}, "ok"},
    };
    for (const auto& c : cases) {
        std::string notes = c.before;
        for (const std::string& key : c.keys) mcc::notesKey(notes, key);
        EXPECT_EQ(notes, c.after) << "from '" << c.before << "'";
    }
    // The cases edit their own strings, so the shared notes still hold their opening text.
    EXPECT_EQ(mcc::flightNotes(), "For Notes");
}

TEST(DocumentWindows, PlacesAreRememberedPerKind) {
    // The places are shared by the whole program, so the defaults are set first; places stored
    // earlier would otherwise show through.
    mcc::initFlightPlanWindows();
    EXPECT_EQ(mcc::openingPlace("Orbital Flight Plan"), (mcc::WindowPlace{100, 100, 300, 300}));
    EXPECT_EQ(mcc::openingPlace("Sub-Orbital Checklist"), (mcc::WindowPlace{140, 140, 300, 300}));
    EXPECT_EQ(mcc::openingPlace("Orbital Emergency Checklist"), (mcc::WindowPlace{180, 180, 300, 300}));

    // The checklist moved and resized: the next checklist of either mode opens there.
    mcc::storeClosingPlace("Orbital Checklist", {60, 500, 420, 380});
    // Stored under the Orbital title and read under the Sub-Orbital one: the mode is no part of
    // what a place is kept by.
    EXPECT_EQ(mcc::openingPlace("Sub-Orbital Checklist"), (mcc::WindowPlace{60, 500, 420, 380}));
    EXPECT_EQ(mcc::openingPlace("Sub-Orbital Flight Plan"), (mcc::WindowPlace{100, 100, 300, 300}));
    EXPECT_EQ(mcc::openingPlace("Sub-Orbital Emergency Checklist"), (mcc::WindowPlace{180, 180, 300, 300}));

    const struct {
        const char* title;
        int column;
    } columns[] = {{"Orbital Flight Plan", 0}, {"sub-orbital flight plan", 0}, {"Orbital Checklist", 1},
                   {"SUB-ORBITAL CHECKLIST", 1}, {"Orbital Emergency Checklist", 2}, {"Notes", 2}};
    // The emergency title also contains the word "Checklist" but must give 2, not 1, so matching
    // on that word alone would mix up the two kinds.
    for (const auto& c : columns) EXPECT_EQ(mcc::closingColumn(c.title), c.column) << c.title;

    // Any other title is kept with the emergency checklist.
    mcc::storeClosingPlace("Notes", {1, 2, 3, 4});
    EXPECT_EQ(mcc::openingPlace("Orbital Emergency Checklist"), (mcc::WindowPlace{1, 2, 3, 4}));

    // A restart begins from the defaults again.
    mcc::initFlightPlanWindows();
    EXPECT_EQ(mcc::openingPlace("Orbital Checklist"), (mcc::WindowPlace{140, 140, 300, 300}));
}

TEST(DocumentWindows, ADocumentIsFoundAmongAnyNumberOfOpenWindows) {
    mcc::OpenDocuments open;
    const char* titles[] = {"Orbital Flight Plan", "Orbital Checklist", "Orbital Emergency Checklist",
                            "Sub-Orbital Flight Plan", "Sub-Orbital Checklist"};
    std::vector<int> ids;
    // Ids are gathered in title order, so ids[i] belongs to titles[i] in the checks below.
    for (const char* t : titles) ids.push_back(open.opened(t));
    EXPECT_EQ(open.size(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(open.find(titles[i]), ids[i]) << titles[i];
    EXPECT_EQ(open.find("orbital CHECKLIST"), ids[1]);
    EXPECT_FALSE(open.find("Sub-Orbital Emergency Checklist"));
    // Closing goes by id and touches that window only. The fifth window keeps its id afterwards,
    // so an id must not be treated as a position in the list.
    open.closed(ids[0]);
    EXPECT_FALSE(open.find("Orbital Flight Plan"));
    EXPECT_EQ(open.find("Sub-Orbital Checklist"), ids[4]);
    // An id is not handed out again for the same title, so one kept from the closed window cannot
    // be mistaken for the new one.
    EXPECT_NE(open.opened("Orbital Flight Plan"), ids[0]) << "a new window, a new id";
}

}  // namespace
