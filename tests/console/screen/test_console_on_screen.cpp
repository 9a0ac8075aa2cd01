// The console's windows where the user sees them: the console window in the top left corner of
// the screen, as a window manager with no better place (or none at all) leaves it, and the Radio
// window opened from its Window menu. Once with no window manager and once under openbox, which
// the test starts on its own display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QProcess>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "console/core/console_state.hpp"
#include "console/ui/console_app.hpp"
#include "console/ui/console_window.hpp"
#include "console/ui/radio_window.hpp"
#include "platform/base/data_folder.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/app/window_waits.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using window_waits::onTheScreen;
using window_waits::waitUntil;

// A widget's rectangle in global pixels, as the X server shows it.
QRect onScreen(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

class ConsoleOnScreen : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        if (GetParam()) startWindowManager();
        if (HasFatalFailure()) return;
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        app_ = std::make_unique<console::ConsoleApp>();
        app_->open();
        // Where a window manager with no better place puts it: the top left corner.
        app_->window().move(0, 0);
        app_->window().show();
        ASSERT_TRUE(waitUntil([this] { return onTheScreen(app_->window(), GetParam()); }));
    }
    void TearDown() override {
        app_.reset();
        if (windowManager_) {
            windowManager_->terminate();
            windowManager_->waitForFinished(window_waits::kLimitMs);
        }
    }

    // Starts openbox on the test's display and waits until it decorates a window.
    void startWindowManager() {
        windowManager_ = std::make_unique<QProcess>();
        windowManager_->setProgram(QStringLiteral("openbox"));
        windowManager_->setProcessChannelMode(QProcess::ForwardedChannels);
        windowManager_->start();
        ASSERT_TRUE(windowManager_->waitForStarted(window_waits::kLimitMs)) << "openbox (tools/install-deps.sh installs it)";
        QWidget probe(nullptr, Qt::Window);
        probe.resize(120, 80);
        probe.show();
        const bool managed = waitUntil([&probe] {
            return probe.windowHandle() != nullptr && probe.windowHandle()->frameMargins().top() > 0;
        });
        ASSERT_TRUE(managed) << "openbox took no charge of a window";
    }

    testing_support::FakeServices services_;
    testing_support::TempFolder folder_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<console::ConsoleApp> app_;
};

// Window > Radio opens the Radio window clear of the console's File, Edit and Connect menus;
// closed and opened again it comes back where it was.
TEST_P(ConsoleOnScreen, TheRadioWindowOpensBelowTheMenus) {
    app_->choose("RadioWindow");
    console::RadioWindow& radio = app_->radioWindow();
    // Placed by the window manager, which places a window before it frames and maps it.
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(radio, GetParam()); }));
    const QRect menus = onScreen(*app_->window().menuBar());
    EXPECT_GE(radio.frameGeometry().top(), menus.bottom())
        << "the Radio window's frame at " << radio.frameGeometry().top() << ", the menus end at " << menus.bottom();
    EXPECT_FALSE(radio.frameGeometry().intersects(menus));

    const QPoint placed = radio.pos();
    app_->choose("RadioWindow");
    ASSERT_TRUE(waitUntil([&] { return !radio.isVisible(); }));
    app_->choose("RadioWindow");
    ASSERT_TRUE(waitUntil([&] { return onTheScreen(radio, GetParam()); }));
    EXPECT_EQ(radio.pos(), placed);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ConsoleOnScreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("NoWindowManager");
                         });

}  // namespace
