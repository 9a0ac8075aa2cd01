// The preferences window offscreen: opened by Edit > Preferences through the program's menu
// and shell, from a state that is not the defaults; Save and Cancel; the key fields typed into;
// a picture of each page saved in the program's picture folder for a look.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/ui/app_shell.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/status_window.hpp"
#include "sim/app/wiring.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/prefs/preferences_file.hpp"
#include "sim/prefs/ui/preferences_window.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/app/shell_windows.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using prefsui::PreferencesWin;

// Starts a program in a temporary folder for each test, then drives its preferences window with
// menu triggers, clicks and key events, and compares the controls with the globals, the
// preferences file and the fake services. SetUp builds the window, the shell and the shell's
// windows and hands them to the startup code; a test then sets up globals and passes its steps to
// withPreferences, which runs them inside the modal loop. Much of the state is global rather than
// held by the fixture, so TearDown has to unhook the installed hosts before the objects behind
// them are destroyed.
class PreferencesWindowTest : public ::testing::Test {
protected:
    // Runs once after the last test of the suite. Both windows are reached through references to
    // heap objects shared by the tests, so they are deleted here and not in TearDown, where the
    // next test would still need them.
    static void TearDownTestSuite() {
        delete &app::statusWin();
        delete &app::progressWin();
    }
    void SetUp() override {
        // Comes first because Qt allows no widget to be built before the application object
        // exists.
        app_testing::ensureTestApplication();
        zenora::setProgramFolder(flow::makeProgramFolder(folder_ / "program"));
        // The folder has to exist before XDG_CONFIG_HOME names it, and both must be in place
        // before startupCode::open runs. The variable is the usual base for per-user
        // configuration, so pointing it into the temporary folder keeps the user's own settings
        // out of the tests.
        std::filesystem::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        globals::mlt.reset();
        globals::CurrentPreferenceTab = 0;
        startupCode::installCoreLinks();
        // The window, the shell and the shell's windows are built in this order because each later
        // one is constructed on a reference to the one before.
        window_ = std::make_unique<app::MainWindow>(app::commandHandlers());
        shell_ = std::make_unique<app::QtAppShell>(*window_);
        windows_ = std::make_unique<app_testing::ShellWindows>(*shell_, false);
        startupCode::installHosts(shell_.get(), nullptr);
        startupCode::installAppWindows(windows_.get());
        // Opens only after the links, hosts and windows are installed. A failed outcome is a fatal
        // failure in SetUp, so the test body is skipped, while TearDown still runs.
        const startupCode::StartupOutcome outcome = startupCode::open();
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }
    void TearDown() override {
        // Waits and the loop timer are stopped while the shell still exists, so that neither can
        // fire into a half-destroyed program.
        globals::cancelPendingWaits();
        shell_->setLoopTimerRunning(false);
        // The startup code was given a raw pointer to windows_, so it is cleared before windows_
        // is reset; otherwise it would dangle into the next test.
        startupCode::installAppWindows(nullptr);
        globals::installHelperHosts({});
        globals::status = "off";
        // Reverse of the building order: each object holds a reference to the one destroyed after
        // it.
        windows_.reset();
        shell_.reset();
        window_.reset();
        globals::mlt.reset();
        inputui::destroyControllerAxisWin();
    }

