/*
 * Moves short-lived particles and builds the smoke and splash systems from XML files. Loading
 * turns the file's model into one shape, then puts an object for each particle entry into both the
 * scene group and the array and fills in its start values. The groups start hidden;
 * start3dParticle copies the start values into the moving state and shows the group, and
 * update3dParticle then advances it step by step until nothing is visible. Random spread is drawn
 * at load, so a particle that restarts repeats the same path.
 */
#include "sim/scene3d/environment/particles.hpp"

#include <exception>
#include <filesystem>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/scene3d/environment/xml_reading.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"

void zno3dParticle::start() {
    position = positionStart;
    velocity = velocityStart;
    acceleration = accelerationStart;
    setScale(scaleStart);
    lifetime = lifetimeStart;
    visible = true;
}

// The lifetime is tested before it is reduced, so the step that takes it to zero or below still
// moves the particle. Restarting or hiding happens on the following step, which does no motion.
void zno3dParticle::update(double dt) {
    if (lifetime > 0.0) {
        lifetime -= dt;
        // Position uses the velocity from before this step; swapping these two lines would change
        // the path.
        position = position + velocity * dt;
        velocity = velocity + acceleration * dt;
        // Growth can pass scaleMax for one step before it is cut back: with scaleMax 1, scaleInc 2
        // and dt 0.1, a scale of 0.95 becomes 1.15 and then 1. A start scale above the maximum
        // drops to it on the first step.
        setScale(uniformScale() < scaleMax ? uniformScale() + dt * scaleInc : scaleMax);
    } else if (restart) {
        start();
    } else {
        visible = false;
    }
}

namespace zno3dParticleGlobals {

namespace {

using zenora::xml::XML2Element;

std::optional<std::filesystem::path> dataFile(std::string_view folder, std::string_view name) {
    // A name that is not a bare file name counts as not found, which keeps the lookup inside the
    // given folder.
    if (!zenora::isBareFileName(name)) return std::nullopt;
    return zenora::findDataFile(std::string(folder) + "/" + std::string(name));
}

// value * (1 + spread * u) with a fresh u in [0, 1).
double spread(double value, double factor) { return value * (1.0 + factor * zenora::sceneRandom().uniform()); }

// Each axis gets its own random draw, while the three axes of a vector share one spread factor.
// With positionStartX 10 and positionRandom 0.5, x lands from 10 up to just under 15; a start
// value of 0 stays 0 whatever the factor.
void readParticle(const XML2Element& e, zno3dParticle& p) {
    using zno3DGlobals::detail::number;
    p.lifetimeStart = number(e, "lifetimeStart");
    const double positionRandom = number(e, "positionRandom");
    p.positionStart.x = spread(number(e, "positionStartX"), positionRandom);
    p.positionStart.y = spread(number(e, "positionStartY"), positionRandom);
    p.positionStart.z = spread(number(e, "positionStartZ"), positionRandom);
    const double velocityRandom = number(e, "velocityRandom");
    p.velocityStart.x = spread(number(e, "velocityStartX"), velocityRandom);
    p.velocityStart.y = spread(number(e, "velocityStartY"), velocityRandom);
    p.velocityStart.z = spread(number(e, "velocityStartZ"), velocityRandom);
    const double accelerationRandom = number(e, "accelerationRandom");
    p.accelerationStart.x = spread(number(e, "accelerationStartX"), accelerationRandom);
    // The vertical acceleration is taken as written, without spread, so particles whose files give
    // the same value share it exactly.
    p.accelerationStart.y = number(e, "accelerationStartY");
    p.accelerationStart.z = spread(number(e, "accelerationStartZ"), accelerationRandom);
    p.scaleStart = number(e, "scaleStart");
    p.scaleInc = number(e, "scaleInc");
    p.scaleMax = number(e, "scaleMax");
    p.restart = zno3DGlobals::detail::truth(e, "restart");
}

// The materials file beside an OBJ model ("puff.obj" -> "puff.mtl"), or none.
std::string materialsBeside(std::string_view modelName) {
    std::string stem = scene::modelFileName(modelName);
    const auto dot = stem.rfind('.');
    // Only the last extension is cut; a name without a dot keeps its whole length before ".mtl" is
    // added.
    if (dot != std::string::npos) stem.resize(dot);
    const auto file = dataFile("models", stem + ".mtl");
    return file ? zenora::readWholeFile(*file) : std::string();
}

}  // namespace

std::string loadParticleModel(std::string_view fileName) {
    const auto file = dataFile("models", scene::modelFileName(fileName));
    if (!file) {
        // The user sees this message first; when loadParticleSystem is the caller, the exception
        // then ends in its catch block, which reports the load failure as well.
        zno3DGlobals::detail::stopMessage(std::string(fileName) + " failed to load");
        throw zenora::NilObjectException("The particle model " + std::string(fileName) + " is missing");
    }
    return zenora::readWholeFile(*file);
}

void init3dParticle(const std::shared_ptr<scene::Shape>& shape, std::size_t index, scene::Group& group,
                    zno3dParticleArray& particleArray) {
    // The index should be that of the empty last entry. An earlier index also passes this check,
    // but would replace a particle that the group still holds and leave a second empty entry at
    // the end.
    if (index >= particleArray.particles.size()) {
        throw zenora::OutOfBoundsException("Particle " + std::to_string(index) + " is past the system's end");
    }
    auto particle = std::make_shared<zno3dParticle>();
    particleArray.particles[index] = particle;
    particle->addShape(shape);
    // Restores the empty last entry that size() leaves out: [empty] becomes [p0, empty] after
    // index 0, and [p0, p1, empty] after index 1.
    particleArray.particles.emplace_back();
    group.append(particle);
}

void loadParticleSystem(std::string_view fileName, scene::Group& group, zno3dParticleArray& particleArray) {
    const auto file = dataFile("xml", fileName);
    if (!file) {
        // A missing file is handled here without an exception, leaving the group and array as they
        // were passed in.
        zno3DGlobals::detail::stopMessage(zenora::RoutineFailure(zenora::missingFileLines(fileName), true).text());
        zno3DGlobals::requestQuit();
        return;
    }
    try {
        const auto document = zno3DGlobals::detail::parseNamed(zenora::readWholeFile(*file), fileName);
        const auto root = document->requireElement("particleSystem");
        const std::string modelName = zno3DGlobals::detail::text(*root, "particleModel");
        const std::string model = loadParticleModel(modelName);
        // Built once, before the loop, so that the particles share one shape instead of each
        // parsing the model text again.
        const auto shape = scene::assetLoader().shapeFromText(model, modelName, materialsBeside(modelName));
        const std::int32_t n = root->elementCount("particle");
        // An empty system counts as a failure; the exception goes to the catch block below.
        if (n == 0) throw zenora::NilObjectException(std::string(fileName) + " has no particle");
        for (std::int32_t i = 1; i <= n; ++i) {
            // XML elements are counted from 1 and array entries from 0. The particle must be
            // created before readParticle can fill it in. If a later entry fails, the particles
            // already added stay in the group.
            const auto index = static_cast<std::size_t>(i - 1);
            init3dParticle(shape, index, group, particleArray);
            readParticle(*root->getElement("particle", i), *particleArray.particles[index]);
        }
    } catch (...) {
        zno3DGlobals::reportLoaderFailure("loadParticleSystem", std::current_exception(), fileName);
    }
}

void start3dParticle(scene::Group& group, zno3dParticleArray& particleArray) {
    for (std::size_t i = 0; i < particleArray.size(); ++i) {
        // Entries may be null, so they are tested before use.
        if (const auto& p = particleArray.particles[i]) p->start();
    }
    group.visible = true;
}

void update3dParticle(scene::Group& group, zno3dParticleArray& particleArray, double dt) {
    int shown = 0;
    for (std::size_t i = 0; i < particleArray.size(); ++i) {
        const auto& p = particleArray.particles[i];
        // Hidden particles are skipped, so one that has run out stays still until start3dParticle
        // shows it again.
        if (!p || !p->visible) continue;
        p->update(dt);
        // Counts particles that were visible before their update. One that hides during this step
        // still counts, so the group is hidden one step after its last particle.
        ++shown;
    }
    if (shown == 0) group.visible = false;
}

}  // namespace zno3dParticleGlobals

