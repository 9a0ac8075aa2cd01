/*
 * Guards the timed tasks' access to links, panel windows and sound: a missing host or service
 * turns a request into no action and a question into false.
 */
#include "sim/loop/task_links.hpp"

#include "platform/services/services.hpp"
#include "sim/state/globals.hpp"

namespace timedTasks {

bool partsLinked() {
    // Covers the eight part links only; fireball, vehicle and view links must be tested separately
    // before use.
    const Links& l = links;
    return l.partVisible && l.setPartVisible && l.partShape && l.setPartShape && l.partOffset && l.setPartOffset &&
           l.partJettisoned && l.jettisonPart;
}

void lightsChanged(globals::PanelWindow panel) {
    if (auto* panels = globals::helperHosts().panels) panels->updateIndicators(panel);
}

bool panelVisible(globals::PanelWindow panel) {
    auto* panels = globals::helperHosts().panels;
    return panels != nullptr && panels->isVisible(panel);
}


void playSound(std::string_view name) {
    if (!globals::enableSndFx) return;
    if (auto* sound = platform::installedServices().sound) sound->play(name);
}

void loopSound(std::string_view name) {
    if (!globals::enableSndFx) return;
    if (auto* sound = platform::installedServices().sound) sound->loop(name);
}

void stopSound(std::string_view name) {
    // Not gated by enableSndFx, so a loop started before effects were switched off can still be
    // silenced.
    if (auto* sound = platform::installedServices().sound) sound->stop(name);
}

bool soundPlaying(std::string_view name) {
    auto* sound = platform::installedServices().sound;
    return sound != nullptr && sound->isPlaying(name);
}

}  // namespace timedTasks
