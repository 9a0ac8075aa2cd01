#pragma once

// The display frame of a console window: everything in the window is painted at most once a
// frame (about 60 Hz, the rate the panels are redrawn at). Each instrument asks for a paint
// (update()) only when what it shows has changed; the window's first paint of a frame is made at
// once, and the paints asked for after it in that frame are held and made together at the
// frame's end. A host that changes the instruments in every turn of its messages (a flood of
// mission starts that sets the plots and the booster page up afresh each turn, telemetry faster
// than the display) then costs one paint a frame on whichever page is shown, not one a turn.
//
// The window's paints come to it as update requests, which Qt gathers into one for the window
// (every widget in it asking); a request that comes while the frame has had its paint is held,
// and one request is made again at the frame's end.

#include <QObject>
#include <QTimer>

class QWidget;

namespace console {

class DisplayFrame final : public QObject {
public:
    static constexpr int kFrameMs = 16;

    // Paces the paints of `window` (a window: a widget without a parent, or one of its own).
    explicit DisplayFrame(QWidget& window, int frameMs = kFrameMs);
    // The frame's end (the frame timer's, or a caller's that draws at once): the paints held
    // since are made.
    void endFrame();
    // The frame's length; a test sets one longer than itself, so that only endFrame ends it.
    void setFrameMs(int frameMs) { frame_.setInterval(frameMs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QTimer frame_;
    bool held_ = false;  // a paint waits for the frame's end
};

}  // namespace console
