#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/text.hpp"
#include "platform/qt/app_platform.hpp"
#include "platform/qt/floating_windows.hpp"
#include "platform/qt/desktop_service.hpp"
#include "platform/qt/dialog_service.hpp"
#include "platform/qt/sound_service.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "platform/sdl/game_input.hpp"
#include "platform/services/services.hpp"
#include "sim/app/about.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/startup.hpp"
#include "platform/base/trace_log.hpp"
#include "platform/gl/scene_view_widget.hpp"
#include "sim/app/ui/about_box.hpp"
#include "sim/app/ui/app_shell.hpp"
#include "sim/app/ui/console_hosting.hpp"
#include "sim/app/ui/main_window.hpp"
#include "sim/app/ui/menu_bar.hpp"
#include "sim/app/ui/print_setup.hpp"
#include "sim/app/ui/progress_window.hpp"
#include "sim/app/ui/zenora_application.hpp"
#include "sim/app/wiring.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/mission/ui/setup_windows_qt.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/network/ui/host_windows.hpp"
#include "sim/panels/ui/main_panel_view.hpp"
#include "sim/panels/ui/clock_panel_window.hpp"
#include "sim/panels/ui/panel_windows.hpp"
#include "sim/recording/ui/recorder_windows_qt.hpp"
#include "sim/state/globals.hpp"

namespace {

constexpr const char* kUsage =
    "usage: zenora-aov [--mission orbital|suborbital] [--start Countdown|Launch|\"On Orbit\"]\n"
    "       zenora-aov --help | --version";

// "--mission orbital|suborbital" sets a mission up with the defaults at start, in place of
// File > New Mission, for tests and scripted runs. "--start" names the start point of an
// orbital mission ("Countdown", "Launch" or "On Orbit").
struct MissionOption {
    std::string mode;  // empty: no mission set up
    std::string startPoint = "Launch";
    std::string error;  // set when the command line is refused
};

MissionOption missionOption(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption mission(QStringLiteral("mission"), QStringLiteral("Sets up a default mission."),
                                     QStringLiteral("orbital|suborbital"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Start point of an orbital mission."),
                                   QStringLiteral("Countdown|Launch|On Orbit"));
    parser.addOption(mission);
    parser.addOption(start);
    MissionOption option;
    option.error = platform::qt::commandLineRefusal(parser, arguments);
    if (!option.error.empty()) return option;
    if (parser.isSet(mission)) {
        const std::string mode = parser.value(mission).toStdString();
        if (zenora::equalsIgnoreCase(mode, "orbital")) {
            option.mode = "Orbital";
        } else if (zenora::equalsIgnoreCase(mode, "suborbital") || zenora::equalsIgnoreCase(mode, "sub-orbital")) {
            option.mode = "Sub-Orbital";
        } else {
            option.error = "unknown mission \"" + mode + "\"";
            return option;
        }
    }
    if (parser.isSet(start)) {
        const std::string point = parser.value(start).toStdString();
        bool known = false;
        for (const char* name : {"Countdown", "Launch", "On Orbit"}) {
            if (zenora::equalsIgnoreCase(point, name)) {
                option.startPoint = name;
                known = true;
            }
        }
        if (!known) option.error = "unknown start point \"" + point + "\"";
    }
    return option;
}

// Leaves the event loop with status 1 once no message box is open: a failure's message is
// shown (modal) before the program it ends goes away.
void quitAfterMessages() {
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(100, qApp, quitAfterMessages);
        return;
    }
    QCoreApplication::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::qt::answerHelpOrVersion(argc, argv, kUsage,
                                          "Zenora! AoV " + app::versionText(app::kApplicationVersion))) {
        return 0;
    }
    if (!platform::qt::choosePlatformPlugin()) {
        std::fprintf(stderr, "zenora-aov: %s\n", platform::qt::kNoDisplayMessage);
        return 1;
    }
    // The 2 ms loop timer wakes the event loop 500 times a second while a mission runs; Qt's own
    // event dispatcher costs far less per wake-up than the GLib one.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    gl::SceneViewWidget::limitSoftwareRendererThreads();
    app::ZenoraApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenora! AoV"));
    const MissionOption mission = missionOption(QCoreApplication::arguments());
    if (!mission.error.empty()) {
        std::fprintf(stderr, "zenora-aov: %s\n%s\n", mission.error.c_str(), kUsage);
        return 2;
    }
    platform::qt::quitOnTerminationSignals();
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

    // The desktop's services, for the core to call.
    platform::qt::QtSoundService sound;
    platform::qt::QtDialogService dialogs;
    platform::qt::QtDesktopService desktop;
    platform::sdl::SdlGameInput gameInput;
    scene::assets::FileAssetLoader assets;
    platform::installServices({&sound, &dialogs, &desktop, &gameInput});
    scene::installAssetLoader(&assets);
    // A required data file or model that fails to load ends the program (status 1) once its
    // message has been shown: at start-up, at mission start and from the setup window alike.
    zenora::setQuitRequest([] { QTimer::singleShot(0, qApp, quitAfterMessages); });
    sound.setTrace([](std::string_view line) { DebugMethods::AddTrace(line, 0); });

    // Without a renderer for the 3D views the program cannot run. Say so before any window that
    // holds a 3D view exists: where Qt cannot put OpenGL into a widget window (the offscreen,
    // minimal, VNC and framebuffer platforms, even when an OpenGL context can be made) such a
    // window cannot be drawn, and drawing it under the message box would crash.
    const bool glInWidgets = !QStringList{QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                          QStringLiteral("vnc"), QStringLiteral("linuxfb")}
                                  .contains(QGuiApplication::platformName());
    if (QString why = QStringLiteral("the platform cannot show OpenGL in a window");
        !glInWidgets || !gl::SceneViewWidget::openGlAvailable(&why)) {
        DebugMethods::AddTrace("no 3D: " + why.toStdString(), 0);
        dialogs.showMessage(platform::MessageKind::Stop, startupCode::kNo3DMessage, "");
        platform::installServices({});
        return 1;
    }

    // Every link between the modules, then the shell's windows for the shared procedures.
    startupCode::installCoreLinks();
    auto handlers = app::commandHandlers();
    handlers["About"] = [] {
        app::showAboutBox();
        return true;
    };
    app::MainWindow* mainWindow = nullptr;
    handlers["FilePrintSetup"] = [&mainWindow] {
        app::showPrintSetup(mainWindow);
        return true;
    };
    app::MainWindow window(std::move(handlers));
    mainWindow = &window;
    // The status, progress and controller windows float above it as its transients.
    platform::qt::setFloatingWindowOwner(&window);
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
    missionui::QtSetupWindows setupWindows(&window);
    missionSetup::installSetupWindows(&setupWindows);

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
        missionSetup::installSetupWindows(nullptr);
        globals::installHelperHosts({});
        return 1;
    }
    if (!mission.mode.empty()) startupCode::setupCommandLineMission(mission.mode, mission.startPoint);
    window.menus().refresh();

    // An end by a signal keeps the roster changes as the quit does.
    const int result = platform::qt::runEventLoop(app::saveRosterAtSignalEnd);
    shell.setLoopTimerRunning(false);
    app::removeConsoleHost();
    inputMethods::releaseInput();
    startupCode::installAppWindows(nullptr);
    dataRecordingMethods::installRecorderWindows(nullptr);
    missionSetup::installSetupWindows(nullptr);
    globals::installHelperHosts({});
    return result;
}
