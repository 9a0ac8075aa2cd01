/*
 * Turns mission time and knob positions into what the clock panel shows, and takes in changes to
 * the retrofire time. The knobs are plain view rows in the table, so their clicks come in through
 * epiKnobPressed, which stores the new position, shifts the globe's offsets and raises the panel's
 * revision; epiKnobPicture and epiKnobMark then read the stored positions. The retro handle only
 * opens a dialog, through a function that must have been installed first. The text entered goes to
 * changeRetroTime, which checks it fully before it changes anything.
 */
#include "sim/panels/clock_panel.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/time_units.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::epiClock;

// The opener is kept inside a function so that it is constructed on first use, whichever caller
// comes first. It is empty until setRetroTimeDialogOpener fills it.
std::function<void()>& dialogOpener() {
    static std::function<void()> open;
    return open;
}

// The retro handle: its picture never changes and it keeps no count; a press opens the
// retrofire-time dialog while a mission is set up.
constexpr SwitchKind retroHandle{
    "retro handle", {Axis::x, 0, 2, 2, StepMode::none}, "", SoundWhen::never, {"retroHandleSw2"}, false, ""};

// The five-minute light has its own faces and ignores the light test.
constexpr LampKind fiveMinuteLight{{{{"off", "ind5MinOff"}, {"on", "ind5MinOn"}, {}, {}}}, std::nullopt, false};

PanelTable buildEpiClockTable() {
    PanelTable t{globals::PanelWindow::epiClock, "epiClockPanelPict", kEpiClockWidth, kEpiClockHeight, {},
                 std::nullopt};
    auto& rows = t.rows;
    rows.push_back(viewRow("clock", L::clock,
                           "Current time of day (EST) in military time (24 hours)."));
    rows.push_back(switchRow(ZENORA_CONTROL(epiClockPanel, retroHandleSw), retroHandle, {385, 211, 115, 129},
                             "Drag down to increase the retrograde time by minutes or seconds. Drag up to decrease "
                             "the retrograde time by minutes or seconds.",
                             [] {
                                 // This test belongs to the handle alone; other callers of
                                 // openRetroTimeDialog are not held back by it.
                                 if (!equalsIgnoreCase(globals::status, "off")) openRetroTimeDialog();
                             },
                             ActionWhen::everyPress));
    // This label lies inside the retro handle's rectangle, which spans 385 to 500 across and 211
    // to 340 down.
    rows.push_back(viewRow("timeToRetroInd", {411, 214, 76, 16}, "Displays the time left until retrograde sequence start."));
    rows.push_back(lampRow(ZENORA_LAMP(epiClockPanel, fiveMinInd), fiveMinuteLight, L::fiveMinInd, "", 0,
                           "ON indicates that retro sequence start will begin in five minutes."));
    rows.push_back(viewRow("timeFromLaunchInd", L::timeFromLaunchInd,
                           "Displays the elapsed mission time referenced from zero."));
    rows.push_back(viewRow("retroTimeInd", L::retroTimeInd, "Displays the retrograde time as referenced from zero."));
    // The knobs are drawn and worked by the window from epiKnobPicture / epiKnobPressed.
    rows.push_back(viewRow("epiWindSw", L::epiWindSw));
    rows.push_back(viewRow("epiTimeSw", L::epiTimeSw));
    rows.push_back(viewRow("epiOrbitSw", L::epiOrbitSw));
    rows.push_back(viewRow("epiPolarSw", L::epiPolarSw));
    rows.push_back(viewRow("epiIncSw", L::epiIncSw));
    rows.push_back(viewRow("EPI3dView", L::EPI3dView,
                           "Displays the capsule\u2019s approximate position on the ground track."));
    return t;
}

// Gives a line from the dial's centre (50, 50) to the hand's tip. Pixel y grows downward, so angle
// 0 points right and growing angles turn clockwise: length 45 at angle 0 ends at (95, 50).
PixelLine hand(double angle, double length) {
    constexpr double c = 50;
    return {50, 50, wholePixel(std::cos(angle) * length + c), wholePixel(std::sin(angle) * length + c)};
}

}  // namespace

PanelTable& epiClockTable() {
    static PanelTable table = buildEpiClockTable();
    return table;
}

