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

}  // namespace recordingui
