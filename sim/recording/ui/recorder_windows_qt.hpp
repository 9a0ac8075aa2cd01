#pragma once

// The Qt side of the recorder's windows as the core reaches them (RecorderWindows): the
// recorder window, the graph chooser and the tracking map window, all floating over the main
// window. The application installs one at start-up.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "sim/recording/recorder_windows.hpp"
#include "sim/recording/ui/graph_chooser.hpp"
#include "sim/recording/ui/map_window.hpp"
#include "sim/recording/ui/recorder_window.hpp"

namespace recordingui {

class QtRecorderWindows final : public dataRecordingMethods::RecorderWindows {
public:
    // What the windows change in the menu bar: a check mark ("DataGraph", "WindowsMap") and
    // the enabled state of File > Save Mission Data.
    struct MenuLinks {
        std::function<void(std::string_view item, bool checked)> setChecked;
        std::function<void(bool enabled)> setSaveDataEnabled;
    };

    QtRecorderWindows(QWidget* parent, MenuLinks links);
    ~QtRecorderWindows() override;

    void showDataRecorder() override;
    void showGraphChooser() override;
    void closeGraphChooser() override;
    bool graphChooserVisible() const override;
    bool mapVisible() const override;
    void setMapVisible(bool visible) override;
    void mapInitialised() override;
    void redrawMap() override;

    // The windows themselves, for the shell and for tests. The map window is built on first
    // use; the others exist only while open (null otherwise).
    MapWindow& mapWindow();
    RecorderWindow* recorderWindow() const { return recorder_; }
    GraphChooser* graphChooser() const { return chooser_; }

private:
    QWidget* parent_;
    MenuLinks links_;
    QPointer<MapWindow> map_;
    QPointer<RecorderWindow> recorder_;
    QPointer<GraphChooser> chooser_;
};

}  // namespace recordingui
