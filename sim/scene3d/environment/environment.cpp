/*
 * Assembles the 3D world from data-folder models and scenes, appends the pieces to the views that
 * show them, and connects them to the rest of the simulation through function hooks.
 * init3dEnvironment runs load3dEnvironment and then applies the attitude and visibility of the
 * start point, while reloadEarth swaps only the Earth and its cloud shell. The pieces are held in
 * namespace globals by shared pointers. Order counts: the inversion table comes before the cloud
 * shell, padOffset before groundY, and the assembly before the start-point set-up.
 */
#include "sim/scene3d/environment/environment.hpp"

#include "platform/base/text.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/loaders.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/links.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/prefs/preferences.hpp"
#include "sim/scene3d/environment/clouds.hpp"
#include "sim/scene3d/environment/epi_globe.hpp"
#include "sim/scene3d/environment/particles.hpp"
#include "sim/scene3d/environment/recovery.hpp"
#include "sim/scene3d/environment/scene_file.hpp"
#include "sim/scene3d/environment/scenery_switch.hpp"
#include "sim/scene3d/environment/sky.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/scene3d/model/data_folder_loader.hpp"
#include "sim/scene3d/model/part_assembly.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"
#include "xml/xml.hpp"

namespace zno3DGlobals {

namespace {

using zenora::equalsIgnoreCase;

// The sun stands far off along the diagonal above the launch site.
constexpr scene::Vector3 kSunPosition{0, 202000, 202000};

// The Earth loaders are given the views' own object lists, because their callers here append
// neither the Earth nor its clouds themselves.
OutsideViewGroups outsideViews() {
    return {&view(ViewId::capsuleWindow).objects(), &view(ViewId::external).objects(),
            &view(ViewId::periscope).objects()};
}

// The views receive the same shared element, not clones, which is why callers may go on setting
// visible, scale or position after the append.
void appendTo(std::initializer_list<ViewId> views, const std::shared_ptr<scene::Element>& element) {
    for (ViewId id : views) view(id).objects().append(element);
}

// A required scenery object that did not load: the loader's missing-item message, and the
// program is asked to quit.
void missingItem(const char* what) {
    // The exception is wrapped but not thrown here, so the assembly carries on with the next item
    // and callers must still cope with a null pointer.
    reportLoaderFailure("load3dEnvironment",
                        std::make_exception_ptr(zenora::NilObjectException(std::string("no ") + what)));
}

void buildSun() {
    sun = load3dObject("sun.3DMF");
    if (!sun) return;
    appendTo({ViewId::capsuleWindow, ViewId::external, ViewId::periscope}, sun);
    sun->visible = true;
    sun->nullShader = true;
    sun->setScale(1.0);
    sun->position = kSunPosition;
    // One sun light per view, at index 0, however often the scene is assembled.
    for (ViewId id : {ViewId::capsuleWindow, ViewId::external, ViewId::periscope}) {
        scene::View& v = view(id);
        if (v.lightCount() == 0) v.addLight(scene::Light{});
        scene::Light& light = v.light(0);
        light.attenuation = 0;
        light.position = sun->position;
    }
    SetSunLevel(-1, kFullSun);
}

// A scene file that must be there; a missing one is reported as a missing item.
std::shared_ptr<scene::Group> requiredScene(const char* file) {
    auto group = load3dScene(file);
    if (!group) missingItem(file);
    return group;
}

// Ground scenery placed below the vehicle: (Earth radius - vehicle distance) scaled, plus
// the pad's own offset.
double groundY() {
    // With vehicleYLoc equal to kEarthRadiusM the bracket is 0 and the result is padOffset alone,
    // -31 for the orbital pad. A vehicle 1000 m higher puts the ground 1000 * vectorScaleFactor
    // lower. padOffset must already hold the value for this mission.
    return (trajectoryMethods::kEarthRadiusM - trajectoryMethods::vehicleYLoc) * vectorScaleFactor + padOffset;
}

}  // namespace

void loadPlanet() {
    // Keeps a second call from loading another Earth; the global has to be reset first, as
    // reloadEarth does.
    if (planet) return;
    planet = loadPlanet(globals::videoCardResolution, outsideViews());
}

void loadPlanetClouds() {
    // While no shell exists, a later call tries again. planet and InversionMap must be filled
    // beforehand, since both go to the loader.
    if (planetClouds) return;
    planetClouds =
        loadPlanetClouds(globals::videoCardResolution, globalCloudCover, planet, planetClouds, InversionMap, outsideViews());
}

void reloadEarth() {
    // These copies keep the old objects alive after the globals are reset, so that their placement
    // can still be read.
    const std::shared_ptr<zno3dObject> oldPlanet = planet;
    const std::shared_ptr<zno3dObject> oldClouds = planetClouds;
    for (ViewId id : {ViewId::capsuleWindow, ViewId::external, ViewId::periscope}) {
        scene::Group& objects = view(id).objects();
        if (oldPlanet) objects.remove(oldPlanet.get());
        if (oldClouds) objects.remove(oldClouds.get());
    }
    // Both loaders return at once while their global is set, so without these resets nothing would
    // be reloaded.
    planet.reset();
    planetClouds.reset();
    loadPlanet();
    // The new Earth (and shell) stands where the old one stood, turned and shown alike.
    auto takePlace = [](const std::shared_ptr<zno3dObject>& now, const std::shared_ptr<zno3dObject>& before) {
        if (!now || !before) return;
        now->position = before->position;
        now->orientation = before->orientation;
        now->visible = before->visible;
    };
    takePlace(planet, oldPlanet);
    // A shell is rebuilt only where one stood, so a change of detail does not add clouds to a
    // world without them. It follows loadPlanet because the shell's loader is given the new
    // planet.
    if (oldClouds) {
        loadPlanetClouds();
        takePlace(planetClouds, oldClouds);
    }
    for (ViewId id : {ViewId::capsuleWindow, ViewId::external, ViewId::periscope}) view(id).update();
}

bool load3dEnvironment() {
    DebugMethods::AddTrace("load3dEnvironment()", 0);
    stopChopperSound();
    // loadPlanetClouds hands InversionMap to the shell's loader, so the table has to be filled
    // before that call.
    BuildInversionMap();
    buildSun();

    loadPlanet();
    loadPlanetClouds();

    descentLand = requiredScene("descentLandScene.xml");
    if (descentLand) {
        descentLand->visible = false;
        appendTo({ViewId::capsuleWindow, ViewId::external, ViewId::periscope}, descentLand);
    }
    descentSea = requiredScene("descentSeaScene.xml");
    if (descentSea) {
        if (descentSea->count() > 0) descentSea->item(0)->renderBackFaces = true;
        descentSea->visible = false;
        appendTo({ViewId::capsuleWindow, ViewId::external, ViewId::periscope}, descentSea);
    }

    carrier = load3dObject("carrier.3dmf");
    if (carrier) {
        carrier->visible = false;
        // 1.047198 radians is 60 degrees about the vertical; the chopper's 3.0892341 below is
        // about 177 degrees.
        carrier->orientation.setRotateAboutAxis(0, 1, 0, 1.047198);
        appendTo({ViewId::external, ViewId::periscope}, carrier);
    } else {
        missingItem("carrier.3dmf");
    }
    chopper = load3dObject("chopper.3dmf");
    if (chopper) {
        chopper->visible = false;
        chopper->orientation.setRotateAboutAxis(0, 1, 0, 3.0892341);
        appendTo({ViewId::external, ViewId::periscope, ViewId::capsuleWindow}, chopper);
    } else {
        missingItem("chopper.3dmf");
    }
    dyeMarker = load3dObject("dyeMarker.3dmf");
    if (dyeMarker) {
        appendTo({ViewId::external}, dyeMarker);
        dyeMarker->visible = false;
        dyeMarker->setScale(1.0);
    }

    // The part table, unless the mission start has built it since the views were emptied.
    const bool spacecraftLoaded = spacecraft ? !partTableIncomplete() : init3DSpacecraft();

    initEPIIndicator();

    const bool orbital = equalsIgnoreCase(globals::SimulatorMode, "orbital");
    pad = load3dScene(orbital ? "orbitalPadScene.xml" : "suborbitalPadScene.xml");
    // Set even when the pad did not load, because groundY also uses it to place the ascent land
    // below.
    padOffset = orbital ? -31 : -24.1;
    if (pad) {
        pad->position.y = groundY();
        if (orbital) pad->orientation.setRotateAboutAxis(0, 1, 0, 2.094396);
        appendTo({ViewId::external, ViewId::periscope}, pad);
    }
    ascentLand = requiredScene("ascentScene.xml");
    if (ascentLand) {
        appendTo({ViewId::capsuleWindow, ViewId::external, ViewId::periscope}, ascentLand);
        ascentLand->position.y = groundY();
        ascentLand->orientation.setRotateAboutAxis(0, 1, 0, -1.221731);
    }

    init3DSmoke();
    init3DSplash();
    weatherMethods::loadWeather();

    explosion = load3dObject("explosion1.3dmf");
    if (explosion) {
        appendTo({ViewId::external}, explosion);
        explosion->visible = false;
    }

    WindowOrientationOffset = euler2Quat(90, 0, 180);
    PeriscopeOrientationOffset = euler2Quat(0, 180, 0);
    // Only the spacecraft decides the result; a missing scenery item does not turn it false.
    return spacecraftLoaded;
}

bool init3dEnvironment() {
    DebugMethods::AddTrace("init3dEnvironment()", 0);
    const bool loaded = load3dEnvironment();
    const std::string& start = globals::simStartPoint;
    if (!spacecraft) return loaded;
    zno3dObject& craft = *spacecraft;
    if (equalsIgnoreCase(start, "Countdown") || equalsIgnoreCase(start, "Launch")) {
        craft.yaw(equalsIgnoreCase(globals::SimulatorMode, "orbital") ? 3.665193 : 3.141594);
        // The Earth and its cloud shell come back together at the switch to the orbital view.
        if (planet) planet->visible = false;
        if (planetClouds) planetClouds->visible = false;
    } else if (equalsIgnoreCase(start, "On Orbit")) {
        // Turns of about 180, 90, 180 and -30 degrees. Turns about different axes do not commute,
        // so the sequence must be kept.
        craft.yaw(3.141594);
        craft.pitch(1.570797);
        craft.yaw(3.141594);
        craft.pitch(-0.523599);
        for (const auto* group : {&ascentClouds, &ascentLand, &pad}) {
            if (*group) (*group)->visible = false;
        }
    } else {
        // For other start points the descent clouds and the sky colour are left as the assembly
        // set them.
        return loaded;
    }
    if (descentClouds) descentClouds->visible = false;
    CalculateSkyColor(trajectoryMethods::altitude);
    return loaded;
}

void installEnvironmentLinks() {
    SceneStepHooks& hooks = sceneStepHooks;
    hooks.setSunLevel = [](double dt, int level) { SetSunLevel(dt, level); };
    hooks.update3dRecovery = [](double x, double y, double z, double dt) { update3dRecovery(x, y, z, dt); };
    hooks.update3dParticle = [](scene::Group& group, zno3dParticleArray* particles, double dt) {
        if (particles != nullptr) zno3dParticleGlobals::update3dParticle(group, *particles, dt);
    };
    hooks.pointToObject = [](scene::Element& billboard, const scene::Vector3& point) { PointToObject(billboard, point); };
    hooks.updateEPIIndicator = [] { updateEPIIndicator(); };

    trajectoryMethods::links.init3dRecovery = [](const std::string& zone, double distance) {
        init3dRecovery(zone, distance);
    };
    // The particle globals are looked up when the link is called, not when it is installed, so it
    // starts the smoke of the world then loaded and does nothing if there is none. The splash link
    // works the same way.
    eventMethods::links.startLaunchSmoke = [] {
        if (smokeParticleGroup && smokeParticleArray) {
            zno3dParticleGlobals::start3dParticle(*smokeParticleGroup, *smokeParticleArray);
        }
    };
    eventMethods::links.startSplash = [] {
        if (splashParticleGroup && splashParticleArray) {
            zno3dParticleGlobals::start3dParticle(*splashParticleGroup, *splashParticleArray);
        }
    };

    // Assigning the hooks and links again merely replaces them, but addPreferenceOwner adds an
    // owner, so this flag limits it to one per program run.
    static bool ownerInstalled = false;
    if (!ownerInstalled) {
        prefs::PreferenceOwner owner;
        owner.capture = [](prefs::PreferenceValues& v) { v.globalCloudCover = globalCloudCover; };
        owner.apply = [](const prefs::PreferenceValues& v) {
            // A word outside the set keeps the cover in force.
            const auto cover = globals::wordNamed<globals::CloudCover>(v.globalCloudCover);
            if (cover) globalCloudCover = *cover;
        };
        prefs::addPreferenceOwner(std::move(owner));
        ownerInstalled = true;
    }
}

}  // namespace zno3DGlobals
