#pragma once

// The console's pictures (gauge faces, lamp faces, event light, plotter backdrop, splash) from
// "images/console/<name>.png" of the data folder, and those it shares with the simulator's panels
// (the scope knobs epiSw0 and epiSw1) from "images/panels"; loaded on first use and kept.
// A picture that cannot be found is a null image: the instrument draws the rest.

#include <QImage>
#include <string_view>

namespace console {

inline constexpr std::string_view kConsolePictureFolder = "images/console";
inline constexpr std::string_view kSharedPictureFolder = "images/panels";

const QImage& consolePicture(std::string_view name);

}  // namespace console
