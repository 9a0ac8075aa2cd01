#include "sim/panels/art/plotter_art.hpp"

namespace zenora::art {

void paintPlotterBackdrop(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, QColor(238, 242, 228));
    // The plot's grid lies every tenth of its side (18 pixels on 180); the paper's fine lines
    // fall halfway between them.
    const qreal step = r.width() / 20.0;
    p.setPen(QPen(QColor(216, 225, 205), 1));
    for (int i = 1; i < 20; i += 2) {
        const int x = static_cast<int>(r.left() + i * step);
        const int y = static_cast<int>(r.top() + i * step);
        p.drawLine(x, static_cast<int>(r.top()), x, static_cast<int>(r.bottom()));
        p.drawLine(static_cast<int>(r.left()), y, static_cast<int>(r.right()), y);
    }
    p.setPen(QPen(QColor(118, 128, 108), 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

}  // namespace zenora::art
