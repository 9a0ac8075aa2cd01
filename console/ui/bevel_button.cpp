/*
 * Paints the console's flat bevel button, whose face, edges and caption position all follow one
 * state: held down or checked.
 */
#include "console/ui/bevel_button.hpp"

#include <QPainter>

namespace console {

// Draws one ring per pixel of width, each a pixel further in: width 2 on a 20 by 10 rectangle at
// 0,0 gives rings 0,0 to 19,9 and 1,1 to 18,8.
void paintBevel(QPainter& p, const QRect& r, int width, bool down) {
    const QColor light(0xF2, 0xF2, 0xF2), dark(0x5A, 0x5A, 0x5A);
    for (int i = 0; i < width; ++i) {
        p.setPen(down ? dark : light);
        p.drawLine(r.left() + i, r.top() + i, r.right() - i, r.top() + i);
        p.drawLine(r.left() + i, r.top() + i, r.left() + i, r.bottom() - i);
        p.setPen(down ? light : dark);
        p.drawLine(r.left() + i, r.bottom() - i, r.right() - i, r.bottom() - i);
        p.drawLine(r.right() - i, r.top() + i, r.right() - i, r.bottom() - i);
    }
}

BevelButton::BevelButton(const QString& caption, int bevel, QWidget* parent)
    : QPushButton(caption, parent), bevel_(bevel) {
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void BevelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isDown() || isChecked();
    const QRect r = rect();
    p.fillRect(r, down ? QColor(0x9C, 0x9C, 0x9C) : QColor(0xC8, 0xC8, 0xC8));
    paintBevel(p, r, bevel_, down);
    if (text().isEmpty()) return;
    p.setPen(Qt::black);
    p.setFont(font());
    p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

}  // namespace console
