#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "sim/app/about.hpp"
#include "sim/app/failure_messages.hpp"
#include "sim/app/status_progress.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/app/ui/about_box.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/status_window.hpp"
#include "sim/app/ui/zenora_application.hpp"
#include "sim/input/ui/controller_axis_window.hpp"
#include "platform/qt/floating_windows.hpp"
#include <QWindow>
#include "sim/state/globals.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/support/fake_services.hpp"
#include "xml/exceptions.hpp"

namespace {

// The data folder of the build: the program folder is the folder that holds it.
std::filesystem::path assembledProgramFolder() { return std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path(); }

class ShellWindows : public ::testing::Test {
protected:
    // The windows live for the whole run in the program; here they go before the test
    // program's application object is destroyed at exit, which cannot take them along.
    static void TearDownTestSuite() {
        delete &app::statusWin();
        delete &app::progressWin();
        delete &app::aboutBox();
    }
    void SetUp() override {
        app_testing::ensureTestApplication();
        // The status and progress windows as the program makes them on first use, not with the
        // text and place an earlier test left them with.
        app::installProgressDisplay(nullptr);
        delete &app::statusWin();
        delete &app::progressWin();
        savedFolder_ = zenora::programFolder();
        zenora::setProgramFolder(assembledProgramFolder());
        globals::enableSndFx = true;
    }
    void TearDown() override {
        app::statusWin().hide();
        app::progressWin().hide();
        app::installProgressDisplay(nullptr);
        globals::enableSndFx = true;
        DebugMethods::resetTrace();
        zenora::setProgramFolder(savedFolder_);
    }

    testing_support::FakeServices services_;
    std::filesystem::path savedFolder_;
};

TEST_F(ShellWindows, StatusWindowShowsTheRunModeAndHides) {
    app::StatusWindow& status = app::statusWin();
    EXPECT_EQ(&status, &app::statusWin()) << "one instance for the whole run";
    EXPECT_EQ(status.size(), QSize(74, 24));
    EXPECT_EQ(status.statusText()->text(), QStringLiteral("STATUS"));

    app::showStatusWindow("FAST FWD");
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.statusText()->text(), QStringLiteral("FAST FWD"));
    app::showStatusWindow("HOLDING");
    EXPECT_EQ(status.statusText()->text(), QStringLiteral("HOLDING"));
    app::hideStatusWindow();
    EXPECT_FALSE(status.isVisible());
    app::showStatusWindow("FAST FWD");
    EXPECT_TRUE(status.isVisible());
}

TEST_F(ShellWindows, StatusWindowSitsSixPixelsFromTheRightEdgeAndStartsHidden) {
    EXPECT_EQ(app::statusWindowPlace(1024), (app::WindowPlace{34, 944}));
    EXPECT_EQ(app::statusWindowPlace(1280), (app::WindowPlace{34, 1200}));

    app::StatusWindow& status = app::statusWin();
    app::showStatusWindow("HOLDING");
    status.place(1024);
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(status.geometry(), QRect(944, 34, 74, 24));

    status.placeOnMainScreen();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(status.geometry().right() + 1, screenWidth - 6);
}

TEST_F(ShellWindows, KeysTypedOnTheStatusWindowReachTheKeyboardCommands) {
    // Alt+2 is the trace-level key, as on the main panel window.
    DebugMethods::TraceLevel = 0;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_2, Qt::AltModifier, QString());
    QApplication::sendEvent(&app::statusWin(), &key);
    EXPECT_TRUE(key.isAccepted());
    EXPECT_EQ(DebugMethods::TraceLevel, 2);
    ASSERT_FALSE(services_.dialogs.messages.empty());
    EXPECT_EQ(services_.dialogs.messages.back().text, "Trace Level 2");
}

// Under a window manager a floating window stays above the full-screen main window only as
// its transient: the status box, the progress box and the Controller Position window are made
// with the main window as their owner.
TEST_F(ShellWindows, FloatingWindowsAreTransientsOfTheMainWindow) {
    QWidget main;
    main.resize(400, 300);
    main.show();
    platform::qt::setFloatingWindowOwner(&main);
    // Made afresh now that the owner is known.
    delete &app::statusWin();
    delete &app::progressWin();
    inputui::destroyControllerAxisWin();
    app::showStatusWindow("HOLDING");
    app::progressWin().show();
    inputui::controllerAxisWin().show();
    for (QWidget* floating : std::initializer_list<QWidget*>{&app::statusWin(), &app::progressWin(),
                                                              &inputui::controllerAxisWin()}) {
        EXPECT_TRUE(floating->isWindow());
        EXPECT_EQ(floating->parentWidget(), &main);
        ASSERT_NE(floating->windowHandle(), nullptr);
        EXPECT_EQ(floating->windowHandle()->transientParent(), main.windowHandle());
    }
    inputui::destroyControllerAxisWin();
    // The status and progress windows go before their owner; later tests make them anew.
    delete &app::statusWin();
    delete &app::progressWin();
    platform::qt::setFloatingWindowOwner(nullptr);
}

