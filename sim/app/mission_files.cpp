#include "sim/app/mission_files.hpp"

#include <exception>
#include <string>

#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/services/services.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/app/recorder_commands.hpp"
#include "sim/app/reset.hpp"
#include "sim/app/startup.hpp"
#include "sim/app/status_progress.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/recording/data_file.hpp"
#include "sim/recording/recorder.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "xml/exceptions.hpp"
#include "xml/toolkit_globals.hpp"

namespace startupCode {

namespace {

void stop(const std::string& text) { platform::dialogs().showMessage(platform::MessageKind::Stop, text, ""); }

void openProfile(const std::string& text, const std::filesystem::path& file) {
    app::showProgressStage(app::progressStage::loadingProfile);
    globals::loadAstroRoster();
    if (!missionSaveMethods::loadProfile(text, file)) {
        app::hideProgress();
        reset();
        return;
    }
    app::hideProgress();
    globals::setupMission = true;
    refreshMenus();
    buildSetUpWorld();
}

void openSavedMission(const std::string& text, const std::filesystem::path& file) {
    app::showProgressStage(app::progressStage::loadingMission);
    globals::loadAstroRoster();
    missionSaveMethods::LoopPlace loop;
    if (!missionSaveMethods::loadMission(text, &loop, file)) {
        app::hideProgress();
        reset();
        return;
    }
    app::hideProgress();
    // The scene stands as the file gave it, laid over a world placed around the flight: the
    // external camera is placed for it.
    if (startHooks.resetExternalViewCamera) startHooks.resetExternalViewCamera();
    if (globals::enableDataRecording) {
        if (platform::dialogs().askYesNo(kRestoreDataQuestion, "")) {
            app::showProgressStage(app::progressStage::loadingData);
            // A data file that cannot be used is told by the reader; the mission stays open.
            dataRecordingMethods::loadDataFile();
            app::hideProgress();
        }
        // Restored, declined or refused: what is recorded after Continue stands at the
        // mission's own second, the seconds before it without samples where none were restored.
        dataRecordingMethods::alignTracksToMissionTime();
    }
    // The loop goes on from the saved instant, its next firing measured from now.
    if (globals::mlt) {
        globals::mlt->restart(loop.time);
        globals::mlt->SecondTimer = loop.secondTimer;
    }
    globals::setupMission = true;
    setLoopTimerRunning(false);
    // A mission saved after its end opens ended, as the end left it: no hold to continue from,
    // the report offered. Any other opens on hold.
    globals::status = loop.ended ? "end" : "pause";
    if (globals::ShellHost* shell = globals::helperHosts().shell) {
        if (loop.ended) {
            shell->setHoldItemText("Hold");
            shell->hideStatusWindow();
        } else {
            shell->setHoldItemText("Continue");
            shell->showStatusWindow("HOLDING");
        }
    }
    // The loop stands still until Continue: the open windows show the restored mission now.
    if (globals::PanelWindowHost* panels = globals::helperHosts().panels) {
        for (int i = 0; i < globals::panelWindowCount; ++i) {
            panels->refresh(static_cast<globals::PanelWindow>(i));
            panels->updatePanel(static_cast<globals::PanelWindow>(i));
        }
    }
    refreshMenus();
}

}  // namespace

void saveMissionCommand() {
    const missionSaveMethods::SaveOutcome outcome =
        missionSaveMethods::saveCurrentMission([]() -> std::optional<missionSaveMethods::LoopPlace> {
            if (!globals::mlt) return std::nullopt;
            return missionSaveMethods::LoopPlace{globals::mlt->internalTime, globals::mlt->SecondTimer};
        });
    // A save refused for a value has just told the user that the file is not written: that is
    // where the command ends. After a written file or a cancelled dialog the data is offered.
    const bool refused = outcome == missionSaveMethods::SaveOutcome::Refused;
    if (!refused && globals::enableDataRecording && platform::dialogs().askYesNo(kSaveDataQuestion, "")) {
        app::FileSaveMissionData();
    }
    refreshMenus();
}

void saveProfileCommand() { missionSaveMethods::saveProfile(); }

void openMissionFile(const std::filesystem::path& file) {
    DebugMethods::AddTrace("open " + file.string(), 0);
    const std::string name = file.filename().string();
    // A file that cannot be read or parsed: told, and nothing is set up.
    const auto fail = [&name](std::string_view what, std::string text = {}) {
        app::hideProgress();
        globals::setupMission = false;
        clearSetUpWorld();
        if (text.empty()) text = std::string(what) + " in file: " + name + ".";
        stop(text + "\n\nSimulation will not run.");
    };
    try {
        // Files are Latin-1 on disk; the loaders read program text.
        const std::string text = zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file));
        if (missionSaveMethods::isProfileText(text)) {
            openProfile(text, file);
        } else {
            openSavedMission(text, file);
        }
    } catch (const zenora::xml::XML2ParsingException&) {
        fail("XML Syntax Error");
    } catch (const zenora::FileException& failure) {
        DebugMethods::AddTrace(std::string("open: ") + failure.what(), 0);
        // A file that is there but cannot be read: which one, and why.
        const auto lines = zenora::fileFailureLines(std::current_exception());
        fail("An unknown XML Error", lines ? lines->front() + "\n" + lines->back() : std::string());
    } catch (const std::exception& failure) {
        DebugMethods::AddTrace(std::string("open: ") + failure.what(), 0);
        fail("An unknown XML Error");
    } catch (...) {
        fail("An unknown XML Error");
    }
    refreshMenus();
}

void openMissionCommand() {
    initVariables();
    const auto file = platform::dialogs().chooseFileToOpen("Open Mission Profile/Saved Mission", "*.xml");
    std::error_code ec;
    if (!file || !std::filesystem::exists(*file, ec)) {
        // Nothing opened: the mission set up before is not set up any more.
        clearSetUpWorld();
        refreshMenus();
        return;
    }
    openMissionFile(*file);
}

}  // namespace startupCode
