/*
 * Shows one scaled picture and turns clicks on its regions into opened panel windows. Painting and
 * hit testing both start from pictureRect, so they agree at any widget size. A press stores the
 * region it hit and the release uses it up, while plain movement tracks the hovered region
 * separately to choose the cursor. Whether a panel is visible is asked of the host each time and
 * not remembered here.
 */
#include "sim/panels/ui/main_panel_view.hpp"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "sim/input/ui/key_forwarding.hpp"
#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/panels/ui/panel_windows.hpp"

namespace panelsui {

namespace zp = zenora::panels;

MainPanelView::MainPanelView(QtPanelHost& panels, QWidget* parent) : QWidget(parent), panels_(panels) {
    // Without tracking, Qt sends moves only while a button is held, and those are the ones
    // mouseMoveEvent ignores.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

QRectF MainPanelView::pictureRect() const {
    // The tighter side decides: a 2048 x 900 widget gives min(2, 1.171875), so the picture is 1200
    // x 900 and starts at x = 424.
    const double scale =
        std::min(width() / double(zp::kMainPictureWidth), height() / double(zp::kMainPictureHeight));
    const double w = zp::kMainPictureWidth * scale, h = zp::kMainPictureHeight * scale;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h);
}

QPoint MainPanelView::toPicture(const QPointF& widgetPoint) const {
    const QRectF r = pictureRect();
    // A widget with no width or height would divide by zero below; (-1, -1) lies outside the
    // picture.
    if (r.width() <= 0 || r.height() <= 0) return QPoint(-1, -1);
    const double x = (widgetPoint.x() - r.left()) * zp::kMainPictureWidth / r.width();
    const double y = (widgetPoint.y() - r.top()) * zp::kMainPictureHeight / r.height();
    return QPoint(zp::wholePixel(x), zp::wholePixel(y));
}

QRect MainPanelView::widgetRect(const zp::HotSpot& spot) const {
    const QRectF r = pictureRect();
    const double sx = r.width() / zp::kMainPictureWidth, sy = r.height() / zp::kMainPictureHeight;
    // Rounded outward to whole pixels, so the result covers the whole scaled spot.
    return QRectF(r.left() + spot.rect.left * sx, r.top() + spot.rect.top * sy, spot.rect.width * sx,
                  spot.rect.height * sy)
        .toAlignedRect();
}

const zp::HotSpot* MainPanelView::spotAt(const QPointF& widgetPoint) const {
    // Tested before the conversion, because truncation toward zero would turn a point just
    // outside, such as -0.4, into pixel 0.
    if (!pictureRect().contains(widgetPoint)) return nullptr;
    const QPoint p = toPicture(widgetPoint);
    return zp::hotSpotAt(p.x(), p.y());
}

void MainPanelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), zenora::art::panelEdgeColour());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPixmap& picture = panelPixmap("mainPanel1024Pict");
    if (!picture.isNull()) painter.drawPixmap(pictureRect(), picture, QRectF(picture.rect()));
}

void MainPanelView::mousePressEvent(QMouseEvent* event) {
    // A press on a hot spot is claimed, so its release opens that panel wherever it falls.
    pressed_ = event->button() == Qt::LeftButton ? spotAt(event->position()) : nullptr;
}

void MainPanelView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) return;
    const zp::HotSpot* spot = spotAt(event->position());
    const zp::HotSpot* left = hovered_;
    hovered_ = spot;
    if (spot != nullptr) {
        // Asked anew at every move: whether the panel is shown is the panel's own state.
        const bool opens = panels_.isRegistered(spot->panel) && !panels_.isVisible(spot->panel);
        setCursor(opens ? magnifyInCursor() : QCursor(Qt::ArrowCursor));
    } else if (left != nullptr) {
        // Leaving a hot spot gives the arrow, whatever cursor was set before; over the bare
        // picture the cursor stays as others set it (the keyboard stick's cross).
        setCursor(Qt::ArrowCursor);
    }
}

void MainPanelView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ == nullptr) return;
    // The spot is kept by reference before the claim is cleared, since the rest of the method
    // still needs it.
    const zp::HotSpot& spot = *pressed_;
    pressed_ = nullptr;
    // Once the panel is opened, the main window is made active and this view takes the focus, so
    // typed keys keep arriving at keyPressEvent.
    if (zp::openPanel(spot, panels_)) {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    setCursor(panels_.isVisible(spot.panel) || !panels_.isRegistered(spot.panel) ? Qt::ArrowCursor
                                                                                  : magnifyInCursor());
}

void MainPanelView::keyPressEvent(QKeyEvent* event) {
    inputui::forwardKeyPress(*event);
    // Accepted whatever the handler did with it, so the key does not go on to the parent widget.
    event->accept();
}

}  // namespace panelsui
