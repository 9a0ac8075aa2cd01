#pragma once

// The console's pictures (gauge faces, lamp faces, event light, knobs, plotter backdrop, world
// map, splash) from "images/console/<name>.png" of the data folder, loaded on first use and kept.
// A picture that cannot be found is a null image: the instrument draws the rest.

#include <QImage>
#include <string_view>

namespace console {

inline constexpr std::string_view kConsolePictureFolder = "images/console";

const QImage& consolePicture(std::string_view name);

}  // namespace console
