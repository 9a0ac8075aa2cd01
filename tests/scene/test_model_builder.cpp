/*
 * Builds small models from text recipes and loads them back through the scene's asset code, so the
 * writer and the reader are checked against each other. Most models go through a temporary folder
 * as files, while one test passes the object and material text straight from memory. That last way
 * goes through the globally installed loader, which the test must install first and clear again.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <stdexcept>

#include "platform/base/failures.hpp"

#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/models/model_builder.hpp"

namespace {

TEST(ModelBuilder, SolidsLoadBackWithTheirSizeAndMaterials) {
    // Each "at" replaces the one before. The frustum stands on its point, from y = 1 to 3, while
    // the box is centred on its own, from y = -2 to 0, which gives the bounds checked below.
    const auto model = modelgen::buildFromRecipe(
        "# a test stack\n"
        "material hull 0.2 0.3 0.4 emissive 0.1 0 0 alpha 0.5\n"
        "use hull\n"
        "at 0 1 0\n"
        "frustum 1 0.5 2 16   # 2 m tall\n"
        "use default\n"
        "at 0 -1 0\n"
        "box 4 2 6\n");
    testing_support::TempFolder folder;
    model.write(folder.path(), "stack");
    const auto shape = scene::assets::loadShape(folder / "stack.obj");
    // One mesh for each material used, hull and default.
    ASSERT_EQ(shape->meshes.size(), 2u);
    const auto b = shape->bounds();
    EXPECT_NEAR(b.min.y, -2.0, 1e-6);
    EXPECT_NEAR(b.max.y, 3.0, 1e-6);
    EXPECT_NEAR(b.max.x - b.min.x, 4.0, 1e-6);
    EXPECT_NEAR(b.max.z - b.min.z, 6.0, 1e-6);
    // The hull mesh is found by name so that the test does not depend on mesh order. The pointer
    // reaches into shape, which must stay alive while it is used.
    const scene::Material* hull = nullptr;
    for (const auto& m : shape->meshes) {
        if (m.material.name == "hull") hull = &m.material;
    }
    ASSERT_NE(hull, nullptr);
    EXPECT_NEAR(hull->diffuse.g, 0.3, 1e-6);
    EXPECT_NEAR(hull->emissive.r, 0.1, 1e-6);
    EXPECT_NEAR(hull->alpha, 0.5, 1e-6);
}

TEST(ModelBuilder, NormalsPointOutOfTheSolids) {
    for (const char* solid : {"box 1 1 1", "sphere 1 12 8", "cylinder 1 2 12", "cone 1 2 12"}) {
        modelgen::ModelBuilder b = modelgen::buildFromRecipe(solid);
        testing_support::TempFolder folder;
        b.write(folder.path(), "solid");
        const auto shape = scene::assets::loadShape(folder / "solid.obj");
        // The test works because these solids are convex: from a point inside, each face lies in
        // the direction its normal points. A hollow or bent solid could fail it with correct
        // faces.
        const auto center = shape->bounds().center();
        for (const auto& mesh : shape->meshes) {
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                scene::Vector3 p[3];
                for (int k = 0; k < 3; ++k) {
                    const auto& v = mesh.positions[mesh.indices[i + static_cast<std::size_t>(k)]];
                    p[k] = {v[0], v[1], v[2]};
                }
                // The normal comes from the order of the corners, not from stored normals, so this
                // checks the winding.
                const auto faceNormal = (p[1] - p[0]).cross(p[2] - p[0]);
                const auto mid = (p[0] + p[1] + p[2]) * (1.0 / 3.0);
                // The comparison is strict, so a triangle without area, whose normal is zero,
                // fails too.
                EXPECT_GT(faceNormal.dot(mid - center), 0.0) << solid << " triangle " << i / 3;
            }
        }
    }
}

TEST(ModelBuilder, BadRecipesNameTheLine) {
    // The recipes cover missing, malformed, negative and fractional numbers, too few divisions,
    // unknown names, a frustum with no radius at either end and a turn about an axis of no length.
    const char* bad[] = {"box 1 1",          "sphere 1 2 1", "cylinder -1 2 8", "use nothing\nbox 1 1 1",
                         "pyramid 1 2 3",    "box 1 x 1",    "",                "frustum 0 0 1 8",
                         "cylinder 1 2 8.5", "turn 0 0 0 90\nbox 1 1 1"};
    for (const char* recipe : bad) {
        EXPECT_THROW(modelgen::buildFromRecipe(recipe), std::invalid_argument) << recipe;
    }
    try {
        modelgen::buildFromRecipe("box 1 1 1\n\nbox 1 nope 1\n");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

TEST(ModelText, ShapesFromTextInMemoryWithTheirMaterials) {
    const auto model = modelgen::buildFromRecipe("material smoke 0.5 0.5 0.5 alpha 0.25\nuse smoke\nsphere 1 8 4\n");
    scene::assets::FileAssetLoader loader;
    scene::installAssetLoader(&loader);
    scene::Object particle;
    scene::addShapeFromString(particle, model.objText("smoke.mtl"), "smoke.3dmf", model.mtlText());
    ASSERT_EQ(particle.shapeCount(), 1);
    EXPECT_NEAR(particle.material(0).alpha, 0.25, 1e-6);
    EXPECT_NEAR(particle.computeBounds().max.y, 1.0, 1e-6);
    scene::addShapeFromString(particle, model.objText("smoke.mtl"), "smoke.3dmf");  // no materials
    EXPECT_EQ(particle.shapeCount(), 2);
    // Text that holds no model throws before anything is added, so the count stays at 2.
    EXPECT_THROW(scene::addShapeFromString(particle, "nothing here", "junk.3dmf"), zenora::FileException);
    EXPECT_EQ(particle.shapeCount(), 2);
    // Clearing the loader sets up the failure checked next, and also keeps the global pointer from
    // outliving the local loader.
    scene::installAssetLoader(nullptr);
    EXPECT_THROW(scene::addShapeFromString(particle, model.objText("smoke.mtl"), "smoke.3dmf"),
                 zenora::NilObjectException);
}

TEST(ModelText, TexturesNamedByTheMaterialsLoadFromBesideTheModel) {
    testing_support::TempFolder folder;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "skin.png").string())));
    // The name differs in case from the saved skin.png: the file is found all the same, and
    // textureName keeps the recipe's spelling.
    const auto model = modelgen::buildFromRecipe("material hull 1 1 1 texture Skin.PNG\nuse hull\nbox 1 1 1\n");
    model.write(folder.path(), "textured");
    const auto shape = scene::assets::loadShape(folder / "textured.obj");
    const auto& material = shape->meshes.at(0).material;
    EXPECT_EQ(material.textureName, "Skin.PNG");
    ASSERT_TRUE(material.texture);
    EXPECT_EQ(material.texture->width, 8);
    EXPECT_EQ(material.texture->pixel(0, 0)[2], 255);
}

}  // namespace
