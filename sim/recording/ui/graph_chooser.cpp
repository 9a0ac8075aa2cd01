/*
 * Builds the graph chooser and writes each choice straight into globals, with no apply step.
 * Picking a channel sets globals::graphType, and the Graph button then opens a window that sets
 * itself up from that value, so the pick has to come first. The two check boxes act at once on the
 * metric and grid flags, which graph windows read as well.
 */
#include "sim/recording/ui/graph_chooser.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "sim/recording/graph.hpp"
#include "sim/recording/ui/window_style.hpp"
#include "sim/recording/ui/graph_window.hpp"
#include "sim/state/globals.hpp"

namespace recordingui {

namespace {

}  // namespace

GraphChooser::GraphChooser(QWidget* parent, std::function<void()> closed)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      graphSelect_(new QComboBox(this)),
      metric_(new QCheckBox(QStringLiteral("Metric Values"), this)),
      grid_(new QCheckBox(QStringLiteral("Use Grids"), this)),
      graph_(new QPushButton(QStringLiteral("Graph"), this)),
      closed_(std::move(closed)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(450, 121);
    whiteBackground(*this);
    setFont(windowFont(12));

    auto* title = new QLabel(QStringLiteral("Data Channel To Graph:"), this);
    title->setGeometry(4, 9, 185, 16);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    graphSelect_->setGeometry(195, 8, 235, 20);
    metric_->setGeometry(13, 36, 114, 20);
    grid_->setGeometry(13, 60, 114, 20);
    auto* note = new QLabel(QStringLiteral("Overrides but does not change Preferences."), this);
    note->setGeometry(127, 54, 215, 22);
    note->setFont(windowFont(10));
    note->setWordWrap(true);
    graph_->setGeometry(370, 88, 60, 20);
    graph_->setDefault(true);

    // The channel list is built once, from the flags as they stand now; nothing is picked.
    for (const std::string& item : dataRecordingMethods::graphChooserItems()) {
        graphSelect_->addItem(QString::fromStdString(item));
    }
    // Adding items to an empty combo box makes Qt select the first one, so the selection is
    // cleared here. The signals are connected further down, so none of this setup writes to
    // globals.
    graphSelect_->setCurrentIndex(-1);
    metric_->setChecked(globals::enableMetric);
    grid_->setChecked(globals::enableGrid);

    connect(graphSelect_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no selection and leaves the last graph type as it was.
        if (index >= 0) globals::graphType = graphSelect_->itemText(index).toStdString();
    });
    connect(metric_, &QCheckBox::toggled, this, [](bool on) { globals::enableMetric = on; });
    connect(grid_, &QCheckBox::toggled, this, [](bool on) { globals::enableGrid = on; });
    // The new window is given the chooser's parent, not the chooser, which deletes itself on
    // closing and would take its child windows with it.
    connect(graph_, &QPushButton::clicked, this, [this] { openGraphWindow(parentWidget()); });
    setTabOrder(graphSelect_, metric_);
    setTabOrder(metric_, grid_);
    setTabOrder(grid_, graph_);
}

void GraphChooser::closeEvent(QCloseEvent* event) {
    event->accept();
    // Deletion on close is deferred by Qt, so the members are still valid while the callback runs.
    // An empty callback is allowed.
    if (closed_) closed_();
}

void GraphChooser::keyPressEvent(QKeyEvent* event) {
    // Return presses the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Qt handles default buttons only inside a QDialog, and this is a plain QWidget, so the
        // key has to be passed on by hand.
        graph_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace recordingui
