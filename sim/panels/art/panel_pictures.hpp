#pragma once

// The table of every picture the panel windows, the main window and the about box show: its
// name, its size in pixels, the folder of the data folder it is stored in, and the function that
// paints it. The generator writes each as "<folder>/<name>.png"; the windows load them by name.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <span>
#include <string_view>

namespace zenora::art {

// Folders of the data folder, relative to it.
inline constexpr std::string_view kPanelPictureFolder = "images/panels";
inline constexpr std::string_view kSplashPictureFolder = "images";
inline constexpr std::string_view kConsolePictureFolder = "images/console";

struct PanelPicture {
    std::string_view name;    // the picture's name, as the panels ask for it ("Sw20")
    int width;
    int height;
    std::string_view folder;  // kPanelPictureFolder, kSplashPictureFolder or kConsolePictureFolder
    bool opaque;              // true: fills its whole rectangle; false: has transparent parts
    void (*paint)(QPainter& p, const QRectF& r);
};

// Every picture, in a fixed order.
std::span<const PanelPicture> panelPictures();
// The picture of that name (exact case), or nullptr.
const PanelPicture* findPanelPicture(std::string_view name);
// The file of a picture relative to the data folder: "images/panels/Sw20.png".
QString panelPictureFile(const PanelPicture& picture);
// Paints the picture on a new image of its size (transparent where it has no paint).
QImage renderPanelPicture(const PanelPicture& picture);

}  // namespace zenora::art
