// Writes one OBJ model (with its MTL) per recipe: zenora-models <output folder> <recipe>...
// The model is named after the recipe file ("capsule.recipe" gives capsule.obj).
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "tools/models/model_builder.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: zenora-models <output folder> <recipe>...\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path recipe = argv[i];
        try {
            const auto model = modelgen::buildFromRecipe(zenora::readWholeFile(recipe));
            model.write(folder, recipe.stem().string());
        } catch (const std::exception& e) {
            std::cerr << recipe.string() << ": " << e.what() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
