/*
 * Paints the backdrop and strip faces of the axis window in code, each once, on the first call of
 * its accessor. Callers get references to function-local statics, so these stay valid after the
 * call. The backdrop draws text, which in Qt needs a running QGuiApplication, so it must not be
 * asked for before one exists.
 */
#include "sim/input/ui/gauge_faces.hpp"

#include <QPainter>

namespace inputui {

namespace {

const QColor kFace(28, 30, 32);
const QColor kTick(200, 200, 190);
const QColor kCentre(235, 235, 225);

// A strip face: dark inset with ticks every quarter of the travel (pixels 0, 12.5, 25, 37.5,
// 50 along the strip) and a longer centre tick, so the red marker reads against them.
QImage stripFace(bool horizontal) {
    const QSize size = horizontal ? QSize(51, 14) : QSize(14, 51);
    QImage image(size, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter p(&image);
    p.setPen(QColor(60, 62, 66));
    // A one-pixel outline covers one pixel more than the given width and height, hence the - 1.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    for (int i = 0; i <= 4; ++i) {
        // Integer division puts the ticks on whole pixels: 0, 12, 25, 37 and 50.
        const int at = i == 4 ? 50 : i * 25 / 2;
        const bool centre = i == 2;
        p.setPen(centre ? kCentre : kTick);
        const int len = centre ? 5 : 3;
        if (horizontal) {
            p.drawLine(at, 0, at, len - 1);
            // The far tick ends on pixel 13, the last one across the strip: length 3 covers 11 to
            // 13, the centre's length 5 covers 9 to 13.
            p.drawLine(at, 13 - len + 1, at, 13);
        } else {
            p.drawLine(0, at, len - 1, at);
            p.drawLine(13 - len + 1, at, 13, at);
        }
    }
    return image;
}

QImage backdrop() {
    QImage image(80, 56, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kTick);
    // The text boxes fit around the strips the window places: P left of x = 12, ROLL above y = 13,
    // YAW below the strip that ends at y = 43.
    p.drawText(QRect(1, 0, 10, 56), Qt::AlignCenter, QStringLiteral("P"));
    p.drawText(QRect(27, 3, 51, 10), Qt::AlignCenter, QStringLiteral("ROLL"));
    p.drawText(QRect(27, 44, 51, 11), Qt::AlignCenter, QStringLiteral("YAW"));
    return image;
}

}  // namespace

const QImage& controllerGaugeBgPict() {
    static const QImage image = backdrop();
    return image;
}
const QImage& controllerPitchGaugeBgPict() {
    static const QImage image = stripFace(false);
    return image;
}
const QImage& controllerRollGaugeBgPict() {
    static const QImage image = stripFace(true);
    return image;
}
const QImage& controllerYawGaugeBgPict() {
    static const QImage image = stripFace(true);
    return image;
}

}  // namespace inputui
