/*
 * Turns a control table into a frameless floating window: rows are painted by type, and presses
 * and help tags are resolved by asking the table what lies under the pointer. Painting records the
 * needle and lamp picture it drew, and the periodic refresh compares these with the live values to
 * find what needs repainting; a changed panel revision repaints the whole window. A left press
 * starts either a switch action or a drag of the window, and the move and release handlers follow
 * whichever was started. Derived windows add their own drawing through paintView.
 */
#include "sim/panels/ui/panel_frame_window.hpp"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/qt/floating_windows.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"

namespace panelsui {

namespace zp = zenora::panels;

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Room kept clear between a centred lamp caption and each side of its lamp, pixels.
constexpr int kCaptionMarginPx = 6;

// The lamp captions: the panels' 10-point bold face at the 72 dots per inch they were laid out for.
const QFont& captionFont() {
    // At 72 dots per inch a point is one pixel, so 10 points become 10 pixels and the captions do
    // not grow with the screen's own resolution.
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(10);
        f.setBold(true);
        return f;
    }();
    return font;
}

}  // namespace

PanelFrameWindow::PanelFrameWindow(zp::PanelTable& table, QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), table_(table) {
    platform::qt::floatAbove(*this, owner);
    setFixedSize(table.width, table.height);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Never the active window (it takes no focus), yet its controls' help tags show on hover.
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setWindowTitle(QString());
    // One slot per table row, under the same index, so the table must not gain rows after this.
    // Only the slots of gauges and lamps are used.
    paintedNeedles_.resize(table.rows.size());
    paintedLamps_.resize(table.rows.size());
}

QRect PanelFrameWindow::rectOf(const zp::ControlRow& row) const {
    return QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
}

void PanelFrameWindow::refreshFromState() {
    if (!isVisible()) return;
    // A full repaint covers every needle and lamp too, so the row comparison is skipped.
    if (zp::panelRevision(table_.panel) != paintedRevision_) {
        update();
        return;
    }
    for (std::size_t i = 0; i < table_.rows.size(); ++i) {
        const zp::ControlRow& row = table_.rows[i];
        // Compared with what was last painted, not last computed, so a change keeps asking for its
        // repaint until the paint has really happened.
        if (row.type == zp::RowType::gauge && zp::needleOf(row) != paintedNeedles_[i]) update(rectOf(row));
        if (row.type == zp::RowType::lamp && zp::lampPictureOf(row) != paintedLamps_[i]) update(rectOf(row));
    }
}

void PanelFrameWindow::updateGauges() {
    if (!isVisible()) return;
    for (const zp::ControlRow& row : table_.rows) {
        // No comparison here: gauges are repainted at each call, moved or not.
        if (row.type == zp::RowType::gauge) update(rectOf(row));
    }
}

void PanelFrameWindow::updateLamps() {
    for (const zp::ControlRow& row : table_.rows) {
        // Qt ignores update on a hidden widget, so this needs no visibility test of its own.
        if (row.type == zp::RowType::lamp) update(rectOf(row));
    }
}

void PanelFrameWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QPixmap& backdrop = panelPixmap(table_.backdrop);
    if (backdrop.isNull()) {
        // The window is declared opaque, so each exposed pixel must be filled even when the
        // backdrop picture is missing.
        painter.fillRect(exposed, QColor(40, 41, 44));
    } else {
        // The same rectangle serves as target and source, so just the exposed part is copied,
        // unscaled.
        painter.drawPixmap(exposed, backdrop, exposed);
    }
    // Every row that meets the exposed region, in table order, so overlaps come out right.
    const zp::Rect region{exposed.left(), exposed.top(), exposed.width(), exposed.height()};
    for (std::size_t i = 0; i < table_.rows.size(); ++i) {
        if (table_.rows[i].rect.intersects(region)) paintRow(painter, i);
    }
    // A partial paint leaves other rows as they were. Recording the revision then would make the
    // next refresh take the window for up to date, so it is recorded only when the whole window
    // was painted.
    if (exposed == rect()) paintedRevision_ = zp::panelRevision(table_.panel);
}

