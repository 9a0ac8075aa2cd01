#pragma once

// Small helpers shared by the handlers of the timeline.

#include <string>
#include <string_view>

#include "platform/base/text.hpp"
#include "sim/flight/events/links.hpp"
#include "sim/state/part_slots.hpp"

namespace eventMethods::detail {

inline bool is(std::string_view a, std::string_view b) { return zenora::equalsIgnoreCase(a, b); }
bool orbital();
// The pyrotechnic condition: isolated bus "go" and the squib bus armed.
bool pyroReady();
// True while the ABORT light is "red".
bool abortRed();

// Sound effects: play and loop only while sound effects are on; stop always. Without an
// installed sound service nothing plays.
void play(std::string_view name);
void loop(std::string_view name);
void stop(std::string_view name);
bool playing(std::string_view name);

void log(const std::string& name);                 // recorder's event track
void modeRecorder();                                // recorder's mode tracks
void trace(const std::string& text);                // trace log, level 1
void radio(const std::string& phrase, const std::string& band);
void intercom(const std::string& phrase);
void powerUpdate();

// A light's status is written and the panel windows are asked to repaint their lights.
void setLight(std::string& status, const char* value);

// 3D model parts, by their slots and frames in the spacecraft's part table.
namespace part = zno3DGlobals::part;
namespace frame = zno3DGlobals::frame;
bool visible(int slot);
void show(int slot, bool visible = true);
inline void hide(int slot) { show(slot, false); }
bool jettisoned(int slot);
void jett(int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate, double rollRate,
          double yawRate);
inline void drop(int slot) { jett(slot, 0, 0, 0, 0, 0, 0, 0); }

// The row the tower's jettison queues two seconds ahead: the parachutes' barometric switches and
// their drawing are started when it comes due.
inline constexpr std::string_view kArmChutesEvent = "enableChutes";

// The trajectory's acceleration terms to 0 (engine cut-offs).
void zeroAccelerations();

}  // namespace eventMethods::detail
