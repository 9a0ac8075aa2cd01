#pragma once

// The telemetry message, field by field: its number, where the sender takes its value (and so
// how the value is written) and what the blank form sends in its place while the telemetry
// link is down. The simulator's sender, the console's decoder and the tests all read fields
// through these names; no field number is written anywhere else.
//
// Field k is the k-th text after the keyword: "telemetry,<field 1>,<field 2>,...,<field 67>,".

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zenora::wire {

enum class TelemetryField : int {
    mode = 1,  // "Orbital" or "Sub-Orbital"
    pitch, yaw, roll,              // degrees
    pitchRate, yawRate, rollRate,  // degrees per second
    autoFuel, manualFuel,          // control fuel, pounds
    ascsStatus, sysAMode, sysBMode,
    cabinPress, cabinTemp, suitPress, suitTemp,  // psi, degrees Fahrenheit
    o2Primary, o2Secondary, coolant,
    dcAmps, dcVolts, stbyBattVolts, isolBusVolts, ascsBusAcVolts, fansBusAcVolts,
    dcStatus, acStatus,
    missionTime, retroTime,  // seconds
    pulse, breathRate, systolic, diastolic,
    boosterPropellant, boosterEngines, sustainerEngine,  // engines: "ON", "OFF", "FAIL"
    // The nineteen event flags, in the order of Telemetry::events.
    liftOff, beco, jettTower, seco, sepCapsule, retroSeq, retroAttitude, retro1, retro2, retro3, retroJett,
    abort, abortLight, towerRocket, drogue, main, rescueAids, reserve, landingBag,
    uhfLevel, hfLevel, telemetryLevel,            // signal levels of the ground link
    velocity, acceleration, altitude, downrange,  // tracking: m/s, g, metres, metres
    latitude, longitude,                          // degrees
    pitchHandle, yawHandle, rollHandle,           // the axis handles' positions
};

inline constexpr int fieldNumber(TelemetryField field) noexcept { return static_cast<int>(field); }

inline constexpr int kTelemetryFields = fieldNumber(TelemetryField::rollHandle);  // the normal form
inline constexpr int kTelemetryEvents = fieldNumber(TelemetryField::landingBag) - fieldNumber(TelemetryField::liftOff) + 1;
// The field of event flag i (0 lift-off ... 18 landing bag).
inline constexpr TelemetryField eventField(int i) noexcept {
    return static_cast<TelemetryField>(fieldNumber(TelemetryField::liftOff) + i);
}

// One telemetry message's values. Numbers in the simulator's units: degrees, degrees per
// second, psi, degrees Fahrenheit, amperes, volts, seconds, metres, m/s, g.
struct Telemetry {
    std::string mode;
    double pitch = 0, yaw = 0, roll = 0;
    double pitchRate = 0, yawRate = 0, rollRate = 0;
    double autoFuel = 0, manualFuel = 0;
    std::string ascsStatus, sysAMode, sysBMode;
    double cabinPress = 0, cabinTemp = 0;
    double suitPress = 0, suitTemp = 0;
    double o2Primary = 0, o2Secondary = 0, coolant = 0;
    double dcAmps = 0, dcVolts = 0, stbyBattVolts = 0;
    double isolBusVolts = 0, ascsBusAcVolts = 0, fansBusAcVolts = 0;
    std::string dcStatus, acStatus;
    std::int32_t missionTime = 0, retroTime = 0;
    double pulse = 0, breathRate = 0;
    double systolic = 0, diastolic = 0;
    double boosterPropellant = 0;
    std::string boosterEngines = "OFF", sustainerEngine = "OFF";
    bool events[kTelemetryEvents] = {};
    int signalLevel = 2;  // from the station coverage: 1 at the edge of a station's range, 2 inside it
    std::optional<double> velocity, acceleration, altitude, downrange;  // empty while the beacons are off
    double latitude = 0, longitude = 0;
    std::int32_t pitchHandle = 0, yawHandle = 0, rollHandle = 0;
};

// Where a field's value comes from, which also says how it is written:
// - a word (std::string): as it is, a comma or line feed in it becoming a blank;
// - a number (double): the shortest text that reads back exactly;
// - a whole number (std::int32_t): decimal digits;
// - a tracking number (std::optional<double>): a number, or nothing while the beacons are off;
// - an event flag: "T" or "F";
// - a signal level: one of two fixed levels by Telemetry::signalLevel.
struct EventFlag {
    int index;  // into Telemetry::events
};
struct SignalLevel {
    std::int32_t atEdge;  // at the edge of a station's range
    std::int32_t inside;  // well inside it
};
using TelemetrySource = std::variant<std::string Telemetry::*, double Telemetry::*, std::int32_t Telemetry::*,
                                     std::optional<double> Telemetry::*, EventFlag, SignalLevel>;

struct TelemetryFieldRow {
    TelemetryField field;
    TelemetrySource source;
    // The blank form's text for it while the link is down; kSentAsIs: its value even then.
    std::string_view whileDown;
};
inline constexpr std::string_view kSentAsIs{};

namespace detail {
using F = TelemetryField;
using T = Telemetry;
constexpr TelemetryFieldRow event(F field, std::string_view whileDown) {
    return {field, EventFlag{fieldNumber(field) - fieldNumber(F::liftOff)}, whileDown};
}
}  // namespace detail

// Every field of the normal form, in field order.
inline constexpr std::array<TelemetryFieldRow, kTelemetryFields> kTelemetryLayout = [] {
    using namespace detail;
    return std::array<TelemetryFieldRow, kTelemetryFields>{{
        {F::mode, &T::mode, kSentAsIs},
        {F::pitch, &T::pitch, "0"},
        {F::yaw, &T::yaw, "0"},
        {F::roll, &T::roll, "0"},
        {F::pitchRate, &T::pitchRate, "0"},
        {F::yawRate, &T::yawRate, "0"},
        {F::rollRate, &T::rollRate, "0"},
        {F::autoFuel, &T::autoFuel, "0"},
        {F::manualFuel, &T::manualFuel, "0"},
        {F::ascsStatus, &T::ascsStatus, "0"},
        {F::sysAMode, &T::sysAMode, "0"},
        {F::sysBMode, &T::sysBMode, "0"},
        {F::cabinPress, &T::cabinPress, "0"},
        {F::cabinTemp, &T::cabinTemp, "0"},
        {F::suitPress, &T::suitPress, "0"},
        {F::suitTemp, &T::suitTemp, "0"},
        {F::o2Primary, &T::o2Primary, "0"},
        {F::o2Secondary, &T::o2Secondary, "0"},
        {F::coolant, &T::coolant, "0"},
        {F::dcAmps, &T::dcAmps, "0"},
        {F::dcVolts, &T::dcVolts, "0"},
        {F::stbyBattVolts, &T::stbyBattVolts, "0"},
        {F::isolBusVolts, &T::isolBusVolts, "0"},
        {F::ascsBusAcVolts, &T::ascsBusAcVolts, "0"},
        {F::fansBusAcVolts, &T::fansBusAcVolts, "0"},
        {F::dcStatus, &T::dcStatus, "0"},
        {F::acStatus, &T::acStatus, "0"},
        {F::missionTime, &T::missionTime, kSentAsIs},
        {F::retroTime, &T::retroTime, kSentAsIs},
        {F::pulse, &T::pulse, "0"},
        {F::breathRate, &T::breathRate, "0"},
        {F::systolic, &T::systolic, "0"},
        {F::diastolic, &T::diastolic, "0"},
        {F::boosterPropellant, &T::boosterPropellant, "0"},
        {F::boosterEngines, &T::boosterEngines, "OFF"},
        {F::sustainerEngine, &T::sustainerEngine, "OFF"},
        event(F::liftOff, "F"),
        event(F::beco, "F"),
        event(F::jettTower, "F"),
        event(F::seco, "F"),
        event(F::sepCapsule, "F"),
        event(F::retroSeq, "F"),
        event(F::retroAttitude, "F"),
        event(F::retro1, "F"),
        event(F::retro2, "F"),
        event(F::retro3, "F"),
        event(F::retroJett, "F"),
        event(F::abort, "F"),
        event(F::abortLight, "F"),
        event(F::towerRocket, "F"),
        event(F::drogue, "F"),
        event(F::main, "F"),
        event(F::rescueAids, "F"),
        event(F::reserve, "F"),
        event(F::landingBag, "F"),
        {F::uhfLevel, SignalLevel{15, 28}, "0"},
        {F::hfLevel, SignalLevel{14, 29}, "0"},
        {F::telemetryLevel, SignalLevel{17, 27}, "0"},
        {F::velocity, &T::velocity, "0"},
        {F::acceleration, &T::acceleration, "0"},
        {F::altitude, &T::altitude, "0"},
        {F::downrange, &T::downrange, "0"},
        {F::latitude, &T::latitude, kSentAsIs},
        {F::longitude, &T::longitude, kSentAsIs},
        {F::pitchHandle, &T::pitchHandle, "1"},
        {F::yawHandle, &T::yawHandle, "1"},
        {F::rollHandle, &T::rollHandle, "1"},
    }};
}();

// Row k - 1 describes field k.
inline constexpr bool layoutInFieldOrder() {
    for (std::size_t i = 0; i < kTelemetryLayout.size(); ++i) {
        if (fieldNumber(kTelemetryLayout[i].field) != static_cast<int>(i) + 1) return false;
    }
    return true;
}
static_assert(layoutInFieldOrder(), "the telemetry layout lists every field once, in field order");

// The blank form sends, after the normal form's fields, four more fields of "1".
inline constexpr int kBlankTelemetryExtraFields = 4;
inline constexpr std::string_view kBlankTelemetryExtraValue = "1";
inline constexpr int kBlankTelemetryFields = kTelemetryFields + kBlankTelemetryExtraFields;

}  // namespace zenora::wire