void PanelFrameWindow::paintRow(QPainter& painter, std::size_t index) {
    const zp::ControlRow& row = table_.rows[index];
    const QPoint at(row.rect.left, row.rect.top);
    switch (row.type) {
        case zp::RowType::control: {
            const std::string_view picture = zp::switchPicture(table_, index);
            if (!picture.empty()) painter.drawPixmap(at, panelPixmap(picture));
            break;
        }
        case zp::RowType::lamp: {
            const std::string_view picture = zp::lampPictureOf(row);
            if (!picture.empty()) painter.drawPixmap(at, panelPixmap(picture));
            // Recorded even when empty, so a lamp that shows no picture also compares as
            // unchanged.
            paintedLamps_[index] = picture;
            if (!row.caption.empty()) {
                painter.save();
                painter.setFont(captionFont());
                painter.setPen(QColor(0, 0, 0));
                const QString caption = text(row.caption);
                const double width = QFontMetricsF(captionFont()).horizontalAdvance(caption);
                // A centred caption wider than its lamp allows is narrowed to fit, never cut or
                // run into the lamp's rim.
                const double room = row.rect.width - 2 * kCaptionMarginPx;
                // A 60-pixel lamp leaves 48 for its caption, so one 64 pixels wide is scaled by
                // 0.75 across and keeps its height. The translate comes before the scale so that
                // the caption's start stays at the margin.
                if (!row.captionLeft && width > room) {
                    painter.translate(at.x() + kCaptionMarginPx, at.y() + row.baseline);
                    painter.scale(room / width, 1.0);
                    painter.drawText(QPoint(0, 0), caption);
                } else {
                    // A fixed left offset wins when the row has one. Otherwise the caption is
                    // centred: 30 pixels wide in a 60-pixel lamp, it starts at 15.
                    const int x = row.captionLeft ? *row.captionLeft : zp::wholePixel((row.rect.width - width) / 2);
                    painter.drawText(QPoint(at.x() + x, at.y() + row.baseline), caption);
                }
                painter.restore();
            }
            break;
        }
        case zp::RowType::gauge: {
            const zp::PixelLine needle = zp::needleOf(row);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            // A moved needle repaints just its own row, so anything drawn outside that rectangle
            // would be left behind as a trace.
            painter.setClipRect(rectOf(row));
            painter.setPen(QPen(QColor(row.pen.red, row.pen.green, row.pen.blue), row.pen.width, Qt::SolidLine,
                                Qt::SquareCap));
            painter.drawLine(at + QPoint(needle.x1, needle.y1), at + QPoint(needle.x2, needle.y2));
            painter.restore();
            paintedNeedles_[index] = needle;
            break;
        }
        case zp::RowType::view:
            // A name plate is a view that only shows its picture.
            if (!row.pictures[0].empty()) painter.drawPixmap(at, panelPixmap(row.pictures[0]));
            // Called after the row's picture, so a derived window draws on top of it.
            paintView(painter, row);
            break;
    }
}

// Does nothing by default: a row that is only a picture is already complete.
void PanelFrameWindow::paintView(QPainter&, const zp::ControlRow&) {}

void PanelFrameWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    if (const std::optional<std::size_t> row = table_.switchAt(p.x(), p.y())) {
        const zp::Rect& r = table_.rows[*row].rect;
        // Set before the drag test, because the move and release handlers both depend on it. A
        // control stepped by dragging does nothing on the press itself and acts on the moves.
        pressedSwitch_ = row;
        if (table_.rows[*row].kind->stepsByDrag) return;
        zp::press(table_, *row, p.x() - r.left, p.y() - r.top);
        update();
        return;
    }
    // Off the switches, the press grabs the backdrop at this point of the window, ready for a
    // drag.
    grab_ = event->position();
}

void PanelFrameWindow::mouseMoveEvent(QMouseEvent* event) {
    if (pressedSwitch_ && (event->buttons() & Qt::LeftButton) && table_.rows[*pressedSwitch_].kind->stepsByDrag) {
        // The pointer may have left the control: its position still counts, in the control's pixels.
        const QPoint p = event->position().toPoint();
        const zp::Rect& r = table_.rows[*pressedSwitch_].rect;
        // Offsets may be negative or beyond the control's size: with the control at x = 100 and
        // the pointer at 90, press receives -10.
        zp::press(table_, *pressedSwitch_, p.x() - r.left, p.y() - r.top);
        update();
        return;
    }
    // Positions are relative to the window, which itself moves. Grabbed at (30, 40) with the
    // pointer now at (35, 38), the window shifts by (5, -2), which brings the pointer back to (30,
    // 40) inside it.
    if (grab_ && (event->buttons() & Qt::LeftButton)) {
        // The grabbed point of the backdrop stays under the pointer; nothing limits the place.
        move(pos() + (event->position() - *grab_).toPoint());
        return;
    }
    if (event->buttons() != Qt::NoButton) return;
    const QPoint p = event->position().toPoint();
    if (table_.switchAt(p.x(), p.y())) {
        setCursor(openHandCursor());
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void PanelFrameWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (pressedSwitch_) {
        // The switch that took the press is released wherever the pointer is now, and no hiding
        // follows, even with Shift held.
        zp::release(table_, *pressedSwitch_);
        pressedSwitch_.reset();
        update();
        return;
    }
    // Nothing was grabbed when a derived window kept the press for itself, so such a release must
    // not hide the panel.
    if (!grab_) return;
    grab_.reset();
    // Shift as held at the release, not at the press.
    if (event->modifiers() & Qt::ShiftModifier) hide();
}

bool PanelFrameWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // One widget holds many controls, so the tag is looked up by row here instead of using the
        // widget's single tooltip. Passing the row's rectangle makes Qt take the tag away once the
        // pointer leaves that control.
        const std::optional<std::size_t> row = table_.rowAt(help->pos().x(), help->pos().y());
        if (row && !table_.rows[*row].help.empty()) {
            QToolTip::showText(help->globalPos(), text(table_.rows[*row].help), this, rectOf(table_.rows[*row]));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace panelsui
