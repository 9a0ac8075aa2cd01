/*
 * Paints one recorder channel, chosen by the type in the canvas's GraphState, onto the widget or
 * into an image. Both routes go through drawInto, which hands over to a line plot, a
 * blood-pressure plot or a time line. Each of these fills the background, draws its grid and axis,
 * then the data, and the frame last so that nothing covers it. Line plots read the track in
 * GraphState, while blood pressure, events and attitude modes are read from globals at each
 * drawing.
 */
#include "sim/recording/ui/graph_canvas.hpp"

#include <cmath>

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "sim/recording/ui/window_style.hpp"
#include "sim/state/globals.hpp"

namespace recordingui {

namespace {

namespace rec = dataRecordingMethods;

QColor qColor(const rec::GraphColor& c) { return QColor(c.r, c.g, c.b); }

void setTextSize(QPainter& p, int pixels) { p.setFont(windowFont(pixels)); }

QString qText(const std::string& s) { return QString::fromStdString(s); }

// A double coordinate to a whole pixel: the fraction dropped.
int px(double v) { return static_cast<int>(v); }

// Samples in a track whose element 0 is the placeholder.
std::size_t samplesIn(std::size_t size) { return size > 0 ? size - 1 : 0; }

}  // namespace

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the widget before painting, so every drawing routine has to fill the
    // whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    state_.setupGraph();
}

void GraphCanvas::drawInto(QPainter& p, int width, int height) {
    switch (rec::graphDrawingFor(state_.type)) {
        case rec::GraphDrawing::events: drawTimeLine(p, width, height, false); break;
        case rec::GraphDrawing::attitudeMode: drawTimeLine(p, width, height, true); break;
        case rec::GraphDrawing::bloodPressure: drawBloodPress(p, width, height); break;
        case rec::GraphDrawing::yaw: drawGraph(p, width, height, true); break;
        case rec::GraphDrawing::line: drawGraph(p, width, height, false); break;
    }
}

QImage GraphCanvas::picture() {
    // A new QImage holds undefined pixels; the background fill in the drawing routine sets them
    // all.
    QImage image(width(), height(), QImage::Format_RGB32);
    QPainter p(&image);
    drawInto(p, width(), height());
    return image;
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    if (!isVisible()) return;
    QPainter p(this);
    drawInto(p, width(), height());
}

void GraphCanvas::mousePressEvent(QMouseEvent* event) {
    // Every press drags a fresh picture of the graph; the canvas does not keep the mouse.
    event->ignore();
    const QImage image = picture();
    // A canvas without area gives a null image, and then no drag starts.
    if (image.isNull()) return;
    // The drag must live on the heap, since Qt deletes it once the operation is over; it also
    // takes ownership of the mime data. The call to exec returns only when the drag has ended.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setImageData(image);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(image).scaled(image.size() / 2));
    drag->exec(Qt::CopyAction);
}

void GraphCanvas::drawFrame(QPainter& p, int w, int h) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the size is
    // reduced by one to keep them inside the canvas.
    p.drawRect(0, 0, w - 1, h - 1);
}

void GraphCanvas::drawGraph(QPainter& p, int w, int h, bool yaw) {
    p.fillRect(0, 0, w, h, qColor(state_.bgcolor));
    // Has to come before drawGrid, which places its lines with the scale held in state_.
    state_.verticalScale(h);
    drawGrid(p, w, h);
    const std::size_t n = samplesIn(state_.dataTrack.size());
    // Dividing by n + 1 leaves one free step at the right edge and avoids a division by zero when
    // there are no samples. With 616 pixels and 3 samples the step is 154, and the points stand at
    // 154, 308 and 462.
    const double step = static_cast<double>(w) / static_cast<double>(n + 1);
    p.setPen(QPen(qColor(state_.graphColor), state_.lineWidth));
    // The pair (0, 0) stands for no previous point, so the first sample, and the first one after a
    // gap, only sets the start of the next line.
    int prevX = 0, prevY = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const double v = state_.dataTrack[i];
        // A second without a sample (a reopened mission's data not restored) breaks the line.
        if (std::isnan(v)) {
            prevX = prevY = 0;
            continue;
        }
        const int x = px(step * static_cast<double>(i));
        const int y = px(yaw ? state_.yawY(v, h) : state_.valueY(v, h));
        if (prevX != 0 || prevY != 0) p.drawLine(prevX, prevY, x, y);
        prevX = x;
        prevY = y;
    }
    drawFrame(p, w, h);
}

void GraphCanvas::drawBloodPress(QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, qColor(state_.bgcolor));
    state_.verticalScale(h);
    drawGrid(p, w, h);
    const auto& sys = globals::astroBloodPressureSysDataTrack;
    const auto& dia = globals::astroBloodPressureDiaDataTrack;
    // The two tracks are read by one index, so the shorter one sets the count and neither is read
    // past its end.
    const std::size_t n = samplesIn(std::min(sys.size(), dia.size()));
    const double step = static_cast<double>(w) / static_cast<double>(n + 1);
    p.setPen(QPen(qColor(state_.graphColor), state_.lineWidth));
    QPoint prevSys(0, 0), prevDia(0, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        // If either pressure is missing for a second, both traces break there, which keeps them in
        // step.
        if (std::isnan(sys[i]) || std::isnan(dia[i])) {
            prevSys = prevDia = QPoint(0, 0);
            continue;
        }
        const int x = px(step * static_cast<double>(i));
        const QPoint s(x, px(state_.valueY(sys[i], h)));
        const QPoint d(x, px(state_.valueY(dia[i], h)));
        if (!prevSys.isNull()) p.drawLine(prevSys, s);
        if (!prevDia.isNull()) p.drawLine(prevDia, d);
        prevSys = s;
        prevDia = d;
    }
    drawFrame(p, w, h);
}

