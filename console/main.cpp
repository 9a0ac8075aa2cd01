#include <QApplication>
#include <cstdio>

#include "console/ui/console_window.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/qt/app_platform.hpp"

int main(int argc, char** argv) {
    if (!platform::qt::choosePlatformPlugin()) {
        std::fprintf(stderr, "zenora-mcc: %s\n", platform::qt::kNoDisplayMessage);
        return 1;
    }
    QApplication application(argc, argv);
    platform::qt::quitOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Zenora! MCC"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    console::ConsoleWindow window;
    window.show();
    return QApplication::exec();
}
