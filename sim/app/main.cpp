#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/base/data_folder.hpp"
#include "platform/qt/app_platform.hpp"
#include "platform/qt/desktop_service.hpp"
#include "platform/qt/dialog_service.hpp"
#include "platform/qt/sound_service.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/sdl/game_input.hpp"
#include "platform/services/services.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/trace_log.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"

int main(int argc, char** argv) {
    platform::qt::choosePlatformPlugin();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenora! AoV"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    // A failing trace log is told once, after the event that wrote the line has finished.
    DebugMethods::setFailureReporter([](const std::string& message) {
        QTimer::singleShot(0, [text = QString::fromStdString(message)] {
            QMessageBox::critical(nullptr, QStringLiteral("Zenora! AoV"), text);
        });
    });
    // Shift held at start-up records a trace log; Alt as well records flight events too.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    if (held & Qt::ShiftModifier) {
        DebugMethods::StartRecording();
        if (held & Qt::AltModifier) DebugMethods::TraceLevel = 1;
    }
    DebugMethods::AddTrace("open()", 0);

    // The desktop's services, for the core to call.
    platform::qt::QtSoundService sound;
    platform::qt::QtDialogService dialogs;
    platform::qt::QtDesktopService desktop;
    platform::sdl::SdlGameInput gameInput;
    scene::assets::FileAssetLoader assets;
    platform::installServices({&sound, &dialogs, &desktop, &gameInput});
    scene::installAssetLoader(&assets);
    sound.setTrace([](std::string_view line) { DebugMethods::AddTrace(line, 0); });

    app::MainWindow window({
        {"FileQuit", &app::FileQuit},
        {"HelpFlightManual", &app::HelpFlightManual},
    });
    // From here on Quit has its key.
    app::menu().setShortcut("FileQuit", "Q");
    window.menus().refresh();
    dialogs.setParentWindow(&window);
    window.showFullScreen();
    return QApplication::exec();
}
