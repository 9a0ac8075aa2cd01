// Writes the Earth textures of the three Earth detail levels from one equirectangular picture:
//   zenora-earth-textures <source picture> <output folder>
// earth0_Jan.png is 512 x 256, earth1_Jan.png 1024 x 512, earth2_Jan.png 2048 x 1024.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zenora-earth-textures <source picture> <output folder>\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    const int widths[] = {512, 1024, 2048};
    for (int level = 0; level < 3; ++level) {
        const QImage scaled = source.convertToFormat(QImage::Format_RGB888)
                                  .scaled(widths[level], widths[level] / 2, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
        const QString name = folder + QStringLiteral("/earth%1_Jan.png").arg(level);
        if (!scaled.save(name, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
