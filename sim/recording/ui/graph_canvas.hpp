#pragma once

// The graph canvas (graphingClass): draws one recorder channel from its GraphState as a line
// plot, the folded yaw plot, the two blood-pressure traces, or the event and attitude-mode
// time lines. It sets itself up once, when built, from globals::graphType; a press drags the
// graph out as a picture.

#include <QImage>
#include <QWidget>

#include "sim/recording/graph.hpp"

class QPainter;

namespace recordingui {

class GraphCanvas : public QWidget {
    Q_OBJECT
public:
    explicit GraphCanvas(QWidget* parent = nullptr);

    dataRecordingMethods::GraphState& state() { return state_; }
    const dataRecordingMethods::GraphState& state() const { return state_; }

    // Draws the graph of its type into a target of that size (the canvas or a picture).
    void drawInto(QPainter& p, int width, int height);
    // The graph as a picture of the canvas's size, as a drag carries it.
    QImage picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawGraph(QPainter& p, int w, int h, bool yaw);
    void drawBloodPress(QPainter& p, int w, int h);
    void drawGrid(QPainter& p, int w, int h);
    void drawTimeAxis(QPainter& p, int w, int h, std::int32_t samples);
    void drawEventGrid(QPainter& p, int w, int h, std::int32_t seconds);
    void drawTimeLine(QPainter& p, int w, int h, bool modes);
    void drawFrame(QPainter& p, int w, int h);

    dataRecordingMethods::GraphState state_;
};

}  // namespace recordingui
