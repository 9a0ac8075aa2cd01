#pragma once

// The simulator's application object. Every event the program handles passes through
// notify(); an exception that leaves a handler (a menu command, a timer, a paint or key
// event) is caught there and given to the last-chance handler (app::Event_UnhandledException):
// its trace line is written, its message is shown once per kind in a stop box after the
// current event, and the program keeps running.

#include <QApplication>

#include <exception>

namespace app {

class ZenoraApplication final : public QApplication {
    Q_OBJECT
public:
    ZenoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The last-chance handling of one caught exception; notify() calls it. The message box is
    // shown through the dialog service once the current event is over, never from inside the
    // handler that failed.
    static void handleUnhandledException(std::exception_ptr failure);
};

}  // namespace app