void GraphCanvas::drawGrid(QPainter& p, int w, int h) {
    setTextSize(p, 10);
    // Written as a negation so that a NaN interval is turned away along with zero and negative
    // ones. The division below needs a positive interval. The time axis is skipped too in that
    // case.
    if (!(state_.interval > 0.0)) return;
    double value = state_.min;
    // Counts whole intervals: a range of 0 to 100 with interval 20 gives 5, and the loop then
    // draws 6 lines, 0 to 5. A remainder at the top gets no line.
    const int lines = px((state_.max - state_.min) / state_.interval);
    const bool yaw = rec::graphDrawingFor(state_.type) == rec::GraphDrawing::yaw;
    for (int i = 0; i <= lines; ++i) {
        p.setPen(QPen(qColor(state_.gridColor), 1));
        const double y = h - i * state_.interval * state_.yscale;
        if (globals::enableGrid) {
            p.drawLine(0, px(y), w, px(y));
        } else {
            // With the grid off, a short tick of 4 percent of the width marks the value instead of
            // a full line.
            p.drawLine(0, px(y), px(w * 0.04), px(y));
        }
        // The bottom line gets no value.
        if (i > 0) {
            p.setPen(qColor(state_.titleColor));
            // The yaw axis reads the recorded angles: below the middle they run 180 to 360.
            const double shown = yaw && value < 0.0 ? value + 360.0 : value;
            p.drawText(1, px(y - 1), QString::fromStdString(rec::formatAxisValue(shown)));
        }
        // The legends are written once, with the topmost line: the y legend just above that line,
        // the x legend in the lower right corner.
        if (i == lines) {
            setTextSize(p, 10);
            p.setPen(qColor(state_.graphColor));
            p.drawText(50, px(y - 1), qText(state_.yLegend));
            p.drawText(w - 60, h - p.fontMetrics().height() - 5, qText(state_.xLegend));
        }
        value += state_.interval;
    }
    const bool bloodPressure = rec::graphDrawingFor(state_.type) == rec::GraphDrawing::bloodPressure;
    const std::size_t samples =
        samplesIn(bloodPressure ? globals::astroBloodPressureSysDataTrack.size() : state_.dataTrack.size());
    drawTimeAxis(p, w, h, static_cast<std::int32_t>(samples));
}

// Ticks keep a fixed distance of about a twentieth of the width, 31 pixels at width 616; a longer
// recording changes the seconds between labels, not the spacing. The loop ends only if
// timeLabelStep returns a positive step. With no samples, the single label for 0 is drawn.
void GraphCanvas::drawTimeAxis(QPainter& p, int w, int h, std::int32_t samples) {
    setTextSize(p, 9);
    const double pixelStep = rec::roundHalfAway(w / 20.0);
    const std::int32_t labelStep = rec::timeLabelStep(samples);
    double x = 0.0;
    for (std::int32_t label = 0; label <= samples; label += labelStep) {
        p.setPen(QPen(qColor(state_.gridColor), 1));
        if (globals::enableGrid) {
            p.drawLine(px(x), h, px(x), 0);
        } else {
            p.drawLine(px(x), h, px(x), px(h - h * 0.04));
        }
        p.setPen(qColor(state_.titleColor));
        p.drawText(px(x + 1), h - 2, QString::fromStdString(rec::formatAxisTime(label)));
        x += pixelStep;
    }
}

// Time lines have no value scale, so only the x legend and the time axis are drawn.
void GraphCanvas::drawEventGrid(QPainter& p, int w, int h, std::int32_t seconds) {
    setTextSize(p, 10);
    p.setPen(qColor(state_.graphColor));
    p.drawText(w - 60, h - p.fontMetrics().height() - 5, qText(state_.xLegend));
    drawTimeAxis(p, w, h, seconds);
}

void GraphCanvas::drawTimeLine(QPainter& p, int w, int h, bool modes) {
    namespace g = globals;
    p.fillRect(0, 0, w, h, qColor(state_.bgcolor));
    // Clamped to 0 so that a current time before the start time does not give a negative length.
    const std::int32_t n = std::max<std::int32_t>(g::currTime - g::currStartTime, 0);
    drawEventGrid(p, w, h, n);
    // An entry is spread over parallel tracks. Taking the smallest size keeps each mark's entry
    // index valid in all of them, even when one track is shorter.
    const std::size_t entries =
        modes ? std::min({g::attitudeControlModeTimeDataTrack.size(), g::attitudeControlSysAModeDataTrack.size(),
                          g::attitudeControlSysBModeDataTrack.size()})
              : std::min(g::eventTimeDataTrack.size(), g::eventDataTrack.size());
    const auto marks = rec::timeLineMarks(modes ? g::attitudeControlModeTimeDataTrack : g::eventTimeDataTrack,
                                          entries, n, w, h, modes);
    p.setPen(QPen(qColor(state_.graphColor), state_.lineWidth));
    for (const rec::TimeLineMark& mark : marks) {
        if (modes) {
            // A mode mark carries two lines of text, system A on the row and system B 8 pixels
            // below it.
            p.drawText(mark.textX, mark.row, qText(g::attitudeControlSysAModeDataTrack[mark.entry]));
            p.drawText(mark.textX, mark.row + 8, qText(g::attitudeControlSysBModeDataTrack[mark.entry]));
        } else {
            p.drawText(mark.textX, mark.row, qText(g::eventDataTrack[mark.entry]));
        }
        // The line starts 8 pixels above the text's baseline and runs down to the time axis.
        p.drawLine(mark.x, mark.row - 8, mark.x, h);
    }
    drawFrame(p, w, h);
}

}  // namespace recordingui
