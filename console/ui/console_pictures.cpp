/*
 * Serves pictures by reference from one map that lasts the whole run; its entries never move as it
 * grows, so a returned reference stays valid.
 */
#include "console/ui/console_pictures.hpp"

#include <map>
#include <string>

#include "platform/base/data_folder.hpp"

namespace console {

const QImage& consolePicture(std::string_view name) {
    static std::map<std::string, QImage, std::less<>> loaded;
    if (const auto it = loaded.find(name); it != loaded.end()) return it->second;
    QImage image;
    for (std::string_view folder : {kConsolePictureFolder, kSharedPictureFolder}) {
        const std::string file = std::string(folder) + "/" + std::string(name) + ".png";
        if (const auto path = zenora::findDataFile(file)) {
            image.load(QString::fromStdString(path->string()));
            break;
        }
    }
    // A null image is kept too, so a missing file is looked for only once.
    return loaded.emplace(std::string(name), std::move(image)).first->second;
}

}  // namespace console
