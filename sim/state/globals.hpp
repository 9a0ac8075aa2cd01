#pragma once

// The shared simulation state of the simulator: every part of the program reads these, and each
// is written by the few parts that own it. Initialisers are the start-up values; the init
// routines of init.hpp write the same values again at start-up and on reset.
//
// Conventions:
// - Words (status, modes, "go"/"nogo") are compared with zenora::equalsIgnoreCase.
// - Mission times are whole seconds of mission elapsed time (negative before lift-off); an event
//   mark holds kNotYet until its event happens (lift-off's second 0 is a second like any other).
// - 1-based lists are vectors whose element 0 carries no entry: an empty list has size 1.
// - SI units (metres, seconds, kilograms, m/s, degrees) unless the name or comment says
//   otherwise; the cabin model keeps temperatures in degrees Fahrenheit and pressures in psi.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/state/state_words.hpp"
#include "sim/state/time_units.hpp"
#include "sim/state/timed_task.hpp"

// The 2 ms simulation loop; defined by the loop.
class MainLoopTimer;

namespace globals {

using int32 = std::int32_t;

// A 1-based list with no entries: element 0 only.
template <typename T>
std::vector<T> emptyList() {
    return std::vector<T>(1);
}

// ---------------------------------------------------------------------------------------------
// Run state and mission words

inline std::string status = "off";  // "off", "on", "fast", "pause", "end"
inline std::string SimulatorMode = "Sub-Orbital";  // "Orbital" or "Sub-Orbital"
inline std::string simStartPoint = "Launch";  // "Countdown", "Launch", "On Orbit", "Final Descent"
inline std::string difficulty = "Average";  // "Easy", "Average", "Difficult" (a preference)
inline bool setupMission = false;  // a mission is set up and not yet started
inline std::string missionName;
inline std::string endMissionReason;  // empty for a normal end
inline bool endMissionIgnore = false;
inline bool customWeather = false;
inline std::string customWeatherFile;  // bare name in the data folder's xml folder

// ---------------------------------------------------------------------------------------------
// Clock

inline int32 currTime = 0;  // whole-second mission clock
inline int32 currStartTime = 0;  // origin of recorded event and mode times (360 at "On Orbit")
inline int32 currRetroTime = 0;  // scheduled retrofire, mission s
inline int32 launchTimeOffset = 0;  // currTime + this = local time of day in seconds
inline int32 currEventNum = 0;  // saved with the mission and restored; no other use

// ---------------------------------------------------------------------------------------------
// Event table (1-based lists; eventStatus "go" = armed)

inline std::vector<int32> eventTime = emptyList<int32>();
inline std::vector<std::string> eventName = emptyList<std::string>();
inline std::vector<std::string> eventStatus = emptyList<std::string>();
inline int32 eventCount = 0;

// ---------------------------------------------------------------------------------------------
// Task objects: each slot holds the one object of its task, or nothing.

inline std::shared_ptr<MainLoopTimer> mlt;  // the simulation loop, created once at start-up
inline std::unique_ptr<zenora::TimedTask> clu;  // spoken checklist
inline std::unique_ptr<zenora::TimedTask> ppu;  // periscope extension and retraction
inline std::unique_ptr<zenora::TimedTask> gcu;  // gyro caging
inline std::unique_ptr<zenora::TimedTask> fdu;  // fuel dump
inline std::unique_ptr<zenora::TimedTask> eu;  // explosion and end of mission
inline std::unique_ptr<zenora::TimedTask> rfu;  // retrofire
inline std::unique_ptr<zenora::TimedTask> pu;  // parachute animation
inline std::unique_ptr<zenora::TimedTask> bfu;  // recovery-beacon flashing
inline std::unique_ptr<zenora::TimedTask> ltu;  // panel lamp test
inline std::unique_ptr<zenora::TimedTask> bu;  // barostat-triggered parachute events
inline std::unique_ptr<zenora::TimedTask> rac;  // retro attitude check
inline std::unique_ptr<zenora::TimedTask> osu;  // object-tracking scan
inline std::unique_ptr<zenora::TimedTask> crt;  // recovery-zone times; not driven by the loop

// ---------------------------------------------------------------------------------------------
// Version text: placed between "Zenora! AoV " and the kind of file in the header comment of
// every XML file the simulator writes.

inline std::string znoVersion;

// ---------------------------------------------------------------------------------------------
// Flight event marks: mission seconds, kNotYet until the event happens (marked() tells).

inline int32 becoTime = kNotYet;
inline int32 jettTowerTime = kNotYet;
inline int32 secoTime = kNotYet;
inline int32 sepCapsuleTime = kNotYet;  // attitude dynamics and control systems run only once set
inline int32 abortTime = kNotYet;
inline int32 retroSeqTime = kNotYet;
inline int32 retro1Time = kNotYet;
inline int32 retro2Time = kNotYet;
inline int32 retro3Time = kNotYet;
inline int32 retroJettTime = kNotYet;
inline int32 ascs05gTime = kNotYet;
inline int32 drogueTime = kNotYet;
inline int32 snorkelTime = kNotYet;
inline int32 mainTime = kNotYet;
inline int32 reserveTime = kNotYet;
inline int32 landingBagTime = kNotYet;
inline int32 rescueAidsTime = kNotYet;
inline int32 splashdownTime = kNotYet;
inline int32 beaconTime = kNotYet;
inline double peakTime = kNotYet;  // currTime at the sub-orbital apogee

// The abort came on the launch pad: in the countdown or in lift-off's second, before the
// vehicle climbed. The abort flies it as one (the booster is left on the pad) and the report
// tells it as one.
inline bool padAbort() { return marked(abortTime) && abortTime <= 0; }

// The booster launched: the mission clock went past lift-off's second (or the mission started
// beyond it) and no abort came on the pad, which leaves the booster where it stands whatever the
// escape rocket then lifts. The one answer to "did it lift off" for the roster's credit, the
// report, the console's LIFT OFF light and the scene: a flight whose booster never launched is
// no space flight.
inline bool boosterLaunched() { return currTime > 0 && !padAbort(); }

// Who fired the retro rockets, for the report: the retro sequence was started by a RETRO SEQ
// press; the retrofire under way was begun by a FIRE RETRO press; a rocket lit in a retrofire a
// press began (FIRE RETRO, or RETRO SEQ through the sequence it started).
inline bool retroSeqByPress = false;
inline bool retrofireByPress = false;
inline bool retroFiredByPress = false;
// Each retro rocket lit with the capsule still on its booster (before the capsule separated),
// decided at its ignition: its thrust and turn went to the booster, not to the capsule's
// retrofire, and the capsule has it no more.
inline std::array<bool, 3> retroOnBooster{};
// The second each retro rocket's turn to fire came in the retrofire, by the retrofire's schedule
// (its firing circuit was then tried, or it waited there for the retro attitude); kNotYet for a
// rocket whose turn never came, the retrofire having ended first (the pack's jettison, or the
// flight's end) or never begun.
inline std::array<int32, 3> retroTurnTime{kNotYet, kNotYet, kNotYet};
// Rockets lit on the booster.
inline int retrosLitOnBooster() {
    const int32 lit[3] = {retro1Time, retro2Time, retro3Time};
    int count = 0;
    for (std::size_t i = 0; i < 3; ++i) count += (retroOnBooster[i] && marked(lit[i])) ? 1 : 0;
    return count;
}
// Two rockets are the least that bring a capsule down from orbit: with two or more of them
// spent on the booster, the capsule that reaches orbit has no way home.
inline bool retroPackSpentOnBooster() { return retrosLitOnBooster() >= 2; }
// The JETT TOWER ring was pulled in flight: off the pad and before the capsule came down, when a
// tower that failed to go could still be jettisoned (the report's attempt).
inline bool jettTowerRingPulledInFlight = false;

// Conditions at an event: altitude and range in m, velocity in m/s.
inline double becoAltitude = 0.0, becoRange = 0.0, becoVelocity = 0.0;
inline double jettTowerAltitude = 0.0, jettTowerRange = 0.0, jettTowerVelocity = 0.0;
inline double secoAltitude = 0.0, secoRange = 0.0, secoVelocity = 0.0;
inline double sepCapsuleAltitude = 0.0, sepCapsuleRange = 0.0, sepCapsuleVelocity = 0.0;
inline int32 abortAltitude = 0;  // whole metres
inline double abortRange = 0.0, abortVelocity = 0.0;
inline double abortPitch = 0.0, abortRoll = 0.0;  // degrees
inline double abortPitchRate = 0.0, abortRollRate = 0.0;  // deg/s
inline double drogueAltitude = 0.0;
inline double snorkelAltitude = 0.0;
inline double mainAltitude = 0.0;
inline double reserveAltitude = 0.0;
inline double landingBagAltitude = 0.0;
inline double peakAltitude = 0.0, peakRange = 0.0, peakVelocity = 0.0;
inline double splashdownVelocity = 0.0;  // vertical speed at landing

// Extremes and totals.
inline double accelerationMax = 0.0;  // g
inline double accelerationMin = 0.0;  // g, most negative
inline double accelerationDescentMax = 0.0;  // g
inline double accelerationDescentMin = 0.0;  // g
inline double deltaV = 0.0;  // m/s gathered by the retrofire

// Counts, attitudes and test results.
inline int32 retroCount = 0;  // retro rockets that have finished their burn, 0 to 3
inline std::array<double, 3> retro1Att{};  // pitch, yaw, roll (degrees) at burn-out
inline std::array<double, 3> retro2Att{};
inline std::array<double, 3> retro3Att{};
inline std::array<double, 4> beaconDeployAttitude{};  // pitch, yaw, roll; element 3 unused
// Seconds the beacon was seen, one per tracking pass; kNotYet for a pass not tracked (yet).
inline std::array<int32, 4> beaconTrackingTimes{kNotYet, kNotYet, kNotYet, kNotYet};
inline std::vector<int32> objTrackingTimes = emptyList<int32>();  // seconds seen, by part index

// Flags and wall-clock marks.
inline bool drogueDeployOkay = false;
inline bool mainDeployOkay = false;
inline bool postStagingAbort = false;
inline bool retroAttBypass = false;  // retro attitude check bypassed from the ground
inline bool beaconsOn = false;  // radar beacon switched on
inline std::string launchDate;  // wall-clock date of the launch event; empty = no launch yet
inline std::string launchTime;  // wall-clock time of the launch event

// ---------------------------------------------------------------------------------------------
// Failure selection

inline bool autoFailure = false;  // failures generated from the difficulty
inline bool autoFailureHide = false;  // generated failures hidden in the windows

// Timed failures: flag, the second it is set for and the second it struck. The set second
// (...FailureSetTime) is the mission's set-up: what the Failures tab edits, a profile keeps and
// Run arms the failure's event with (kNotYet: no second set, which the tab shows and Run arms as
// lift-off's 0); the flight never changes it. The struck second (...FailureTime) is the flight's:
// kNotYet until the failure's event strikes (an abort's stopped timeline, or a start after its
// second, leaves it not yet for good); the reports and the console read it.
inline bool ascsFailure = false;
inline int32 ascsFailureTime = kNotYet;
inline int32 ascsFailureSetTime = kNotYet;
inline bool programmerFailure = false;
inline int32 programmerFailureTime = kNotYet;
inline int32 programmerFailureSetTime = kNotYet;
inline bool mainDCFailure = false;
inline int32 mainDCFailureTime = kNotYet;
inline int32 mainDCFailureSetTime = kNotYet;
inline bool isolatedDCFailure = false;
inline int32 isolatedDCFailureTime = kNotYet;
inline int32 isolatedDCFailureSetTime = kNotYet;
inline bool mainACInverterFailure = false;
inline int32 mainACInverterFailureTime = kNotYet;
inline int32 mainACInverterFailureSetTime = kNotYet;
inline bool stbyACInverterFailure = false;
inline int32 stbyACInverterFailureTime = kNotYet;
inline int32 stbyACInverterFailureSetTime = kNotYet;
inline bool singleEngineBoosterFailure = false;
inline int32 singleEngineBoosterFailureTime = kNotYet;
inline int32 singleEngineBoosterFailureSetTime = kNotYet;
inline bool boosterPitchProgramFailure = false;
inline int32 boosterPitchProgramFailureTime = kNotYet;
inline int32 boosterPitchProgramFailureSetTime = kNotYet;
inline bool boosterRollProgramFailure = false;
inline int32 boosterRollProgramFailureTime = kNotYet;
inline int32 boosterRollProgramFailureSetTime = kNotYet;
// The three booster failures have happened (their events ran). Their times above are the
// mission seconds they happened at, and one at lift-off happened at 0: only these marks tell it
// from one that never came.
inline bool singleEngineBoosterFailureHappened = false;
inline bool boosterPitchProgramFailureHappened = false;
inline bool boosterRollProgramFailureHappened = false;
inline bool cabinPressureFailure = false;
inline int32 cabinPressureFailureTime = kNotYet;
inline int32 cabinPressureFailureSetTime = kNotYet;
inline bool o2RegulationFailure = false;
inline int32 o2RegulationFailureTime = kNotYet;
inline int32 o2RegulationFailureSetTime = kNotYet;
inline bool sysAFailure = false;
inline int32 sysAFailureTime = kNotYet;
inline int32 sysAFailureSetTime = kNotYet;
inline bool sysBFailure = false;
inline int32 sysBFailureTime = kNotYet;
inline int32 sysBFailureSetTime = kNotYet;
inline bool telemetryFailure = false;
inline int32 telemetryFailureTime = kNotYet;
inline int32 telemetryFailureSetTime = kNotYet;

// Failures of an automatic action: the action does not happen.
inline bool retro1Failure = false;
inline bool retro2Failure = false;
inline bool retro3Failure = false;
inline bool jettTowerFailure = false;
inline bool sepCapsuleFailure = false;
inline bool retroSeqFailure = false;
inline bool fireRetroFailure = false;
inline bool ascs05gFailure = false;
inline bool retroJettFailure = false;
inline bool drogueFailure = false;
inline bool mainFailure = false;
inline bool reserveFailure = false;
inline bool landingBagFailure = false;
inline bool rescueAidsFailure = false;

// ---------------------------------------------------------------------------------------------
// Electrical power (volts in V, currents in A)

inline std::string dcStatus = "go";
inline std::string acStatus = "go";
inline std::string isolStatus = "go";
inline std::string normInvStatus = "go";
inline std::string stbyInvStatus = "go";
inline std::string fansInvStatus = "go";
inline std::string ascsInvStatus = "go";
inline double dcAmps = 0.0;
inline double dcAmpsHi = 0.0, dcAmpsLo = 0.0;  // set to dcAmps at start-up, reset, mission start
inline int32 dcAmpsHiTime = kNotYet, dcAmpsLoTime = kNotYet;  // seconds the extremes were read
inline double dcVolts = 24.0;  // DC voltmeter reading for the electrical panel's selector
inline double dcBusVolts = 18.0;
inline double mainBattVolts = 24.0;
inline double stbyBattVolts = 20.0;
inline double stbyBusVolts = 0.0;
inline double isolBattVolts = 22.0;
inline double isolBusVolts = 0.0;
inline double acVolts = 125.0;  // AC voltmeter reading (ASCS or fans bus)
inline double ascsBusAcVolts = 125.0;
inline double fansBusAcVolts = 118.0;
inline double electricalHeatInput = 0.0;  // heat of the electrical load into the cabin model
// The most heat per nominal step a source gives the cabin model, or the cooling takes out of it:
// the electrical loads give under 1, the body some 0.01, the cooling at the knob's top 1.375.
// The cabin sums its heat every step; held within this, a step's change stays a finite figure
// far inside what a file holds, at any step length.
inline constexpr double kMostCabinHeat = 1000.0;

// ---------------------------------------------------------------------------------------------
// Oxygen, coolant and cabin (kg, psi, degrees Fahrenheit, percent)

inline std::string o2Flow = "pri";  // "pri" or "sec"
inline double o2PriQuan = 1.8, o2SecQuan = 1.8;  // kg
inline double o2PriQuanTerm = 0.0, o2SecQuanTerm = 0.0;  // kg left when the snorkel opened
inline double o2Rate = 1.0;  // flow factor: 1 normal, 10 emergency, 20 regulation failed, 40 repress
inline std::string o2RegulationStatus = "go";
inline double coolantQuan = 17.7;  // kg
inline std::string cabinPressureStatus = "go";
inline double atmosphericPress = 16.0;  // psi outside
inline double cabinTempDayNightOffset = -0.002;  // deg F per update: -0.002 day, -0.003 night
inline double cabinTempHi = 78.0, cabinTempLo = 78.0;  // deg F
inline int32 cabinTempHiTime = kNotYet, cabinTempLoTime = kNotYet;  // seconds the extremes were read
inline double humidityHi = 50.0, humidityLo = 50.0;  // percent
inline int32 humidityHiTime = kNotYet, humidityLoTime = kNotYet;
inline double externalHeatInput = 0.0;  // re-entry heating into the cabin model
inline double externalHeatInputFactor = 0.0;  // set by the difficulty

// ---------------------------------------------------------------------------------------------
// Attitude control

inline double autoFuelQuan = 14.4;  // kg, System A
inline double manFuelQuan = 10.5;  // kg, System B
inline double autoFuelQuanTerm = 0.0, manFuelQuanTerm = 0.0;  // kg left at landing-bag deployment
inline std::string ascsStatus = "go";  // "go", "nogo", "nogoPower"
inline std::string sysAStatus = "go";
inline std::string sysBStatus = "go";
inline WordProperty<AttitudeMode> attitudeControlSysAMode{AttitudeMode::none};  // "ASCS-..." or "FBW"
inline WordProperty<AttitudeMode> attitudeControlSysBMode{AttitudeMode::none};  // "RSCS-..." or "MP"
inline double retroTwoAttitudeTorque = 0.0;  // set by the difficulty
inline double retroOneThreeAttitudeTorque = 0.0;  // set by the difficulty

// ---------------------------------------------------------------------------------------------
// Other systems

inline std::string programmerStatus = "go";
inline std::string telemetryStatus = "go";
inline bool periscopeRetracted = false;
inline std::string retractScopeStatus = "go";
inline int32 alarmCnt = 0;  // pending audio-alarm requests

// Looping sounds to resume after a hold.
inline bool fanLoopSndRestore = false;
inline bool waterSndRestore = false;
inline bool alarmSndRestore = false;
inline bool retro1LoopSndRestore = false;
inline bool retro2LoopSndRestore = false;
inline bool retro3LoopSndRestore = false;
inline bool chopperSndRestore = false;
inline bool commStaticBackgroundSndRestore = false;
inline bool commStaticSndRestore = false;

// ---------------------------------------------------------------------------------------------
// Duty roster: parallel 1-based lists, entries 1 .. numAstro.

inline int32 numAstro = 0;
inline int32 selectedNumAstro = 1;  // roster index of the astronaut flying the mission
inline std::vector<std::string> astroName = emptyList<std::string>();
inline std::vector<double> astroAge = emptyList<double>();  // years
inline std::vector<std::string> astroSex = emptyList<std::string>();  // "M" male, else female
inline std::vector<double> astroHeight = emptyList<double>();  // metres
inline std::vector<double> astroWeight = emptyList<double>();  // kilograms
inline std::vector<double> astroFlightHours = emptyList<double>();
inline std::vector<int32> astroMissions = emptyList<int32>();
inline std::vector<int32> astroRating = emptyList<int32>();
inline std::vector<std::string> astroStatus = emptyList<std::string>();

// Mission astronaut, set when a mission starts and moved every sub-step by the medical model.
inline double astroPulse = 0.0;  // beats per minute
inline double astroBreathRate = 0.0;  // breaths per minute
inline double astroBloodPressSystole = 0.0;
inline double astroBloodPressDiastole = 0.0;
inline double astroBasePulse = 0.0;
inline double astroBaseBreathRate = 0.0;
inline double astroBaseBloodPressSystole = 0.0;
inline double astroBaseBloodPressDiastole = 0.0;
inline double astroStressFactor = 1.0;  // 1 = calm
// The highest pulse, breath rate or blood pressure the medical step makes, and none below 0: ten
// times what any body shows, however stressed.
inline constexpr double kHighestVitalSign = 1000.0;
inline double astroMetabolicRate = 0.0;  // per second
inline double astroO2Rate = 0.0;  // per second
inline double astroHeatInput = 0.0;  // body heat into the cabin model

// ---------------------------------------------------------------------------------------------
// Data recording: a flag per channel and a 1-based track of one value per simulated second.

inline bool enableDataRecording = false;

inline bool longitudeDataRec = false;
inline std::vector<double> longitudeDataTrack = emptyList<double>();
inline bool latitudeDataRec = false;
inline std::vector<double> latitudeDataTrack = emptyList<double>();
inline bool altitudeDataRec = false;
inline std::vector<double> altitudeDataTrack = emptyList<double>();
inline bool rangeDataRec = false;
inline std::vector<double> rangeDataTrack = emptyList<double>();
inline bool velocityDataRec = false;
inline std::vector<double> velocityDataTrack = emptyList<double>();
inline bool accelerationDataRec = false;
inline std::vector<double> accelerationDataTrack = emptyList<double>();
inline bool rollDataRec = false;
inline std::vector<double> rollDataTrack = emptyList<double>();
inline bool rollRateDataRec = false;
inline std::vector<double> rollRateDataTrack = emptyList<double>();
inline bool yawDataRec = false;
inline std::vector<double> yawDataTrack = emptyList<double>();
inline bool yawRateDataRec = false;
inline std::vector<double> yawRateDataTrack = emptyList<double>();
inline bool pitchDataRec = false;
inline std::vector<double> pitchDataTrack = emptyList<double>();
inline bool pitchRateDataRec = false;
inline std::vector<double> pitchRateDataTrack = emptyList<double>();
inline bool manFuelQuanDataRec = false;
inline std::vector<double> manFuelQuanDataTrack = emptyList<double>();
inline bool autoFuelQuanDataRec = false;
inline std::vector<double> autoFuelQuanDataTrack = emptyList<double>();
inline bool cabinPressDataRec = false;
inline std::vector<double> cabinPressDataTrack = emptyList<double>();
inline bool cabinTempDataRec = false;
inline std::vector<double> cabinTempDataTrack = emptyList<double>();
inline bool o2PriQuanDataRec = false;
inline std::vector<double> o2PriQuanDataTrack = emptyList<double>();
inline bool o2SecQuanDataRec = false;
inline std::vector<double> o2SecQuanDataTrack = emptyList<double>();
inline bool coolantQuanDataRec = false;
inline std::vector<double> coolantQuanDataTrack = emptyList<double>();
inline bool humidityDataRec = false;
inline std::vector<double> humidityDataTrack = emptyList<double>();
inline bool dcampsDataRec = false;
inline std::vector<double> dcAmpsDataTrack = emptyList<double>();
inline bool dcvoltsDataRec = false;
inline std::vector<double> dcVoltsDataTrack = emptyList<double>();
inline bool stbybusVoltsDataRec = false;
inline std::vector<double> stbyBusVoltsDataTrack = emptyList<double>();
inline bool isolBusVoltsDataRec = false;
inline std::vector<double> isolBusVoltsDataTrack = emptyList<double>();
inline bool ascsAcBusDataRec = false;
inline std::vector<double> ascsBusAcVoltsDataTrack = emptyList<double>();
inline bool fansAcBusDataRec = false;
inline std::vector<double> fansBusAcVoltsDataTrack = emptyList<double>();
inline bool astroPulseDataRec = false;
inline std::vector<double> astroPulseDataTrack = emptyList<double>();
inline bool astroBreathRateDataRec = false;
inline std::vector<double> astroBreathRateDataTrack = emptyList<double>();
inline bool astroBloodPressureDataRec = false;
inline std::vector<double> astroBloodPressureSysDataTrack = emptyList<double>();
inline std::vector<double> astroBloodPressureDiaDataTrack = emptyList<double>();
// Filled by the recorder's mode and event recorders, not by the once-per-second recorder.
inline bool attitudeControlModeDataRec = false;
inline std::vector<std::string> attitudeControlSysAModeDataTrack = emptyList<std::string>();
inline std::vector<std::string> attitudeControlSysBModeDataTrack = emptyList<std::string>();
inline std::vector<int32> attitudeControlModeTimeDataTrack = emptyList<int32>();  // mission s
inline bool eventDataRec = false;
inline std::vector<std::string> eventDataTrack = emptyList<std::string>();
inline std::vector<int32> eventTimeDataTrack = emptyList<int32>();  // mission s

// ---------------------------------------------------------------------------------------------
// Graph windows

inline std::vector<std::shared_ptr<zenora::UiObject>> graphWindows;  // the open graph windows
inline int32 graphTop = 30;  // screen position of the next graph window
inline int32 graphLeft = 5;
inline std::string graphType;  // the graph chosen in the data graph window
inline std::shared_ptr<zenora::UiObject> pageSetup;  // printer page set-up for graphs

// ---------------------------------------------------------------------------------------------
// Preferences

inline bool reversePitch = false, reverseYaw = false, reverseRoll = false;
inline bool enableAutoSwitch = true;  // set the panel switches for the start point
inline bool enableSndFx = true;
inline bool enableRadio = true;
inline bool enableWarnings = true;
inline bool enableMetric = false;
inline bool enableGrid = false;
inline std::string videoCardResolution = "2";  // Earth texture detail "0", "1" or "2"
inline bool enableNetworking = false;  // host console clients
inline std::string hostAddress = "127.0.0.1";
inline int32 hostPort = 6000;
inline bool enableTimeStamp = true;
inline bool enableAutoId = true;  // prefix the astronaut's radio messages with "ASTRO-"
inline int32 sndVol = 192;  // the program's own output volume, 0 (silent) to 255 (full)
inline int32 sndVolSave = 192;  // the output volume found before sndVol was applied
inline bool enableOpenBrowser = false;
inline int32 CurrentPreferenceTab = 0;

// ---------------------------------------------------------------------------------------------
// Panel windows and panel-position sets

constexpr int panelSetCount = 10;  // sets "0" .. "9"
constexpr int panelCount = 12;  // panel windows in panel-set order

inline int32 currPanel = 0;  // panel window that closePanel closes (1 .. 12; 0 none)
inline std::string currentPanelSet = "none";  // "none" or "0" .. "9"
inline std::array<std::array<bool, panelCount>, panelSetCount> savePanelVisible{};
inline std::array<std::array<int32, panelCount>, panelSetCount> savePanelTop{};
inline std::array<std::array<int32, panelCount>, panelSetCount> savePanelLeft{};

// ---------------------------------------------------------------------------------------------
// Flight document windows: 0 flight plan, 1 checklist, 2 emergency checklist.

inline std::array<std::shared_ptr<zenora::UiObject>, 3> FlightPlanWindows{};
// saveFlightPlanWin[k][i]: top (k 0), left (k 1), width (k 2), height (k 3) of window i.
inline std::array<std::array<int32, 4>, 5> saveFlightPlanWin{{
    {100, 140, 180, 0},
    {100, 140, 180, 0},
    {300, 300, 300, 0},
    {300, 300, 300, 0},
    {0, 0, 0, 0},
}};
inline std::string flightPlanText;  // text the next opened document window shows

}  // namespace globals
