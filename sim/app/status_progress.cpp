/*
 * Keeps one shared pointer to the installed progress window and forwards stage texts to it.
 */
#include "sim/app/status_progress.hpp"

namespace app {

namespace {
// Not owned: whoever installs the display must remove it before destroying it.
ProgressDisplay* installedDisplay = nullptr;
}

void installProgressDisplay(ProgressDisplay* display) { installedDisplay = display; }

ProgressDisplay* progressDisplay() { return installedDisplay; }

void showProgressStage(std::string_view text) {
    if (installedDisplay != nullptr) installedDisplay->showStage(text);
}

void hideProgress() {
    if (installedDisplay != nullptr) installedDisplay->hideProgress();
}

// A screen 1440 wide gives left = 1440 - 74 - 6 = 1360.
WindowPlace statusWindowPlace(int screenWidth) { return {34, screenWidth - kStatusWindowWidth - 6}; }

}  // namespace app
