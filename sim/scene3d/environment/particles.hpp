#pragma once

// Particle systems: a fixed set of small objects that share one model, each with its own start
// position, velocity, acceleration, lifetime and growth, drawn at load from a particle-system
// file of the data folder's "xml" folder. The launch smoke and the landing splash are two.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.hpp"

// One particle: a scene object that moves by simple integration while its lifetime lasts.
class zno3dParticle : public scene::Object {
public:
    scene::Vector3 velocity;
    scene::Vector3 acceleration;
    double lifetime = 0.0;  // seconds of motion left
    scene::Vector3 accelerationStart;
    scene::Vector3 velocityStart;
    double lifetimeStart = 0.0;
    scene::Vector3 positionStart;  // relative to the group
    bool restart = false;          // when the lifetime has run out: start again, else hide
    double scaleStart = 1.0;
    double scaleInc = 0.0;  // per second
    double scaleMax = 1.0;

    // Puts the particle at its start values and shows it.
    void start();
    // One step of dt seconds: moves, ages and grows while lifetime remains; otherwise starts
    // again or hides.
    void update(double dt);
    // The uniform scale (the scene keeps it per axis).
    double uniformScale() const { return scale.x; }
};

// The particles of one system, in file order, followed by one empty entry.
class zno3dParticleArray {
public:
    zno3dParticleArray() : particles(1) {}
    std::vector<std::shared_ptr<zno3dParticle>> particles;
    // The particles without the empty last entry.
    std::size_t size() const { return particles.empty() ? 0 : particles.size() - 1; }
};

namespace zno3dParticleGlobals {

// Builds the system of the file `fileName` ("xml" folder) into the new group and array. Every
// failure is reported (the missing-file message, or the loader message of
// "loadParticleSystem") and asks the program to quit.
void loadParticleSystem(std::string_view fileName, scene::Group& group, zno3dParticleArray& particleArray);
// The whole text of a model file of the "models" folder; throws NilObjectException after the
// message "<name> failed to load" when there is none.
std::string loadParticleModel(std::string_view fileName);
// Creates the particle at `index` with the system's shape (built once from the model text
// and shared by its particles, as clones share theirs).
void init3dParticle(const std::shared_ptr<scene::Shape>& shape, std::size_t index, scene::Group& group,
                    zno3dParticleArray& particleArray);
// Starts every particle and shows the group.
void start3dParticle(scene::Group& group, zno3dParticleArray& particleArray);
// Advances every visible particle; hides the group when none is visible. Never shows it.
void update3dParticle(scene::Group& group, zno3dParticleArray& particleArray, double dt);

}  // namespace zno3dParticleGlobals

namespace zno3DGlobals {

// The particle-system files.
inline constexpr std::string_view kOrbitalSmokeFile = "orbitalSmokeParticles.xml";
inline constexpr std::string_view kSubOrbitalSmokeFile = "suborbitalSmokeParticles.xml";
inline constexpr std::string_view kSplashFile = "splashParticles.xml";

// The launch smoke, hidden, at the pad, in the External View only (file by mission mode).
void init3DSmoke();
// The landing splash, hidden, where the sea scenery is, in the External View, the capsule
// window and the periscope.
void init3DSplash();
// The smoke's place is smokePosition (scene_update.hpp).

}  // namespace zno3DGlobals
