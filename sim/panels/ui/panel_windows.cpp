/*
 * Makes, places and shows the panel windows through one slot per panel, which holds the factory, a
 * guarded pointer and the last place asked for. registerBuiltPanels fills in the factories and has
 * to run before a panel can be shown. Showing a panel goes through window(), which runs the
 * factory once and applies the stored place. Hiding, moving and updating go through existing(), so
 * they never create a window.
 */
#include "sim/panels/ui/panel_windows.hpp"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

#include "sim/panels/panel_controls.hpp"
#include "sim/panels/attitude_panels.hpp"
#include "sim/panels/comm_panel.hpp"
#include "sim/panels/sequence1_panel.hpp"
#include "sim/panels/environmental_panel.hpp"
#include "sim/panels/ui/warning_lights_window.hpp"
#include "sim/panels/sequence2_panel.hpp"
#include "sim/panels/fuse_panel.hpp"
#include "sim/panels/electrical_panel.hpp"
#include "sim/panels/ui/clock_panel_window.hpp"
#include "sim/panels/ui/scene_panel_window.hpp"
#include "sim/panels/view_panels.hpp"

namespace panelsui {

namespace {

// The display update's period: about 60 Hz.
constexpr qint64 kRefreshPeriodMs = 16;

}  // namespace

QtPanelHost::QtPanelHost(QWidget* owner) : owner_(owner) {}

// A window destroyed earlier has already set its QPointer to null, and deleting null does nothing,
// so no window is deleted twice.
QtPanelHost::~QtPanelHost() {
    for (Slot& s : slots_) delete s.window.data();
}

// Registering again replaces the factory but leaves a window already made as it is.
void QtPanelHost::registerPanel(globals::PanelWindow panel, Factory make) { slot(panel).make = std::move(make); }

bool QtPanelHost::isRegistered(globals::PanelWindow panel) const { return static_cast<bool>(slot(panel).make); }

PanelFrameWindow* QtPanelHost::existing(globals::PanelWindow panel) const { return slot(panel).window.data(); }

// If the window was destroyed elsewhere its QPointer is null again, so the next call makes a new
// one at the slot's place.
PanelFrameWindow* QtPanelHost::window(globals::PanelWindow panel) {
    Slot& s = slot(panel);
    if (s.window.isNull() && s.make) {
        s.window = s.make(owner_);
        // onScreen needs the window's size, so the window is made first and moved afterwards,
        // while it is still hidden.
        s.window->move(onScreen(*s.window, QPoint(s.left, s.top)));
    }
    return s.window.data();
}

void QtPanelHost::refreshVisible() {
    // The first call passes because the timer has not been started. After that a call 10 ms after
    // the last refresh is dropped and one at 16 ms goes through.
    if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < kRefreshPeriodMs) return;
    sinceRefresh_.start();
    for (Slot& s : slots_) {
        if (!s.window.isNull()) s.window->refreshFromState();
    }
}

bool QtPanelHost::isVisible(globals::PanelWindow panel) const {
    const PanelFrameWindow* w = existing(panel);
    return w != nullptr && w->isVisible();
}

// An existing window answers with its real position, which includes the user's drag; the slot's
// value may be older and serves only until there is a window.
std::int32_t QtPanelHost::top(globals::PanelWindow panel) const {
    const PanelFrameWindow* w = existing(panel);
    return w != nullptr ? w->y() : slot(panel).top;
}

std::int32_t QtPanelHost::left(globals::PanelWindow panel) const {
    const PanelFrameWindow* w = existing(panel);
    return w != nullptr ? w->x() : slot(panel).left;
}

void QtPanelHost::setVisible(globals::PanelWindow panel, bool visible) {
    // Hiding uses existing() so that a panel never opened is not built just to be hidden. Showing
    // a panel with no factory yields null and ends at the next line.
    PanelFrameWindow* w = visible ? window(panel) : existing(panel);
    if (w == nullptr) return;
    if (visible) {
        w->show();
        w->raise();
    } else {
        w->hide();
    }
}

