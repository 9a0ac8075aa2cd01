#include "tests/app/qt_test_application.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDevice>

namespace app_testing {

namespace {

class InputDevicesCleanup final : public ::testing::Environment {
public:
    void TearDown() override {
        if (QCoreApplication::instance() == nullptr) return;
        // One at a time: a device may own others, which go with it and leave the list.
        for (qsizetype left = QInputDevice::devices().size(); left > 0; --left) {
            const QList<const QInputDevice*> devices = QInputDevice::devices();
            if (devices.isEmpty()) break;
            delete devices.front();
        }
    }
};

[[maybe_unused]] ::testing::Environment* const cleanup =
    ::testing::AddGlobalTestEnvironment(new InputDevicesCleanup);

}  // namespace

void ensureTestApplication() {
    if (QApplication::instance() != nullptr) return;
    static int argc = 1;
    static char arg0[] = "test_app";
    static char* argv[] = {arg0, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace app_testing
