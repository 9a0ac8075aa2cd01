// The panel windows and the main panel picture under the offscreen platform: clicks reach the
// core through the program's own widgets, and what is painted comes from the tables.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/services/services.hpp"
#include "sim/input/input_links.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/panels/art/panel_pictures.hpp"
#include "sim/panels/attitude_panels.hpp"
#include "sim/panels/clock_panel.hpp"
#include "sim/panels/comm_panel.hpp"
#include "sim/panels/ui/clock_panel_window.hpp"
#include "sim/panels/hot_spots.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/sequence1_panel.hpp"
#include "sim/panels/sequence2_panel.hpp"
#include "sim/panels/fuse_panel.hpp"
#include "sim/panels/electrical_panel.hpp"
#include "sim/panels/ui/main_panel_view.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/panel_sets.hpp"
#include "sim/state/helpers/window_helpers.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/panels_ui/panel_window_fixture.hpp"

namespace {

namespace zp = zenora::panels;
using globals::PanelWindow;

// Adds a click point for the controls of the first sequence panel. The services, the panel host
// and the reset of shared state come from the base fixture.
class PanelWindows : public panel_window_testing::PanelWindowTest {
protected:
    // Gives a point at half the control's height but only 5 pixels from its left edge, so on a
    // switch with two halves it works the left one. The name must be in the seq1 table, since the
    // row found is used without a check.
    QPoint centreOf(std::string_view control) const {
        const zp::ControlRow* row = zp::seq1Table().find(control);
        return QPoint(row->rect.left + 5, row->rect.top + row->rect.height / 2);
    }
};

TEST_F(PanelWindows, EveryPictureOfEveryBuiltPanelExistsAtItsControlsSize) {
    // ASSERT_NE leaves only this lambda, so one missing picture is reported and the loops go on to
    // the remaining ones.
    auto expectPicture = [](std::string_view name, const zp::Rect& r, bool exactSize) {
        const zenora::art::PanelPicture* picture = zenora::art::findPanelPicture(name);
        ASSERT_NE(picture, nullptr) << name;
        if (exactSize) {
            EXPECT_EQ(picture->width, r.width) << name;
            EXPECT_EQ(picture->height, r.height) << name;
        }
        EXPECT_FALSE(panelsui::panelPixmap(name).isNull()) << name;
    };
    for (const zp::PanelTable* t :
         {&zp::seq1Table(), &zp::seq2Table(), &zp::fuseTable(), &zp::attitudeControlTable(),
          &zp::attitudeInstrumentsTable(), &zp::epiClockTable(), &zp::commTable(), &zp::electricalTable()}) {
        expectPicture(t->backdrop, {0, 0, t->width, t->height}, true);
        for (const zp::ControlRow& row : t->rows) {
            // An empty name stands for a position or a lamp face without a picture, so it is
            // passed over here and in the faces below. The picture of a pressed push button is
            // held by the row's kind, not in this list, and needs its own check.
            for (std::string_view name : row.pictures) {
                if (!name.empty()) expectPicture(name, row.rect, true);
            }
            if (row.kind != nullptr && row.kind->isPushButton()) {
                expectPicture(row.kind->pressedPicture, row.rect, true);
            }
            if (row.lamp != nullptr) {
                for (const zp::LampFace& face : row.lamp->faces) {
                    if (!face.picture.empty()) expectPicture(face.picture, row.rect, true);
                }
            }
        }
    }
}

TEST_F(PanelWindows, TheAttitudePanelsOpenFromTheirHotSpotsAndTheirSwitchesSetTheControlModes) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Clicks the middle of the hot spots that belong to the two attitude panels, so the panels
    // open by the user's way and not through setVisible.
    for (const zp::HotSpot& spot : zp::hotSpots()) {
        if (spot.panel != PanelWindow::attitude && spot.panel != PanelWindow::attitudeInstruments) continue;
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(spot.rect.left + spot.rect.width / 2, spot.rect.top + spot.rect.height / 2));
        EXPECT_TRUE(panels.isVisible(spot.panel)) << spot.name;
    }
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::attitude);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // ASCS mode select to FLY BY WIRE: two clicks on its right part.
    const zp::ControlRow* modeSelect = zp::attitudeControlTable().find("ascsModeSelSw");
    // Points are relative to the window, so the control's corner is added. An x of 45 lies on the
    // right part, where a click moves the switch one position up: two clicks end at 2.
    const QPoint right(modeSelect->rect.left + 45, modeSelect->rect.top + 12);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, right);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(zenora::attitudePanel.ascsModeSelSwPos, 2);
    EXPECT_EQ(globals::attitudeControlSysAMode, "FBW");
    // Position 2 is drawn with "Sw32". The same offset, 31 and 12 from the control's corner, is
    // read from the window and from the picture, so the two pixels must agree.
    const QImage painted = window->grab().toImage();
    const QImage fbw = panelsui::panelPixmap("Sw32").toImage();
    EXPECT_EQ(painted.pixel(QPoint(modeSelect->rect.left + 31, modeSelect->rect.top + 12)), fbw.pixel(QPoint(31, 12)));
}