QPoint QtPanelHost::onScreen(const PanelFrameWindow& w, QPoint place) const {
    // The screen is the one holding the wanted point, then the owner's, then the primary one; with
    // no screen at all the place is returned unchanged.
    QScreen* screen = QGuiApplication::screenAt(place);
    if (screen == nullptr && owner_ != nullptr) screen = owner_->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return place;
    QRect area = screen->availableGeometry();
    // Below the main window's menu bar, which a panel must never cover.
    if (const auto* main = qobject_cast<const QMainWindow*>(owner_); main != nullptr && main->isVisible()) {
        if (const QMenuBar* bar = main->menuBar(); bar != nullptr && bar->isVisible()) {
            const int below = bar->mapToGlobal(QPoint(0, bar->height())).y();
            // A bar that ends at or below the bottom of this screen's area is ignored, since using
            // it would leave no room; a bar that ends above the area leaves its top unchanged
            // through the max.
            if (below < area.bottom()) area.setTop(std::max(area.top(), below));
        }
    }
    const QSize size = w.size();
    // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 1919 a window
    // 300 wide may start at 1620 at most, so 1800 becomes 1620. For a window wider than the area
    // the inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow, and the window is pinned to the left edge.
    const int x = std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return {x, y};
}

// The slot keeps the value as asked while the window gets the corrected place, with its other
// coordinate taken from where it stands now.
void QtPanelHost::setTop(globals::PanelWindow panel, std::int32_t top) {
    slot(panel).top = top;
    if (PanelFrameWindow* w = existing(panel)) w->move(onScreen(*w, QPoint(w->x(), top)));
}

void QtPanelHost::setLeft(globals::PanelWindow panel, std::int32_t left) {
    slot(panel).left = left;
    if (PanelFrameWindow* w = existing(panel)) w->move(onScreen(*w, QPoint(left, w->y())));
}

void QtPanelHost::refresh(globals::PanelWindow panel) {
    // The revision goes up even when there is no window; with one, update() queues a repaint, and
    // Qt merges several such requests into one paint.
    zenora::panels::bumpPanelRevision(panel);
    if (PanelFrameWindow* w = existing(panel)) w->update();
}

void QtPanelHost::updatePanel(globals::PanelWindow panel) {
    if (PanelFrameWindow* w = existing(panel)) w->updateGauges();
}

void QtPanelHost::updateIndicators(globals::PanelWindow panel) {
    zenora::panels::bumpPanelRevision(panel);
    if (PanelFrameWindow* w = existing(panel)) w->updateLamps();
}

// Each lambda runs at its panel's first use, so the table is not asked for until then. Panels made
// only of switches, lamps and gauges share PanelFrameWindow; the warning lights, the clock and the
// two 3D windows bring their own classes.
void registerBuiltPanels(QtPanelHost& host) {
    using globals::PanelWindow;
    host.registerPanel(PanelWindow::seq1,
                       [](QWidget* owner) { return new PanelFrameWindow(zenora::panels::seq1Table(), owner); });
    host.registerPanel(PanelWindow::warningLights, [](QWidget* owner) { return new WarningLightsWindow(owner); });
    host.registerPanel(PanelWindow::environmental,
                       [](QWidget* owner) { return new PanelFrameWindow(zenora::panels::environmentalTable(), owner); });
    host.registerPanel(PanelWindow::seq2,
                       [](QWidget* owner) { return new PanelFrameWindow(zenora::panels::seq2Table(), owner); });
    host.registerPanel(PanelWindow::fuse,
                       [](QWidget* owner) { return new PanelFrameWindow(zenora::panels::fuseTable(), owner); });
    host.registerPanel(PanelWindow::electrical,
                       [](QWidget* owner) { return new PanelFrameWindow(zenora::panels::electricalTable(), owner); });
    host.registerPanel(PanelWindow::attitude, [](QWidget* owner) {
        return new PanelFrameWindow(zenora::panels::attitudeControlTable(), owner);
    });
    host.registerPanel(PanelWindow::attitudeInstruments, [](QWidget* owner) {
        return new PanelFrameWindow(zenora::panels::attitudeInstrumentsTable(), owner);
    });
    host.registerPanel(PanelWindow::communications,
                       [](QWidget* owner) { return new PanelFrameWindow(zenora::panels::commTable(), owner); });
    host.registerPanel(PanelWindow::epiClock, [](QWidget* owner) { return new ClockPanelWindow(owner); });
    host.registerPanel(PanelWindow::periscope, [](QWidget* owner) {
        return new ScenePanelWindow(zenora::panels::periscopeTable(), zno3DGlobals::ViewId::periscope, owner);
    });
    host.registerPanel(PanelWindow::capsuleWindow, [](QWidget* owner) {
        return new ScenePanelWindow(zenora::panels::capsuleWindowTable(), zno3DGlobals::ViewId::capsuleWindow, owner);
    });
}

}  // namespace panelsui