namespace zno3DGlobals {

namespace {

std::shared_ptr<scene::Group> hiddenGroup() {
    auto group = std::make_shared<scene::Group>();
    group->visible = false;
    return group;
}

}  // namespace

void init3DSmoke() {
    smokeParticleGroup = hiddenGroup();
    smokeParticleArray = std::make_shared<zno3dParticleArray>();
    const bool orbital = zenora::equalsIgnoreCase(globals::SimulatorMode, "orbital");
    zno3dParticleGlobals::loadParticleSystem(orbital ? kOrbitalSmokeFile : kSubOrbitalSmokeFile,
                                             *smokeParticleGroup, *smokeParticleArray);
    namespace tm = trajectoryMethods;
    // The place is worked out once, from the vehicle's location at the time of this call.
    smokeParticleGroup->position = smokePosition(tm::vehicleXLoc, tm::vehicleYLoc, tm::vehicleZLoc, padOffset);
    view(ViewId::external).objects().append(smokeParticleGroup);
}

void init3DSplash() {
    splashParticleGroup = hiddenGroup();
    // The sea scenery must be loaded before this call for the splash to take its position; without
    // it the group keeps its default place.
    if (descentSea) splashParticleGroup->position = descentSea->position;
    splashParticleArray = std::make_shared<zno3dParticleArray>();
    zno3dParticleGlobals::loadParticleSystem(kSplashFile, *splashParticleGroup, *splashParticleArray);
    for (ViewId id : {ViewId::external, ViewId::capsuleWindow, ViewId::periscope}) {
        // The three views share one group, so showing or hiding it once takes effect in all of
        // them.
        view(id).objects().append(splashParticleGroup);
    }
}

}  // namespace zno3DGlobals
