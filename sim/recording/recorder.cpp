/*
 * Samples the simulator's state into tracks and logs held in globals. One table drives the numeric
 * side: each row ties a flag and a track to a getter, and the sampler, the alignment after a load
 * and the file's channel list walk that table. Events and attitude modes go to separate logs,
 * stamped with elapsedTime, which grow only when something calls their recorder. Index k of a
 * track stands for a fixed second only while the track gains one value per second, so
 * alignTracksToMissionTime has to run before sampling resumes on an opened mission.
 */
#include "sim/recording/recorder.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/state/globals.hpp"

namespace dataRecordingMethods {

namespace {

namespace g = globals;

// The getters from here on give the table plain function pointers of one type; each reads its
// variable at the moment of the call and converts it to double.
double longitude() { return trajectoryMethods::longitude; }
double latitude() { return trajectoryMethods::latitude; }
double altitude() { return trajectoryMethods::altitude; }
double range() { return trajectoryMethods::rangeval; }
double velocity() { return trajectoryMethods::velocity; }
double acceleration() { return trajectoryMethods::acceleration; }
double roll() { return attitudeMethods::roll; }
double rollRate() { return attitudeMethods::rollRate; }
double yaw() { return attitudeMethods::yaw; }
double yawRate() { return attitudeMethods::yawRate; }
double pitch() { return attitudeMethods::pitch; }
double pitchRate() { return attitudeMethods::pitchRate; }
double manFuel() { return g::manFuelQuan; }
double autoFuel() { return g::autoFuelQuan; }
double cabinPress() { return ecsMethods::cabinPress; }
double cabinTemp() { return ecsMethods::cabinTemp; }
double o2Pri() { return g::o2PriQuan; }
double o2Sec() { return g::o2SecQuan; }
double coolant() { return g::coolantQuan; }
double humidity() { return ecsMethods::humidity; }
double pulse() { return g::astroPulse; }
double breathRate() { return g::astroBreathRate; }
double dcAmps() { return g::dcAmps; }
double dcBusVolts() { return g::dcBusVolts; }
double stbyBattVolts() { return g::stbyBattVolts; }
double isolBattVolts() { return g::isolBattVolts; }
double ascsBusAcVolts() { return g::ascsBusAcVolts; }
double fansBusAcVolts() { return g::fansBusAcVolts; }

// Row order is both the sampling order and the order of the file channels. The null getter in row
// 23 marks the channel with two tracks, and the code below tests for that rather than for the row
// number. Rows 21 to 23 stay out of the file, which leaves 29 - 3 = 26.
const std::array<NumericChannel, 29> kChannels{{
    {1, "Longitude", &g::longitudeDataRec, &g::longitudeDataTrack, &longitude, true},
    {2, "Latitude", &g::latitudeDataRec, &g::latitudeDataTrack, &latitude, true},
    {3, "Altitude", &g::altitudeDataRec, &g::altitudeDataTrack, &altitude, true},
    {4, "Range", &g::rangeDataRec, &g::rangeDataTrack, &range, true},
    {5, "Velocity", &g::velocityDataRec, &g::velocityDataTrack, &velocity, true},
    {6, "Acceleration", &g::accelerationDataRec, &g::accelerationDataTrack, &acceleration, true},
    {7, "Roll", &g::rollDataRec, &g::rollDataTrack, &roll, true},
    {8, "Roll Rate", &g::rollRateDataRec, &g::rollRateDataTrack, &rollRate, true},
    {9, "Yaw", &g::yawDataRec, &g::yawDataTrack, &yaw, true},
    {10, "Yaw Rate", &g::yawRateDataRec, &g::yawRateDataTrack, &yawRate, true},
    {11, "Pitch", &g::pitchDataRec, &g::pitchDataTrack, &pitch, true},
    {12, "Pitch Rate", &g::pitchRateDataRec, &g::pitchRateDataTrack, &pitchRate, true},
    {13, "Manual Fuel Quantity", &g::manFuelQuanDataRec, &g::manFuelQuanDataTrack, &manFuel, true},
    {14, "Automatic Fuel Quantity", &g::autoFuelQuanDataRec, &g::autoFuelQuanDataTrack, &autoFuel, true},
    {15, "Cabin Pressure", &g::cabinPressDataRec, &g::cabinPressDataTrack, &cabinPress, true},
    {16, "Cabin Temperature", &g::cabinTempDataRec, &g::cabinTempDataTrack, &cabinTemp, true},
    {17, "Primary O2 Quantity", &g::o2PriQuanDataRec, &g::o2PriQuanDataTrack, &o2Pri, true},
    {18, "Secondary O2 Quantity", &g::o2SecQuanDataRec, &g::o2SecQuanDataTrack, &o2Sec, true},
    {19, "Coolant Quantity", &g::coolantQuanDataRec, &g::coolantQuanDataTrack, &coolant, true},
    {20, "Cabin Humidity", &g::humidityDataRec, &g::humidityDataTrack, &humidity, true},
    {21, "Pulse Rate", &g::astroPulseDataRec, &g::astroPulseDataTrack, &pulse, false},
    {22, "Breath Rate", &g::astroBreathRateDataRec, &g::astroBreathRateDataTrack, &breathRate, false},
    {23, "Blood Pressure", &g::astroBloodPressureDataRec, &g::astroBloodPressureSysDataTrack, nullptr, false},
    {24, "Amps", &g::dcampsDataRec, &g::dcAmpsDataTrack, &dcAmps, true},
    {25, "Main DC Bus Volts", &g::dcvoltsDataRec, &g::dcVoltsDataTrack, &dcBusVolts, true},
    {26, "Standby DC Bus Volts", &g::stbybusVoltsDataRec, &g::stbyBusVoltsDataTrack, &stbyBattVolts, true},
    {27, "Isolated DC Bus Volts", &g::isolBusVoltsDataRec, &g::isolBusVoltsDataTrack, &isolBattVolts, true},
    {28, "ASCS  Bus AC Volts", &g::ascsAcBusDataRec, &g::ascsBusAcVoltsDataTrack, &ascsBusAcVolts, true},
    {29, "Fans Bus AC Volts", &g::fansAcBusDataRec, &g::fansBusAcVoltsDataTrack, &fansBusAcVolts, true},
}};

// Collects the addresses of the rows with inFile set, in table order. The array size has to equal
// the number of such rows: one more would write past the end, one fewer would leave a null pointer
// in the last element.
std::array<const NumericChannel*, 26> makeFileChannels() {
    std::array<const NumericChannel*, 26> out{};
    std::size_t n = 0;
    for (const NumericChannel& channel : kChannels) {
        if (channel.inFile) out[n++] = &channel;
    }
    return out;
}

// Has to stay below kChannels, because objects in one source file are initialised in order of
// definition and this initialiser walks that table.
const std::array<const NumericChannel*, 26> kFileChannels = makeFileChannels();

// The first 29 titles repeat those of kChannels row for row, double blank included; the last two
// belong to the logs and have no numeric row.
constexpr std::array<std::string_view, 31> kTitles{
    "Longitude", "Latitude", "Altitude", "Range", "Velocity", "Acceleration", "Roll", "Roll Rate",
    "Yaw", "Yaw Rate", "Pitch", "Pitch Rate", "Manual Fuel Quantity", "Automatic Fuel Quantity",
    "Cabin Pressure", "Cabin Temperature", "Primary O2 Quantity", "Secondary O2 Quantity",
    "Coolant Quantity", "Cabin Humidity", "Pulse Rate", "Breath Rate", "Blood Pressure", "Amps",
    "Main DC Bus Volts", "Standby DC Bus Volts", "Isolated DC Bus Volts", "ASCS  Bus AC Volts",
    "Fans Bus AC Volts", "Attitude Control Mode", "Sequenced Events"};

}  // namespace

std::span<const NumericChannel> numericChannels() { return kChannels; }
std::span<const NumericChannel* const> fileChannels() { return kFileChannels; }
std::span<const std::string_view> channelTitles() { return kTitles; }

// An entry made at currTime 160 in a run started at 100 is stamped 60. Both logs use this, so they
// share one time base.
std::int32_t elapsedTime() {
    // Both clocks are whole seconds within a day or so of each other: no overflow.
    return g::currTime - g::currStartTime;
}

std::int32_t recordedSeconds() {
    // With a start at 100 and currTime 105, first is 101 and the result is 105 - 101 + 1 = 5. With
    // a start at 0, second 0 counts as well, so currTime 5 gives 6. The 64-bit sum keeps the + 1
    // on the start time from overflowing, and the max turns a time before the first sample into 0.
    const std::int64_t first = g::currStartTime > 0 ? std::int64_t{g::currStartTime} + 1 : 0;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{g::currTime} - first + 1));
}