    // Chooses Edit > Preferences; `whileOpen` runs with the modal window up and closes it.
    void withPreferences(const std::function<void(PreferencesWin&)>& whileOpen) {
        bool ran = false;
        // The timer is queued before the action is triggered because trigger does not return while
        // the modal window is up. The zero timeout fires inside that window's own event loop, and
        // the captured locals are still alive there.
        QTimer::singleShot(0, [&] {
            auto* win = qobject_cast<PreferencesWin*>(QApplication::activeModalWidget());
            ASSERT_NE(win, nullptr) << "the preferences window is the modal one";
            ran = true;
            whileOpen(*win);
            // Steps that ended with Save or Cancel have already closed the window. In other cases,
            // including a fatal assertion that left whileOpen early, this click ends the modal
            // loop so that trigger can return.
            if (win->isVisible()) win->cancelButton()->click();
        });
        window_->menus().refresh();
        QAction* item = window_->menus().action("EditPreferences");
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        // An assertion inside the timer's lambda leaves only the lambda, so this flag is what
        // tells that the steps were reached at all.
        EXPECT_TRUE(ran);
    }
    // Sends one key press per character with key code 0, since a line edit inserts the event's
    // text. Each character is therefore a separate user edit with its own signals, which setText
    // would not give: "7001" passes through "7", "70" and "700". A selection is replaced by the
    // first character.
    static void type(QLineEdit& field, const QString& text) {
        field.setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&field, &press);
        }
    }
    static void backspace(QLineEdit& field) {
        field.setFocus();
        // Moves the cursor to the end and drops any selection, so exactly the last character goes;
        // a field of one character becomes empty.
        field.end(false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(&field, &press);
    }
    // Returns the whole preferences file, or an empty string if it cannot be opened. Despite its
    // name, GetPreferencesFolder gives the path of the file itself here.
    std::string fileText() const {
        std::ifstream in(globals::GetPreferencesFolder(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Copies the texts of the dialogs shown so far, oldest first. Callers take back() for the
    // latest, which needs at least one message to have been shown.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : services_.dialogs.messages) texts.push_back(m.text);
        return texts;
    }

    // Declared ahead of the window pointers, so the services and the folder are destroyed after
    // them.
    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<app::QtAppShell> shell_;
    std::unique_ptr<app_testing::ShellWindows> windows_;
};

TEST_F(PreferencesWindowTest, OpensFromTheValuesInForceOnThePageShownLast) {
    // The values differ from what a fresh start gives where that matters, so a control that merely
    // showed its default would be caught; key 7, for example, is "]" until it is set here.
    globals::difficulty = "Difficult";
    globals::videoCardResolution = "1";
    globals::sndVol = 77;
    globals::enableMetric = true;
    globals::enableRadio = false;
    globals::enableNetworking = true;
    globals::hostPort = 6123;
    globals::hostAddress = "10.9.8.7";
    globals::reverseYaw = true;
    inputMethods::device = "HID";
    inputMethods::deviceNull = 0.07;
    inputMethods::keyIn[7] = 'w';
    zno3DGlobals::globalCloudCover = globals::CloudCover::on;
    globals::CurrentPreferenceTab = 3;
    const prefs::PreferenceValues before = prefs::capturePreferences();

    withPreferences([&](PreferencesWin& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Preference Editor"));
        EXPECT_EQ(w.size(), QSize(536, 380));
        EXPECT_EQ(w.tabs()->currentIndex(), 3);
        EXPECT_EQ(w.difficultyCtl()->currentText(), QStringLiteral("Difficult"));
        // The stored value and the shown text differ: "1" is listed as "Average", just as the
        // device "HID" is listed as "3D Joystick".
        EXPECT_EQ(w.videoCardResolutionCtl()->currentText(), QStringLiteral("Average"));
        EXPECT_EQ(w.sndVolCtl()->value(), 77);
        EXPECT_TRUE(w.checkBox("enableMetricCtl")->isChecked());
        EXPECT_FALSE(w.checkBox("enableRadioCtl")->isChecked());
        EXPECT_TRUE(w.checkBox("reverseYawCtl")->isChecked());
        EXPECT_TRUE(w.checkBox("CheckboxGlobalCloudsEnabled")->isChecked());
        EXPECT_EQ(w.deviceCtl()->currentText(), QStringLiteral("3D Joystick"));
        // The global holds a fraction and the slider whole percent: 0.07 becomes 7, and the label
        // beside it "7%".
        EXPECT_EQ(w.deviceNullCtl()->value(), 7);
        EXPECT_EQ(w.nullDisp()->text(), QStringLiteral("7%"));
        EXPECT_EQ(w.portFld()->text(), QStringLiteral("6123"));
        EXPECT_EQ(w.hostAddrFld()->text(), QStringLiteral("10.9.8.7"));
        // The networking rule: host fields usable, the radio's boxes not.
        EXPECT_TRUE(w.portFld()->isEnabled());
        EXPECT_FALSE(w.checkBox("enableRadioCtl")->isEnabled());
        EXPECT_TRUE(w.portFld()->isVisible()) << "the Networking page's controls show";
        EXPECT_FALSE(w.difficultyCtl()->isVisible()) << "the Simulator page's do not";
        EXPECT_EQ(w.keyAssignFld(0)->text(), QStringLiteral("a"));
        EXPECT_EQ(w.keyAssignFld(1)->text(), QStringLiteral("v"));
        EXPECT_EQ(w.keyAssignFld(7)->text(), QStringLiteral("w"));
        EXPECT_EQ(w.keyAssignFld(20)->text(), QStringLiteral("`"));
        EXPECT_EQ(w.keyAssignFld(35)->text(), QStringLiteral("k"));
        EXPECT_EQ(w.cancelButton()->geometry(), QRect(336, 340, 80, 20));

        // A picture of each page.
        for (int page = 0; page < 5; ++page) {
            w.tabs()->setCurrentIndex(page);
            // Lets the newly chosen page handle its pending layout and paint events before it is
            // grabbed.
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QString::fromStdString(
                (testing_support::pictureFolder("preferences-window") / ("zenora_preferences_page" + std::to_string(page) + ".png"))
                    .string())));
        }
        EXPECT_EQ(globals::CurrentPreferenceTab, 4);
        // isHidden is true only for a widget hidden explicitly, whereas one on a page not shown is
        // merely not visible. The check thus proves that the window itself hides the button away
        // from its page.
        EXPECT_TRUE(w.HIDSetupButton()->isHidden()) << "on the Keyboard page";
        w.tabs()->setCurrentIndex(2);
        EXPECT_TRUE(w.HIDSetupButton()->isVisible()) << "the joystick is chosen";
    });
    // The page went from 3 to 2 in between, so the snapshot compares equal only because the page
    // shown last is not part of it.
    EXPECT_EQ(prefs::capturePreferences(), before) << "opening and cancelling change nothing";
    EXPECT_EQ(globals::CurrentPreferenceTab, 2) << "the page shown last is kept";
}

