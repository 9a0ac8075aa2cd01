#include "console/ui/bevel_button.hpp"

#include <QPainter>

namespace console {

BevelButton::BevelButton(const QString& caption, int bevel, QWidget* parent)
    : QPushButton(caption, parent), bevel_(bevel) {
    setFocusPolicy(Qt::NoFocus);
}

void BevelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isDown() || isChecked();
    const QRect r = rect();
    p.fillRect(r, down ? QColor(0x9C, 0x9C, 0x9C) : QColor(0xC8, 0xC8, 0xC8));
    const QColor light(0xF2, 0xF2, 0xF2), dark(0x5A, 0x5A, 0x5A);
    for (int i = 0; i < bevel_; ++i) {
        p.setPen(down ? dark : light);
        p.drawLine(i, i, r.width() - 1 - i, i);
        p.drawLine(i, i, i, r.height() - 1 - i);
        p.setPen(down ? light : dark);
        p.drawLine(i, r.height() - 1 - i, r.width() - 1 - i, r.height() - 1 - i);
        p.drawLine(r.width() - 1 - i, i, r.width() - 1 - i, r.height() - 1 - i);
    }
    if (text().isEmpty()) return;
    p.setPen(Qt::black);
    p.setFont(font());
    p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

}  // namespace console
