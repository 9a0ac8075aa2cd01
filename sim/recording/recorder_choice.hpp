#pragma once

// The channel choice of the "Mission Data Recorder" window: one check box per channel bound to
// its flag, groups that switch channels on, and Done, which sets the master switch. The Qt
// window (ui/recorder_window) lays the boxes out from this table and calls these functions.

#include <span>
#include <string_view>

namespace dataRecordingMethods {

struct RecorderBox {
    std::string_view control;  // "altitudeDataRecCtl"
    std::string_view caption;  // "Altitude"
    int left;
    int top;
    int tab;                   // keyboard focus order
    bool* flag;
    std::string_view group;    // the group item that ticks it; empty: none but Set All
};

// The 31 boxes in the order of the channel table.
std::span<const RecorderBox> recorderBoxes();

// The group popup's items: an empty first item, "Set All", the five groups, "Clear All".
std::span<const std::string_view> recorderGroupItems();

// A group item was chosen (letter case ignored): "Set All" and the groups switch their
// channels on and nothing off, "Clear All" switches every channel off, anything else (the
// empty item) does nothing. True when flags were written.
bool applyRecorderGroup(std::string_view item);

// Done: the master switch is on exactly when at least one channel is chosen; returns it.
bool recorderDone();

}  // namespace dataRecordingMethods
