#include "sim/app/mission_start.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/base/failure_messages.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/app/app_windows.hpp"
#include "sim/app/failure_text.hpp"
#include "sim/app/startup.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/events/data_files.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/scene_step_input.hpp"
#include "sim/loop/tasks/barostat.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/loop/tasks/parachute.hpp"
#include "sim/mission/files/set_up.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/scene3d/model/data_folder_loader.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/environment/environment.hpp"
#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/astronaut.hpp"
#include "sim/state/helpers/flight_events.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/sounds.hpp"
#include "sim/state/helpers/switch_setup.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "sim/systems/power/power.hpp"

namespace startupCode {

namespace {

namespace g = globals;
namespace tm = trajectoryMethods;
namespace am = attitudeMethods;
namespace z3 = zno3DGlobals;
using zenora::equalsIgnoreCase;

void progress(std::string_view text) {
    if (AppWindows* ui = appWindows()) ui->showProgress(text);
}

void hideProgress() {
    if (AppWindows* ui = appWindows()) ui->hideProgress();
}

void message(platform::MessageKind kind, std::string_view text) {
    if (platform::installedServices().dialogs != nullptr) platform::dialogs().showMessage(kind, text, "");
}

// Refuses the start for a roster that cannot give the mission's astronaut: nothing else
// changes, and the mission must be set up again.
StartResult refuseForRoster(std::string_view text) {
    hideProgress();
    g::setupMission = false;
    clearSetUpWorld();
    refreshMenus();
    message(platform::MessageKind::Caution, text);
    return StartResult::refused;
}

void emptyEventTable() {
    g::eventTime = g::emptyList<g::int32>();
    g::eventName = g::emptyList<std::string>();
    g::eventStatus = g::emptyList<std::string>();
    g::eventCount = 0;
}

// Back to the idle state of a mission that is set up and not started: the loop off, no task,
// no event, the vehicle on the pad, switches and lights at their start positions, an empty
// 3D world, the power recomputed, no looping sound, status "off".
void rollBack() {
    DebugMethods::AddTrace("start() rolled back", 0);
    setLoopTimerRunning(false);
    g::clearTaskSlots();
    g::pu.reset();
    g::ppu.reset();
    g::ltu.reset();
    emptyEventTable();
    commMethods::commClear();
    initState();
    initSwitches();
    initIndicators();
    z3::init3d();
    g::powerUpdate();
    g::dcAmpsHi = g::dcAmps;
    g::dcAmpsLo = g::dcAmps;
    g::initSounds();
    g::status = "off";
    hideProgress();
    refreshMenus();
}

zno3dObject* part(int slot) {
    if (!z3::spacecraft) return nullptr;
    return z3::partAt(slot);
}

void setPartVisible(int slot, bool visible) {
    if (zno3dObject* p = part(slot)) p->visible = visible;
}

// The periscope extended or retracted with the mission: part 34's offset, part 35's door
// and the periscope view's scene.
void placePeriscope(bool retracted) {
    g::periscopeRetracted = retracted;
    if (zno3dObject* scope = part(z3::part::periscope); scope != nullptr && scope->offset) {
        scope->offset->z = retracted ? 0.3 : 0.0;
    }
    if (zno3dObject* door = part(z3::part::periscopeDoor)) {
        door->visible = !retracted;
        door->shapeIndex = retracted ? 2 : 0;
    }
    z3::view(z3::ViewId::periscope).objects().visible = !retracted;
}

void externalViewFar(bool fog, double yon) {
    scene::View& external = z3::view(z3::ViewId::external);
    external.fogVisible = fog;
    external.yon = yon;
}

double fullVehicleMass(bool withSustainer) {
    return tm::vehicleMassOf(tm::boosterEmptyMass + (withSustainer ? tm::sustainerEmptyMass : 0.0) + tm::capsuleMass +
                             tm::towerMass + tm::vehicleFuelMass);
}

void setClock(g::int32 second) {
    g::currTime = second;
    g::mlt->restart(static_cast<double>(second));
}

// Where a mission begins: on the pad at the countdown's start or ten seconds before lift-off,
// or in orbit. A sub-orbital mission always begins on the pad ten seconds before lift-off.
enum class StartPlace { countdown, padLaunch, onOrbit, none };

StartPlace startPlace() {
    if (equalsIgnoreCase(g::SimulatorMode, "Sub-Orbital")) return StartPlace::padLaunch;
    if (!equalsIgnoreCase(g::SimulatorMode, "Orbital")) return StartPlace::none;
    if (equalsIgnoreCase(g::simStartPoint, "Countdown")) return StartPlace::countdown;
    if (equalsIgnoreCase(g::simStartPoint, "Launch")) return StartPlace::padLaunch;
    if (equalsIgnoreCase(g::simStartPoint, "On Orbit")) return StartPlace::onOrbit;
    return StartPlace::none;
}

// The orbit an "On Orbit" start begins in: metres above the Earth radius, m/s, and degrees
// round the orbit from the insertion point.
constexpr double kOnOrbitAltitudeM = 161147.0;
constexpr double kOnOrbitVelocity = 7840.88;
constexpr double kOnOrbitAngleDeg = 9.75;

// The 3D world on the pad, after its assembly: the full-size scene, the destabilizer flap
// stowed, the periscope out only for the countdown, fog and the near far plane outside.
void arrangePadWorld(bool countdown) {
    z3::vectorScaleFactor = 1.0;
    setPartVisible(z3::part::destabilizerFlap, false);
    placePeriscope(!countdown);
    externalViewFar(true, 150000);
}

// The 3D world in orbit, after its assembly: the scene at a tenth, the flap out, the periscope
// extended, no fog and the far plane out to the Earth, the black sky of the orbit's height.
void arrangeOrbitWorld() {
    z3::vectorScaleFactor = 0.1;
    setPartVisible(z3::part::destabilizerFlap, true);
    placePeriscope(false);
    externalViewFar(false, 310000);
    z3::CalculateSkyColor(kOnOrbitAltitudeM);
}

// The ascent state on the pad, ten seconds before lift-off (or at the countdown's start).
void padStart(g::int32 second, double roll, bool countdown, bool orbital) {
    setClock(second);
    commMethods::stationAcquired = orbital ? "CNV" : (commMethods::stationID.size() > 1 ? commMethods::stationID[1] : "");
    if (orbital) commMethods::commInRange = 2;
    am::roll = roll;
    am::pitch = 90.0;
    arrangePadWorld(countdown);
    tm::vehicleYLoc = tm::kEarthRadiusM;
    syncGyros();
    tm::vehicleMass = fullVehicleMass(orbital);
}

// Returns false when the orbit cannot be set up: the start is then abandoned.
bool onOrbitStart() {
    DebugMethods::AddTrace("On Orbit", 1);
    setClock(360);
    g::currStartTime = g::currTime;
    tm::trajectoryState = globals::FlightPhase::orbit;
    ecsMethods::cabinPress = 5.5;
    ecsMethods::suitPress = 5.5;
    g::atmosphericPress = 0;
    tm::altitude = kOnOrbitAltitudeM;
    tm::altitudePrev = kOnOrbitAltitudeM;
    tm::velocity = kOnOrbitVelocity;
    tm::acceleration = 0;
    if (!tm::calcOrbit(tm::altitude, tm::velocity)) return false;
    tm::orbitGo = true;
    commMethods::stationAcquired = "CNV";
    commMethods::commInRange = 2;
    tm::currOrbitalAngle = kOnOrbitAngleDeg;
    g::bu = std::make_unique<barostatsUpdateClass>();
    g::pu = std::make_unique<parachuteUpdateClass>();
    tm::sustainerThrust = 0;
    tm::boosterThrust = 0;
    tm::acceleration = 0;
    tm::velocityX = tm::velocityXPrev = 7834.0;
    tm::velocityY = tm::velocityYPrev = -269.0;
    am::yaw = 0.0;
    am::pitch = -34.0;
    syncGyros();
    tm::vehicleFuelRate = 0;
    arrangeOrbitWorld();
    // Marks of the ascent events this start skips.
    g::becoTime = 130;
    g::becoAltitude = 65640.0;
    g::becoRange = 61490.0;
    g::becoVelocity = 2413.77;
    g::jettTowerTime = 150;
    g::jettTowerAltitude = 90290.0;
    g::jettTowerRange = 105250.0;
    g::jettTowerVelocity = 2609.42;
    g::secoTime = 302;
    g::secoAltitude = tm::altitude;
    g::secoRange = 756930.0;
    g::secoVelocity = tm::velocity;
    g::sepCapsuleTime = 304;
    g::sepCapsuleAltitude = tm::altitude;
    g::sepCapsuleRange = 756999.0;
    g::sepCapsuleVelocity = tm::velocity;
    g::accelerationMin = -6.0;
    g::accelerationMax = 6.5;
    tm::vehicleMass = tm::capsuleMass;
    g::powerUpdate();
    am::attitudeControlModeUpdate();
    commMethods::statusReport();
    return true;
}

// The spent sustainer drifts away beside the spacecraft.
void jettisonSustainer() {
    zno3dObject* sustainer = part(z3::part::atlasSustainer);
    if (sustainer == nullptr || !sustainer->offset) return;
    sustainer->offset->y += 100;
    sustainer->position = z3::spacecraft->orientation.transform(*sustainer->offset);
    z3::jett3dObject(z3::part::atlasSustainer, 1200, 0, 0.5, 0, 0, 0.05, 0);
    sustainer->visible = true;
}

}  // namespace

void placeEveryPart(double dtS) {
    if (!z3::spacecraft) return;
    z3::update3dObject(z3::kLastPartSlot, dtS, sceneStepInput());
}

namespace {

// The vehicle where its start place puts it, as the scene reads it, before the flight has
// been set up: on the pad, or where the first step of the orbit puts it. Both body-fixed
// cameras are placed, so a panel opened later shows its view.
z3::SceneStepInput startSceneInput(StartPlace place) {
    z3::SceneStepInput in;
    in.capsuleWindowVisible = true;
    in.periscopeVisible = true;
    if (place == StartPlace::onOrbit) {
        const double radiusM = tm::kEarthRadiusM + kOnOrbitAltitudeM;
        const double angleRad = kOnOrbitAngleDeg * std::numbers::pi / 180.0;
        in.vehicleYLoc = radiusM * std::cos(angleRad);
        in.vehicleZLoc = radiusM * std::sin(angleRad);
        in.altitude = kOnOrbitAltitudeM;
        in.trajectoryState = globals::FlightPhase::orbit;
    } else {
        in.vehicleYLoc = tm::kEarthRadiusM;
        in.trajectoryState = globals::FlightPhase::pad;
    }
    return in;
}

// What differs in the world of a start place beyond its assembly and its arrangement: an
// orbital flight begun in orbit has left its spent sustainer drifting beside the spacecraft,
// and a sub-orbital mission's launch area stands 3800 m across and 400 m down range.
void finishStartWorld(StartPlace place) {
    const bool orbital = equalsIgnoreCase(g::SimulatorMode, "Orbital");
    if (place == StartPlace::onOrbit && orbital) jettisonSustainer();
    if (equalsIgnoreCase(g::SimulatorMode, "Sub-Orbital") && z3::ascentLand) {
        z3::ascentLand->position.x = 3800;
        z3::ascentLand->position.z = 400;
    }
}

// The world of the mission afresh: the part table (or what the start's hook builds in its
// place), then the world around the spacecraft for the start point: Earth, sun and sky,
// scenery, recovery forces, smoke and splash, the clouds of the mission's weather and the Earth
// path indicator. False when the spacecraft did not load.
bool buildWorld() {
    const bool built = startHooks.build3dWorld ? startHooks.build3dWorld() : build3dWorld();
    if (!built) return false;
    return z3::init3dEnvironment();
}

enum class Steps { done, abandoned, spacecraftFailed };

// Everything between the astronaut and the loop's start; throws what its steps throw.
Steps startSteps() {
    const bool orbital = equalsIgnoreCase(g::SimulatorMode, "Orbital");
    const bool subOrbital = equalsIgnoreCase(g::SimulatorMode, "Sub-Orbital");
    const StartPlace place = startPlace();

    eventMethods::resetFlightState();
    if (!buildWorld()) return Steps::spacecraftFailed;
    progress("Starting 3D Engine");
    // Phrases queued before the run are dropped; those of the start point reach the radio.
    commMethods::commClear();

    if (orbital) {
        initCountdownEvents(eventMethods::kOrbitalCountEventsFile);
        g::initFlightEvents(tm::boosterCutoffTime, tm::sustainerCutoffTime);
        g::initFailureEvents();
        experimentMethods::initExperiments(eventMethods::kOrbitalExperimentsFile);
        zenora::epiClockPanel.retroTimeInd = g::sec2Time(g::currRetroTime);
        if (place == StartPlace::countdown) {
            DebugMethods::AddTrace("Countdown", 1);
            padStart(countStartTime, 30.0, true, true);
            commMethods::recvIntercomMsg("pickupCount");
            commMethods::time2Speech(false, g::sec2Time(std::abs(g::currTime)));
            commMethods::recvIntercomMsg("andCounting");
            g::clu = std::make_unique<ChecklistUpdateClass>();
        } else if (place == StartPlace::padLaunch) {
            DebugMethods::AddTrace("Launch", 1);
            padStart(-10, 30.0, false, true);
        } else if (place == StartPlace::onOrbit) {
            if (!onOrbitStart()) return Steps::abandoned;
        }
    } else if (subOrbital) {
        z3::vectorScaleFactor = 1.0;
        initCountdownEvents(eventMethods::kSubOrbitalCountEventsFile);
        g::initFlightEvents(tm::boosterCutoffTime, tm::sustainerCutoffTime);
        g::initFailureEvents();
        experimentMethods::initExperiments(eventMethods::kSubOrbitalExperimentsFile);
        g::currRetroTime = 285;
        zenora::epiClockPanel.retroTimeInd = g::sec2Time(g::currRetroTime);
        // A sub-orbital mission always starts on the pad at T-10 s, whatever the start point.
        DebugMethods::AddTrace("Launch", 1);
        padStart(-10, 0.0, false, false);
    }
    progress("Mission Specific Data Loaded");

    g::updateDifficulty();
    g::setupSwitches();
    g::powerUpdate();
    g::dcAmpsHi = g::dcAmps;
    g::dcAmpsLo = g::dcAmps;
    initClock();

    finishStartWorld(place);
    placeEveryPart(0.25);
    if (startHooks.resetExternalViewCamera) startHooks.resetExternalViewCamera();
    if (auto* panels = g::helperHosts().panels) panels->updatePanel(g::PanelWindow::periscope);
    return Steps::done;
}

}  // namespace

bool build3dWorld() {
    DebugMethods::AddTrace("build3dWorld()", 0);
    z3::init3d();
    return z3::init3DSpacecraft();
}

bool buildSetUpWorld() {
    DebugMethods::AddTrace("buildSetUpWorld()", 0);
    try {
        if (!buildWorld()) {
            // The loader has named the model; Run tells that the spacecraft failed.
            clearSetUpWorld();
            return false;
        }
        const StartPlace place = startPlace();
        if (place == StartPlace::onOrbit) {
            arrangeOrbitWorld();
        } else if (place != StartPlace::none) {
            arrangePadWorld(place == StartPlace::countdown);
        }
        finishStartWorld(place);
        // Nothing moves: the attached parts and the cameras take their places on the vehicle.
        if (z3::spacecraft) z3::update3dObject(z3::kLastPartSlot, 0.0, startSceneInput(place));
        if (startHooks.resetExternalViewCamera) startHooks.resetExternalViewCamera();
    } catch (...) {
        clearSetUpWorld();
        reportFailure("buildSetUpWorld", std::current_exception());
        return false;
    }
    if (auto* panels = g::helperHosts().panels) {
        panels->updatePanel(g::PanelWindow::capsuleWindow);
        panels->updatePanel(g::PanelWindow::periscope);
    }
    return true;
}

void clearSetUpWorld() {
    DebugMethods::AddTrace("clearSetUpWorld()", 0);
    z3::init3d();
    z3::view(z3::ViewId::external).update();
    if (auto* panels = g::helperHosts().panels) {
        panels->updatePanel(g::PanelWindow::capsuleWindow);
        panels->updatePanel(g::PanelWindow::periscope);
    }
}

void syncGyros() {
    am::gyroPitch = am::pitch;
    am::gyroYaw = am::yaw;
    am::gyroRoll = am::roll;
}

std::int32_t systemLocalTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void initClock() {
    constexpr std::int32_t kDayS = 86400;
    const std::int32_t s = startHooks.localTimeOfDay ? startHooks.localTimeOfDay() : systemLocalTimeOfDay();
    // Within a day: the clock's hands turn once a day, so a day more or less shows the same time,
    // and a start late in the evening (the count still before lift-off) keeps its offset a time
    // of day.
    const std::int64_t offset = (static_cast<std::int64_t>(s) - g::currTime) % kDayS;
    g::launchTimeOffset = static_cast<std::int32_t>(offset < 0 ? offset + kDayS : offset);
}

StartResult start() {
    DebugMethods::AddTrace("start()", 0);
    progress("Starting Mission");
    if (!g::mlt) {
        hideProgress();
        message(platform::MessageKind::Stop, kNoLoopMessage);
        return StartResult::failed;
    }
    // Another copy may have retired the mission's astronaut since this copy last read the
    // roster: it is read again, and a mission whose astronaut is gone is told which one it has
    // now (loadAstroRoster) and not started, so that the user flies the new one knowingly.
    const std::optional<roster::Astronaut> chosen = roster::astronaut(g::selectedNumAstro);
    g::loadAstroRoster();
    if (chosen && g::numAstro > 0 && roster::placeOf(*chosen) == 0) {
        hideProgress();
        refreshMenus();
        return StartResult::refused;
    }
    if (g::numAstro == 0) return refuseForRoster(kEmptyRosterMessage);
    roster::setRetiredWhileFlying(std::nullopt);
    if (!g::initAstronaut(ecsMethods::cabinTemp)) return refuseForRoster(kAstronautMissingMessage);

    // The set-up as the user left it, before the start moves the vehicle to its start place: a
    // profile saved from here on is this set-up.
    missionSaveMethods::keepSetUp();
    Steps outcome = Steps::done;
    try {
        outcome = startSteps();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const std::string text = failureText("start", failure);
        rollBack();
        message(platform::MessageKind::Stop, text);
        // A required data file of the mission (countdown, experiments) ends the program.
        if (failureEndsProgram(failure)) zenora::requestQuit();
        return StartResult::failed;
    }
    if (outcome == Steps::spacecraftFailed) {
        rollBack();
        message(platform::MessageKind::Stop, z3::kSpacecraftFailedMessage);
        return StartResult::refused;
    }
    if (outcome == Steps::abandoned) {
        rollBack();
        message(platform::MessageKind::Stop, kOrbitSetupErrorMessage);
        return StartResult::refused;
    }

    hideProgress();
    g::status = "on";
    setLoopTimerRunning(true);
    refreshMenus();
    return StartResult::started;
}

namespace {
// The default mission last set up: mode and start point.
std::optional<std::pair<std::string, std::string>> lastDefaultMission;
}  // namespace

bool setupCommandLineMission(std::string_view mode, std::string_view startPoint) {
    try {
        setupDefaultMission(mode, startPoint);
        return true;
    } catch (...) {
        reportFailure("setupDefaultMission", std::current_exception());
        return false;
    }
}

bool setupLastDefaultMission() {
    if (!lastDefaultMission) return false;
    const auto [mode, startPoint] = *lastDefaultMission;
    setupDefaultMission(mode, startPoint);
    return true;
}

void setupDefaultMission(std::string_view mode, std::string_view startPoint) {
    DebugMethods::AddTrace("setupDefaultMission()", 0);
    lastDefaultMission.emplace(std::string(mode), std::string(startPoint));
    missionSetup::missionDefaults();
    g::SimulatorMode = std::string(mode);
    g::simStartPoint = std::string(startPoint);
    reportMethods::booster = zenora::equalsIgnoreCase(mode, "orbital") ? "Atlas" : "Redstone";
    // As the setup window does on a change of mode: that mode's vehicle and spacecraft, then
    // the vehicle summed again with the spacecraft.
    missionSetup::boosterInitDefaults();
    missionSetup::capsuleInitDefaults();
    missionSetup::boosterInitDefaults();
    g::selectedNumAstro = 1;
    reportMethods::initReportProperties();
    commMethods::loadNetworkFile();
    tm::loadRecoveryZones();
    g::updateDifficulty();
    weatherMethods::createWeatherXML2(weatherMethods::ascentCondition, weatherMethods::descentCondition);
    g::setupMission = true;
    refreshMenus();
    buildSetUpWorld();
}

}  // namespace startupCode
