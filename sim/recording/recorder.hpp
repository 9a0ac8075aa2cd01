#pragma once

// The flight-data recorder: the channel table and the three recorders of `dataRecordingMethods`.
// All recorder state (master switch, channel flags, tracks) lives in `globals`; this module has
// none of its own. Tracks are 1-based: element 0 is a placeholder, the k-th value of a run
// stands at index k.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dataRecordingMethods {

// One numeric channel: its graph title, flag, track and where the sample comes from.
struct NumericChannel {
    int row;                      // row of the channel table, 1..29 (23 is blood pressure)
    std::string_view title;       // graph name, "ASCS  Bus AC Volts" with two blanks
    bool* flag;
    std::vector<double>* track;
    double (*value)();            // the sampled source; nullptr for blood pressure (two tracks)
    bool inFile;                  // written to and read from the recorded-data text file
};

// The numeric channels in sampling order (rows 1..29). Row 23, blood pressure, has the
// systolic track here; the diastolic track grows with it.
std::span<const NumericChannel> numericChannels();

// The 26 channels of the recorded-data text file, in file order.
std::span<const NumericChannel* const> fileChannels();

// Every channel title in the order of the channel table (31 titles, the mode and event logs
// as rows 30 and 31).
std::span<const std::string_view> channelTitles();

// Elapsed time of a log entry: currTime - currStartTime, whole seconds.
std::int32_t elapsedTime();

// The samples a flight recorded without a break holds at the mission's second: one for every
// second from 0 (a start on the pad, before lift-off) or from the second after the start (a start
// in orbit) up to currTime.
std::int32_t recordedSeconds();

// After a saved mission is opened, with its data restored or not: every track of a channel that
// records is filled up to recordedSeconds() with seconds without a sample (NaN), so that what is
// recorded next stands at the mission's own second.
void alignTracksToMissionTime();

// Once per whole mission second, from the loop, after that second's events: when currTime is
// 0 or more and the master switch is on, appends one sample to every enabled numeric track.
// Blood pressure appends the readings while a measurement runs (`bloodMeasurementRunning`),
// else 0 and 0.
void oneSecondDataRecorder();

// The running blood-pressure measurement, read by the sampler. The experiments module sets
// this link when it exists; without it no measurement ever counts as running.
inline bool (*bloodMeasurementRunning)() = nullptr;

// Event log: when the event channel is on, appends the elapsed time and the name. The master
// switch is not consulted.
void eventDataRecorder(const std::string& name);

// Attitude-mode log: when the mode channel is on, appends the elapsed time and the two mode
// words as they stand now. The master switch is not consulted.
void attitudeControlModeRecorder();

}  // namespace dataRecordingMethods