TEST_F(PanelWindows, TheCommunicationsPanelOpensFromItsHotSpotAndItsControlsAct) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Without this flag the test would pass over a table that has no hot spot for this panel,
    // since the loop would then check nothing.
    bool opened = false;
    for (const zp::HotSpot& spot : zp::hotSpots()) {
        if (spot.panel != PanelWindow::communications) continue;
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(spot.rect.left + spot.rect.width / 2, spot.rect.top + spot.rect.height / 2));
        EXPECT_TRUE(panels.isVisible(spot.panel)) << spot.name;
        opened = true;
    }
    EXPECT_TRUE(opened);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::communications);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Turns a point inside a communications control into window coordinates. The control's name
    // must exist in the table.
    auto at = [](std::string_view control, int x, int y) {
        const zp::ControlRow* row = zp::commTable().find(control);
        return QPoint(row->rect.left + x, row->rect.top + y);
    };
    // Transmitter from OFF to UHF: the band follows.
    commMethods::commFreq = "hf";
    // The band was set to "hf" just before, so "uhf" can only come from this click. The retrofire
    // flag below is set to true first for the same reason.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("transmitSw", 45, 12));
    EXPECT_EQ(zenora::communicationsPanel.transmitSwPos, 2);
    EXPECT_EQ(commMethods::commFreq, "uhf");
    // The manual retrofire fuse from OFF to position 2 lets the retros fire.
    globals::fireRetroFailure = true;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("retroManFuse", 10, 20));
    EXPECT_EQ(zenora::communicationsPanel.retroManFusePos, 2);
    EXPECT_FALSE(globals::fireRetroFailure);
    // The HF wheel two steps toward silent: its picture and mark are drawn at the new place.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("hfVolSw", 8, 30));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("hfVolSw", 8, 30));
    EXPECT_EQ(zenora::communicationsPanel.hfVolSwPos, 2);
    // The blood-pressure fuse is OFF after a reset: Start does nothing.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("bloodPressStartSw", 20, 20));
    EXPECT_EQ(experimentMethods::bloodTimer, 0.0);
    // One picture is taken after all the clicks, so it has to show the wheel and the transmitter
    // switch together in their final positions.
    const QImage painted = window->grab().toImage();
    const QPoint mark = at("hfVolSw", 8, 7);
    // QColor drops the alpha of the pixel it is built from, so only red, green and blue are
    // compared with the mark's light grey.
    EXPECT_EQ(QColor(painted.pixel(mark)), QColor(230, 230, 230));
    const QPoint uhf = at("transmitSw", 31, 12);
    EXPECT_EQ(painted.pixel(uhf), panelsui::panelPixmap("Sw32").toImage().pixel(QPoint(31, 12)));
}

TEST_F(PanelWindows, AClickOnASwitchMovesItPlaysItsSoundAndRunsItsAction) {
    panels.setVisible(PanelWindow::seq1, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::seq1);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Squib bus to ARM (left part), then the tower ring: the tower goes.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf("squibSw"));
    // Position 0 is ARM. The bus is armed before the ring is pulled, and the isolated bus status
    // and the mission time are set in between, because the jettison is checked against them: 140
    // must come back as jettTowerTime.
    EXPECT_EQ(zenora::seq1Panel.squibSwPos, 0);
    globals::isolStatus = "go";
    globals::currTime = 140;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf("jettTowerSw"));
    EXPECT_EQ(zenora::seq1Panel.jettTowerSwPos, 1);
    EXPECT_EQ(globals::jettTowerTime, 140);
    EXPECT_EQ(zenora::seq1Panel.jettTowerIndStatus, "green");
    EXPECT_EQ(sound.calls.front(), "play:toggleSwSnd");
    // The first sound must be the squib switch, but the pull sound may stand anywhere in the list,
    // which leaves room for other sounds the jettison starts.
    EXPECT_NE(std::find(sound.calls.begin(), sound.calls.end(), "play:pullSwSnd"), sound.calls.end());

    // What is painted follows the state: the lamp's green face lies under its rectangle.
    const QImage painted = window->grab().toImage();
    const zp::ControlRow* lamp = zp::seq1Table().find("jettTowerInd");
    const QImage green = panelsui::panelPixmap("telelightGreen").toImage();
    // A point near the lamp's corner, used with the same offset in the window and in the lamp
    // picture.
    const QPoint probe(5, 3);
    EXPECT_EQ(painted.pixel(QPoint(lamp->rect.left, lamp->rect.top) + probe), green.pixel(probe));
}

