/*
 * Carries the effects of the timeline's handlers out to the sound service, the recorder, the
 * radio, the panel windows and the 3D model. Nearly every route is an optional hook, tested before
 * each call, so a handler runs to its end with none installed: an action is skipped and a question
 * such as visible() or jettisoned() answers false. The sound service is looked up afresh on every
 * call rather than kept.
 */
#include "sim/flight/events/detail.hpp"

#include "platform/base/files.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"

namespace eventMethods::detail {

bool orbital() { return is(globals::SimulatorMode, "orbital"); }

// Both conditions are read at the moment of the call and nothing is latched; switch position 0 is
// the armed one.
bool pyroReady() { return is(globals::isolStatus, "go") && zenora::seq1Panel.squibSwPos == 0; }

bool abortRed() { return is(zenora::seq1Panel.abortIndStatus, "red"); }

void play(std::string_view name) {
    auto* sound = platform::installedServices().sound;
    if (sound && globals::enableSndFx) sound->play(name);
}

void loop(std::string_view name) {
    auto* sound = platform::installedServices().sound;
    if (sound && globals::enableSndFx) sound->loop(name);
}

void stop(std::string_view name) {
    // Does not look at enableSndFx, so a loop begun before the effects were switched off can still
    // be silenced.
    if (auto* sound = platform::installedServices().sound) sound->stop(name);
}

bool playing(std::string_view name) {
    auto* sound = platform::installedServices().sound;
    return sound && sound->isPlaying(name);
}

void log(const std::string& name) {
    if (links.eventDataRecorder) links.eventDataRecorder(name);
}

void modeRecorder() {
    if (links.attitudeControlModeRecorder) links.attitudeControlModeRecorder();
}

void trace(const std::string& text) { DebugMethods::AddTrace(text, 1); }

// Phrase names name sound files: only bare names go to the queue.
void radio(const std::string& phrase, const std::string& band) {
    if (links.recvMsg && zenora::isBareFileName(phrase)) links.recvMsg(phrase, band);
}

void intercom(const std::string& phrase) {
    if (links.recvIntercomMsg && zenora::isBareFileName(phrase)) links.recvIntercomMsg(phrase);
}

void powerUpdate() {
    if (links.powerUpdate) links.powerUpdate();
}

void setLight(std::string& status, const char* value) {
    // The status is written first, so a repaint made from within the hook already reads the new
    // value.
    status = value;
    if (links.lightsChanged) links.lightsChanged();
}

bool visible(int slot) { return links.partVisible && links.partVisible(slot); }

void show(int slot, bool visible) {
    if (links.setPartVisible) links.setPartVisible(slot, visible);
}

bool jettisoned(int slot) { return links.partJettisoned && links.partJettisoned(slot); }

void jett(int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate, double rollRate,
          double yawRate) {
    if (links.jett3dObject) links.jett3dObject(slot, lifeTime, velX, velY, velZ, pitchRate, rollRate, yawRate);
}

void zeroAccelerations() {
    trajectoryMethods::acceleration = 0;
    trajectoryMethods::accelerationX = 0;
    trajectoryMethods::accelerationXPrev = 0;
    trajectoryMethods::accelerationY = 0;
    trajectoryMethods::accelerationYPrev = 0;
}

}  // namespace eventMethods::detail
