#pragma once

// The main window's content: the picture of the whole instrument panel, scaled to the window
// (keeping its proportions, centred), with the fifteen hot spots over it. Over a hot spot
// whose panel window is hidden the pointer is the magnifier, over one that is shown the arrow;
// a release on the hot spot that took the press opens its panel (zenora::panels::openPanel).
// Every key typed while it has the focus goes to the keyboard handler.

#include <QWidget>

#include "sim/panels/hot_spots.hpp"

namespace panelsui {

class QtPanelHost;

class MainPanelView final : public QWidget {
    Q_OBJECT
public:
    MainPanelView(QtPanelHost& panels, QWidget* parent = nullptr);

    // Where the 1024 x 768 picture lies in the widget.
    QRectF pictureRect() const;
    // A widget point in picture pixels (truncated toward zero).
    QPoint toPicture(const QPointF& widgetPoint) const;
    // A hot spot's rectangle in widget pixels.
    QRect widgetRect(const zenora::panels::HotSpot& spot) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const zenora::panels::HotSpot* spotAt(const QPointF& widgetPoint) const;

    QtPanelHost& panels_;
    const zenora::panels::HotSpot* pressed_ = nullptr;
    const zenora::panels::HotSpot* hovered_ = nullptr;
};

}  // namespace panelsui
