#include "sim/panels/clock_panel.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/base/text.hpp"
#include "sim/panels/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/time_units.hpp"

namespace zenora::panels {

namespace {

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
    rows.push_back(viewRow("clock", {286, 58, 100, 100},
                           "Current time of day (EST) in military time (24 hours)."));
    rows.push_back(switchRow(ZENORA_CONTROL(epiClockPanel, retroHandleSw), retroHandle, {385, 211, 115, 129},
                             "Drag down to increase the retrograde time by minutes or seconds. Drag up to decrease "
                             "the retrograde time by minutes or seconds.",
                             [] {
                                 if (!equalsIgnoreCase(globals::status, "off")) openRetroTimeDialog();
                             },
                             ActionWhen::everyPress));
    rows.push_back(viewRow("timeToRetroInd", {411, 214, 76, 16}, "Displays the time left until retrograde sequence start."));
    rows.push_back(lampRow(ZENORA_LAMP(epiClockPanel, fiveMinInd), fiveMinuteLight, {434, 42, 60, 60}, "", 0,
                           "ON indicates that retro sequence start will begin in five minutes."));
    rows.push_back(viewRow("timeFromLaunchInd", {309, 214, 76, 16}, "Displays the elapsed mission time referenced from zero."));
    rows.push_back(viewRow("retroTimeInd", {411, 143, 76, 16}, "Displays the retrograde time as referenced from zero."));
    rows.push_back(viewRow("EPI3dView", {75, 80, 99, 181},
                           "Displays the capsule\u2019s approximate position on the ground track."));
    return t;
}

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
    const double T = t;
    const double h = std::trunc(std::fabs(T / 3600));
    const double m = std::trunc(std::fabs((T - 3600 * h) / 60));
    const double s = std::trunc(std::fabs(std::fabs(T) - 3600 * h - 60 * m));
    return {hand(s * kDialPi / 30 - kDialHalfPi, 45), hand(m * kDialPi / 30 - kDialHalfPi, 30),
            hand((15 * h + m / 4) * kDialPi / 180 - kDialHalfPi, 20)};
}

void updateClockLabels() {
    if (globals::currTime < 0) return;
    epiClockPanel.timeFromLaunchInd = globals::sec2Time(globals::currTime);
    const std::int64_t left = static_cast<std::int64_t>(globals::currRetroTime) - globals::currTime;
    epiClockPanel.timeToRetroInd = globals::sec2Time(left >= 0 ? static_cast<std::int32_t>(left) : 0);
}

RetroTimeChange changeRetroTime(std::string_view text) {
    auto digitsAt = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9' && text[i + 1] >= '0' && text[i + 1] <= '9'; };
    const bool wellFormed =
        text.size() == 8 && text[2] == ':' && text[5] == ':' && digitsAt(0) && digitsAt(3) && digitsAt(6);
    const std::int32_t proposed = wellFormed ? globals::time2Sec(text) : -1;
    if (proposed < 0) return {false, "Please place time in the format HH:MM:SS."};
    if (!(globals::currTime < proposed)) {
        const std::string now = globals::sec2Time(globals::currTime);
        return {false, "The new retrograde time you have chosen, " + globals::sec2Time(proposed) +
                           ", is earlier than the current Mission Elapsed Time, " + now +
                           ". Please change to a time later than " + now + "."};
    }
    globals::currRetroTime = proposed;
    globals::setNewRetroTime(proposed);
    epiClockPanel.retroTimeInd = globals::sec2Time(globals::currRetroTime);
    bumpPanelRevision(globals::PanelWindow::epiClock);
    return {true, {}};
}

void setRetroTimeDialogOpener(std::function<void()> open) { dialogOpener() = std::move(open); }

void openRetroTimeDialog() {
    if (dialogOpener()) dialogOpener()();
}

}  // namespace zenora::panels