// The mouse is not among the two items of the list, so the closed list has index -1 and shows its
// placeholder. The check of the global after Cancel guards against the window quietly choosing a
// listed device instead.
TEST_F(PreferencesWindowTest, TheDeviceListShowsTheDeviceInForceTheDefaultMouseIncluded) {
    const struct {
        const char* device;
        QString shown;
    } cases[] = {{"Mouse", QStringLiteral("Mouse (no stick)")},
                 {"Keyboard", QStringLiteral("Keyboard")},
                 {"HID", QStringLiteral("3D Joystick")}};
    globals::CurrentPreferenceTab = 2;
    for (const auto& c : cases) {
        inputMethods::device = c.device;
        withPreferences([&](PreferencesWin& w) {
            QComboBox* list = w.deviceCtl();
            // What the closed list shows: its current item, or the placeholder when none is.
            const QString shown = list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
            EXPECT_EQ(shown, c.shown) << c.device;
            EXPECT_EQ(list->count(), 2) << "the list itself keeps its two items";
        });
        EXPECT_EQ(inputMethods::device, c.device) << "opening and cancelling keep the device";
    }
}

TEST_F(PreferencesWindowTest, SaveWritesTheEditsAndTheProgramFollowsThem) {
    withPreferences([&](PreferencesWin& w) {
        w.difficultyCtl()->setCurrentIndex(0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        emit w.difficultyCtl()->activated(0);
        w.sndVolCtl()->setSliderPosition(33);
        // The slider move action takes the value from the handle's position and signals it as a
        // drag would.
        w.sndVolCtl()->triggerAction(QAbstractSlider::SliderMove);
        EXPECT_EQ(services_.sound.volume(), 33) << "the output volume follows the slider";
        w.checkBox("enableMetricCtl")->click();
        w.tabs()->setCurrentIndex(4);
        QLineEdit& up = *w.keyAssignFld(7);
        // The field already holds its one character, so that must be selected for the typed one to
        // replace it; without this the keystroke would not be taken.
        up.selectAll();
        type(up, QStringLiteral("w"));
        w.saveButton()->click();
    });
    EXPECT_EQ(globals::difficulty, "Easy");
    EXPECT_EQ(globals::sndVol, 33);
    EXPECT_TRUE(globals::enableMetric);
    EXPECT_EQ(inputMethods::keyIn[7], 'w');
    EXPECT_NE(fileText().find("difficulty=\"Easy\""), std::string::npos);
    EXPECT_NE(fileText().find("enableMetric=\"true\""), std::string::npos);
    // The file stores a key as its decimal character code: 'w' is 119.
    EXPECT_NE(fileText().find("keyIn=\"119\""), std::string::npos);
    EXPECT_EQ(services_.sound.volume(), 33);
    // The new key moves the camera up: the program follows the key table.
    const double altitude = externalView::externalViewWin().cameraAltitude;
    inputMethods::keyboardInputUpdate("w", {});
    // Moving up makes cameraAltitude smaller, hence the less-than.
    EXPECT_LT(externalView::externalViewWin().cameraAltitude, altitude);
}

TEST_F(PreferencesWindowTest, CancelLeavesEverythingAsItWas) {
    const std::string fileBefore = fileText();
    const prefs::PreferenceValues before = prefs::capturePreferences();
    const int outputBefore = services_.sound.volume();
    withPreferences([&](PreferencesWin& w) {
        emit w.difficultyCtl()->activated(2);
        w.sndVolCtl()->setSliderPosition(5);
        w.sndVolCtl()->triggerAction(QAbstractSlider::SliderMove);
        w.deviceNullCtl()->setValue(20);
        emit w.deviceCtl()->activated(0);
        w.checkBox("enableNetworkingCtl")->click();
        w.portFld()->clear();
        type(*w.portFld(), QStringLiteral("7001"));
        w.hostAddrFld()->clear();
        type(*w.hostAddrFld(), QStringLiteral("1.2.3.4"));
        w.keyAssignFld(0)->clear();
        type(*w.keyAssignFld(0), QStringLiteral("z"));
        // Shows that edits reach the globals while the window is still open. Cancel therefore has
        // to put the old values back, not just drop the new ones.
        EXPECT_NE(prefs::capturePreferences(), before);
        w.cancelButton()->click();
    });
    EXPECT_EQ(prefs::capturePreferences(), before);
    EXPECT_EQ(services_.sound.volume(), outputBefore);
    EXPECT_EQ(fileText(), fileBefore);
}

// A key field left empty (its character taken back, another refused as in use) is named by
// Save, which writes nothing and leaves the window open at that field; once it has a character
// again Save writes the file.
TEST_F(PreferencesWindowTest, SaveRefusesWhileAKeyHasNoCharacterAndNamesIt) {
    const std::string fileBefore = fileText();
    const struct {
        std::vector<int> emptied;
        const char* told;
    } rows[] = {
        {{3}, "The key Pitch - Up has no character. Please type one before saving."},
        {{35, 0, 20},
         "The keys Abort Command, Panel Sets None and Center have no character. Please type one for each before "
         "saving."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.told);
        services_.dialogs.messages.clear();
        withPreferences([&](PreferencesWin& w) {
            // Starts on another page so that the later check for page 4 proves that Save turned to
            // the key fields.
            w.tabs()->setCurrentIndex(1);
            for (const int k : row.emptied) backspace(*w.keyAssignFld(k));
            QLineEdit& first = *w.keyAssignFld(row.emptied.front());
            type(first, QStringLiteral("i"));  // pitch down's: refused, the field stays empty
            EXPECT_EQ(messages().back(), "This character is in use. Please select another.");
            EXPECT_TRUE(first.text().isEmpty());
            w.saveButton()->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(messages().back(), row.told);
            EXPECT_EQ(w.tabs()->currentIndex(), 4);
            // The lowest emptied index gets the focus: for 35, 0 and 20 that is field 0, although
            // 35 was emptied first and typed into last.
            EXPECT_EQ(w.focusWidget(), w.keyAssignFld(*std::min_element(row.emptied.begin(), row.emptied.end())));
            EXPECT_EQ(fileText(), fileBefore);
            // Cancel restores the emptied keys, so the next row starts from a full key table.
            w.cancelButton()->click();
        });
    }
    withPreferences([&](PreferencesWin& w) {
        backspace(*w.keyAssignFld(3));
        w.saveButton()->click();
        ASSERT_TRUE(w.isVisible());
        // The field is empty after the backspace, so no selection is needed before typing.
        type(*w.keyAssignFld(3), QStringLiteral("w"));
        w.saveButton()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(inputMethods::keyIn[3], 'w');
    EXPECT_NE(fileText().find("keyIn=\"119\""), std::string::npos);
}

TEST_F(PreferencesWindowTest, KeyFieldsRefuseClashesAndSecondCharacters) {
    withPreferences([&](PreferencesWin& w) {
        w.tabs()->setCurrentIndex(4);
        // "v" is the camera reset's key: refused, the abort keeps "a".
        QLineEdit& abort = *w.keyAssignFld(0);
        abort.selectAll();
        type(abort, QStringLiteral("v"));
        EXPECT_EQ(messages().back(), "This character is in use. Please select another.");
        EXPECT_EQ(abort.text(), QStringLiteral("a"));
        EXPECT_EQ(inputMethods::keyIn[0], 'a');
        // Upper case is another key.
        abort.selectAll();
        type(abort, QStringLiteral("A"));
        EXPECT_EQ(inputMethods::keyIn[0], 'A');
        // A Save field of sets 1 to 5 takes a second character, which is refused.
        QLineEdit& save1 = *w.keyAssignFld(21);
        type(save1, QStringLiteral("x"));
        EXPECT_EQ(messages().back(), "Only one key character allowed.");
        EXPECT_EQ(save1.text(), QStringLiteral("!"));
        EXPECT_EQ(inputMethods::keyIn[21], '!');
        // Elsewhere a second keystroke is not taken at all.
        const std::size_t told = messages().size();
        QLineEdit& up = *w.keyAssignFld(7);
        type(up, QStringLiteral("q"));
        EXPECT_EQ(up.text(), QStringLiteral("]"));
        EXPECT_EQ(messages().size(), told);
        // Two fields emptied: no key is no clash.
        backspace(*w.keyAssignFld(3));
        // Both keys are now 0. Comparing them as ordinary characters would report a clash, so the
        // unchanged message count shows that 0 is left out of the comparison.
        backspace(*w.keyAssignFld(2));
        EXPECT_EQ(inputMethods::keyIn[3], 0);
        EXPECT_EQ(inputMethods::keyIn[2], 0);
        EXPECT_EQ(messages().size(), told);
        // A port outside its range is told with the range and not taken.
        w.tabs()->setCurrentIndex(3);
        w.checkBox("enableNetworkingCtl")->click();
        w.portFld()->clear();
        // The port follows the typing: 7, 70, 700 and 7000 are each in range and taken in turn,
        // while 70000 exceeds 65535 and leaves the global at 7000.
        type(*w.portFld(), QStringLiteral("70000"));
        // Key presses alone do not finish the edit, which takes Enter or a loss of focus, so the
        // signal is sent by hand.
        emit w.portFld()->editingFinished();
        EXPECT_EQ(messages().back(), "The host port must be a whole number from 1 to 65535.");
        EXPECT_EQ(w.portFld()->text(), QStringLiteral("7000")) << "the last whole port typed";
        EXPECT_EQ(globals::hostPort, 7000);
    });
}

}  // namespace
