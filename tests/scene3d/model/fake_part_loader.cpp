/*
 * Supplies part models by name without touching the disk and puts the scene into a known state for
 * tests. A part made by the fake loader carries its model names as shape sources, and frameNames
 * reads them back to show which frames were loaded and in what order. buildScene chains a reset, a
 * build through that loader and the hidden scenery into one call.
 */
#include "tests/scene3d/model/fake_part_loader.hpp"

#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/globals.hpp"

namespace scene3d_testing {

namespace {

std::shared_ptr<scene::Shape> shapeNamed(std::string_view name) {
    auto shape = std::make_shared<scene::Shape>();
    shape->source = std::string(name);
    return shape;
}

}  // namespace

zno3DGlobals::PartLoader FakePartLoader::loader() {
    zno3DGlobals::PartLoader l;
    // Both functions keep a pointer to this object, so it must outlive the returned loader. They
    // look into `missing` when called, so a later change to it still takes effect.
    l.load = [this](std::string_view name) -> std::shared_ptr<zno3dObject> {
        calls.push_back("load:" + std::string(name));
        if (missing.count(name) != 0) return nullptr;
        auto part = std::make_shared<zno3dObject>();
        part->addShape(shapeNamed(name));
        return part;
    };
    l.addFrame = [this](std::string_view name, zno3dObject& part) {
        calls.push_back("frame:" + std::string(name));
        if (missing.count(name) == 0) part.addShape(shapeNamed(name));
    };
    return l;
}

std::vector<std::string> frameNames(const zno3dObject& part) {
    std::vector<std::string> names;
    for (const auto& s : part.shapes()) names.push_back(s->source);
    return names;
}

void addHiddenEnvironmentStandIns() {
    namespace z = zno3DGlobals;
    auto hiddenGroup = [] {
        auto g = std::make_shared<scene::Group>();
        g->visible = false;
        return g;
    };
    auto hiddenObject = [] {
        auto o = std::make_shared<zno3dObject>();
        o->visible = false;
        return o;
    };
    z::pad = hiddenGroup();
    z::ascentLand = hiddenGroup();
    z::descentLand = hiddenGroup();
    z::descentSea = hiddenGroup();
    z::ascentClouds = hiddenGroup();
    z::AscentCloudsCabin = hiddenGroup();
    z::descentClouds = hiddenGroup();
    z::DescentCloudsCabin = hiddenGroup();
    z::smokeParticleGroup = hiddenGroup();
    z::splashParticleGroup = hiddenGroup();
    z::explosion = hiddenObject();
    z::carrier = hiddenObject();
    z::chopper = hiddenObject();
    z::dyeMarker = hiddenObject();
    z::epiInd = hiddenObject();
}

bool buildScene(FakePartLoader& models, const std::string& mode, const std::string& startPoint) {
    namespace z = zno3DGlobals;
    z::init3d();
    // The build depends on both globals: the mode picks the cabin model and, with the start point,
    // the visible sections. They have to be set before it.
    globals::SimulatorMode = mode;
    globals::simStartPoint = startPoint;
    const bool built = z::init3DSpacecraft(models.loader());
    addHiddenEnvironmentStandIns();
    z::vectorScaleFactor = 1.0;
    z::padOffset = 0.0;
    z::sceneStepHooks = {};
    return built;
}

}  // namespace scene3d_testing