ClockHands clockHands(std::int32_t t) noexcept {
    // A time before midnight of the launch day (the count before a lift-off early in the day)
    // shows the evening before.
    const std::int32_t ofDay = t % 86400;
    // The remainder keeps the sign of t, so a negative one is moved up by a day: -3600 becomes
    // 82800, which is 23:00. A time past midnight wraps the other way: 90000 becomes 3600, or
    // 01:00.
    const double T = ofDay < 0 ? ofDay + 86400 : ofDay;
    // Splits the time into whole hours, minutes and seconds: 45296 gives 12, then 34 from the
    // remaining 2096, then 56.
    const double h = std::trunc(std::fabs(T / 3600));
    const double m = std::trunc(std::fabs((T - 3600 * h) / 60));
    const double s = std::trunc(std::fabs(std::fabs(T) - 3600 * h - 60 * m));
    // Taking off a quarter turn puts zero at the top. The second and minute hands move 6 degrees a
    // unit, and the minute hand ignores the seconds. The hour hand moves 15 degrees an hour plus a
    // quarter degree a minute, so 12:34 stands at 188.5 degrees.
    return {hand(s * kDialPi / 30 - kDialHalfPi, 45), hand(m * kDialPi / 30 - kDialHalfPi, 30),
            hand((15 * h + m / 4) * kDialPi / 180 - kDialHalfPi, 20)};
}

void updateClockLabels() {
    if (globals::currTime < 0) return;
    epiClockPanel.timeFromLaunchInd = globals::sec2Time(globals::currTime);
    // Widened to 64 bits so that the subtraction cannot overflow. A time already passed is held at
    // zero before it is narrowed again.
    const std::int64_t left = static_cast<std::int64_t>(globals::currRetroTime) - globals::currTime;
    epiClockPanel.timeToRetroInd = globals::sec2Time(left >= 0 ? static_cast<std::int32_t>(left) : 0);
}

RetroTimeChange changeRetroTime(std::string_view text) {
    // Tested before the text is looked at, so a finished flight gives its own message even for a
    // badly written time.
    if (!globals::flightTakesInput("retrofire time")) return {false, std::string(kFlightOverMessage)};
    // Reads two characters without a bounds check, so it may only run after the length test below
    // has passed.
    auto digitsAt = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9' && text[i + 1] >= '0' && text[i + 1] <= '9'; };
    const bool wellFormed =
        text.size() == 8 && text[2] == ':' && text[5] == ':' && digitsAt(0) && digitsAt(3) && digitsAt(6);
    // time2Sec sees only text of the right shape. The -1 stands for a bad shape, so both it and a
    // negative conversion get the same format message.
    const std::int32_t proposed = wellFormed ? globals::time2Sec(text) : -1;
    if (proposed < 0) return {false, "Please place time in the format HH:MM:SS."};
    // An equal time is refused too: at mission time 3600, 01:00:00 is turned down and 01:00:01 is
    // accepted.
    if (!(globals::currTime < proposed)) {
        const std::string now = globals::sec2Time(globals::currTime);
        return {false, "The new retrograde time you have chosen, " + globals::sec2Time(proposed) +
                           ", is earlier than the current Mission Elapsed Time, " + now +
                           ". Please change to a time later than " + now + "."};
    }
    // Stored before the events are moved. The label is then made from the stored value, not from
    // the text that was typed.
    globals::currRetroTime = proposed;
    globals::setNewRetroTime(proposed);
    epiClockPanel.retroTimeInd = globals::sec2Time(globals::currRetroTime);
    bumpPanelRevision(globals::PanelWindow::epiClock);
    return {true, {}};
}

namespace {

// Meant for single steps: going past one end lands on the other, so with last at 11, 12 becomes 0
// and -1 becomes 11.
std::int32_t wrapped(std::int32_t p, std::int32_t last) { return p < 0 ? last : (p > last ? 0 : p); }

// Re-orients the globe from the offsets (nothing while the environment has no globe).
void turnGlobe() {
    if (zno3DGlobals::sceneStepHooks.updateEPIIndicator) zno3DGlobals::sceneStepHooks.updateEPIIndicator();
}

std::string_view parityPicture(double position, std::string_view even, std::string_view odd) {
    return static_cast<std::int64_t>(std::trunc(position)) % 2 == 0 ? even : odd;
}

}  // namespace

