/*
 * Keeps one table that pairs each looping sound with the flag telling a later continue to restart
 * it, and a counted alarm tone shared by the warning lights. The hold, continue and end-of-mission
 * code walks the same table, so stopping and restarting cover the same sounds. Light changes go
 * through the two edge tests, which raise or drop the shared count; the tone falls silent when the
 * last request is dropped.
 */
#include "sim/state/helpers/sounds.hpp"

#include <algorithm>
#include <limits>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace globals {

namespace {
constexpr std::string_view alarmSound = "alarmSnd";
}

// The table is built afresh on each call, so it picks up the module links as they stand then. The
// entries are copies, but their pointers reach the live flags, so writing through one changes the
// real flag.
std::array<LoopingSound, 13> loopingSounds() {
    const ModuleLinks& links = helperHosts().links;
    return {{
        {"fanLoopSnd", &fanLoopSndRestore},
        {"sustainerLoopSnd", links.sustainerLoopSndRestore},
        {"boosterLoopSnd", links.boosterLoopSndRestore},
        {"airSnd", links.airSndRestore},
        {"alarmSnd", &alarmSndRestore},
        {"reentrySnd", links.reentrySndRestore},
        {"retro1LoopSnd", &retro1LoopSndRestore},
        {"retro2LoopSnd", &retro2LoopSndRestore},
        {"retro3LoopSnd", &retro3LoopSndRestore},
        {"waterSnd", &waterSndRestore},
        {"chopperSnd", &chopperSndRestore},
        {"commStaticBackgroundSnd", &commStaticBackgroundSndRestore},
        {"commStaticSnd", &commStaticSndRestore},
    }};
}

void audioAlarmOn() {
    platform::SoundService& sound = platform::sound();
    if (alarmCnt == 0 && !sound.isPlaying(alarmSound) && enableSndFx) sound.loop(alarmSound);
    // A count an opened mission gave at its largest stays there: it is saved and read back.
    if (alarmCnt < std::numeric_limits<int32>::max()) ++alarmCnt;
}

void fuelQuanCheck() {
    auto& panel = zenora::warningLightsPanel;
    // Written as a negated less-than, so a NaN quantity also returns here. Setting the status to
    // "on" below makes later calls stop at this test, which keeps one low tank from raising a
    // second request.
    if (!(autoFuelQuan < 1.44) || !zenora::equalsIgnoreCase(panel.fuelQuanStatus, "off")) return;
    panel.fuelQuanStatus = "on";
    if (PanelWindowHost* panels = helperHosts().panels) panels->updateIndicators(PanelWindow::warningLights);
    if (panel.fuelQuanSwPos == 0) audioAlarmOn();
}

void audioAlarmOff() {
    // With two requests a drop leaves 1 and the tone plays on; the next reaches 0 and stops it. A
    // drop at 0 gives -1, which is put back to 0 so the next request can start the tone.
    --alarmCnt;
    if (alarmCnt <= 0) {
        platform::sound().stop(alarmSound);
        alarmCnt = 0;
    }
}

bool alarmOnLightChange(std::string_view previousStatus, std::string_view newStatus,
                        std::int32_t toneSwitchPos) {
    const bool wasOn = zenora::equalsIgnoreCase(previousStatus, "on");
    const bool isOn = zenora::equalsIgnoreCase(newStatus, "on");
    // Any word other than "on" counts as unlit, and "on" to "on" raises nothing.
    if (wasOn || !isOn || toneSwitchPos != 0) return false;
    audioAlarmOn();
    return true;
}

bool alarmOffLightChange(std::string_view previousStatus, std::string_view newStatus,
                         std::int32_t toneSwitchPos) {
    const bool wasOn = zenora::equalsIgnoreCase(previousStatus, "on");
    const bool isOn = zenora::equalsIgnoreCase(newStatus, "on");
    if (!wasOn || isOn || toneSwitchPos != 0) return false;
    audioAlarmOff();
    return true;
}

void initSounds() {
    DebugMethods::AddTrace("initSounds()", 0);
    platform::SoundService& sound = platform::sound();
    const auto stopPlaying = [&sound](const LoopingSound& loop) {
        // A sound that is not playing keeps its restore flag, which is why finishEnd clears the
        // flags itself after this call.
        if (!sound.isPlaying(loop.name)) return;
        sound.stop(loop.name);
        if (loop.restoreFlag != nullptr) *loop.restoreFlag = false;
    };
    const std::array<LoopingSound, 13> sounds = loopingSounds();
    // Fan, sustainer and booster, then the thruster loops, then the rest in table order.
    for (std::size_t i = 0; i < 3; ++i) stopPlaying(sounds[i]);
    if (helperHosts().links.stopThrusterSounds) helperHosts().links.stopThrusterSounds();
    for (std::size_t i = 3; i < sounds.size(); ++i) stopPlaying(sounds[i]);
}

std::int32_t GetSoundVolume() { return platform::sound().volume(); }

// Out-of-range values are pulled to the nearest end: 300 becomes 255 and -5 becomes 0.
void SetSoundVolume(std::int32_t volume) { platform::sound().setVolume(std::clamp(volume, 0, 255)); }

}  // namespace globals
