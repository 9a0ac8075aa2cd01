#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "console/ui/console_window.hpp"

namespace {
int argc = 1;
char arg0[] = "test_console";
char* argv[] = {arg0, nullptr};
}  // namespace

TEST(ConsoleWindow, TitledAndQuitsFromTheFileMenu) {
    QApplication application(argc, argv);
    console::ConsoleWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zenora! MCC"));
    QTimer::singleShot(0, window.quitAction(), &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
}
