#pragma once

// A plain bevel button of the console pages (the time-base buttons, the plot erase buttons,
// the retrofire time's SEND): a grey face with light edges above and left and dark edges below
// and right, the other way round while it is down or pressed in, and its caption centred.

#include <QPainter>
#include <QPushButton>

namespace console {

// The edges of a bevel `width` pixels wide around `r`: light above and left, dark below and
// right, the other way round when `down`.
void paintBevel(QPainter& p, const QRect& r, int width, bool down);

class BevelButton : public QPushButton {
public:
    // `bevel` is the width of the edges in pixels.
    BevelButton(const QString& caption, int bevel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int bevel_;
};

}  // namespace console
