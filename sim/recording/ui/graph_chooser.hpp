#pragma once

// The graph chooser (dataGraphWin): a small floating window that offers the recorded channels
// in a popup, switches metric units and graph grids for the running program, and opens one more
// graph window per press of its Graph button. Closing it destroys it.

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace recordingui {

class GraphChooser : public QWidget {
    Q_OBJECT
public:
    // Built hidden, with the channels whose recording flag is on now; `closed` runs whenever
    // it closes (the Data menu's check mark goes).
    GraphChooser(QWidget* parent, std::function<void()> closed);

    QComboBox& graphSelectCtl() { return *graphSelect_; }
    QCheckBox& enableMetricCtl() { return *metric_; }
    QCheckBox& enableGridCtl() { return *grid_; }
    QPushButton& graphCtl() { return *graph_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QComboBox* graphSelect_;
    QCheckBox* metric_;
    QCheckBox* grid_;
    QPushButton* graph_;
    std::function<void()> closed_;
};

}  // namespace recordingui
