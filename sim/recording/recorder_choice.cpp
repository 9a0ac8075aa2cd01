/*
 * Holds the table behind the recorder window's check boxes and applies group choices directly to
 * the recording flags in globals. Each box points at its flag, so no second copy of the choice
 * exists here. recorderDone derives the master switch from those flags, so a later change reaches
 * the switch only through another call. The installed window pointer is independent of the boxes
 * and gives other modules their way to the user interface.
 */
#include "sim/recording/recorder_choice.hpp"

#include <array>

#include "platform/base/text.hpp"
#include "sim/recording/recorder_windows.hpp"
#include "sim/state/globals.hpp"

namespace dataRecordingMethods {

namespace {

namespace g = globals;

constexpr std::string_view kVehicle = "Vehicle Dynamics";
constexpr std::string_view kAttitude = "Attitude Control System";
constexpr std::string_view kEnvironment = "Environmental Control System";
constexpr std::string_view kElectrical = "Electrical System";
constexpr std::string_view kBiomedical = "Biomedical";

// Groups are matched by text, so the table and the popup list share the constants above. Captions
// can differ from the recorder's channel titles, as "ASCS AC Bus Volts" does, so the flag pointer
// is what links a box to its channel.
const std::array<RecorderBox, 31> kBoxes{{
    {"longitudeDataRecCtl", "Longitude", 200, 292, 33, &g::longitudeDataRec, kVehicle},
    {"latitudeDataRecCtl", "Latitude", 200, 317, 34, &g::latitudeDataRec, kVehicle},
    {"altitudeDataRecCtl", "Altitude", 11, 57, 1, &g::altitudeDataRec, kVehicle},
    {"rangeDataRecCtl", "Range", 11, 83, 31, &g::rangeDataRec, kVehicle},
    {"velocityDataRecCtl", "Velocity", 11, 110, 2, &g::velocityDataRec, kVehicle},
    {"accelerationDataRecCtl", "Acceleration", 11, 135, 3, &g::accelerationDataRec, kVehicle},
    {"rollDataRecCtl", "Roll", 11, 267, 8, &g::rollDataRec, kVehicle},
    {"rollRateDataRecCtl", "Roll Rate", 11, 293, 9, &g::rollRateDataRec, kVehicle},
    {"yawDataRecCtl", "Yaw", 11, 215, 6, &g::yawDataRec, kVehicle},
    {"yawRateDataRecCtl", "Yaw Rate", 11, 241, 7, &g::yawRateDataRec, kVehicle},
    {"pitchDataRecCtl", "Pitch", 11, 161, 4, &g::pitchDataRec, kVehicle},
    {"pitchRateDataRecCtl", "Pitch Rate", 11, 189, 5, &g::pitchRateDataRec, kVehicle},
    {"manFuelQuanDataRecCtl", "Manual Fuel Quantity", 402, 239, 10, &g::manFuelQuanDataRec, kAttitude},
    {"autoFuelQuanDataRecCtl", "Automatic Fuel Quantity", 402, 265, 11, &g::autoFuelQuanDataRec, kAttitude},
    {"cabinPressDataRecCtl", "Cabin Pressure", 200, 57, 12, &g::cabinPressDataRec, kEnvironment},
    {"cabinTempDataRecCtl", "Cabin Temperature", 200, 83, 13, &g::cabinTempDataRec, kEnvironment},
    {"o2PriQuanDataRecCtl", "Primary O2 Quantity", 200, 109, 14, &g::o2PriQuanDataRec, kEnvironment},
    {"o2SecQuanDataRecCtl", "Secondary O2 Quantity", 200, 135, 15, &g::o2SecQuanDataRec, kEnvironment},
    {"coolantQuanDataRecCtl", "Coolant Quantity", 200, 162, 16, &g::coolantQuanDataRec, kEnvironment},
    {"humidityDataRecCtl", "Cabin Humidity", 200, 189, 23, &g::humidityDataRec, kEnvironment},
    {"dcAmpsDataRecCtl", "Amps", 402, 57, 17, &g::dcampsDataRec, kElectrical},
    {"dcVoltsDataRecCtl", "Main DC Bus Volts", 402, 83, 18, &g::dcvoltsDataRec, kElectrical},
    {"stbybusVoltsDataRecCtl", "Standby DC Bus Volts", 402, 110, 19, &g::stbybusVoltsDataRec, kElectrical},
    {"isolBusVoltsDataRecCtl", "Isolated DC Bus Volts", 402, 135, 20, &g::isolBusVoltsDataRec, kElectrical},
    {"ascsAcBusDataRecCtl", "ASCS AC Bus Volts", 402, 161, 21, &g::ascsAcBusDataRec, kElectrical},
    {"fansAcBusDataRecCtl", "Fans AC Bus Volts", 402, 187, 22, &g::fansAcBusDataRec, kElectrical},
    {"attitudeControlModeDataRecCtl", "Attitude Control Mode", 402, 292, 24, &g::attitudeControlModeDataRec,
     kAttitude},
    {"eventDataRecCtl", "Sequenced Events", 402, 213, 25, &g::eventDataRec, ""},
    {"astroPulseDataRecCtl", "Pulse Rate", 200, 214, 26, &g::astroPulseDataRec, kBiomedical},
    {"astroBreathRateDataRecCtl", "Breath Rate", 200, 240, 27, &g::astroBreathRateDataRec, kBiomedical},
    {"AstroBloodPressureDataRecCtl", "Blood Pressure", 200, 266, 32, &g::astroBloodPressureDataRec, kBiomedical},
}};

const std::array<std::string_view, 8> kGroupItems{
    "", "Set All", kVehicle, kAttitude, kEnvironment, kElectrical, kBiomedical, "Clear All"};

// Null until a window is installed, so callers test it before use. It is not owned here: the
// window has to stay alive while installed, or be replaced by null first.
RecorderWindows* installed = nullptr;

}  // namespace

void installRecorderWindows(RecorderWindows* windows) { installed = windows; }
RecorderWindows* recorderWindows() { return installed; }

std::span<const RecorderBox> recorderBoxes() { return kBoxes; }
std::span<const std::string_view> recorderGroupItems() { return kGroupItems; }

bool applyRecorderGroup(std::string_view item) {
    using zenora::equalsIgnoreCase;
    if (equalsIgnoreCase(item, "Clear All") || equalsIgnoreCase(item, "Set All")) {
        // Clear All shares the loop with Set All and writes false to every flag.
        const bool on = equalsIgnoreCase(item, "Set All");
        for (const RecorderBox& box : kBoxes) *box.flag = on;
        return true;
    }
    bool wrote = false;
    for (const RecorderBox& box : kBoxes) {
        // Without the empty test, the popup's blank item would equal the empty group of "Sequenced
        // Events" and switch that channel on. "Attitude Control System" sets three flags: both
        // fuel quantities and the control mode.
        if (item.empty() || !equalsIgnoreCase(item, box.group)) continue;
        *box.flag = true;
        wrote = true;
    }
    // True means that a group matched, even if all its flags were already on; unknown text gives
    // false.
    return wrote;
}

// Choosing only "Sequenced Events" still turns the master switch on, although the one-second
// sampler then finds no numeric flag set.
bool recorderDone() {
    bool any = false;
    for (const RecorderBox& box : kBoxes) any = any || *box.flag;
    g::enableDataRecording = any;
    return any;
}

}  // namespace dataRecordingMethods
