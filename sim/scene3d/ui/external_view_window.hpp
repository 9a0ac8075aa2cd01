#pragma once

#include <QTimer>
#include <QWidget>

#include "sim/scene3d/camera/external_view.hpp"

namespace gl {
class SceneViewWidget;
}

namespace scene3dui {

// The External View: a floating, resizable window (240 x 180 to 1024 x 768, 640 x 480 at
// first, centred on the main screen when first shown) whose whole area is the external 3D
// view. It is a window of its own that floats above its owner (the main window) as its
// transient, never the owner's child (see platform::qt::floatAbove). It installs itself as the camera's window while it exists. The camera and the picture
// follow the display, not the loop: the loop's steps and the commands mark them due, and at
// most one camera placement and one redraw happen per displayed frame, none while the window
// is hidden or minimised. Keys typed in it go to the program's keyboard handling, and the main
// window's menu shortcuts work in it.
class ExternalViewWindow final : public QWidget, public externalView::WindowHost {
    Q_OBJECT
public:
    explicit ExternalViewWindow(QWidget* owner = nullptr);
    ~ExternalViewWindow() override;

    // externalView::WindowHost
    bool shown() const override;
    void setShown(bool shown) override;

    // After a loop firing that advanced the simulation: the camera follows at the next frame.
    void loopStepped();

    gl::SceneViewWidget& sceneView() const { return *view_; }
    // A camera placement or a redraw waits for the next displayed frame.
    bool frameDue() const { return cameraDue_ || repaintDue_; }

signals:
    // The close box hid the window: the menu item loses its check mark.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onFrame();

    gl::SceneViewWidget* view_ = nullptr;
    QTimer frame_;
    bool cameraDue_ = false;
    bool repaintDue_ = false;
    bool placed_ = false;
};

}  // namespace scene3dui
