#include "console/ui/console_pictures.hpp"

#include <map>
#include <string>

#include "platform/base/data_folder.hpp"

namespace console {

const QImage& consolePicture(std::string_view name) {
    static std::map<std::string, QImage, std::less<>> loaded;
    if (const auto it = loaded.find(name); it != loaded.end()) return it->second;
    QImage image;
    const std::string file = std::string(kConsolePictureFolder) + "/" + std::string(name) + ".png";
    if (const auto path = zenora::findDataFile(file)) image.load(QString::fromStdString(path->string()));
    return loaded.emplace(std::string(name), std::move(image)).first->second;
}

}  // namespace console
