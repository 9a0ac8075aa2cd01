#include "sim/panels/comm_panel.hpp"

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace zenora::panels {

namespace {

namespace L = layout::comm;

auto& comm = communicationsPanel;

constexpr std::int32_t kFuseOff = 1;
constexpr std::int32_t kFuseAlternate = 2;

// The thumbwheels: a click above y 17 turns toward 0 (loudest), from y 17 on toward 10
// (silent); two knurl pictures alternate along the positions. No sound.
constexpr SwitchKind thumbwheel{
    "thumbwheel", {Axis::y, 17, 0, 10, StepMode::towardSide}, "", SoundWhen::never, {"volume0", "volume1"},
    true, ""};
// The Morse key and the blood-pressure buttons keep no position: held while pressed, no count.
constexpr SwitchKind morseKey{
    "Morse key", {Axis::x, 0, 0, 0, StepMode::none}, "", SoundWhen::never, {"pushSw2Out"}, false, "pushSw2In"};
constexpr const SwitchKind& pushButtonNoCount = kinds::pushButtonCountedByAction;
constexpr NeedlePen volumeMarkPen{230, 230, 230, 2};

// The buttons' rows point here; their kind never moves it.
std::int32_t noPosition = 0;

void playEffect(std::string_view name) {
    if (globals::enableSndFx) platform::sound().play(name);
}

void powerUpdate() { globals::powerUpdate(); }

// The suit fan fuse moved (the fuse click has played). The fan sounds follow the suit fan only
// while the environmental control system and DC have power: stopping it stops the shared fan
// loop unless the cabin fan still runs; starting it plays the start sound and leaves the loop
// to the fan model, which starts it once that sound has ended, unless the cabin fan's loop
// already plays.
void suitFanFuseMoved() {
    const bool fanSounds = comm.envrContrlFusePos != kFuseOff && equalsIgnoreCase(globals::dcStatus, "go") &&
                           globals::enableSndFx;
    if (fanSounds) {
        auto& sound = platform::sound();
        const bool cabinFanOff = environmentalPanel.cabinFanSwPos == 0;
        if (comm.suitFanFusePos == kFuseOff) {
            if (cabinFanOff) {
                if (ecsMethods::fanLoopPending) {
                    sound.stop("fanStartSnd");
                    ecsMethods::fanLoopPending = false;
                    ecsMethods::fanLoopPendingS = 0.0;
                }
                sound.stop("fanLoopSnd");
            }
            sound.play("fanStopSnd");
        } else {
            sound.play("fanStartSnd");
            if (cabinFanOff || !sound.isPlaying("fanLoopSnd")) {
                ecsMethods::fanLoopPending = true;
                ecsMethods::fanLoopPendingS = 0.0;
            }
        }
    }
    powerUpdate();
}

// The programmer fuse moved: only a move to the alternate fuse clears a programmer failure (not
// on the hardest difficulty); every move reruns the power model, which arms or disarms the
// programmer's events.
void programmerFuseMoved() {
    if (comm.programrFusePos == kFuseAlternate && !equalsIgnoreCase(globals::difficulty, "difficult")) {
        globals::programmerStatus = "go";
    }
    powerUpdate();
}

// The manual retrofire fuse decides the retrofire failure flag while it stands off its normal
// fuse: OFF refuses retrofire, the alternate fuse allows it. Back at normal from OFF, the flag
// the mission had when the fuse left normal comes back, unless someone else has written the
// flag (or the fuse) since. Why this differs from the fuse panel's rule: see FuseOffMemory.
void retroFuseMoved() {
    auto& configured = fuseOffMemory.fireRetroFailure;
    auto& lastClick = fuseOffMemory.retroManLastClick;
    const std::int32_t position = comm.retroManFusePos;
    if (position == kFuseOff) {
        // From normal (or from 2, where the memory stays as it was).
        if (lastClick != kFuseAlternate || !configured) configured = globals::fireRetroFailure;
        globals::fireRetroFailure = true;
    } else if (position == kFuseAlternate) {
        globals::fireRetroFailure = false;
    } else {
        const bool stillOurs = lastClick == kFuseOff && globals::fireRetroFailure;
        if (stillOurs && configured) globals::fireRetroFailure = *configured;
        configured.reset();
    }
    lastClick = position;
}

void transmitterBand() {
    if (comm.transmitSwPos == 2) commMethods::commFreq = "uhf";
    if (comm.transmitSwPos == 0) commMethods::commFreq = "hf";
}

void beaconFollowsSwitch() { globals::beaconsOn = comm.beaconSwPos == 1; }

// The blood-pressure buttons act on the press. The fuse at OFF blocks both.
void bloodPressureStart() {
    if (experimentMethods::bloodTimer > 0 || comm.bloodPressFusePos == kFuseOff) return;
    experimentMethods::bloodTimer = 30.0;
    playEffect("bpStartSnd");
    powerUpdate();
}

void bloodPressureStop() {
    if (experimentMethods::bloodTimer <= 0 || comm.bloodPressFusePos == kFuseOff) return;
    experimentMethods::bloodTimer = 0.0;
    playEffect("bpStopSnd");
    powerUpdate();
}

void volumeWheelMoved() { commMethods::backgroundNoise(); }

ControlRow wheelMark(std::string_view name, const std::int32_t& position, Rect rect, std::string_view help) {
    return gaugeRow(name, rect, [&position] { return commDials::volumeMark(position); }, help, volumeMarkPen);
}

PanelTable buildCommTable() {
    PanelTable t{globals::PanelWindow::communications, "communicationPanelPict", kCommWidth, kCommHeight, {},
                 std::nullopt};
    auto& rows = t.rows;
    rows.push_back(switchRow(ZENORA_CONTROL(comm, suitFanFuse), kinds::fuse, L::suitFanFuse,
                             "In the event of suit fan failure, set to position 2. OFF removes power from fan.",
                             suitFanFuseMoved));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, envrContrlFuse), kinds::fuse, L::envrContrlFuse,
                             "In the event of failure of the Environmental Control System (ECS), set to position 2. "
                             "OFF removes power from the ECS.",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, retroAttFuse), kinds::fuse, L::retroAttFuse,
                             "Position 2 selects an alternate fuse for the retro attitude permission circuit. OFF "
                             "removes power from the circuit, disabling retro attitude sensing."));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, retroManFuse), kinds::fuse, L::retroManFuse,
                             "In the event of complete retrofire failure, set to position 2 to fire the retro rockets.",
                             retroFuseMoved));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, programrFuse), kinds::fuse, L::programrFuse,
                             "In the event of programmer power failure, set to position 2. OFF is used to disable "
                             "programmer.",
                             programmerFuseMoved));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, bloodPressFuse), kinds::fuse, L::bloodPressFuse,
                             "In the event of failure of the blood pressure measurement system, set to position 2. "
                             "OFF removes power from the blood pressure measurement system.",
                             powerUpdate));
    {
        auto r = switchRow(ZENORA_CONTROL(comm, transmitSw), kinds::threePositionToggle, L::transmitSw,
                           "HF selects High Frequency transmission.  OFF disconnects transmitter power. UHF selects "
                           "Ultra High Frequency transmission.",
                           powerUpdate);
        r.afterEveryPress = transmitterBand;
        rows.push_back(r);
    }
    rows.push_back(switchRow(ZENORA_CONTROL(comm, uhfDfSw), kinds::twoPositionToggle, L::uhfDfSw,
                             "NORM will continously transmit a direction finder tone upon landing (if transmitter is "
                             "set to UHF).\rR/T allows normal UHF transmission after landing."));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, vorPwrSw), kinds::twoPositionToggle, L::vorPwrSw,
                             "ON supplies power to the Voice Activated Relay (VOR) circuits. OFF disconnects power.",
                             powerUpdate));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, uhfSelSw), kinds::twoPositionToggle, L::uhfSelSw,
                             "LO PWR selects the low power UHF transmitter. HI PWR selects the high power UHF "
                             "transmitter.",
                             powerUpdate));
    {
        auto r = switchRow(ZENORA_CONTROL(comm, beaconSw), kinds::twoPositionToggle, L::beaconSw,
                           "GRND COMD allows the radar beacon to be switched on and off from the ground. CONT select "
                           "continous radar beacon operation.",
                           powerUpdate);
        r.afterEveryPress = beaconFollowsSwitch;
        rows.push_back(r);
    }
    rows.push_back(switchRow(NamedPosition{"keySw", &noPosition}, morseKey, L::keySw,
                             "This is used as a Morse code key for emergency transmission."));
    rows.push_back(switchRow(NamedPosition{"bloodPressStartSw", &noPosition}, pushButtonNoCount, L::bloodPressStartSw,
                             "PUSH to start blood pressure measurement sequence.", bloodPressureStart,
                             ActionWhen::everyPress));
    rows.push_back(switchRow(NamedPosition{"bloodPressStopSw", &noPosition}, pushButtonNoCount, L::bloodPressStopSw,
                             "PUSH to stop blood pressure measurement.", bloodPressureStop, ActionWhen::everyPress));
    constexpr std::string_view hfHelp = "This controls the audio level on the High Frequency (HF) bus.";
    constexpr std::string_view uhfHelp = "This controls the audio level on the Ultra High Frequency (UHF) bus.";
    constexpr std::string_view cmdHelp = "This controls the audio level on the ground command bus.";
    rows.push_back(switchRow(ZENORA_CONTROL(comm, hfVolSw), thumbwheel, L::hfVolSw, hfHelp, volumeWheelMoved,
                             ActionWhen::everyPress));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, uhfVolSw), thumbwheel, L::uhfVolSw, uhfHelp, volumeWheelMoved,
                             ActionWhen::everyPress));
    rows.push_back(switchRow(ZENORA_CONTROL(comm, cmdVolSw), thumbwheel, L::cmdVolSw, cmdHelp, volumeWheelMoved,
                             ActionWhen::everyPress));
    // The wheels' position marks, drawn over their pictures.
    rows.push_back(wheelMark("hfVolMark", comm.hfVolSwPos, L::hfVolSw, hfHelp));
    rows.push_back(wheelMark("uhfVolMark", comm.uhfVolSwPos, L::uhfVolSw, uhfHelp));
    rows.push_back(wheelMark("cmdVolMark", comm.cmdVolSwPos, L::cmdVolSw, cmdHelp));
    return t;
}

}  // namespace

namespace commDials {
NeedleLine volumeMark(std::int32_t position) noexcept {
    const double y = 3.0 * position + 1.0;
    return NeedleLine{{3.0, y}, {13.0, y}};
}
}  // namespace commDials

PanelTable& commTable() {
    static PanelTable table = buildCommTable();
    return table;
}

}  // namespace zenora::panels
