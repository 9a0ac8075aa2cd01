/*
 * Checks how a document title becomes a file name, a window slot and an opened window, and how
 * panels are closed, updated and redrawn through the shared globals. Loading goes from title to
 * file name to text, then to a window in the title's slot; a missing file ends in a dialog
 * instead. The fixture's panels, shell and log record what was asked for, so order can be compared
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "tests/state/helpers/fixture.hpp"

namespace {

using globals::PanelWindow;
using helpers_test::HelpersTest;

TEST(Documents, FileNamesAndSlotsOfTheTitles) {
    struct Row {
        const char* title;
        const char* file;
        int slot;
    };
    // The name drops the spaces, shortens Orbital to Orb and otherwise keeps the case of the
    // title. The slot depends on the exact words: the last row has a trailing space, which
    // vanishes from the file name but misses the Flight Plan match and falls to slot 2.
    const Row rows[] = {
        {"Orbital Flight Plan", "OrbFlightPlan.txt", 0},
        {"Sub-Orbital Flight Plan", "SubOrbFlightPlan.txt", 0},
        {"Orbital Checklist", "OrbChecklist.txt", 1},
        {"sub-orbital checklist", "suborbchecklist.txt", 1},
        {"Orbital Emergency Checklist", "OrbEmergencyChecklist.txt", 2},
        {"Sub-Orbital Emergency Checklist", "SubOrbEmergencyChecklist.txt", 2},
        {"Orbital Flight Plan ", "OrbFlightPlan.txt", 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(globals::documentFileName(row.title), row.file) << row.title;
        EXPECT_EQ(globals::documentSlot(row.title), row.slot) << row.title;
    }
}

// Points the process-wide program folder at the parent of the test data folder so that documents
// are found there. The old folder is kept in saved_ and put back after each test, since later
// tests share the setting.
class DocumentTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        saved_ = zenora::programFolder();
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
    }
    void TearDown() override {
        zenora::setProgramFolder(saved_);
        HelpersTest::TearDown();
    }
    std::filesystem::path saved_;
};

TEST_F(DocumentTest, OpensTheDocumentInItsSlotAtItsPlace) {
    globals::loadDocument("Sub-Orbital Emergency Checklist");
    // Slot 2 lies two steps of 40 from the first window: 100 + 2 * 40 = 180 for both left and top,
    // at a size of 300 x 300.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"document:Sub-Orbital Emergency Checklist@180,180,300,300"}));
    EXPECT_NE(globals::FlightPlanWindows[2], nullptr);
    EXPECT_FALSE(globals::flightPlanText.empty());
    EXPECT_EQ(shell.documentText, globals::flightPlanText);
}

TEST_F(DocumentTest, AMissingDocumentIsReportedAndChangesNothing) {
    // A known text shows that a failed load neither clears nor replaces what was loaded before.
    globals::flightPlanText = "before";
    globals::loadDocument("Lunar Flight Plan");
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].text, "Missing LunarFlightPlan.txt .");
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(globals::flightPlanText, "before");
    EXPECT_EQ(globals::FlightPlanWindows[2], nullptr);
    // The leading path part stays in the derived name and only Orbital is shortened. The last
    // message is read because the first one is still in the list.
    globals::loadDocument("../Orbital Flight Plan");
    EXPECT_EQ(services.dialogs.messages.back().text, "Missing ../OrbFlightPlan.txt .");
}

using PanelHelpersTest = HelpersTest;

TEST_F(PanelHelpersTest, ClosePanelByNumber) {
    // Entry number - 1 is the window for that panel number, so the order here is the numbering
    // closePanel must keep.
    const PanelWindow byNumber[] = {PanelWindow::fuse, PanelWindow::attitude, PanelWindow::seq2,
                                    PanelWindow::epiClock, PanelWindow::electrical, PanelWindow::communications,
                                    PanelWindow::seq1, PanelWindow::attitudeInstruments, PanelWindow::environmental,
                                    PanelWindow::warningLights, PanelWindow::capsuleWindow, PanelWindow::periscope};
    // The loop goes one past each end of 1 to 12, where closing must hide nothing.
    for (int number = 0; number <= 13; ++number) {
        for (auto& w : panels.windows) w.visible = true;
        globals::currPanel = number;
        globals::closePanel();
        // Counting all hidden windows catches a call that closes the right panel and another one
        // with it.
        int hidden = 0;
        for (auto& w : panels.windows) hidden += w.visible ? 0 : 1;
        if (number < 1 || number > 12) {
            EXPECT_EQ(hidden, 0) << number;
            continue;
        }
        EXPECT_EQ(hidden, 1) << number;
        EXPECT_FALSE(panels.at(byNumber[number - 1]).visible) << number;
        // Closing does not reset the current panel number.
        EXPECT_EQ(globals::currPanel, number);
    }
}

TEST_F(PanelHelpersTest, IndicatorsCursorAndMainPanel) {
    globals::updateAllIndicators();
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"updateIndicators:seq1Panel", "updateIndicators:seq2Panel",
                                                     "updateIndicators:attitudePanel",
                                                     "updateIndicators:electricalPanel",
                                                     "updateIndicators:warningLightsPanel"}));
    globals::updateCursor(globals::PanelCursor::controller);
    globals::refreshBackgroundWindow();
    // The indicator updates above went to the panels' own record, so the log holds just these two
    // entries, in call order.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"cursor:controller", "mainPanel"}));
}

}  // namespace
