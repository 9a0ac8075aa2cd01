#include "sim/recording/ui/graph_window.hpp"

#include <QCloseEvent>
#include <QKeyEvent>

#include "sim/input/ui/key_forwarding.hpp"
#include "sim/recording/graph.hpp"
#include "sim/recording/ui/window_style.hpp"
#include "sim/recording/ui/graph_canvas.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace recordingui {

namespace rec = dataRecordingMethods;

GraphWindow::GraphWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      graph_(new GraphCanvas(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    whiteBackground(*this);
    setMinimumSize(64, 64);
    resize(620, 180);
    graph_->setGeometry(2, 2, 616, 176);

    // The canvas has set itself up; now the window's own opening.
    const rec::GraphPlace place = rec::nextGraphPlace();
    move(place.left, place.top);
    if (globals::ShellHost* shell = globals::helperHosts().shell) shell->refreshMainPanel();
    rec::GraphState& state = graph_->state();
    const std::string_view legend = rec::graphUnitLegend(state.type, globals::enableMetric);
    if (!legend.empty()) state.yLegend = std::string(legend);
    state.xLegend = "Seconds";
    setWindowTitle(QString::fromStdString(state.type));
}

GraphWindow::~GraphWindow() {
    if (handle_ != nullptr) handle_->window_ = nullptr;
}

void GraphWindow::keyPressEvent(QKeyEvent* event) {
    // Every key counts as the main panel's: the abort key aborts from a graph window too.
    inputui::forwardKeyPress(*event);
    event->accept();
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    GraphWindowHandle* handle = handle_;
    handle_ = nullptr;
    if (handle != nullptr) handle->window_ = nullptr;
    // A window dropped by its list (reset, new mission) leaves the cascade to initVariables.
    if (!closedByOwner_) rec::graphWindowClosed(handle);
}

void GraphWindow::resizeEvent(QResizeEvent*) {
    // The canvas follows the window with a 2-pixel margin.
    graph_->setGeometry(2, 2, std::max(width() - 4, 1), std::max(height() - 4, 1));
}

GraphWindowHandle::GraphWindowHandle(GraphWindow* window) : window_(window) { window->handle_ = this; }

GraphWindowHandle::~GraphWindowHandle() {
    if (GraphWindow* window = window_) {
        window->handle_ = nullptr;
        window->closedByOwner_ = true;
        window->close();
    }
}

GraphWindow* openGraphWindow(QWidget* parent) {
    auto* window = new GraphWindow(parent);
    const std::int32_t id = rec::addGraphWindow(std::make_shared<GraphWindowHandle>(window));
    window->SetWindowID(id);
    window->show();
    return window;
}

}  // namespace recordingui
