#pragma once

// A graph window (graphWin): one recorded channel against mission time in a resizable floating
// window titled with the graph type. It opens one cascade step below and right of the last,
// takes the unit legend of its type, passes typed keys to the simulator's keyboard handler, and
// on closing steps the cascade back and empties its own entry of globals::graphWindows.

#include <QWidget>
#include <cstdint>
#include <memory>

#include "sim/state/timed_task.hpp"

namespace recordingui {

class GraphCanvas;
class GraphWindowHandle;

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    // Built hidden: the canvas sets itself up from globals::graphType, then the window places
    // itself, sets the legends and takes the type as its title.
    explicit GraphWindow(QWidget* parent);
    ~GraphWindow() override;

    GraphCanvas& graph() { return *graph_; }
    std::int32_t windowID() const { return windowID_; }
    void SetWindowID(std::int32_t id) { windowID_ = id; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GraphWindowHandle;
    GraphCanvas* graph_;
    std::int32_t windowID_ = -1;
    GraphWindowHandle* handle_ = nullptr;
    bool closedByOwner_ = false;
};

// What globals::graphWindows holds for an open graph window. Dropping it (a reset, a new
// mission) closes its window.
class GraphWindowHandle final : public zenora::UiObject {
public:
    explicit GraphWindowHandle(GraphWindow* window);
    ~GraphWindowHandle() override;
    GraphWindow* window() const { return window_; }

private:
    friend class GraphWindow;
    GraphWindow* window_;
};

// The chooser's Graph button: a new graph window of globals::graphType, listed in
// globals::graphWindows with its index as window ID, and shown.
GraphWindow* openGraphWindow(QWidget* parent);

}  // namespace recordingui