void alignTracksToMissionTime() {
    const auto wanted = static_cast<std::size_t>(recordedSeconds()) + 1;  // and the placeholder
    const auto fill = [wanted](std::vector<double>& track) {
        // An empty track gets its placeholder first; otherwise the resize would put NaN at index
        // 0.
        if (track.empty()) track.push_back(0.0);
        // Tracks only grow here, so a longer one keeps all its values. For 5 recorded seconds
        // wanted is 6, and a track with the placeholder and 2 samples gets NaN at indexes 3, 4 and
        // 5.
        if (track.size() < wanted) track.resize(wanted, std::numeric_limits<double>::quiet_NaN());
    };
    for (const NumericChannel& channel : kChannels) {
        if (!*channel.flag) continue;
        fill(*channel.track);
        // The diastolic track has no row of its own, so it is filled together with the systolic
        // one.
        if (channel.value == nullptr) fill(g::astroBloodPressureDiaDataTrack);
    }
}

void oneSecondDataRecorder() {
    // Negative seconds are not sampled, so in a run that counts up through zero the value of
    // second 0 lands at index 1, right after the placeholder.
    if (g::currTime < 0 || !g::enableDataRecording) return;
    for (const NumericChannel& channel : kChannels) {
        if (!*channel.flag) continue;
        if (channel.value != nullptr) {
            channel.track->push_back(channel.value());
            continue;
        }
        // Blood pressure: the two tracks always grow together.
        const bool measuring = bloodMeasurementRunning != nullptr && bloodMeasurementRunning();
        // Without a measurement both tracks still get a value, which keeps them in step with the
        // other channels. A 0 here means that nothing was being measured, while NaN marks a second
        // that was never sampled.
        g::astroBloodPressureSysDataTrack.push_back(measuring ? g::astroBloodPressSystole : 0.0);
        g::astroBloodPressureDiaDataTrack.push_back(measuring ? g::astroBloodPressDiastole : 0.0);
    }
}

// Both lists gain one element per call, so equal indexes pair a time with its name.
void eventDataRecorder(const std::string& name) {
    if (!g::eventDataRec) return;
    g::eventTimeDataTrack.push_back(elapsedTime());
    g::eventDataTrack.push_back(name);
}

// The three lists grow together and share an index. The mode words are read at the moment of the
// call, so a caller that logs a change has to set the new modes first.
void attitudeControlModeRecorder() {
    if (!g::attitudeControlModeDataRec) return;
    g::attitudeControlModeTimeDataTrack.push_back(elapsedTime());
    g::attitudeControlSysAModeDataTrack.push_back(g::attitudeControlSysAMode);
    g::attitudeControlSysBModeDataTrack.push_back(g::attitudeControlSysBMode);
}

}  // namespace dataRecordingMethods
