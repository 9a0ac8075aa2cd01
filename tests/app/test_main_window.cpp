#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

#include "sim/app/ui/main_window.hpp"

namespace {
int argc = 1;
char arg0[] = "test_app";
char* argv[] = {arg0, nullptr};
}  // namespace

TEST(MainWindow, TitledAndQuitsFromTheFileMenu) {
    QApplication application(argc, argv);
    app::MainWindow window;
    window.showFullScreen();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zenora! AoV"));
    ASSERT_NE(window.quitAction(), nullptr);
    EXPECT_EQ(window.quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(window.menuBar()->actions().front()->text(), QStringLiteral("&File"));

    QTimer::singleShot(0, window.quitAction(), &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
}