// The orbit, polar and inclination knobs go by x, the wind and time knobs by y. The position and
// the offsets are changed before turnGlobe, which works from the offsets.
bool epiKnobPressed(std::string_view knob, int x, int y) {
    if (!globals::flightTakesInput(knob)) return false;
    auto& clock = epiClockPanel;
    if (knob == "epiOrbitSw" || knob == "epiPolarSw") {
        const bool forward = x >= 15;
        const bool orbit = knob == "epiOrbitSw";
        std::int32_t& position = orbit ? clock.epiOrbitSwPos : clock.epiPolarSwPos;
        // The knob wraps after twelve steps but the globe's offset keeps adding up: twelve forward
        // presses on the orbit knob bring it back to where it was and leave epiX 24 lower.
        position = wrapped(position + (forward ? 1 : -1), 11);
        if (orbit) {
            zno3DGlobals::epiX += forward ? -2 : 2;
        } else {
            zno3DGlobals::epiZ += forward ? 1 : -1;
        }
        turnGlobe();
    } else if (knob == "epiIncSw") {
        const bool forward = x > 22;
        const std::int32_t stepped = clock.epiIncSwPos + (forward ? 1 : -1);
        // The step is tested before it is stored. At an end the press makes no sound and turns
        // nothing, yet it still counts as handled and raises the revision.
        if (stepped >= 0 && stepped <= 4) {
            clock.epiIncSwPos = stepped;
            if (auto* sound = platform::installedServices().sound; sound && globals::enableSndFx) {
                sound->play("rotarySwSnd");
            }
            zno3DGlobals::epiY += forward ? 5 : -5;
            turnGlobe();
        }
    } else if (knob == "epiWindSw") {
        // This position is a floating-point number, so its wrap is written out here instead of
        // going through wrapped, which takes integers.
        const double stepped = clock.epiWindSwPos + (y >= 15 ? 1 : -1);
        clock.epiWindSwPos = stepped < 0 ? 11 : (stepped > 11 ? 0 : stepped);
        // All offsets and the three other knobs are reset before the single turn of the globe.
        // Position 2 is the middle of the inclination knob's range, so from here its offset can
        // run from -10 to 10.
        zno3DGlobals::epiX = zno3DGlobals::epiY = zno3DGlobals::epiZ = 0;
        clock.epiIncSwPos = 2;
        clock.epiOrbitSwPos = 0;
        clock.epiPolarSwPos = 0;
        turnGlobe();
    } else if (knob == "epiTimeSw") {
        // Runs through thirteen positions, 0 to 12, and leaves the globe's offsets alone.
        clock.epiTimeSwPos = wrapped(clock.epiTimeSwPos + (y >= 22 ? 1 : -1), 12);
    } else {
        // An unknown name leaves before the revision is raised, so nothing is redrawn for it.
        return false;
    }
    bumpPanelRevision(globals::PanelWindow::epiClock);
    return true;
}

std::string_view epiKnobPicture(std::string_view knob) {
    const auto& clock = epiClockPanel;
    if (knob == "epiOrbitSw") return parityPicture(clock.epiOrbitSwPos, "epiSw0", "epiSw1");
    if (knob == "epiPolarSw") return parityPicture(clock.epiPolarSwPos, "epiSw0", "epiSw1");
    if (knob == "epiWindSw") return parityPicture(clock.epiWindSwPos, "epiSw0", "epiSw1");
    if (knob == "epiTimeSw") return parityPicture(clock.epiTimeSwPos, "epiTimeSw0", "epiTimeSw1");
    if (knob == "epiIncSw") {
        static constexpr std::array<std::string_view, 5> pictures{"epiIncSw0", "epiIncSw1", "epiIncSw2", "epiIncSw3",
                                                                  "epiIncSw4"};
        const std::int32_t p = clock.epiIncSwPos;
        // The range test guards the array index, since the position is plain panel state that
        // other code can write.
        return p >= 0 && p <= 4 ? pictures[static_cast<std::size_t>(p)] : std::string_view{};
    }
    return {};
}

std::optional<PixelLine> epiKnobMark(std::string_view knob) {
    const auto& clock = epiClockPanel;
    double p = 0;
    if (knob == "epiOrbitSw") {
        p = clock.epiOrbitSwPos;
    } else if (knob == "epiPolarSw") {
        p = clock.epiPolarSwPos;
    } else if (knob == "epiWindSw") {
        p = clock.epiWindSwPos;
    } else {
        return std::nullopt;
    }
    // Each position is 30 degrees, so twelve make a full turn: 0 points up and 3 points right.
    const double theta = p * 15 * kDialPi / 90 - kDialHalfPi;
    return PixelLine{15, 15, wholePixel(std::cos(theta) * 10 + 15), wholePixel(std::sin(theta) * 10 + 15)};
}

void setRetroTimeDialogOpener(std::function<void()> open) { dialogOpener() = std::move(open); }

void openRetroTimeDialog() {
    // A press before an opener is installed does nothing; calling an empty function object would
    // throw.
    if (dialogOpener()) dialogOpener()();
}

}  // namespace zenora::panels
