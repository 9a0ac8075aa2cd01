/*
 * Tests the main window, its menus and the placing of other windows, using real Qt widgets. A test
 * builds an app::MainWindow from a small table of command handlers, changes the run state in
 * globals, calls menus().refresh() and then inspects or triggers the resulting actions. Simulation
 * items need both a fitting run state and a handler, while the Edit items go by the text field
 * that has the focus. Changing a global does not by itself update an action here, so a refresh has
 * to come between the change and the check.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <optional>

#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/print_setup.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/support/fake_services.hpp"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's one application object, whichever test made it first: a second one
        // beside it would crash the program at exit.
        app_testing::ensureTestApplication();
        // Every test starts idle and on the pad, the state in which the hold and fast forward
        // items are disabled.
        globals::status = "off";
        globals::setupMission = false;
        trajectoryMethods::trajectoryState = globals::FlightPhase::pad;
    }
    // Tests leave the status at "on", "end" or empty; other tests in the same program expect no
    // run in progress.
    void TearDown() override { globals::status = "off"; }

    testing_support::FakeServices services_;
};

}  // namespace

TEST_F(MainWindowTest, MenuBarShowsTheSixMenusInOrder) {
    // One handler is enough to build the window: the menus come from the menu model and appear
    // whether or not their items have commands.
    app::MainWindow window({{"FileQuit", &app::FileQuit}});
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Simulation", "Data", "Windows", "Help"}));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zenora! AoV"));
}

TEST_F(MainWindowTest, ItemsFollowTheRunStateAndItemsWithoutACommandStayDisabled) {
    // The two lambdas do nothing but make their items count as having a command, so that only the
    // run state decides about them.
    app::MainWindow window({{"FileQuit", &app::FileQuit}, {"SimulationHold", [] { return true; }},
                            {"SimulationFastFwd", [] { return true; }}});
    // The same QAction objects live on through each refresh, so the pointers can be kept.
    QAction* hold = window.menus().action("SimulationHold");
    QAction* fast = window.menus().action("SimulationFastFwd");
    EXPECT_FALSE(hold->isEnabled());

    globals::status = "on";
    window.menus().refresh();
    EXPECT_TRUE(hold->isEnabled());
    EXPECT_FALSE(fast->isEnabled()) << "no fast forward on the pad";
    trajectoryMethods::trajectoryState = globals::FlightPhase::ascent;
    window.menus().refresh();
    EXPECT_TRUE(fast->isEnabled());

    // Enabled by the run state, but the program has no command for it yet.
    EXPECT_FALSE(window.menus().action("SimulationReset")->isEnabled());
    EXPECT_TRUE(window.menus().action("FileQuit")->isEnabled());
}

TEST_F(MainWindowTest, QuitAsksAndEndsOnlyOnYes) {
    app::MainWindow window({{"FileQuit", &app::FileQuit}});
    // The shortcut is set in the model and reaches the action with the next refresh, where the
    // bare letter becomes Ctrl+Q.
    app::menu().setShortcut("FileQuit", "Q");
    window.menus().refresh();
    QAction* quit = window.menus().action("FileQuit");
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Scripted answers for the question dialog: false is a no, true a yes.
    services_.dialogs.answers = {false};
    quit->trigger();
    ASSERT_EQ(services_.dialogs.questions.size(), 1u);
    EXPECT_EQ(services_.dialogs.questions[0], "Do you really want to quit\nZenora! The Arcs of Velmar?");

    globals::status = "on";
    // The running simulation changes the wording of the question, and a yes must now stop the run
    // as well as end the program.
    services_.dialogs.answers = {true};
    // A quit requested before exec() starts would have no effect on it, so the trigger is queued
    // to run inside the event loop. The yes then has to end that loop, or exec() would not return.
    QTimer::singleShot(0, quit, &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(services_.dialogs.questions.back(),
              "You are currently running a simulation.\nDo you really want to quit\nZenora! The Arcs of Velmar?");
    EXPECT_EQ(globals::status, "");
}

TEST_F(MainWindowTest, MenuKeysWorkFromAnotherWindowOfTheProgram) {
    int fastForwards = 0;
    // The handler counts its calls, so a key that reached the command twice would be noticed as
    // well as one that did not reach it.
    app::MainWindow window({{"FileQuit", &app::FileQuit}, {"SimulationFastFwd", [&] {
                                ++fastForwards;
                                return true;
                            }}});
    globals::status = "on";
    trajectoryMethods::trajectoryState = globals::FlightPhase::ascent;
    window.menus().refresh();
    window.show();

    // A window of its own, as the External View is, active with the keyboard focus.
    QWidget other(&window, Qt::Window);
    other.show();
    QApplication::setActiveWindow(&other);
    // Qt matches shortcuts against the active window, so the key may be sent only once the other
    // window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Sent to the other window, never to the main one: the shortcut has to be found from there.
    QTest::keyClick(&other, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fastForwards, 1);
}

TEST_F(MainWindowTest, EditItemsAreOfferedOnlyWhenTheFocusedTextFieldCanTakeThem) {
    app::MainWindow window({{"FileQuit", &app::FileQuit}});
    auto* central = new QWidget(&window);
    auto* field = new QLineEdit(QStringLiteral("Freedom"), central);
    auto* readOnly = new QLineEdit(QStringLiteral("Sigma"), central);
    readOnly->setReadOnly(true);
    auto* button = new QPushButton(QStringLiteral("Done"), central);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(field);
    layout->addWidget(readOnly);
    layout->addWidget(button);
    // The main window takes ownership of the central widget, and the fields and the button go with
    // it as its children.
    window.setCentralWidget(central);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Paste depends on the clipboard as well as on the field, so there has to be text to paste.
    QApplication::clipboard()->setText(QStringLiteral("7"));

    const char* items[] = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"};
    // Refreshes the menus and writes one letter per item in the order of the array, E for enabled
    // and D for disabled. "DDDED" thus means that Paste alone is offered.
    const auto offered = [&] {
        window.menus().refresh();
        std::string out;
        for (const char* item : items) out += window.menus().action(item)->isEnabled() ? 'E' : 'D';
        return out;
    };
    // Undo, Cut, Copy, Paste, Clear.
    button->setFocus();
    EXPECT_EQ(offered(), "DDDDD") << "a button takes none of them";
    field->setFocus();
    // Removes any selection, so that Cut, Copy and Clear have nothing to act on.
    field->deselect();
    EXPECT_EQ(offered(), "DDDED") << "no selection, nothing typed yet";
    field->selectAll();
    EXPECT_EQ(offered(), "DEEEE");
    // Typing replaces the selected text and gives the field something to undo. The new text is
    // then selected again, because the keystroke left no selection.
    QTest::keyClicks(field, QStringLiteral("x"));
    field->selectAll();
    EXPECT_EQ(offered(), "EEEEE") << "something typed can be undone";
    readOnly->setFocus();
    readOnly->selectAll();
    EXPECT_EQ(offered(), "DDEDD") << "a read-only field can only be copied from";

    // Clear removes the selection, not the whole field.
    field->setFocus();
    field->setText(QStringLiteral("Aurora 7"));
    // Selects two characters from index 6, the space and the 7 of "Aurora 7", which leaves
    // "Aurora" after the clear.
    field->setSelection(6, 2);
    // A disabled action ignores trigger(), so Clear has to be enabled for the new selection first.
    window.menus().refresh();
    window.menus().action("EditClear")->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("Aurora"));
}

TEST_F(MainWindowTest, PrintSetupIsOfferedInEveryRunStateAndOpensThePageSetupDialog) {
    // The handler needs the window, but the window is built from the handler. The pointer breaks
    // the circle: it is captured by reference and filled in once the window exists.
    app::MainWindow* shown = nullptr;
    app::MainWindow window({{"FileQuit", &app::FileQuit}, {"FilePrintSetup", [&] {
                                app::showPrintSetup(shown);
                                return true;
                            }}});
    shown = &window;
    QAction* printSetup = window.menus().action("FilePrintSetup");
    for (const char* status : {"off", "on", "fast", "pause", "end"}) {
        globals::status = status;
        window.menus().refresh();
        EXPECT_TRUE(printSetup->isEnabled()) << status;
    }
    QString opened;
    // The dialog is modal and holds up trigger() until it is closed. This timer, started
    // beforehand, fires inside the dialog's own event loop, notes which dialog is open and closes
    // it.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = dialog->objectName();
            dialog->close();
        }
    });
    printSetup->trigger();
    EXPECT_EQ(opened, QStringLiteral("printSetup"));
}

// No window opens over the menu bar: what nobody placed opens at the main window's left just
// below it; a dialog over a window on screen is centred over it; a window placed by its code, or
// moved by the user, opens where it was put.
TEST_F(MainWindowTest, WindowsNobodyPlacedOpenAtTheLeftBelowTheMenuBar) {
    app::MainWindow window({{"FileQuit", &app::FileQuit}});
    window.setGeometry(0, 0, 1200, 800);
    window.show();
    // Positions on screen can be relied on only after the window has been exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QMenuBar* bar = window.menuBar();
    // The expected place: the x of the main window's left edge and the y just under the menu bar,
    // both in screen coordinates.
    const QPoint spot(window.mapToGlobal(QPoint(0, 0)).x(), bar->mapToGlobal(QPoint(0, bar->height())).y());
    // Guards the checks below: with a y of 0, "not above the spot" would prove very little.
    ASSERT_GT(spot.y(), 0);

    QWidget tool(&window, Qt::Tool);
    tool.resize(320, 180);
    QWidget plain;
    plain.resize(300, 200);
    // Never shown, so a dialog over it has nothing on screen to be centred on and falls back to
    // the spot.
    QWidget hiddenParent;
    hiddenParent.resize(640, 320);
    QDialog overHidden(&hiddenParent);
    overHidden.resize(436, 252);
    QDialog overMain(&window);
    overMain.resize(300, 200);
    QWidget placed(&window, Qt::Tool);
    placed.resize(80, 56);
    // A move before the first show counts as a placement by code, which must be respected.
    placed.move(700, 300);
    const struct {
        const char* name;
        QWidget* w;
        std::optional<QPoint> expected;  // none: centred over the main window
    } rows[] = {
        {"tool window", &tool, spot},
        {"window without a parent", &plain, spot},
        {"dialog over a window not on screen", &overHidden, spot},
        {"dialog over the main window", &overMain, {}},
        {"window placed by its code", &placed, QPoint(700, 300)},
    };
    for (const auto& row : rows) {
        row.w->show();
        if (row.expected) {
            EXPECT_EQ(row.w->pos(), *row.expected) << row.name;
        } else {
            // Compares the centres of the two frames. A few pixels are allowed, since halving odd
            // sizes and adding frames can shift the centre slightly.
            const QPoint offCentre = row.w->frameGeometry().center() - window.frameGeometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 4) << row.name;
        }
        // Holds for every row, centred and placed windows included: none may cover the menu bar.
        EXPECT_GE(row.w->frameGeometry().top(), spot.y()) << row.name;
        row.w->hide();
    }
    // Moved by the user, shown again: where it was left.
    tool.show();
    // A move while the window is visible stands in for the user dragging it.
    tool.move(spot + QPoint(150, 90));
    tool.hide();
    tool.show();
    EXPECT_EQ(tool.pos(), spot + QPoint(150, 90));
}

TEST(MenuBarView, ShortcutsUseCtrlForTheCommandKey) {
    // Both a "Cmd+" prefix and a bare letter lead to Ctrl. An empty text stays empty, so an item
    // without a shortcut does not turn into a lone "Ctrl+".
    EXPECT_EQ(app::MenuBarView::toQtShortcut("Cmd+N"), "Ctrl+N");
    EXPECT_EQ(app::MenuBarView::toQtShortcut("Q"), "Ctrl+Q");
    EXPECT_EQ(app::MenuBarView::toQtShortcut(""), "");
}
