// Writes every panel picture of the picture table into the data folder:
//   zenora-panel-pictures <data folder>
// Each picture goes to "<data folder>/<its folder>/<its name>.png" at its table size.

#include "sim/panels/art/panel_pictures.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zenora-panel-pictures <data folder>\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    for (const zenora::art::PanelPicture& picture : zenora::art::panelPictures()) {
        const QString file = data.filePath(zenora::art::panelPictureFile(picture));
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(file));
            return 1;
        }
        const QImage image = zenora::art::renderPanelPicture(picture);
        // Written beside the final name and renamed, so an interrupted run leaves no half file.
        const QString temporary = file + QStringLiteral(".part");
        if (!image.save(temporary, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(temporary));
            QFile::remove(temporary);
            return 1;
        }
        QFile::remove(file);
        if (!QFile::rename(temporary, file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
