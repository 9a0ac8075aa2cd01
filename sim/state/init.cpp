/*
 * Gives the shared simulation globals their starting values by direct assignment, in groups that
 * can be run separately. initVariables covers the mission and the spacecraft systems through the
 * private functions above it, then calls the public ones for flight records and document windows.
 * Recording, run state and preferences have functions of their own, and resetSharedState chains
 * the whole set after dropping the tasks. Event times start at kNotYet instead of zero, since zero
 * is where the mission clock itself starts.
 */
#include "sim/state/init.hpp"

#include "sim/state/globals.hpp"
#include "sim/state/weather_choice.hpp"

namespace globals {

namespace {

// Assigns what emptyList returns instead of calling clear, so the form of an empty list is decided
// in one place. The element type is deduced from the argument.
template <typename T>
void empty(std::vector<T>& list) {
    list = emptyList<T>();
}

// The failures from ascs to telemetry have a flag, a failure time and a set time each; those from
// retro1 to rescueAids have just a flag here. A new failure of the first kind needs all three
// values reset.
void initFailures() {
    autoFailure = false;
    autoFailureHide = false;

    ascsFailure = false;
    programmerFailure = false;
    mainDCFailure = false;
    isolatedDCFailure = false;
    mainACInverterFailure = false;
    stbyACInverterFailure = false;
    singleEngineBoosterFailure = false;
    boosterPitchProgramFailure = false;
    boosterRollProgramFailure = false;
    cabinPressureFailure = false;
    o2RegulationFailure = false;
    sysAFailure = false;
    sysBFailure = false;
    telemetryFailure = false;

    retro1Failure = false;
    retro2Failure = false;
    retro3Failure = false;
    jettTowerFailure = false;
    sepCapsuleFailure = false;
    retroSeqFailure = false;
    fireRetroFailure = false;
    ascs05gFailure = false;
    retroJettFailure = false;
    drogueFailure = false;
    mainFailure = false;
    reserveFailure = false;
    landingBagFailure = false;
    rescueAidsFailure = false;

    // The times go back together with the flags. Clearing a flag alone would leave the last
    // mission's times behind it.
    ascsFailureTime = kNotYet;
    ascsFailureSetTime = kNotYet;
    programmerFailureTime = kNotYet;
    programmerFailureSetTime = kNotYet;
    mainDCFailureTime = kNotYet;
    mainDCFailureSetTime = kNotYet;
    isolatedDCFailureTime = kNotYet;
    isolatedDCFailureSetTime = kNotYet;
    mainACInverterFailureTime = kNotYet;
    mainACInverterFailureSetTime = kNotYet;
    stbyACInverterFailureTime = kNotYet;
    stbyACInverterFailureSetTime = kNotYet;
    singleEngineBoosterFailureTime = kNotYet;
    singleEngineBoosterFailureSetTime = kNotYet;
    boosterPitchProgramFailureTime = kNotYet;
    boosterPitchProgramFailureSetTime = kNotYet;
    boosterRollProgramFailureTime = kNotYet;
    boosterRollProgramFailureSetTime = kNotYet;
    // The three booster failures carry this extra mark besides the flag and the two times. Left
    // set, it would carry over into the next mission.
    singleEngineBoosterFailureHappened = false;
    boosterPitchProgramFailureHappened = false;
    boosterRollProgramFailureHappened = false;
    cabinPressureFailureTime = kNotYet;
    cabinPressureFailureSetTime = kNotYet;
    o2RegulationFailureTime = kNotYet;
    o2RegulationFailureSetTime = kNotYet;
    sysAFailureTime = kNotYet;
    sysAFailureSetTime = kNotYet;
    sysBFailureTime = kNotYet;
    sysBFailureSetTime = kNotYet;
    telemetryFailureTime = kNotYet;
    telemetryFailureSetTime = kNotYet;
}

// The roster itself is the user's, not the mission's: a new mission, a reset or an Open keeps it
// (its changes may not be in the roster file yet), and reads the file again with
// loadAstroRoster. Only the choice of astronaut starts afresh.
void initRoster() { selectedNumAstro = 1; }

void initAstronautValues() {
    astroPulse = 0.0;
    astroBreathRate = 0.0;
    astroBloodPressSystole = 0.0;
    astroBloodPressDiastole = 0.0;
    astroBasePulse = 0.0;
    astroBaseBreathRate = 0.0;
    astroBaseBloodPressSystole = 0.0;
    astroBaseBloodPressDiastole = 0.0;
    // Starts at 1 while the other values of this group start at 0, so the group cannot be zeroed
    // as a block.
    astroStressFactor = 1.0;
    astroMetabolicRate = 0.0;
    astroO2Rate = 0.0;
    astroHeatInput = 0.0;
}

// The order of assignment matters here, because some readings are copied from others: each source
// has to be set before the line that reads it, or the copy would hold the last mission's value.
void initElectrical() {
    dcStatus = "go";
    dcBusVolts = 18.0;
    mainBattVolts = 24.0;
    // Gives 24.0, the main battery's value, and not the 18.0 of dcBusVolts.
    dcVolts = mainBattVolts;
    stbyBattVolts = 20.0;
    stbyBusVolts = 0.0;
    isolBattVolts = 22.0;
    isolBusVolts = 0.0;
    isolStatus = "go";
    acStatus = "go";
    ascsBusAcVolts = 125.0;
    // Gives 125.0 from the ascs bus; the fans bus has its own 118.0.
    acVolts = ascsBusAcVolts;
    fansBusAcVolts = 118.0;
    normInvStatus = "go";
    stbyInvStatus = "go";
    fansInvStatus = "go";
    ascsInvStatus = "go";
    programmerStatus = "go";
    // The power model computes these; until it runs the meters read nothing.
    dcAmps = 0.0;
    // High and low both start at the present reading of 0.0 with no time attached, so the extremes
    // of the last mission are gone.
    dcAmpsHi = dcAmps;
    dcAmpsLo = dcAmps;
    dcAmpsHiTime = kNotYet;
    dcAmpsLoTime = kNotYet;
    electricalHeatInput = 0.0;
}

void initEnvironment() {
    o2Flow = "pri";
    o2PriQuan = 1.8;
    o2PriQuanTerm = 0.0;
    o2SecQuan = 1.8;
    o2SecQuanTerm = 0.0;
    o2Rate = 1.0;
    o2RegulationStatus = "go";
    coolantQuan = 17.7;
    cabinTempDayNightOffset = -0.002;
    // Both marks start at the same 78.0, so the recorded range begins with no width, and kNotYet
    // says that neither mark has been timed.
    cabinTempHi = 78.0;
    cabinTempLo = 78.0;
    cabinTempHiTime = kNotYet;
    cabinTempLoTime = kNotYet;
    atmosphericPress = 16.0;
    cabinPressureStatus = "go";
    // The cabin humidity starts at 50 percent.
    humidityHi = 50.0;
    humidityLo = 50.0;
    humidityHiTime = kNotYet;
    humidityLoTime = kNotYet;
    externalHeatInput = 0.0;
    externalHeatInputFactor = 0.0;
}

// postStagingAbort is cleared here and not among the flight records, so initFlightRecords called
// alone leaves it as it was.
void initAttitudeControl() {
    ascsStatus = "go";
    manFuelQuan = 10.5;
    manFuelQuanTerm = 0.0;
    autoFuelQuan = 14.4;
    autoFuelQuanTerm = 0.0;
    // The two systems hold separate modes, and both start with none selected.
    attitudeControlSysAMode = AttitudeMode::none;
    attitudeControlSysBMode = AttitudeMode::none;
    postStagingAbort = false;
    sysAStatus = "go";
    sysBStatus = "go";
    retroTwoAttitudeTorque = 0.0;
    retroOneThreeAttitudeTorque = 0.0;
}

// Touches just the flags; no sound is started or stopped here.
void initSoundRestoreFlags() {
    fanLoopSndRestore = false;
    waterSndRestore = false;
    alarmSndRestore = false;
    retro1LoopSndRestore = false;
    retro2LoopSndRestore = false;
    retro3LoopSndRestore = false;
    chopperSndRestore = false;
    commStaticBackgroundSndRestore = false;
    commStaticSndRestore = false;
}

}  // namespace

// Leaves the preferences, the recording channels, the run status and currTime to their own
// functions, so calling this alone is not a full reset.
void initVariables() {
    // Run state and mission set-up.
    currPanel = 0;
    currEventNum = 0;
    currStartTime = 0;
    currRetroTime = 0;
    retroAttBypass = false;
    graphTop = 30;
    graphLeft = 5;
    graphWindows.clear();
    graphType.clear();
    pageSetup.reset();
    setupMission = false;
    // Together with the mode set below, this makes the default mission a sub-orbital launch. For
    // that pair setupSwitches acts even with automatic switches off, and it puts the retro delay
    // switch at 0.
    simStartPoint = "Launch";
    initRoster();
    customWeather = false;
    customWeatherFile.clear();
    // Both conditions, the custom flag and the file name are reset together, so a custom weather
    // choice does not outlast the mission it was made for.
    weatherMethods::ascentCondition = 0;
    weatherMethods::descentCondition = 0;
    SimulatorMode = "Sub-Orbital";
    missionName.clear();
    endMissionReason.clear();
    endMissionIgnore = false;
    // initFlightRecords sets this again further down, which lets that function be used without
    // this one.
    retroCount = 0;
    currentPanelSet = "none";
    flightPlanText.clear();
    znoVersion.clear();

    // Communications.
    telemetryStatus = "go";
    beaconsOn = false;

    // Failures and event table.
    initFailures();
    periscopeRetracted = false;
    retractScopeStatus = "go";
    // The three lists and eventCount describe one table and have to be reset together, or the
    // count would no longer match the lists.
    empty(eventName);
    empty(eventStatus);
    empty(eventTime);
    eventCount = 0;
    alarmCnt = 0;
    initSoundRestoreFlags();

    initElectrical();
    initEnvironment();
    initAttitudeControl();
    initAstronautValues();

    initFlightRecords();
    initFlightPlanWindows();
}

// Marks of events become kNotYet, while the altitudes, ranges and velocities measured at them
// become 0. A 0 among those values therefore does not show whether the event took place; the time
// does.
void initFlightRecords() {
    becoTime = kNotYet;
    jettTowerTime = kNotYet;
    secoTime = kNotYet;
    sepCapsuleTime = kNotYet;
    abortTime = kNotYet;
    retroSeqTime = kNotYet;
    retroSeqByPress = false;
    retrofireByPress = false;
    retroFiredByPress = false;
    retroOnBooster = {};
    // Written out entry by entry, because empty braces would value-initialise the entries and not
    // give them kNotYet. The same holds for beaconTrackingTimes below.
    retroTurnTime = {kNotYet, kNotYet, kNotYet};
    jettTowerRingPulledInFlight = false;
    retro1Time = kNotYet;
    retro2Time = kNotYet;
    retro3Time = kNotYet;
    retroJettTime = kNotYet;
    ascs05gTime = kNotYet;
    drogueTime = kNotYet;
    snorkelTime = kNotYet;
    mainTime = kNotYet;
    reserveTime = kNotYet;
    landingBagTime = kNotYet;
    rescueAidsTime = kNotYet;
    splashdownTime = kNotYet;
    beaconTime = kNotYet;
    peakTime = kNotYet;

    becoAltitude = becoRange = becoVelocity = 0.0;
    jettTowerAltitude = jettTowerRange = jettTowerVelocity = 0.0;
    secoAltitude = secoRange = secoVelocity = 0.0;
    sepCapsuleAltitude = sepCapsuleRange = sepCapsuleVelocity = 0.0;
    abortAltitude = 0;
    abortRange = abortVelocity = 0.0;
    // The abort attitude of one mission must not show in the report of the next.
    abortPitch = abortRoll = abortPitchRate = abortRollRate = 0.0;
    drogueAltitude = snorkelAltitude = mainAltitude = reserveAltitude = landingBagAltitude = 0.0;
    peakAltitude = peakRange = peakVelocity = 0.0;
    splashdownVelocity = 0.0;

    accelerationMax = accelerationMin = 0.0;
    accelerationDescentMax = accelerationDescentMin = 0.0;
    deltaV = 0.0;

    retroCount = 0;
    retro1Att = {};
    retro2Att = {};
    retro3Att = {};
    beaconDeployAttitude = {};
    beaconTrackingTimes = {kNotYet, kNotYet, kNotYet, kNotYet};
    empty(objTrackingTimes);

    drogueDeployOkay = false;
    mainDeployOkay = false;
    launchDate.clear();
    launchTime.clear();
}

// The first index of saveFlightPlanWin is the quantity and the second is the slot that
// documentSlot returns. For slot 2 the top and left are 100 + 40 * 2 = 180, so the three windows
// open in a staggered row and do not cover one another completely.
void initFlightPlanWindows() {
    for (auto& window : FlightPlanWindows) window.reset();
    saveFlightPlanWin = {};
    for (int i = 0; i < 3; ++i) {
        saveFlightPlanWin[0][i] = 100 + 40 * i;  // top
        saveFlightPlanWin[1][i] = 100 + 40 * i;  // left
        saveFlightPlanWin[2][i] = 300;  // width
        saveFlightPlanWin[3][i] = 300;  // height
    }
}

// Flags and tracks are listed separately. A new channel must be added to both lists, or its flag
// or its old samples would survive a reset.
void initDataRecording() {
    enableDataRecording = false;

    longitudeDataRec = latitudeDataRec = altitudeDataRec = rangeDataRec = false;
    velocityDataRec = accelerationDataRec = false;
    rollDataRec = rollRateDataRec = yawDataRec = yawRateDataRec = false;
    pitchDataRec = pitchRateDataRec = false;
    manFuelQuanDataRec = autoFuelQuanDataRec = false;
    cabinPressDataRec = cabinTempDataRec = false;
    o2PriQuanDataRec = o2SecQuanDataRec = coolantQuanDataRec = humidityDataRec = false;
    dcampsDataRec = dcvoltsDataRec = stbybusVoltsDataRec = isolBusVoltsDataRec = false;
    ascsAcBusDataRec = fansAcBusDataRec = false;
    // One flag can stand for more than one track: blood pressure has a systolic and a diastolic
    // track, and the attitude control mode below has one track for each system and one for the
    // times.
    astroPulseDataRec = astroBreathRateDataRec = astroBloodPressureDataRec = false;
    attitudeControlModeDataRec = eventDataRec = false;

    // The list holds addresses so that the loop empties the tracks themselves and not copies. The
    // entries must all have the same type, or the compiler cannot deduce the list.
    for (auto* track : {&longitudeDataTrack, &latitudeDataTrack, &altitudeDataTrack,
                        &rangeDataTrack, &velocityDataTrack, &accelerationDataTrack,
                        &rollDataTrack, &rollRateDataTrack, &yawDataTrack, &yawRateDataTrack,
                        &pitchDataTrack, &pitchRateDataTrack, &manFuelQuanDataTrack,
                        &autoFuelQuanDataTrack, &cabinPressDataTrack, &cabinTempDataTrack,
                        &o2PriQuanDataTrack, &o2SecQuanDataTrack, &coolantQuanDataTrack,
                        &humidityDataTrack, &dcAmpsDataTrack, &dcVoltsDataTrack,
                        &stbyBusVoltsDataTrack, &isolBusVoltsDataTrack, &ascsBusAcVoltsDataTrack,
                        &fansBusAcVoltsDataTrack, &astroPulseDataTrack, &astroBreathRateDataTrack,
                        &astroBloodPressureSysDataTrack, &astroBloodPressureDiaDataTrack}) {
        empty(*track);
    }
    empty(attitudeControlSysAModeDataTrack);
    empty(attitudeControlSysBModeDataTrack);
    empty(attitudeControlModeTimeDataTrack);
    empty(eventDataTrack);
    empty(eventTimeDataTrack);
}

void initState() {
    status = "off";
    currTime = 0;
    launchTimeOffset = 0;
    // initFlightRecords resets the same four extremes and deltaV, so either function can be run
    // without the other and still clear them.
    accelerationDescentMax = 0.0;
    accelerationDescentMin = 0.0;
    accelerationMax = 0.0;
    accelerationMin = 0.0;
    deltaV = 0.0;
}

// Meant to run before a preferences file is read; called afterwards, it would overwrite what the
// user had chosen.
void initPreferenceDefaults() {
    difficulty = "Average";
    reversePitch = false;
    reverseYaw = false;
    reverseRoll = false;
    // While this is true, setupSwitches acts for orbital missions as well as sub-orbital ones.
    enableAutoSwitch = true;
    enableSndFx = true;
    enableRadio = true;
    enableWarnings = true;
    enableMetric = false;
    enableGrid = false;
    // Held as text and not as a number.
    videoCardResolution = "2";
    enableNetworking = false;
    hostAddress = "127.0.0.1";
    hostPort = 6000;
    enableTimeStamp = true;
    enableAutoId = true;
    sndVol = 192;
    enableOpenBrowser = false;
    CurrentPreferenceTab = 0;
}

// A slot that is already empty stays empty, so this can be called when no task is running.
void clearTaskSlots() {
    bfu.reset();
    rfu.reset();
    bu.reset();
    gcu.reset();
    fdu.reset();
    eu.reset();
    rac.reset();
    crt.reset();
    osu.reset();
    clu.reset();
}

// Tasks are dropped first, so that none of them is still in its slot while the values are
// replaced. The preferences end at their defaults, because this sequence does not read a
// preferences file.
void resetSharedState() {
    clearTaskSlots();
    initVariables();
    initDataRecording();
    initState();
    initPreferenceDefaults();
}

}  // namespace globals
