// Writes the data files of the world around the spacecraft:
//   zenora-environment-data <Earth picture> <data folder>
// - images/clouds: cumulus billboard pictures, white cloud on black (each is its own mask);
// - images/clouds/cabin: the scattered, broken and overcast decks seen from the capsule window;
// - images/clouds/global: the cloud shell around the Earth at the three Earth detail levels;
// - images/epiBoresight.png and its mask; models/epiGlobe.png, the Earth path indicator's globe;
// - xml: the particle systems of the two launch smokes and the landing splash.
// Every random choice comes from fixed seeds, so the files are the same at every build.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool save(const QImage& image, const QString& file) {
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// Smooth value noise on a lattice that wraps every `period` cells across x.
class Noise {
public:
    explicit Noise(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (double& v : values_) v = u(random);
    }
    double at(double x, double y, int period) const {
        const auto cell = [&](int i, int j) {
            i = ((i % period) + period) % period;
            const unsigned h = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(j + 4096) * 19349663u;
            return values_[h % values_.size()];
        };
        const int i = static_cast<int>(std::floor(x));
        const int j = static_cast<int>(std::floor(y));
        const double fx = x - i;
        const double fy = y - j;
        const double sx = fx * fx * (3 - 2 * fx);
        const double sy = fy * fy * (3 - 2 * fy);
        const double a = cell(i, j) + (cell(i + 1, j) - cell(i, j)) * sx;
        const double b = cell(i, j + 1) + (cell(i + 1, j + 1) - cell(i, j + 1)) * sx;
        return a + (b - a) * sy;
    }
    // Several octaves, 0..1; x wraps at `period` lattice cells of the first octave.
    double fractal(double x, double y, int period, int octaves) const {
        double sum = 0;
        double weight = 0.5;
        double total = 0;
        for (int o = 0; o < octaves; ++o) {
            sum += weight * at(x, y, period);
            total += weight;
            x *= 2;
            y *= 2;
            period *= 2;
            weight *= 0.5;
        }
        return sum / total;
    }

private:
    std::vector<double> values_ = std::vector<double>(4096);
};

// Cloud density 0..1 from noise n for a cover share: sharper edges, the rest clear.
double cover(double n, double share) {
    const double threshold = 1.0 - share;
    const double t = (n - (threshold - 0.12)) / 0.3;
    return std::clamp(t, 0.0, 1.0);
}

int grey(double v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); }

// A cumulus cloud: overlapping round puffs over a flat base, bright on top, greyer below.
QImage cumulus(unsigned seed, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Lighten);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double base = height * 0.78;
    const int puffs = 26;
    for (int k = 0; k < puffs; ++k) {
        const double along = 0.15 + 0.7 * u(random);
        const double x = width * along;
        const double middle = 1.0 - std::abs(along - 0.5) * 2.0;  // higher in the middle
        const double r = height * (0.12 + 0.2 * middle * (0.6 + 0.4 * u(random)));
        const double y = std::min(base - r * 0.6, base - height * 0.5 * middle * u(random));
        QRadialGradient gradient(QPointF(x - r * 0.25, y - r * 0.35), r * 1.2);
        gradient.setColorAt(0.0, QColor(255, 255, 255));
        gradient.setColorAt(0.55, QColor(236, 238, 242));
        gradient.setColorAt(0.85, QColor(170, 172, 178));
        gradient.setColorAt(1.0, QColor(0, 0, 0));
        p.setBrush(gradient);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // The flat underside.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(QRectF(0, base, width, height - base), Qt::black);
    return image;
}

// A deck seen from below or above: cloud patches over the whole picture, fading out at its
// rim so the deck's edge does not show.
QImage deck(unsigned seed, int size, double share) {
    const Noise noise(seed);
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double n = noise.fractal(x * 8.0 / size, y * 8.0 / size, 8, 5);
            const double dx = (x + 0.5) / size * 2 - 1;
            const double dy = (y + 0.5) / size * 2 - 1;
            const double rim = std::clamp((1.0 - std::sqrt(dx * dx + dy * dy)) / 0.25, 0.0, 1.0);
            const int g = grey(cover(n, share) * rim * (0.85 + 0.15 * n));
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return image;
}

