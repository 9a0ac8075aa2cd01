#include <QApplication>

#include "console/ui/console_window.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/qt/app_platform.hpp"

int main(int argc, char** argv) {
    platform::qt::choosePlatformPlugin();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenora! MCC"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    console::ConsoleWindow window;
    window.show();
    return QApplication::exec();
}
