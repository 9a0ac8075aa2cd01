#pragma once

// What the console's instruments show, decoded from the last telemetry message: the clocks,
// the map position and ground track, the four flight-dynamics plots, and the gauges and lights
// of every page. The console window draws from it; the decoder writes only the part of the
// page on show (besides the common part), so a hidden page keeps its last values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/plotter.hpp"
#include "console/core/scope.hpp"
#include "sim/network/telemetry_fields.hpp"

namespace mcc {

enum class Lamp { off, yellow, blue, red };

// A vertical gauge's value and its set-up scale: the pointer stands at row
// 151 - (value + offset) * scale of its face.
struct Gauge {
    double value = 0.0;
    double scale = 1.0;
    double offset = 0.0;
    bool operator==(const Gauge&) const = default;
};

using Point = PlotPoint;

struct Instruments {
    // Clocks, whole seconds.
    std::int32_t countdown = 0, elapsed = 0, retroTime = 0, timeToRetro = 0;
    // World map: the ground track gains the position of the first message of each minute of
    // mission time (whatever second it carries: a host in fast forward or a busy console skips
    // seconds); beyond kMaxTrackPoints the oldest points give way. A new flight starts a new
    // track (startTrack): on the host's word, or when a message's mission time is behind the
    // one before it (a flight the console was not told of), which also sets the plots up afresh.
    static constexpr std::size_t kMaxTrackPoints = 4096;  // 68 hours of flight
    std::vector<Point> groundTrack;  // (longitude, latitude)
    std::optional<std::int32_t> trackMinute;  // the mission minute of the newest point
    std::optional<std::int32_t> flightTime;   // the mission time of this flight's newest message
    std::uint64_t trackRevision = 0;          // grows with every change of the track
    Plotters plots;                  // time/velocity, range/altitude, time/altitude, longitude/latitude

    // Page 1 (index 0) and page 2 (index 1): attitude and rates.
    std::array<Gauge, 2> pitch, yaw, roll, pitchRate, yawRate, rollRate;
    Gauge autoQuan, manQuan;
    Lamp ascs = Lamp::off, auxDamp = Lamp::off, rscs = Lamp::off, mp = Lamp::off;
    Lamp sysAPitch = Lamp::off, sysAYaw = Lamp::off, sysARoll = Lamp::off;

    // Page 2: booster.
    Gauge boosterFuel, boosterLox, sustainerChamber, leftChamber, rightChamber;
    Lamp sustainerEngine = Lamp::off, leftEngine = Lamp::off, rightEngine = Lamp::off;
    std::string sustainerLabel, leftLabel, rightLabel;  // chamber captions
    std::string sustainerLightLabel, leftLightLabel, rightLightLabel;  // the engine lights' first lines

    // Page 3: signal levels.
    double uhfLevel = 0, hfLevel = 0, telemetryLevel = 0;

    // Page 4: power.
    Gauge dcAmps, mainDC, stbyDC, isolDC, fansAC, ascsAC;
    Lamp mainBattFail = Lamp::off, mainInvFail = Lamp::off;

    // Page 5: environment.
    Gauge cabinPress, cabinTemp, suitPress, suitTemp, o2Pri, o2Sec, coolant;

    // Page 6: "green" while tracking data comes in, "off" without; empty before the first.
    // The plots redraw once for each message that brings tracking data while the page is on show.
    std::string radarLock;
    long plotRedraws = 0;

    // Page 8: the nineteen event lights of fields 37 to 55, "green" or "off".
    std::array<std::string, zenora::wire::kTelemetryEvents> events;

    // Page 10: medical.
    double heartFreq = 0, breathFreq = 0;
    // The scopes' time base, gain and offsets, the SEC/DIV buttons and the knobs.
    SurgeonControls surgeon;
    Gauge heartRate, breathRate, bodyTemp, systolic, diastolic;

    // Grows with every decoding, so the window redraws on change.
    std::uint64_t revision = 0;

    bool operator==(const Instruments&) const = default;
};

// The console's instruments (one per process).
Instruments& instruments();

// The set-up of every instrument: the plots for globals::SimulatorMode and the units (first),
// the gauges' scales from the page tables, zero values, lights off, clocks at 0, the booster
// page for the mode, the surgeon's buttons and knobs. Nothing else changes: the ground track
// flown so far, the event lights' colours (the radar lock light goes off only while its page is
// on show), the plots' one-in-four counters and the scopes' settings are kept.
void initIndicators(Instruments& in);

// The plots' set-up for globals::SimulatorMode and globals::enableMetric.
void initPlotters(Instruments& in);

// The booster page for the mode: captions, scales of the propellant gauges, lights off.
void initBoosterConsole(Instruments& in);

// Decodes globals::telemetryString into the instruments: the common part (time, position,
// map, plots, clocks) and the instruments of `page` only. `random` gives numbers in [0, 1) for
// the booster chambers' tremor.
void updateConsole(Instruments& in, std::int32_t page, const std::function<double()>& random);

// A telemetry message that a newer one of the same read supersedes before it is shown: only the
// map's track and the plots take it, so they see every message while the gauges and clocks
// show the newest (updateConsole).
void followTelemetry(Instruments& in, std::string_view message);

// A new flight: the map's track starts afresh, as at start-up, and the next message's mission
// time is not compared with the last flight's.
void startTrack(Instruments& in);

}  // namespace mcc