TEST_F(PanelWindows, ALampChangeReportedBySimulationReachesTheWindow) {
    panels.setVisible(PanelWindow::seq1, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::seq1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Handles the paint work left from opening the window before the revision is read, so that the
    // increase checked below belongs to the lamp change.
    QApplication::processEvents();
    const auto before = zp::panelRevision(PanelWindow::seq1);
    // What the mission events do: store the status, then have the panels' lights repainted.
    zenora::seq1Panel.retroSeqIndStatus = "green";
    // Writing the status is a plain assignment that tells no window. This call raises the panel's
    // revision and has the lamp drawn again. It finds this window because the fixture installed
    // the panel host for the helpers.
    globals::updateAllIndicators();
    EXPECT_GT(zp::panelRevision(PanelWindow::seq1), before);
    QApplication::processEvents();
    const QImage painted = window->grab().toImage();
    const zp::ControlRow* lamp = zp::seq1Table().find("retroSeqInd");
    const QImage green = panelsui::panelPixmap("telelightGreen").toImage();
    EXPECT_EQ(painted.pixel(QPoint(lamp->rect.left + 5, lamp->rect.top + 3)), green.pixel(QPoint(5, 3)));
    // Without DC power the lamp shows its off face; the stored status stays.
    globals::dcStatus = "nogo";
    globals::updateAllIndicators();
    const QImage dark = window->grab().toImage();
    const QImage off = panelsui::panelPixmap("telelightOff").toImage();
    EXPECT_EQ(dark.pixel(QPoint(lamp->rect.left + 5, lamp->rect.top + 3)), off.pixel(QPoint(5, 3)));
    EXPECT_EQ(zenora::seq1Panel.retroSeqIndStatus, "green");
}

TEST_F(PanelWindows, TheBackgroundDragsTheWindowAndAShiftReleaseHidesIt) {
    // The place is given before the panel is shown for the first time, and the window must open
    // there.
    panels.setLeft(PanelWindow::seq1, 100);
    panels.setTop(PanelWindow::seq1, 80);
    panels.setVisible(PanelWindow::seq1, true);
    panelsui::PanelFrameWindow* window = panels.window(PanelWindow::seq1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(panels.left(PanelWindow::seq1), 100);
    EXPECT_EQ(panels.top(PanelWindow::seq1), 80);

    // Must be a point of the seq1 window that no control covers, or the press would work a switch
    // and start no drag.
    const QPoint background(120, 40);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, background);
    // Built by hand to carry the left button as held. In a move event the button that caused it is
    // NoButton, and the held ones are given separately.
    QMouseEvent drag(QEvent::MouseMove, QPointF(background + QPoint(30, 20)), window->mapToGlobal(QPointF(background + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drag);
    // The window follows the pointer by the same distance: 100 + 30 and 80 + 20. The pointer then
    // lies on the same point of the window again, which is why the release below uses the
    // background point unchanged.
    EXPECT_EQ(window->pos(), QPoint(130, 100));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, background);
    EXPECT_TRUE(window->isVisible());

    // Shift on a switch works the switch and keeps the window.
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, centreOf("autoRetroJettSw"));
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, background);
    EXPECT_FALSE(panels.isVisible(PanelWindow::seq1));
    // Shown again at the dragged place, with its state.
    panels.setVisible(PanelWindow::seq1, true);
    // Hiding keeps the window and its place, so the pointer fetched earlier is still the one in
    // use after the panel is shown again.
    EXPECT_EQ(window->pos(), QPoint(130, 100));
}

