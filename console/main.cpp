#include <QApplication>
#include <cstdio>

#include "console/ui/console_app.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/qt/app_platform.hpp"
#include "platform/qt/dialog_service.hpp"
#include "platform/qt/sound_service.hpp"
#include "platform/services/services.hpp"

int main(int argc, char** argv) {
    if (!platform::qt::choosePlatformPlugin()) {
        std::fprintf(stderr, "zenora-mcc: %s\n", platform::qt::kNoDisplayMessage);
        return 1;
    }
    QApplication application(argc, argv);
    platform::qt::quitOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Zenora! MCC"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    platform::qt::QtSoundService sound;
    platform::qt::QtDialogService dialogs;
    platform::installServices({&sound, &dialogs, nullptr, nullptr});

    console::ConsoleApp app;
    dialogs.setParentWindow(&app.window());
    app.open();
    app.window().show();
    const int result = QApplication::exec();
    platform::installServices({});
    return result;
}
