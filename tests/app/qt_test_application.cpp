#include "tests/app/qt_test_application.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDevice>
#include <QOpenGLContext>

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
    // The store of each thread's OpenGL context is made first, so that it is gone only after the
    // application object: the windows that object deletes at exit (Qt's own desktop widget,
    // which a modal window makes) look for the current context as they go.
    (void)QOpenGLContext::currentContext();
    static QApplication application(argc, argv);
}

}  // namespace app_testing
