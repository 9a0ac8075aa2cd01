#pragma once

// The twelve floating panel windows as the core reaches them (globals::PanelWindowHost): made
// on first use, owned by the main window, shown and placed by the hot spots, the panel sets
// and the user's drag. A panel window exists once its panel has registered how to make it:
//
//   host.registerPanel(globals::PanelWindow::seq1,
//                      [](QWidget* owner) { return new PanelFrameWindow(seq1Table(), owner); });
//
// registerBuiltPanels() holds that line for every panel that is built; a new panel adds its
// line there. Until then its hot spot shows no magnifier and opens nothing, and the panel sets
// keep its place without a window to apply it to.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "sim/panels/ui/panel_frame_window.hpp"
#include "sim/state/helpers/hosts.hpp"

namespace panelsui {

class QtPanelHost final : public globals::PanelWindowHost {
public:
    using Factory = std::function<PanelFrameWindow*(QWidget* owner)>;

    // `owner` is the main window; the panels stay above it.
    explicit QtPanelHost(QWidget* owner);
    ~QtPanelHost() override;

    void registerPanel(globals::PanelWindow panel, Factory make);
    bool isRegistered(globals::PanelWindow panel) const;
    // The panel's window, made (hidden) on first use; nullptr for a panel not registered.
    PanelFrameWindow* window(globals::PanelWindow panel);

    // The loop's display update, at most about 60 times a second: every visible panel
    // repaints what changed. Hidden panels draw nothing.
    void refreshVisible();

    // globals::PanelWindowHost
    bool isVisible(globals::PanelWindow panel) const override;
    std::int32_t top(globals::PanelWindow panel) const override;
    std::int32_t left(globals::PanelWindow panel) const override;
    void setVisible(globals::PanelWindow panel, bool visible) override;
    void setTop(globals::PanelWindow panel, std::int32_t top) override;
    void setLeft(globals::PanelWindow panel, std::int32_t left) override;
    void refresh(globals::PanelWindow panel) override;
    void updatePanel(globals::PanelWindow panel) override;
    void updateIndicators(globals::PanelWindow panel) override;
    // The drag reads the window's own place when it starts, so there is nothing to keep in step.
    void setDragOrigin(globals::PanelWindow, std::int32_t, std::int32_t) override {}

private:
    struct Slot {
        Factory make;
        QPointer<PanelFrameWindow> window;
        // The place given before the window exists (or for a panel not built yet).
        std::int32_t top = 0;
        std::int32_t left = 0;
    };
    Slot& slot(globals::PanelWindow panel) { return slots_[static_cast<std::size_t>(panel)]; }
    const Slot& slot(globals::PanelWindow panel) const { return slots_[static_cast<std::size_t>(panel)]; }
    PanelFrameWindow* existing(globals::PanelWindow panel) const;
    // `place` moved as little as needed for the whole window to stand on its screen's free area,
    // below the main window's menu bar (a panel set may name any place; the user's drag is not
    // held back).
    QPoint onScreen(const PanelFrameWindow& w, QPoint place) const;

    QWidget* owner_;
    std::array<Slot, globals::panelWindowCount> slots_;
    QElapsedTimer sinceRefresh_;
};

// Registers every panel window that is built.
void registerBuiltPanels(QtPanelHost& host);

}  // namespace panelsui
