#pragma once

// What the recorder's windows share in their looks: the bundled font at a pixel size (sizes
// were laid out at 72 dots per inch, so points and pixels agree) and a white background.

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace recordingui {

inline QFont windowFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline void whiteBackground(QWidget& widget) {
    widget.setAutoFillBackground(true);
    QPalette white = widget.palette();
    white.setColor(QPalette::Window, Qt::white);
    widget.setPalette(white);
}

// A floating window's first place over its parent window (the main window), centred across
// and `down` of the way down (0.5: centred), so that it never covers the menu bar, with or
// without a window manager.
inline void placeOverParent(QWidget& window, double down = 0.5) {
    const QWidget* parent = window.parentWidget();
    if (parent == nullptr) return;
    const QRect area = parent->frameGeometry();
    window.move(area.left() + (area.width() - window.width()) / 2,
                area.top() + static_cast<int>((area.height() - window.height()) * down));
}

}  // namespace recordingui