TEST_F(ShellWindows, ProgressWindowShowsEachStageAndHidesAtTheEnd) {
    app::ProgressWindow& progress = app::progressWin();
    EXPECT_EQ(progress.size(), QSize(299, 64));
    EXPECT_FALSE(progress.isVisible());

    // Without the window installed the core's calls change nothing.
    app::showProgressStage(app::progressStage::startingMission);
    EXPECT_FALSE(progress.isVisible());

    app::installProgressWindow();
    const std::vector<std::string_view> stages = {
        app::progressStage::startingProgram,          app::progressStage::imagesLoaded,
        app::progressStage::simulatorInfoLoaded,      app::progressStage::environment3dInitialized,
        app::progressStage::controlPanelsInitialized, app::progressStage::soundsLoaded,
    };
    for (std::string_view stage : stages) {
        app::showProgressStage(stage);
        EXPECT_TRUE(progress.isVisible());
        EXPECT_EQ(progress.progressText()->text().toStdString(), stage);
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(progress.geometry().center(), screen.center()) << "centred";

    app::hideProgress();
    EXPECT_FALSE(progress.isVisible());
    // The next operation starts from its own first stage.
    app::showProgressStage(app::progressStage::loadingMission);
    EXPECT_EQ(progress.progressText()->text(), QStringLiteral("Loading Mission"));
    app::hideProgress();
}

TEST(AboutText, VersionTextByStage) {
    struct Row {
        app::VersionRecord version;
        const char* text;
    };
    const std::vector<Row> rows = {
        {{2, 1, 3, 3, 4}, "2.1.3 fc 4"}, {{2, 1, 3, 0, 12}, "2.1.3 dev 12"}, {{1, 0, 0, 1, 2}, "1.0.0 a 2"},
        {{1, 10, 0, 2, 3}, "1.10.0 b 3"}, {{2, 1, 3, 3, 0}, "2.1.3 fc 0"},   {{2, 1, 3, 7, 5}, "2.1.3"},
    };
    for (const Row& row : rows) EXPECT_EQ(app::versionText(row.version), row.text);
}

// Shows the about box modally and releases the mouse over it from inside its event loop.
// Answers whether the click closed it (a watchdog ends the box otherwise).
bool clickAboutBoxClosed(QPoint at) {
    bool closedByClick = true;
    QTimer::singleShot(0, [at] {
        // To whatever lies under the point, as a real click would go: a label or the box.
        app::AboutBox& box = app::aboutBox();
        QWidget* target = box.childAt(at) != nullptr ? box.childAt(at) : &box;
        const QPointF local(target->mapFrom(&box, at));
        const QPointF global(box.mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&closedByClick] {
        closedByClick = false;
        app::aboutBox().reject();
    });
    watchdog.start(10000);
    app::showAboutBox();
    return closedByClick;
}

TEST_F(ShellWindows, AboutBoxPlaysTheStartSoundAndClosesOnAClick) {
    app::AboutBox& box = app::aboutBox();
    EXPECT_EQ(box.size(), QSize(480, 500));
    EXPECT_FALSE(box.picture().isNull()) << "splashPict.png from the data folder";
    EXPECT_EQ(box.picture().size(), QSize(480, 500));

    EXPECT_TRUE(clickAboutBoxClosed(QPoint(240, 200)));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(services_.sound.calls, (std::vector<std::string>{"play:zno"}));
    EXPECT_EQ(box.znoAoVVersionText()->text().toStdString(), app::versionText(app::kApplicationVersion));
    EXPECT_FALSE(box.StaticText1()->text().isEmpty());
    EXPECT_FALSE(box.StaticText2()->text().isEmpty());

    // A click on a label closes it as well, and every showing plays the sound again.
    ASSERT_EQ(box.childAt(QPoint(100, 300)), box.StaticText2());
    EXPECT_TRUE(clickAboutBoxClosed(QPoint(100, 300)));
    EXPECT_EQ(services_.sound.calls.size(), 2u);
}

TEST_F(ShellWindows, AboutBoxOpensSilentlyWithSoundEffectsOff) {
    globals::enableSndFx = false;
    EXPECT_TRUE(clickAboutBoxClosed(QPoint(10, 10)));
    EXPECT_TRUE(services_.sound.calls.empty());
}

// The application object needs a process of its own: the test program already has one.
void throwingEventsAreReportedOnce() {
    int argc = 1;
    char arg0[] = "test_app";
    char* argv[] = {arg0, nullptr};
    app::ZenoraApplication application(argc, argv);
    testing_support::FakeServices services;
    app::forgetShownFailures();
    auto fail = [](const char* what) {
        std::cerr << what << '\n';
        std::exit(1);
    };

    int handled = 0;
    QTimer::singleShot(0, [&handled] {
        ++handled;
        throw zenora::xml::XML2ParsingException("unclosed tag at 4");
    });
    QTimer::singleShot(0, [&handled] {
        ++handled;
        throw zenora::xml::XML2ParsingException("unclosed tag at 9");
    });
    QTimer::singleShot(0, [&handled] {
        ++handled;
        throw std::logic_error("odd");
    });
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    if (handled != 3) fail("not every event ran");
    if (services.dialogs.messages.size() != 2) fail("expected one message per kind");
    const auto& xml = services.dialogs.messages[0];
    if (xml.kind != platform::MessageKind::Stop) fail("stop icon expected");
    if (xml.text != "Zenora! found an XML error in a file.\nSimulation will not run.\nPlease re-install Zenora!") {
        fail(xml.text.c_str());
    }
    if (services.dialogs.messages[1].text.rfind("Zenora! has encountered an unknown error.\n", 0) != 0) {
        fail(services.dialogs.messages[1].text.c_str());
    }
    // Still running: a later event is handled normally.
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    QApplication::processEvents();
    if (!later) fail("the program stopped handling events");
    std::exit(0);
}

TEST(ZenoraApplication, ExceptionsFromEventsAreToldOnceAndTheProgramGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(throwingEventsAreReportedOnce(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