// The cloud shell around the Earth, equirectangular, wrapping east to west.
QImage globalClouds(int width, double share) {
    const Noise noise(1961);
    const int height = width / 2;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double n = noise.fractal(x * 16.0 / width, y * 8.0 / height, 16, 6);
            const int g = grey(cover(n, share));
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return image;
}

// The boresight: a ring with a cross, drawn black in the mask where it is opaque.
void boresight(QImage& picture, QImage& mask) {
    const int size = 128;
    picture = QImage(size, size, QImage::Format_RGB32);
    picture.fill(QColor(255, 236, 150));
    mask = QImage(size, size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), size * 0.3, size * 0.3);
    p.drawLine(QPointF(size / 2.0, 4), QPointF(size / 2.0, size * 0.32));
    p.drawLine(QPointF(size / 2.0, size * 0.68), QPointF(size / 2.0, size - 4));
    p.drawLine(QPointF(4, size / 2.0), QPointF(size * 0.32, size / 2.0));
    p.drawLine(QPointF(size * 0.68, size / 2.0), QPointF(size - 4, size / 2.0));
}

// ---- particle systems ----------------------------------------------------------------------

struct Particle {
    double lifetime;
    double position[3];
    double velocity[3];
    double acceleration[3];
    double scaleStart, scaleInc, scaleMax;
    bool restart;
    double positionRandom = 0.1, velocityRandom = 0.2, accelerationRandom = 0.1;
};

std::string number(double v) {
    std::ostringstream out;
    out.precision(4);
    out << (std::abs(v) < 1e-9 ? 0.0 : v);
    return out.str();
}

bool writeParticles(const QString& file, const char* title, const char* model, const std::vector<Particle>& particles) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- Zenora! particle system: " << title << " -->\n";
    out << "<particleSystem particleModel=\"" << model << "\">\n";
    for (const Particle& p : particles) {
        out << "\t<particle lifetimeStart=\"" << number(p.lifetime) << "\" positionRandom=\"" << number(p.positionRandom)
            << "\" positionStartX=\"" << number(p.position[0]) << "\" positionStartY=\"" << number(p.position[1])
            << "\" positionStartZ=\"" << number(p.position[2]) << "\" velocityRandom=\"" << number(p.velocityRandom)
            << "\" velocityStartX=\"" << number(p.velocity[0]) << "\" velocityStartY=\"" << number(p.velocity[1])
            << "\" velocityStartZ=\"" << number(p.velocity[2]) << "\" accelerationRandom=\""
            << number(p.accelerationRandom) << "\" accelerationStartX=\"" << number(p.acceleration[0])
            << "\" accelerationStartY=\"" << number(p.acceleration[1]) << "\" accelerationStartZ=\""
            << number(p.acceleration[2]) << "\" scaleStart=\"" << number(p.scaleStart) << "\" scaleInc=\""
            << number(p.scaleInc) << "\" scaleMax=\"" << number(p.scaleMax) << "\" restart=\""
            << (p.restart ? "true" : "false") << "\"/>\n";
    }
    out << "</particleSystem>\n";
    QDir().mkpath(QFileInfo(file).path());
    std::ofstream stream(file.toStdString(), std::ios::binary);
    stream << out.str();
    if (!stream) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// Launch smoke: the exhaust leaves the flame pit along the trench (+-Z) and rolls out low over