// A panel set may name any place; the windows it shows stand whole on the screen, below the
// main window's menu bar, moved as little as needed.
TEST_F(PanelWindows, APanelSetKeepsEveryPanelOnTheScreenAndOffTheMenuBar) {
    owner.menuBar()->addMenu(QStringLiteral("File"));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect screen = owner.screen()->availableGeometry();
    // The menu bar's height, mapped to the screen, gives the first line below it. It is measured
    // after the main window is shown, and a panel's top edge may lie exactly on it.
    const int menuBottom = owner.menuBar()->mapToGlobal(QPoint(0, owner.menuBar()->height())).y();
    // The top comes first in these rows, as in the stored sets, while QPoint takes the left first.
    // The first four places lie under the menu bar or off the screen and must be moved. The last
    // two already fit and must be kept to the pixel.
    const struct {
        std::int32_t top, left;
        bool keptAsGiven;
    } rows[] = {{0, 0, false},          {-32768, -32768, false}, {32767, 32767, false}, {40, 5000, false},
                {menuBottom, 0, true}, {menuBottom + 20, 30, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.top) + ", " + std::to_string(row.left));
        const auto seq1 = static_cast<std::size_t>(PanelWindow::seq1);
        // Slot 0 of the stored sets belongs to the set named "0". Only this panel's entry is
        // rewritten for each row before the set is restored.
        globals::savePanelVisible[0][seq1] = true;
        globals::savePanelTop[0][seq1] = row.top;
        globals::savePanelLeft[0][seq1] = row.left;
        globals::currentPanelSet = "0";
        globals::restoreCurrentPanelSet();
        const QWidget* window = panels.window(PanelWindow::seq1);
        ASSERT_TRUE(window->isVisible());
        const QRect place(window->pos(), window->size());
        EXPECT_TRUE(screen.contains(place)) << place.x() << "," << place.y();
        EXPECT_GE(place.top(), menuBottom);
        if (row.keptAsGiven) {
            EXPECT_EQ(window->pos(), QPoint(row.left, row.top));
        }
        // The host must report the corrected place, not the one asked for. Otherwise saving the
        // set again would store the position off the screen once more.
        EXPECT_EQ(panels.top(PanelWindow::seq1), place.top()) << "a set stored from the windows is on the screen";
    }
    // Leaves no panel set selected, as the name "0" belongs only to this test.
    globals::currentPanelSet = "none";
}

TEST_F(PanelWindows, AClickOnAHotSpotShowsItsPanelAndKeysReachTheKeyboardHandler) {
    panelsui::MainPanelView view(panels);
    view.resize(1024, 768);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // At this size the picture is drawn at its own scale from the corner, so a point of the view
    // is also a point of the picture, and 250, 200 can serve both hotSpotAt and the mouse.
    EXPECT_EQ(view.pictureRect(), QRectF(0, 0, 1024, 768));

    const zp::HotSpot* seq1 = zp::hotSpotAt(250, 200);
    ASSERT_NE(seq1, nullptr);
    EXPECT_FALSE(panels.isVisible(PanelWindow::seq1));
    QTest::mouseMove(&view, QPoint(250, 200));
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor);  // the magnifier
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
    EXPECT_TRUE(panels.isVisible(PanelWindow::seq1));
    // The pointer moves on by one pixel to cause a new move event over the same hot spot. Now that
    // its panel is open, the spot no longer offers the magnifier.
    QTest::mouseMove(&view, QPoint(251, 201));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

    // Outside every hot spot nothing opens.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(1023, 767));
    // Goes through all panel windows, so it catches both a panel opened by the click in the far
    // corner and seq1 being closed by it.
    for (int p = 0; p < globals::panelWindowCount; ++p) {
        const auto panel = static_cast<PanelWindow>(p);
        EXPECT_EQ(panels.isVisible(panel), panel == PanelWindow::seq1) << globals::panelWindowName(panel);
    }

    // The panel-set key "1" reaches the keyboard handler.
    inputMethods::keyboardAssignmentDefaults();
    int restored = 0;
    auto saved = inputMethods::links();
    // The replacement only counts calls, so no panel is moved. It refers to a local variable and
    // must be taken out again before the test ends, which is done right after the key.
    inputMethods::links().restoreCurrentPanelSet = [&] { ++restored; };
    QTest::keyClick(&view, Qt::Key_1);
    inputMethods::links() = saved;
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(globals::currentPanelSet, "1");
}

