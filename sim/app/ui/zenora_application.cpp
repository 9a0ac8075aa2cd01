#include "sim/app/ui/zenora_application.hpp"

#include <QTimer>

#include <iostream>
#include <string>

#include "platform/services/services.hpp"
#include "sim/app/failure_messages.hpp"

namespace app {

ZenoraApplication::ZenoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZenoraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUnhandledException(std::current_exception());
        // Handled: the event counts as taken and the program goes on.
        return true;
    }
}

void ZenoraApplication::handleUnhandledException(std::exception_ptr failure) {
    Event_UnhandledException(failure, [](const FailureMessage& message) {
        // Shown after the current event: the failed handler may have been a paint event or
        // anything else that must not run a modal box inside itself.
        QTimer::singleShot(0, qApp, [text = message.text()] {
            try {
                platform::dialogs().showMessage(platform::MessageKind::Stop, text, "");
            } catch (...) {
                std::cerr << text << '\n';
            }
        });
    });
}

}  // namespace app
