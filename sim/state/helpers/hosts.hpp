#pragma once

// What the shared procedures of `globals` reach outside the core state: the application
// shell's windows and menus, the twelve floating panel windows, the radio phrase queue, and
// properties of the flight and systems modules. The application installs them once at
// start-up; tests install recording fakes. Nothing here owns the objects it points to.
//
// Every host and link may be absent. What each procedure does without one is said where the
// procedure is declared; nothing pretends to have done work it could not reach.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/dialogs.hpp"
#include "sim/state/state_words.hpp"
#include "sim/state/timed_task.hpp"

namespace globals {

// The twelve floating panel windows in the order of the panel sets (and of their file).
enum class PanelWindow {
    fuse = 0,
    attitude,
    seq1,
    seq2,
    attitudeInstruments,
    epiClock,
    environmental,
    electrical,
    warningLights,
    communications,
    capsuleWindow,
    periscope,
};
constexpr int panelWindowCount = 12;
std::string_view panelWindowName(PanelWindow panel) noexcept;  // "fusePanel", "seq1Panel", ...

// The mouse cursors the main panel window shows.
enum class PanelCursor { standard, controller };

// The floating panel windows, implemented by the Qt shell. Positions are screen pixels.
class PanelWindowHost {
public:
    virtual ~PanelWindowHost() = default;
    virtual bool isVisible(PanelWindow panel) const = 0;
    virtual std::int32_t top(PanelWindow panel) const = 0;
    virtual std::int32_t left(PanelWindow panel) const = 0;
    virtual void setVisible(PanelWindow panel, bool visible) = 0;
    virtual void setTop(PanelWindow panel, std::int32_t top) = 0;
    virtual void setLeft(PanelWindow panel, std::int32_t left) = 0;
    // Redraws every control of the window from the panel state, erasing the background first.
    virtual void refresh(PanelWindow panel) = 0;
    // Redraws the window's gauges or 3D view; does nothing while the window is hidden.
    virtual void updatePanel(PanelWindow panel) = 0;
    // Repaints every light of the panel from its stored status.
    virtual void updateIndicators(PanelWindow panel) = 0;
    // Puts the window's drag bookkeeping in step with a position the program gave it:
    // newTop and locTop := top, newLeft and locLeft := left. Moves nothing.
    virtual void setDragOrigin(PanelWindow panel, std::int32_t top, std::int32_t left) = 0;
};

// The application shell's windows, menus and loop timer, implemented by the Qt shell.
// Messages and the report dialog may be asked for from inside the loop tick: the shell shows
// them once the current event is over, never in a nested event loop, and returns at once.
class ShellHost {
public:
    virtual ~ShellHost() = default;
    // The small status window: shown with one line ("HOLDING", "FAST FWD"), or hidden.
    virtual void showStatusWindow(std::string_view text) = 0;
    virtual void hideStatusWindow() = 0;
    // Text of Simulation > Hold: "Hold" or "Continue".
    virtual void setHoldItemText(std::string_view text) = 0;
    // Check mark of Simulation > Fast Fwd.
    virtual bool fastForwardChecked() const = 0;
    // Re-enables and relabels the menu items from the run status.
    virtual void refreshMenus() = 0;
    // The 2 ms loop timer on (firing repeatedly) or off.
    virtual void setLoopTimerRunning(bool running) = 0;
    // A message box, shown after the current event; lines separated by '\n'.
    virtual void postMessage(platform::MessageKind kind, std::string_view text) = 0;
    // The mission-report dialog, shown modally after the current event.
    virtual void showMissionReport() = 0;
    // The main panel window: its mouse cursor, and a full redraw.
    virtual void setMainPanelCursor(PanelCursor cursor) = 0;
    virtual void refreshMainPanel() = 0;
    // A new flight document window with that title and rectangle showing `text`; the handle
    // is kept in globals::FlightPlanWindows. The window empties its slot when it closes.
    virtual std::shared_ptr<zenora::UiObject> openDocumentWindow(std::string_view title, std::int32_t top,
                                                                  std::int32_t left, std::int32_t width,
                                                                  std::int32_t height,
                                                                  const std::string& text) = 0;
};

// The radio phrase queue of the communications subsystem (commMethods).
class RadioQueue {
public:
    virtual ~RadioQueue() = default;
    // commMethods.commDone: no phrase waits in the queue.
    virtual bool empty() const = 0;
    // The player can take phrases now: radio voice on, networking off, not in fast forward
    // and a ground station in range. While false the queue does not drain by itself.
    virtual bool canTakePhrases() const = 0;
    virtual void clear() = 0;
    // commMethods.recvIntercomMsg.
    virtual void queueIntercom(std::string_view phrase) = 0;
    // commMethods.time2Speech of an "HH:MM:SS" text.
    virtual void speakTime(bool omitSeconds, std::string_view clockText) = 0;
};

// Properties and procedures of other modules that the shared procedures read and write.
// Null pointers and empty functions are links not made; see each procedure for the effect.
struct ModuleLinks {
    // Flight dynamics: the flight phase and the restore flags of its four looping sounds.
    WordProperty<FlightPhase>* trajectoryState = nullptr;
    bool* sustainerLoopSndRestore = nullptr;
    bool* boosterLoopSndRestore = nullptr;
    bool* airSndRestore = nullptr;
    bool* reentrySndRestore = nullptr;
    double* reentryAmplitudeFactor = nullptr;
    // Touchdown: the capsule hit the water too fast to be lived through and is sinking.
    const bool* capsuleSank = nullptr;
    // Attitude: the scanners' gyro correction step, and stopping every thruster loop sound.
    double* gyroError = nullptr;
    std::function<void()> stopThrusterSounds;
    // Environmental control: the cooling quantities that the cabin temperature knob sets.
    double* coolingRate = nullptr;
    double* coolantRate = nullptr;
    double* prevCoolantRate = nullptr;
    // 3D and the loop's tasks: place the fireball at the origin, make an explosion task (for
    // the reason the flight ends, or none when only the booster is destroyed).
    std::function<void()> placeExplosionAtOrigin;
    std::function<std::unique_ptr<zenora::TimedTask>(std::optional<EndReason> reason)> newExplosionTask;
};

struct HelperHosts {
    ShellHost* shell = nullptr;
    PanelWindowHost* panels = nullptr;
    RadioQueue* radio = nullptr;
    ModuleLinks links;
};

// Installs the hosts (replacing earlier ones); an empty HelperHosts removes them.
void installHelperHosts(const HelperHosts& hosts);
const HelperHosts& helperHosts();

}  // namespace globals
