#pragma once

// The recorder's windows as the core reaches them: the "Mission Data Recorder" window, the
// graph chooser and the orbital tracking map window. The Qt shell implements it; tests install
// a recording fake. Graph windows are reached through globals::graphWindows instead: the list
// owns them, and dropping an entry closes its window.

namespace dataRecordingMethods {

class RecorderWindows {
public:
    virtual ~RecorderWindows() = default;

    // The recorder window, shown modally over the main window (built anew each time).
    virtual void showDataRecorder() = 0;

    // The graph chooser: shown (built with a fresh channel list when none exists), closed
    // (gone: the next show builds a new one), and whether it is on screen.
    virtual void showGraphChooser() = 0;
    virtual void closeGraphChooser() = 0;
    virtual bool graphChooserVisible() const = 0;

    // The tracking map window, created once at start-up and only hidden afterwards.
    virtual bool mapVisible() const = 0;
    virtual void setMapVisible(bool visible) = 0;
    // The map's track was started again: every layer on, redraw.
    virtual void mapInitialised() = 0;
    // The map shows the track and stations as they are now.
    virtual void redrawMap() = 0;
};

// Installed once at start-up (null: none, as in most tests).
void installRecorderWindows(RecorderWindows* windows);
RecorderWindows* recorderWindows();

}  // namespace dataRecordingMethods
