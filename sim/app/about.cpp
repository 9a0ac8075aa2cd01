/*
 * Supplies the about box's texts and plays its opening sound if effects are on.
 */
#include "sim/app/about.hpp"

#include "platform/services/services.hpp"
#include "sim/state/globals.hpp"

namespace app {

std::string versionText(const VersionRecord& version) {
    std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                       std::to_string(version.revision);
    // Stays null for an unknown stage, which also drops the non-release number: {1, 2, 3, 7, 4}
    // reads "1.2.3".
    const char* stageWord = nullptr;
    switch (version.stage) {
    case 0:
        stageWord = " dev ";
        break;
    case 1:
        stageWord = " a ";
        break;
    case 2:
        stageWord = " b ";
        break;
    case 3:
        stageWord = " fc ";
        break;
    default:
        break;
    }
    if (stageWord != nullptr) text += stageWord + std::to_string(version.nonRelease);
    return text;
}

std::string_view aboutCredits() {
    return "Concept, design, programming: Halvard Essling\n"
           "\n"
           "Spacecraft 3D models by Ottilie Branck\n"
           "\n"
           "For the pad crews, trackers and recovery teams.\n"
           "\"The sky is not the limit; it is the first checkpoint.\"";
}

std::string_view aboutLegalNotice() { return "Zenora! AoV \xC2\xA9 2024-2026 Velmar Flight Desk. All rights reserved."; }

void aboutBoxOpened() {
    // The setting is tested first, so with effects off no sound service needs to be installed.
    if (globals::enableSndFx) platform::sound().play(kStartSound);
}

}  // namespace app