TEST_F(PanelWindows, TheHotSpotsScaleWithThePicture) {
    panelsui::MainPanelView view(panels);
    // The view is not shown, since the geometry follows from its size. 1280 / 1024 gives a scale
    // of 1.25, the height becomes 768 * 1.25 = 960, and the 64 lines left over are split into 32
    // above and 32 below.
    view.resize(1280, 1024);
    // Kept in proportion: full width, centred vertically.
    EXPECT_EQ(view.pictureRect(), QRectF(0, 32, 1280, 960));
    // Taken by its index, so the numbers below hold only while this hot spot stays second in the
    // table.
    const zp::HotSpot& seq1 = zp::hotSpots()[1];
    EXPECT_EQ(view.widgetRect(seq1), QRect(255, 32 + 185, 207, 277));
    // Going back, the margin is taken off first and the result is rounded down: 256 / 1.25 = 204.8
    // gives 204, and (218 - 32) / 1.25 = 148.8 gives 148.
    EXPECT_EQ(view.toPicture(QPointF(255 + 1, 32 + 186)), QPoint(204, 148));
}

TEST_F(PanelWindows, TheRetroTimeDialogOpensOnTheTimeInForceAndReturnActsAsChange) {
    testing_support::FakeDialogs dialogs;
    // The services are installed as a whole set, so the sound has to be named again when the
    // dialogs are added. Messages are then recorded in dialogs.messages, where the test can count
    // them.
    platform::installServices({&sound, &dialogs, nullptr, nullptr});
    // 16316 seconds are 4 * 3600 + 31 * 60 + 56, shown as 04:31:56. The mission clock stands at
    // one hour, which is the limit for a new time.
    globals::currRetroTime = 16316;
    globals::currTime = 3600;
    // The dialog may delete itself when it closes. The QPointer then turns null, so the checks at
    // the end can tell this without touching freed memory.
    QPointer<panelsui::RetroTimeDialog> dialog = new panelsui::RetroTimeDialog(&owner);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("04:31:56"));
    // A time already past: the caution message, and the dialog stays with the text as typed.
    dialog->field()->setText(QStringLiteral("01:00:00"));
    // 01:00:00 is 3600 seconds, exactly the current mission time, so a time equal to now is
    // already refused.
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(globals::currRetroTime, 16316);
    // Escape is not Cancel here: the dialog stays open with the text as typed.
    QTest::keyClick(dialog->field(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("01:00:00"));
    dialog->field()->setText(QStringLiteral("05:00:00"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    // Five hours are 18000 seconds and lie ahead, so the time is taken, and the clock panel's
    // display text changes with it.
    EXPECT_EQ(globals::currRetroTime, 18000);
    EXPECT_EQ(zenora::epiClockPanel.retroTimeInd, "05:00:00");
    QApplication::processEvents();
    // Gives a deletion that was put off until later the time to happen. The dialog counts as
    // closed whether it is gone or only hidden.
    QTest::qWait(10);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

// The field opens full with the time in force; what the user types replaces it at once, with or
// without the colons, and Change (Return) takes the new time.
TEST_F(PanelWindows, TypingIntoTheRetroTimeFieldReplacesTheTimeShown) {
    testing_support::FakeDialogs dialogs;
    platform::installServices({&sound, &dialogs, nullptr, nullptr});
    globals::currTime = 3600;
    for (const char* typed : {"050000", "05:00:00", "5"}) {
        SCOPED_TRACE(typed);
        // Set again for each text, with the messages cleared, so that an 18000 or a message from
        // the round before cannot pass for this one's result.
        globals::currRetroTime = 16316;
        dialogs.messages.clear();
        QPointer<panelsui::RetroTimeDialog> dialog = new panelsui::RetroTimeDialog(&owner);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // A widget can have the keyboard focus only in the active window, so the dialog is
        // activated and the events are handled before the focus is checked.
        dialog->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(dialog->field()->text(), QStringLiteral("04:31:56"));
        EXPECT_EQ(QApplication::focusWidget(), dialog->field()) << "the keys go to the time";
        // The keys go to whatever has the focus, not straight to the field, as they would for a
        // user. Text added to the old time instead of replacing it would not give 18000
        // afterwards.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        if (std::string_view(typed) == "5") {
            // Half a time is no time: told, and the time in force stays.
            EXPECT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(globals::currRetroTime, 16316);
            // The refused dialog is still open, so it is deleted here before the next one is made.
            delete dialog;
            continue;
        }
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(globals::currRetroTime, 18000);
        QApplication::processEvents();
        QTest::qWait(10);
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        // If the dialog has already deleted itself, the QPointer is null and this does nothing.
        delete dialog;
    }
}

}  // namespace
