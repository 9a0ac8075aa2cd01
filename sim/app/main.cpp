#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/base/text.hpp"
#include "platform/qt/app_platform.hpp"
#include "platform/qt/desktop_service.hpp"
#include "platform/qt/dialog_service.hpp"
#include "platform/qt/sound_service.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/scene/loaders.hpp"
#include "platform/sdl/game_input.hpp"
#include "platform/services/services.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/trace_log.hpp"
#include "sim/app/ui/about_box.hpp"
#include "sim/app/ui/app_shell.hpp"
#include "sim/app/ui/console_hosting.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/zenora_application.hpp"
#include "sim/app/wiring.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/network/ui/host_windows.hpp"
#include "sim/panels/ui/main_panel_view.hpp"
#include "sim/panels/ui/clock_panel_window.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/recording/ui/recorder_windows_qt.hpp"
#include "sim/state/globals.hpp"

namespace {

// "--mission orbital|suborbital" sets a mission up with the defaults at start, so that
// Simulation > Run can fly it while the mission setup window does not exist. "--start"
// names the start point of an orbital mission ("Countdown", "Launch" or "On Orbit").
struct MissionOption {
    std::string mode;  // empty: no mission set up
    std::string startPoint = "Launch";
};

MissionOption missionOption(const QApplication& application) {
    QCommandLineParser parser;
    const QCommandLineOption mission(QStringLiteral("mission"), QStringLiteral("Sets up a default mission."),
                                     QStringLiteral("orbital|suborbital"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Start point of an orbital mission."),
                                   QStringLiteral("Countdown|Launch|On Orbit"));
    parser.addOption(mission);
    parser.addOption(start);
    parser.process(application);
    MissionOption option;
    const std::string mode = parser.value(mission).toStdString();
    if (zenora::equalsIgnoreCase(mode, "orbital")) option.mode = "Orbital";
    if (zenora::equalsIgnoreCase(mode, "suborbital") || zenora::equalsIgnoreCase(mode, "sub-orbital")) {
        option.mode = "Sub-Orbital";
    }
    if (parser.isSet(start)) option.startPoint = parser.value(start).toStdString();
    return option;
}

}  // namespace

int main(int argc, char** argv) {
    platform::qt::choosePlatformPlugin();
    app::ZenoraApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenora! AoV"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    const MissionOption mission = missionOption(application);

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

    // The desktop's services, for the core to call.
    platform::qt::QtSoundService sound;
    platform::qt::QtDialogService dialogs;
    platform::qt::QtDesktopService desktop;
    platform::sdl::SdlGameInput gameInput;
    scene::assets::FileAssetLoader assets;
    platform::installServices({&sound, &dialogs, &desktop, &gameInput});
    scene::installAssetLoader(&assets);
    // A data file the 3D world cannot run without ends the program after its message.
    zno3DGlobals::setQuitRequest([] { QTimer::singleShot(0, [] { QCoreApplication::exit(1); }); });
    sound.setTrace([](std::string_view line) { DebugMethods::AddTrace(line, 0); });

    // Every link between the modules, then the shell's windows for the shared procedures.
    startupCode::installCoreLinks();
    auto handlers = app::commandHandlers();
    handlers["About"] = [] {
        app::showAboutBox();
        return true;
    };
    app::MainWindow window(std::move(handlers));
    panelsui::QtPanelHost panels(&window);
    panelsui::registerBuiltPanels(panels);
    panelsui::installRetroTimeDialog(&window);
    window.setCentralWidget(new panelsui::MainPanelView(panels));
    app::QtAppShell shell(window);
    shell.displayUpdate = [&panels] { panels.refreshVisible(); };
    startupCode::installHosts(&shell, &panels);
    startupCode::installAppWindows(&shell);
    recordingui::QtRecorderWindows recorderWindows(
        &window, {[](std::string_view item, bool checked) { app::menu().setChecked(item, checked); },
                  [](bool enabled) { app::menu().setEnabled("FileSaveMissionData", enabled); }});
    dataRecordingMethods::installRecorderWindows(&recorderWindows);
    app::installProgressWindow();
    dialogs.setParentWindow(&window);

    // The console host: its sockets, and its windows as the menus and the host reach them.
    network::TcpConsoleHost consoleHost;
    network::QtNetworkWindows networkWindows;
    app::installConsoleHost(consoleHost.host(), networkWindows);

    const startupCode::StartupOutcome outcome = startupCode::open();
    if (!outcome.ok) {
        dialogs.showMessage(platform::MessageKind::Stop, outcome.message, "");
        startupCode::installAppWindows(nullptr);
        app::removeConsoleHost();
        dataRecordingMethods::installRecorderWindows(nullptr);
        globals::installHelperHosts({});
        return 1;
    }
    if (!mission.mode.empty()) {
        try {
            startupCode::setupDefaultMission(mission.mode, mission.startPoint);
        } catch (...) {
            dialogs.showMessage(platform::MessageKind::Stop,
                                startupCode::failureText("setupDefaultMission", std::current_exception()), "");
        }
    }
    window.menus().refresh();

    const int result = QApplication::exec();
    shell.setLoopTimerRunning(false);
    app::removeConsoleHost();
    inputMethods::releaseInput();
    startupCode::installAppWindows(nullptr);
    dataRecordingMethods::installRecorderWindows(nullptr);
    globals::installHelperHosts({});
    return result;
}
