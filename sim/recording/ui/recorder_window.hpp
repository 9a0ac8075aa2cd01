#pragma once

// The "Mission Data Recorder" window (dataRecordingWin): a modal dialog with one check box per
// recorder channel, a popup that ticks groups of channels, and Done, which sets the master
// switch. Each box writes its flag the moment it changes. Closing the window destroys it.

#include <QDialog>
#include <functional>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace recordingui {

class RecorderWindow : public QDialog {
    Q_OBJECT
public:
    // `done` receives the master switch as Done set it (File > Save Mission Data follows it).
    RecorderWindow(QWidget* parent, std::function<void(bool)> done);

    QCheckBox* box(std::string_view control);
    QComboBox& dataGroupSelectCtl() { return *groups_; }
    QPushButton& doneButton() { return *done_; }

private:
    void loadBoxes();

    std::vector<QCheckBox*> boxes_;  // in the order of recorderBoxes()
    QComboBox* groups_;
    QPushButton* done_;
    std::function<void(bool)> onDone_;
};

}  // namespace recordingui
