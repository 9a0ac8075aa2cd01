/*
 * Moves the preferences between one PreferenceValues record and the places that hold them live.
 * The globals fields are copied here by name; the rest pass through the hooks of the installed
 * owners, kept in one shared list. Owners must therefore be added before the first capture, apply
 * or reset to defaults, or their values are left out. keepSessionChanges touches no live state: it
 * merges three records into the one to be saved.
 */
#include "sim/prefs/preferences.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include <vector>

#include "platform/base/user_files.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/state/state_words.hpp"

namespace prefs {

namespace {

// A function-local static is built on first use, so an owner can be added during static
// initialization too.
std::vector<PreferenceOwner>& owners() {
    static std::vector<PreferenceOwner> list;
    return list;
}

}  // namespace

// Duplicates aren't filtered out: an owner added twice has its hooks run twice, in the order of
// adding.
void addPreferenceOwner(PreferenceOwner owner) { owners().push_back(std::move(owner)); }

void clearPreferenceOwners() { owners().clear(); }

PreferenceValues capturePreferences() {
    PreferenceValues v;
    v.difficulty = globals::difficulty;
    v.enableAutoSwitch = globals::enableAutoSwitch;
    v.enableMetric = globals::enableMetric;
    v.enableGrid = globals::enableGrid;
    v.enableOpenBrowser = globals::enableOpenBrowser;
    v.videoCardResolution = globals::videoCardResolution;
    v.reversePitch = globals::reversePitch;
    v.reverseYaw = globals::reverseYaw;
    v.reverseRoll = globals::reverseRoll;
    v.enableSndFx = globals::enableSndFx;
    v.enableWarnings = globals::enableWarnings;
    v.enableRadio = globals::enableRadio;
    v.sndVol = globals::sndVol;
    v.enableNetworking = globals::enableNetworking;
    v.enableTimeStamp = globals::enableTimeStamp;
    v.enableAutoId = globals::enableAutoId;
    v.hostPort = globals::hostPort;
    v.hostAddress = globals::hostAddress;
    // Owners fill in the fields not copied above, such as the device and the key tables; without
    // an owner these keep the record's defaults. A hook must not add or clear owners, as that
    // would invalidate this loop.
    for (const auto& owner : owners()) {
        if (owner.capture) owner.capture(v);
    }
    return v;
}

PreferenceValues keepSessionChanges(const PreferenceValues& inForce, const PreferenceValues& atLoad,
                                    const PreferenceValues& inFile) {
    using V = PreferenceValues;
    // Starts from the defaults, so a new preference field must also be named in the list below, or
    // the merged record carries its default instead of the user's value.
    V v;
    // With a volume of 192 at load and 100 now, 100 wins over the file's 50; if it is still 192,
    // the file's 50 is taken.
    zenora::takeSessionOrFile(v, inForce, atLoad, inFile, &V::difficulty, &V::enableAutoSwitch, &V::enableMetric,
                              &V::enableGrid, &V::enableOpenBrowser, &V::videoCardResolution, &V::device,
                              &V::deviceNull, &V::reversePitch, &V::reverseYaw, &V::reverseRoll, &V::enableSndFx,
                              &V::enableWarnings, &V::enableRadio, &V::sndVol, &V::enableNetworking,
                              &V::enableTimeStamp, &V::enableAutoId, &V::hostPort, &V::hostAddress, &V::keyIn,
                              &V::keyOut, &V::HIDDeviceName, &V::ScaleHID, &V::MinHID, &V::HIDInputAssignments);
    // The preferences window stores an unset cloud cover ("") as off ("0") when it opens: only
    // a change between on and off is the user's.
    const auto cloudsOn = [](const std::string& cover) { return globals::isWord(cover, globals::CloudCover::on); };
    // Going from "" to "0" is off both times, so a "1" in the file survives; going from "0" to "1"
    // keeps the session's "1".
    v.globalCloudCover = cloudsOn(inForce.globalCloudCover) != cloudsOn(atLoad.globalCloudCover)
                             ? inForce.globalCloudCover
                             : inFile.globalCloudCover;
    return v;
}

namespace {

bool listed(std::span<const std::string_view> words, std::string_view word) {
    // An exact comparison in which case counts: "easy" is not "Easy".
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

bool validDifficulty(std::string_view word) { return listed(kDifficulties, word); }
bool validEarthDetail(std::string_view digit) { return listed(kEarthDetails, digit); }
bool validDevice(std::string_view word) { return listed(kDevices, word); }
bool validDeadZone(double fraction) {
    // The small tolerance admits limits that come out slightly off in floating point, such as a
    // slider value times 0.01. NaN and infinities are refused.
    return std::isfinite(fraction) && fraction >= kMinDeadZone - 1e-12 && fraction <= kMaxDeadZone + 1e-12;
}

// Each value is judged by itself, so a bad one doesn't hold back the others. Only the stored
// volume changes here; callers set the output volume themselves.
void applyPreferences(const PreferenceValues& v) {
    // Words outside their lists and numbers outside their ranges keep the value in force.
    if (validDifficulty(v.difficulty)) globals::difficulty = v.difficulty;
    globals::enableAutoSwitch = v.enableAutoSwitch;
    globals::enableMetric = v.enableMetric;
    globals::enableGrid = v.enableGrid;
    globals::enableOpenBrowser = v.enableOpenBrowser;
    if (validEarthDetail(v.videoCardResolution)) globals::videoCardResolution = v.videoCardResolution;
    globals::reversePitch = v.reversePitch;
    globals::reverseYaw = v.reverseYaw;
    globals::reverseRoll = v.reverseRoll;
    globals::enableSndFx = v.enableSndFx;
    globals::enableWarnings = v.enableWarnings;
    globals::enableRadio = v.enableRadio;
    // A record with volume 300 leaves the current volume as it is, without clamping it to 255.
    if (v.sndVol >= kMinVolume && v.sndVol <= kMaxVolume) globals::sndVol = v.sndVol;
    globals::enableNetworking = v.enableNetworking;
    globals::enableTimeStamp = v.enableTimeStamp;
    globals::enableAutoId = v.enableAutoId;
    if (v.hostPort >= kMinPort && v.hostPort <= kMaxPort) globals::hostPort = v.hostPort;
    globals::hostAddress = v.hostAddress;
    // Owners get the whole record, including values refused above, so each must check the fields
    // it takes.
    for (const auto& owner : owners()) {
        if (owner.apply) owner.apply(v);
    }
}

void setPreferenceDefaults() {
    globals::initPreferenceDefaults();
    for (const auto& owner : owners()) {
        // Each hook is optional, and calling an empty std::function would throw
        // std::bad_function_call.
        if (owner.setDefaults) owner.setDefaults();
    }
}

}  // namespace prefs
