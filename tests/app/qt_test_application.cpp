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
        const QList<const QInputDevice*> devices = QInputDevice::devices();
        for (const QInputDevice* device : devices) delete device;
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
