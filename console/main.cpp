/*
 * Starts the console and runs it until its event loop ends. The command line is dealt with first,
 * then the Qt services are installed, and only then is the console built, opened and shown. The
 * exit code is 0 for help or version, 1 without a display, 2 for a refused command line, otherwise
 * the loop's result.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <string>

#include "console/ui/console_app.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/qt/app_platform.hpp"
#include "platform/qt/desktop_service.hpp"
#include "platform/qt/dialog_service.hpp"
#include "platform/qt/sound_service.hpp"
#include "platform/services/services.hpp"

namespace {

constexpr const char* kUsage = "usage: zenora-mcc\n       zenora-mcc --help | --version";

}  // namespace

int main(int argc, char** argv) {
    if (platform::qt::answerHelpOrVersion(argc, argv, kUsage,
                                          "Zenora! MCC " + std::to_string(ZENORA_VERSION_MAJOR) + "." +
                                              std::to_string(ZENORA_VERSION_MINOR) + ".0")) {
        return 0;
    }
    // Qt loads its platform plugin while QApplication is constructed, so the choice has to be made
    // before that.
    if (!platform::qt::choosePlatformPlugin()) {
        std::fprintf(stderr, "zenora-mcc: %s\n", platform::qt::kNoDisplayMessage);
        return 1;
    }
    QApplication application(argc, argv);
    // The console takes no option besides those answered above.
    QCommandLineParser parser;
    if (const std::string refusal = platform::qt::commandLineRefusal(parser, QCoreApplication::arguments());
        !refusal.empty()) {
        std::fprintf(stderr, "zenora-mcc: %s\n%s\n", refusal.c_str(), kUsage);
        return 2;
    }
    platform::qt::quitOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Zenora! MCC"));
    zenora::setProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    platform::qt::QtSoundService sound;
    platform::qt::QtDialogService dialogs;
    platform::qt::QtDesktopService desktop;
    // The service objects are declared before the console, so they are destroyed after it.
    platform::installServices({&sound, &dialogs, &desktop, nullptr});

    console::ConsoleApp app;
    dialogs.setParentWindow(&app.window());
    app.open();
    app.window().show();
    const int result = platform::qt::runEventLoop();
    // The console's destructor runs after this, with no services installed.
    platform::installServices({});
    return result;
}
