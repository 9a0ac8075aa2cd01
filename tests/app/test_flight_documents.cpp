/*
 * Exercises the three flight documents (plan, checklist, emergency checklist) by toggling them and
 * looking at the real windows that result. Each test begins with text files in a temporary program
 * folder, a shell that can open document windows, and slots and rectangles at their defaults. From
 * there a toggle is followed through everything it touches: the menu check mark, the slot in
 * globals::FlightPlanWindows, the saved rectangle and the window on screen have to agree. All of
 * that except the files is state of the whole process, so the fixture sets it up before a test and
 * clears it afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "sim/app/flight_documents.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/ui/flight_plan_window.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/init.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using app::DocumentRect;

// The shell as far as documents go: the real document windows, nothing else.
class DocumentShell final : public globals::ShellHost {
public:
    void showStatusWindow(std::string_view) override {}
    void hideStatusWindow() override {}
    void setHoldItemText(std::string_view) override {}
    bool fastForwardChecked() const override { return false; }
    void refreshMenus() override {}
    void setLoopTimerRunning(bool) override {}
    void postMessage(platform::MessageKind, std::string_view) override {}
    void showMissionReport() override {}
    void setMainPanelCursor(globals::PanelCursor) override {}
    void refreshMainPanel() override {}
    // Forwards to the real window code, so a toggle yields a window the tests can find on screen.
    // The order is top before left, the reverse of the x, y order of QRect.
    std::shared_ptr<zenora::UiObject> openDocumentWindow(std::string_view title, std::int32_t top, std::int32_t left,
                                                          std::int32_t width, std::int32_t height,
                                                          const std::string& text) override {
        return app::openFlightPlanWindow(title, top, left, width, height, text);
    }
};

class FlightDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is made.
        app_testing::ensureTestApplication();
        savedFolder_ = zenora::programFolder();
        zenora::setProgramFolder(dir_.path());
        fs::create_directories(textFolder());
        for (const char* name : {"OrbFlightPlan.txt", "OrbChecklist.txt", "OrbEmergencyChecklist.txt",
                                 "SubOrbFlightPlan.txt", "SubOrbChecklist.txt", "SubOrbEmergencyChecklist.txt"}) {
            // Each file holds its own name, so a test can tell from the text which of the six was
            // read.
            testing_support::writeText(textFolder() / name, std::string("Text of ") + name + "\nline two\n");
        }
        // Only the shell is supplied. The hosts keep a plain pointer to shell_, which is why
        // TearDown has to empty them before the fixture is destroyed.
        globals::installHelperHosts({&shell_, nullptr, nullptr, {}});
        globals::SimulatorMode = "Orbital";
        // Empties the slots and puts the default rectangles back, so no position saved by an
        // earlier test carries over.
        globals::initFlightPlanWindows();
        // The menu model is shared by all tests in the process, and check marks would otherwise
        // carry over.
        for (int k = 0; k < app::kDocumentKinds; ++k) app::menu().setChecked(app::documentMenuItem(k), false);
    }
    void TearDown() override {
        // Closing comes first, while the shell host is still installed. A close saves the window's
        // rectangle, so the defaults are restored after it and not before.
        app::closeAllDocumentWindows();
        globals::initFlightPlanWindows();
        // Closed windows are deleted now, not by the application's destructor at exit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        globals::installHelperHosts({});
        globals::SimulatorMode = "Sub-Orbital";
        zenora::setProgramFolder(savedFolder_);
    }

    fs::path textFolder() const { return dir_ / "Zenora! Data" / "text"; }

    // The open document window of that title (closed ones are hidden until they are deleted).
    static app::FlightPlanWin* openWindow(const QString& title) {
        // Looks through the application's widgets and not through the slots, so a test compares
        // two independent views: what is on screen and what globals::FlightPlanWindows says.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* doc = dynamic_cast<app::FlightPlanWin*>(w);
            if (doc != nullptr && doc->isVisible() && doc->windowTitle() == title) return doc;
        }
        return nullptr;
    }
    static int openWindowCount() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (dynamic_cast<app::FlightPlanWin*>(w) != nullptr && w->isVisible()) ++n;
        }
        return n;
    }

    // Reads the mark from the menu model; no menu bar exists in these tests.
    bool checked(int kind) const { return app::menu().item(app::documentMenuItem(kind)).checked; }

    // Collects the messages shown to the user; the missing-document test reads them back.
    testing_support::FakeServices services_;
    testing_support::TempFolder dir_;
    fs::path savedFolder_;
    DocumentShell shell_;
};

}  // namespace

TEST_F(FlightDocuments, DefaultRectanglesAreStaggeredByForty) {
    // The fields are top, left, width, height. Kind k starts at 100 + 40 * k in both directions,
    // so kind 2 is at 180, 180.
    const std::vector<DocumentRect> expected = {{100, 100, 300, 300}, {140, 140, 300, 300}, {180, 180, 300, 300}};
    for (int k = 0; k < app::kDocumentKinds; ++k) {
        EXPECT_EQ(app::savedDocumentRect(k), expected[static_cast<std::size_t>(k)]) << "kind " << k;
        EXPECT_EQ(globals::FlightPlanWindows[static_cast<std::size_t>(k)], nullptr);
    }
}

TEST_F(FlightDocuments, TitlesFollowTheMissionMode) {
    EXPECT_EQ(app::documentTitle(0, "Sub-Orbital"), "Sub-Orbital Flight Plan");
    // The mode is matched without regard to case, while the title has its own fixed spelling.
    EXPECT_EQ(app::documentTitle(1, "sub-orbital"), "Sub-Orbital Checklist");
    EXPECT_EQ(app::documentTitle(2, "Orbital"), "Orbital Emergency Checklist");
    EXPECT_EQ(app::documentTitle(0, ""), "Orbital Flight Plan") << "before any mission is set up";
    EXPECT_EQ(app::documentMenuItem(2), "HelpEmergencyChecklist");
}

TEST_F(FlightDocuments, MovedWindowReopensWhereItWasClosed) {
    app::toggleFlightDocument(0);
    app::FlightPlanWin* plan = openWindow("Orbital Flight Plan");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(checked(0));
    // Top and left are both 100 here, so this line cannot show them swapped; the move to 210, 160
    // below can.
    EXPECT_EQ(plan->geometry(), QRect(100, 100, 300, 300));
    EXPECT_EQ(plan->textFld()->toPlainText(), QStringLiteral("Text of OrbFlightPlan.txt\nline two\n"));
    // Opening also leaves the text of the document in this global.
    EXPECT_EQ(globals::flightPlanText, "Text of OrbFlightPlan.txt\nline two\n");

    plan->setGeometry(210, 160, 420, 380);
    plan->close();  // as with its close button
    EXPECT_FALSE(checked(0));
    EXPECT_EQ(globals::FlightPlanWindows[0], nullptr);
    // The window was at x 210, y 160, and the saved rectangle puts the top first: 160, 210.
    EXPECT_EQ(app::savedDocumentRect(0), (DocumentRect{160, 210, 420, 380}));
    EXPECT_EQ(openWindowCount(), 0);

    app::toggleFlightDocument(0);
    // Looked up again because the first window was closed and is only waiting for its deletion;
    // the old pointer must not be used.
    plan = openWindow("Orbital Flight Plan");
    ASSERT_NE(plan, nullptr) << "opened afresh";
    EXPECT_TRUE(checked(0));
    EXPECT_EQ(plan->geometry(), QRect(210, 160, 420, 380));
}

TEST_F(FlightDocuments, ClosingTheSubOrbitalEmergencyChecklistKeepsItsRectangleUnderKindTwo) {
    // The lower-case mode must still find the Sub-Orbital files and give the capitalised titles.
    globals::SimulatorMode = "sub-orbital";
    // Both checklists are open together. Their titles both end in "Checklist", so a close that
    // told them apart by that word alone would save under the wrong kind.
    app::toggleFlightDocument(2);
    app::toggleFlightDocument(1);
    app::FlightPlanWin* emergency = openWindow("Sub-Orbital Emergency Checklist");
    ASSERT_NE(emergency, nullptr);
    EXPECT_EQ(emergency->geometry(), QRect(180, 180, 300, 300));
    emergency->setGeometry(30, 40, 250, 260);
    emergency->close();

    EXPECT_FALSE(checked(2));
    EXPECT_TRUE(checked(1)) << "the other document stays open";
    EXPECT_EQ(app::savedDocumentRect(2), (DocumentRect{40, 30, 250, 260}));
    // Kind 1 keeps its default of 140, 140, which shows that the close wrote to one kind only.
    EXPECT_EQ(app::savedDocumentRect(1), (DocumentRect{140, 140, 300, 300}));
    EXPECT_EQ(globals::FlightPlanWindows[2], nullptr);
    EXPECT_NE(globals::FlightPlanWindows[1], nullptr);
}

TEST_F(FlightDocuments, ModeChangeClosesTheOldDocumentAndOpensTheNewOneInItsPlace) {
    app::toggleFlightDocument(0);
    app::FlightPlanWin* orbital = openWindow("Orbital Flight Plan");
    ASSERT_NE(orbital, nullptr);
    // Moved but not closed: the new place reaches the saved rectangle when the next toggle closes
    // the window.
    orbital->setGeometry(300, 200, 500, 400);

    globals::SimulatorMode = "Sub-Orbital";
    // The open window still has its Orbital title although the mode has changed. The toggle must
    // therefore go by the kind and not look for a window with the title of the present mode.
    app::toggleFlightDocument(0);
    EXPECT_EQ(openWindowCount(), 0) << "the item closes the open plan whatever its mode";
    EXPECT_FALSE(checked(0));

    app::toggleFlightDocument(0);
    app::FlightPlanWin* subOrbital = openWindow("Sub-Orbital Flight Plan");
    ASSERT_NE(subOrbital, nullptr);
    // The two modes share one rectangle per kind, so the Sub-Orbital plan opens where the Orbital
    // one was closed.
    EXPECT_EQ(subOrbital->geometry(), QRect(300, 200, 500, 400));
    EXPECT_EQ(subOrbital->textFld()->toPlainText(), QStringLiteral("Text of SubOrbFlightPlan.txt\nline two\n"));
}

TEST_F(FlightDocuments, MissingDocumentOpensNothingAndLeavesNoCheckMark) {
    globals::SimulatorMode = "Sub-Orbital";
    // SetUp wrote this file, so it has to be removed to reach the failing path.
    fs::remove(textFolder() / "SubOrbChecklist.txt");
    app::toggleFlightDocument(1);
    EXPECT_EQ(openWindowCount(), 0);
    EXPECT_FALSE(checked(1));
    EXPECT_EQ(globals::FlightPlanWindows[1], nullptr);
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Caution);
    // The text is compared exactly, including the space before the full stop.
    EXPECT_EQ(services_.dialogs.messages[0].text, "Missing SubOrbChecklist.txt .");

    // Choosing the item again tries once more.
    testing_support::writeText(textFolder() / "SubOrbChecklist.txt", "back again");
    app::toggleFlightDocument(1);
    EXPECT_NE(openWindow("Sub-Orbital Checklist"), nullptr);
    EXPECT_TRUE(checked(1));
}

TEST_F(FlightDocuments, EmptyDocumentOpensAnEmptyReadOnlyWindow) {
    // An empty file differs from a missing one: the window opens, with no text in it.
    testing_support::writeText(textFolder() / "OrbChecklist.txt", "");
    app::toggleFlightDocument(1);
    app::FlightPlanWin* list = openWindow("Orbital Checklist");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->textFld()->toPlainText().isEmpty());

    testing_support::writeText(textFolder() / "OrbFlightPlan.txt", "fixed text");
    app::toggleFlightDocument(0);
    app::FlightPlanWin* plan = openWindow("Orbital Flight Plan");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->textFld()->isReadOnly());
    EXPECT_EQ(plan->textFld()->focusPolicy(), Qt::NoFocus);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The event goes straight to the text field, past the focus policy. The unchanged text
    // therefore depends on the field being read-only and not on its lack of focus.
    QApplication::sendEvent(plan->textFld(), &key);
    EXPECT_EQ(plan->textFld()->toPlainText(), QStringLiteral("fixed text"));
}

TEST_F(FlightDocuments, TextAreaFollowsTheWindowAndLeavesAStripBelow) {
    app::toggleFlightDocument(0);
    app::FlightPlanWin* plan = openWindow("Orbital Flight Plan");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->minimumSize(), QSize(64, 64));
    // The text area takes the full width and leaves 10 pixels at the bottom: 300 - 10 = 290, and
    // after the resize 500 - 10 = 490.
    EXPECT_EQ(plan->textFld()->geometry(), QRect(0, 0, 300, 290));
    plan->resize(420, 500);
    EXPECT_EQ(plan->textFld()->geometry(), QRect(0, 0, 420, 490));
    EXPECT_EQ(plan->textFld()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(plan->textFld()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(FlightDocuments, ResetClosesEveryWindowThroughItsCloseAndRestoresTheDefaults) {
    for (int k = 0; k < app::kDocumentKinds; ++k) app::toggleFlightDocument(k);
    ASSERT_EQ(openWindowCount(), 3);
    // Given an unusual place, x 11 and y 12, so the rectangle saved by its close, {12, 11, 200,
    // 210}, cannot be mistaken for a default.
    openWindow("Orbital Checklist")->setGeometry(11, 12, 200, 210);

    app::closeAllDocumentWindows();
    EXPECT_EQ(openWindowCount(), 0);
    for (int k = 0; k < app::kDocumentKinds; ++k) {
        // Cleared marks and empty slots show that each window went through its own close and was
        // not merely hidden.
        EXPECT_FALSE(checked(k)) << k;
        EXPECT_EQ(globals::FlightPlanWindows[static_cast<std::size_t>(k)], nullptr) << k;
    }
    EXPECT_EQ(app::savedDocumentRect(1), (DocumentRect{12, 11, 200, 210}));

    globals::initFlightPlanWindows();
    // Closing keeps the moved rectangle; only this initialisation brings back 140, 140.
    EXPECT_EQ(app::savedDocumentRect(1), (DocumentRect{140, 140, 300, 300}));
    app::closeAllDocumentWindows();  // none open: nothing happens
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(FlightDocuments, AWindowDroppedFromItsSlotClosesWithoutDisturbingItsSuccessor) {
    app::toggleFlightDocument(0);
    // A QPointer becomes null when its object is deleted, so the test can ask about the window
    // after it is gone.
    QPointer<app::FlightPlanWin> first = openWindow("Orbital Flight Plan");
    ASSERT_FALSE(first.isNull());
    // Moved away from the default, so that a rectangle wrongly saved when the slot is emptied
    // would show up as 400, 400.
    first->setGeometry(400, 400, 310, 320);

    globals::FlightPlanWindows[0].reset();  // emptied without a close
    // Deletion may be immediate or deferred, so both a null pointer and a hidden window are
    // accepted.
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(app::savedDocumentRect(0), (DocumentRect{100, 100, 300, 300})) << "not a close of the kind";

    // With the slot empty the toggle opens a new window instead of closing one.
    app::toggleFlightDocument(0);
    app::FlightPlanWin* second = openWindow("Orbital Flight Plan");
    ASSERT_NE(second, nullptr);
    // Runs any deletion still pending for the first window while the second already holds the
    // slot, the moment at which a late clean-up could empty the wrong one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the dropped window is deleted";
    EXPECT_NE(globals::FlightPlanWindows[0], nullptr) << "its deletion leaves the new window's slot alone";
    EXPECT_TRUE(checked(0));
}
