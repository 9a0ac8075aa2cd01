#include <QApplication>

#include "platform/base/data_folder.hpp"
#include "platform/qt/app_platform.hpp"
#include "sim/app/ui/main_window.hpp"

int main(int argc, char** argv) {
    platform::qt::choosePlatformPlugin();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenora! AoV"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    app::MainWindow window;
    window.showFullScreen();
    return QApplication::exec();
}