// the ground, slowing, rising and growing; each puff lasts 25 to 60 s.
std::vector<Particle> smoke(unsigned seed, int count, double exitHeight, double size) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Particle> particles;
    for (int k = 0; k < count; ++k) {
        Particle p{};
        p.lifetime = 25 + 35 * u(random);
        const double side = k % 3 == 0 ? -1.0 : 1.0;  // most of it out of the trench's open end
        const double spread = (u(random) - 0.5) * 0.9;
        const double speed = (6 + 12 * u(random)) * size;
        p.position[0] = (u(random) - 0.5) * 6 * size;
        p.position[1] = exitHeight * (0.2 + 0.6 * u(random));
        p.position[2] = side * (4 + 6 * u(random)) * size;
        p.velocity[0] = speed * std::sin(spread);
        p.velocity[1] = 1.5 + 3 * u(random);
        p.velocity[2] = side * speed * std::cos(spread);
        const double slow = 0.8 / 20.0;  // nearly stopped after 20 s
        p.acceleration[0] = -p.velocity[0] * slow;
        p.acceleration[1] = 0.05 + 0.1 * u(random);
        p.acceleration[2] = -p.velocity[2] * slow;
        p.scaleStart = (2 + 2 * u(random)) * size;
        p.scaleInc = (0.6 + 0.6 * u(random)) * size;
        p.scaleMax = (14 + 10 * u(random)) * size;
        p.restart = false;
        particles.push_back(p);
    }
    return particles;
}

// The splash: drops thrown up and out around the capsule, falling back within 2 s.
std::vector<Particle> splash(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Particle> particles;
    for (int k = 0; k < count; ++k) {
        Particle p{};
        const double a = 2 * kPi * k / count + u(random) * 0.3;
        const double out = 1.5 + 3 * u(random);
        const double up = 5 + 5 * u(random);
        p.lifetime = 2 * up / 9.81;
        p.position[0] = std::sin(a) * 1.0;
        p.position[1] = 0.2;
        p.position[2] = std::cos(a) * 1.0;
        p.velocity[0] = std::sin(a) * out;
        p.velocity[1] = up;
        p.velocity[2] = std::cos(a) * out;
        p.acceleration[0] = 0;
        p.acceleration[1] = -9.81;
        p.acceleration[2] = 0;
        p.scaleStart = 1 + u(random);
        p.scaleInc = 0.8;
        p.scaleMax = 3;
        p.restart = false;
        p.accelerationRandom = 0;
        particles.push_back(p);
    }
    return particles;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zenora-environment-data <Earth picture> <data folder>\n");
        return 2;
    }
    const QImage earth(QString::fromLocal8Bit(argv[1]));
    if (earth.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString data = QString::fromLocal8Bit(argv[2]);
    bool ok = true;

    const QString clouds = data + QStringLiteral("/images/clouds");
    for (unsigned k = 1; k <= 4; ++k) {
        ok &= save(cumulus(100 + k, 256, 160), clouds + QStringLiteral("/cumulus%1.png").arg(k));
    }
    ok &= save(deck(7, 512, 0.4), clouds + QStringLiteral("/cabin/cabin1Scattered.png"));
    ok &= save(deck(8, 512, 0.6), clouds + QStringLiteral("/cabin/cabin2Broken.png"));
    ok &= save(deck(9, 512, 0.85), clouds + QStringLiteral("/cabin/cabin3Overcast.png"));
    const int widths[] = {512, 1024, 2048};
    for (int level = 0; level < 3; ++level) {
        ok &= save(globalClouds(widths[level], 0.45),
                   clouds + QStringLiteral("/global/earthclouds%1_1.png").arg(level));
    }

    QImage picture;
    QImage mask;
    boresight(picture, mask);
    ok &= save(picture, data + QStringLiteral("/images/epiBoresight.png"));
    ok &= save(mask, data + QStringLiteral("/images/epiBoresightMask.png"));
    ok &= save(earth.convertToFormat(QImage::Format_RGB888).scaled(512, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
               data + QStringLiteral("/models/epiGlobe.png"));

    const QString xml = data + QStringLiteral("/xml");
    ok &= writeParticles(xml + QStringLiteral("/orbitalSmokeParticles.xml"), "Atlas launch smoke", "smokePuff.3dmf",
                         smoke(21, 90, 9.0, 1.3));
    ok &= writeParticles(xml + QStringLiteral("/suborbitalSmokeParticles.xml"), "Redstone launch smoke",
                         "smokePuff.3dmf", smoke(22, 60, 4.4, 1.0));
    ok &= writeParticles(xml + QStringLiteral("/splashParticles.xml"), "landing splash", "splashDrop.3dmf",
                         splash(23, 48));
    return ok ? 0 : 1;
}
