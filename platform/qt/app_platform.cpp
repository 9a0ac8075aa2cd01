#include "platform/qt/app_platform.hpp"

#include <QByteArray>
#include <QtGlobal>

namespace platform::qt {

void choosePlatformPlugin() {
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    }
#endif
}

}  // namespace platform::qt
