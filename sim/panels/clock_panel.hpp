#pragma once

// The clock panel: the 24-hour clock, the three time labels (elapsed mission time, time left
// until the retro sequence, the retrofire time), the five-minute light, the retro handle that
// opens the retrofire-time dialog, and the Earth path indicator's 3D view. Its state is
// zenora::epiClockPanel; this is its table, the clock's hands and the retrofire-time change.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kEpiClockWidth = 510;
inline constexpr int kEpiClockHeight = 342;

PanelTable& epiClockTable();

// The three hands of the 24-hour clock for the time of day T seconds (currTime plus the launch
// time offset, of any day before or after), in the 100 x 100 clock's pixels; the hour hand
// turns once in 24 hours.
struct ClockHands {
    PixelLine second;
    PixelLine minute;
    PixelLine hour;
};
ClockHands clockHands(std::int32_t timeOfDayS) noexcept;

// The display update's label step: from lift-off on, the elapsed time and the time left until
// the retrofire time ("00:00:00" once it has passed). During the countdown both keep their text.
void updateClockLabels();

// The retrofire-time change of the dialog. The text must be "HH:MM:SS" with digits in all six
// places; a time not later than the mission clock is refused. An accepted time becomes the
// retrofire time: the retro sequence and its five-minute warning move, RETRO RESET lights and
// the clock panel's label shows it. Once the flight takes no input (globals::flightTakesInput)
// every time is refused with kFlightOverMessage.
inline constexpr std::string_view kFlightOverMessage = "The mission is over: the retrofire time can no longer be changed.";
struct RetroTimeChange {
    bool accepted = false;
    std::string message;  // the caution text when refused
};
RetroTimeChange changeRetroTime(std::string_view text);

// The Earth path indicator's five knobs (orbit, polar, inclination, wind and time), by control
// name. A press at (x, y) in the knob's pixels steps it (orbit, polar, wind and time wrap; the
// inclination knob holds at its ends) and turns the globe's offsets as each knob does; the wind
// knob puts all three offsets and knobs back to their start. False for a name that is no knob,
// and for any knob once the flight takes no input (globals::flightTakesInput).
bool epiKnobPressed(std::string_view knob, int x, int y);
// The picture a knob shows for its stored position (empty outside its range), and for the
// orbit, polar and wind knobs the mark from its centre to its tip.
std::string_view epiKnobPicture(std::string_view knob);
std::optional<PixelLine> epiKnobMark(std::string_view knob);
inline constexpr std::array<std::string_view, 5> kEpiKnobs{"epiWindSw", "epiTimeSw", "epiOrbitSw", "epiPolarSw",
                                                          "epiIncSw"};

// The retrofire-time dialog, shown by the retro handle (while a mission is set up) and by the
// Simulation menu. The window layer installs the opener.
void setRetroTimeDialogOpener(std::function<void()> open);
void openRetroTimeDialog();

}  // namespace zenora::panels
